// The Telnet session over a real loopback socket: login, the connection events, the connect checks and
// the connection failures as the application handler sees them.
#include "support/LinkFixture.h"
#include "support/RefusingPort.h"

#include "TelnetClient.h"

#include <QRegularExpression>
#include <QTcpServer>

namespace {

// The tests script a simulated device and the connection box, queue commands on the link, then run
// the event loop until the monitor, the handler or the device shows the awaited result. Device
// switches and box values are set before an entry is queued, because a queued entry is what makes
// the scheduler connect. Two parameterised groups hand chunks straight to IdTelnet1DataAvailable,
// so that the chunk borders are exact. Failures fall into two kinds: a refused connection, a
// rejected login or unusable box values empty the queue, while a connect time-out or a close by
// the device before login stops processing and keeps it.
class Session : public LinkFixture
{
};

// Builds the monitor line that closes a command, which the tests use as their sign that the reply
// is complete: endOf("get_data") gives "End of command get_data". The tag must be the one the
// entry was queued with, or the wait runs into its time-out.
QString endOf(const char *tag)
{
    return QStringLiteral("End of command ") + QLatin1String(tag);
}

TEST_F(Session, LogsInAnswersTerminalTypeAndRunsAnEntry)
{
    // The tag names the entry on the monitor and the second text is what goes to the device, so
    // this entry shows up as "get_data get --type mea" while the device receives only "get --type
    // mea".
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    ASSERT_TRUE(waitForMonitor(endOf("get_data")));

    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments. Comparing the whole list also proves that each prompt was answered once and
    // in order.
    EXPECT_EQ(device.loginAnswers, (QList<QString> {device.login, device.password}));
    EXPECT_EQ(device.terminalType, QByteArray("dumb"));
    // value(0) yields an empty string when nothing was received, so a failure shows up as a
    // mismatch instead of an out-of-range access.
    EXPECT_EQ(device.commands.value(0), QStringLiteral("get --type mea"));

    // Connection events carry a time prefix in probe.monitor, so whole-text comparisons for them
    // go through monitorTexts(). Lines without a prefix can be looked up in either list.
    const QStringList texts = probe.monitorTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Connected to %1:%2").arg(box.address, box.port)));
    EXPECT_TRUE(texts.contains(QStringLiteral("Connection authenticated!")));
    EXPECT_TRUE(texts.contains(QStringLiteral("NoLocalEcho")));
    EXPECT_TRUE(probe.monitor.contains(QStringLiteral("NoLocalEcho"))) << "echo words carry no time";
    EXPECT_TRUE(probe.monitor.contains(QStringLiteral("get_data get --type mea")));
    EXPECT_TRUE(probe.monitor.contains(QString::fromLatin1(TestDevice::measurementLine())));
    EXPECT_TRUE(probe.connectedStates.contains(true));

    // The queue has run dry: "quit" ends the session, unlogged.
    ASSERT_TRUE(waitUntil([&] { return device.commands.contains(QStringLiteral("quit")); }));
    ASSERT_TRUE(waitForMonitor(QStringLiteral("Disconnected!")));
    // After the close the link is logged out but ready, the state from which a later entry can
    // open a new session. LinkReady left false here would mean that the link still waits for an
    // answer.
    EXPECT_FALSE(link.LoggedIn);
    EXPECT_TRUE(link.LinkReady);
    EXPECT_FALSE(probe.contains(QStringLiteral("quit")));
    EXPECT_FALSE(probe.contains(device.password)) << "login answers are not logged";
    EXPECT_EQ(probe.connectedStates.last(), false);
    EXPECT_TRUE(handler.reported.isEmpty());
}

// The connection time prefix is "hh:nn:ss:" with no blank: each connection event carries it on every
// line it writes, and only the connection events carry it.
TEST_F(Session, ConnectionEventsCarryTheTimePrefix)
{
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitForMonitor(QStringLiteral("Disconnected!")));
    // The lookahead rejects a blank after the last colon without consuming anything, so the match
    // is exactly nine characters, as in "12:34:56:".
    const QRegularExpression prefix(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:(?! )"));
    const char *const timedEvents[] = {"Connected to ", "Connection authenticated!", "Disconnected!",
                                       "Status: "};
    for (const char *event : timedEvents) {
        // Counts the lines found for this event. Without the count, an event that was never
        // written would pass, as the checks in the inner loop would not run at all.
        int timed = 0;
        for (const QString &line : probe.monitor) {
            if (!line.contains(QLatin1String(event)))
                continue;
            const QRegularExpressionMatch match = prefix.match(line);
            EXPECT_TRUE(match.hasMatch()) << line.toStdString();
            // Cutting off the nine matched characters must leave the event text at the very start,
            // which rules out a second prefix or other text in between.
            EXPECT_TRUE(line.mid(match.capturedLength()).startsWith(QLatin1String(event)))
                    << line.toStdString();
            ++timed;
        }
        EXPECT_GE(timed, 1) << event;
    }
    // The list lookup compares whole lines, so a time prefix on one of these would make it fail.
    for (const char *untimed : {"get_pdu_date date", "End of command get_pdu_date", "NoLocalEcho"})
        EXPECT_TRUE(probe.monitor.contains(QLatin1String(untimed))) << untimed;
    EXPECT_TRUE(probe.monitor.contains(QString::fromLatin1(TestDevice::clockLine())));
}

// CR goes out as CR LF until the device has sent a Telnet command, as CR alone after that.
TEST_F(Session, LineEndFollowsTheDevicesFirstTelnetCommand)
{
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitForMonitor(endOf("get_pdu_date")));
    // An empty list would let the loop below pass without checking anything. The list includes the
    // ends of the login answers, so the device's Telnet command has to be handled before the first
    // answer goes out.
    ASSERT_FALSE(device.lineEnds.isEmpty());
    for (const QByteArray &end : device.lineEnds)
        EXPECT_EQ(end, QByteArray("\r"));
}

