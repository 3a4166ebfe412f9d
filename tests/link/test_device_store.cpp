// The test device's memory of writes: each "set" payload lands on the settings-line characters that the
// settings decoder reads the same fields from, and on no others.
#include "Decoders.h"
#include "Records.h"
#include "support/DeviceStore.h"
#include "support/TestDevice.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every field of the record, one line each, so that a comparison names the field that differs.
std::string fields(const TSettRec &r)
{
    // The order of the entries has no meaning, but a field that is not listed here would escape
    // the comparison in the test below. Any field added to the record needs a line here as well.
    QStringList out;
    const auto add = [&](const char *name, qint64 value) {
        out.append(QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(value));
    };
    const auto perSlot = [&](const char *name, const OneBasedArray<qint32, 8> &values) {
        for (int s = 1; s <= 8; ++s)
            out.append(QStringLiteral("%1[%2]=%3").arg(QLatin1String(name)).arg(s).arg(values[s]));
    };
    add("SlotOnOff", r.SlotOnOff);
    perSlot("SoftStart", r.SoftStart);
    perSlot("MasterSlave", r.MasterSlave);
    perSlot("ThermMin", r.ThermMin);
    perSlot("ThermMax", r.ThermMax);
    perSlot("HumMin", r.HumMin);
    perSlot("HumMax", r.HumMax);
    perSlot("CurMin", r.CurMin);
    perSlot("CurMax", r.CurMax);
    add("PDUCurMin", r.PDUCurMin);
    add("PDUCurMax", r.PDUCurMax);
    add("PDUVoltMin", r.PDUVoltMin);
    add("PDUVoltMax", r.PDUVoltMax);
    add("PDUTempMin", r.PDUTempMin);
    add("PDUTempMax", r.PDUTempMax);
    add("PDUHumMin", r.PDUHumMin);
    add("PDUHumMax", r.PDUHumMax);
    add("PDUUnits", r.PDUUnits);
    add("DeltaTemperature", r.DeltaTemperature);
    add("DeltaHumidity", r.DeltaHumidity);
    add("DeltaMasterSlave", r.DeltaMasterSlave);
    add("LCDShow", r.LCDShow);
    // The text keeps its padding, so names that differ only in trailing blanks count as different.
    for (int s = 1; s <= 8; ++s)
        out.append(QStringLiteral("SlotName[%1]=%2").arg(s).arg(r.SlotName[s].toString()));
    out.append(QStringLiteral("PDUName=") + r.PDUName.toString());
    out.append(QStringLiteral("LCDMessage=") + r.LCDMessage.toString());
    add("Var1", r.Var1);
    add("Var2", r.Var2);
    for (int s = 1; s <= 8; ++s)
        out.append(QStringLiteral("OffC[%1]=%2").arg(s).arg(r.OffC[s]));
    add("OffV", r.OffV);
    add("Firmware", r.Firmware);
    return out.join(QLatin1Char('\n')).toStdString();
}

