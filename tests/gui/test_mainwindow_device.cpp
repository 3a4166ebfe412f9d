// The main window against the test device over a real socket: the tool bar's polls go out through the
// connection box, the monitor shows the exchange and the counter returns to 0.
#include "DateTimeEdits.h"
#include "Led.h"
#include "TForm1.h"
#include "WindowTestKit.h"
#include "support/RefusingPort.h"
#include "support/TestDevice.h"
#include "support/WindowProbe.h"
#include "tabs/TabKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace WindowTestKit;
using namespace WindowProbe;

namespace {

// A fresh window with a TestDevice already entered in its connection box, so a test only has to
// press a button to start a session. Members are destroyed in reverse order: the window goes first
// and the device last, so the window never outlives the device it may be connected to.
class WindowAgainstDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm1>(fastTiming());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // window that was not shown.
        ASSERT_TRUE(showWithoutUnlock(*window));
        // What opening the device from the address book leaves in the connection box.
        typeDeviceIntoConnectionBox(*window, device, QStringLiteral("#klszypyetum#$"));
        // Drops whatever setup wrote, so the tests below search only lines from their own
        // exchange.
        monitor(*window)->clear();
    }

    // Key clicks add to the text already in the editor; to replace it, clear the editor first, as
    // the refused-connection test does with Edit34.
    void type(const char *name, const QString &text)
    {
        QTest::keyClicks(window->findChild<QLineEdit *>(QString::fromLatin1(name)), text);
    }
    QStringList lines() const { return monitorLines(*window); }
    QString counter() const { return queueCounter(*window); }
    // Compares whole lines, so it suits entries without a time stamp; stamped lines need their
    // prefix cut off first.
    bool monitorHas(const QString &line) const { return lines().contains(line); }

    TestDevice device;
    MessageBoxWatcher watcher;
    std::unique_ptr<TForm1> window;
};

TEST_F(WindowAgainstDevice, GetDataShowsTheExchangeAndTheCounterReturnsToZero)
{
    auto *lamp = window->findChild<TuELED *>(QStringLiteral("uELED23"));
    bool lampWasGreen = false;
    QTimer lampProbe;
    // Green is a passing state, since the lamp ends up white. The timer samples it every 2 ms
    // while the waits below run the event loop, and the flag stays set once green has been seen.
    QObject::connect(&lampProbe, &QTimer::timeout,
                     [&] { lampWasGreen |= lamp->Color() == Colours::clGreen; });
    lampProbe.start(2);
    // The counter as the link reports it, change by change.
    QStringList counts;
    // Connected before the click so that the first changes are recorded too.
    QObject::connect(&window->link(), &PduLink::queueCountChanged,
                     [&](int n) { counts << QString::number(n); });

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn16")), Qt::LeftButton);
    // Read straight after the click, without a wait, while the four entries of the exchange table
    // below are all still counted.
    EXPECT_EQ(counter(), QStringLiteral("CmdQueue: 4"));
    // get_pdu_date is the last of the four entries, so its end line means the whole queue has been
    // worked through.
    ASSERT_TRUE(
            QTest::qWaitFor([&] { return monitorHas(QStringLiteral("End of command get_pdu_date")); }, 10000))
            << lines().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter() == QStringLiteral("CmdQueue: 0"); }, 2000));
    // The device ends the session after the "quit" that follows the empty queue.
    ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The line carries a time stamp, so only its end is compared. last() needs a
                // non-empty list, which the end line found above guarantees.
                return lines().last().endsWith(QStringLiteral(":Disconnected!"))
                        && lamp->Color() == Colours::clWhite;
            },
            5000));

    // One snapshot serves all the order checks, so their indexes refer to the same list. The local
    // name hides the probe function monitor(), hence the qualified call further down.
    const QStringList monitor = lines();
    const QRegularExpression timed(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:"));
    // Gives the first match, or -1 for a missing line, which then fails the "greater than" check
    // it is used in.
    const auto indexOf = [&](const QString &line) {
        return monitor.indexOf(line);
    };
    const QString connectedTo = QStringLiteral("Connected to %1:%2").arg(device.address()).arg(device.port());
    int connected = -1;
    int authenticated = -1;
    for (int i = 0; i < monitor.size(); ++i) {
        // The stamp "hh:mm:ss:" takes nine characters, so mid(9) is the text after it:
        // "12:34:56:Connected to ..." gives "Connected to ...".
        if (timed.match(monitor.at(i)).hasMatch() && monitor.at(i).mid(9) == connectedTo)
            connected = i;
        if (timed.match(monitor.at(i)).hasMatch()
            && monitor.at(i).mid(9) == QStringLiteral("Connection authenticated!"))
            authenticated = i;
    }
    ASSERT_GE(connected, 0) << monitor.join(QLatin1Char('\n')).toStdString();
    // Also fails when the login line is missing, because authenticated then stays at -1.
    EXPECT_GT(authenticated, connected);
    // Each entry as it starts, its reply line, and its end, in queue order.
    const struct
    {
        // The entry's name, a space and the command text: "get_data get --type mea" is the entry
        // get_data, and the device receives "get --type mea".
        const char *started;
        QByteArray reply;
        const char *ended;
    } exchange[] = {
            {"get_data get --type mea", TestDevice::measurementLine(), "End of command get_data"},
            {"get_events get --type evt", TestDevice::eventsLine(), "End of command get_events"},
            {"get_sett get --type set", TestDevice::settingsLine(), "End of command get_sett"},
            {"get_pdu_date date", TestDevice::clockLine(), "End of command get_pdu_date"},
    };
    // Starting from the login line puts the first entry after authentication. Each end line then
    // becomes the lower bound for the next entry, so two overlapping entries would fail.
    int previous = authenticated;
    for (const auto &step : exchange) {
        const int started = indexOf(QString::fromLatin1(step.started));
        const int reply = indexOf(QString::fromLatin1(step.reply));
        const int ended = indexOf(QString::fromLatin1(step.ended));
        EXPECT_GT(started, previous) << step.started;
        EXPECT_GT(reply, started) << step.started;
        EXPECT_GT(ended, reply) << step.started;
        previous = ended;
    }
    // Neither the login answers nor "quit" reach the monitor.
    EXPECT_FALSE(WindowProbe::monitor(*window)->toPlainText().contains(device.password));
    EXPECT_FALSE(monitor.contains(QStringLiteral("quit")));
    EXPECT_TRUE(lampWasGreen);
    EXPECT_EQ(counts.last(), QStringLiteral("0"));
    // Only the first four commands are compared; anything the device records after them is left
    // out.
    EXPECT_EQ(device.commands.mid(0, 4),
              (QList<QString> {"get --type mea", "get --type evt", "get --type set", "date"}));
    EXPECT_TRUE(watcher.seen().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();
    // The settings line refreshed the display: the dashboard shows the measured voltage, not the blank.
    const QString voltage = window->findChild<QLabel *>(QStringLiteral("Label31"))->text();
    EXPECT_NE(voltage, QStringLiteral("----[V]"));
    EXPECT_TRUE(voltage.endsWith(QStringLiteral("[V]"))) << voltage.toStdString();
}

TEST_F(WindowAgainstDevice, StopHoldsTheQueueUntilStart)
{
    auto *startStop = window->findChild<QPushButton *>(QStringLiteral("BitBtn10"));
    // The caption names what a click will do: "Stop" means the queue is running, "Start" that it
    // is held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return startStop->text() == QStringLiteral("Stop"); }, 2000));
    QTest::mouseClick(startStop, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return startStop->text() == QStringLiteral("Start"); }, 2000));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn4")), Qt::LeftButton);
    EXPECT_EQ(counter(), QStringLiteral("CmdQueue: 22"));
    // Gives a queue that was still running time to connect; no connection after this wait shows
    // that the 22 entries are really held.
    QTest::qWait(100);
    EXPECT_EQ(device.connectionCount(), 0);

    QTest::mouseClick(startStop, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter() == QStringLiteral("CmdQueue: 0"); }, 20000))
            << counter().toStdString();
    EXPECT_TRUE(monitorHas(QStringLiteral("End of command get_pdu_date")));
    // A lower bound, so further commands recorded by the device do not fail the test.
    EXPECT_EQ(device.commands.size() >= 22, true);
    EXPECT_TRUE(watcher.seen().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();
}

