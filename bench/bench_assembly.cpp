// Reply assembly and dispatch throughput for archive-sized replies: rows cut into lines, handed to the
// archive decoders and counted off at the prompt, with no monitor echo (archive rows are not shown).
#include "PduLink.h"
#include "TagTable.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

QByteArray hex4(int value)
{
    return QByteArray::number(value & 0xFFFF, 16).toUpper().rightJustified(4, '0');
}

QByteArray measurementRow(int index)
{
    QByteArray row = "250314" + QByteArray::number(10 + index / 3600 % 14)
            + QByteArray::number(10 + index / 60 % 50) + QByteArray::number(10 + index % 50);
    for (int slot = 0; slot < 8; ++slot)
        row += hex4(index * 7 + slot * 31);
    row += hex4(230) + hex4(235) + hex4(450) + "0000";
    return row;
}

QByteArray settingsRow(int index)
{
    QByteArray row = measurementRow(index).left(12) + "FF";
    while (row.size() < 320)
        row += hex4(index + row.size());
    while (row.size() < 512)
        row += "41";
    while (row.size() < 536)
        row += "0A";
    return row;
}

// One archive reply as the device sends it, cut into reads of a typical segment size.
QList<QByteArray> archiveReply(int rows, bool settings)
{
    QByteArray reply = "\r\n";
    for (int i = 0; i < rows; ++i)
        reply += (settings ? settingsRow(i) : measurementRow(i)) + "\r\n";
    reply += ">";
    QList<QByteArray> chunks;
    constexpr int Segment = 1448;
    for (qsizetype at = 0; at < reply.size(); at += Segment)
        chunks.append(reply.mid(at, Segment));
    return chunks;
}

// One archive read after another through the link; the decoder is the program's own unless given.
void run(benchmark::State &state, const char *tag, bool settings, PduLink::LineDecoder decoder = {})
{
    PduLink link;
    link.stopScheduler();
    link.QueueRunning = false;
    if (decoder)
        link.setLineDecoder(std::move(decoder));
    const QList<QByteArray> chunks = archiveReply(int(state.range(0)), settings);
    qint64 bytes = 0;
    for (const QByteArray &chunk : chunks)
        bytes += chunk.size();
    const QString archiveTag = QString::fromLatin1(tag);
    for (auto _ : state) {
        link.PutCommandToQueue(archiveTag,
                               QStringLiteral("get --type mea --from 2025.03.14/8 --to 2025.03.14/9"));
        link.CurrentTag = archiveTag;
        link.IdTelnet1WyslijKomende(QString()); // empties the line buffer, as the request's send does
        for (const QByteArray &chunk : chunks)
            link.IdTelnet1DataAvailable(chunk);
        benchmark::DoNotOptimize(link.state());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ArchiveMeasurements(benchmark::State &state)
{
    run(state, "get_archive_data", false);
}

void BM_ArchiveSettings(benchmark::State &state)
{
    run(state, "get_archive_sett", true);
}

// Rows decoded as the archive decoders will read them: each measurement row through the line decoder
// into a scratch record.
void BM_ArchiveMeasurementsDecoded(benchmark::State &state)
{
    TDataRec scratch {};
    run(state, "get_archive_data", false, [&scratch](const QString &, const QByteArray &line, DeviceState &) {
        IdTelnetGet_Data(line, scratch);
        benchmark::DoNotOptimize(scratch);
        return ReplyEffect::ArchiveRow;
    });
}

// The assembly alone: the same reply under a tag whose lines go nowhere but the line cutter.
void BM_AssemblyOnly(benchmark::State &state)
{
    run(state, "get_archive_data", false,
        [](const QString &, const QByteArray &, DeviceState &) { return ReplyEffect::None; });
}

} // namespace

BENCHMARK(BM_ArchiveMeasurements)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveSettings)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveMeasurementsDecoded)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssemblyOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
