#include "TestDevice.h"

#include "Guard.h"

#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

namespace {

// The telnet codes are held as char so that they compare equal to received bytes where char is
// signed: there both sides are -1 for 255.
constexpr char Iac = char(255);
constexpr char Will = char(251);
constexpr char Wont = char(252);
constexpr char Do = char(253);
constexpr char Dont = char(254);
constexpr char Sb = char(250);
constexpr char Se = char(240);
constexpr char EchoOption = 1;
constexpr char SgaOption = 3;
constexpr char TtypeOption = 24;
constexpr char TtypeIs = 0;
constexpr char TtypeSend = 1;
constexpr char Compress2Option = 86;

constexpr int PieceDelayMs = 3;

QByteArray bytes(std::initializer_list<char> list)
{
    return QByteArray(list.begin(), qsizetype(list.size()));
}

// The mask keeps the low 16 bits, so the result is four digits for any int: 230 gives 00E6, -1
// gives FFFF.
QByteArray hex4(int value)
{
    return QByteArray::number(value & 0xFFFF, 16).toUpper().rightJustified(4, '0');
}

QByteArray hex2(int value)
{
    return QByteArray::number(value & 0xFF, 16).toUpper().rightJustified(2, '0');
}

// Cuts or pads the text to length characters, which gives twice as many digits. "PDU-1" with
// length 8 becomes 5044552D31202020.
QByteArray hexText(const QByteArray &text, int length)
{
    QByteArray padded = text.left(length).leftJustified(length, ' ');
    QByteArray out;
    for (char c : padded)
        out += hex2(static_cast<unsigned char>(c));
    return out;
}

// YYMMDDhhmmss of 14 March 2025 08:05:09 plus the given seconds (within the day).
QByteArray stamp(int plusSeconds = 0)
{
    // The base time is second 29109 of the day. Adding 60 gives 29169 and the stamp 250314080609.
    // Past midnight the hour wraps to 00 while the date stays.
    const int total = 8 * 3600 + 5 * 60 + 9 + plusSeconds;
    return QByteArrayLiteral("250314") + QByteArray::number(total / 3600 % 24).rightJustified(2, '0')
            + QByteArray::number(total / 60 % 60).rightJustified(2, '0')
            + QByteArray::number(total % 60).rightJustified(2, '0');
}

// Makes 60 digits: the stamp (12), eight currents (32), three four-digit values (12) and two bytes
// (4). DeviceArchive::measurementRow() uses the same layout.
QByteArray measurement(int plusSeconds)
{
    const int currents[8] = {150, 0, 300, 0, 250, 0, 0, 50};
    QByteArray line = stamp(plusSeconds);
    for (int current : currents)
        line += hex4(current);
    line += hex4(230) + hex4(235) + hex4(450) + hex2(0) + hex2(0);
    return line;
}

QByteArray events(int plusSeconds)
{
    QByteArray line = stamp(plusSeconds);
    for (int slot = 1; slot <= 8; ++slot) {
        // Slot 1 has 1234, sent as 3412. The largest value, 91A0 for slot 8, still fits four
        // digits.
        const QByteArray value = hex4(0x1234 * slot);
        line += value.mid(2, 2) + value.left(2); // the energy counters travel low byte first
    }
    line += hex2(0xA5) + hex2(0) + hex2(0) + hex2(0) + hex2(0);
    for (int i = 1; i <= 6; ++i)
        line += hex2(i);
    return line;
}

// Builds 536 digits whose order and widths must agree with the table in DeviceStore.cpp, since
// writes are laid over this line by position. The stamp takes the first 12 digits and the writable
// fields run up to 512; the last 24 digits lie beyond any write.
QByteArray settings(int plusSeconds)
{
    QByteArray line = stamp(plusSeconds) + hex2(0xFF);
    for (int s = 1; s <= 8; ++s)
        line += hex4(s * 5); // soft-start seconds
    for (int s = 1; s <= 8; ++s)
        line += hex4(s == 1 ? 150 : 1); // slot 1 master at 1.50 A, the others without the function
    // Two values per slot, side by side: 8 digits a slot and 64 in all, the width of a "set term"
    // payload.
    for (int s = 1; s <= 8; ++s)
        line += hex4(s == 2 ? 200 : 0) + hex4(s == 2 ? 250 : 0); // thermostat on slot 2
    line += hex4(50) + hex4(400);
    for (int s = 1; s <= 8; ++s)
        line += hex4(s == 3 ? 300 : 0) + hex4(s == 3 ? 600 : 0); // humidistat on slot 3
    line += hex4(100) + hex4(900);
    for (int s = 1; s <= 8; ++s)
        line += hex4(10) + hex4(1000);
    line += hex4(0) + hex4(1600) + hex4(200) + hex4(250);
    line += hex4(0) + hex4(10) + hex4(20) + hex4(5) + hex2(0xFF);
    for (int s = 1; s <= 8; ++s)
        line += hexText("LAMP" + QByteArray::number(s), 8);
    line += hexText("PDU-1", 8) + hexText("Hello from the rack", 24);
    line += hex2(1) + hex2(2);
    for (int s = 1; s <= 8; ++s)
        line += hex2(s);
    line += hex2(9) + hex2(10);
    return line;
}

} // namespace

