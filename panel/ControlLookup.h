#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>

// Finds a control by its composed name ("uELED20" + n). A missing name or a control of another type is a
// fault of the program, so it fails loudly instead of returning nothing.
template<typename T>
T *findControl(const QObject *root, const QString &name)
{
    T *control = root->findChild<T *>(name);
    if (!control)
        throw std::logic_error("control not found: " + name.toStdString());
    return control;
}

template<typename T>
T *findControl(const QObject *root, const QString &prefix, int number)
{
    return findControl<T>(root, prefix + QString::number(number));
}
