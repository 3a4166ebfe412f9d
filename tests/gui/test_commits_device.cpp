// Commits against the test device over loopback: the write reaches the device, the pause and the
// read-back follow, and the tab then shows what the device took.
#include "CommitTestKit.h"

#include "TelnetClient.h"
#include "support/Wait.h"
#include "support/WindowProbe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace CommitTestKit;
using WindowTestKit::MessageBoxWatcher;

namespace {

class CommitAgainstDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WindowTestKit::showWithoutUnlock(window));
        WindowTestKit::typeDeviceIntoConnectionBox(window, device, QStringLiteral("#####"));
    }

    template<typename T = QWidget>
    T *control(const char *name)
    {
        return findControl<T>(&window, QString::fromLatin1(name));
    }
    QString text(const char *name) { return control(name)->property("text").toString(); }
    void click(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    // Reads the device with "GetAllData" and waits until the queue has run dry.
    void readAll()
    {
        click("BitBtn4");
        ASSERT_TRUE(waitUntil([&] { return window.link().CommandInQueue() == 0 && wasFilled(); }, 10000))
                << watcher.texts().join(QLatin1Char('\n')).toStdString();
    }
    bool wasFilled() { return text("Label301") != QStringLiteral("--\"--'"); }

    // The commands the device received from the first one that starts with `from`.
    QStringList commandsFrom(const QString &from)
    {
        const qsizetype start = device.commands.indexOf(from);
        return start < 0 ? QStringList() : QStringList(device.commands.mid(start));
    }

    TestDevice device;
    MessageBoxWatcher watcher;
    TForm1 window {fastTiming()}; // a silent device is given up on after 2.5 s
};

TEST_F(CommitAgainstDevice, SoftStartWritesPausesAndReadsBack)
{
    readAll();
    ASSERT_EQ(window.link().state().PDUSett.SoftStart[3], 15);
    control<QLabel>("Label303")->setText(QStringLiteral("01\"40'"));
    click("BitBtn20");
    ASSERT_TRUE(waitUntil([&] { return window.link().CommandInQueue() == 0; }, 10000));
    const QStringList sent = commandsFrom(QStringLiteral("set soft 0005000A006400140019001E00230028"));
    ASSERT_FALSE(sent.isEmpty()) << device.commands.join(QLatin1Char('\n')).toStdString();
    // The pause sends nothing; the four reads follow the write.
    EXPECT_EQ(sent.mid(1, 4), (QStringList {"get --type mea", "get --type evt", "get --type set", "date"}));
    EXPECT_EQ(window.link().state().PDUSett.SoftStart[3], 100);
    EXPECT_EQ(text("Label303"), QStringLiteral("01\"40'"));
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('\n')).toStdString();
}

// The DASHBOARD name is no editor: it changes only when the device reports the new name.
TEST_F(CommitAgainstDevice, PduNameShowsWhatTheDeviceTook)
{
    readAll();
    ASSERT_EQ(text("Edit20"), QStringLiteral("PDU-1   "));
    control<QLineEdit>("Edit72")->setText(QStringLiteral("RACK-7"));
    click("BitBtn95");
    ASSERT_TRUE(waitUntil([&] { return text("Edit20") == QStringLiteral("RACK-7  "); }, 10000))
            << text("Edit20").toStdString();
    EXPECT_EQ(commandsFrom(QStringLiteral("set pdu_name 5241434B2D372020")).mid(0, 2),
              (QStringList {"set pdu_name 5241434B2D372020", "get --type set"}));
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CommitAgainstDevice, ManualAddressIsReadBackFromTheDevice)
{
    readAll();
    QTest::mouseClick(control<QRadioButton>("RadioButton4"), Qt::LeftButton);
    QLineEdit *ip = control<QLineEdit>("Edit31");
    ip->clear();
    QTest::keyClicks(ip, QStringLiteral("10.0.0.5"));
    click("BitBtn91");
    ASSERT_TRUE(waitUntil([&] { return window.link().CommandInQueue() == 0; }, 10000));
    EXPECT_EQ(commandsFrom(QStringLiteral("configuration dhcp 0")).mid(0, 9),
              (QStringList {"configuration dhcp 0", "configuration ip 10.0.0.5",
                            "configuration netmask 255.255.255.0", "configuration gateway 192.168.1.1",
                            "configuration ip", "configuration netmask", "configuration gateway",
                            "configuration mac", "configuration dhcp"}));
    EXPECT_EQ(window.link().state().PDUConf.IP, (TNetAdr {10, 0, 0, 5}));
    EXPECT_EQ(ip->text(), QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(control<QRadioButton>("RadioButton4")->isChecked());
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('\n')).toStdString();
}