TEST_F(Session, LineEndIsCrLfWithADeviceThatNeverNegotiates)
{
    // With no negotiation the client sees no Telnet command during the whole session, so even the
    // last line sent still ends in CR LF. The device also never asks for the terminal type, which
    // therefore stays empty.
    device.negotiation.clear();
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitForMonitor(endOf("get_pdu_date")));
    ASSERT_EQ(device.lineEnds.size(), 3); // login, password, "date"
    for (const QByteArray &end : device.lineEnds)
        EXPECT_EQ(end, QByteArray("\r\n"));
    EXPECT_TRUE(device.terminalType.isEmpty());
}

TEST_F(Session, EveryEchoCommandIsReported)
{
    const char iac = char(255);
    // Three Telnet commands of three bytes each, all for option 1, echo: WILL (251), WONT (252)
    // and DO (253). They are expected on the monitor in that order as "NoLocalEcho", "LocalEcho"
    // and "Echo".
    device.negotiation =
            QByteArray {} + iac + char(251) + char(1) + iac + char(252) + char(1) + iac + char(253) + char(1);
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitForMonitor(endOf("get_pdu_date")));
    // indexOf compares whole list entries, so "Echo" is not found inside "NoLocalEcho". A missing
    // word gives -1, and the rising chain of comparisons below then fails, which checks presence
    // and order together.
    const qsizetype noLocal = probe.monitor.indexOf(QStringLiteral("NoLocalEcho"));
    const qsizetype local = probe.monitor.indexOf(QStringLiteral("LocalEcho"));
    const qsizetype echo = probe.monitor.indexOf(QStringLiteral("Echo"));
    EXPECT_GE(noLocal, 0);
    EXPECT_GT(local, noLocal);
    EXPECT_GT(echo, local);
}

