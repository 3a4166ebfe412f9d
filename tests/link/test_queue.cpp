// The command queue and the scheduler's pacing, against the test device.
#include "support/LinkFixture.h"

#include "CommandQueue.h"
#include "TagTable.h"

#include <algorithm>

namespace {

// Two calls matter most here: GetCommandFromQueue() only peeks at the front entry, and
// ClearCommandQueue() removes one entry per call, not the whole queue. The sentinel stays readable
// as the head but is never counted or handed out as a command.
TEST(CommandQueue, IsFirstInFirstOutBehindItsSentinel)
{
    CommandQueue queue;
    EXPECT_EQ(queue.CommandQueueHead().Tag, QStringLiteral("First command"));
    EXPECT_EQ(queue.CommandQueueHead().Text, QStringLiteral("First command"));
    EXPECT_EQ(queue.CommandInQueue(), 0);
    // An empty queue gives null, not the sentinel, so the dereferences further down hold only
    // while an entry is queued.
    EXPECT_EQ(queue.GetCommandFromQueue(), nullptr);
    EXPECT_TRUE(queue.ClearCommandQueue()) << "true on an empty queue too";

    queue.PutCommandToQueue(QStringLiteral("a"), QStringLiteral("1"));
    queue.PutCommandToQueue(QStringLiteral("b"), QStringLiteral("2"));
    // An entry with an empty text is still an entry: it raises the count to 3.
    queue.PutCommandToQueue(QStringLiteral("c"), QString());
    EXPECT_EQ(queue.CommandInQueue(), 3);
    EXPECT_EQ(queue.GetCommandFromQueue()->Tag, QStringLiteral("a"));
    EXPECT_EQ(queue.GetCommandFromQueue()->Tag, QStringLiteral("a")) << "peeking does not unlink";
    // Takes off the front entry alone: "a" goes, "b" moves to the front and the count falls from 3
    // to 2.
    EXPECT_TRUE(queue.ClearCommandQueue());
    EXPECT_EQ(queue.GetCommandFromQueue()->Tag, QStringLiteral("b"));
    EXPECT_EQ(queue.GetCommandFromQueue()->Text, QStringLiteral("2"));
    EXPECT_EQ(queue.CommandInQueue(), 2);
    EXPECT_EQ(queue.CommandQueueHead().Tag, QStringLiteral("First command"));
}

// The rows are a sample covering each kind used below; the two counts at the end guard the read
// and write tags the sample leaves out.
TEST(TagTable, HoldsEveryTagWithItsText)
{
    struct Row
    {
        const char *tag;
        const char *text;
        TagKind kind;
    };
    const Row rows[] = {
            {"get_data", "get --type mea", TagKind::Read},
            {"get_events", "get --type evt", TagKind::Read},
            {"get_sett", "get --type set", TagKind::Read},
            {"get_pdu_date", "date", TagKind::Read},
            {"get_sd_status", "getfree", TagKind::Read},
            {"get_snmp_manager4", "configuration snmp_manager4", TagKind::Read},
            {"get_archive_events", "get --type evt --from ", TagKind::ArchiveRead},
            {"set_therm", "set term ", TagKind::Write},
            {"set_slot_name", "set slot_names ", TagKind::Write},
            {"set_user", "configuration login ", TagKind::Write},
            {"set_snmp_manager6", "configuration snmp_manager6 ", TagKind::Write},
            {"set_reset", "reset", TagKind::Write},
            {"delay", "7s", TagKind::Pause},
            {"skip_archive_sett", "", TagKind::Skip},
    };
    for (const Row &row : rows) {
        const TagEntry *entry = TagTable::find(QString::fromLatin1(row.tag));
        // An assertion rather than an expectation, because the next checks dereference the entry.
        ASSERT_NE(entry, nullptr) << row.tag;
        // The match is exact, so a trailing space counts: "set term " without its last space would
        // fail.
        EXPECT_STREQ(entry->text, row.text) << row.tag;
        EXPECT_EQ(entry->kind, row.kind) << row.tag;
    }
    EXPECT_EQ(TagTable::find(QStringLiteral("connect")), nullptr);
    EXPECT_EQ(TagTable::find(QStringLiteral("GET_DATA")), nullptr) << "tags compare case-sensitively";
    // Adding or removing a read tag in the table means changing the total here too; the same goes
    // for the write total below.
    EXPECT_EQ(std::count_if(TagTable::begin(), TagTable::end(),
                            [](const TagEntry &e) { return e.kind == TagKind::Read; }),
              22);
    EXPECT_EQ(std::count_if(TagTable::begin(), TagTable::end(),
                            [](const TagEntry &e) { return e.kind == TagKind::Write; }),
              32);
}

// Adds tick bookkeeping to the link fixture. A test that needs it calls countTicks() before
// queueing anything, or the first starts go unrecorded.
class Queue : public LinkFixture
{
protected:
    // The tick index at which each entry started (its monitor line), and the ticks that sent "quit":
    // every tick begins by showing the Start/Stop state, and at that moment the flags are those that
    // the tick's "quit" test reads.
    void countTicks()
    {
        // The tick number rises before the tick does its work, so a monitor line that follows is
        // filed under the tick that produced it.
        QObject::connect(&link, &PduLink::queueRunningShown, &probe, [this](bool running) {
            ++ticks;
            // All four conditions are needed for a quit: queue started, no command in flight,
            // session logged in and nothing left to send.
            if (running && link.LinkReady && link.LoggedIn && link.CommandInQueue() == 0)
                ++quitTicks;
        });
        QObject::connect(&link, &PduLink::monitorLine, &probe, [this](const QString &line) {
            // Only lines that begin with a tag prefix count as starts. "End of command get_data"
            // contains a tag but starts differently, so it adds nothing.
            if (line.startsWith(QLatin1String("get_")) || line.startsWith(QLatin1String("delay"))
                || line.startsWith(QLatin1String("skip_")) || line.startsWith(QLatin1String("set_")))
                startTicks.append(ticks);
        });
    }
    int ticks = 0;
    int quitTicks = 0;
    // One element per started entry, in start order; two equal neighbours would mean two entries
    // started in one tick.
    QList<int> startTicks;
};

// Traces the count through each kind of change: 1 entry plus the 22 of the full read gives 23,
// removing one gives 22, and "Clear Queue" gives 0.
TEST_F(Queue, CounterFollowsEveryChange)
{
    link.QueueRunning = false;
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    link.GetAllData_();
    EXPECT_EQ(link.CommandInQueue(), 23);
    EXPECT_EQ(probe.counts.last(), 23);
    // Each added entry reports its own count: the full read sends 22 reports, not one for the
    // whole list.
    EXPECT_EQ(probe.counts.size(), 23);
    link.ClearCommandQueue();
    EXPECT_EQ(probe.counts.last(), 22);
    link.BitBtn13Click();
    EXPECT_EQ(probe.counts.last(), 0);
    EXPECT_EQ(link.CommandInQueue(), 0);
    EXPECT_EQ(probe.queueCleared, 1);
}

using Entries = QList<QPair<QString, QString>>;

// Both lists live at namespace scope because the PollCase values keep their addresses until the
// tests run.
const Entries PeriodicEntries = periodicReadEntries();
const Entries FullReadEntries = fullReadEntries();

// The device receives only the text of an entry, never its tag, so what it recorded is compared
// with this column.
QList<QString> textsOf(const Entries &list)
{
    QList<QString> texts;
    for (const auto &entry : list)
        texts.append(entry.second);
    return texts;
}

struct PollCase
{
    const char *name;
    // A member pointer, called on the fixture's link, lets one test body cover both ways of
    // queueing a list.
    void (PduLink::*queueIt)();
    const Entries *expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would dump
// the bytes of the struct.
void PrintTo(const PollCase &c, std::ostream *os)
{
    *os << c.name;
}

class Polling : public Queue, public ::testing::WithParamInterface<PollCase>
{
};

// Queued behind an entry already waiting, and sent in that order over one session.
TEST_P(Polling, ListIsQueuedAndSentInOrder)
{
    // Stopped first so that the whole list can be compared before sending starts to take entries
    // off the front.
    link.QueueRunning = false;
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    (link.*GetParam().queueIt)();
    const Entries expected =
            Entries {{QStringLiteral("get_pdu_date"), QStringLiteral("date")}} + *GetParam().expected;
    EXPECT_EQ(queuedEntries(link), expected);
    EXPECT_EQ(probe.counts.last(), expected.size());

    // The button toggles, so this click starts the queue only because it was stopped above.
    link.BitBtn10Click(); // "Start"
    ASSERT_TRUE(waitForEmptyQueue(10000));
    // Compares just the leading commands, since a "quit" may follow as soon as the queue is empty.
    EXPECT_EQ(device.commands.mid(0, expected.size()), textsOf(expected));
    EXPECT_EQ(device.connectionCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, Polling,
                         ::testing::Values(PollCase {"GetData", &PduLink::GetData_, &PeriodicEntries},
                                           PollCase {"GetAllData", &PduLink::GetAllData_, &FullReadEntries}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Queue, StartStopShowsOnEveryTick)
{
    QList<bool> shown;
    QObject::connect(&link, &PduLink::queueRunningShown, &probe,
                     [&](bool running) { shown.append(running); });
    ASSERT_TRUE(waitUntil([&] { return shown.size() >= 2; }));
    EXPECT_TRUE(shown.last());
    link.BitBtn10Click();
    EXPECT_FALSE(link.QueueRunning);
    // Taken after the click, so the value checked next must come from a later report and not from
    // one already in the list.
    const qsizetype before = shown.size();
    ASSERT_TRUE(waitUntil([&] { return shown.size() > before; }));
    EXPECT_FALSE(shown.last());
}

TEST_F(Queue, StoppedQueueOpensNothingAndResumesOnStart)
{
    link.BitBtn10Click(); // "Stop"
    link.GetData_();
    // Runs the event loop so that ticks get their chance to open a connection; without it the zero
    // below would prove nothing.
    spinFor(120);
    EXPECT_EQ(device.connectionCount(), 0);
    link.BitBtn10Click(); // "Start"
    ASSERT_TRUE(waitForEmptyQueue());
    EXPECT_EQ(device.commands.mid(0, 4), textsOf(PeriodicEntries));
}

TEST_F(Queue, OneEntryStartsPerTick)
{
    countTicks();
    link.GetAllData_();
    ASSERT_TRUE(waitForEmptyQueue(10000));
    ASSERT_EQ(startTicks.size(), 22);
    // Gaps are allowed, sharing is not: starts at ticks 3, 5, 6 pass, while 3, 3, 4 fail at the
    // first pair.
    for (qsizetype i = 1; i < startTicks.size(); ++i)
        EXPECT_LT(startTicks[i - 1], startTicks[i])
                << "entries " << i - 1 << " and " << i << " started in one tick";
    EXPECT_EQ(device.commands.mid(0, 22), textsOf(FullReadEntries));
    EXPECT_EQ(device.connectionCount(), 1);
}

TEST_F(Queue, QuitGoesOutOnEveryTickUntilTheDeviceCloses)
{
    // With the session kept open, the link stays logged in with an empty queue, so the quit
    // condition holds tick after tick.
    device.closeOnQuit = false;
    countTicks();
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitUntil([&] { return device.commands.count(QStringLiteral("quit")) >= 5; }));
    // The ticks must end before the totals are compared, or quitTicks would keep running ahead of
    // the device. The wait that follows lets quits still on the socket arrive.
    link.stopScheduler();
    ASSERT_TRUE(waitUntil([&] { return device.commands.count(QStringLiteral("quit")) == quitTicks; }, 2000))
            << quitTicks << " ticks sent quit, the device saw "
            << device.commands.count(QStringLiteral("quit"));
    EXPECT_FALSE(probe.contains(QStringLiteral("quit")));
    EXPECT_EQ(link.CommandInQueue(), 0);
    EXPECT_TRUE(link.LoggedIn) << "quit changes no flag";
}

TEST_F(Queue, PauseSendsNothingAndHoldsTheNextEntry)
{
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    link.PutCommandToQueue(QStringLiteral("delay"), QStringLiteral("ignored"));
    link.PutCommandToQueue(QStringLiteral("get_events"), QStringLiteral("get --type evt"));
    ASSERT_TRUE(waitUntil([&] { return link.Timer4().isActive(); }));
    EXPECT_TRUE(probe.monitor.contains(QStringLiteral("delay ignored")));
    EXPECT_EQ(link.Timer4().interval(), link.timing().pauseMs) << "the pause does not read its text";
    // This flag is what holds the next entry back: a pause looks like a command still in flight.
    EXPECT_FALSE(link.LinkReady);
    // While the pause runs the next entry waits.
    while (link.Timer4().isActive()) {
        EXPECT_FALSE(device.commands.contains(QStringLiteral("get --type evt")));
        // The timer can fire only while the event loop runs, so the enclosing loop would never end
        // without this.
        spinFor(5);
    }
    ASSERT_TRUE(waitForEmptyQueue());
    // The two reads arrive back to back, which shows that neither the pause's tag nor its text was
    // sent.
    EXPECT_EQ(device.commands.mid(0, 2),
              (QList<QString> {QStringLiteral("get --type mea"), QStringLiteral("get --type evt")}));
}

TEST_F(Queue, SkipFillsItsBarAndIsRemovedByItsTimer)
{
    link.PutCommandToQueue(QStringLiteral("skip_archive_events"), QString());
    ASSERT_TRUE(waitUntil([&] { return link.Timer4().isActive(); }));
    // The line is the tag, a space and the text; with an empty text the space remains at the end.
    EXPECT_TRUE(probe.monitor.contains(QStringLiteral("skip_archive_events ")));
    EXPECT_EQ(probe.archiveFull, QList<int> {2});
    EXPECT_EQ(link.Timer4().interval(), link.timing().skipMs);
    ASSERT_TRUE(waitForEmptyQueue());
    // The next tick may already have sent the "quit" of the emptied queue.
    const bool onlyQuit = std::all_of(device.commands.cbegin(), device.commands.cend(),
                                      [](const QString &command) { return command == QLatin1String("quit"); });
    EXPECT_TRUE(onlyQuit) << "nothing but quit was sent: " << device.commands.join(", ").toStdString();
    // The skip sends no text of its own, yet a session is opened for it like for other entries.
    EXPECT_EQ(device.connectionCount(), 1);
}

// "Clear Queue" ends a pause in progress: its end must not remove an entry queued after the clear.
TEST_F(Queue, ClearQueueEndsAPauseInProgress)
{
    link.PutCommandToQueue(QStringLiteral("delay"), QStringLiteral("7s"));
    ASSERT_TRUE(waitUntil([&] { return link.Timer4().isActive(); }));
    link.BitBtn13Click();
    EXPECT_FALSE(link.Timer4().isActive());
    // Clearing must set this again, since the stopped timer can no longer do it and the next entry
    // would wait.
    EXPECT_TRUE(link.LinkReady);
    EXPECT_FALSE(link.LoggedIn);
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitUntil([&] { return device.commands.contains(QStringLiteral("date")); }));
    ASSERT_TRUE(waitForEmptyQueue());
    // Shows that the new entry ended by its own reply and was not taken off by what was left of
    // the pause.
    EXPECT_TRUE(probe.monitor.contains(QStringLiteral("End of command get_pdu_date")));
}

TEST_F(Queue, ClearQueueWithManyEntriesClosesTheSession)
{
    device.commandPromptNever = true; // the first entry never finishes
    for (int i = 0; i < 25; ++i)
        link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    // Waits until the first entry is in flight, so that the clear below hits a busy link and not
    // just a full queue.
    ASSERT_TRUE(waitUntil([&] { return device.commands.size() == 1; }));
    spinFor(100);
    EXPECT_EQ(device.commands.size(), 1) << "within the idle time-out the queue is held";
    EXPECT_FALSE(link.LinkReady);
    link.BitBtn13Click();
    EXPECT_EQ(link.CommandInQueue(), 0);
    EXPECT_EQ(probe.counts.last(), 0);
    EXPECT_TRUE(link.LinkReady);
    EXPECT_FALSE(link.LoggedIn);
    // Clearing does not press "Stop": entries queued afterwards are sent without another click.
    EXPECT_TRUE(link.QueueRunning);
    EXPECT_EQ(link.CurrentTag, QStringLiteral("get_data")) << "kept until the next entry";
    EXPECT_TRUE(waitForMonitor(QStringLiteral("Disconnected!")));
    EXPECT_TRUE(waitUntil([&] { return device.openConnections() == 0; }));
}

TEST_F(Queue, StopWhileACommandIsInFlightLetsItFinish)
{
    // "Stop" the moment the device has the command, before its reply is back.
    QObject::connect(&device, &TestDevice::commandReceived, &probe, [&](const QString &command) {
        // The test on the text matters because the button toggles: reacting to "get --type evt" as
        // well would stop the queue again after the restart below.
        if (command == QLatin1String("get --type mea")) {
            EXPECT_FALSE(link.LinkReady);
            link.BitBtn10Click();
        }
    });
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    link.PutCommandToQueue(QStringLiteral("get_events"), QStringLiteral("get --type evt"));
    ASSERT_TRUE(waitUntil([&] { return !link.QueueRunning; }));
    ASSERT_TRUE(waitForMonitor(QStringLiteral("End of command get_data")));
    EXPECT_TRUE(link.LinkReady);
    spinFor(100);
    // Of the two entries only the finished one was removed; the other waits for "Start".
    EXPECT_EQ(link.CommandInQueue(), 1);
    EXPECT_FALSE(device.commands.contains(QStringLiteral("get --type evt")));
    link.BitBtn10Click(); // "Start"
    ASSERT_TRUE(waitForEmptyQueue());
}

TEST_F(Queue, SecretEntriesStartWithoutTheirValue)
{
    link.PutCommandToQueue(QStringLiteral("set_pswd"), QStringLiteral("configuration password abc"));
    link.PutCommandToQueue(QStringLiteral("set_community"), QStringLiteral("configuration community public"));
    ASSERT_TRUE(waitForEmptyQueue());
    EXPECT_TRUE(probe.monitor.contains(QStringLiteral("set_pswd configuration password ")));
    EXPECT_TRUE(probe.monitor.contains(QStringLiteral("set_community configuration community ")));
    // Searches all that the probe recorded, so a value repeated in a reply line would fail here as
    // well as one in the start line.
    EXPECT_FALSE(probe.contains(QStringLiteral("abc")));
    EXPECT_FALSE(probe.contains(QStringLiteral("public")));
    // Masking affects only what is shown: the device still gets the full text.
    EXPECT_TRUE(device.commands.contains(QStringLiteral("configuration password abc")));
}

} // namespace
