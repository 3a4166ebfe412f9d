#pragma once
// The process formats of dates, times and numbers, and the TDateTime day count.

#include <QDateTime>
#include <QString>

// The process formats: every date, time and number text of the program goes through here, so that no
// text depends on the workstation's locale. Short date "yyyy.mm.dd", long time "hh:nn:ss", "." as the
// decimal and "," as the thousands separator.
//
// TDateTime counts days since 1899-12-30 00:00; the fraction is the time of day.
using TDateTime = double;

namespace Formats {

inline constexpr char DateSeparator = '.';
inline constexpr char TimeSeparator = ':';
inline constexpr char DecimalSeparator = '.';
inline constexpr char ThousandSeparator = ',';

TDateTime Now();
TDateTime fromQDateTime(const QDateTime &value);
QDateTime toQDateTime(TDateTime value);

// False when the fields do not make a valid date or time; the result is left alone then.
bool TryEncodeDate(int year, int month, int day, TDateTime &result);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);

QString DateToStr(TDateTime value);     // "2026.12.21"
QString TimeToStr(TDateTime value);     // "18:05:09"
// Date, a blank and the time; the time is left out when it is exactly 00:00:00.
QString DateTimeToStr(TDateTime value);

// Decimal digits grouped by ThousandSeparator: 1234567 -> "1,234,567".
QString FormatThousands(qint64 value);

} // namespace Formats