// The box changed while the session was open: the replies are still the opened device's, so its values
// go to no other device.
TEST_F(CommitAgainstDevice, RepliesCountForTheDeviceTheSessionWasOpenedTo)
{
    const QString other = QStringLiteral("127.0.0.2");
    QMetaObject::Connection retype =
            QObject::connect(&window.link(), &PduLink::connectedChanged, &window, [&](bool connected) {
                if (connected)
                    control<QLineEdit>("Edit24")->setText(other);
            });
    readAll();
    QObject::disconnect(retype);
    ASSERT_EQ(text("Edit24"), other);
    click("BitBtn95");
    ASSERT_TRUE(waitUntil([&] { return !watcher.texts().isEmpty(); }, 10000));
    EXPECT_EQ(
            watcher.texts().value(0),
            QStringLiteral("The tabs were read from %1:%2, but the connection box now names %3:%2: read this "
                           "device before you commit PDU-DISPLAY.")
                    .arg(device.address())
                    .arg(device.port())
                    .arg(other));
    EXPECT_EQ(window.link().CommandInQueue(), 0);
}

// "RestartEth" needs nothing read, but it goes out on whatever session is open: while that session is to
// another device than the box names, it is refused as the Commits are.
TEST_F(CommitAgainstDevice, RestartGoesOutOnNoSessionToAnotherDevice)
{
    TestDevice other;
    // A full read stopped half-way: the session to this device stays open.
    QObject::connect(&device, &TestDevice::commandReceived, &window, [&](const QString &command) {
        if (command == QLatin1String("configuration ip"))
            click("BitBtn10");
    });
    click("BitBtn4");
    ASSERT_TRUE(
            waitUntil([&] { return device.commands.contains(QStringLiteral("configuration ip")); }, 10000));
    ASSERT_TRUE(window.link().client().isConnected());
    QLineEdit *port = control<QLineEdit>("Edit34");
    port->clear();
    QTest::keyClicks(port, QString::number(other.port()));
    ASSERT_GT(window.link().CommandInQueue(), 0); // only reads are queued: none was dropped

    click("BitBtn97");
    click("BitBtn98");
    ASSERT_TRUE(waitUntil([&] { return watcher.texts().size() == 2; }, 5000))
            << watcher.texts().join(QLatin1Char('\n')).toStdString();
    const QString refusal =
            QStringLiteral(
                    "The link is still open to %1:%2, but the connection box names %1:%3: wait until it "
                    "has closed before you commit RestartEth.")
                    .arg(device.address())
                    .arg(device.port())
                    .arg(other.port());
    EXPECT_EQ(watcher.texts(), (QStringList {refusal, refusal}));
    click("BitBtn10"); // "Start": the rest of the read, then "quit"
    ASSERT_TRUE(waitUntil(
            [&] { return window.link().CommandInQueue() == 0 && device.openConnections() == 0; }, 10000));
    EXPECT_FALSE(device.commands.contains(QStringLiteral("reset")));
    EXPECT_FALSE(other.commands.contains(QStringLiteral("reset")));
}

// A full read cleared from the queue before its closing settings read: the SNMP items were decoded, but
// the tab never showed them (it still shows no trap managers), so the SNMP Commit has nothing of the
// device's to write.
TEST_F(CommitAgainstDevice, SnmpIsNotWrittenFromAFullReadClearedBeforeItsSettings)
{
    click("BitBtn16"); // GetData: the display is live
    ASSERT_TRUE(waitUntil([&] { return window.link().CommandInQueue() == 0 && wasFilled(); }, 10000));
    QMetaObject::Connection clear =
            QObject::connect(&device, &TestDevice::commandReceived, &window, [&](const QString &command) {
                if (command == QLatin1String("get --type set"))
                    click("BitBtn13"); // "Clear Queue"
            });
    click("BitBtn4");
    ASSERT_TRUE(waitUntil(
            [&] { return device.commands.contains(QStringLiteral("configuration snmp_manager6")); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return window.link().CommandInQueue() == 0; }, 10000));
    QObject::disconnect(clear);
    ASSERT_EQ(window.link().state().PDUConf.SNMPManager[1], (TNetAdr {192, 168, 1, 101}));
    ASSERT_EQ(text("Edit141"), QStringLiteral("0.0.0.0"));
    ASSERT_TRUE(control<QRadioButton>("RadioButton5")->isChecked());

    click("BitBtn100");
    ASSERT_TRUE(waitUntil([&] { return !watcher.texts().isEmpty(); }, 5000));
    EXPECT_EQ(watcher.texts(),
              (QStringList {QStringLiteral("SNMP has not been read from the device yet: read it "
                                           "(GetAllData) before you commit it.")}));
    EXPECT_EQ(window.link().CommandInQueue(), 0);

    // Whatever the Commit had queued would go out ahead of the next read.
    click("BitBtn4");
    ASSERT_TRUE(waitUntil(
            [&] {
                return text("Edit141") == QStringLiteral("192.168.1.101")
                        && window.link().CommandInQueue() == 0;
            },
            10000));
    for (const QString &command : device.commands)
        EXPECT_FALSE(command.startsWith(QLatin1String("configuration snmp"))
                     && command.count(QLatin1Char(' ')) > 1)
                << command.toStdString();
}

