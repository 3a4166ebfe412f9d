// The device link: queue scheduling, the session and its login, reply assembly and dispatch.
#include "PduLink.h"

#include "ErrorHandler.h"
#include "Errors.h"
#include "Formats.h"
#include "Guard.h"
#include "TagTable.h"
#include "TelnetClient.h"

namespace {

const QString ConnectTag = QString::fromLatin1(TagTable::ConnectTag);
const QString QuitText = QStringLiteral("quit");

// The table entry of a tag whose value is a secret; its text is the keyword the monitor shows.
const TagEntry *secretEntry(const QString &tag)
{
    const TagEntry *entry = TagTable::find(tag);
    return entry && entry->secret ? entry : nullptr;
}

bool neverResent(const T_Command &entry)
{
    const TagEntry *known = TagTable::find(entry.Tag);
    return known && known->neverResent;
}

// The two lists of polling reads, in the order they are queued.
const char *const PeriodicReads[] = {"get_data", "get_events", "get_sett", "get_pdu_date"};
const char *const FullRead[] = {
        "get_data",          "get_events",        "get_login",         "get_ip",
        "get_netmask",       "get_gateway",       "get_dhcp",          "get_sntp",
        "get_cleanup",       "get_mac",           "get_timezone",      "get_snmp",
        "get_snmp_all",      "get_snmp_manager1", "get_snmp_manager2", "get_snmp_manager3",
        "get_snmp_manager4", "get_snmp_manager5", "get_snmp_manager6", "get_sett",
        "get_sd_status",     "get_pdu_date",
};

// The login prompts, compared exactly with the word collected so far.
const QByteArray PasswordPrompt = QByteArrayLiteral("password:");
const QByteArray LoginPrompt = QByteArrayLiteral("login:");
const QByteArray InvalidAnswer = QByteArrayLiteral("Invalid");
const QByteArray LoggedInPrompt = QByteArrayLiteral(">");

// The port box: a whole decimal number in 1..65535; surrounding blanks are forgiven.
quint16 parsePort(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(ErrorText::invalidInteger(text));
    if (value < 1 || value > 65535)
        throw EConvertError(QStringLiteral("\"%1\" is not a valid port number (1..65535)").arg(text));
    return quint16(value);
}

} // namespace

PduLink::PduLink(const LinkTiming &timing, QObject *parent)
    : QObject(parent)
    , m_timing(timing)
    , m_client(std::make_unique<TelnetClient>())
{
    m_client->setConnectTimeout(m_timing.connectTimeoutMs);
    connect(m_client.get(), &TelnetClient::connected, this, guarded(this, &PduLink::onConnected));
    connect(m_client.get(), &TelnetClient::disconnected, this, guarded(this, &PduLink::onDisconnected));
    connect(m_client.get(), &TelnetClient::status, this, guarded(this, &PduLink::onStatus));
    connect(m_client.get(), &TelnetClient::telnetCommand, this,
            guarded([this](TelnetCommand command) { onTelnetCommand(static_cast<int>(command)); }));
    connect(m_client.get(), &TelnetClient::dataAvailable, this,
            guarded(this, &PduLink::IdTelnet1DataAvailable));
    // A failed connect or a protocol error of the client, for the application handler.
    connect(m_client.get(), &TelnetClient::failure, this,
            guarded([](const std::exception_ptr &error) { std::rethrow_exception(error); }));

    m_timer3.setInterval(m_timing.schedulerTickMs);
    // Queued, so that the tick runs outside the timer's own activation: a message box that the tick
    // opens (a connect check, a connect failure) then leaves the scheduler ticking, as it leaves every
    // other timer. A tick still pending when the scheduler is stopped does not run.
    connect(&m_timer3, &QTimer::timeout, this, guarded([this] {
        if (m_timer3.isActive())
            Timer3Timer();
    }),
            Qt::QueuedConnection);
    m_timer4.setSingleShot(false);
    connect(&m_timer4, &QTimer::timeout, this, guarded(this, &PduLink::Timer4Timer));
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(m_timing.idleTimeoutMs);
    connect(&m_idleTimer, &QTimer::timeout, this, guarded(this, &PduLink::onIdleTimeout));
    m_timer3.start();
}

PduLink::~PduLink()
{
    m_timer3.stop();
    m_timer4.stop();
    m_idleTimer.stop();
    m_client->disconnect(this);
}

void PduLink::setConnectionBoxSource(std::function<ConnectionBox()> source)
{
    m_connectionBox = std::move(source);
}