// The full read: the clock reply reaches the two clock editors of PDU-SETTING, the SD-card reply its two
// labels.
TEST_F(WindowAgainstDevice, GetAllDataShowsTheClockAndTheCardSpace)
{
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn4")), Qt::LeftButton);
    ASSERT_TRUE(
            QTest::qWaitFor([&] { return monitorHas(QStringLiteral("End of command get_pdu_date")); }, 20000))
            << lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(counter(), QStringLiteral("CmdQueue: 0"));
    EXPECT_TRUE(watcher.seen().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();

    // "25/03/14 08:05:09"
    auto *date = window->findChild<TLSDateEdit *>(QStringLiteral("LSDateEdit1"));
    auto *time = window->findChild<TLSTimeEdit *>(QStringLiteral("LSTimeEdit1"));
    ASSERT_TRUE(date && time);
    // The device sends year, month and day with a two-digit year: "25/03/14" is 14 March 2025.
    EXPECT_EQ(date->date(), QDate(2025, 3, 14));
    EXPECT_EQ(time->time(), QTime(8, 5, 9));
    // The link's state keeps date and time in one value, while the window splits them over two
    // editors; both must agree with the reply.
    EXPECT_EQ(Formats::DateTimeToStr(window->link().state().PDUDateTime),
              QStringLiteral("2025.03.14 08:05:09"));

    // "7654321 KiB free, 15558144 KiB"
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Label240"))->text(),
              QStringLiteral("7,654,321[KiB]"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Label264"))->text(),
              QStringLiteral("15,558,144[KiB]"));
}

TEST_F(WindowAgainstDevice, RefusedConnectionClearsTheQueueThroughTheHandler)
{
    const RefusingPort refusing;
    ASSERT_TRUE(refusing.isHeld());
    window->findChild<QLineEdit *>(QStringLiteral("Edit34"))->clear();
    type("Edit34", QString::number(refusing.port()));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn16")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().isEmpty(); }, 12000));
    EXPECT_EQ(watcher.seen().first().kind, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter() == QStringLiteral("CmdQueue: 0"); }, 2000));
    // The handler's line: the time, a colon and the socket's message.
    const QString message = watcher.seen().first().text;
    bool logged = false;
    for (const QString &line : lines())
        logged |= line.size() > 9 && line.mid(9) == message.section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(logged) << lines().join(QLatin1Char('\n')).toStdString();
}

} // namespace
