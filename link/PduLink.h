#pragma once
// The device link, a QObject that owns the queue, the session and the current records.

#include "ArchiveDecoders.h"
#include "CommandQueue.h"
#include "Decoders.h"
#include "Records.h"
#include "Timing.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

class TelnetClient;
struct TagEntry;

// What the connection box of the main window holds when a session is opened.
struct ConnectionBox
{
    QString address; // Edit24
    QString port; // Edit34
    QString login; // Edit22
    QString passwordBox; // Edit23: only tested for being non-empty, never sent
};

// The device link: the command queue and its scheduler, the Telnet session with its login exchange,
// the reply assembly and its dispatch to the decoders. It owns the link flags and the current records.
// Everything runs on the thread that owns the object (the window thread); the window shows what the
// link reports through the signals below. Methods keep the names the main window's handlers have.
class PduLink : public QObject
{
    Q_OBJECT

public:
    explicit PduLink(const LinkTiming &timing = {}, QObject *parent = nullptr);
    ~PduLink() override;

    // The connection box is read when a session is opened; the password answered at "password:" is the
    // stored password of the device the address book opened last.
    void setConnectionBoxSource(std::function<ConnectionBox()> source);
    // The box as it was when the last session was opened: the device its replies come from.
    const ConnectionBox &sessionBox() const { return m_openedBox; }
    void setDevicePassword(const QString &password);

    // The decoder the dispatch hands completed lines to: decodeReplyLine unless replaced.
    using LineDecoder =
            std::function<ReplyEffect(const QString &tag, const QByteArray &line, DeviceState &state)>;
    void setLineDecoder(LineDecoder decoder);

    // Queue.
    void PutCommandToQueue(const QString &tag, const QString &text);
    int CommandInQueue() const;
    const T_Command *GetCommandFromQueue() const;
    bool ClearCommandQueue(); // removes the head entry only

    // Scheduler and toolbar actions.
    void Timer3Timer();
    void DoNextCommand();
    void Timer4Timer();
    void BitBtn10Click(); // "Start"/"Stop"
    void BitBtn13Click(); // "Clear Queue"
    void startScheduler(); // Timer3 on (it is on from construction)
    void stopScheduler(); // Timer3 off, for the window's close

    // Polling.
    void GetData_();
    void GetAllData_();

    // Session.
    void PDUConnect();
    void IdTelnet1WyslijKomende(const QString &text);
    void IdTelnetAutoryzacja(const QByteArray &chunk);

    // Received data.
    void IdTelnet1DataAvailable(const QByteArray &chunk);
    void IdTelnetGet_OnlineData(const QByteArray &chunk);

    // Archive downloads (PduLinkArchive.cpp). Queues the three entries of one download, in the order
    // measurements, events, settings (each its archive read or its skip entry), and hands the rows of its
    // reads to the sink while the sink lives; rows of a download whose sink is gone are dropped.
    struct ArchiveEntry
    {
        QString tag;
        QString text;
    };
    void PutArchiveDownload(std::weak_ptr<ArchiveSink> sink, const std::array<ArchiveEntry, 3> &entries);
    // Downloads queued whose settings entry has not completed.
    int archiveDownloadsRunning() const { return int(m_archiveDownloads.size()); }

    // Link state (window thread only).
    bool QueueRunning = true;
    bool LinkReady = true;
    bool LoggedIn = false;
    QString CurrentTag;

    DeviceState &state() { return m_state; }
    const DeviceState &state() const { return m_state; }
    TelnetClient &client() { return *m_client; }
    const LinkTiming &timing() const { return m_timing; }
    const QByteArray &replyLine() const { return ReplyLine; }
    QTimer &Timer3() { return m_timer3; }
    QTimer &Timer4() { return m_timer4; }