void PduLink::setDevicePassword(const QString &password)
{
    m_devicePassword = password;
}

void PduLink::setLineDecoder(LineDecoder decoder)
{
    m_decoder = std::move(decoder);
}

// ---- Queue ----

void PduLink::PutCommandToQueue(const QString &tag, const QString &text)
{
    m_queue.PutCommandToQueue(tag, text);
    queueChanged();
}

int PduLink::CommandInQueue() const
{
    return m_queue.CommandInQueue();
}

const T_Command *PduLink::GetCommandFromQueue() const
{
    return m_queue.GetCommandFromQueue();
}

bool PduLink::ClearCommandQueue()
{
    if (m_queue.GetCommandFromQueue()) {
        m_queue.ClearCommandQueue();
        queueChanged();
    }
    return true;
}

void PduLink::queueChanged()
{
    emit queueCountChanged(m_queue.CommandInQueue());
}

// ---- Scheduler ----

void PduLink::Timer3Timer()
{
    emit queueRunningShown(QueueRunning);
    if (!QueueRunning)
        return;
    // The device ends the session on "quit"; it goes out again on every tick until it has.
    if (LinkReady && LoggedIn && CommandInQueue() == 0) {
        IdTelnet1WyslijKomende(QuitText);
        m_quitSent = true;
    }
    // Entries queued after "quit" would go out on a session the device is ending (or has ended, its
    // disconnection not yet handed on) and be cut off; a restart would even count as done. The session
    // is closed here, and they go out on the next one.
    if (LinkReady && LoggedIn && CommandInQueue() > 0 && (m_quitSent || !m_client->isConnected())) {
        m_client->clearInputBuffer();
        m_client->disconnectFromDevice();
        LoggedIn = false;
    }
    if (LinkReady && LoggedIn)
        DoNextCommand();
    // While a connect is pending, or the last session's end is still to be handed on, the tick starts
    // nothing: the result arrives as an event.
    if (!LoggedIn && !m_client->isConnected() && !m_client->isConnecting() && !m_client->isClosing()
        && CommandInQueue() > 0) {
        CurrentTag = ConnectTag;
        PDUConnect();
    }
}

void PduLink::DoNextCommand()
{
    const T_Command *entry = GetCommandFromQueue();
    if (!entry)
        return;
    LinkReady = false;

    const TagEntry *secret = secretEntry(entry->Tag);
    if (secret) {
        const QString keyword = QString::fromLatin1(secret->text);
        m_secretText = entry->Text;
        m_secretShown = keyword;
        if (!entry->Text.startsWith(keyword))
            m_secretShown.clear(); // no keyword to keep: the whole text is the secret
        m_secret = entry->Text.mid(m_secretShown.size());
    } else {
        m_secretText.clear();
        m_secretShown.clear();
        m_secret.clear();
    }
    emit monitorLine(shownCommand(*entry));
    CurrentTag = entry->Tag;

    const TagEntry *known = TagTable::find(entry->Tag);
    archiveEntryStarting(*entry, known);
    if (known && known->kind == TagKind::Skip) {
        m_idleTimer.stop();
        emit archiveProgressFull(known->archiveKind);
        m_timer4.setInterval(m_timing.skipMs);
        m_timer4.start();
    } else if (known && known->kind == TagKind::Pause) {
        m_idleTimer.stop();
        m_timer4.setInterval(m_timing.pauseMs); // whatever the entry's text says
        m_timer4.start();
    } else {
        m_idleTimer.setInterval(known && known->kind == TagKind::ArchiveRead ? m_timing.archiveIdleTimeoutMs
                                                                             : m_timing.idleTimeoutMs);
        if (m_client->isConnected())
            m_idleTimer.start();
        IdTelnet1WyslijKomende(entry->Text);
    }
}

QString PduLink::shownCommand(const T_Command &entry) const
{
    const TagEntry *secret = secretEntry(entry.Tag);
    return entry.Tag + QLatin1Char(' ') + (secret ? QString::fromLatin1(secret->text) : entry.Text);
}

void PduLink::Timer4Timer()
{
    m_timer4.stop();
    LinkReady = true;
    ClearCommandQueue();
}

void PduLink::BitBtn10Click()
{
    QueueRunning = !QueueRunning;
}

