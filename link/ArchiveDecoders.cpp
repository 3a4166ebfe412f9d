// The three archive row decoders and the progress of a row within its period.
#include "ArchiveDecoders.h"

#include "Conversions.h"
#include "Decoders.h"

#include <cmath>

bool isNoDataRow(QByteArrayView row)
{
    return row.startsWith(QByteArrayView(NoDataText));
}

TDateTime IdTelnetGet_Archive(QByteArrayView row, ArchiveSink &sink, int currentYear)
{
    TDataRec data;
    IdTelnetGet_Data(row, data, currentYear);
    sink.addMeasurementRow(data, data.Temperature <= ArchiveTemperatureMax,
                           data.Humidity <= ArchiveHumidityMax);
    return data.Time;
}

TDateTime IdTelnetGet_ArchiveEvents(QByteArrayView row, ArchiveSink &sink, TEventsRec &PrevArchiveEvents,
                                    int currentYear)
{
    TEventsRec events;
    IdTelnetGet_Events(row, events, currentYear);
    // A row from before the period gives the state at its start: it always adds both points there.
    const bool clamped = events.Time < sink.PeriodStart();
    const TDateTime x = clamped ? sink.PeriodStart() : events.Time;

    const TEventsRec &prev = PrevArchiveEvents;
    if (clamped || events.HighAlarms != prev.HighAlarms || events.LowAlarms != prev.LowAlarms
        || events.SlotHighAlarms != prev.SlotHighAlarms || events.SlotLowAlarms != prev.SlotLowAlarms) {
        sink.addAlarmPoint(x,
                           IntToBin(events.HighAlarms, 8) + IntToBin(events.LowAlarms, 8)
                                   + IntToBin(events.SlotHighAlarms, 8) + IntToBin(events.SlotLowAlarms, 8));
    }
    if (clamped || events.SlotState != prev.SlotState)
        sink.addStatePoint(x, IntToBin(events.SlotState, 8));
    Copy_RecordEvents(events, PrevArchiveEvents);
    return x;
}

TDateTime IdTelnetGet_ArchiveSet(QByteArrayView row, ArchiveSink &sink, int currentYear)
{
    const TDateTime time = IdTelnetGet_Time(row, currentYear);
    const TDateTime x = time < sink.PeriodStart() ? sink.PeriodStart() : time;
    sink.addSettingPoint(x, row);
    return x;
}

int ArchiveProgressValue(TDateTime start, TDateTime stop, TDateTime t)
{
    if (t < start)
        return 0;
    // In whole milliseconds: in fractions of a day a row exactly half way between two percents lands a
    // little above or below the half, and its rounding would go either way.
    constexpr double MsPerDay = 86400000.0;
    const qint64 elapsed = std::llround((t - start) * MsPerDay);
    const qint64 period = std::llround((stop - start) * MsPerDay);
    if (elapsed >= period)
        return 100;
    const qint64 scaled = elapsed * 100;
    qint64 value = scaled / period;
    const qint64 twiceRest = 2 * (scaled % period);
    if (twiceRest > period || (twiceRest == period && value % 2 != 0))
        ++value; // above the half, or on it with an odd neighbour below
    return int(value);
}
