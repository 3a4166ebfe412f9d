#pragma once

#include "ErrorHandler.h"

#include <QString>

#include <exception>

// Shared by the slot editors (Editors.cpp, EditorSteps.cpp).
namespace EditorSupport {

// Runs a handler bound to a control's signal. Its failure (a label text its conversion does not
// accept) goes to the application's error handler: exceptions must not cross the event loop.
template<typename Handler>
void guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        reportException(error);
    }
}

// Value texts of the editors that have no conversion of their own: a number of tenths with at least
// two integer digits and one decimal, then the unit ("00.0[C]": 0 gives 00.0[C], 55 gives 05.5[C]).
QString tenthsText(int tenths, const QString &unit);
// The memory period in days, at least three digits: 7 gives 007[days].
QString daysText(int days);
// Every decimal digit of the text, in order, read as one integer ("365[days]" gives 365); a text
// without digits raises the invalid-integer conversion error.
int digitsValue(const QString &text);

} // namespace EditorSupport
