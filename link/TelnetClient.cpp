// The Telnet client: the socket, libtelnet's events and the option negotiation.
#include "TelnetClient.h"

#include "Errors.h"

#include <libtelnet.h>

#include <algorithm>
#include <utility>

namespace {

// Options we take part in; libtelnet refuses every other one. The device may echo and suppress go-ahead;
// we announce the terminal type (answered "dumb") and suppress go-ahead, and never echo ourselves.
const telnet_telopt_t Options[] = {
        {TELNET_TELOPT_TTYPE, TELNET_WILL, TELNET_DONT},
        {TELNET_TELOPT_ECHO, TELNET_WONT, TELNET_DO},
        {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
        {-1, 0, 0},
};

// What the client answers when the device asks for the terminal type.
const char TerminalType[] = "dumb";

constexpr unsigned char Iac = 255;
constexpr unsigned char Sb = 250;
constexpr unsigned char Se = 240;
constexpr unsigned char Will = 251;
constexpr unsigned char Wont = 252;
constexpr unsigned char Do = 253;
constexpr unsigned char Dont = 254;
constexpr unsigned char EchoOption = 1;

// Socket errors as Windows Sockets numbers, so that a message reads the same on every workstation.
struct SocketErrorText
{
    QAbstractSocket::SocketError error;
    int code;
    const char *text;
};

const SocketErrorText SocketErrors[] = {
        {QAbstractSocket::ConnectionRefusedError, 10061, "Connection refused."},
        {QAbstractSocket::HostNotFoundError, 11001, "Host not found."},
        {QAbstractSocket::NetworkError, 10051, "Network is unreachable."},
        {QAbstractSocket::SocketAccessError, 10013, "Permission denied."},
        {QAbstractSocket::SocketResourceError, 10055, "No buffer space available."},
        {QAbstractSocket::SocketAddressNotAvailableError, 10049, "Cannot assign requested address."},
};

std::exception_ptr connectFailure(QAbstractSocket::SocketError error, const QString &detail)
{
    for (const SocketErrorText &known : SocketErrors) {
        if (known.error == error)
            return std::make_exception_ptr(EIdSocketError(
                    QStringLiteral("Socket Error # %1 %2").arg(known.code).arg(QLatin1String(known.text))));
    }
    switch (error) {
    case QAbstractSocket::SocketTimeoutError:
        return std::make_exception_ptr(EIdConnectException(QStringLiteral("Connect timed out.")));
    case QAbstractSocket::RemoteHostClosedError:
        return std::make_exception_ptr(
                EIdConnClosedGracefully(QStringLiteral("Connection Closed Gracefully.")));
    case QAbstractSocket::UnsupportedSocketOperationError:
        return std::make_exception_ptr(
                EIdNotASocket(QStringLiteral("Socket operation on non-socket. ") + detail));
    default:
        return std::make_exception_ptr(EIdConnectException(QStringLiteral("Connect failed. ") + detail));
    }
}

} // namespace

TelnetClient::TelnetClient(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &TelnetClient::onReadyRead);
    connect(&m_socket, &QTcpSocket::stateChanged, this, &TelnetClient::onStateChanged);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TelnetClient::finishDisconnect);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &TelnetClient::failConnect);
    m_socket.setReadBufferSize(ReceiveBufferLimit);
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this,
            [this] { failConnect(QAbstractSocket::SocketTimeoutError); });
    resetProtocol();
}

TelnetClient::~TelnetClient()
{
    m_socket.disconnect(this);
    m_socket.abort();
    if (m_telnet)
        telnet_free(m_telnet);
}

void TelnetClient::resetProtocol()
{
    if (m_telnet)
        telnet_free(m_telnet);
    m_telnet = telnet_init(Options, &TelnetClient::eventTrampoline, 0, this);
    m_seenCommand = false;
    m_compressionStarted = false;
    m_afterCr = false;
    m_scan = Scan::Data;
    m_scanVerb = 0;
    m_received.clear();
}

void TelnetClient::connectToDevice()
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        disconnectFromDevice(); // a half-closed socket from the last session
    resetProtocol();
    m_events.removeIf([](const Event &event) { return event.kind == Event::Data; });
    m_readDeferred = false;
    m_connecting = true;
    m_connectTimer.start(m_connectTimeoutMs);
    m_socket.connectToHost(m_host, m_port);
}

void TelnetClient::failConnect(QAbstractSocket::SocketError error)
{
    if (!m_connecting)
        return; // an error of an open session shows as its disconnection
    m_connecting = false;
    m_connectTimer.stop();
    const QString detail = m_socket.errorString();
    m_closingByUs = true;
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    m_closingByUs = false;
    post({Event::Failure, {}, 0, connectFailure(error, detail)});
}

