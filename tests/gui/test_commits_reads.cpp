// What a Commit may write back of the configuration: only the items the tabs were filled from since the
// blanking, each under the item its reply named, and the device's own time zone as the device wrote it.
#include "CommitTestKit.h"

#include "UpDown.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace CommitTestKit;

namespace {

// A full read as the device answers it, in the order GetAllData queues it, after a GetData has made the
// display live.
struct FullRead
{
    const char *cutAfter = nullptr; // the last read answered; nullptr: every read
    QHash<QString, ConfigurationItem> answers = {}; // replies other than the device's, by tag
};

void readInOrder(TForm1 &window, const FullRead &read)
{
    window.AccessCredentialsShow(true);
    setConnectionBox(window, DeviceAddress, DevicePort);
    deliver(window, QStringLiteral("get_sett"), TestDevice::settingsLine());

    window.link().GetAllData_();
    const Entries order = queued(window);
    emptyQueue(window);
    const QHash<QString, QByteArray> lines {{"get_data", TestDevice::measurementLine()},
                                            {"get_events", TestDevice::eventsLine()},
                                            {"get_sett", TestDevice::settingsLine()},
                                            {"get_sd_status", TestDevice::sdCardLine()},
                                            {"get_pdu_date", TestDevice::clockLine()}};
    for (const auto &[tag, text] : order) {
        QByteArray line = lines.value(tag);
        for (const ConfigurationItem &item : ConfigurationItems) {
            if (tag == QLatin1String(item.tag)) {
                const ConfigurationItem answer = read.answers.value(tag, item);
                line = TestDevice::configurationLine(QString::fromLatin1(answer.key),
                                                     QString::fromLatin1(answer.value));
            }
        }
        ASSERT_FALSE(line.isEmpty()) << tag.toStdString();
        deliver(window, tag, line);
        if (read.cutAfter && tag == QLatin1String(read.cutAfter))
            return;
    }
}

struct ReadCase
{
    const char *name;
    FullRead read;
    const char *button;
    QString refusal; // the start of the message; empty: the Commit queues `queuedFirst`
    Entries queuedFirst = {};
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

const QString SnmpNotRead = QStringLiteral("SNMP has not been read from the device yet");

const ReadCase ReadCases[] = {
        // The SNMP items reach the tab only with the settings read that closes a full read.
        {"SnmpItemsNotShownYet", {"get_snmp_manager6"}, "BitBtn100", SnmpNotRead},
        {"SnmpAfterTheWholeRead",
         {},
         "BitBtn100",
         {},
         {{"set_snmp", "configuration snmp 1"},
          {"set_snmp_all", "configuration snmp_all 0"},
          {"set_snmp_manager1", "configuration snmp_manager1 192.168.1.101"}}},
        // The device answered the fourth manager's read with the third: the fourth was never read.
        {"ReplyNamingAnotherItem",
         {nullptr, {{"get_snmp_manager4", {"get_snmp_manager4", "snmp_manager3", "10.9.9.9"}}}},
         "BitBtn100",
         SnmpNotRead},
        {"TimeZoneNotShownYet",
         {"get_timezone"},
         "BitBtn86",
         QStringLiteral("Date/Time has not been read from the device yet")},
        // The memory period not shown yet is left out; the rest of the tab is written.
        {"MemoryPeriodNotShownYet",
         {"get_cleanup"},
         "BitBtn58",
         {},
         {{"set_pdu_sett", "set sett 0000000A00140005"}, {"delay", "7s"}}},
        {"MemoryPeriodShown",
         {"get_snmp"},
         "BitBtn58",
         {},
         {{"set_cleanup", "configuration cleanup 30"}, {"set_pdu_sett", "set sett 0000000A00140005"}}},
};

class CommitReads : public CommitWindowTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(CommitReads, WritesBackOnlyWhatTheTabsWereFilledFrom)
{
    const ReadCase &c = GetParam();
    readInOrder(*window, c.read);
    WindowTestKit::MessageBoxWatcher watcher;
    auto *button = control<QPushButton>(QString::fromLatin1(c.button));
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    if (!c.refusal.isEmpty()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().isEmpty(); }, 5000));
        EXPECT_TRUE(watcher.texts().first().startsWith(c.refusal)) << watcher.texts().first().toStdString();
        EXPECT_TRUE(queued(*window).empty());
        return;
    }
    const Entries entries = queued(*window);
    ASSERT_GE(entries.size(), c.queuedFirst.size());
    EXPECT_EQ(Entries(entries.begin(), entries.begin() + c.queuedFirst.size()), c.queuedFirst);
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commits, CommitReads, ::testing::ValuesIn(ReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A device that writes its zone in a form of its own: the label shows it as the device wrote it, and the
// Date/Time Commit sends it back so until the operator steps the zone.
TEST_F(CommitWindowTest, DeviceZoneGoesBackAsTheDeviceWroteIt)
{
    struct Case
    {
        std::vector<TUpDown::Button> steps;
        const char *sent;
    };
    using B = TUpDown::Button;
    for (const Case &c : {Case {{}, "+01:00"}, Case {{B::Up}, "+2"}, Case {{B::Up, B::Down}, "+1"}}) {
        emptyQueue(*window);
        window->ClearForm();
        readInOrder(*window, {nullptr, {{"get_timezone", {"get_timezone", "timezone", "+01:00"}}}});
        ASSERT_EQ(control<QLabel>(QStringLiteral("Label208"))->text(), QStringLiteral("+01:00"));
        for (B step : c.steps)
            control<TUpDown>(QStringLiteral("UpDown8"))->press(step);
        WindowTestKit::MessageBoxWatcher watcher;
        QTest::mouseClick(control<QPushButton>(QStringLiteral("BitBtn86")), Qt::LeftButton);
        EXPECT_EQ(
                queued(*window),
                (Entries {{"set_sntp", "configuration sntp 1"},
                          {"set_timezone", QStringLiteral("configuration timezone ") + QLatin1String(c.sent)},
                          {"get_pdu_date", "date"},
                          {"get_timezone", "configuration timezone"},
                          {"get_sntp", "configuration sntp"}}))
                << c.sent;
        EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
