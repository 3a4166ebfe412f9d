#pragma once
// Readers of the fixed-position fields of the device's reply lines.

#include "Formats.h"

#include <QByteArrayView>
#include <QString>

#include <array>

// Reading the fixed-position fields of the device's reply lines.
//
// Numeric fields are hexadecimal, most significant digit first, never negative. A field with any
// character that is not a hexadecimal digit reads 0 as a whole, without error; a NUL ends the field and
// the digits before it give the value. Positions past the end of a short line read like a character
// that is no digit, so one rule covers every decoder: such numeric fields read 0, a short time stamp
// fails, a missing text pair fails.
namespace ReplyFields {

// Character code at a position, or Missing past the end of the line.
inline constexpr int Missing = 256;

namespace Detail {
inline constexpr signed char NotHex = -1;
inline constexpr signed char EndsField = -2;

constexpr std::array<signed char, 257> makeHexDigits()
{
    std::array<signed char, 257> table {};
    for (auto &entry : table)
        entry = NotHex;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        table[c] = static_cast<signed char>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c)
        table[c] = static_cast<signed char>(c - 'a' + 10);
    table[0] = EndsField;
    return table;
}
inline constexpr std::array<signed char, 257> HexDigits = makeHexDigits();
} // namespace Detail

class FieldReader
{
public:
    explicit FieldReader(QByteArrayView line)
        : m_data(reinterpret_cast<const unsigned char *>(line.data()))
        , m_size(line.size())
    {
    }

    qsizetype size() const { return m_size; }
    int at(qsizetype pos) const { return pos < m_size ? m_data[pos] : Missing; }

    // Four hexadecimal digits at pos: 0..65535.
    quint32 hex4(qsizetype pos) const { return hex(at(pos), at(pos + 1), at(pos + 2), at(pos + 3)); }
    // Four digits c0 c1 c2 c3 carrying a 16-bit value low byte first: read as c2 c3 c0 c1.
    quint32 hex4Swapped(qsizetype pos) const { return hex(at(pos + 2), at(pos + 3), at(pos), at(pos + 1)); }
    // Two hexadecimal digits at pos: 0..255.
    quint32 hex2(qsizetype pos) const
    {
        const int d0 = Detail::HexDigits[at(pos)];
        if (d0 < 0)
            return 0;
        const int d1 = Detail::HexDigits[at(pos + 1)];
        if (d1 < 0)
            return d1 == Detail::EndsField ? quint32(d0) : 0;
        return quint32(d0 << 4 | d1);
    }

    // One character of a text: the code of the two hexadecimal digits at pos. Anything else, NUL and
    // the end of the line included, throws EConvertError ("\"$%s\" is an invalid integer").
    char textChar(qsizetype pos) const
    {
        const int d0 = Detail::HexDigits[at(pos)];
        const int d1 = Detail::HexDigits[at(pos + 1)];
        if (d0 < 0 || d1 < 0)
            throwBadTextChar(pos);
        return static_cast<char>(d0 << 4 | d1);
    }

    // Latin-1 text of the characters at pos .. pos + count - 1 that are on the line.
    QString text(qsizetype pos, qsizetype count) const;

private:
    static quint32 hex(int c0, int c1, int c2, int c3)
    {
        const int codes[4] = {c0, c1, c2, c3};
        quint32 value = 0;
        for (int code : codes) {
            const int digit = Detail::HexDigits[code];
            if (digit < 0)
                return digit == Detail::EndsField ? value : 0;
            value = value << 4 | quint32(digit);
        }
        return value;
    }
    [[noreturn]] void throwBadTextChar(qsizetype pos) const;

    const unsigned char *m_data;
    qsizetype m_size;
};

// The time stamp of the replies: six two-character decimal fields, year, month, day, hour, minute and
// second, given as the positions of their first characters. The two-digit year lies in the window from
// 50 years before to 49 years after the workstation's current year (currentYear: a caller that decodes
// many stamps at once reads the clock once for all of them). Throws EConvertError: "Invalid date"
// for a date that does not exist, "\"yy.mm.dd\" is not a valid date format" for a date field with a
// character that is neither a digit nor a blank, "\"hh:nn:ss\" is not a valid time" for a time that does
// not read or lies outside 00:00:00..23:59:59. Blanks inside a field are skipped.
TDateTime readTimeStamp(const FieldReader &line, const std::array<qsizetype, 6> &fieldPositions,
                        int currentYear);
// The same, with the current year of the workstation's clock.
TDateTime readTimeStamp(const FieldReader &line, const std::array<qsizetype, 6> &fieldPositions);

// The stamp YYMMDDhhmmss at the start of every fixed-width line.
inline constexpr std::array<qsizetype, 6> LineStamp = {0, 2, 4, 6, 8, 10};

// The year ending in twoDigits (0..99) within [currentYear - 50, currentYear + 49].
int windowedYear(int twoDigits, int currentYear);

} // namespace ReplyFields
