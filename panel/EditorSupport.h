#pragma once
// What the slot editors share (Editors.cpp, EditorSteps.cpp): the control look-up and the value readers.

#include "TForm1.h"

#include <QString>

namespace EditorSupport {

// A control of the window by its (composed) name, as findControl finds it, through the window's cache.
template<typename T>
T *control(TForm1 *window, const QString &name)
{
    return window->editorControls().find<T>(name);
}

template<typename T>
T *control(TForm1 *window, const QString &prefix, int number)
{
    return control<T>(window, prefix + QString::number(number));
}

// The row a selector shows: the spin edit's value; the combo box's item index + 1 (0 with no item).
int spinValue(TForm1 *window, const char *name);
int comboRow(TForm1 *window, const char *name);

// Every decimal digit of the text, in order, read as one integer ("365[days]" gives 365); a text
// without digits raises the invalid-integer conversion error.
int digitsValue(const QString &text);

} // namespace EditorSupport