// The state of one connection. It keeps the parser's position between reads, because a line or
// telnet sequence may arrive split over several of them. m_sessions holds the owning pointer; the
// socket's handler uses a plain pointer and the write timers a weak one.
struct TestDevice::Session
{
    enum class Stage { Login, Password, Ready };
    QTcpSocket *socket = nullptr;
    Stage stage = Stage::Login;
    QByteArray line;
    // The line is handled at the CR, so a following LF or NUL, perhaps in the next read, must be
    // recognised as its tail and not start a new line.
    bool afterCr = false;
    // Telnet receive state.
    enum class Scan { Data, Iac, Option, Sub, SubIac } scan = Scan::Data;
    char verb = 0;
    QByteArray sub;
    QList<QByteArray> pieces; // reply pieces still to write
    bool writing = false;
    // Set as soon as the device decides to hang up; from then on input is ignored and waiting
    // pieces are not sent, even if the socket is still closing.
    bool closed = false;
    bool closeWhenWritten = false;
    // Weak, because a shared pointer to itself would keep the session alive for ever.
    std::weak_ptr<Session> self;
};

TestDevice::TestDevice(QObject *parent)
    : QObject(parent)
{
    negotiation =
            bytes({Iac, Will, EchoOption}) + bytes({Iac, Will, SgaOption}) + bytes({Iac, Do, TtypeOption});
    compressionStart = bytes({Iac, Sb, Compress2Option, Iac, Se});
    connect(&m_server, &QTcpServer::newConnection, this, guarded(this, &TestDevice::onNewConnection));
    m_server.listen(QHostAddress::LocalHost, 0);
}

TestDevice::~TestDevice()
{
    closeAll();
}

quint16 TestDevice::port() const
{
    return m_server.serverPort();
}

// Ended sessions stay in m_sessions until closeAll(), so the list's size would count too many. The
// socket state covers the connections that the client closed.
int TestDevice::openConnections() const
{
    int open = 0;
    for (const auto &session : m_sessions) {
        if (!session->closed && session->socket->state() == QAbstractSocket::ConnectedState)
            ++open;
    }
    return open;
}

void TestDevice::closeAll()
{
    for (const auto &session : m_sessions) {
        session->closed = true;
        // Must come before abort() and before the list is cleared: the readyRead handler holds a
        // plain pointer to the session that clear() releases.
        session->socket->disconnect(this);
        session->socket->abort();
        session->socket->deleteLater();
    }
    m_sessions.clear();
}

// Matches the whole command text and replaces an earlier reply for it. The lines go out with line
// ends and the prompt, and they win over the built-in answers, but a raw reply for the same
// command wins over them.
void TestDevice::setReply(const QString &command, const QList<QByteArray> &lines)
{
    m_replies.insert(command, lines);
}

// The bytes go out as given, without the leading blank line, line ends or prompt, so a test can
// shape a broken or unusual reply.
void TestDevice::setRawReply(const QString &command, const QByteArray &bytes)
{
    m_rawReplies.insert(command, bytes);
}

void TestDevice::onNewConnection()
{
    // One newConnection signal may stand for several waiting connections, so they are taken until
    // none is left.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        auto session = std::make_shared<Session>();
        session->socket = socket;
        session->self = session;
        m_sessions.append(session);
        Session *raw = session.get();
        connect(socket, &QTcpSocket::readyRead, this, guarded([this, raw] { onReadyRead(raw); }));
        // The client sees its connection accepted and then closed without a single byte.
        if (closeOnAccept) {
            session->closed = true;
            socket->disconnectFromHost();
            continue;
        }
        if (!negotiation.isEmpty())
            socket->write(negotiation);
        if (!loginPromptNever)
            writeReply(raw, greeting, Write::LoginPrompt);
    }
}