void PduLink::BitBtn13Click()
{
    while (CommandInQueue() != 0)
        ClearCommandQueue();
    // A pause or skip in progress ends with the queue: its timer would otherwise remove an entry
    // queued after the clear.
    m_timer4.stop();
    m_idleTimer.stop();
    if (m_client->isConnected() || m_client->isConnecting()) {
        m_client->clearInputBuffer();
        m_client->disconnectFromDevice();
    }
    LoggedIn = false;
    LinkReady = true;
    archiveQueueCleared();
    emit queueCleared();
}

void PduLink::startScheduler()
{
    m_timer3.start();
}

void PduLink::stopScheduler()
{
    m_timer3.stop();
}

// ---- Polling ----

void PduLink::GetData_()
{
    for (const char *tag : PeriodicReads) {
        const QString name = QString::fromLatin1(tag);
        PutCommandToQueue(name, TagTable::commandText(name));
    }
}

void PduLink::GetAllData_()
{
    for (const char *tag : FullRead) {
        const QString name = QString::fromLatin1(tag);
        PutCommandToQueue(name, TagTable::commandText(name));
    }
}

// ---- Session ----

void PduLink::PDUConnect()
{
    const ConnectionBox box = m_connectionBox ? m_connectionBox() : ConnectionBox {};
    const struct
    {
        const QString &text;
        const char *message;
    } checks[] = {
            {box.address, "Set IP Address"},
            {box.passwordBox, "Set Password"},
            {box.login, "Set Login"},
    };
    for (const auto &check : checks) {
        if (check.text.isEmpty()) {
            BitBtn13Click();
            emit messageRequested(QString::fromLatin1(check.message), 1);
            return;
        }
    }

    m_client->setHost(box.address);
    quint16 port = 0;
    try {
        port = parsePort(box.port);
    } catch (const EConvertError &) {
        BitBtn13Click();
        throw;
    }
    m_client->setPort(port);
    m_openedBox = box;
    // Returns at once; a failure reaches the application handler through the client's failure().
    m_client->connectToDevice();
}

void PduLink::IdTelnet1WyslijKomende(const QString &text)
{
    ReplyLine.clear();
    m_droppingLine = false;
    m_client->sendText(text.toLatin1());
    m_client->SendCh('\r');
}

void PduLink::IdTelnetAutoryzacja(const QByteArray &chunk)
{
    QByteArray word;
    for (const char byte : chunk) {
        word.append(byte);
        if (byte == '\n' || byte == '\r' || byte == ' ')
            word.clear();
        if (word == PasswordPrompt) {
            IdTelnet1WyslijKomende(m_devicePassword);
        } else if (word == LoginPrompt) {
            IdTelnet1WyslijKomende(m_connectionBox ? m_connectionBox().login : QString());
        } else if (word == InvalidAnswer) {
            monitorEvent(QStringLiteral("Connection NOT authenticated!"));
            LoggedIn = false;
            BitBtn13Click();
            // The session this chunk belongs to is gone: a ">" later in it must not log in a closed link.
            return;
        } else if (word == LoggedInPrompt) {
            m_idleTimer.stop();
            m_quitSent = false;
            monitorEvent(QStringLiteral("Connection authenticated!"));
            emit connectedChanged(true);
            LoggedIn = true;
            LinkReady = true;
        }
    }
}

void PduLink::monitorEvent(const QString &text)
{
    emit monitorLine(Formats::TimeToStr(Formats::Now()) + QLatin1Char(':') + text);
}

void PduLink::onConnected()
{
    // The login is under way: the device must answer within the idle time-out.
    m_idleTimer.start(m_timing.idleTimeoutMs);
    monitorEvent(QStringLiteral("Connected to ") + m_openedBox.address + QLatin1Char(':') + m_openedBox.port);
}

void PduLink::onDisconnected(bool byPeer)
{
    const bool duringLogin = loginUnderWay();
    const bool cutOff = commandInFlight() != nullptr;
    m_idleTimer.stop();
    monitorEvent(QStringLiteral("Disconnected!"));
    LinkReady = true;
    LoggedIn = false;
    emit connectedChanged(false);
    if (cutOff)
        entryCutOff();
    // A device that drops the connection before the login completes would otherwise be dialled again
    // on every tick; processing stops until "Start", the queue is kept.
    if (byPeer && duringLogin && CommandInQueue() > 0)
        throw EIdConnClosedGracefully(QStringLiteral("Connection Closed Gracefully."));
}

bool PduLink::loginUnderWay() const
{
    return CurrentTag == ConnectTag && !LoggedIn;
}

