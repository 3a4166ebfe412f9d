// The decoders of the measurement and event lines and of their time stamps.
#include "Decoders.h"

#include "Conversions.h"
#include "Errors.h"
#include "ReplyFields.h"

using ReplyFields::FieldReader;

namespace {

// Measurement line, 60 characters: stamp, eight slot currents, voltage, temperature, humidity, two aux
// bytes.
constexpr qsizetype DataSlotCurrent = 12; // 4 digits per slot
constexpr qsizetype DataVoltage = 44;
constexpr qsizetype DataTemperature = 48;
constexpr qsizetype DataHumidity = 52;
constexpr qsizetype DataAux1 = 56;
constexpr qsizetype DataAux2 = 58;

// Events line, 66 characters: stamp, eight energy counters (low byte first), five state and alarm
// bytes, six technical bytes.
constexpr qsizetype EventsKWh = 12; // 4 digits per slot
constexpr qsizetype EventsSlotState = 44;
constexpr qsizetype EventsHighAlarms = 46;
constexpr qsizetype EventsLowAlarms = 48;
constexpr qsizetype EventsSlotHighAlarms = 50;
constexpr qsizetype EventsSlotLowAlarms = 52;
constexpr qsizetype EventsInter = 54; // 2 digits each

// A cut-off line would read its missing fields as 0 and show a running device as switched off, so it
// is refused whole before anything of the record is written.
void requireWidth(QByteArrayView line, qsizetype width, const char *kind)
{
    if (line.size() < width)
        throw EConvertError(QStringLiteral("%1 line too short: %2 of %3 characters.")
                                    .arg(QLatin1String(kind))
                                    .arg(line.size())
                                    .arg(width));
}

} // namespace

TDateTime IdTelnetGet_Time(QByteArrayView line)
{
    return IdTelnetGet_Time(line, workstationYear());
}

TDateTime IdTelnetGet_Time(QByteArrayView line, int currentYear)
{
    return ReplyFields::readTimeStamp(FieldReader(line), ReplyFields::LineStamp, currentYear);
}

void IdTelnetGet_Data(QByteArrayView line, TDataRec &target)
{
    IdTelnetGet_Data(line, target, workstationYear());
}

void IdTelnetGet_Data(QByteArrayView line, TDataRec &target, int currentYear)
{
    requireWidth(line, MeasurementLineWidth, "Measurement");
    const FieldReader fields(line);
    // The stamp first: when it fails, nothing of the record has changed.
    target.Time = ReplyFields::readTimeStamp(fields, ReplyFields::LineStamp, currentYear);
    for (int slot = 1; slot <= 8; ++slot)
        target.SlotCurrent[slot] = qint32(fields.hex4(DataSlotCurrent + 4 * (slot - 1)));
    target.PDUCurrent = WyliczPDUCurrent(target);
    target.Voltage = qint32(fields.hex4(DataVoltage));
    target.Temperature = qint32(fields.hex4(DataTemperature));
    target.Humidity = qint32(fields.hex4(DataHumidity));
    target.Aux1 = quint8(fields.hex2(DataAux1));
    target.Aux2 = quint8(fields.hex2(DataAux2));
}

void IdTelnetGet_Events(QByteArrayView line, TEventsRec &target)
{
    IdTelnetGet_Events(line, target, workstationYear());
}

void IdTelnetGet_Events(QByteArrayView line, TEventsRec &target, int currentYear)
{
    requireWidth(line, EventsLineWidth, "Events");
    const FieldReader fields(line);
    target.Time = ReplyFields::readTimeStamp(fields, ReplyFields::LineStamp, currentYear);
    for (int slot = 1; slot <= 8; ++slot)
        target.kWh[slot] = qint32(fields.hex4Swapped(EventsKWh + 4 * (slot - 1)));
    target.SlotState = quint8(fields.hex2(EventsSlotState));
    target.HighAlarms = quint8(fields.hex2(EventsHighAlarms));
    target.LowAlarms = quint8(fields.hex2(EventsLowAlarms));
    target.SlotHighAlarms = quint8(fields.hex2(EventsSlotHighAlarms));
    target.SlotLowAlarms = quint8(fields.hex2(EventsSlotLowAlarms));
    for (int i = 1; i <= 6; ++i)
        target.Inter[i] = qint32(fields.hex2(EventsInter + 2 * (i - 1)));
}
