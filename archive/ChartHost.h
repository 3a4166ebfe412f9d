#pragma once
// What a chart window asks of the main window that owns it; the archive viewer does not link the panel.

#include "Formats.h"
#include "Records.h"

class TForm2;

class ChartHost
{
public:
    virtual ~ChartHost() = default;

    // TForm1.DisableAll with GroupBox9 and False: the three bars 0, "Cancel" off, Label100 empty.
    virtual void resetArchiveProgress() = 0;
    // The window was activated: it becomes ActiveChartWindow.
    virtual void chartWindowActivated(TForm2 *window) = 0;
    // Shows the device's archived state at instant x: the records replace the current ones, the tabs
    // are filled from them, the groups without archived data are blanked, and every Commit is held until
    // the next live settings read.
    virtual void showArchivedInstant(const TDataRec &data, const TEventsRec &events, const TSettRec &sett,
                                     TDateTime x) = 0;
};