// The sent entry at the head of the queue whose answer has not ended yet; nullptr otherwise (no entry
// started, a pause or skip in flight, the prompt seen).
const T_Command *PduLink::commandInFlight() const
{
    const T_Command *head = GetCommandFromQueue();
    if (LinkReady || !head || head->Tag != CurrentTag)
        return nullptr;
    const TagEntry *known = TagTable::find(head->Tag);
    if (known && (known->kind == TagKind::Pause || known->kind == TagKind::Skip))
        return nullptr;
    return head;
}

// The connection went while the head entry was in flight: it goes out again after the next login, at
// most MaxResends times, so a device that drops the link on a command cannot keep the link busy for
// ever. The restart is the exception: the device drops the link because it obeyed.
void PduLink::entryCutOff()
{
    T_Command *entry = m_queue.head();
    if (neverResent(*entry)) {
        ClearCommandQueue();
        return;
    }
    if (entry->resends < MaxResends) {
        ++entry->resends;
        return;
    }
    // "Start" gives the entry a fresh series of tries.
    entry->resends = 0;
    throw EIdConnClosedGracefully(
            QStringLiteral("Connection Closed Gracefully. The connection was lost %1 times during \"%2\".")
                    .arg(MaxResends + 1)
                    .arg(shownCommand(*entry).trimmed()));
}

// Nothing arrived for the idle time-out while a login or a sent entry waited for its answer. The
// session is closed and processing stops with the queue kept, as after a failed connect.
void PduLink::onIdleTimeout()
{
    const T_Command *entry = commandInFlight();
    const QString what = loginUnderWay() || !entry
            ? QStringLiteral("the login")
            : QLatin1Char('"') + shownCommand(*entry).trimmed() + QLatin1Char('"');
    const bool reset = entry && neverResent(*entry);
    m_client->clearInputBuffer();
    m_client->disconnectFromDevice();
    LinkReady = true;
    LoggedIn = false;
    if (reset)
        ClearCommandQueue(); // the device is restarting; "reset" is sent once per press
    throw EIdReadTimeout(QStringLiteral("Read timed out. The device did not answer %1 within %2 s.")
                                 .arg(what)
                                 .arg(m_idleTimer.interval() / 1000.0));
}

void PduLink::onStatus(const QString &text)
{
    monitorEvent(QStringLiteral("Status: ") + text);
    if (!m_client->isConnected()) {
        emit connectedChanged(false);
        LoggedIn = false;
    }
}

void PduLink::onTelnetCommand(int command)
{
    switch (static_cast<TelnetCommand>(command)) {
    case TelnetCommand::Echo:
        emit monitorLine(QStringLiteral("Echo"));
        break;
    case TelnetCommand::LocalEcho:
        emit monitorLine(QStringLiteral("LocalEcho"));
        break;
    case TelnetCommand::NoLocalEcho:
        emit monitorLine(QStringLiteral("NoLocalEcho"));
        break;
    }
}

// ---- Received data ----

void PduLink::IdTelnet1DataAvailable(const QByteArray &chunk)
{
    // Every chunk counts as an answer: an archive read that keeps sending rows never times out.
    if (m_idleTimer.isActive())
        m_idleTimer.start();
    if (CurrentTag == ConnectTag) {
        IdTelnetAutoryzacja(chunk);
        return;
    }
    const TagEntry *entry = TagTable::find(CurrentTag);
    if (entry && entry->kind != TagKind::Pause && entry->kind != TagKind::Skip)
        IdTelnetGet_OnlineData(chunk);
    // Otherwise (a pause or skip in flight, nothing started yet) the chunk is dropped whole.
}

