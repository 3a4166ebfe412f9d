#pragma once
// The archive reply decoders: archived measurement, events and settings rows turned into the points of
// one download, handed to that download's sink.

#include "Records.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// The kinds of an archive download, numbered as their progress bars and in the order they are queued.
enum ArchiveKind : int { ArchiveMeasurements = 1, ArchiveEvents = 2, ArchiveSettings = 3 };

// Where the rows of one download go: its chart window's series. The archive viewer implements it, so the
// link needs no widget.
class ArchiveSink
{
public:
    virtual ~ArchiveSink() = default;

    virtual TDateTime PeriodStart() const = 0;
    virtual TDateTime PeriodStop() const = 0;

    // One measurement row at row.Time: points of every measurement series, of the temperature and the
    // humidity series only when they are within range.
    virtual void addMeasurementRow(const TDataRec &row, bool withTemperature, bool withHumidity) = 0;
    // An alarm point (Y -2): HighAlarms, LowAlarms, SlotHighAlarms, SlotLowAlarms, 8 binary digits each.
    virtual void addAlarmPoint(TDateTime x, const QString &label) = 0;
    // A slot-state point (Y -1): SlotState as 8 binary digits, slot 8 first.
    virtual void addStatePoint(TDateTime x, const QString &label) = 0;
    // A setting point (Y -3): the whole archived settings row as its label.
    virtual void addSettingPoint(TDateTime x, QByteArrayView row) = 0;

    // The kind's read is being sent again after the link dropped: the rows it brought so far come again.
    virtual void removeRowsOfKind(int kind) = 0;
    // The kind's entry of the download has completed: its read's ">" or its skip entry.
    virtual void kindCompleted(int kind) = 0;
};

// Rows outside these raw values give no temperature or humidity point.
inline constexpr qint32 ArchiveTemperatureMax = 850; // 85.0 degC
inline constexpr qint32 ArchiveHumidityMax = 1000; // 100.0 %

// The device's answer for a kind without rows in the period: the row starts with these nine characters.
bool isNoDataRow(QByteArrayView row);
inline constexpr const char *NoDataText = "(no data)";

// Each decoder adds the row's points to the sink and returns the row's time for its progress bar (for
// events and settings after clamping to the period start). A time stamp that does not read throws the
// conversion error and adds nothing. "(no data)" rows are the caller's (isNoDataRow). currentYear is the
// workstation's year that places the stamp's two-digit year, read by the caller once for many rows.
TDateTime IdTelnetGet_Archive(QByteArrayView row, ArchiveSink &sink, int currentYear);
// The change test runs against PrevArchiveEvents, the download's last events row, which then takes this
// row's fields (all but its time).
TDateTime IdTelnetGet_ArchiveEvents(QByteArrayView row, ArchiveSink &sink, TEventsRec &PrevArchiveEvents,
                                    int currentYear);
TDateTime IdTelnetGet_ArchiveSet(QByteArrayView row, ArchiveSink &sink, int currentYear);

// The bar value for a row time t within [start, stop]: Round((t - start) * 100 / (stop - start)) with the
// times in whole milliseconds, halves to the even neighbour; 0 before the start, at most 100.
int ArchiveProgressValue(TDateTime start, TDateTime stop, TDateTime t);
