/*
 * Connects a link with shortened timing to a test device, records its output and errors, and lets
 * tests wait for monitor text or a drained queue.
 */
#pragma once

#include "FastTiming.h"
#include "LinkHandler.h"
#include "LinkProbe.h"
#include "PduLink.h"
#include "TestDevice.h"
#include "Wait.h"

#include <gtest/gtest.h>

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
        // Captures this, not a copy, so a derived fixture can still change box.port before
        // connecting.
        link.setConnectionBoxSource([this] { return box; });
        link.setDevicePassword(device.password);
    }

    bool waitForMonitor(const QString &text, int timeoutMs = 5000)
    {
        return waitUntil([&] { return probe.contains(text); }, timeoutMs);
    }
    bool waitForEmptyQueue(int timeoutMs = 5000)
    {
        // LinkReady alone is not enough: after an idle time-out it is true with 4 entries still
        // queued.
        return waitUntil([&] { return link.CommandInQueue() == 0 && link.LinkReady; }, timeoutMs);
    }

    // Declared before the link, so destroyed after it; probe and handler, which refer to the link,
    // go first.
    TestDevice device;
    PduLink link;
    LinkProbe probe;
    LinkHandler handler;
    ConnectionBox box;
};
