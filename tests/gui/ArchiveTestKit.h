#pragma once
// The main window set for archive downloads from the test device: the period 08:00 to 09:00 of one day,
// fast timings and, with a device, a connection box filled for it.

#include "ChartWindow.h"
#include "DateTimeEdits.h"
#include "TForm1.h"
#include "WindowTestKit.h"
#include "support/DeviceArchive.h"
#include "support/TestDevice.h"

#include <QPointer>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

#include <memory>

namespace ArchiveTestKit {

constexpr TDateTime Day = 45730.0; // 2025.03.14

inline LinkTiming archiveTiming()
{
    LinkTiming timing = fastTiming();
    timing.chartShowTickMs = 20;
    return timing;
}

// The archive rows a device sent for a kind ("mea", "evt", "set"), by its requests.
inline QList<QByteArray> sentRows(const TestDevice &device, const char *type)
{
    QList<QByteArray> rows;
    for (const QString &command : device.commands) {
        const auto request = DeviceArchive::parse(command);
        if (request && request->type == QLatin1String(type))
            rows += *device.archive.reply(command);
    }
    return rows;
}

class ArchiveWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setWorkstationYearOverride(2025);
        window = std::make_unique<TForm1>(timing);
        ASSERT_TRUE(WindowTestKit::showWithoutUnlock(*window));
        setPeriod(Day, 8, Day, 9);
    }
    void TearDown() override
    {
        window.reset();
        setWorkstationYearOverride(0);
    }

    template<typename T = QWidget>
    T *control(const char *name) const
    {
        return findControl<T>(window.get(), QString::fromLatin1(name));
    }
    void setPeriod(TDateTime fromDay, int fromHour, TDateTime toDay, int toHour)
    {
        control<TLSDateEdit>("LSDateEdit4")->setDateTimeValue(fromDay);
        control<TLSTimeEdit>("LSTimeEdit4")->setTime(QTime(fromHour, 0));
        control<TLSDateEdit>("LSDateEdit5")->setDateTimeValue(toDay);
        control<TLSTimeEdit>("LSTimeEdit5")->setTime(QTime(toHour, 0));
    }
    bool waitForShownChart(int timeoutMs = 20000)
    {
        return QTest::qWaitFor(
                [&] { return window->ArchiveChartWindow && window->ArchiveChartWindow->isVisible(); },
                timeoutMs);
    }

    LinkTiming timing = archiveTiming(); // a fixture may change it in its constructor
    WindowTestKit::MessageBoxWatcher watcher;
    std::unique_ptr<TForm1> window;
};

} // namespace ArchiveTestKit