// A data byte 255 goes out doubled, so that the device reads it back as one byte.
TEST_F(Session, SentBytesAreIacEscaped)
{
    // QChar(0xFF) becomes the single byte 255 on the wire, the value that introduces a Telnet
    // command. Sent undoubled, it would make the receiver take the following "c" as a command
    // byte.
    device.password = QStringLiteral("se") + QChar(0xFF) + QStringLiteral("cret");
    // The link keeps its own copy of the device's password apart from the connection box, so both
    // sides have to be changed together.
    link.setDevicePassword(device.password);
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitForMonitor(endOf("get_pdu_date")));
    EXPECT_EQ(device.loginAnswers.value(1), device.password);
    // The literal is split because "c" is a hexadecimal digit: written in one piece, the second
    // escape would run on into "cret".
    EXPECT_TRUE(device.rawReceived.contains(QByteArray("se\xFF\xFF"
                                                       "cret")));
}

// A bare CR travels as CR NUL (RFC 854), and Telnet servers end lines "CR NUL CR LF": the NUL of such a
// pair is no data, also when the CR ends one chunk and the NUL begins the next. Any other NUL is data.
struct CrNulCase
{
    const char *name;
    QByteArray reply; // after the reply's first line end, CR NUL CR LF
    QList<int> splitAfter; // chunk ends, counted from the reply's start
    QByteArray handedOn; // what the client hands on of it
};

void PrintTo(const CrNulCase &c, std::ostream *os)
{
    *os << c.name;
}

class CrNul : public Session, public ::testing::WithParamInterface<CrNulCase>
{
};

TEST_P(CrNul, NulOfACrNulPairIsDropped)
{
    device.setRawReply(QStringLiteral("get --type mea"), QByteArray("\r\0\r\n", 4) + GetParam().reply);
    device.splitOffsets = GetParam().splitAfter;
    device.splitLoginPrompts = false;
    QByteArray received;
    QObject::connect(&link.client(), &TelnetClient::dataAvailable, &probe,
                     [&](const QByteArray &chunk) { received += chunk; });
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    const QByteArray expected = "\r\r\n" + GetParam().handedOn;
    EXPECT_TRUE(waitUntil([&] { return received.endsWith(expected); }))
            << received.right(expected.size()).toHex(' ').toStdString();
    ASSERT_TRUE(waitForMonitor(endOf("get_data")));
    EXPECT_TRUE(handler.reported.isEmpty()) << handler.reported.value(0).message.toStdString();
    ASSERT_EQ(probe.decoded.size(), 1);
    EXPECT_EQ(probe.decoded.first().line, TestDevice::measurementLine());
}

const QByteArray CrNulLine = TestDevice::measurementLine();
const int CrNulLineEnd = 4 + int(TestDevice::measurementLine().size()); // where the line's end begins