// Runs each byte through a small state machine. Data bytes build up the line; an IAC leads either
// to a verb and its option or to a subnegotiation, which ends at IAC SE. The state lives in the
// session, so a sequence cut off at the end of one read goes on with the next.
void TestDevice::onReadyRead(Session *session)
{
    if (session->closed)
        return;
    const QByteArray raw = session->socket->readAll();
    rawReceived += raw;
    for (char c : raw) {
        switch (session->scan) {
        case Session::Scan::Data:
            if (c == Iac) {
                session->scan = Session::Scan::Iac;
                break;
            }
            // CR LF and CR NUL both end one line. The second byte is added to lineEnds, where a
            // test can see which form the client sent; an LF without a CR before it counts as
            // text.
            if (session->afterCr && (c == '\n' || c == '\0')) {
                lineEnds.last() += c;
                session->afterCr = false;
                break;
            }
            session->afterCr = false;
            if (c == '\r') {
                lineEnds.append("\r");
                session->afterCr = true;
                // The line is emptied before it is handled, so the next one starts fresh.
                const QByteArray line = std::exchange(session->line, QByteArray());
                handleLine(session, line);
                if (session->closed)
                    return;
            } else {
                session->line += c;
            }
            break;
        case Session::Scan::Iac:
            // A doubled IAC stands for one data byte of value 255.
            if (c == Iac) {
                session->line += c;
                session->scan = Session::Scan::Data;
            } else if (c == Will || c == Wont || c == Do || c == Dont) {
                session->verb = c;
                session->scan = Session::Scan::Option;
            } else if (c == Sb) {
                session->sub.clear();
                session->scan = Session::Scan::Sub;
            } else {
                session->scan = Session::Scan::Data;
            }
            break;
        case Session::Scan::Option:
            session->scan = Session::Scan::Data;
            // When the client offers its terminal type, the device asks for it; the answer arrives
            // as a subnegotiation. Other options get no reply.
            if (session->verb == Will && c == TtypeOption)
                session->socket->write(bytes({Iac, Sb, TtypeOption, TtypeSend, Iac, Se}));
            break;
        case Session::Scan::Sub:
            if (c == Iac)
                session->scan = Session::Scan::SubIac;
            else
                session->sub += c;
            break;
        case Session::Scan::SubIac:
            if (c == Se) {
                session->scan = Session::Scan::Data;
                // The first two bytes are the option and the IS code; what follows is the name.
                if (session->sub.size() >= 2 && session->sub[0] == TtypeOption && session->sub[1] == TtypeIs)
                    terminalType = session->sub.mid(2);
            } else {
                session->sub += c; // IAC IAC inside the subnegotiation
                session->scan = Session::Scan::Sub;
            }
            break;
        }
    }
}

void TestDevice::handleLine(Session *session, const QByteArray &line)
{
    const QString text = QString::fromLatin1(line);
    switch (session->stage) {
    case Session::Stage::Login:
        loginAnswers.append(text);
        session->stage = Session::Stage::Password;
        writeReply(session, "\r\npassword: ", Write::LoginPrompt);
        return;
    case Session::Stage::Password: {
        loginAnswers.append(text);
        const bool accepted = !invalidLogin && loginAnswers.size() >= 2
                && loginAnswers.at(loginAnswers.size() - 2) == login && text == password;
        if (!accepted) {
            writeReply(session, "\r\nInvalid login or password\r\n", Write::LoginPrompt);
            session->stage = Session::Stage::Login;
            return;
        }
        session->stage = Session::Stage::Ready;
        writeReply(session, "\r\n> ", Write::LoginPrompt);
        return;
    }
    case Session::Stage::Ready:
        break;
    }

    commands.append(text);
    emit commandReceived(text);
    if (!closeOnceOnCommand.isEmpty() && text == closeOnceOnCommand) {
        closeOnceOnCommand.clear();
        session->closed = true;
        session->socket->disconnectFromHost();
        return;
    }
    if (closeOnEveryCommand && text != QLatin1String("quit")) {
        session->closed = true;
        session->socket->disconnectFromHost();
        return;
    }
    if (text == QLatin1String("quit")) {
        if (closeOnQuit) {
            session->closed = true;
            session->socket->disconnectFromHost();
        }
        return;
    }

    store.apply(text);
    QByteArray reply;
    if (echoCommands)
        reply += line + "\r\n";
    if (m_rawReplies.contains(text)) {
        reply += m_rawReplies.value(text);
    } else {
        reply += "\r\n";
        for (const QByteArray &replyLine : replyFor(text))
            reply += replyLine + "\r\n";
        // The prompt alone: a blank after it would be handled under the next entry's tag whenever it
        // arrives after that entry has started.
        if (!commandPromptNever)
            reply += ">";
    }
    if (compressReplies)
        reply = compressed(reply);
    if (!closeOnceMidReplyOn.isEmpty() && text.startsWith(closeOnceMidReplyOn)) {
        closeOnceMidReplyOn.clear();
        reply.truncate(closeMidReplyBytes);
        session->closeWhenWritten = true;
    }
    if (!slowReplyOn.isEmpty() && text.startsWith(slowReplyOn)) {
        QTimer::singleShot(slowReplyDelayMs, this, [this, weak = session->self, reply] {
            if (const std::shared_ptr<Session> later = weak.lock(); later && !later->closed)
                writeReply(later.get(), reply);
        });
        return;
    }
    writeReply(session, reply);
}

