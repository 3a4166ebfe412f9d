#pragma once
// What the Commits read back from the tabs: a value text through its reverse conversion, accepted only
// when it is a value the device can take.

#include <QString>

// How one written quantity is shown and read back, and the range its editor holds it in.
struct CommitValue
{
    qint32 (*fromText)(const QString &text);
    QString (*toText)(qint32 value);
    qint32 min;
    qint32 max;
};

namespace CommitValues {

// The quantities of the slot tabs, ALARMS II and PDU-SETTING. Their ranges are those the step editors keep
// the values in, so a Commit takes every value an editor can show.
extern const CommitValue SoftStartDelay;
extern const CommitValue MasterSlave;
extern const CommitValue Thermostat;
extern const CommitValue Humidistat;
extern const CommitValue SlotCurrent;
extern const CommitValue PduCurrent;
extern const CommitValue PduVoltage;
extern const CommitValue PduTemperature;
extern const CommitValue PduHumidity;
extern const CommitValue DeltaMasterSlave;
extern const CommitValue DeltaTemperature;
extern const CommitValue DeltaHumidity;
// The memory period in days ("365[days]"); the Commit reads it through memoryPeriod().
extern const CommitValue MemoryPeriod;

// The number the text stands for. A text that does not read as a number, a number outside the range,
// or one whose text is not the text the number is shown as (a device value the display cannot show),
// raises ZudavError naming the field.
qint32 read(const QString &text, const CommitValue &rule, const QString &field);

// The memory period: the text must show a whole number of days ("365[days]") within 2..730.
qint32 memoryPeriod(const QString &text);

// Whether a text can go inside the device's command line as one value: printable ASCII, no blank (it
// would end the value) and no double quote (the device quotes its values with it).
bool commandWord(const QString &text);

// The time zone in whole hours, as the PDU-SETTING up-down holds it.
constexpr qint32 TimeZoneMin = -14;
constexpr qint32 TimeZoneMax = 14;

// The time-zone text: the device's own zone as it reported it ("+01:00"), sent back unchanged while the
// label still shows it, or a whole number of hours within TimeZoneMin..TimeZoneMax as the up-down writes
// it ("+0", "-5").
QString timeZone(const QString &text, const QString &reported);

} // namespace CommitValues
