#pragma once

#include "LinkHandler.h"
#include "LinkProbe.h"
#include "PduLink.h"
#include "TestDevice.h"
#include "Timing.h"
#include "Wait.h"

#include <gtest/gtest.h>

// Fast pacing for the link tests: a 20 ms tick, a 150 ms pause, a 30 ms skip, a 2 s connect time-out,
// a 2.5 s idle time-out (long enough for a loaded machine, short enough to wait for).
inline LinkTiming fastTiming()
{
    LinkTiming timing;
    timing.schedulerTickMs = 20;
    timing.pauseMs = 150;
    timing.skipMs = 30;
    timing.connectTimeoutMs = 2000;
    timing.idleTimeoutMs = 2500;
    timing.loginDialogDelayMs = 10;
    return timing;
}

// A link wired to the test device through its connection box, with the program's handler actions.
class LinkFixture : public ::testing::Test
{
protected:
    LinkFixture()
        : link(fastTiming())
        , probe(link)
        , handler(&link)
    {
        box = {device.address(), QString::number(device.port()), device.login, QStringLiteral("######")};
        link.setConnectionBoxSource([this] { return box; });
        link.setDevicePassword(device.password);
    }

    bool waitForMonitor(const QString &text, int timeoutMs = 5000)
    {
        return waitUntil([&] { return probe.contains(text); }, timeoutMs);
    }
    bool waitForEmptyQueue(int timeoutMs = 5000)
    {
        return waitUntil([&] { return link.CommandInQueue() == 0 && link.LinkReady; }, timeoutMs);
    }

    TestDevice device;
    PduLink link;
    LinkProbe probe;
    LinkHandler handler;
    ConnectionBox box;
};
