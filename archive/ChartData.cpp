// The sixteen series of a download and how the archive rows fill them.
#include "ChartData.h"

#include "Conversions.h"
#include "Errors.h"
#include "InfoPanels.h"

#include <algorithm>

namespace {

// Y of the event series and of the period bounds; they are drawn as vertical lines, not as points.
constexpr double StateY = -1;
constexpr double AlarmY = -2;
constexpr double SettingY = -3;

// The most rows reserved at once (about 550 MB): a longer period the device may well not fill, so its
// series grow as the rows come.
constexpr qint64 MaxReservedRows = qint64(1) << 24;

using RawType = ChartSeries::RawType;

// The pointer is passed on, not the column's contents, so a time pushed once into the column
// serves all twelve series. The divisor only scales for display: a raw 235 with divisor 10 reads
// as 23.5.
ChartSeries measurement(const char *name, const std::shared_ptr<XColumn> &column, int divisor,
                        RawType rawType)
{
    return ChartSeries(QString::fromLatin1(name), column, divisor, rawType);
}

std::array<ChartSeries, 8> slotCurrents(const std::shared_ptr<XColumn> &column)
{
    // Slot numbers are 1-based here, while the returned array puts slot 1 at index 0. The divisor
    // 100 turns a raw 125 into 1.25 A.
    auto slot = [&](int s) {
        return ChartSeries(QStringLiteral("SeriesCur%1").arg(s), column, 100, RawType::UInt16);
    };
    return {slot(1), slot(2), slot(3), slot(4), slot(5), slot(6), slot(7), slot(8)};
}

} // namespace

ChartData::ChartData()
    : SeriesTemp(measurement("SeriesTemp", m_measurementX, 10, RawType::UInt16))
    , SeriesHum(measurement("SeriesHum", m_measurementX, 10, RawType::UInt16))
    , SeriesVolt(measurement("SeriesVolt", m_measurementX, 1, RawType::UInt16))
    , SeriesCurPDU(measurement("SeriesCurPDU", m_measurementX, 100, RawType::Int32))
    , SeriesCur(slotCurrents(m_measurementX))
    , SeriesState(QStringLiteral("SeriesState"), 1, true)
    , SeriesAlarm(QStringLiteral("SeriesAlarm"), 1, true)
    , SeriesSetting(QStringLiteral("SeriesSetting"), 1, true)
    , SeriesTimeBounders(QStringLiteral("SeriesTimeBounders"), 1, false)
{
}

ChartSeries *ChartData::series(int item)
{
    // std::as_const selects the const overload; without it this call would recurse into itself.
    // Casting const away is sound because this object is not const here.
    return const_cast<ChartSeries *>(std::as_const(*this).series(item));
}

const ChartSeries *ChartData::series(int item) const
{
    switch (item) {
    case ItemTemp:
        return &SeriesTemp;
    case ItemHum:
        return &SeriesHum;
    case ItemVolt:
        return &SeriesVolt;
    case ItemCurPDU:
        return &SeriesCurPDU;
    case ItemState:
        return &SeriesState;
    case ItemAlarm:
        return &SeriesAlarm;
    case ItemSetting:
        return &SeriesSetting;
    case ItemTimeBounders:
        return &SeriesTimeBounders;
    default:
        // Items 4..11 map to indexes 0..7, so item 7 gives SeriesCur[3], the current of slot 4.
        // Negative items and those from 16 up yield nullptr.
        if (item >= ItemCur1 && item < ItemCur1 + 8)
            return &SeriesCur[size_t(item - ItemCur1)];
        return nullptr;
    }
}

void ChartData::reserveMeasurementRows()
{
    if (measurementRows <= 0)
        return;
    // The row at the period's end may come as well.
    const qint64 rows = std::min(measurementRows + 1, MaxReservedRows);
    // A period of 3600 rows reserves 3601; the cap of 2^24 limits the reservation only, not how
    // many rows can be added.
    m_measurementX->reserve(size_t(rows));
    for (ChartSeries *s : seriesOfKind(ArchiveMeasurements))
        s->reserve(size_t(rows));
}

