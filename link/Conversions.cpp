// The conversions between the device's integers and the value texts of the window.
#include "Conversions.h"

#include "Errors.h"

#include <algorithm>
#include <limits>

namespace {

bool isAsciiDigit(QChar c)
{
    // Limited to 0 to 9 because the callers compute with the character code; QChar::isDigit would
    // also accept digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The decimal digits of text, in order; everything else is dropped.
QString digitsOf(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text) {
        if (isAsciiDigit(c))
            digits.append(c);
    }
    return digits;
}

} // namespace

bool TryStrToInt(QStringView text, qint32 &value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == n)
        return false;
    // The negative limit is one larger, so "-2147483648" reads and "2147483648" does not. Testing
    // after each digit also keeps the magnitude far from the 64-bit range on long input.
    const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min())
                                  : qint64(std::numeric_limits<qint32>::max());
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        if (!isAsciiDigit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i].unicode() - '0');
        if (magnitude > limit)
            return false;
    }
    // The output is written only here, so a failed reading leaves the caller's value untouched.
    value = static_cast<qint32>(negative ? -magnitude : magnitude);
    return true;
}

qint32 StrToInt(QStringView text)
{
    qint32 value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(ErrorText::invalidInteger(text.toString()));
    return value;
}

QString formatFixed(qint64 value, int decimals, int minIntegerDigits)
{
    const bool negative = value < 0;
    // Unsigned so that the most negative value has a magnitude too.
    const quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);
    quint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The sign is kept out of the padding: -55 with one decimal and two integer digits gives "05",
    // then ".5", then "-05.5".
    QString text = QString::number(magnitude / scale).rightJustified(minIntegerDigits, QLatin1Char('0'));
    if (decimals > 0) {
        text += QLatin1Char(Formats::DecimalSeparator);
        // The remainder needs its leading zeros: 105 with two decimals leaves 5, which must appear
        // as "05" to give "1.05".
        text += QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString valueText(qint64 value, const ValuePattern &pattern)
{
    return formatFixed(value, pattern.decimals, pattern.integerDigits) + QLatin1String(pattern.unit);
}

QString ValToMinSec(qint32 seconds)
{
    // A negative value (no caller passes one) gets one leading minus for the whole text.
    const qint64 magnitude = seconds < 0 ? -qint64(seconds) : qint64(seconds);
    const QString text = formatFixed(magnitude / 60, 0, 2) + QLatin1Char('"')
            + formatFixed(magnitude % 60, 0, 2) + QLatin1Char('\'');
    return seconds < 0 ? QLatin1Char('-') + text : text;
}

QString MS_Convert(qint32 value)
{
    if (value == 0)
        return QStringLiteral("SLAVE");
    if (value == 1)
        return QStringLiteral("none");
    return valueText(value, ValuePatterns::Amperes);
}

QString Term_Convert(qint32 tenths)
{
    return tenths == 0 ? QStringLiteral("none") : valueText(tenths, ValuePatterns::Celsius);
}

QString Hum_Convert(qint32 tenths)
{
    return tenths == 0 ? QStringLiteral("none") : valueText(tenths, ValuePatterns::Percent);
}

QString Curr_Convert(qint32 value)
{
    return value == 0 ? QStringLiteral("none") : valueText(value, ValuePatterns::Amperes);
}

QString VoltConvert(qint32 volts)
{
    return valueText(volts, ValuePatterns::Volts);
}

qint32 MinSecToVal(const QString &text)
{
    // In 01"15' the parts start at characters 0 and 3, giving 1 * 60 + 15 = 75. A text too short
    // to have the second part throws, since an empty part is no integer.
    const qint64 minutes = StrToInt(QStringView(text).mid(0, 2));
    const qint64 seconds = StrToInt(QStringView(text).mid(3, 2));
    const qint64 value = minutes * 60 + seconds;
    // 5999 is 99 minutes 59 seconds, the largest value with two-digit minutes. Seconds above 59
    // are not rejected by themselves: 01"75' gives 135.
    if (value > 5999)
        return 0;
    return static_cast<qint32>(std::max<qint64>(value, std::numeric_limits<qint32>::min()));
}

qint32 MS_ReConvert(const QString &text)
{
    if (text == QLatin1String("SLAVE"))
        return 0;
    if (text == QLatin1String("none"))
        return 1;
    // Dropping the point undoes the division by 100 only with exactly two decimals: "1.50[A]"
    // gives 150, but "1.5[A]" would give 15. A text without digits throws.
    return StrToInt(digitsOf(text));
}

qint32 HT_Revert(const QString &text)
{
    if (text == QLatin1String("none"))
        return 0;
    // "23.5[C]": tens, units and tenths; the decimal point at character 3 is skipped.
    QString digits = text.mid(0, 2);
    digits += text.mid(3, 1);
    return StrToInt(digits);
}

qint32 CurrRConvert(const QString &text)
{
    if (text == QLatin1String("none"))
        return 0;
    return StrToInt(digitsOf(text));
}

qint32 VoltRConvert(const QString &text)
{
    return StrToInt(digitsOf(text));
}

int MS_FindMaster(const std::function<QString(int slot)> &caption)
{
    int master = 0;
    for (int slot = 1; slot <= 8; ++slot) {
        // 0 and 1 stand for "SLAVE" and "none". The loop runs on after a match so that the highest
        // slot wins, and a caption that does not convert ends the search with an exception.
        if (MS_ReConvert(caption(slot)) >= 2)
            master = slot;
    }
    return master;
}

qint32 WyliczPDUCurrent(const TDataRec &data)
{
    qint32 sum = 0;
    for (qint32 current : data.SlotCurrent)
        sum += current;
    return sum;
}

qint32 WyliczVA(qint32 volts, qint32 centiamps)
{
    // In 64 bits: a voltage field of FFFF times eight full slot currents overflows 32 bits, while the
    // power itself still fits.
    const qint64 product = qint64(volts) * centiamps;
    const bool negative = product < 0;
    const qint64 magnitude = negative ? -product : product;
    qint64 quotient = magnitude / 100;
    const qint64 remainder = magnitude % 100;
    // Only an odd quotient moves up on a tie: a product of 150 gives 2, and 250 gives 2 as well.
    // Working on the magnitude rounds negative products the same way.
    if (remainder > 50 || (remainder == 50 && (quotient & 1)))
        ++quotient;
    const qint64 power = negative ? -quotient : quotient;
    return static_cast<qint32>(std::clamp<qint64>(power, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

QString IntToBin(qint32 value, int width)
{
    if (width <= 0)
        return {};
    QString text(width, QLatin1Char('0'));
    if (value > 0) {
        // Bit 0 goes to the last character, so 5 at width 8 gives "00000101". Stopping at bit 31
        // keeps the shift within a signed 32-bit value; wider texts keep zeros in front.
        for (int bit = 0; bit < width && bit < 31; ++bit) {
            if (value & (qint32(1) << bit))
                text[width - 1 - bit] = QLatin1Char('1');
        }
    }
    return text;
}

qint32 BinToInt(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char('0'))
        ++start;
    const qsizetype length = text.size() - start;
    qint32 value = 0;
    for (qsizetype p = 1; p <= length; ++p) {
        // The exponent counts from the right end: "0101" leaves length 3 after the leading zero,
        // and its ones add 4 and 1.
        const qsizetype exponent = length - p;
        // Ones beyond the 31 bits of a non-negative value are dropped.
        if (text[start + p - 1] == QLatin1Char('1') && exponent <= 30)
            value += qint32(1) << exponent;
    }
    return value;
}

QByteArray StrToByte(const QString &text)
{
    QByteArray bytes(text.size(), '\0');
    // Characters above U+00FF keep only their low byte, so the length always matches the text.
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<char>(text[i].unicode() & 0xFF);
    return bytes;
}

bool Copy_RecordData(const TDataRec &source, TDataRec &target)
{
    // Saved around a whole-record assignment, so a field added to the record later is copied
    // without a change here.
    const qint32 kept = target.PDUCurrent;
    target = source;
    target.PDUCurrent = kept;
    return true;
}

bool Copy_RecordEvents(const TEventsRec &source, TEventsRec &target)
{
    const TDateTime kept = target.Time;
    target = source;
    target.Time = kept;
    return true;
}

bool StrToNetAdr(const QString &text, TNetAdr &octets)
{
    // Cleared before any check, so each early return or exception leaves zeros; readAddress stores
    // the octets without testing the result and relies on that.
    octets = {};
    if (text.isEmpty())
        return false;
    int dots = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            ++dots;
        else if (!isAsciiDigit(c))
            return false;
    }
    // Exactly three dots guarantee four parts for the loop below, and with signs already refused
    // no part can be negative.
    if (dots != 3)
        return false;
    const QStringList parts = text.split(QLatin1Char('.'));
    // Every part is read before any is judged, so an empty part fails even after a part above 255.
    qint32 values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = StrToInt(parts[i]);
    for (qint32 value : values) {
        if (value > 255)
            return false;
    }
    for (int i = 0; i < 4; ++i)
        octets[i] = static_cast<quint8>(values[i]);
    return true;
}

QString NetAdrToStr(const TNetAdr &octets)
{
    return QStringLiteral("%1.%2.%3.%4").arg(octets[0]).arg(octets[1]).arg(octets[2]).arg(octets[3]);
}
