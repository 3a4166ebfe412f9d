// The decoder of the settings line into TSettRec.
#include "Decoders.h"

#include "ReplyFields.h"

using ReplyFields::FieldReader;

namespace {

// The settings line, 536 characters, in line order. Per-slot minimum and maximum alternate slot by
// slot (8 characters per slot), each block followed by the PDU-wide minimum and maximum.
constexpr qsizetype SlotOnOff = 12;
constexpr qsizetype SoftStart = 14; // 4 per slot
constexpr qsizetype MasterSlave = 46; // 4 per slot
constexpr qsizetype ThermMin = 78; // 8 per slot, ThermMax 4 after
constexpr qsizetype PDUTempMin = 142;
constexpr qsizetype PDUTempMax = 146;
constexpr qsizetype HumMin = 150; // 8 per slot, HumMax 4 after
constexpr qsizetype PDUHumMin = 214;
constexpr qsizetype PDUHumMax = 218;
constexpr qsizetype CurMin = 222; // 8 per slot, CurMax 4 after
constexpr qsizetype PDUCurMin = 286;
constexpr qsizetype PDUCurMax = 290;
constexpr qsizetype PDUVoltMin = 294;
constexpr qsizetype PDUVoltMax = 298;
constexpr qsizetype PDUUnits = 302;
constexpr qsizetype DeltaTemperature = 306; // before the humidity on the line
constexpr qsizetype DeltaHumidity = 310;
constexpr qsizetype DeltaMasterSlave = 314;
constexpr qsizetype LCDShow = 318;
constexpr qsizetype SlotName = 320; // 8 characters of 2 digits per slot
constexpr qsizetype PDUName = 448; // 8 characters
constexpr qsizetype LCDMessage = 464; // 24 characters
constexpr qsizetype Var1 = 512;
constexpr qsizetype Var2 = 514;
constexpr qsizetype OffC = 516; // 2 per slot
constexpr qsizetype OffV = 532;
constexpr qsizetype Firmware = 534;

void readMinMax(const FieldReader &fields, qsizetype first, OneBasedArray<qint32, 8> &minimum,
                OneBasedArray<qint32, 8> &maximum)
{
    for (int slot = 1; slot <= 8; ++slot)
        minimum[slot] = qint32(fields.hex4(first + 8 * (slot - 1)));
    for (int slot = 1; slot <= 8; ++slot)
        maximum[slot] = qint32(fields.hex4(first + 4 + 8 * (slot - 1)));
}

// Every character is kept as sent, trailing blanks and NULs included. A bad pair throws with the
// characters read so far left in the text.
template<int Capacity>
void readText(const FieldReader &fields, qsizetype first, ShortString<Capacity> &text)
{
    text.clear();
    for (int j = 0; j < Capacity; ++j)
        text.append(fields.textChar(first + 2 * j));
}

} // namespace

void IdTelnetGet_Sett(QByteArrayView line, TSettRec &target)
{
    const FieldReader fields(line);
    target.Time = ReplyFields::readTimeStamp(fields, ReplyFields::LineStamp);
    target.SlotOnOff = quint8(fields.hex2(SlotOnOff));
    for (int slot = 1; slot <= 8; ++slot)
        target.SoftStart[slot] = qint32(fields.hex4(SoftStart + 4 * (slot - 1)));
    for (int slot = 1; slot <= 8; ++slot)
        target.MasterSlave[slot] = qint32(fields.hex4(MasterSlave + 4 * (slot - 1)));

    readMinMax(fields, ThermMin, target.ThermMin, target.ThermMax);
    target.PDUTempMin = qint32(fields.hex4(PDUTempMin));
    target.PDUTempMax = qint32(fields.hex4(PDUTempMax));
    readMinMax(fields, HumMin, target.HumMin, target.HumMax);
    target.PDUHumMin = qint32(fields.hex4(PDUHumMin));
    target.PDUHumMax = qint32(fields.hex4(PDUHumMax));
    readMinMax(fields, CurMin, target.CurMin, target.CurMax);
    target.PDUCurMin = qint32(fields.hex4(PDUCurMin));
    target.PDUCurMax = qint32(fields.hex4(PDUCurMax));
    target.PDUVoltMin = qint32(fields.hex4(PDUVoltMin));
    target.PDUVoltMax = qint32(fields.hex4(PDUVoltMax));

    target.PDUUnits = fields.hex4(PDUUnits) != 0;
    target.DeltaTemperature = qint32(fields.hex4(DeltaTemperature));
    target.DeltaHumidity = qint32(fields.hex4(DeltaHumidity));
    target.DeltaMasterSlave = qint32(fields.hex4(DeltaMasterSlave));
    target.LCDShow = quint8(fields.hex2(LCDShow));

    for (int slot = 1; slot <= 8; ++slot)
        readText(fields, SlotName + 16 * (slot - 1), target.SlotName[slot]);
    readText(fields, PDUName, target.PDUName);
    readText(fields, LCDMessage, target.LCDMessage);

    target.Var1 = qint32(fields.hex2(Var1));
    target.Var2 = qint32(fields.hex2(Var2));
    for (int slot = 1; slot <= 8; ++slot)
        target.OffC[slot] = quint8(fields.hex2(OffC + 2 * (slot - 1)));
    target.OffV = quint8(fields.hex2(OffV));
    target.Firmware = qint32(fields.hex2(Firmware));
}

QString settingsSlotName(QByteArrayView line, int slot)
{
    ShortString<8> name;
    readText(FieldReader(line), SlotName + 16 * (slot - 1), name);
    return name.toString();
}