void ChartData::addMeasurementRow(const TDataRec &row, bool withTemperature, bool withHumidity)
{
    // An empty column means the first row of a read, including one that starts over after
    // removeRowsOfKind.
    if (m_measurementX->empty())
        reserveMeasurementRows();
    // Taken before the push, so it is the position the new time is about to get.
    const auto index = quint32(m_measurementX->size());
    m_measurementX->push_back(row.Time);
    // A skipped value still leaves its time in the shared column, so this series can hold fewer
    // points than the column. The explicit row index keeps each point tied to its own time.
    if (withTemperature)
        SeriesTemp.addRow(index, row.Temperature);
    if (withHumidity)
        SeriesHum.addRow(index, row.Humidity);
    SeriesVolt.addRow(index, row.Voltage);
    SeriesCurPDU.addRow(index, row.PDUCurrent);
    for (int s = 1; s <= 8; ++s)
        SeriesCur[size_t(s - 1)].addRow(index, row.SlotCurrent[s]);
}

void ChartData::addAlarmPoint(TDateTime x, const QString &label)
{
    SeriesAlarm.AddXY(x, AlarmY, label);
}

void ChartData::addStatePoint(TDateTime x, const QString &label)
{
    SeriesState.AddXY(x, StateY, label);
}

void ChartData::addSettingPoint(TDateTime x, QByteArrayView row)
{
    SeriesSetting.AddXY(x, SettingY, QString::fromLatin1(row.data(), row.size()));
}

// The measurement loop relies on the item order: everything from ItemTemp up to, but not
// including, ItemState is a measurement. An unknown kind gives an empty list, so callers' loops do
// nothing. SeriesTimeBounders belongs to no kind and survives every removal.
std::vector<ChartSeries *> ChartData::seriesOfKind(int kind)
{
    switch (kind) {
    case ArchiveMeasurements: {
        std::vector<ChartSeries *> measurements;
        for (int item = ItemTemp; item < ItemState; ++item)
            measurements.push_back(series(item));
        return measurements;
    }
    case ArchiveEvents:
        return {&SeriesState, &SeriesAlarm};
    case ArchiveSettings:
        return {&SeriesSetting};
    default:
        return {};
    }
}

void ChartData::removeRowsOfKind(int kind)
{
    for (ChartSeries *s : seriesOfKind(kind))
        s->Clear();
    // The series refer to times by row number, so the column must be emptied with them; otherwise
    // new rows would be numbered after the old ones.
    if (kind == ArchiveMeasurements)
        m_measurementX->clear();
}

void ChartData::kindCompleted(int kind)
{
    // Keeps the kindDone index within the known kinds.
    if (kind < ArchiveMeasurements || kind > ArchiveSettings)
        return;
    for (ChartSeries *s : seriesOfKind(kind))
        s->trim();
    if (kind == ArchiveMeasurements)
        trimColumn(*m_measurementX);
    kindDone[size_t(kind)] = true;
}

size_t ChartData::memoryBytes() const
{
    // Counts capacity rather than size, so reserved but unfilled room is included until
    // kindCompleted trims it.
    size_t bytes = m_measurementX->capacity() * sizeof(TDateTime);
    for (int item = 0; item < ChartItemCount; ++item)
        bytes += series(item)->memoryBytes();
    return bytes;
}

std::array<QString, 8> ChartData::slotNames() const
{
    std::array<QString, 8> names;
    // The latest settings row wins; the count check avoids asking for label -1 when there are
    // none.
    const QByteArray row = SeriesSetting.Count() > 0
            ? StrToByte(SeriesSetting.Label(SeriesSetting.Count() - 1))
            : QByteArray();
    for (int s = 1; s <= 8; ++s) {
        // Set before decoding, so a slot that fails to decode already has its name.
        names[size_t(s - 1)] = defaultSlotName(s);
        if (row.isEmpty())
            continue;
        try {
            names[size_t(s - 1)] = decodeSlotName(row, s);
        } catch (const EConvertError &) {
            // A name that does not read keeps the default; the other slots are still named.
        }
    }
    return names;
}
