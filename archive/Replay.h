#pragma once
// The archived state of one instant of a download, decoded into records of its own.

#include "ChartData.h"
#include "Records.h"

// Which kinds of data the download holds at or before an instant.
struct ReplayKinds
{
    bool measurements = false; // a SeriesVolt point
    bool events = false; // a SeriesState point
    bool settings = false; // a SeriesSetting point
};
ReplayKinds replayKindsAt(const ChartData &data, TDateTime x);

struct ReplayRecords
{
    TDataRec data;
    TEventsRec events;
    TSettRec sett;
};

// The records of instant x, for the kinds given (a kind left out keeps its empty record). Every series
// is looked up on its own, so no index is read that the series does not hold. Throws ZudavError when
// no measurement lies at or before x, and the settings decoder's EConvertError for a bad archived
// settings row.
ReplayRecords replayRecordsAt(const ChartData &data, TDateTime x, const ReplayKinds &kinds);
