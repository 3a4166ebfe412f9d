#pragma once
// The pacing the link and window tests run the link with.

#include "Timing.h"

// A 10 ms scheduler tick; a 150 ms pause and a 30 ms skip, long enough to be seen running on a loaded
// machine; a 2 s connect and a 2.5 s idle time-out, short enough to wait for; the start-up unlock 20 ms
// after the first show. Autorefresh periods are scaled only when asked for.
inline LinkTiming fastTiming(double autorefreshScale = 1.0)
{
    LinkTiming timing;
    timing.schedulerTickMs = 10;
    timing.pauseMs = 150;
    timing.skipMs = 30;
    timing.connectTimeoutMs = 2000;
    timing.idleTimeoutMs = 2500;
    timing.loginDialogDelayMs = 20;
    timing.autorefreshScale = autorefreshScale;
    return timing;
}