// Login prompts stay whole unless splitLoginPrompts is set, so a test can split command replies
// without disturbing the login.
void TestDevice::writeReply(Session *session, const QByteArray &bytes, Write kind)
{
    QList<QByteArray> pieces;
    if (kind == Write::LoginPrompt && !splitLoginPrompts) {
        pieces.append(bytes);
    } else if (splitEveryByte) {
        for (char c : bytes)
            pieces.append(QByteArray(1, c));
    } else if (!splitOffsets.isEmpty()) {
        int from = 0;
        // Offsets count from the start of the reply and must rise: 2 and 5 cut 8 bytes into 2, 3
        // and 3. One that does not lie beyond the last cut, or that reaches the end, is skipped.
        for (int offset : splitOffsets) {
            if (offset > from && offset < bytes.size()) {
                pieces.append(bytes.mid(from, offset - from));
                from = offset;
            }
        }
        pieces.append(bytes.mid(from));
    } else {
        pieces.append(bytes);
    }
    writePieces(session, pieces);
}

// Pieces go out one per short pause, so that each arrives at the client as a read of its own.
void TestDevice::writePieces(Session *session, QList<QByteArray> pieces)
{
    session->pieces += pieces;
    // The first piece goes out at once. While a timer is pending, new pieces just join the queue,
    // so two replies cannot mix.
    if (!session->writing)
        writeNextPiece(session->self);
}

void TestDevice::writeNextPiece(std::weak_ptr<Session> weak)
{
    // The timer may fire after closeAll() has dropped the session; the lock then gives null and
    // nothing is written.
    const std::shared_ptr<Session> session = weak.lock();
    if (!session)
        return;
    session->writing = false;
    if (session->closed || session->pieces.isEmpty())
        return;
    session->socket->write(session->pieces.takeFirst());
    // Pushes the piece out now; left in the buffer, it could join the next one in a single read.
    session->socket->flush();
    if (session->pieces.isEmpty() && session->closeWhenWritten) {
        session->closeWhenWritten = false;
        session->closed = true;
        session->socket->disconnectFromHost();
    }
    if (!session->pieces.isEmpty()) {
        session->writing = true;
        QTimer::singleShot(PieceDelayMs, this, [this, weak] { writeNextPiece(weak); });
    }
}