INSTANTIATE_TEST_SUITE_P(Replies, CrNul,
                         ::testing::Values(CrNulCase {"ServerLineEnds",
                                                      CrNulLine + QByteArray("\r\0\r\n>", 5),
                                                      {},
                                                      CrNulLine + "\r\r\n>"},
                                           CrNulCase {"PairsSplitAcrossChunks",
                                                      CrNulLine + QByteArray("\r\0\r\n>", 5),
                                                      {1, CrNulLineEnd + 1},
                                                      CrNulLine + "\r\r\n>"},
                                           // A NUL after LF, and one that begins a chunk after no CR.
                                           CrNulCase {"OtherNulsAreData",
                                                      CrNulLine + QByteArray("\r\n\0>\0", 5),
                                                      {CrNulLineEnd + 4},
                                                      CrNulLine + QByteArray("\r\n\0>\0", 5)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Session, InvalidClearsTheQueueAndCloses)
{
    device.invalidLogin = true;
    // Queues four entries: measurements, events, settings and the date. The count of 0 further
    // down therefore shows that the whole queue was dropped, not just the entry at its head.
    link.GetData_();
    ASSERT_TRUE(waitForMonitor(QStringLiteral("Connection NOT authenticated!")));
    ASSERT_TRUE(waitForMonitor(QStringLiteral("Disconnected!")));
    EXPECT_EQ(link.CommandInQueue(), 0);
    EXPECT_EQ(probe.counts.last(), 0);
    EXPECT_FALSE(link.LoggedIn);
    EXPECT_GE(probe.queueCleared, 1);
    // The device notices the close on its own socket, which can be later than the client's
    // "Disconnected!", so this has to be waited for as well.
    EXPECT_TRUE(waitUntil([&] { return device.openConnections() == 0; }));
    // Gives the scheduler time for a wrong second connect. Checked at once, the connection count
    // would be 1 in either case.
    spinFor(200);
    EXPECT_EQ(device.connectionCount(), 1) << "no retry: the queue is empty";
    EXPECT_TRUE(device.commands.isEmpty());
}

// Prompts are recognised within one chunk only: split, they go unanswered and the session waits.
TEST_F(Session, PromptSplitOverTwoChunksGoesUnanswered)
{
    // "\r\nKELTA PDU QELM-K7\r\nlog" | "in: "
    device.splitOffsets = {23};
    // The entry only triggers the connect. It can't go out before the login is complete, so it
    // must still be counted in the queue at the end.
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    ASSERT_TRUE(waitForMonitor(QStringLiteral("Connected to ")));
    spinFor(300);
    EXPECT_TRUE(device.loginAnswers.isEmpty());
    EXPECT_FALSE(link.LoggedIn);
    EXPECT_TRUE(link.client().isConnected());
    EXPECT_EQ(device.connectionCount(), 1) << "a connected, unauthenticated session starts nothing";
    EXPECT_EQ(link.CommandInQueue(), 1);
}

TEST_F(Session, LoginPromptThatNeverComesHoldsTheQueueUntilClearQueue)
{
    device.loginPromptNever = true;
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    ASSERT_TRUE(waitForMonitor(QStringLiteral("Connected to ")));
    spinFor(200);
    // While the login is pending the current tag is "connect", not the tag of the waiting entry,
    // which has not been started yet.
    EXPECT_EQ(link.CurrentTag, QStringLiteral("connect"));
    EXPECT_EQ(device.connectionCount(), 1);
    // Clearing the queue also ends a session that is still waiting for its login. The queue is
    // empty as soon as the call returns, while the disconnect is seen only once the event loop
    // runs.
    link.BitBtn13Click();
    EXPECT_EQ(link.CommandInQueue(), 0);
    EXPECT_TRUE(waitForMonitor(QStringLiteral("Disconnected!")));
    EXPECT_TRUE(waitUntil([&] { return device.openConnections() == 0; }));
}

// A connection lost in the middle of a command: the entry stays at the head and goes out again after
// the next login.
TEST_F(Session, CommandLostWithItsConnectionIsSentAgainAfterTheNextLogin)
{
    // The device drops the link only the first time it gets this command. The events request is
    // second in the queue, so the measurements are already finished and must not be repeated: the
    // device sees the former twice and the latter once.
    device.closeOnceOnCommand = QStringLiteral("get --type evt");
    link.GetData_();
    ASSERT_TRUE(waitForEmptyQueue());
    EXPECT_EQ(device.commands.count(QStringLiteral("get --type evt")), 2);
    EXPECT_EQ(device.commands.count(QStringLiteral("get --type mea")), 1);
    EXPECT_GE(device.connectionCount(), 2);
    EXPECT_TRUE(probe.monitor.contains(endOf("get_events")));
    EXPECT_TRUE(probe.monitor.contains(endOf("get_pdu_date")));
    EXPECT_TRUE(link.QueueRunning);
    EXPECT_TRUE(handler.reported.isEmpty());
}

// A refused connection is a socket error: the handler clears the queue.
TEST_F(Session, RefusedConnectionClearsTheQueue)
{
    const RefusingPort refusing;
    ASSERT_TRUE(refusing.isHeld());
    box.port = QString::number(refusing.port());

    link.GetData_();
    ASSERT_TRUE(waitUntil([&] { return handler.has(QStringLiteral("EIdSocketError")); }));
    EXPECT_EQ(link.CommandInQueue(), 0);
    EXPECT_TRUE(link.QueueRunning);
    EXPECT_GE(probe.queueCleared, 1);
    EXPECT_TRUE(handler.reported.first().message.contains(QStringLiteral("Connection refused")));
    EXPECT_EQ(handler.monitor.size(), 1);
    spinFor(100);
    EXPECT_EQ(handler.reported.size(), 1) << "nothing left to retry";
}

// A device that closes the connection before the login completes: processing stops, the queue is kept,
// and "Start" tries again.
TEST_F(Session, ConnectionClosedByTheDeviceStopsProcessing)
{
    // The device closes right after accepting, so the attempt reaches the session but never a
    // login prompt.
    device.closeOnAccept = true;
    link.GetData_();
    ASSERT_TRUE(waitUntil([&] { return handler.has(QStringLiteral("EIdConnClosedGracefully")); }));
    EXPECT_FALSE(link.QueueRunning);
    EXPECT_EQ(link.CommandInQueue(), 4);
    // With entries still queued, only the stopped processing prevents another connect. The pause
    // gives the scheduler the chance to show that it starts none.
    spinFor(150);
    EXPECT_EQ(device.connectionCount(), 1);

    device.closeOnAccept = false;
    link.BitBtn10Click(); // "Start"
    EXPECT_TRUE(link.QueueRunning);
    ASSERT_TRUE(waitForEmptyQueue());
    // Only the first four commands are compared, because "quit" can follow them once the queue is
    // empty. Their order shows that the failed attempt neither lost nor rearranged an entry.
    EXPECT_EQ(device.commands.mid(0, 4),
              (QList<QString> {QStringLiteral("get --type mea"), QStringLiteral("get --type evt"),
                               QStringLiteral("get --type set"), QStringLiteral("date")}));
}

// A listener whose backlog is full and that accepts nothing: the kernel drops further connection
// requests, so a connect can only time out.
TEST_F(Session, ConnectTimeOutIsAFailedConnect)
{
    QTcpServer stuck;
    // The smallest backlog, so that a few connections are enough to fill it.
    stuck.setListenBacklogSize(0);
    ASSERT_TRUE(stuck.listen(QHostAddress::LocalHost, 0));
    stuck.pauseAccepting();
    // The sockets are held here so that they stay open until the test ends. QTcpSocket can't be
    // copied or moved, hence the pointers.
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    for (int i = 0; i < 4; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress::LocalHost, stuck.serverPort());
        // The result is ignored on purpose: the first fillers may connect and the later ones may
        // not, and both outcomes help to fill the backlog.
        fillers.back()->waitForConnected(100);
    }

    LinkTiming timing = fastTiming();
    timing.connectTimeoutMs = 300;
    // A link of its own with its own handler, because the timing is given at construction and the
    // fixture's link already exists.
    PduLink slow(timing);
    LinkHandler slowHandler(&slow);
    const QString port = QString::number(stuck.serverPort());
    // The port is captured by value, so the source holds its own copy whenever the link asks for
    // the box.
    slow.setConnectionBoxSource([port] {
        return ConnectionBox {QStringLiteral("127.0.0.1"), port, QStringLiteral("admin"),
                              QStringLiteral("#")};
    });
    slow.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    // The wait of 5000 ms is far above the 300 ms connect time-out, so a slow machine doesn't fail
    // the test.
    ASSERT_TRUE(waitUntil([&] { return !slowHandler.reported.isEmpty(); }, 5000));
    EXPECT_EQ(slowHandler.reported.first().className, QStringLiteral("EIdConnectException"));
    EXPECT_FALSE(slow.QueueRunning) << "a failed connect stops processing";
    EXPECT_EQ(slow.CommandInQueue(), 1) << "and keeps the queue";
}

// One set of connection box values and the single message expected for it. The name becomes part
// of the test's name.
struct BoxCase
{
    const char *name;
    ConnectionBox box;
    const char *message;
};

// GoogleTest finds this function by argument type, so it must stay in the namespace of the struct.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const BoxCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConnectChecks : public LinkFixture, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(ConnectChecks, EmptyBoxClearsTheQueueAndNamesIt)
{
    box = GetParam().box;
    link.GetData_();
    ASSERT_TRUE(waitUntil([&] { return !probe.messages.isEmpty(); }));
    // The whole list is compared, so a second message fails the test too. With all four fields
    // empty only "Set IP Address" is allowed: the address is checked first and the check stops
    // there.
    EXPECT_EQ(probe.messages, QStringList {QString::fromLatin1(GetParam().message)});
    EXPECT_EQ(link.CommandInQueue(), 0);
    EXPECT_GE(probe.queueCleared, 1);
    EXPECT_EQ(device.connectionCount(), 0);
    // In the case with everything empty the port is no number either, yet no conversion error is
    // reported, so the box is checked for empty fields before the port is converted.
    EXPECT_TRUE(handler.reported.isEmpty());
    spinFor(60);
    EXPECT_EQ(probe.messages.size(), 1);
}

// The last argument takes the test names from the cases. GoogleTest requires them to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
        Box, ConnectChecks,
        ::testing::Values(BoxCase {"Address", {"", "23", "admin", "#"}, "Set IP Address"},
                          BoxCase {"AllEmpty", {"", "", "", ""}, "Set IP Address"},
                          BoxCase {"Password", {"127.0.0.1", "23", "admin", ""}, "Set Password"},
                          BoxCase {"Login", {"127.0.0.1", "23", "", "#"}, "Set Login"}),
        [](const auto &info) { return std::string(info.param.name); });

