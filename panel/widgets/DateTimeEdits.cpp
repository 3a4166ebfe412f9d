/*
 * Date and time editors that exchange TDateTime values, counts of days whose fraction is the time
 * of day; each reads and sets only its own half.
 */
#include "DateTimeEdits.h"

#include <cmath>

TLSDateEdit::TLSDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    setCalendarPopup(true);
}

TDateTime TLSDateEdit::Date() const
{
    return Formats::fromQDateTime(QDateTime(date(), QTime(0, 0)));
}

void TLSDateEdit::setDateTimeValue(TDateTime value)
{
    setDate(Formats::toQDateTime(value).date());
}

TLSTimeEdit::TLSTimeEdit(QWidget *parent)
    : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

TDateTime TLSTimeEdit::Time() const
{
    // Milliseconds become a fraction of a day: noon is 43200000 / 86400000.0 = 0.5.
    return time().msecsSinceStartOfDay() / 86400000.0;
}

void TLSTimeEdit::setDateTimeValue(TDateTime value)
{
    setTime(Formats::toQDateTime(value).time());
}
