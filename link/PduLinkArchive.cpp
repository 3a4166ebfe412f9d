// The link's side of the archive downloads: which download an archive entry belongs to, its rows to that
// download's sink, a read sent again after the link dropped, the end of a read and a cancelled read.
#include "PduLink.h"

#include "ErrorHandler.h"
#include "Errors.h"
#include "TagTable.h"

#include <QStringList>

namespace {

// How the skipped-row report names each cause, by PduLink::SkipCause.
const char *const SkipCauseTexts[] = {"too short", "whose time stamp did not read"};

// A row shorter than this is refused for its length: measurement and events rows are read whole, a
// settings row needs its time stamp only.
qsizetype fullRowWidth(int kind)
{
    switch (kind) {
    case ArchiveMeasurements:
        return MeasurementLineWidth;
    case ArchiveEvents:
        return EventsLineWidth;
    default:
        return TimeStampWidth;
    }
}

} // namespace

void PduLink::PutArchiveDownload(std::weak_ptr<ArchiveSink> sink, const std::array<ArchiveEntry, 3> &entries)
{
    ArchiveDownload download;
    download.sink = std::move(sink);
    m_archiveDownloads.push_back(std::move(download));
    for (const ArchiveEntry &entry : entries)
        PutCommandToQueue(entry.tag, entry.text);
}

PduLink::ArchiveDownload *PduLink::claimArchiveDownload(int kind)
{
    if (m_archiveDownloads.empty() || m_archiveDownloads.front().nextKind != kind)
        return nullptr;
    ArchiveDownload &download = m_archiveDownloads.front();
    download.nextKind = kind + 1;
    download.skipped = {};
    return &download;
}

void PduLink::archiveEntryStarting(const T_Command &entry, const TagEntry *known)
{
    const int kind = known ? known->archiveKind : 0;
    if (kind != 0 && &entry == m_archiveEntry && kind == m_archiveKind) {
        // The same entry again: the link dropped while its read was in flight, and the device sends
        // the period from its start. What came of the first sending is removed, so no row counts twice.
        if (m_archiveDownload) {
            if (const auto sink = m_archiveDownload->sink.lock())
                sink->removeRowsOfKind(kind);
            if (kind == ArchiveEvents)
                m_archiveDownload->PrevArchiveEvents = TEventsRec {};
            m_archiveDownload->skipped = {};
            m_archiveDownload->shownProgress[size_t(kind)] = 0;
            emit archiveProgress(kind, 0);
        }
        return;
    }
    // A read that left the queue without its ">" has ended all the same: its window must not wait for it.
    if (m_archiveDownload)
        archiveKindCompleted(m_archiveKind);
    m_archiveEntry = kind != 0 ? &entry : nullptr;
    m_archiveKind = kind;
    if (kind == 0)
        return;
    // Downloads queue their three entries in kind order and the queue keeps its order, so the entry
    // belongs to the oldest download that has not started this kind. An archive entry queued by other
    // means belongs to none: its rows are dropped.
    m_archiveDownload = claimArchiveDownload(kind);
    if (known->kind == TagKind::Skip)
        archiveKindCompleted(kind);
}

void PduLink::handleArchiveRow(const TagEntry &entry)
{
    if (isNoDataRow(ReplyLine)) {
        emit monitorLine(QString::fromLatin1(NoDataText));
        return;
    }
    const std::shared_ptr<ArchiveSink> sink = m_archiveDownload ? m_archiveDownload->sink.lock() : nullptr;
    if (!sink)
        return;
    const int kind = entry.archiveKind;
    TDateTime time = 0;
    try {
        switch (kind) {
        case ArchiveMeasurements:
            time = IdTelnetGet_Archive(ReplyLine, *sink, m_chunkYear);
            break;
        case ArchiveEvents:
            time = IdTelnetGet_ArchiveEvents(ReplyLine, *sink, m_archiveDownload->PrevArchiveEvents,
                                             m_chunkYear);
            break;
        default:
            time = IdTelnetGet_ArchiveSet(ReplyLine, *sink, m_chunkYear);
            break;
        }
    } catch (const KeltaError &error) {
        // One bad row loses only itself; the operator hears of it once, when the read ends.
        ArchiveDownload::SkippedRows &skipped =
                m_archiveDownload
                        ->skipped[ReplyLine.size() < fullRowWidth(kind) ? RowTooShort : RowStampUnread];
        if (skipped.count++ == 0)
            skipped.firstError = error.Message();
        return;
    }
    const int value = ArchiveProgressValue(sink->PeriodStart(), sink->PeriodStop(), time);
    int &shown = m_archiveDownload->shownProgress[size_t(kind)];
    if (value != shown) {
        shown = value;
        emit archiveProgress(kind, value);
    }
}

void PduLink::archiveReadEnded(const TagEntry &entry)
{
    m_archiveEntry = nullptr; // it leaves the queue

    if (!m_archiveDownload)
        return;
    // Reported once the chunk is done, after the chunk's own error if it had one.
    QStringList causes;
    int skipped = 0;
    for (const SkipCause cause : {RowTooShort, RowStampUnread}) {
        const ArchiveDownload::SkippedRows &rows = m_archiveDownload->skipped[cause];
        if (rows.count == 0)
            continue;
        skipped += rows.count;
        causes << QStringLiteral("%1 %2 (%3)")
                          .arg(rows.count)
                          .arg(QLatin1String(SkipCauseTexts[cause]), rows.firstError);
    }
    if (skipped > 0) {
        m_skippedRowsReport =
                std::make_exception_ptr(EConvertError(QStringLiteral("%1: %2 archive row(s) skipped: %3")
                                                              .arg(CurrentTag)
                                                              .arg(skipped)
                                                              .arg(causes.join(QStringLiteral(", ")))));
    }
    archiveKindCompleted(entry.archiveKind);
}

void PduLink::archiveKindCompleted(int kind)
{
    ArchiveDownload *download = std::exchange(m_archiveDownload, nullptr);
    if (!download)
        return;
    if (const auto sink = download->sink.lock())
        sink->kindCompleted(kind);
    if (kind == ArchiveSettings) {
        m_archiveDownloads.pop_front(); // the download is the front one
        emit archiveDownloadFinished();
    }
}

// The entry left the queue without being started: its kind has ended all the same, so the download
// neither waits for it nor hands the next kind's rows to no one.
void PduLink::archiveEntryRemovedUnsent(const T_Command &entry)
{
    const TagEntry *known = TagTable::find(entry.Tag);
    const int kind = known ? known->archiveKind : 0;
    ArchiveDownload *download = kind != 0 ? claimArchiveDownload(kind) : nullptr;
    if (!download)
        return;
    m_archiveDownload = download;
    archiveKindCompleted(kind);
}

void PduLink::archiveQueueCleared()
{
    m_archiveDownloads.clear();
    m_archiveDownload = nullptr;
    m_archiveEntry = nullptr;
    // Whatever still arrives for a cancelled archive read is dropped: it can neither fill the sink nor
    // end the next entry with its ">".
    const TagEntry *known = TagTable::find(CurrentTag);
    if (known && known->kind == TagKind::ArchiveRead)
        CurrentTag.clear();
}
