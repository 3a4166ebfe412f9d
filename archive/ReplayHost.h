#pragma once
// What the replay of an archived instant asks of the main window; the archive viewer does not link it.

#include "Formats.h"
#include "Records.h"

// The main window that owns a chart window offers this; the chart window finds it as its owner.
class ReplayHost
{
public:
    virtual ~ReplayHost() = default;

    // Shows the device's archived state at instant x: the records replace the current ones, the tabs
    // are filled from them, the groups without archived data are blanked, and every Commit is held until
    // the next live settings read.
    virtual void showArchivedInstant(const TDataRec &data, const TEventsRec &events, const TSettRec &sett,
                                     TDateTime x) = 0;
};