// Four digits per value, in order.
QString words(const std::vector<int> &values)
{
    // For example, 150 becomes 0096. The width only pads and never cuts, so a value above 65535
    // would take five digits and shift everything after it.
    QString hex;
    for (int v : values)
        hex += QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// Slot s: base + s for one value per slot; (minBase + s, maxBase + s) for two.
std::vector<int> slotValues(int minBase, int maxBase = -1)
{
    // With bases 0 and 100 the result runs 1, 101, 2, 102 and so on, each minimum directly
    // followed by its maximum. The default of -1 means that there is no maximum; a base of 0
    // counts as given.
    std::vector<int> values;
    for (int s = 1; s <= 8; ++s) {
        values.push_back(minBase + s);
        if (maxBase >= 0)
            values.push_back(maxBase + s);
    }
    return values;
}

// Pads with blanks to the given length and then writes two hexadecimal digits per character, so
// "S-1" at length 8 becomes 532D312020202020. Longer text is not cut and would make the payload
// too long.
QString text(const char *chars, int length)
{
    return QString::fromLatin1(QByteArray(chars).leftJustified(length, ' ').toHex().toUpper());
}

// Uses the same blank padding as the payload built by text(), because the decoder gives back the
// padding as part of the name.
void setName(ShortString<8> &name, const char *chars)
{
    name.assign(QByteArray(chars).leftJustified(8, ' '));
}

// One write command and its effect on a decoded record. The name also becomes part of the test
// name, so it has to be unique and limited to letters and digits.
struct StoreCase
{
    const char *name;
    QString command;
    std::function<void(TSettRec &)> expect; // the fields the write changes
};

void PrintTo(const StoreCase &c, std::ostream *os)
{
    *os << c.name;
}

// The values differ from slot to slot and between minimum and maximum, so a payload that lands one
// slot away or with its pairs swapped gives another record. The expectations are written out by
// hand and do not go through the store.
const StoreCase Cases[] = {
        {"Maint", QStringLiteral("set maint 81"),
         [](TSettRec &r) {
             r.SlotOnOff = 0x81;
         }},
        {"Soft", "set soft " + words(slotValues(0)),
         [](TSettRec &r) {
             for (int s = 1; s <= 8; ++s)
                 r.SoftStart[s] = s;
         }},
        {"MasterSlave", "set ms " + words({0, 1, 150, 1, 1, 1, 1, 1}),
         [](TSettRec &r) {
             // Slots 1 and 3 stand out with 0 and 150, which ties the order of the payload to the
             // slot numbers.
             for (int s = 1; s <= 8; ++s)
                 r.MasterSlave[s] = s == 1 ? 0 : s == 3 ? 150 : 1;
         }},
        {"Thermostat", "set term " + words(slotValues(0, 100)),
         [](TSettRec &r) {
             for (int s = 1; s <= 8; ++s) {
                 r.ThermMin[s] = s;
                 r.ThermMax[s] = 100 + s;
             }
         }},
        {"TemperatureAlarm", QStringLiteral("set al_temp 006402BC"),
         [](TSettRec &r) {
             // The payload is two words, minimum first: 0064 is 100 and 02BC is 700. The other
             // alarm pairs follow the same order.
             r.PDUTempMin = 100;
             r.PDUTempMax = 700;
         }},
        {"Humidistat", "set hum " + words(slotValues(200, 300)),
         [](TSettRec &r) {
             for (int s = 1; s <= 8; ++s) {
                 r.HumMin[s] = 200 + s;
                 r.HumMax[s] = 300 + s;
             }
         }},
        {"HumidityAlarm", QStringLiteral("set al_hum 001E0320"),
         [](TSettRec &r) {
             r.PDUHumMin = 30;
             r.PDUHumMax = 800;
         }},
        {"SlotCurrentAlarms", "set al_scur " + words(slotValues(400, 500)),
         [](TSettRec &r) {
             for (int s = 1; s <= 8; ++s) {
                 r.CurMin[s] = 400 + s;
                 r.CurMax[s] = 500 + s;
             }
         }},
        {"PduCurrentAlarm", QStringLiteral("set al_pcur 00070640"),
         [](TSettRec &r) {
             r.PDUCurMin = 7;
             r.PDUCurMax = 1600;
         }},
        {"VoltageAlarm", QStringLiteral("set al_volt 00550109"),
         [](TSettRec &r) {
             r.PDUVoltMin = 85;
             r.PDUVoltMax = 265;
         }},
        {"PduSetting", QStringLiteral("set sett 0000000700080009"),
         [](TSettRec &r) {
             // Four words: the units flag in the first, then 7, 8 and 9, all different so that no
             // two deltas can be mixed up unnoticed.
             r.PDUUnits = false;
             r.DeltaTemperature = 7;
             r.DeltaHumidity = 8;
             r.DeltaMasterSlave = 9;
         }},
        {"Banner", QStringLiteral("set banner 04"),
         [](TSettRec &r) {
             r.LCDShow = 4;
         }},
        {"SlotNames",
         "set slot_names " + text("S-1", 8) + text("S-2", 8) + text("S-3", 8) + text("S-4", 8)
                 + text("S-5", 8) + text("S-6", 8) + text("S-7", 8) + text("S-8", 8),
         [](TSettRec &r) {
             // The pointer refers to a temporary byte array, which lives until the end of the full
             // expression and thus through the whole call.
             for (int s = 1; s <= 8; ++s)
                 setName(r.SlotName[s], QByteArray("S-" + QByteArray::number(s)).constData());
         }},
        {"PduName", "set pdu_name " + text("RACK-7", 8),
         [](TSettRec &r) {
             setName(r.PDUName, "RACK-7");
         }},
        {"Message", "set sms " + text("Hello world", 24),
         [](TSettRec &r) {
             r.LCDMessage.assign(QByteArray("Hello world").leftJustified(24, ' '));
         }},
};

class DeviceStoreWrite : public ::testing::TestWithParam<StoreCase>
{
};

// Decodes the same base line twice, once as it is and once after the store has applied the write,
// and expects the difference to be exactly what the case describes. Comparing all fields also
// catches a write that spills into its neighbours.
TEST_P(DeviceStoreWrite, ChangesOnlyTheFieldsItCarries)
{
    const StoreCase &c = GetParam();
    DeviceState before;
    decodeReplyLine(QStringLiteral("get_sett"), TestDevice::settingsLine(), before);
    TSettRec expected = before.PDUSett;
    c.expect(expected);
    // If the base line already held the written values, the final comparison would pass even for a
    // store that did nothing.
    ASSERT_NE(fields(expected), fields(before.PDUSett)) << "the case must change something";

    DeviceStore store;
    ASSERT_TRUE(store.apply(c.command));
    DeviceState after;
    decodeReplyLine(QStringLiteral("get_sett"), store.settingsLine(TestDevice::settingsLine()), after);
    EXPECT_EQ(fields(after.PDUSett), fields(expected));
}

INSTANTIATE_TEST_SUITE_P(Writes, DeviceStoreWrite, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DeviceStore, RefusesAPayloadOfTheWrongLengthOrDigits)
{
    DeviceStore store;
    // One digit where two are needed, two where 32 are needed, the right length with a character
    // that is no hexadecimal digit, and two characters of text instead of 24.
    for (const char *command : {"set maint 8", "set soft 00", "set banner 0g", "set sms 2020"})
        EXPECT_FALSE(store.apply(QString::fromLatin1(command))) << command;
    EXPECT_EQ(store.refused.size(), 4);
    // A refused write must leave no trace, not even its leading valid digits, so the line comes
    // back unchanged.
    EXPECT_EQ(store.settingsLine(TestDevice::settingsLine()), TestDevice::settingsLine());
}

} // namespace