class PortChecks : public LinkFixture, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(PortChecks, PortThatIsNotAUsableNumberEndsTheAttempt)
{
    box.port = QString::fromLatin1(GetParam());
    link.GetData_();
    ASSERT_TRUE(waitUntil([&] { return !handler.reported.isEmpty(); }));
    // Lets further scheduler ticks pass, so that the count of one below also proves that the
    // attempt isn't repeated.
    spinFor(60);
    ASSERT_EQ(handler.reported.size(), 1);
    EXPECT_EQ(handler.reported.first().className, QStringLiteral("EConvertError"));
    // The message begins with the port text in quotes exactly as it stands in the box: "23x" with
    // its quotes for the third value, and just two quotes for the empty one.
    EXPECT_TRUE(handler.reported.first().message.startsWith(QLatin1Char('"') + box.port + QLatin1Char('"')));
    EXPECT_EQ(link.CommandInQueue(), 0);
    EXPECT_TRUE(handler.monitor.isEmpty()) << "a conversion error writes no monitor line";
    EXPECT_EQ(device.connectionCount(), 0);
}

// The values cover text that is no whole number, such as "23x" or "2 3", and numbers outside 1 to
// 65535, with 0 and 65536 lying just beyond either end.
INSTANTIATE_TEST_SUITE_P(Port, PortChecks,
                         ::testing::Values("", "abc", "23x", "2 3", "0", "-1", "65536", "99999"));