// The first match wins: replies set by the test, the fixed reads, archive requests, configuration
// reads, then a plain OK for writes. Anything else is an unknown command.
QList<QByteArray> TestDevice::replyFor(const QString &command) const
{
    if (m_replies.contains(command))
        return m_replies.value(command);
    if (command == QLatin1String("get --type mea"))
        return {measurementLine()};
    if (command == QLatin1String("get --type evt"))
        return {eventsLine()};
    if (command == QLatin1String("get --type set"))
        return {store.settingsLine(settingsLine())};
    if (command == QLatin1String("date"))
        return {store.clockLine(clockLine())};
    if (command == QLatin1String("getfree"))
        return {sdCardLine()};
    if (const auto rows = archive.reply(command))
        return *rows;
    // Takes the archive requests that archive.reply() does not accept, such as one with a step of
    // 0, and answers with archiveRows rows at fixed times.
    if (command.startsWith(QLatin1String("get --type ")) && command.contains(QLatin1String("--from")))
        return archiveLines(command, archiveRows);

    static const QHash<QString, QString> configuration = {
            {QStringLiteral("login"), QStringLiteral("admin")},
            {QStringLiteral("ip"), QStringLiteral("192.168.1.10")},
            {QStringLiteral("netmask"), QStringLiteral("255.255.255.0")},
            {QStringLiteral("gateway"), QStringLiteral("192.168.1.1")},
            {QStringLiteral("dhcp"), QStringLiteral("0")},
            {QStringLiteral("mac"), QStringLiteral("00:1A:2B:3C:4D:5E")},
            {QStringLiteral("sntp"), QStringLiteral("1")},
            {QStringLiteral("timezone"), QStringLiteral("+01:00")},
            {QStringLiteral("cleanup"), QStringLiteral("30")},
            {QStringLiteral("snmp"), QStringLiteral("1")},
            {QStringLiteral("snmp_all"), QStringLiteral("0")},
            {QStringLiteral("snmp_manager1"), QStringLiteral("192.168.1.101")},
            {QStringLiteral("snmp_manager2"), QStringLiteral("192.168.1.102")},
            {QStringLiteral("snmp_manager3"), QStringLiteral("0.0.0.0")},
            {QStringLiteral("snmp_manager4"), QStringLiteral("0.0.0.0")},
            {QStringLiteral("snmp_manager5"), QStringLiteral("0.0.0.0")},
            {QStringLiteral("snmp_manager6"), QStringLiteral("0.0.0.0")},
    };
    const QStringList words = command.split(QLatin1Char(' '));
    // Two words make a read, answered with the written value or else the default above. With a
    // value as third word it is a write and gets OK below, as does a key that is not in the table.
    if (words.size() == 2 && words.first() == QLatin1String("configuration")
        && configuration.contains(words[1]))
        return {configurationLine(words[1], store.configuration(words[1], configuration.value(words[1])))};
    if (command.startsWith(QLatin1String("set ")) || command.startsWith(QLatin1String("configuration "))
        || command.startsWith(QLatin1String("date ")) || command == QLatin1String("reset"))
        return {QByteArrayLiteral("OK")};
    return {QByteArrayLiteral("Unknown command")};
}

QByteArray TestDevice::compressed(const QByteArray &bytes) const
{
    z_stream z {};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const auto deflateAll = [&z](const QByteArray &in, int flush) {
        QByteArray out(qsizetype(deflateBound(&z, uLong(in.size()))) + 64, Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        out.resize(out.size() - qsizetype(z.avail_out));
        return out;
    };
    QByteArray stream = compressionStart;
    if (compressionPaddingBytes <= 0) {
        stream += deflateAll(bytes, Z_FINISH);
    } else {
        stream += deflateAll(bytes, Z_FULL_FLUSH);
        // A full flush starts the compressor afresh, so the same input gives the same block again: one
        // block of zeros, repeated, makes a stream of any length that never ends.
        const QByteArray zeros = deflateAll(QByteArray(1 << 20, '\0'), Z_FULL_FLUSH);
        while (stream.size() < compressionStart.size() + compressionPaddingBytes)
            stream += zeros;
    }
    deflateEnd(&z);
    return stream;
}

QByteArray TestDevice::measurementLine()
{
    return measurement(0);
}

QByteArray TestDevice::eventsLine()
{
    return events(0);
}

QByteArray TestDevice::settingsLine()
{
    return settings(0);
}

QByteArray TestDevice::clockLine()
{
    return QByteArrayLiteral("25/03/14 08:05:09");
}

QByteArray TestDevice::sdCardLine()
{
    return QByteArrayLiteral("7654321 KiB free, 15558144 KiB");
}

// Gives the key and value in quotes, as in "dhcp": "0". Quotes inside the value are not escaped.
QByteArray TestDevice::configurationLine(const QString &key, const QString &value)
{
    return '"' + key.toLatin1() + "\": \"" + value.toLatin1() + '"';
}

// The rows lie a minute apart from the fixed base time, whatever period was asked for: row 2 is
// stamped 250314080709. Zero rows give an empty list.
QList<QByteArray> TestDevice::archiveLines(const QString &command, int rows)
{
    QList<QByteArray> lines;
    for (int row = 0; row < rows; ++row) {
        const int seconds = row * 60;
        if (command.startsWith(QLatin1String("get --type mea")))
            lines.append(measurement(seconds));
        else if (command.startsWith(QLatin1String("get --type evt")))
            lines.append(events(seconds));
        else
            lines.append(settings(seconds));
    }
    return lines;
}
