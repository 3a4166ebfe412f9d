#pragma once
// Finding a control of a window by its name and type, failing loudly on a miss.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <stdexcept>

namespace ControlLookup {

// Whether a child belongs to its parent's window. A window it owns (a chart window, a dialog) keeps itself
// and its controls to itself, as they may carry the same names; its popup menus are still part of it.
inline bool isOwnControl(const QObject *child)
{
    const auto *widget = qobject_cast<const QWidget *>(child);
    return !widget || !widget->isWindow() || widget->windowType() == Qt::Popup;
}

// Like QObject::findChild: the direct children first, then each child's own, in order.
template<typename T>
T *findOwnChild(const QObject *parent, const QString &name)
{
    const QObjectList &children = parent->children();
    for (QObject *child : children) {
        T *control = qobject_cast<T *>(child);
        if (control && child->objectName() == name && isOwnControl(child))
            return control;
    }
    for (QObject *child : children) {
        if (!isOwnControl(child))
            continue;
        if (T *control = findOwnChild<T>(child, name))
            return control;
    }
    return nullptr;
}

} // namespace ControlLookup

// Finds a control of the window by its composed name ("uELED20" + n), among the window's own controls,
// not those of the windows it owns. A missing name or a control of another type is a fault of the
// program, so it fails loudly instead of returning nothing.
template<typename T>
T *findControl(const QObject *root, const QString &name)
{
    T *control = ControlLookup::findOwnChild<T>(root, name);
    if (!control)
        throw std::logic_error("control not found: " + name.toStdString());
    return control;
}

template<typename T>
T *findControl(const QObject *root, const QString &prefix, int number)
{
    return findControl<T>(root, prefix + QString::number(number));
}

// The controls of one window that its editors look up on every refresh, each found once with findControl
// and then remembered by name. A control destroyed meanwhile is looked up again.
class ControlCache
{
public:
    explicit ControlCache(const QObject *root)
        : m_root(root)
    {
    }

    template<typename T>
    T *find(const QString &name)
    {
        if (T *known = qobject_cast<T *>(m_known.value(name).data()))
            return known;
        T *found = findControl<T>(m_root, name);
        m_known.insert(name, found);
        return found;
    }

private:
    const QObject *m_root;
    QHash<QString, QPointer<QObject>> m_known;
};
