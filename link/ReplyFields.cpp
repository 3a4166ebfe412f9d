// Text fields and time stamps of the reply lines, with the year their two-digit years are read in.
#include "ReplyFields.h"

#include "Decoders.h"
#include "Errors.h"

#include <QDate>
#include <QDateTime>

#include <atomic>
#include <chrono>

namespace {

std::atomic<int> yearOverride {0};

// The workstation's current year, looked up again only when the clock leaves the year it was found in
// (or after an hour, for a change of time zone): a live poll or an archive download decodes many
// stamps, and asking the local time for each would cost more than the line itself.
int clockYear()
{
    struct Cache
    {
        qint64 validFrom = 1;
        qint64 validTo = 0;
        qint64 checkedAt = 0;
        int year = 0;
    };
    thread_local Cache cache;
    const qint64 now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    if (now < cache.validFrom || now >= cache.validTo || now - cache.checkedAt > 3600) {
        cache.year = QDate::currentDate().year();
        cache.validFrom = QDateTime(QDate(cache.year, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
        cache.validTo = QDateTime(QDate(cache.year + 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
        cache.checkedAt = now;
    }
    return cache.year;
}

bool isDigit(int code)
{
    return code >= '0' && code <= '9';
}

// A decimal field of two characters; blanks are skipped. False for any other character, the end of
// the line included, and for a field without a digit.
bool readPair(int c0, int c1, int &value)
{
    if (isDigit(c0) && isDigit(c1)) {
        value = (c0 - '0') * 10 + (c1 - '0');
        return true;
    }
    value = 0;
    bool anyDigit = false;
    for (int code : {c0, c1}) {
        if (code == ' ')
            continue;
        if (!isDigit(code))
            return false;
        value = value * 10 + (code - '0');
        anyDigit = true;
    }
    return anyDigit;
}

} // namespace

void setWorkstationYearOverride(int year)
{
    yearOverride.store(year, std::memory_order_relaxed);
}

int workstationYear()
{
    const int pinned = yearOverride.load(std::memory_order_relaxed);
    return pinned != 0 ? pinned : clockYear();
}

namespace ReplyFields {

QString FieldReader::text(qsizetype pos, qsizetype count) const
{
    QString result;
    for (qsizetype i = pos; i < pos + count && i < m_size; ++i)
        result.append(QLatin1Char(static_cast<char>(m_data[i])));
    return result;
}

void FieldReader::throwBadTextChar(qsizetype pos) const
{
    throw EConvertError(ErrorText::invalidInteger(QLatin1Char('$') + text(pos, 2)));
}

int windowedYear(int twoDigits, int currentYear)
{
    const int first = currentYear - 50;
    int year = first - first % 100 + twoDigits;
    if (year < first)
        year += 100;
    return year;
}

TDateTime readTimeStamp(const FieldReader &line, const std::array<qsizetype, 6> &fieldPositions)
{
    return readTimeStamp(line, fieldPositions, workstationYear());
}

TDateTime readTimeStamp(const FieldReader &line, const std::array<qsizetype, 6> &fieldPositions,
                        int currentYear)
{
    int fields[6];
    bool read[6];
    for (int i = 0; i < 6; ++i) {
        const qsizetype pos = fieldPositions[i];
        read[i] = readPair(line.at(pos), line.at(pos + 1), fields[i]);
    }
    const auto joined = [&](int first, char separator) {
        return line.text(fieldPositions[first], 2) + QLatin1Char(separator)
                + line.text(fieldPositions[first + 1], 2) + QLatin1Char(separator)
                + line.text(fieldPositions[first + 2], 2);
    };

    if (!read[0] || !read[1] || !read[2])
        throw EConvertError(ErrorText::invalidDateFormat(joined(0, Formats::DateSeparator)));
    TDateTime date = 0;
    if (!Formats::TryEncodeDate(windowedYear(fields[0], currentYear), fields[1], fields[2], date))
        throw EConvertError(ErrorText::invalidDate());
    TDateTime time = 0;
    if (!read[3] || !read[4] || !read[5] || !Formats::TryEncodeTime(fields[3], fields[4], fields[5], 0, time))
        throw EConvertError(ErrorText::invalidTime(joined(3, Formats::TimeSeparator)));
    return date + time;
}

} // namespace ReplyFields
