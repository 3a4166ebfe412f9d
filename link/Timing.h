#pragma once
// The link's periods and time-outs, in one place.

// Pacing of the link. One place for every period; tests construct the link or the window with
// faster values, users always get these.
struct LinkTiming
{
    int schedulerTickMs = 500;   // Timer3
    int pauseMs = 7000;          // "delay" entries (Timer4)
    int skipMs = 100;            // "skip_archive_*" entries (Timer4)
    int connectTimeoutMs = 10000;
    // Nothing received for this long while a login or a sent entry awaits its answer ends the session.
    int idleTimeoutMs = 20000;
    // The same for an archive read: a device may gather a long period before its first row, and the
    // download has its own progress bars and "Cancel".
    int archiveIdleTimeoutMs = 300000;
    int loginDialogDelayMs = 200; // Timer12
    // Scale applied to the autorefresh periods of GInterval (1 for users).
    double autorefreshScale = 1.0;
    int chartShowTickMs = 1000; // Timer1 of the chart windows: the check whether to show
};
