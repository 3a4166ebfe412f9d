#pragma once
// What a chart window asks of the main window that owns it; the archive viewer does not link the panel.

class TForm2;

class ChartHost
{
public:
    virtual ~ChartHost() = default;

    // TForm1.DisableAll with GroupBox9 and False: the three bars 0, "Cancel" off, Label100 empty.
    virtual void resetArchiveProgress() = 0;
    // The window was activated: it becomes ActiveChartWindow.
    virtual void chartWindowActivated(TForm2 *window) = 0;
};
