// The tool bar of the main window, clicked for real: Start/Stop, Clear Queue, GetData, GetAllData and the
// queue counter; and the monitor's popup.
#include "Led.h"
#include "ShapeProgress.h"
#include "TForm1.h"
#include "UpDown.h"
#include "WindowTestKit.h"
#include "support/LinkProbe.h"
#include "support/WindowProbe.h"
#include "tabs/TabKit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace WindowTestKit;
using namespace WindowProbe;

namespace {

// Drives a real TForm1 with simulated clicks, direct calls and emitted link signals, and checks
// what the buttons, queue counter, lamps, monitor and progress bars show. SetUp builds and shows a
// fresh window for each test, so neither queue entries nor widget states carry over. The tests
// look widgets up by object name and compare them with the state behind window->link(). Tests that
// count queue entries call holdQueue first, because a running scheduler could take entries out
// between a click and its check.
class ToolBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm1>(fastTiming());
        ASSERT_TRUE(showWithoutUnlock(*window));
    }

    QPushButton *button(const char *name)
    {
        // The search goes through the whole child tree by object name and yields null when nothing
        // matches, so callers must pass a name that the form sets.
        return window->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QString counter() const { return queueCounter(*window); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Queue entries without the scheduler acting on them.
    void holdQueue() { window->link().stopScheduler(); }

    std::unique_ptr<TForm1> window;
};

TEST_F(ToolBar, StartStopCaptionAndPictureFollowTheTick)
{
    // As laid out, until the first tick.
    window = std::make_unique<TForm1>(fastTiming());
    // No event loop has run since this window was built, so no timer can have changed the caption
    // yet.
    QPushButton *startStop = button("BitBtn10");
    EXPECT_EQ(startStop->text(), QStringLiteral("Start"));
    const qint64 startPicture = startStop->icon().cacheKey();
    ASSERT_TRUE(showWithoutUnlock(*window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return startStop->text() == QStringLiteral("Stop"); }, 2000));
    EXPECT_NE(startStop->icon().cacheKey(), startPicture);
    // The pixels are kept for the later comparisons because two icons that look the same can still
    // have different cache keys.
    const QImage stopImage = startStop->icon().pixmap(16, 16).toImage();

    click("BitBtn10");
    EXPECT_FALSE(window->link().QueueRunning);
    // The click itself only toggles the flag; the caption follows at the next tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return startStop->text() == QStringLiteral("Start"); }, 2000));
    EXPECT_NE(startStop->icon().pixmap(16, 16).toImage(), stopImage);

    click("BitBtn10");
    EXPECT_TRUE(window->link().QueueRunning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return startStop->text() == QStringLiteral("Stop"); }, 2000));
    EXPECT_EQ(startStop->icon().pixmap(16, 16).toImage(), stopImage);
}

TEST_F(ToolBar, GetDataQueuesTheFourPeriodicReads)
{
    holdQueue();
    // This enables the polling buttons; without it the click below would land on a disabled button
    // and queue nothing.
    window->AccessCredentialsShow(true);
    click("BitBtn16");
    EXPECT_EQ(queuedEntries(window->link()), periodicReadEntries());
    EXPECT_EQ(counter(), QStringLiteral("CmdQueue: 4"));
    // A second click appends the same reads again without dropping duplicates: 4 + 4 = 8.
    click("BitBtn16");
    EXPECT_EQ(counter(), QStringLiteral("CmdQueue: 8"));
}

TEST_F(ToolBar, GetAllDataQueuesTheTwentyTwoReadsInOrder)
{
    holdQueue();
    window->AccessCredentialsShow(true);
    click("BitBtn4");
    EXPECT_EQ(queuedEntries(window->link()), fullReadEntries());
    EXPECT_EQ(counter(), QStringLiteral("CmdQueue: 22"));
}

TEST_F(ToolBar, PollingButtonsAreDisabledUntilADeviceIsOpened)
{
    // With the scheduler stopped, a wrongly queued read would stay in the queue, so the count of 0
    // below shows that the clicks added nothing, not that entries were already taken.
    holdQueue();
    EXPECT_FALSE(button("BitBtn16")->isEnabled());
    EXPECT_FALSE(button("BitBtn4")->isEnabled());
    // Qt does not pass mouse input to a disabled widget's click handling, so neither click may
    // leave an entry.
    click("BitBtn16");
    click("BitBtn4");
    EXPECT_EQ(window->link().CommandInQueue(), 0);
    window->AccessCredentialsShow(true);
    EXPECT_TRUE(button("BitBtn16")->isEnabled());
    EXPECT_TRUE(button("BitBtn4")->isEnabled());
    // Disabling again empties the connection box.
    window->findChild<QLineEdit *>(QStringLiteral("Edit24"))->setText(QStringLiteral("10.0.0.9"));
    window->AccessCredentialsShow(false);
    EXPECT_TRUE(window->findChild<QLineEdit *>(QStringLiteral("Edit24"))->text().isEmpty());
}