TEST_F(Session, PortWithSurroundingBlanksConnects)
{
    // Blanks around the number are accepted, unlike the blank inside "2 3", which the port checks
    // expect to be rejected.
    box.port = QLatin1Char(' ') + box.port + QLatin1Char(' ');
    link.PutCommandToQueue(QStringLiteral("get_pdu_date"), QStringLiteral("date"));
    ASSERT_TRUE(waitForMonitor(endOf("get_pdu_date")));
    EXPECT_TRUE(handler.reported.isEmpty());
}

// The secret of a password or community write never reaches the monitor, not even echoed back.
class Secrets : public LinkFixture,
                public ::testing::WithParamInterface<std::pair<const char *, const char *>>
{
};

TEST_P(Secrets, SecretIsLeftOutOfTheMonitor)
{
    // The device sends the command text back, so the secret could reach the monitor by two ways:
    // in the line for the sent command and in the reply.
    device.echoCommands = true;
    const QString tag = QString::fromLatin1(GetParam().first);
    const QString keyword = QString::fromLatin1(GetParam().second);
    const QString secret = QStringLiteral("T0pS3cret");
    link.PutCommandToQueue(tag, keyword + secret);
    ASSERT_TRUE(waitForMonitor(QStringLiteral("End of command ") + tag));
    EXPECT_TRUE(device.commands.contains(keyword + secret)) << "the device gets the whole text";
    // The line ends with the keyword's own trailing blank, as in "set_pswd configuration password
    // ". Everything after the keyword is left out, with nothing put in its place.
    EXPECT_TRUE(probe.monitor.contains(tag + QLatin1Char(' ') + keyword));
    EXPECT_TRUE(probe.monitor.contains(keyword)) << "the echoed line, secret left out";
    EXPECT_FALSE(probe.contains(secret));
}

