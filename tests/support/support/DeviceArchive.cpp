// Rows of the test device's archive, generated from the row number so a test can tell each row apart.
#include "DeviceArchive.h"

#include "TestDevice.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double SecondDays = 1.0 / 86400.0;

// Pads with zeros to the given width and keeps the low digits of a longer number: hex(10, 4) gives
// 000A, hex(300, 2) gives 2C.
QByteArray hex(int value, int digits)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0').right(digits);
}

// Midnight of the date plus the hour as a fraction of a day: hour 6 adds 0.25. The hour has no
// range check, so 24 means midnight of the next day.
std::optional<TDateTime> dateHour(const QString &date, const QString &hour)
{
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy.MM.dd"));
    if (!day.isValid())
        return std::nullopt;
    return Formats::fromQDateTime(QDateTime(day, QTime(0, 0))) + hour.toInt() / 24.0;
}

} // namespace

// A plain "get --type mea" carries no period and gives nothing, which leaves it to the caller's
// other replies. One or two blanks after the type both match.
std::optional<DeviceArchive::Request> DeviceArchive::parse(const QString &command)
{
    static const QRegularExpression pattern(QStringLiteral(
            R"(^get --type (mea|evt|set) ?(?: --step (\d+))? --from (\S+)/(\d+) --to (\S+)/(\d+)$)"));
    const QRegularExpressionMatch match = pattern.match(command);
    if (!match.hasMatch())
        return std::nullopt;
    Request request;
    request.type = match.captured(1);
    if (!match.captured(2).isEmpty())
        request.stepSeconds = match.captured(2).toInt();
    const auto start = dateHour(match.captured(3), match.captured(4));
    const auto stop = dateHour(match.captured(5), match.captured(6));
    // reply() advances by the step, so a step of 0 would keep its loop from ending. A number too
    // large for an int reads as 0 and is turned down here too.
    if (!start || !stop || request.stepSeconds < 1)
        return std::nullopt;
    request.start = *start;
    request.stop = *stop;
    return request;
}

std::optional<QList<QByteArray>> DeviceArchive::reply(const QString &command) const
{
    const std::optional<Request> request = parse(command);
    if (!request)
        return std::nullopt;
    if (request->type == noDataType)
        return QList<QByteArray> {QByteArrayLiteral("(no data)")};

    QList<QByteArray> rows;
    // Rounded, because a difference of day fractions need not come out as whole seconds. Three
    // hours give 10800, which at a step of 4 makes 2700 measurement rows; the stop time itself is
    // excluded.
    const qint64 seconds = std::llround((request->stop - request->start) / SecondDays);
    if (request->type == QLatin1String("mea")) {
        for (qint64 s = 0, row = 0; s < seconds; s += request->stepSeconds, ++row)
            rows.append(measurementRow(request->start + s * SecondDays, int(row)));
    } else if (request->type == QLatin1String("evt")) {
        int row = 0;
        // Three hours at the default 900 seconds give 13 rows, from -900 to 9900.
        for (qint64 s = -eventsEverySeconds; s < seconds; s += eventsEverySeconds, ++row)
            rows.append(eventsRow(request->start + s * SecondDays, row));
    } else {
        for (int row = 0; row < settingsRows; ++row) {
            // With two rows over three hours, row 1 lies at 10800 * 1 / 2 = 5400 seconds.
            const qint64 s = row == 0 ? -3600 : seconds * row / settingsRows;
            rows.append(settingsRow(request->start + s * SecondDays, row));
        }
    }
    if (badRow >= 0 && badRow < rows.size())
        rows[badRow].replace(2, 2, "13"); // month 13
    return rows;
}

QByteArray DeviceArchive::stamp(TDateTime time)
{
    // The format drops fractions of a second, so without the added half second a sum just short of
    // 07:00:00 would print as 06:59:59.
    return Formats::toQDateTime(time + SecondDays / 2).toString(QStringLiteral("yyMMddHHmmss")).toLatin1();
}

QByteArray DeviceArchive::measurementRow(TDateTime time, int row)
{
    QByteArray line = stamp(time);
    for (int s = 1; s <= 8; ++s)
        line += hex(s * 10 + row % 7, 4);
    // Row 3 is too hot and row 5 too humid for the chart's sensor ranges.
    const int temperature = row == 3 ? 851 : 200 + row % 100;
    const int humidity = row == 5 ? 1001 : 400 + row % 50;
    line += hex(228 + row % 5, 4) + hex(temperature, 4) + hex(humidity, 4) + hex(0, 2) + hex(0, 2);
    return line;
}

QByteArray DeviceArchive::eventsRow(TDateTime time, int row)
{
    QByteArray line = stamp(time);
    for (int s = 1; s <= 8; ++s)
        line += hex(row * 16 + s, 4);
    // The slot states change every second row, the alarms every third.
    const int state = (row / 2) % 2 ? 0xA5 : 0x5A;
    const int alarm = (row / 3) % 2 ? 0x04 : 0x00;
    line += hex(state, 2) + hex(alarm, 2) + hex(0, 2) + hex(alarm ? 0x01 : 0, 2) + hex(0, 2);
    for (int i = 1; i <= 6; ++i)
        line += hex(i, 2);
    return line;
}

QByteArray DeviceArchive::settingsRow(TDateTime time, int row)
{
    QByteArray line = TestDevice::settingsLine();
    line.replace(0, 12, stamp(time));
    line.replace(12, 2, hex(row, 2)); // the slots switched on tell the rows apart
    return line;
}