bool TelnetClient::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void TelnetClient::SendCh(char ch)
{
    if (!isConnected())
        return;
    if (ch == '\r' && !m_seenCommand)
        telnet_send(m_telnet, "\r\n", 2);
    else
        telnet_send(m_telnet, &ch, 1); // libtelnet doubles an IAC byte
}

void TelnetClient::sendText(const QByteArray &text)
{
    for (char ch : text)
        SendCh(ch);
}

void TelnetClient::clearInputBuffer()
{
    // Bytes already received are dropped without being decoded or handed on.
    m_discarding = true;
    m_socket.readAll();
    m_discarding = false;
    m_received.clear();
    m_afterCr = false;
    m_events.removeIf([](const Event &event) { return event.kind == Event::Data; });
}

void TelnetClient::disconnectFromDevice()
{
    m_connecting = false;
    m_connectTimer.stop();
    m_readDeferred = false;
    m_closingByUs = true;
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    finishDisconnect();
    m_closingByUs = false;
}

void TelnetClient::finishDisconnect()
{
    if (!m_sessionOpen)
        return;
    m_sessionOpen = false;
    post({Event::Disconnected, {}, m_closingByUs ? 0 : 1});
}

void TelnetClient::postStatus(const QString &text)
{
    post({Event::Status, text.toUtf8(), 0});
}

void TelnetClient::postCommand(TelnetCommand command)
{
    post({Event::Command, {}, static_cast<int>(command)});
}

void TelnetClient::post(Event event)
{
    m_events.append(std::move(event));
    if (!m_deliveryPosted) {
        m_deliveryPosted = true;
        QMetaObject::invokeMethod(this, &TelnetClient::deliverOne, Qt::QueuedConnection);
    }
}

// One event per posted call: when a handler throws, the exception leaves through the application
// object and the events behind it are still delivered.
void TelnetClient::deliverOne()
{
    m_deliveryPosted = false;
    if (m_events.isEmpty())
        return;
    const Event event = m_events.takeFirst();
    if (!m_events.isEmpty()) {
        m_deliveryPosted = true;
        QMetaObject::invokeMethod(this, &TelnetClient::deliverOne, Qt::QueuedConnection);
    }
    switch (event.kind) {
    case Event::Connected:
        emit connected();
        break;
    case Event::Disconnected:
        emit disconnected(event.value != 0);
        break;
    case Event::Status:
        emit status(QString::fromUtf8(event.data));
        break;
    case Event::Command:
        emit telnetCommand(static_cast<TelnetCommand>(event.value));
        break;
    case Event::Data:
        emit dataAvailable(event.data);
        // The socket stopped at its buffer limit while this chunk waited: read on now.
        if (m_readDeferred && !pending(Event::Data)) {
            m_readDeferred = false;
            onReadyRead();
        }
        break;
    case Event::Failure:
        emit failure(event.error);
        break;
    }
}

bool TelnetClient::pending(int kind) const
{
    return std::any_of(m_events.cbegin(), m_events.cend(),
                       [kind](const Event &event) { return event.kind == kind; });
}

bool TelnetClient::isConnecting() const
{
    return m_connecting || pending(Event::Failure);
}

bool TelnetClient::isClosing() const
{
    return pending(Event::Disconnected);
}

void TelnetClient::onStateChanged(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::HostLookupState:
        postStatus(QStringLiteral("Resolving hostname %1.").arg(m_host));
        break;
    case QAbstractSocket::ConnectingState:
        postStatus(QStringLiteral("Connecting to %1.").arg(m_host));
        break;
    case QAbstractSocket::ConnectedState:
        m_connecting = false;
        m_connectTimer.stop();
        postStatus(QStringLiteral("Connected."));
        m_sessionOpen = true;
        post({Event::Connected, {}, 0});
        break;
    case QAbstractSocket::ClosingState:
        postStatus(QStringLiteral("Disconnecting."));
        break;
    case QAbstractSocket::UnconnectedState:
        postStatus(QStringLiteral("Disconnected."));
        if (m_connecting)
            failConnect(m_socket.error());
        finishDisconnect();
        break;
    default:
        break;
    }
}