// The blank at the end of each keyword separates it from the secret. Without it, the device would
// get both run together and the expected monitor lines would differ.
INSTANTIATE_TEST_SUITE_P(Write, Secrets,
                         ::testing::Values(std::pair {"set_pswd", "configuration password "},
                                           std::pair {"set_community", "configuration community "}));

// The login exchange's word rules, one chunk at a time: a prompt counts when its last byte arrives and
// the word began the chunk or followed LF, CR or a blank; "Invalid" also with more letters after it.
struct LoginWordCase
{
    const char *name;
    QByteArray chunk;
    // When this and the next field are both false, the chunk decides nothing and the login stays
    // pending.
    bool loggedIn;
    bool refused;
};

void PrintTo(const LoginWordCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoginWords : public LinkFixture, public ::testing::WithParamInterface<LoginWordCase>
{
};

TEST_P(LoginWords, PromptsCountOnlyAsWholeWords)
{
    // The scheduler is stopped and processing switched off so that no tick opens a real connection
    // or changes the state set by hand below.
    link.stopScheduler();
    link.QueueRunning = false;
    // One queued entry makes the outcomes distinguishable: a refusal brings the count to 0, while
    // a login or an undecided chunk leaves it at 1.
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    // These two values imitate a link in the middle of its login, in which incoming text is judged
    // by the login rules and not taken as a command's reply.
    link.LinkReady = false;
    link.CurrentTag = QStringLiteral("connect");
    link.IdTelnet1DataAvailable(GetParam().chunk);

    const QStringList texts = probe.monitorTexts();
    EXPECT_EQ(link.LoggedIn, GetParam().loggedIn);
    EXPECT_EQ(texts.contains(QStringLiteral("Connection authenticated!")), GetParam().loggedIn);
    EXPECT_EQ(probe.connectedStates.contains(true), GetParam().loggedIn) << "the connection LED";
    EXPECT_EQ(texts.contains(QStringLiteral("Connection NOT authenticated!")), GetParam().refused);
    EXPECT_EQ(link.CommandInQueue(), GetParam().refused ? 0 : 1);
    // Either decision ends the waiting. For "\r\nPDU>" both flags are false, so LinkReady must
    // still have the false set above and the entry must still be queued.
    EXPECT_EQ(link.LinkReady, GetParam().loggedIn || GetParam().refused);
    EXPECT_EQ(link.CurrentTag, QStringLiteral("connect")) << "changed only by the next entry";
}

// The pairs differ by one detail each: in "PDU >" a blank stands before the prompt, so it counts,
// while in "\r\nPDU>" a letter does and it is ignored. "Invalidated" is a refusal because only the
// start of the word matters, "notInvalid " is none.
INSTANTIATE_TEST_SUITE_P(
        Chunks, LoginWords,
        ::testing::Values(LoginWordCase {"PromptAfterCrLf", "\r\n>", true, false},
                          LoginWordCase {"PromptStartsTheChunk", "> ", true, false},
                          LoginWordCase {"PromptAfterABlank", "PDU >", true, false},
                          LoginWordCase {"PromptGluedToAName", "\r\nPDU>", false, false},
                          LoginWordCase {"InvalidWithMoreText", "\r\nInvalid login\r\n", false, true},
                          LoginWordCase {"InvalidWithMoreLetters", "Invalidated", false, true},
                          LoginWordCase {"InvalidInsideAWord", "notInvalid ", false, false},
                          LoginWordCase {"LowerCaseInvalid", "\r\ninvalid", false, false},
                          // The session is gone with "Invalid": a prompt behind it must not log it in.
                          LoginWordCase {"PromptAfterInvalid", "Invalid\r\n> ", false, true}),
        [](const auto &info) { return std::string(info.param.name); });

// Which chunk gets an answer: the login box text to "login:", the device's stored password to
// "password:", nothing to a prompt that differs by a letter's case or is glued to other letters.
struct PromptCase
{
    const char *name;
    QByteArray chunk;
    const char *answer; // nullptr: none; otherwise "login" or "password"
};

void PrintTo(const PromptCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoginPrompts : public LinkFixture, public ::testing::WithParamInterface<PromptCase>
{
};

TEST_P(LoginPrompts, AreAnsweredExactly)
{
    device.loginPromptNever = true; // the prompts come from the test itself
    link.PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    // A real connection is needed here, because the answer is checked at the device. The chunk may
    // only be handed in once the link is connected and waiting for its login.
    ASSERT_TRUE(waitForMonitor(QStringLiteral("Connected to ")));
    ASSERT_EQ(link.CurrentTag, QStringLiteral("connect"));
    link.IdTelnet1DataAvailable(GetParam().chunk);

    const char *answer = GetParam().answer;
    if (!answer) {
        // An answer that must not come can't be waited for, so the loop runs for a fixed time
        // before the check.
        spinFor(150);
        EXPECT_TRUE(device.loginAnswers.isEmpty()) << device.loginAnswers.value(0).toStdString();
        return;
    }
    // The table only says which answer is meant, since the actual texts belong to the fixture's
    // device and exist only when the test runs.
    const QString expected = QLatin1String(answer) == QLatin1String("login") ? device.login : device.password;
    ASSERT_TRUE(waitUntil([&] { return !device.loginAnswers.isEmpty(); }));
    EXPECT_EQ(device.loginAnswers.first(), expected);
    EXPECT_EQ(device.lineEnds.value(0), QByteArray("\r")) << "the device negotiated: CR alone";
}

// A blank after the colon is optional, as the first two cases show. "\r\npass" is a prompt cut
// short and gets nothing, so the client must not answer on a partial match.
INSTANTIATE_TEST_SUITE_P(Chunks, LoginPrompts,
                         ::testing::Values(PromptCase {"LoginThenBlank", "\r\nlogin: ", "login"},
                                           PromptCase {"LoginAtChunkEnd", "KELTA\r\nlogin:", "login"},
                                           PromptCase {"PasswordThenBlank", "\r\npassword: ", "password"},
                                           PromptCase {"CapitalLogin", "\r\nLogin: ", nullptr},
                                           PromptCase {"CapitalPassword", "\r\nPassword: ", nullptr},
                                           PromptCase {"LoginGluedToAName", "\r\nPDUlogin: ", nullptr},
                                           PromptCase {"HalfAPrompt", "\r\npass", nullptr}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