TEST_F(ToolBar, ClearQueueEmptiesTheQueueAndSwitchesAutorefreshAndArchiveCancelOff)
{
    holdQueue();
    for (int i = 0; i < 25; ++i)
        window->link().PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    EXPECT_EQ(counter(), QStringLiteral("CmdQueue: 25"));
    // Autorefresh on at "1min", the archive's Cancel enabled as during a download.
    auto *updown = window->findChild<TUpDown *>(QStringLiteral("UpDown5"));
    // Starting from 5 makes the 1 expected after the clear a result of the click and not of the
    // initial position.
    updown->setPosition(5);
    window->UpDown5Click();
    auto *cancel = window->findChild<QPushButton *>(QStringLiteral("BitBtn2"));
    // If the lookup finds no such button, both this step and the matching check at the end are
    // left out.
    if (cancel)
        cancel->setEnabled(true);
    // Set to false so that the true expected below has to come from the clear.
    window->link().LinkReady = false;

    click("BitBtn13");
    EXPECT_EQ(window->link().CommandInQueue(), 0);
    EXPECT_EQ(counter(), QStringLiteral("CmdQueue: 0"));
    EXPECT_EQ(updown->Position(), 1);
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("Edit4"))->text(), QStringLiteral("off"));
    EXPECT_FALSE(window->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    EXPECT_EQ(window->findChild<TuELED *>(QStringLiteral("uELED25"))->Color(), Colours::clWhite);
    EXPECT_TRUE(window->link().LinkReady);
    EXPECT_FALSE(window->link().LoggedIn);
    EXPECT_TRUE(window->link().QueueRunning);
    if (cancel) {
        EXPECT_FALSE(cancel->isEnabled());
    }
}

TEST_F(ToolBar, ClearFormButtonBlanksTheDisplay)
{
    auto *voltage = window->findChild<QLabel *>(QStringLiteral("Label31")); // DASHBOARD "Voltage:"
    ASSERT_NE(voltage, nullptr);
    // Only the number may be replaced: "230[V]" becomes "----[V]", with the unit kept.
    voltage->setText(QStringLiteral("230[V]"));
    click("BitBtn12");
    EXPECT_EQ(voltage->text(), QStringLiteral("----[V]"));
}

TEST_F(ToolBar, ConnectedLampFollowsAppConnected)
{
    auto *lamp = window->findChild<TuELED *>(QStringLiteral("uELED23"));
    window->AppConnected(true);
    EXPECT_EQ(lamp->Color(), Colours::clGreen);
    window->AppConnected(false);
    EXPECT_EQ(lamp->Color(), Colours::clWhite);
    // The lamp is white at this point, so green shows that the signal itself reaches it. No events
    // are processed in between, so the update has to happen during the emit.
    emit window->link().connectedChanged(true);
    EXPECT_EQ(lamp->Color(), Colours::clGreen);
}

TEST_F(ToolBar, MonitorPopupCopiesAndClears)
{
    auto *memo = window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    emit window->link().monitorLine(QStringLiteral("get_data get --type mea"));
    emit window->link().monitorLine(QStringLiteral("End of command get_data"));
    // Only the end is compared, since the memo may already hold lines from the window's start.
    EXPECT_TRUE(
            memo->toPlainText().endsWith(QStringLiteral("get_data get --type mea\nEnd of command get_data")));

    // Emptied so that older clipboard text cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    window->MenuItem4Click(); // Copy All
    EXPECT_EQ(QApplication::clipboard()->text(), memo->toPlainText());

    // Copy takes the selection only.
    QTextCursor cursor = memo->textCursor();
    // The first move puts anchor and position at the end, the second pulls only the position back,
    // which selects the last line. StartOfLine works on displayed lines, so the whole entry is
    // selected only while it does not wrap.
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfLine, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    window->MenuItem2Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("End of command get_data"));

    window->MenuItem3Click(); // Clear All
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    emit window->link().monitorLine(QStringLiteral("next"));
    // An exact match: the first line after a clear gets no line break in front of it.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("next"));
}

// The Archive tab's bars follow the link: the ">" of an archive read and the start of a skip entry fill
// the bar of their kind, and no other.
TEST_F(ToolBar, ArchiveReadEndsAndSkipsFillTheirProgressBars)
{
    holdQueue();
    PduLink &link = window->link();
    // The kind is the number at the end of the widget's name, so kind 2 gives plShapeProgress2.
    const auto bar = [this](int kind) {
        return window->findChild<TplShapeProgress *>(QStringLiteral("plShapeProgress%1").arg(kind));
    };
    for (int kind = 1; kind <= 3; ++kind) {
        ASSERT_NE(bar(kind), nullptr) << kind;
        bar(kind)->setValue(0);
    }
    const QString period = QStringLiteral("--from 2025.03.14/8 --to 2025.03.14/9");
    // The queue order matches the bar order: the data read fills bar 1, the skip bar 2 and the
    // settings read bar 3.
    link.PutCommandToQueue(QStringLiteral("get_archive_data"), QStringLiteral("get --type mea  ") + period);
    link.PutCommandToQueue(QStringLiteral("skip_archive_events"), QString());
    link.PutCommandToQueue(QStringLiteral("get_archive_sett"), QStringLiteral("get --type set ") + period);

    link.DoNextCommand(); // not connected: nothing goes out, but the read is in flight
    link.IdTelnet1DataAvailable("\r\n>");
    // The prompt alone ends the read, so the bar jumps to its maximum although no data came.
    EXPECT_EQ(bar(1)->value(), bar(1)->maximum());
    EXPECT_EQ(bar(2)->value(), 0);
    EXPECT_EQ(bar(3)->value(), 0);

    link.DoNextCommand(); // the skip
    EXPECT_EQ(bar(2)->value(), 100);
    EXPECT_EQ(bar(3)->value(), 0);
    // The skip gets no prompt from a device, so Timer4Timer is called by hand before the next
    // entry is taken.
    link.Timer4Timer();

    link.DoNextCommand();
    link.IdTelnet1DataAvailable("\r\n>");
    EXPECT_EQ(bar(3)->value(), bar(3)->maximum());
    EXPECT_EQ(counter(), QStringLiteral("CmdQueue: 0"));
}

} // namespace
