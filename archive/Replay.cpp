// Decoding the archived state of an instant from a download's series into scratch records.
#include "Replay.h"

#include "ChartWindow.h"
#include "Conversions.h"
#include "Decoders.h"
#include "Errors.h"

namespace {

// The four alarm bytes of an alarm point's label, eight binary digits each, in label order.
struct AlarmField
{
    int first; // 0-based
    quint8 TEventsRec::*field;
};
const AlarmField AlarmFields[] = {
        {0, &TEventsRec::HighAlarms},
        {8, &TEventsRec::LowAlarms},
        {16, &TEventsRec::SlotHighAlarms},
        {24, &TEventsRec::SlotLowAlarms},
};

// The raw Y of the series' last point at or before x, or 0 when it has none.
qint32 rawAt(const ChartSeries &s, TDateTime x)
{
    const int i = TForm2::FindLastDataIndex(s, x);
    return i >= 0 ? s.rawY(i) : 0;
}

} // namespace

ReplayKinds replayKindsAt(const ChartData &data, TDateTime x)
{
    return {TForm2::FindLastDataIndex(data.SeriesVolt, x) >= 0,
            TForm2::FindLastDataIndex(data.SeriesState, x) >= 0,
            TForm2::FindLastDataIndex(data.SeriesSetting, x) >= 0};
}

ReplayRecords replayRecordsAt(const ChartData &data, TDateTime x, const ReplayKinds &kinds)
{
    ReplayRecords records;
    const int i = TForm2::FindLastDataIndex(data.SeriesVolt, x);
    if (!kinds.measurements || i < 0)
        throw ZudavError(QStringLiteral("No archived measurement at or before %1: nothing to replay.")
                                 .arg(Formats::DateTimeToStr(x)));
    // The series keep the device's units, so the raw values are the record's.
    for (int s = 1; s <= 8; ++s)
        records.data.SlotCurrent[s] = rawAt(data.SeriesCur[size_t(s - 1)], x);
    records.data.PDUCurrent = rawAt(data.SeriesCurPDU, x);
    records.data.Voltage = data.SeriesVolt.rawY(i);
    // Temperature and humidity skip rows out of range: their own last point, if any.
    records.data.Humidity = rawAt(data.SeriesHum, x);
    records.data.Temperature = rawAt(data.SeriesTemp, x);
    records.data.Time = data.SeriesVolt.X(i);

    if (kinds.events) {
        if (const int j = TForm2::FindLastDataIndex(data.SeriesState, x); j >= 0)
            records.events.SlotState = quint8(BinToInt(data.SeriesState.Label(j)));
        if (const int k = TForm2::FindLastDataIndex(data.SeriesAlarm, x); k >= 0) {
            const QString label = data.SeriesAlarm.Label(k);
            for (const AlarmField &f : AlarmFields)
                records.events.*f.field = quint8(BinToInt(label.mid(f.first, 8)));
        }
    }

    if (kinds.settings) {
        if (const int s = TForm2::FindLastDataIndex(data.SeriesSetting, x); s >= 0)
            IdTelnetGet_Sett(StrToByte(data.SeriesSetting.Label(s)), records.sett);
    }
    return records;
}
