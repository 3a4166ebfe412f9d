#pragma once

#include "ControlLookup.h"

#include <QString>

// Shared by the slot editors (Editors.cpp, EditorSteps.cpp).
namespace EditorSupport {

// A control of the window by its (composed) name, as findControl finds it; the editors look their
// controls up on every refresh, so each window remembers what it found.
QObject *rememberedControl(QObject *window, const QString &name);
void rememberControl(QObject *window, const QString &name, QObject *control);

template<typename T>
T *control(QObject *window, const QString &name)
{
    if (T *known = qobject_cast<T *>(rememberedControl(window, name)))
        return known;
    T *found = findControl<T>(window, name);
    rememberControl(window, name, found);
    return found;
}

template<typename T>
T *control(QObject *window, const QString &prefix, int number)
{
    return control<T>(window, prefix + QString::number(number));
}

// The row a selector shows: the spin edit's value; the combo box's item index + 1 (0 with no item).
int spinValue(QObject *window, const char *name);
int comboRow(QObject *window, const char *name);

// Every decimal digit of the text, in order, read as one integer ("365[days]" gives 365); a text
// without digits raises the invalid-integer conversion error.
int digitsValue(const QString &text);

} // namespace EditorSupport
