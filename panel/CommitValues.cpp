// The value checks of the Commits: reverse conversion, exact round trip and the editor's range.
#include "CommitValues.h"

#include "Conversions.h"
#include "EditorSupport.h"
#include "Errors.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString tenthsCelsius(qint32 value)
{
    return valueText(value, ValuePatterns::Celsius);
}

QString tenthsPercent(qint32 value)
{
    return valueText(value, ValuePatterns::Percent);
}

qint32 digits(const QString &text)
{
    return EditorSupport::digitsValue(text);
}

QString days(qint32 value)
{
    return valueText(value, ValuePatterns::Days);
}

[[noreturn]] void refuse(const QString &field, const QString &text, qint32 min, qint32 max)
{
    // One multi-argument call: a text holding "%" must not become a placeholder of the next argument.
    throw ZudavError(
            QStringLiteral("%1 shows \"%2\", which the device cannot take (%3 to %4): nothing was sent.")
                    .arg(field, text, QString::number(min), QString::number(max)));
}

} // namespace

namespace CommitValues {

const CommitValue SoftStartDelay {MinSecToVal, ValToMinSec, 0, 5999};
const CommitValue MasterSlave {MS_ReConvert, MS_Convert, 0, 999};
const CommitValue Thermostat {HT_Revert, Term_Convert, 0, 850};
const CommitValue Humidistat {HT_Revert, Hum_Convert, 0, 999};
const CommitValue SlotCurrent {CurrRConvert, Curr_Convert, 0, 1000};
const CommitValue PduCurrent {CurrRConvert, Curr_Convert, 0, 1600};
const CommitValue PduVoltage {VoltRConvert, VoltConvert, 85, 265};
const CommitValue PduTemperature {HT_Revert, tenthsCelsius, 0, 850};
const CommitValue PduHumidity {HT_Revert, tenthsPercent, 0, 999};
const CommitValue DeltaMasterSlave {MinSecToVal, ValToMinSec, 5, 5999};
const CommitValue DeltaTemperature {HT_Revert, Term_Convert, 1, 850};
const CommitValue DeltaHumidity {HT_Revert, Hum_Convert, 1, 999};
const CommitValue MemoryPeriod {digits, days, 2, 730};

bool commandWord(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 33 && c.unicode() <= 126 && c != QLatin1Char('"');
    });
}

qint32 read(const QString &text, const CommitValue &rule, const QString &field)
{
    qint32 value = 0;
    try {
        value = rule.fromText(text);
    } catch (const EConvertError &) {
        // A device value beyond what the display can show ("100.0[C]", "1092\"15'") reads as no number.
        refuse(field, text, rule.min, rule.max);
    }
    if (value < rule.min || value > rule.max || rule.toText(value) != text)
        refuse(field, text, rule.min, rule.max);
    return value;
}

qint32 memoryPeriod(const QString &text)
{
    // Only the days shown as a plain whole number: a device's "-5[days]" is not the 5 its digits give.
    static const QRegularExpression shown(QStringLiteral("^[0-9]{1,4}\\[days\\]$"));
    const qint32 value = shown.match(text).hasMatch() ? digits(text) : 0;
    if (value < MemoryPeriod.min || value > MemoryPeriod.max)
        refuse(QStringLiteral("Memory Period"), text, MemoryPeriod.min, MemoryPeriod.max);
    return value;
}

QString timeZone(const QString &text, const QString &reported)
{
    if (text == reported && !text.isEmpty() && commandWord(text))
        return text;
    qint32 zone = 0;
    const bool reads = TryStrToInt(text, zone) && zone >= TimeZoneMin && zone <= TimeZoneMax;
    const QString shown = zone >= 0 ? QStringLiteral("+%1").arg(zone) : QString::number(zone);
    if (!reads || shown != text)
        refuse(QStringLiteral("TimeZone"), text, TimeZoneMin, TimeZoneMax);
    return text;
}

} // namespace CommitValues
