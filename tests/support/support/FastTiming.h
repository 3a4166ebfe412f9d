#pragma once
// The pacing the link and window tests run the link with.

#include "Timing.h"

// The scheduler tick is the one value the two kinds of test need apart. The link tests look at the link
// between two ticks (an emptied queue before the next tick sends "quit"), so they take 20 ms; the window
// tests look at what the next tick shows just after a handler's message box, so they take 10 ms.
inline constexpr int LinkTestsTickMs = 20;
inline constexpr int WindowTestsTickMs = 10;

// A 150 ms pause and a 30 ms skip, long enough to be seen running on a loaded machine; a 2 s connect and
// a 2.5 s idle time-out, short enough to wait for; the start-up unlock 20 ms after the first show.
// Autorefresh periods are scaled only when asked for.
inline LinkTiming fastTiming(int schedulerTickMs = LinkTestsTickMs, double autorefreshScale = 1.0)
{
    LinkTiming timing;
    timing.schedulerTickMs = schedulerTickMs;
    timing.pauseMs = 150;
    timing.skipMs = 30;
    timing.connectTimeoutMs = 2000;
    timing.idleTimeoutMs = 2500;
    timing.loginDialogDelayMs = 20;
    timing.autorefreshScale = autorefreshScale;
    return timing;
}
