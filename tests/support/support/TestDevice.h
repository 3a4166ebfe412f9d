#pragma once

#include "DeviceArchive.h"
#include "DeviceStore.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <memory>

class QTcpSocket;

// A small PDU on loopback for the tests: a QTcpServer in the test process that speaks Telnet (it offers
// echo and go-ahead suppression and asks for the terminal type), asks "login:" and "password:", answers
// ">" or "Invalid", and replies to the reads, writes and archive requests in the device's line formats.
// Switches make it misbehave the ways that matter to the link.
class TestDevice : public QObject
{
    Q_OBJECT

public:
    explicit TestDevice(QObject *parent = nullptr);
    ~TestDevice() override;

    quint16 port() const;
    QString address() const { return QStringLiteral("127.0.0.1"); }

    // Accounts and answers.
    QString login = QStringLiteral("admin");
    QString password = QStringLiteral("secret");
    // Telnet option negotiation sent when a client connects (IAC WILL ECHO, IAC WILL SGA, IAC DO TTYPE);
    // empty: a device that never sends a Telnet command.
    QByteArray negotiation;
    bool echoCommands = false; // echo every received command line before its reply
    bool invalidLogin = false; // answer "Invalid" whatever the account
    bool loginPromptNever = false; // ask nothing after the connection is made
    QByteArray greeting = "\r\nKELTA PDU QELM-K7\r\nlogin: "; // written after the negotiation
    bool commandPromptNever = false; // never end a command reply with ">"
    bool closeOnAccept = false; // close every connection as soon as it is made
    // End the session on "quit", silently: whatever the device said then would be handled under the
    // tag of the last command.
    bool closeOnQuit = true;
    // Close the connection once, on receiving this command line, before any reply (empty: never).
    QString closeOnceOnCommand;
    // Close the connection once, on the first command line that begins with this text, after writing
    // only the first closeMidReplyBytes bytes of its reply (empty: never).
    QString closeOnceMidReplyOn;
    int closeMidReplyBytes = 0;
    // Close the connection on every command line but "quit", before any reply.
    bool closeOnEveryCommand = false;
    // Start compression (compressionStart, never negotiated) before every reply and send the reply
    // deflated. With compressionPaddingBytes, deflated zeros follow the reply until the stream is that
    // long: a bomb, each MB of it inflating to about 1 GB.
    bool compressReplies = false;
    QByteArray compressionStart; // IAC SB COMPRESS2 IAC SE
    qsizetype compressionPaddingBytes = 0;
    // Wait this long before the first byte of the reply to every command line that begins with
    // slowReplyOn (empty: never), as a device gathering a long archive period does.
    QString slowReplyOn;
    int slowReplyDelayMs = 0;
    int archiveRows = 5;
    // The writes taken so far; the settings, configuration and clock replies show them.
    DeviceStore store;
    // Archive requests over a period ("--from D/H --to D/H") are answered from here.
    DeviceArchive archive;

    // Split the device's writes (prompts and replies): each is written in pieces that end at these
    // offsets (counted from its start, prompt included), one piece per short pause.
    QList<int> splitOffsets;
    // Every reply written one byte per piece.
    bool splitEveryByte = false;
    // Whether the two switches above also cut the login exchange's prompts. A test of split replies
    // turns this off: whenever its session ends between two commands (the "quit" of a queue that ran
    // dry), the next login would otherwise meet a split prompt, which is never answered.
    bool splitLoginPrompts = true;

    // A reply body (lines without line ends) for a command line, in place of the built-in one.
    void setReply(const QString &command, const QList<QByteArray> &lines);
    void setRawReply(const QString &command, const QByteArray &bytes); // written as is, prompt included

    // What the device saw.
    int connectionCount() const { return m_connections; }
    int openConnections() const;
    QList<QString> commands; // command lines after login, in order ("quit" included)
    QList<QString> loginAnswers; // the two answers of the login exchange, in order
    QByteArray terminalType; // the answer to the terminal-type question
    QByteArray rawReceived; // every byte received, Telnet sequences included
    QList<QByteArray> lineEnds; // the line end of each received line ("\r\n", "\r" or "\r\0")

    void closeAll();

    // Built-in reply lines, also used by tests to know what to expect.
    static QByteArray measurementLine();
    static QByteArray eventsLine();
    static QByteArray settingsLine();
    static QByteArray clockLine();
    static QByteArray sdCardLine();
    static QByteArray configurationLine(const QString &key, const QString &value);
    static QList<QByteArray> archiveLines(const QString &command, int rows);

signals:
    void commandReceived(const QString &command);

private:
    struct Session;
    void onNewConnection();
    void onReadyRead(Session *session);
    void handleLine(Session *session, const QByteArray &line);
    enum class Write { Reply, LoginPrompt };
    void writeReply(Session *session, const QByteArray &bytes, Write kind = Write::Reply);
    void writePieces(Session *session, QList<QByteArray> pieces);
    void writeNextPiece(std::weak_ptr<Session> session);
    QList<QByteArray> replyFor(const QString &command) const;
    QByteArray compressed(const QByteArray &bytes) const; // the compression start and the zlib stream

    QTcpServer m_server;
    QList<std::shared_ptr<Session>> m_sessions;
    QHash<QString, QList<QByteArray>> m_replies;
    QHash<QString, QByteArray> m_rawReplies;
    int m_connections = 0;
};