// The test device writes its zone as "+01:00", a form the up-down does not: unstepped, the Date/Time Commit
// sends it back as the device wrote it.
TEST_F(CommitAgainstDevice, DateTimeSendsTheDevicesOwnZoneBack)
{
    readAll();
    ASSERT_EQ(text("Label208"), QStringLiteral("+01:00"));
    click("BitBtn86");
    ASSERT_TRUE(waitUntil([&] { return window.link().CommandInQueue() == 0; }, 10000));
    EXPECT_EQ(commandsFrom(QStringLiteral("configuration sntp 1")).mid(0, 5),
              (QStringList {"configuration sntp 1", "configuration timezone +01:00", "date",
                            "configuration timezone", "configuration sntp"}));
    EXPECT_EQ(text("Label208"), QStringLiteral("+01:00"));
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('\n')).toStdString();
}

// The box names the device the tabs were read from again, but the session still open (stopped with
// "Stop") is to another one: a Commit would queue its writes behind that session's reads and they would
// reach the other device. It is refused until the session has ended.
TEST_F(CommitAgainstDevice, NoWriteGoesOutOnASessionToAnotherDevice)
{
    readAll();
    ASSERT_TRUE(
            waitUntil([&] { return device.openConnections() == 0 && !window.link().client().isClosing(); }));
    TestDevice other;
    QLineEdit *port = control<QLineEdit>("Edit34");
    const auto retypePort = [&](quint16 to) {
        port->clear();
        QTest::keyClicks(port, QString::number(to));
    };
    retypePort(other.port());
    click("BitBtn16"); // GetData from the other device
    ASSERT_TRUE(waitUntil([&] { return !other.commands.isEmpty(); }, 10000))
            << watcher.texts().join(QLatin1Char('\n')).toStdString() << "\n"
            << WindowProbe::monitorLines(window).join(QLatin1Char('\n')).toStdString();
    click("BitBtn10"); // "Stop": the session to the other device stays open
    ASSERT_FALSE(other.commands.contains(QStringLiteral("get --type set")));
    retypePort(device.port());

    click("BitBtn95");
    EXPECT_TRUE(waitUntil([&] { return !watcher.texts().isEmpty(); }, 5000));
    EXPECT_EQ(
            watcher.texts().value(0),
            QStringLiteral("The link is still open to %1:%2, but the connection box names %1:%3: wait until "
                           "it has closed before you commit PDU-DISPLAY.")
                    .arg(device.address())
                    .arg(other.port())
                    .arg(device.port()));
    click("BitBtn10"); // "Start"
    ASSERT_TRUE(waitUntil([&] { return window.link().CommandInQueue() == 0 && other.openConnections() == 0; },
                          10000));
    for (const QString &command : other.commands)
        EXPECT_FALSE(command.startsWith(QLatin1String("set "))) << command.toStdString();
}

// The device falls silent during the read-back of a write: the idle time-out stops processing with the
// read kept, and "Start" finishes the read-back without sending the write again.
TEST_F(CommitAgainstDevice, StartAfterASilentReadBackDoesNotWriteAgain)
{
    readAll();
    const QString write = QStringLiteral("set pdu_name 5241434B2D372020");
    bool silenced = false;
    QObject::connect(&device, &TestDevice::commandReceived, &window, [&](const QString &command) {
        if (command == QLatin1String("get --type set") && device.commands.contains(write) && !silenced)
            device.commandPromptNever = silenced = true;
    });
    control<QLineEdit>("Edit72")->setText(QStringLiteral("RACK-7"));
    click("BitBtn95");
    ASSERT_TRUE(waitUntil([&] { return !watcher.texts().isEmpty(); }, 10000));
    EXPECT_TRUE(watcher.texts().first().startsWith(QStringLiteral("Read timed out.")))
            << watcher.texts().first().toStdString();
    EXPECT_TRUE(watcher.texts().first().contains(QStringLiteral("\"get_sett get --type set\"")));
    // The time-out stops processing; the button follows at the scheduler's next tick.
    EXPECT_FALSE(window.link().QueueRunning);
    EXPECT_TRUE(waitUntil([&] { return text("BitBtn10") == QStringLiteral("Start"); }, 2000));
    EXPECT_EQ(window.link().CommandInQueue(), 1);

    device.commandPromptNever = false;
    click("BitBtn10");
    ASSERT_TRUE(waitUntil([&] { return window.link().CommandInQueue() == 0; }, 10000));
    EXPECT_EQ(text("Edit20"), QStringLiteral("RACK-7  "));
    EXPECT_EQ(device.commands.count(write), 1);
    EXPECT_EQ(commandsFrom(write).count(QStringLiteral("get --type set")), 2);
    EXPECT_EQ(watcher.texts().size(), 1) << watcher.texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace
