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
    if (!(stop > start))
        return 100;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double value = std::nearbyint((t - start) * 100.0 / (stop - start));
    return value >= 100.0 ? 100 : int(value);
}
