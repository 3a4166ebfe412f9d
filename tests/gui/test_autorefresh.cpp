// Autorefresh: the period selector UpDown5 with Edit4 and uELED25, the double-click toggle, and the timer
// tick that never stacks a poll on queued work.
#include "Led.h"
#include "TForm1.h"
#include "UpDown.h"
#include "WindowTestKit.h"
#include "tabs/TabKit.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace WindowTestKit;

namespace {

class Autorefresh : public ::testing::Test
{
protected:
    void makeWindow(double autorefreshScale = 1.0)
    {
        window = std::make_unique<TForm1>(fastTiming(autorefreshScale));
        ASSERT_TRUE(showWithoutUnlock(*window));
        updown = window->findChild<TUpDown *>(QStringLiteral("UpDown5"));
        period = window->findChild<QLineEdit *>(QStringLiteral("Edit4"));
        lamp = window->findChild<TuELED *>(QStringLiteral("uELED25"));
        timer1 = window->findChild<QTimer *>(QStringLiteral("Timer1"));
        ASSERT_TRUE(updown && period && lamp && timer1);
    }
    void SetUp() override { makeWindow(); }

    void press(const char *arrow, int times = 1)
    {
        auto *button = updown->findChild<QToolButton *>(QString::fromLatin1(arrow));
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    void doubleClick(QWidget *w) { QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center()); }

