#pragma once
// The points of one archive download: the sixteen series of its chart window, filled through the link's
// archive sink, with the period, the step and the kinds the download asked for.

#include "ArchiveDecoders.h"
#include "ChartSeries.h"

#include <array>
#include <memory>
#include <vector>

// Check-list items of the chart window, one per series.
enum ChartItem : int {
    ItemTemp = 0,
    ItemHum = 1,
    ItemVolt = 2,
    ItemCurPDU = 3,
    ItemCur1 = 4, // .. ItemCur1 + 7 for slot 8
    ItemState = 12,
    ItemAlarm = 13,
    ItemSetting = 14,
    ItemTimeBounders = 15,
    ChartItemCount = 16,
};

// How the rows of a download are kept:
// - measurements: one X column (the row times) shared by the twelve measurement series; each series keeps
//   the raw value of its field (Temperature 0.1 degC, Humidity 0.1 %, Voltage V, currents 0.01 A), so
//   Y = raw / divisor is the display value and raw the device's: 16 bits for the fields of four
//   hexadecimal digits, 32 for the PDU current, their sum. Temperature and humidity skip rows out of
//   range and then keep the row numbers of their points. The first row reserves room for the rows the
//   request's period holds, and the room left over goes once the read has ended.
// - events: the change points only, as labels (8 binary digits of SlotState on SeriesState, 32 of the
//   four alarm bytes on SeriesAlarm), at the row's time clamped to the period start.
// - settings: every row, whole, as the label of its SeriesSetting point; it decodes with the settings
//   decoder.
class ChartData : public ArchiveSink
{
    // Declared first: the measurement series are built on it.
    std::shared_ptr<XColumn> m_measurementX = std::make_shared<XColumn>();

public:
    ChartData();
    ChartData(const ChartData &) = delete;
    ChartData &operator=(const ChartData &) = delete;

    std::shared_ptr<XColumn> measurementX() const { return m_measurementX; }

    ChartSeries SeriesTemp;
    ChartSeries SeriesHum;
    ChartSeries SeriesVolt;
    ChartSeries SeriesCurPDU;
    std::array<ChartSeries, 8> SeriesCur; // SeriesCur1 .. SeriesCur8 at [0] .. [7]
    ChartSeries SeriesState;
    ChartSeries SeriesAlarm;
    ChartSeries SeriesSetting;
    ChartSeries SeriesTimeBounders;

    // The series of a check-list item; nullptr outside 0..15.
    ChartSeries *series(int item);
    const ChartSeries *series(int item) const;

    // The download's request, kept with its window.
    TDateTime periodStart = 0;
    TDateTime periodStop = 0;
    qint32 stepSeconds = 1;
    // The measurement rows the period holds at that step (0: not known).
    qint64 measurementRows = 0;
    // The kinds checked at "Get data", by ArchiveKind (index 0 unused).
    std::array<bool, 4> kindRequested = {false, true, true, true};
    // The kinds whose entry has completed, by ArchiveKind.
    std::array<bool, 4> kindDone = {false, false, false, false};
    bool settingsDone() const { return kindDone[ArchiveSettings]; }

    // ArchiveSink
    TDateTime PeriodStart() const override { return periodStart; }
    TDateTime PeriodStop() const override { return periodStop; }
    void addMeasurementRow(const TDataRec &row, bool withTemperature, bool withHumidity) override;
    void addAlarmPoint(TDateTime x, const QString &label) override;
    void addStatePoint(TDateTime x, const QString &label) override;
    void addSettingPoint(TDateTime x, QByteArrayView row) override;
    void removeRowsOfKind(int kind) override;
    void kindCompleted(int kind) override;

    // The eight slot names of the last settings row, 8 characters each ("Device-1" .. "Device-8"
    // without settings rows). A slot whose pair is not two hexadecimal digits, or that the row is too
    // short to hold, keeps the default name.
    std::array<QString, 8> slotNames() const;

    size_t memoryBytes() const;

private:
    // The series that the rows of a kind fill.
    std::vector<ChartSeries *> seriesOfKind(int kind);
    void reserveMeasurementRows();
};