void TelnetClient::onReadyRead()
{
    if (m_discarding)
        return;
    // One chunk at a time: while one waits to be handed on, the socket buffers at most its limit and
    // the device is held back by TCP itself.
    if (pending(Event::Data)) {
        m_readDeferred = true;
        return;
    }
    const QByteArray raw = m_socket.read(ReceiveBufferLimit);
    if (raw.isEmpty())
        return;
    m_received.clear();
    const qsizetype eventsBefore = m_events.size();
    scanCommands(raw);
    telnet_recv(m_telnet, raw.constData(), size_t(raw.size()));
    if (m_compressionStarted) {
        refuseCompression(eventsBefore);
        return;
    }
    if (!m_received.isEmpty())
        post({Event::Data, std::exchange(m_received, QByteArray()), 0});
    if (m_socket.bytesAvailable() > 0)
        m_readDeferred = true;
}

// The device started compression (MCCP2), which we never agree to. libtelnet has inflated the rest of
// the read in the same call, and the event handler kept none of it; the data before the start goes on,
// then the error, and the session ends with libtelnet's inflate stream freed, so that it is fed nothing
// more.
void TelnetClient::refuseCompression(qsizetype eventsBefore)
{
    // The echo commands the scan found in this read may lie in the compressed bytes.
    m_events.erase(std::remove_if(m_events.begin() + eventsBefore, m_events.end(),
                                  [](const Event &event) { return event.kind == Event::Command; }),
                   m_events.end());
    if (!m_received.isEmpty())
        post({Event::Data, std::exchange(m_received, QByteArray()), 0});
    post({Event::Failure,
          {},
          0,
          std::make_exception_ptr(EIdTelnetProtocolError(
                  QStringLiteral("Telnet protocol error: the device started compressed data (COMPRESS2) "
                                 "that was never agreed. The connection was closed.")))});
    disconnectFromDevice();
    resetProtocol();
}

// Follows the IAC sequences of the raw stream next to libtelnet: libtelnet reports only the option
// changes it accepts, but every echo command the device sends is reported, and the first sequence of
// any kind switches the CR rule.
void TelnetClient::scanCommands(const QByteArray &raw)
{
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        switch (m_scan) {
        case Scan::Data:
            if (byte == Iac)
                m_scan = Scan::Iac;
            break;
        case Scan::Iac:
            if (byte == Iac) { // an escaped data byte 255
                m_scan = Scan::Data;
                break;
            }
            m_seenCommand = true;
            if (byte >= Will && byte <= Dont) {
                m_scanVerb = byte;
                m_scan = Scan::Option;
            } else {
                m_scan = byte == Sb ? Scan::Sub : Scan::Data;
            }
            break;
        case Scan::Option:
            m_scan = Scan::Data;
            if (byte == EchoOption) {
                if (m_scanVerb == Will)
                    postCommand(TelnetCommand::NoLocalEcho);
                else if (m_scanVerb == Wont)
                    postCommand(TelnetCommand::LocalEcho);
                else if (m_scanVerb == Do)
                    postCommand(TelnetCommand::Echo);
            }
            break;
        case Scan::Sub:
            if (byte == Iac)
                m_scan = Scan::SubIac;
            break;
        case Scan::SubIac:
            m_scan = byte == Se ? Scan::Data : Scan::Sub;
            break;
        }
    }
}

void TelnetClient::eventTrampoline(telnet_t *, telnet_event_t *event, void *userData)
{
    static_cast<TelnetClient *>(userData)->handleEvent(event);
}

void TelnetClient::handleEvent(telnet_event_t *event)
{
    // libtelnet reports the compression start before it inflates anything; whatever it hands over after
    // it (inflated data, answers to inflated negotiation) is dropped.
    if (m_compressionStarted)
        return;
    switch (event->type) {
    case TELNET_EV_DATA:
        appendData(event->data.buffer, qsizetype(event->data.size));
        break;
    case TELNET_EV_COMPRESS:
        if (event->compress.state)
            m_compressionStarted = true;
        break;
    case TELNET_EV_SEND:
        writeRaw(event->data.buffer, event->data.size);
        break;
    case TELNET_EV_TTYPE:
        if (event->ttype.cmd == TELNET_TTYPE_SEND)
            telnet_ttype_is(m_telnet, TerminalType);
        break;
    default:
        // Protocol warnings and errors of a confused device: libtelnet resynchronises on the next byte.
        break;
    }
}

// A bare CR travels as CR NUL (RFC 854): the NUL is no data, also when the CR came in the read before.
void TelnetClient::appendData(const char *data, qsizetype size)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == '\0' && m_afterCr) {
            m_received.append(data + from, i - from);
            from = i + 1;
        }
        m_afterCr = data[i] == '\r';
    }
    m_received.append(data + from, size - from);
}

void TelnetClient::writeRaw(const char *data, size_t size)
{
    // A connected socket buffers every write, so it cannot fail here; a broken connection shows as the
    // socket's disconnection instead.
    if (isConnected())
        m_socket.write(data, qint64(size));
}
