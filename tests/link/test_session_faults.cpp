// Devices that misbehave against the session: silence, dropped links, overlong lines, an unagreed
// compression start, a connect that hangs; and the restart that must go out once.
#include "support/LinkFixture.h"

#include "TelnetClient.h"

#include <QElapsedTimer>
#include <QTcpServer>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

class SessionFaults : public LinkFixture
{
protected:
    bool waitForReport(const char *className, int timeoutMs = 10000)
    {
        return waitUntil([&] { return handler.has(QLatin1String(className)); }, timeoutMs);
    }
    QString firstMessage(const char *className) const
    {
        for (const LinkHandler::Reported &reported : handler.reported) {
            if (reported.className == QLatin1String(className))
                return reported.message;
        }
        return {};
    }
};

// A device that goes silent: the idle time-out names what got no answer, closes the session and stops
// processing with the queue kept; "Start" against a device that answers then finishes the queue.
struct SilenceCase
{
    const char *name;
    std::function<void(TestDevice &)> silence;
    const char *unanswered;
};

void PrintTo(const SilenceCase &c, std::ostream *os)
{
    *os << c.name;
}

class Silence : public SessionFaults, public ::testing::WithParamInterface<SilenceCase>
{
};

TEST_P(Silence, IdleTimeOutStopsProcessingWithTheQueueKept)
{
    GetParam().silence(device);
    link.GetData_();
    ASSERT_TRUE(waitForReport("EIdReadTimeout"));
    EXPECT_EQ(handler.reported.size(), 1);
    EXPECT_TRUE(firstMessage("EIdReadTimeout").contains(QLatin1String(GetParam().unanswered)))
            << firstMessage("EIdReadTimeout").toStdString();
    EXPECT_FALSE(link.QueueRunning);
    EXPECT_EQ(link.CommandInQueue(), 4);
    EXPECT_TRUE(link.LinkReady);
    EXPECT_FALSE(link.LoggedIn);
    EXPECT_TRUE(waitUntil([&] { return device.openConnections() == 0; }));
    EXPECT_TRUE(waitForMonitor(QStringLiteral("Disconnected!")));

    device.commandPromptNever = false;
    device.loginPromptNever = false;
    device.splitOffsets.clear();
    const qsizetype sentBefore = device.commands.size();
    link.BitBtn10Click(); // "Start"
    ASSERT_TRUE(waitForEmptyQueue());
    EXPECT_EQ(device.commands.mid(sentBefore, 4),
              (QList<QString> {QStringLiteral("get --type mea"), QStringLiteral("get --type evt"),
                               QStringLiteral("get --type set"), QStringLiteral("date")}));
    EXPECT_EQ(handler.reported.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
        Devices, Silence,
        ::testing::Values(
                SilenceCase {"NoCommandPrompt", [](TestDevice &d) { d.commandPromptNever = true; },
                             "\"get_data get --type mea\""},
                SilenceCase {"NoLoginPrompt", [](TestDevice &d) { d.loginPromptNever = true; }, "the login"},
                // "\r\nKELTA PDU QELM-K7\r\nlog" | "in: ": the prompt is never recognised.
                SilenceCase {"SplitLoginPrompt", [](TestDevice &d) { d.splitOffsets = {23}; }, "the login"}),
        [](const auto &info) { return std::string(info.param.name); });

// A reply that trickles in byte by byte for longer than the idle time-out is no silence: every chunk
// restarts the timer.
TEST_F(SessionFaults, ReplyThatKeepsComingNeverTimesOut)
{
    LinkTiming timing = fastTiming();
    timing.idleTimeoutMs = 250;
    PduLink slow(timing);
    LinkProbe slowProbe(slow);
    LinkHandler slowHandler(&slow);
    slow.setConnectionBoxSource([this] { return box; });
    slow.setDevicePassword(device.password);
    device.splitEveryByte = true;
    device.splitLoginPrompts = false;
    device.archiveRows = 8; // 8 rows of 62 bytes, one byte per piece: far longer than the time-out
    QElapsedTimer whole;
    whole.start();
    slow.PutCommandToQueue(QStringLiteral("get_archive_data"),
                           QStringLiteral("get --type mea --from 250314000000 --to 250315000000"));
    ASSERT_TRUE(waitUntil(
            [&] { return slowProbe.contains(QStringLiteral("End of command get_archive_data")); }, 20000));
    EXPECT_TRUE(slowHandler.reported.isEmpty()) << slowHandler.reported.value(0).message.toStdString();
    // The case is only made when the reply outlasted the time-out.
    EXPECT_GT(whole.elapsed(), timing.idleTimeoutMs);
}

// A device may gather a long archive period before its first row: an archive read waits for its own,
// longer time-out, every other read still ends at the idle one.
struct SlowFirstByteCase
{
    const char *name;
    const char *tag;
    const char *text;
    bool timesOut;
};

void PrintTo(const SlowFirstByteCase &c, std::ostream *os)
{
    *os << c.name;
}

class SlowDevice : public SessionFaults
{
protected:
    static LinkTiming timing()
    {
        LinkTiming timing = fastTiming();
        timing.idleTimeoutMs = 400;
        timing.archiveIdleTimeoutMs = 10000;
        return timing;
    }
    explicit SlowDevice(const LinkTiming &pace = timing())
        : slow(pace)
        , slowProbe(slow)
        , slowHandler(&slow)
    {
        slow.setConnectionBoxSource([this] { return box; });
        slow.setDevicePassword(device.password);
        device.slowReplyOn = QStringLiteral("get --type mea");
        device.slowReplyDelayMs = 1500;
    }

    PduLink slow;
    LinkProbe slowProbe;
    LinkHandler slowHandler;
};

class SlowFirstByte : public SlowDevice, public ::testing::WithParamInterface<SlowFirstByteCase>
{
};

TEST_P(SlowFirstByte, OnlyAnArchiveReadWaitsForIt)
{
    const QString tag = QString::fromLatin1(GetParam().tag);
    slow.PutCommandToQueue(tag, QString::fromLatin1(GetParam().text));
    ASSERT_TRUE(waitUntil(
            [&] {
                return !slowHandler.reported.isEmpty()
                        || slowProbe.contains(QStringLiteral("End of command ") + tag);
            },
            15000));
    if (GetParam().timesOut) {
        ASSERT_EQ(slowHandler.reported.size(), 1);
        EXPECT_EQ(slowHandler.reported.first().className, QStringLiteral("EIdReadTimeout"));
        EXPECT_TRUE(slowHandler.reported.first().message.contains(QStringLiteral("within 0.4 s")))
                << slowHandler.reported.first().message.toStdString();
        EXPECT_EQ(slow.CommandInQueue(), 1);
    } else {
        EXPECT_TRUE(slowHandler.reported.isEmpty()) << slowHandler.reported.value(0).message.toStdString();
        EXPECT_EQ(slow.CommandInQueue(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Reads, SlowFirstByte,
        ::testing::Values(SlowFirstByteCase {"Archive", "get_archive_data",
                                             "get --type mea --from 2025.03.14/8 --to 2025.03.14/9", false},
                          SlowFirstByteCase {"Measurements", "get_data", "get --type mea", true}),
        [](const auto &info) { return std::string(info.param.name); });

// An archive wait short enough to outlast in a test, still shorter than the device's silence.
class ClearedArchiveWait : public SlowDevice
{
protected:
    static LinkTiming timing()
    {
        LinkTiming timing = SlowDevice::timing();
        timing.archiveIdleTimeoutMs = 1000;
        return timing;
    }
    ClearedArchiveWait()
        : SlowDevice(timing())
    {
    }
};

// "Cancel" (through "Clear Queue") ends an archive read that is still waiting for its first row at once:
// the session closes and no time-out is left running.
TEST_F(ClearedArchiveWait, ClearQueueEndsTheWaitAtOnce)
{
    const QString request = QStringLiteral("get --type mea --from 2025.03.14/8 --to 2025.03.14/9");
    slow.PutCommandToQueue(QStringLiteral("get_archive_data"), request);
    ASSERT_TRUE(waitUntil([&] { return device.commands.contains(request); }));
    slow.BitBtn13Click();
    EXPECT_EQ(slow.CommandInQueue(), 0);
    EXPECT_TRUE(waitUntil([&] { return device.openConnections() == 0; }));
    // Nothing is expected: the wait only has to outlast the time-out well.
    EXPECT_FALSE(waitUntil([&] { return !slowHandler.reported.isEmpty(); },
                           3 * slow.timing().archiveIdleTimeoutMs))
            << slowHandler.reported.value(0).message.toStdString();
}

// A device that drops the link on every command: the entry goes out three times in all, then processing
// stops and the operator is told which command kept failing.
TEST_F(SessionFaults, EntryCutOffThreeTimesStopsProcessing)
{
    device.closeOnEveryCommand = true;
    link.PutCommandToQueue(QStringLiteral("get_sett"), QStringLiteral("get --type set"));
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitForReport("EIdConnClosedGracefully"));
    EXPECT_EQ(device.commands, QList<QString>(3, QStringLiteral("get --type set")));
    EXPECT_TRUE(
            firstMessage("EIdConnClosedGracefully").contains(QStringLiteral("\"get_sett get --type set\"")))
            << firstMessage("EIdConnClosedGracefully").toStdString();
    EXPECT_FALSE(link.QueueRunning);
    EXPECT_EQ(queuedEntries(link).value(0).first, QStringLiteral("get_sett"));
    EXPECT_EQ(link.CommandInQueue(), 2);
    spinFor(100);
    EXPECT_EQ(device.connectionCount(), 3);

    // "Start" gives the entry another series of tries.
    device.closeOnEveryCommand = false;
    link.BitBtn10Click();
    ASSERT_TRUE(waitForEmptyQueue());
    EXPECT_EQ(device.commands.count(QStringLiteral("get --type set")), 4);
    EXPECT_TRUE(device.commands.contains(QStringLiteral("date")));
    EXPECT_EQ(handler.reported.size(), 1);
}

// "reset" is sent once per press: when the device restarts (drops the link) or goes silent while the
// entry is in flight, the entry is finished, not sent again on the next session.
struct ResetCase
{
    const char *name;
    bool silent; // the device says nothing after "reset" and keeps the link open
};

void PrintTo(const ResetCase &c, std::ostream *os)
{
    *os << c.name;
}

class Reset : public SessionFaults, public ::testing::WithParamInterface<ResetCase>
{
};

TEST_P(Reset, IsSentOncePerPress)
{
    if (GetParam().silent)
        device.setRawReply(QStringLiteral("reset"), "\r\nRestarting");
    else
        device.closeOnceOnCommand = QStringLiteral("reset");
    link.PutCommandToQueue(QStringLiteral("set_reset"), QStringLiteral("reset"));
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    if (GetParam().silent) {
        ASSERT_TRUE(waitForReport("EIdReadTimeout"));
        EXPECT_TRUE(firstMessage("EIdReadTimeout").contains(QStringLiteral("\"set_reset reset\"")));
        EXPECT_EQ(
                queuedEntries(link),
                (QList<QPair<QString, QString>> {{QStringLiteral("get_pdu_date"), QStringLiteral("date")}}));
        link.BitBtn10Click(); // "Start"
    }
    ASSERT_TRUE(waitForEmptyQueue());
    EXPECT_EQ(device.commands.count(QStringLiteral("reset")), 1);
    EXPECT_TRUE(device.commands.contains(QStringLiteral("date")));
    EXPECT_EQ(handler.reported.size(), GetParam().silent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Device, Reset,
                         ::testing::Values(ResetCase {"DropsTheLink", false}, ResetCase {"GoesSilent", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// An entry queued after "quit" has gone out, before the device has closed: the session is ending, so
// the entry waits for a new one instead of going out on it. Sent on the ending session, a write is not
// taken by the device, and the restart would even count as done and be dropped.
struct AfterQuitCase
{
    const char *name;
    const char *tag;
    const char *text;
};

void PrintTo(const AfterQuitCase &c, std::ostream *os)
{
    *os << c.name;
}

class AfterQuit : public SessionFaults, public ::testing::WithParamInterface<AfterQuitCase>
{
};

TEST_P(AfterQuit, EntryGoesOutOnTheNextSession)
{
    // Logged in and idle, on a session that "quit" has not ended yet; the ticks are then run by hand,
    // so nothing of the device's close is seen between the "quit" and the entry.
    device.closeOnQuit = false;
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitUntil([&] { return device.commands.contains(QStringLiteral("quit")); }));
    link.stopScheduler();
    device.closeOnQuit = true;
    link.Timer3Timer(); // "quit"
    link.PutCommandToQueue(QString::fromLatin1(GetParam().tag), QString::fromLatin1(GetParam().text));
    link.Timer3Timer();
    link.startScheduler();

    ASSERT_TRUE(waitForEmptyQueue());
    EXPECT_TRUE(waitUntil([&] { return device.commands.contains(QString::fromLatin1(GetParam().text)); }))
            << device.commands.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(device.commands.count(QString::fromLatin1(GetParam().text)), 1);
    EXPECT_EQ(device.connectionCount(), 2);
    EXPECT_TRUE(handler.reported.isEmpty()) << handler.reported.value(0).message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entries, AfterQuit,
                         ::testing::Values(AfterQuitCase {"Restart", "set_reset", "reset"},
                                           AfterQuitCase {"Write", "set_banner", "set banner 04"},
                                           AfterQuitCase {"Read", "get_sett", "get --type set"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A line of 300 000 characters without CR, over the socket: dropped whole and reported once, and the
// line after it is assembled and decoded as usual. The client hands it on in chunks no larger than its
// receive buffer.
TEST_F(SessionFaults, OverlongLineIsDroppedAndAssemblyResumes)
{
    const QByteArray measurement = TestDevice::measurementLine();
    device.setRawReply(QStringLiteral("get --type mea"),
                       "\r\n" + QByteArray(300000, '7') + "\r\n" + measurement + "\r\n>");
    qsizetype largestChunk = 0;
    QObject::connect(&link.client(), &TelnetClient::dataAvailable, &probe,
                     [&](const QByteArray &chunk) { largestChunk = std::max(largestChunk, chunk.size()); });
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    ASSERT_TRUE(waitForMonitor(QStringLiteral("End of command get_data")));
    ASSERT_EQ(handler.reported.size(), 1);
    EXPECT_EQ(handler.reported.first().className, QStringLiteral("EIdReadLnMaxLineLengthExceeded"));
    EXPECT_TRUE(handler.reported.first().message.contains(QStringLiteral("get_data")));
    ASSERT_EQ(probe.decoded.size(), 1);
    EXPECT_EQ(probe.decoded.first().line, measurement);
    for (const QString &line : probe.monitor)
        EXPECT_LE(line.size(), PduLink::MaxReplyLine);
    EXPECT_LE(largestChunk, TelnetClient::ReceiveBufferLimit);
    EXPECT_GT(largestChunk, 0);
    EXPECT_TRUE(link.QueueRunning) << "a bad line stops nothing";
}

// The cap itself, fed straight to the assembly in chunks of any size: a line of the cap's length is kept,
// one character more is dropped, reported once however many chunks it spans.
TEST_F(SessionFaults, LineCapIsExact)
{
    link.stopScheduler();
    link.QueueRunning = false;
    for (const qsizetype length : {PduLink::MaxReplyLine, PduLink::MaxReplyLine + 1}) {
        for (const qsizetype chunkSize : {qsizetype(1000), qsizetype(100000)}) {
            handler.reported.clear();
            probe.monitor.clear();
            link.PutCommandToQueue(QStringLiteral("set_soft"), QStringLiteral("set soft 00"));
            link.CurrentTag = QStringLiteral("set_soft");
            link.IdTelnet1WyslijKomende(QString());
            const QByteArray reply = "\r\n" + QByteArray(length, 'x') + "\r\nOK\r\n>";
            for (qsizetype at = 0; at < reply.size(); at += chunkSize)
                link.IdTelnet1DataAvailable(reply.mid(at, chunkSize));
            const bool kept = length <= PduLink::MaxReplyLine;
            EXPECT_EQ(probe.monitor.contains(QString(length, QLatin1Char('x'))), kept)
                    << length << " " << chunkSize;
            EXPECT_EQ(handler.reported.size(), kept ? 0 : 1) << length << " " << chunkSize;
            EXPECT_TRUE(probe.monitor.contains(QStringLiteral("OK"))) << length << " " << chunkSize;
            EXPECT_EQ(link.CommandInQueue(), 0);
        }
    }
}

// A compression start the client never agreed to, well formed or hidden behind a subnegotiation that a
// command cuts short, with a bomb behind the deflated reply (1 MB of stream, about 1 GB inflated):
// nothing inflated reaches the assembly, memory stays flat, the session is closed at once with the error
// reported, and processing stops with the entry kept.
struct CompressionCase
{
    const char *name;
    QByteArray start;
};

void PrintTo(const CompressionCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnagreedCompression : public SessionFaults, public ::testing::WithParamInterface<CompressionCase>
{
};

// The peak resident size of the test process, in KiB; -1 where it cannot be read.
long peakResidentKiB()
{
#ifdef Q_OS_UNIX
    rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_maxrss;
#endif
    return -1;
}

TEST_P(UnagreedCompression, ClosesTheSessionAndKeepsNothingInflated)
{
    device.compressReplies = true;
    device.compressionStart = GetParam().start;
    device.compressionPaddingBytes = 1 << 20;
    qsizetype handedOn = 0;
    QObject::connect(&link.client(), &TelnetClient::dataAvailable, &probe,
                     [&](const QByteArray &chunk) { handedOn += chunk.size(); });
    const long peakBefore = peakResidentKiB();
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    ASSERT_TRUE(waitForReport("EIdTelnetProtocolError"));
    EXPECT_TRUE(waitUntil([&] { return device.openConnections() == 0; }));
    spinFor(100);
    EXPECT_TRUE(probe.decoded.isEmpty());
    EXPECT_FALSE(probe.contains(QString::fromLatin1(TestDevice::measurementLine())));
    EXPECT_FALSE(probe.contains(QStringLiteral("End of command")));
    EXPECT_TRUE(link.replyLine().isEmpty());
    EXPECT_FALSE(link.QueueRunning);
    EXPECT_EQ(link.CommandInQueue(), 1);
    EXPECT_EQ(device.connectionCount(), 1);
    EXPECT_EQ(handler.reported.size(), 1) << handler.reported.value(0).message.toStdString();
    // The greeting and the login prompts; nothing of the gigabyte.
    EXPECT_LT(handedOn, 1024);
    if (peakBefore >= 0) {
        EXPECT_LT(peakResidentKiB() - peakBefore, 32 * 1024);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Starts, UnagreedCompression,
        ::testing::Values(CompressionCase {"WellFormed", QByteArray::fromHex("fffa56fff0")},
                          // An IAC followed by a byte other than SE or IAC ends a subnegotiation and is read
                          // as a command: here it is the IAC SB of the compression start.
                          CompressionCase {"CutByCommands", QByteArray::fromHex("fffa14fffa56ff14")},
                          CompressionCase {"CutThenEnded", QByteArray::fromHex("fffa01fffa56fff0")}),
        [](const auto &info) { return std::string(info.param.name); });

// The connect runs in the background: the event loop keeps running while it is pending, the scheduler
// opens no second connection meanwhile, and the time-out ends it with the failed-connect error.
class StuckListener : public SessionFaults
{
protected:
    StuckListener()
    {
        stuck.setListenBacklogSize(0);
        EXPECT_TRUE(stuck.listen(QHostAddress::LocalHost, 0));
        stuck.pauseAccepting();
        // A full backlog: the kernel drops further connection requests, so a connect can only time out.
        for (int i = 0; i < 4; ++i) {
            fillers.push_back(std::make_unique<QTcpSocket>());
            fillers.back()->connectToHost(QHostAddress::LocalHost, stuck.serverPort());
            fillers.back()->waitForConnected(100);
        }
        box.port = QString::number(stuck.serverPort());
    }
    int connectAttempts() const
    {
        return int(probe.monitorTexts().count(QStringLiteral("Status: Connecting to 127.0.0.1.")));
    }

    QTcpServer stuck;
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
};

TEST_F(StuckListener, ConnectDoesNotBlockAndStartsNothingElse)
{
    int ticksWhilePending = 0;
    QObject::connect(&link, &PduLink::queueRunningShown, &probe, [&] {
        if (link.client().isConnecting())
            ++ticksWhilePending;
    });
    link.GetData_();
    ASSERT_TRUE(waitUntil([&] { return ticksWhilePending >= 5; }))
            << "the scheduler ticks on while the connect is pending";
    EXPECT_EQ(connectAttempts(), 1);
    EXPECT_TRUE(handler.reported.isEmpty());
    ASSERT_TRUE(waitForReport("EIdConnectException", 10000));
    EXPECT_EQ(firstMessage("EIdConnectException"), QStringLiteral("Connect timed out."));
    EXPECT_EQ(connectAttempts(), 1);
    EXPECT_FALSE(link.QueueRunning);
    EXPECT_EQ(link.CommandInQueue(), 4);
}

TEST_F(StuckListener, ClearQueueCancelsAPendingConnect)
{
    link.GetData_();
    ASSERT_TRUE(waitUntil([&] { return link.client().isConnecting(); }));
    link.BitBtn13Click();
    EXPECT_FALSE(link.client().isConnecting());
    EXPECT_EQ(link.CommandInQueue(), 0);
    spinFor(link.timing().connectTimeoutMs + 300);
    EXPECT_TRUE(handler.reported.isEmpty()) << "a cancelled connect reports nothing";
    EXPECT_EQ(connectAttempts(), 1);
}

} // namespace
