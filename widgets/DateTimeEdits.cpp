// The date and time editors in the process formats.
#include "DateTimeEdits.h"

#include <cmath>

TLSDateEdit::TLSDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    setCalendarPopup(true);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_filling)
            emit edited();
    });
}

TDateTime TLSDateEdit::Date() const
{
    return Formats::fromQDateTime(QDateTime(date(), QTime(0, 0)));
}

void TLSDateEdit::setDateTimeValue(TDateTime value)
{
    m_filling = true;
    setDate(Formats::toQDateTime(value).date());
    m_filling = false;
}

TLSTimeEdit::TLSTimeEdit(QWidget *parent)
    : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
    connect(this, &QTimeEdit::timeChanged, this, [this] {
        if (!m_filling)
            emit edited();
    });
}

TDateTime TLSTimeEdit::Time() const
{
    return time().msecsSinceStartOfDay() / 86400000.0;
}

void TLSTimeEdit::setDateTimeValue(TDateTime value)
{
    m_filling = true;
    setTime(Formats::toQDateTime(value).time());
    m_filling = false;
}
