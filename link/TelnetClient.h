#pragma once
// The Telnet client of the session, over QTcpSocket and libtelnet.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <exception>

struct telnet_t;
union telnet_event_t;

// The echo negotiation commands a device sends, as the session reports them.
enum class TelnetCommand {
    Echo, // the device asks us to echo (IAC DO ECHO)
    LocalEcho, // the device stops echoing: echo locally (IAC WONT ECHO)
    NoLocalEcho, // the device echoes what it receives (IAC WILL ECHO)
};

// The Telnet client of the session: a QTcpSocket on the window thread with libtelnet for the protocol
// (IAC parsing and escaping, option negotiation, the terminal type "dumb"). Every socket read is handed
// on as one chunk of data bytes, in arrival order, on the thread that owns the client.
//
// A connect runs in the background, so the window stays responsive; its failure is reported through
// failure() as one of the connection exceptions of Errors.h:
//   refused, host not found, network unreachable, access or resource errors  -> EIdSocketError
//   the connect time-out and any other failed connect                           -> EIdConnectException
//   the peer closing the connection while it is being opened                    -> EIdConnClosedGracefully
//   an address the socket layer cannot use (unsupported operation)             -> EIdNotASocket
// A compression start (IAC SB COMPRESS2) the client never agreed to, as libtelnet reports it, closes the
// session and is reported as EIdTelnetProtocolError; nothing received after it is kept.
// The NUL of a CR NUL pair is dropped; the CR is handed on as a bare CR.
// A write on a connection the peer has left goes into the socket's buffer and is lost, like a write with
// no connection; the loss shows only as the disconnection that follows.
class TelnetClient : public QObject
{
    Q_OBJECT

public:
    explicit TelnetClient(QObject *parent = nullptr);
    ~TelnetClient() override;

    void setHost(const QString &host) { m_host = host; }
    void setPort(quint16 port) { m_port = port; }
    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }
    void setConnectTimeout(int msecs) { m_connectTimeoutMs = msecs; }

    // Starts a connect and returns at once: connected() follows, or failure() when it fails or the
    // connect time-out ends it first.
    void connectToDevice();
    bool isConnected() const;
    // Also while a failure waits to be reported, so that nothing dials again before it is.
    bool isConnecting() const;
    // The last session has closed but its disconnection is not handed on yet; dialling now would let
    // that late event end the new session's login.
    bool isClosing() const;

    // The most bytes one socket read takes; the socket reads no further until they are handed on.
    static constexpr qint64 ReceiveBufferLimit = 64 * 1024;

    // One character of a command line. CR goes out as CR LF until the device has sent its first Telnet
    // command sequence on this connection, as CR alone after that. Nothing happens when not connected.
    void SendCh(char ch);
    void sendText(const QByteArray &text); // SendCh for every byte

    void clearInputBuffer();
    void disconnectFromDevice();

signals:
    // Every signal is delivered from the event loop, in the order the socket saw it, never from inside
    // the socket's own notification, so a handler may throw or open a modal box.
    void connected();
    void disconnected(bool byPeer); // byPeer: the device closed, not disconnectFromDevice()
    void status(const QString &text);
    void telnetCommand(TelnetCommand command);
    void dataAvailable(const QByteArray &chunk);
    void failure(std::exception_ptr error); // rethrown by the receiver

private:
    static void eventTrampoline(telnet_t *telnet, telnet_event_t *event, void *userData);
    void handleEvent(telnet_event_t *event);
    void onReadyRead();
    void onStateChanged(QAbstractSocket::SocketState state);
    void failConnect(QAbstractSocket::SocketError error);
    void scanCommands(const QByteArray &raw);
    void refuseCompression(qsizetype eventsBefore);
    void appendData(const char *data, qsizetype size);
    void resetProtocol();
    void finishDisconnect();
    void writeRaw(const char *data, size_t size);

    struct Event
    {
        enum Kind { Connected, Disconnected, Status, Command, Data, Failure } kind;
        QByteArray data; // Data: the chunk; Status: the text (UTF-8)
        int value = 0; // Disconnected: by peer; Command: the TelnetCommand
        std::exception_ptr error = nullptr; // Failure
    };
    void post(Event event);
    void postStatus(const QString &text);
    void postCommand(TelnetCommand command);
    void deliverOne();
    bool pending(int kind) const;

    QTcpSocket m_socket;
    QList<Event> m_events;
    bool m_deliveryPosted = false;
    bool m_closingByUs = false;
    telnet_t *m_telnet = nullptr;
    QString m_host;
    quint16 m_port = 23;
    int m_connectTimeoutMs = 10000;
    QByteArray m_received; // data bytes of the socket read being decoded
    bool m_seenCommand = false; // the device has sent a Telnet command sequence on this connection
    bool m_compressionStarted = false; // libtelnet reported a compression start in the read being decoded
    bool m_afterCr = false; // the last data byte handed on was CR
    bool m_sessionOpen = false; // connected() was reported and disconnected() not yet
    bool m_discarding = false; // the input buffer is being cleared
    bool m_connecting = false; // a connect has started and neither succeeded nor failed
    bool m_readDeferred = false; // a read waits until the chunk before it has been handed on
    QTimer m_connectTimer;
    // Scanner of IAC sequences in the raw stream, for the echo reports and the CR rule.
    enum class Scan { Data, Iac, Option, Sub, SubIac } m_scan = Scan::Data;
    unsigned char m_scanVerb = 0;
};
