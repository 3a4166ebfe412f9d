#pragma once
// Value conversions between the device's units and the texts the window shows and edits.

#include "Records.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The conversions between the device's integers (0.01 A, V, 0.1 degC, 0.1 %, seconds, bit masks) and the
// value texts the window shows and edits ("1.50[A]", "05.5[C]", "none", "SLAVE"). A value text is at the
// same time the edited value: the reverse conversion of each forward one gives the number back.
// Reverse conversions throw EConvertError ("\"%s\" is an invalid integer") and never catch.

// The run time's integer reading: optional leading blanks, an optional sign, decimal digits and
// nothing after them, within the signed 32-bit range.
bool TryStrToInt(QStringView text, qint32 &value);
// As TryStrToInt; throws EConvertError with the text when it does not read.
qint32 StrToInt(QStringView text);

// value / 10^decimals with exactly `decimals` decimals ("." as separator) and at least
// `minIntegerDigits` integer digits, no thousands separators; a negative value gets a leading "-".
// formatFixed(150, 2, 1) "1.50", formatFixed(55, 1, 2) "05.5", formatFixed(5, 0, 3) "005".
QString formatFixed(qint64 value, int decimals, int minIntegerDigits);

// A value-text pattern: the number with exactly `decimals` decimals and at least `integerDigits` integer
// digits, then the unit. The device counts in the last decimal shown (0.01 A, 1 V, 0.1 degC, 0.1 %).
struct ValuePattern
{
    int decimals;
    int integerDigits;
    const char *unit;
};

namespace ValuePatterns {
inline constexpr ValuePattern Amperes {2, 1, "[A]"}; // "0.00[A]"
inline constexpr ValuePattern Volts {0, 3, "[V]"}; // "000[V]"
inline constexpr ValuePattern VoltAmperes {0, 4, "[VA]"}; // "0000[VA]"
inline constexpr ValuePattern Celsius {1, 2, "[C]"}; // "00.0[C]"
inline constexpr ValuePattern Percent {1, 2, "[%]"}; // "00.0[%]"
inline constexpr ValuePattern Days {0, 3, "[days]"}; // "000[days]"
} // namespace ValuePatterns

// The value text of a number in the device's unit, no special words: valueText(150, Amperes) "1.50[A]",
// valueText(55, Celsius) "05.5[C]", valueText(0, Volts) "000[V]".
QString valueText(qint64 value, const ValuePattern &pattern);

// Forward conversions. Callers pass values of 0 and above; a negative value is formatted by the same
// pattern with a leading minus sign.
QString ValToMinSec(qint32 seconds); // 75 -> 01"15'
QString MS_Convert(qint32 value); // 0 "SLAVE", 1 "none", else "0.00[A]" of value / 100
QString Term_Convert(qint32 tenths); // 0 "none", else "00.0[C]" of tenths / 10
QString Hum_Convert(qint32 tenths); // 0 "none", else "00.0[%]" of tenths / 10
QString Curr_Convert(qint32 value); // 0 "none", else "0.00[A]" of value / 100
QString VoltConvert(qint32 volts); // "000[V]"

// Reverse conversions.
qint32 MinSecToVal(const QString &text); // characters 1-2 minutes, 4-5 seconds; above 5999 gives 0
qint32 MS_ReConvert(const QString &text); // "SLAVE" 0, "none" 1, else the digits of the text
qint32 HT_Revert(const QString &text); // "none" 0, else characters 1, 2 and 4 of the text
qint32 CurrRConvert(const QString &text); // "none" 0, else the digits of the text
qint32 VoltRConvert(const QString &text); // the digits of the text

// The highest slot whose master-slave caption (Label331..Label338, caption(s) for s = 1..8) reads as a
// master (2 or more), 0 when there is none. The window supplies the captions by composed name.
int MS_FindMaster(const std::function<QString(int slot)> &caption);

// Sum of the eight slot currents in 0.01 A.
qint32 WyliczPDUCurrent(const TDataRec &data);
// Apparent power in VA: volts * centiamps / 100, rounded to the nearest integer, ties to even.
qint32 WyliczVA(qint32 volts, qint32 centiamps);

// n characters "0"/"1", most significant bit first; a value of 0 or below gives n zeros.
QString IntToBin(qint32 value, int width);
// Leading "0" dropped; each "1" adds its power of two, any other character counts as 0.
qint32 BinToInt(const QString &text);

// One byte per character (Latin-1), same order and length.
QByteArray StrToByte(const QString &text);

// Every field but PDUCurrent, which the target keeps.
bool Copy_RecordData(const TDataRec &source, TDataRec &target);
// Every field but Time, which the target keeps.
bool Copy_RecordEvents(const TEventsRec &source, TEventsRec &target);

// Dotted address to octets: octets becomes 0.0.0.0, and the four values only when the text is four
// decimal parts of at most 255 joined by three dots (then true). A part that is empty or beyond the
// 32-bit range throws EConvertError, leaving the octets at 0.0.0.0.
bool StrToNetAdr(const QString &text, TNetAdr &octets);
// "192.168.1.10": the octets in decimal without leading zeros.
QString NetAdrToStr(const TNetAdr &octets);
