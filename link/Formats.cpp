// TDateTime conversions and the date, time and number texts of the process formats.
#include "Formats.h"

#include <cmath>

namespace Formats {

namespace {
constexpr qint64 JulianDayOfZero = 2415019; // 1899-12-30
constexpr qint64 MsecPerDay = 24LL * 60 * 60 * 1000;

// Splits into whole days and milliseconds of the day, rounding to the nearest millisecond.
// Negative values keep the time of day positive, as the days count backwards but the time forwards.
void split(TDateTime value, qint64 &days, qint64 &msecs)
{
    // Truncation goes towards zero, so -1.25 gives day -1 and a fraction of 0.25, which is 06:00
    // on 1899-12-29.
    double whole = std::trunc(value);
    double fraction = std::fabs(value - whole);
    days = static_cast<qint64>(whole);
    msecs = std::llround(fraction * MsecPerDay);
    // Rounding can reach a full 86400000 ms, which QTime does not accept as a time of day;
    // 1.9999999999 becomes day 2 at 00:00.
    if (msecs >= MsecPerDay) {
        msecs -= MsecPerDay;
        days += value < 0 ? -1 : 1;
    }
}
} // namespace

TDateTime Now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

TDateTime fromQDateTime(const QDateTime &value)
{
    const qint64 days = value.date().toJulianDay() - JulianDayOfZero;
    const double time = value.time().msecsSinceStartOfDay() / double(MsecPerDay);
    // Before day zero the time is subtracted, to match split: 1899-12-29 06:00 is -1.25. Adding it
    // would give -0.75, which reads back as 18:00 on 1899-12-30.
    return days >= 0 ? days + time : days - time;
}

QDateTime toQDateTime(TDateTime value)
{
    qint64 days = 0;
    qint64 msecs = 0;
    split(value, days, msecs);
    return QDateTime(QDate::fromJulianDay(days + JulianDayOfZero), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

bool TryEncodeDate(int year, int month, int day, TDateTime &result)
{
    // QDate alone also accepts years outside 1..9999, hence the separate range check.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    result = double(QDate(year, month, day).toJulianDay() - JulianDayOfZero);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0
        || msec > 999)
        return false;
    // The largest sum, 86399999, fits an int; dividing by a double keeps the fraction, so 18:00
    // gives 0.75.
    result = (((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(MsecPerDay);
    return true;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    toQDateTime(value).date().getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    const QTime time = toQDateTime(value).time();
    hour = time.hour();
    minute = time.minute();
    second = time.second();
    msec = time.msec();
}

QString DateToStr(TDateTime value)
{
    return toQDateTime(value).date().toString(QStringLiteral("yyyy.MM.dd"));
}

QString TimeToStr(TDateTime value)
{
    return toQDateTime(value).time().toString(QStringLiteral("HH:mm:ss"));
}

QString DateTimeToStr(TDateTime value)
{
    const QDateTime dt = toQDateTime(value);
    QString text = dt.date().toString(QStringLiteral("yyyy.MM.dd"));
    // Milliseconds count too: a quarter of a second past midnight still prints " 00:00:00".
    if (dt.time().msecsSinceStartOfDay() != 0)
        text += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

QString FormatThousands(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right, so an inserted comma does not shift the positions still to come:
    // 1234567 gets commas at 4 and then 1. Three digits or fewer start at 0 or below and stay as
    // they are.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(ThousandSeparator));
    // The sign goes on after grouping, otherwise -123 would become "-,123".
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace Formats
