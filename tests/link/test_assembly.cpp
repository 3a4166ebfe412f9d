// Reply assembly and dispatch: chunks fed straight into the data handler, then the same replies over a
// real socket from the test device, split at any byte.
#include "support/LinkFixture.h"

#include "TagTable.h"
#include "TelnetClient.h"

#include <QRandomGenerator>

namespace {

class Assembly : public LinkFixture
{
protected:
    Assembly()
    {
        link.stopScheduler();
        link.QueueRunning = false;
    }

    void queue(int entries)
    {
        for (int i = 0; i < entries; ++i)
            link.PutCommandToQueue(QStringLiteral("set_soft"), QStringLiteral("set soft 00"));
    }

    void feed(const QString &tag, const QList<QByteArray> &chunks)
    {
        link.CurrentTag = tag;
        for (const QByteArray &chunk : chunks)
            link.IdTelnet1DataAvailable(chunk);
    }

    // The reply lines shown, without the "End of command " lines.
    QStringList shownLines() const
    {
        QStringList lines;
        for (const QString &line : probe.monitor) {
            if (!line.startsWith(QLatin1String("End of command ")))
                lines.append(line);
        }
        return lines;
    }
    int ends() const { return int(probe.monitor.count(QStringLiteral("End of command set_soft"))); }
};

struct Case
{
    const char *name;
    QList<QByteArray> chunks;
    QStringList lines;
    int ends;
    QByteArray rest; // ReplyLine afterwards
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class AssemblyRules : public Assembly, public ::testing::WithParamInterface<Case>
{
};

TEST_P(AssemblyRules, CutsLinesAndEndsCommands)
{
    queue(3);
    feed(QStringLiteral("set_soft"), GetParam().chunks);
    EXPECT_EQ(shownLines(), GetParam().lines);
    EXPECT_EQ(ends(), GetParam().ends);
    EXPECT_EQ(link.CommandInQueue(), 3 - GetParam().ends);
    EXPECT_EQ(link.replyLine(), GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(
        Rules, AssemblyRules,
        ::testing::Values(Case {"CrLfThenPrompt", {"\r\nOK\r\n> "}, {"OK"}, 1, "> "},
                          Case {"SplitLine", {"0123456789", "ABC\r\n>"}, {"0123456789ABC"}, 1, ">"},
                          Case {"CrEndsChunkLfStartsNext", {"OK\r", "\nNEXT\r\n"}, {"OK", "NEXT"}, 0, ""},
                          Case {"ByteAfterCrJoinsLine", {"OK\rX\r\n"}, {"OKX"}, 0, ""},
                          Case {"PromptAfterCrJoinsLineAndEnds", {"OK\r>"}, {"OK>"}, 1, ""},
                          Case {"EmptyLinesSkipped", {"\r\n\r\n\r\r\n\n"}, {}, 0, ""},
                          Case {"SecondCrNeitherEndsNorStores", {"a\r\rb\r\n"}, {"a", "b"}, 0, ""},
                          Case {"LfNeverStored", {"ab\ncd\r"}, {"abcd"}, 0, ""},
                          Case {"PromptInsideLine", {"ab>cd"}, {}, 1, "ab>cd"},
                          Case {"PromptInsideLineCompletedLater", {"ab>cd", "\r\n"}, {"ab>cd"}, 1, ""},
                          Case {"SecondPromptRemovesNextEntry", {"OK\r\n>", " >"}, {"OK"}, 2, "> >"},
                          Case {"LinesAfterPromptUnderSameTag", {">\r\nlate\r\n"}, {">", "late"}, 1, ""}),
        [](const auto &info) { return std::string(info.param.name); });

TEST_F(Assembly, SendEmptiesTheLineBuffer)
{
    queue(1);
    feed(QStringLiteral("set_soft"), {"partial"});
    EXPECT_EQ(link.replyLine(), QByteArray("partial"));
    link.IdTelnet1WyslijKomende(QStringLiteral("quit")); // not connected: lost, but the buffer is emptied
    EXPECT_TRUE(link.replyLine().isEmpty());
}

// Every split of a reply with CR LF line ends into two or three chunks gives the same lines and the same
// end. (A byte after a bare CR joins the line only within one chunk: see ByteAfterCrJoinsLine.)
TEST_F(Assembly, SplitAtEveryBytePositionGivesTheSameLines)
{
    const QByteArray reply = "\r\n" + TestDevice::measurementLine() + "\r\n" + TestDevice::eventsLine()
            + "\r\nXY\r\n\r\n\r\n> ";
    const QStringList expected = {QString::fromLatin1(TestDevice::measurementLine()),
                                  QString::fromLatin1(TestDevice::eventsLine()), QStringLiteral("XY")};
    for (int cut = 0; cut <= reply.size(); ++cut) {
        for (int second = cut; second <= reply.size(); second += 7) {
            probe.monitor.clear();
            link.IdTelnet1WyslijKomende(QString()); // empties the buffer, as the next entry's send does
            queue(1);
            feed(QStringLiteral("set_soft"),
                 {reply.left(cut), reply.mid(cut, second - cut), reply.mid(second)});
            ASSERT_EQ(shownLines(), expected) << "cut at " << cut << " and " << second;
            ASSERT_EQ(ends(), 1) << "cut at " << cut << " and " << second;
        }
    }
}

TEST_F(Assembly, ReadLinesAreDecodedAndShown)
{
    QList<QPair<QString, QByteArray>> seen;
    link.setLineDecoder([&](const QString &tag, const QByteArray &line, DeviceState &) {
        seen.append({tag, line});
        return ReplyEffect::Measurement;
    });
    queue(1);
    feed(QStringLiteral("get_data"), {"\r\n" + TestDevice::measurementLine() + "\r\n>"});
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().first, QStringLiteral("get_data"));
    EXPECT_EQ(seen.first().second, TestDevice::measurementLine());
    ASSERT_EQ(probe.decoded.size(), 1);
    EXPECT_EQ(probe.decoded.first().effect, ReplyEffect::Measurement);
    EXPECT_TRUE(probe.monitor.contains(QString::fromLatin1(TestDevice::measurementLine())));
    EXPECT_EQ(probe.monitor.last(), QStringLiteral("End of command get_data"));
}

TEST_F(Assembly, WriteLinesAreShownNotDecoded)
{
    int calls = 0;
    link.setLineDecoder([&](const QString &, const QByteArray &, DeviceState &) {
        ++calls;
        return ReplyEffect::None;
    });
    queue(1);
    feed(QStringLiteral("set_soft"), {"\r\nOK\r\n>"});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(probe.decoded.isEmpty());
    EXPECT_EQ(shownLines(), QStringList {QStringLiteral("OK")});
}

struct ArchiveCase
{
    const char *tag;
    int kind;
};

void PrintTo(const ArchiveCase &c, std::ostream *os)
{
    *os << c.tag;
}

class ArchiveRows : public Assembly, public ::testing::WithParamInterface<ArchiveCase>
{
};

TEST_P(ArchiveRows, AreDecodedNotShownAndFillTheirBar)
{
    int rows = 0;
    link.setLineDecoder([&](const QString &, const QByteArray &, DeviceState &) {
        ++rows;
        return ReplyEffect::ArchiveRow;
    });
    queue(1);
    const QString tag = QString::fromLatin1(GetParam().tag);
    QByteArray reply = "\r\n";
    for (const QByteArray &row : TestDevice::archiveLines(QStringLiteral("get --type mea --from"), 50))
        reply += row + "\r\n";
    feed(tag, {reply + "> "});
    EXPECT_EQ(rows, 50);
    EXPECT_EQ(probe.monitor, QStringList {QStringLiteral("End of command ") + tag});
    EXPECT_EQ(probe.archiveFull, QList<int> {GetParam().kind});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArchiveRows,
                         ::testing::Values(ArchiveCase {"get_archive_data", 1},
                                           ArchiveCase {"get_archive_events", 2},
                                           ArchiveCase {"get_archive_sett", 3}),
                         [](const auto &info) { return std::string(info.param.tag); });

class DroppedTags : public Assembly, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(DroppedTags, DataIsDroppedWhole)
{
    queue(1);
    feed(QString::fromLatin1(GetParam()), {"\r\nstray line\r\n>", "more\r\n>"});
    EXPECT_TRUE(probe.monitor.isEmpty());
    EXPECT_EQ(link.CommandInQueue(), 1) << "a \">\" is not seen";
    EXPECT_TRUE(link.replyLine().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tags, DroppedTags,
                         ::testing::Values("delay", "skip_archive_data", "skip_archive_events",
                                           "skip_archive_sett", "", "get_foo", "First command"));

// A decoder's conversion error costs its line only: the rest of the chunk is still assembled, its ">"
// ends the command, and the error reaches the handler once for the chunk.
TEST_F(Assembly, DecoderErrorIsReportedOncePerChunkAndTheChunkGoesOn)
{
    link.setLineDecoder([](const QString &, const QByteArray &line, DeviceState &) {
        if (line.startsWith("bad"))
            throw EConvertError(ErrorText::invalidDate());
        return ReplyEffect::Measurement;
    });
    queue(2);
    feed(QStringLiteral("get_data"), {"\r\nbad1\r\ngood\r\nbad2\r\n>"});
    ASSERT_EQ(handler.reported.size(), 1);
    EXPECT_EQ(handler.reported.first().className, QStringLiteral("EConvertError"));
    EXPECT_EQ(handler.reported.first().message, QStringLiteral("Invalid date"));
    EXPECT_EQ(probe.decoded.size(), 1);
    EXPECT_EQ(probe.decoded.first().line, QByteArray("good"));
    EXPECT_EQ(shownLines(), (QStringList {"bad1", "good", "bad2"})) << "every line is still shown";
    EXPECT_EQ(link.CommandInQueue(), 1) << "the \">\" after the bad line was seen";
    EXPECT_TRUE(link.LinkReady);

    // The next chunk is handled normally and may report again.
    link.IdTelnet1WyslijKomende(QString());
    feed(QStringLiteral("get_data"), {"\r\nbad3\r\n", "bad4\r\n>"});
    EXPECT_EQ(handler.reported.size(), 3);
    EXPECT_EQ(link.CommandInQueue(), 0);
}

// With the real decoders: a measurement line with month 13 is refused, the prompt after it still counts.
TEST_F(Assembly, BadMeasurementLineDoesNotHoldTheQueue)
{
    QByteArray bad = TestDevice::measurementLine();
    bad.replace(2, 2, "13");
    queue(1);
    feed(QStringLiteral("get_data"), {"\r\n" + bad + "\r\n" + TestDevice::measurementLine() + "\r\n> "});
    EXPECT_EQ(link.CommandInQueue(), 0);
    EXPECT_EQ(handler.reported.size(), 1);
    EXPECT_TRUE(probe.monitor.contains(QString::fromLatin1(bad)));
}

TEST_F(Assembly, EchoedSecretIsLeftOutOfReplyLines)
{
    link.QueueRunning = false;
    link.PutCommandToQueue(QStringLiteral("set_community"), QStringLiteral("configuration community s3cr3t"));
    link.DoNextCommand(); // not connected: the text is lost, the entry is in flight
    feed(QStringLiteral("set_community"),
         {"\r\nconfiguration community s3cr3t\r\n\"community\": \"s3cr3t\"\r\n>"});
    EXPECT_FALSE(probe.contains(QStringLiteral("s3cr3t")));
    EXPECT_TRUE(probe.monitor.contains(QStringLiteral("configuration community ")));
    EXPECT_TRUE(probe.monitor.contains(QStringLiteral("\"community\": \"\"")));
}

// Only an echo of the secret entry's own text, or the value quoted alone, is masked: a one-letter
// password must not eat the letters of other lines.
TEST_F(Assembly, ShortSecretMasksOnlyItsEcho)
{
    const struct
    {
        const char *received;
        const char *shown;
    } lines[] = {
            {"Password changed", "Password changed"},
            {"a", "a"},
            {"configuration password a", "configuration password "},
            {"PDU> configuration password a", "PDU> configuration password "},
            {"\"password\": \"a\"", "\"password\": \"\""},
            {"configuration password abc", "configuration password abc"},
    };
    link.PutCommandToQueue(QStringLiteral("set_pswd"), QStringLiteral("configuration password a"));
    link.DoNextCommand(); // not connected: the text is lost, the entry is in flight
    QByteArray reply = "\r\n";
    QStringList expected;
    for (const auto &line : lines) {
        reply += QByteArray(line.received) + "\r\n";
        expected.append(QString::fromLatin1(line.shown));
    }
    feed(QStringLiteral("set_pswd"), {reply + ">"});
    EXPECT_EQ(shownLines(), QStringList {QStringLiteral("set_pswd configuration password ")} + expected);
}

// With CR-only line ends the byte after the CR joins the echo's line: the echo still ends at that CR,
// so the secret is masked there too.
TEST_F(Assembly, SecretEchoEndingAtABareCrIsMasked)
{
    const struct
    {
        QByteArray reply;
        QStringList shown;
    } cases[] = {
            {"\r\nconfiguration password T0pS3cret\r>", {"configuration password >"}},
            {"\r\nconfiguration password T0pS3cret\rOK\r>", {"configuration password O", "K>"}},
    };
    for (const auto &c : cases) {
        probe.monitor.clear();
        link.PutCommandToQueue(QStringLiteral("set_pswd"),
                               QStringLiteral("configuration password T0pS3cret"));
        link.DoNextCommand(); // not connected: the text is lost, the entry is in flight
        feed(QStringLiteral("set_pswd"), {c.reply});
        EXPECT_EQ(shownLines(), QStringList {QStringLiteral("set_pswd configuration password ")} + c.shown)
                << c.reply.toStdString();
        EXPECT_FALSE(probe.contains(QStringLiteral("T0pS3cret"))) << c.reply.toStdString();
        link.IdTelnet1WyslijKomende(QString());
    }
}

// Cut-off measurement and events lines are refused whole and reported once per chunk; the records keep
// the values they had.
TEST_F(Assembly, ShortDataLinesLeaveTheRecordsAsTheyWere)
{
    const QByteArray data = TestDevice::measurementLine();
    const QByteArray events = TestDevice::eventsLine();
    queue(2);
    feed(QStringLiteral("get_data"), {"\r\n" + data + "\r\n>"});
    link.IdTelnet1WyslijKomende(QString());
    feed(QStringLiteral("get_events"), {"\r\n" + events + "\r\n>"});
    const TDataRec dataBefore = link.state().PDUData;
    const TEventsRec eventsBefore = link.state().PDUEvents;
    ASSERT_NE(dataBefore, TDataRec {});
    ASSERT_TRUE(handler.reported.isEmpty());

    queue(2);
    link.IdTelnet1WyslijKomende(QString());
    feed(QStringLiteral("get_data"), {"\r\n" + data.left(44) + "\r\n" + data.left(59) + "\r\n>"});
    link.IdTelnet1WyslijKomende(QString());
    feed(QStringLiteral("get_events"), {"\r\n" + events.left(65) + "\r\n>"});
    EXPECT_EQ(link.state().PDUData, dataBefore);
    EXPECT_EQ(link.state().PDUEvents, eventsBefore);
    ASSERT_EQ(handler.reported.size(), 2) << "once per chunk";
    EXPECT_EQ(handler.reported[0].message,
              QStringLiteral("Measurement line too short: 44 of 60 characters."));
    EXPECT_EQ(handler.reported[1].message, QStringLiteral("Events line too short: 65 of 66 characters."));
    EXPECT_EQ(link.CommandInQueue(), 0) << "the prompts after the refused lines still count";
}

// Random chunks of device bytes through the login exchange and the assembly: nothing may crash and
// nothing may escape except through the handler.
TEST_F(Assembly, RandomChunksNeverCrashOrEscape)
{
    QRandomGenerator random(20240611);
    const QByteArray alphabet = QByteArray("\r\n> :abcdinlogpswrdvIAEF0123456789\"\xFF\x00", 38);
    const QStringList tags = {QStringLiteral("connect"),
                              QStringLiteral("get_data"),
                              QStringLiteral("get_sett"),
                              QStringLiteral("get_ip"),
                              QStringLiteral("get_sd_status"),
                              QStringLiteral("get_pdu_date"),
                              QStringLiteral("get_archive_sett"),
                              QStringLiteral("set_pswd"),
                              QStringLiteral("delay")};
    for (int round = 0; round < 3000; ++round) {
        if (link.CommandInQueue() < 2)
            queue(4);
        link.CurrentTag = tags.at(random.bounded(int(tags.size())));
        QByteArray chunk;
        const int length = random.bounded(600);
        for (int i = 0; i < length; ++i) {
            chunk += random.bounded(4) == 0 ? char(random.bounded(256))
                                            : alphabet.at(random.bounded(int(alphabet.size())));
        }
        if (random.bounded(8) == 0)
            chunk = TestDevice::settingsLine().left(random.bounded(537)) + "\r\n>";
        try {
            link.IdTelnet1DataAvailable(chunk);
        } catch (const std::exception &error) {
            FAIL() << "escaped: " << error.what();
        }
    }
    for (const auto &reported : handler.reported)
        EXPECT_EQ(reported.className, QStringLiteral("EConvertError")) << reported.message.toStdString();
}

// ---- Over the socket ----

class SocketAssembly : public LinkFixture
{
protected:
    QList<QByteArray> decodedLines()
    {
        QList<QByteArray> lines;
        for (const auto &entry : probe.decoded)
            lines.append(entry.line);
        return lines;
    }
};

// Every byte of every reply in a read of its own.
TEST_F(SocketAssembly, RepliesSplitAtEveryByteGiveTheSameLines)
{
    link.GetData_();
    ASSERT_TRUE(waitForEmptyQueue());
    const QList<QByteArray> whole = decodedLines();
    ASSERT_EQ(whole,
              (QList<QByteArray> {TestDevice::measurementLine(), TestDevice::eventsLine(),
                                  TestDevice::settingsLine(), TestDevice::clockLine()}));

    probe.decoded.clear();
    device.splitLoginPrompts = false;
    device.splitEveryByte = true;
    link.GetData_();
    ASSERT_TRUE(waitForEmptyQueue(20000));
    EXPECT_EQ(decodedLines(), whole);
    for (const auto &reported : handler.reported)
        ADD_FAILURE() << reported.className.toStdString() << ": " << reported.message.toStdString() << "\n"
                      << probe.monitor.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SocketAssembly, RepliesSplitAtChosenOffsetsGiveTheSameLines)
{
    device.splitLoginPrompts = false;
    for (const QList<int> &offsets :
         {QList<int> {1}, QList<int> {2, 3}, QList<int> {30, 62, 63}, QList<int> {61, 64}}) {
        probe.decoded.clear();
        device.splitOffsets = offsets;
        link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
        ASSERT_TRUE(waitForEmptyQueue());
        EXPECT_EQ(decodedLines(), QList<QByteArray> {TestDevice::measurementLine()});
    }
}

// Random raw replies, Telnet sequences included, from the device over the socket.
TEST_F(SocketAssembly, RandomRawRepliesNeverCrashOrEscape)
{
    QRandomGenerator random(7);
    device.splitLoginPrompts = false;
    for (int round = 0; round < 20; ++round) {
        QByteArray raw;
        const int length = 1 + random.bounded(400);
        for (int i = 0; i < length; ++i)
            raw += char(random.bounded(256));
        raw.replace('>', '<'); // the command's own end comes last
        device.setRawReply(QStringLiteral("get --type mea"), raw + "\r\n> ");
        device.splitOffsets = {int(random.bounded(length + 1))};
        link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
        ASSERT_TRUE(waitForEmptyQueue()) << "round " << round;
    }
    // Bad lines may be refused by the decoders; nothing else may reach the handler.
    for (const auto &reported : handler.reported)
        EXPECT_EQ(reported.className, QStringLiteral("EConvertError")) << reported.message.toStdString();
}

// Random greetings, Telnet sequences and prompts among them, through the login exchange over the
// socket: whatever the device says before the login, nothing may crash or escape the handler.
TEST_F(SocketAssembly, RandomLoginChunksNeverCrashOrEscape)
{
    QRandomGenerator random(31);
    const QByteArray words[] = {"login: ", "password: ", "Invalid", ">", " > ", "\r\n", "\r", "\xFF\xFD\x18"};
    for (int round = 0; round < 15; ++round) {
        QByteArray greeting;
        const int length = 1 + random.bounded(300);
        while (greeting.size() < length) {
            if (random.bounded(5) == 0)
                greeting += words[random.bounded(int(std::size(words)))];
            else
                greeting += char(random.bounded(256));
        }
        device.greeting = greeting;
        device.splitOffsets = {int(random.bounded(length + 1))};
        link.QueueRunning = true;
        link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
        ASSERT_TRUE(waitUntil([&] { return device.connectionCount() == round + 1; })) << "round " << round;
        spinFor(40);
        link.BitBtn13Click();
        ASSERT_TRUE(waitUntil([&] { return device.openConnections() == 0 && !link.client().isConnected(); }))
                << "round " << round;
        EXPECT_FALSE(link.LoggedIn);
        EXPECT_EQ(link.CommandInQueue(), 0);
    }
    for (const auto &reported : handler.reported)
        EXPECT_EQ(reported.className, QStringLiteral("EConvertError")) << reported.message.toStdString();
}

} // namespace