    // The longest reply line kept; a longer one is dropped whole and reported once.
    static constexpr qsizetype MaxReplyLine = 64 * 1024;
    // How often an entry cut off by a lost connection goes out again before processing stops.
    static constexpr int MaxResends = 2;

signals:
    void monitorLine(const QString &line);
    void queueCountChanged(int count); // "CmdQueue: " + count
    void queueRunningShown(bool running); // every tick: "Stop" when running, "Start" otherwise
    void connectedChanged(bool connected); // the connection LED (AppConnected)
    void queueCleared(); // "Clear Queue" ran: autorefresh off, archive Cancel off
    void messageRequested(const QString &text, int kind); // operator errors found by the link itself
    // 1 measurements, 2 events, 3 settings: the end of the kind's archive read, or its skip entry
    // starting (plShapeProgress1..3 to their maximum).
    void archiveProgressFull(int kind);
    // A row of a download moved its kind's bar (1..3) to value (0..100).
    void archiveProgress(int kind, int value);
    // The settings entry of a download has completed: its read's ">" or its skip entry.
    void archiveDownloadFinished();
    void replyDecoded(ReplyEffect effect, const QString &tag, const QByteArray &line);

private:
    void onConnected();
    void onDisconnected(bool byPeer);
    void onStatus(const QString &text);
    void onTelnetCommand(int command);
    void onIdleTimeout();

    const T_Command *commandInFlight() const;
    // A session is being opened and its login has not completed.
    bool loginUnderWay() const;
    void entryCutOff();
    QString shownCommand(const T_Command &entry) const; // as the monitor shows its start
    void appendToLine(const char *bytes, qsizetype size);
    void maskSecret(QString &line) const;
    void recordChunkError(std::exception_ptr error);

    void monitorEvent(const QString &text); // with the time prefix "hh:nn:ss:"
    void queueChanged();
    void handleReplyLine(const TagEntry &entry);
    void endOfCommand(const TagEntry &entry);

    // Archive downloads (PduLinkArchive.cpp).
    struct ArchiveDownload
    {
        std::weak_ptr<ArchiveSink> sink;
        int nextKind = ArchiveMeasurements; // the kind whose entry starts next
        TEventsRec PrevArchiveEvents; // zero-filled for every download
        std::array<int, 4> shownProgress = {-1, -1, -1, -1}; // by kind: the bar value last reported
        // The rows of the read in flight that were skipped, by cause (SkipCause).
        struct SkippedRows
        {
            int count = 0;
            QString firstError; // the first such row's own error
        };
        std::array<SkippedRows, 2> skipped;
    };
    enum SkipCause { RowTooShort, RowStampUnread };
    // The front download, when its next kind is this one: it takes the entry, and its next kind moves on.
    ArchiveDownload *claimArchiveDownload(int kind);
    void archiveEntryStarting(const T_Command &entry, const TagEntry *known);
    void handleArchiveRow(const TagEntry &entry);
    void archiveReadEnded(const TagEntry &entry);
    void archiveKindCompleted(int kind);
    void archiveEntryRemovedUnsent(const T_Command &entry);
    void archiveQueueCleared();
    std::deque<ArchiveDownload> m_archiveDownloads;
    ArchiveDownload *m_archiveDownload = nullptr; // the download of the archive entry in flight
    const T_Command *m_archiveEntry = nullptr; // the archive entry in flight, to know it sent again
    int m_archiveKind = 0; // its kind

    LinkTiming m_timing;
    DeviceState m_state;
    CommandQueue m_queue;
    std::unique_ptr<TelnetClient> m_client;
    std::function<ConnectionBox()> m_connectionBox;
    QString m_devicePassword;
    LineDecoder m_decoder;
    QByteArray ReplyLine;
    ConnectionBox m_openedBox; // the box of the session being opened, for "Connected to "
    // The secret entry in flight: its text, that text without the value, the value.
    QString m_secretText;
    QString m_secretShown;
    QString m_secret;
    bool m_quitSent = false; // "quit" has gone out on the logged-in session
    bool m_droppingLine = false; // the line being received passed MaxReplyLine
    // Where the CR stood in the line being handled, when the byte after it joined the line; -1 otherwise.
    qsizetype m_lineEndAt = -1;
    std::exception_ptr m_chunkError; // the first decoder error of the chunk being assembled
    std::exception_ptr m_skippedRowsReport; // of the archive read that ended in the chunk being assembled
    int m_chunkYear = 0; // the workstation's year for the archive rows of the chunk being assembled
    QTimer m_timer3;
    QTimer m_timer4;
    QTimer m_idleTimer;
};