void PduLink::IdTelnetGet_OnlineData(const QByteArray &chunk)
{
    const TagEntry *entry = TagTable::find(CurrentTag);
    if (!entry)
        return;
    m_chunkError = nullptr;
    // An archive read brings thousands of rows a second: the clock is read once for a chunk's rows.
    m_chunkYear = workstationYear();

    const char *p = chunk.constData();
    const char *const end = p + chunk.size();
    while (p < end) {
        char byte = *p;
        if (byte == '\r') {
            const bool completed = !ReplyLine.isEmpty();
            m_droppingLine = false; // the next line is assembled again
            if (++p == end) {
                if (completed)
                    handleReplyLine(*entry);
                break;
            }
            // The byte after a CR joins the line the CR has just completed; LF and a second CR do not.
            byte = *p;
            m_lineEndAt = ReplyLine.size();
            if (byte != '\r' && byte != '\n')
                appendToLine(&byte, 1);
            if (completed)
                handleReplyLine(*entry);
            m_lineEndAt = -1;
            if (byte == '>')
                endOfCommand(*entry);
            ++p;
        } else if (byte == '\n') {
            ++p;
        } else if (byte == '>') {
            // The prompt ends the command wherever it stands; it stays in the line buffer.
            appendToLine(&byte, 1);
            endOfCommand(*entry);
            ++p;
        } else {
            const char *run = p + 1;
            while (run < end && *run != '\r' && *run != '\n' && *run != '>')
                ++run;
            appendToLine(p, run - p);
            p = run;
        }
    }

    // Reported once the chunk is done, so that the handler's message box cannot run the scheduler in
    // the middle of the assembly; later errors of the same chunk are not reported again. Both are taken
    // first: the message box may bring the next chunk.
    const std::exception_ptr errors[] = {std::exchange(m_chunkError, nullptr),
                                         std::exchange(m_skippedRowsReport, nullptr)};
    for (const std::exception_ptr &error : errors) {
        if (!error)
            continue;
        try {
            std::rethrow_exception(error);
        } catch (...) {
            reportCurrentException();
        }
    }
}

void PduLink::appendToLine(const char *bytes, qsizetype size)
{
    if (m_droppingLine)
        return;
    if (ReplyLine.size() + size <= MaxReplyLine) {
        ReplyLine.append(bytes, size);
        return;
    }
    m_droppingLine = true;
    ReplyLine.clear();
    ReplyLine.squeeze();
    recordChunkError(std::make_exception_ptr(EIdReadLnMaxLineLengthExceeded(
            QStringLiteral(
                    "Max line length exceeded. A reply line of %1 longer than %2 characters was dropped.")
                    .arg(CurrentTag)
                    .arg(MaxReplyLine))));
}

void PduLink::recordChunkError(std::exception_ptr error)
{
    if (!m_chunkError)
        m_chunkError = std::move(error);
}

// The echo counts only as a whole: it ends the line (at its CR, also when the byte after the CR joined
// the line) or a blank follows it, so "configuration password abc" is no echo of the password "a".
void PduLink::maskSecret(QString &line) const
{
    for (qsizetype at = line.indexOf(m_secretText); at >= 0; at = line.indexOf(m_secretText, at + 1)) {
        const qsizetype end = at + m_secretText.size();
        if (end == line.size() || end == m_lineEndAt || line.at(end) == QLatin1Char(' ')) {
            line.replace(at, m_secretText.size(), m_secretShown);
            at += m_secretShown.size() - 1;
        }
    }
    line.replace(QLatin1Char('"') + m_secret + QLatin1Char('"'), QStringLiteral("\"\""));
}

void PduLink::handleReplyLine(const TagEntry &entry)
{
    if (entry.kind != TagKind::ArchiveRead) {
        QString shown = QString::fromLatin1(ReplyLine);
        // Only an echo of the secret entry's own text is masked (and the value quoted alone, as the
        // device writes values), so a short secret cannot eat the letters of other words.
        if (!m_secret.isEmpty() && secretEntry(CurrentTag))
            maskSecret(shown);
        emit monitorLine(shown);
    }
    if (entry.kind == TagKind::ArchiveRead && !m_decoder) {
        handleArchiveRow(entry);
    } else if (entry.kind == TagKind::Read || entry.kind == TagKind::ArchiveRead) {
        try {
            const ReplyEffect effect = m_decoder ? m_decoder(CurrentTag, ReplyLine, m_state)
                                                 : decodeReplyLine(CurrentTag, ReplyLine, m_state);
            emit replyDecoded(effect, CurrentTag, ReplyLine);
        } catch (...) {
            recordChunkError(std::current_exception());
        }
    }
    ReplyLine.resize(0); // keeps the buffer's capacity for the next line
}

void PduLink::endOfCommand(const TagEntry &entry)
{
    m_idleTimer.stop();
    emit monitorLine(QStringLiteral("End of command ") + CurrentTag);
    queueChanged(); // still counts the entry about to leave
    // A ">" after the command has ended removes the next entry before it is sent.
    if (const T_Command *head = GetCommandFromQueue(); head && LinkReady)
        archiveEntryRemovedUnsent(*head);
    ClearCommandQueue();
    LinkReady = true;
    if (entry.kind == TagKind::ArchiveRead) {
        emit archiveProgressFull(entry.archiveKind);
        archiveReadEnded(entry);
    }
}