    std::unique_ptr<TForm1> window;
    TUpDown *updown = nullptr;
    QLineEdit *period = nullptr;
    TuELED *lamp = nullptr;
    QTimer *timer1 = nullptr;
};

struct Period
{
    int position;
    const char *name;
    int intervalMs;
};

void PrintTo(const Period &p, std::ostream *os)
{
    *os << "position " << p.position << ' ' << p.name << ' ' << p.intervalMs << " ms";
}

class AutorefreshPosition : public Autorefresh, public ::testing::WithParamInterface<Period>
{
};

TEST_P(AutorefreshPosition, ShowsItsNameAndPollsAtItsPeriod)
{
    const Period &p = GetParam();
    window->AccessCredentialsShow(true); // UpDown5 is enabled once a device is opened
    press("up", p.position - 1);
    ASSERT_EQ(updown->Position(), p.position);
    EXPECT_EQ(period->text(), QString::fromLatin1(p.name));
    EXPECT_EQ(timer1->interval(), p.intervalMs);
    EXPECT_EQ(timer1->isActive(), p.position > 1);
    EXPECT_EQ(lamp->Color(), p.position > 1 ? Colours::clGreen : Colours::clWhite);
}

// "5min" polls every five minutes, 300000 ms.
INSTANTIATE_TEST_SUITE_P(Table, AutorefreshPosition,
                         ::testing::Values(Period {1, "off", 10000}, Period {2, "10sec", 10000},
                                           Period {3, "20sec", 20000}, Period {4, "30sec", 30000},
                                           Period {5, "1min", 60000}, Period {6, "2min", 120000},
                                           Period {7, "5min", 300000}, Period {8, "10min", 600000}),
                         [](const ::testing::TestParamInfo<Period> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(Autorefresh, OffAtStartAndNoWrapAroundAtEitherEnd)
{
    EXPECT_EQ(period->text(), QStringLiteral("off"));
    EXPECT_TRUE(period->isReadOnly());
    EXPECT_EQ(updown->Position(), 1);
    EXPECT_EQ(lamp->Color(), Colours::clWhite);
    EXPECT_FALSE(timer1->isActive());
    window->AccessCredentialsShow(true);
    press("down");
    EXPECT_EQ(updown->Position(), 1);
    EXPECT_EQ(period->text(), QStringLiteral("off"));
    press("up", 9);
    EXPECT_EQ(updown->Position(), 8);
    EXPECT_EQ(period->text(), QStringLiteral("10min"));
    press("down");
    EXPECT_EQ(period->text(), QStringLiteral("5min"));
    EXPECT_EQ(timer1->interval(), 300000);
}

TEST_F(Autorefresh, DoubleClickOnEitherControlToggles)
{
    // The toggle works before any device is opened, while the selector itself is still disabled.
    EXPECT_FALSE(updown->isEnabled());
    doubleClick(lamp);
    EXPECT_EQ(period->text(), QStringLiteral("10sec"));
    EXPECT_EQ(lamp->Color(), Colours::clGreen);
    EXPECT_TRUE(timer1->isActive());
    doubleClick(lamp);
    EXPECT_EQ(period->text(), QStringLiteral("off"));
    EXPECT_FALSE(timer1->isActive());

    // At "2min" a double click on Edit4 switches off; a second one switches on at "10sec".
    window->AccessCredentialsShow(true);
    press("up", 5);
    ASSERT_EQ(period->text(), QStringLiteral("2min"));
    doubleClick(period);
    EXPECT_EQ(period->text(), QStringLiteral("off"));
    EXPECT_EQ(updown->Position(), 1);
    EXPECT_EQ(lamp->Color(), Colours::clWhite);
    doubleClick(period);
    EXPECT_EQ(period->text(), QStringLiteral("10sec"));
    EXPECT_EQ(updown->Position(), 2);
    EXPECT_TRUE(timer1->isActive());
}

TEST_F(Autorefresh, ClearQueueSwitchesItOff)
{
    window->AccessCredentialsShow(true);
    press("up", 4);
    ASSERT_TRUE(timer1->isActive());
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn13")), Qt::LeftButton);
    EXPECT_EQ(updown->Position(), 1);
    EXPECT_EQ(period->text(), QStringLiteral("off"));
    EXPECT_FALSE(timer1->isActive());
    EXPECT_EQ(lamp->Color(), Colours::clWhite);
}

// Periods scaled down so that "10sec" ticks every 10 ms; the scheduler is held so that the queue shows
// what the ticks put there.
TEST_F(Autorefresh, TickQueuesTheFourReadsOnlyOnAnEmptyQueue)
{
    makeWindow(0.001);
    window->link().stopScheduler();
    doubleClick(lamp);
    ASSERT_EQ(timer1->interval(), 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->link().CommandInQueue() > 0; }, 2000));
    EXPECT_EQ(window->link().CommandInQueue(), 4);
    EXPECT_EQ(window->link().GetCommandFromQueue()->Tag, QStringLiteral("get_data"));
    // Later ticks find the queue busy and add nothing.
    QTest::qWait(100);
    EXPECT_EQ(window->link().CommandInQueue(), 4);

    // A tick with the queue emptied polls again.
    while (window->link().CommandInQueue() > 0)
        window->link().ClearCommandQueue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->link().CommandInQueue() == 4; }, 2000));

    // Switched off, ticks stop.
    doubleClick(lamp);
    while (window->link().CommandInQueue() > 0)
        window->link().ClearCommandQueue();
    QTest::qWait(100);
    EXPECT_EQ(window->link().CommandInQueue(), 0);
}

// Switched on before any device is opened: the first tick queues the four reads, the scheduler finds the
// address box empty, says so, and the queue's clearing switches autorefresh off again.
TEST_F(Autorefresh, OnWithoutADeviceEndsAtSetIpAddress)
{
    makeWindow(0.001);
    MessageBoxWatcher watcher;
    doubleClick(period);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().isEmpty(); }, 3000));
    EXPECT_EQ(watcher.texts(), QStringList {QStringLiteral("Set IP Address")});
    EXPECT_EQ(watcher.seen().first().kind, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return period->text() == QStringLiteral("off"); }, 2000));
    EXPECT_FALSE(timer1->isActive());
    EXPECT_EQ(window->link().CommandInQueue(), 0);
    QTest::qWait(100);
    EXPECT_EQ(watcher.seen().size(), 1);
}

} // namespace
