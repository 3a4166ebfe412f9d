// Archive measurement rows decoded and added to a download's series, from the socket's chunks through
// the link's assembly, routing and decoders (goal: at least 1 million rows a second).
#include "ArchiveBench.h"
#include "ChartData.h"
#include "PduLink.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_ArchiveRowsIntoSeries(benchmark::State &state)
{
    const int rows = int(state.range(0));
    // The chunks of one reply, made once; each run feeds them to a fresh download.
    QList<QByteArray> chunks;
    ArchiveBench::feedReply(rows, [&](const QByteArray &chunk) { chunks.append(chunk); });
    PduLink link;
    link.stopScheduler();
    link.QueueRunning = false;
    for (auto _ : state) {
        auto data = std::make_shared<ChartData>();
        ArchiveBench::requestRows(*data, rows);
        ArchiveBench::startMeasurementDownload(link, data);
        for (const QByteArray &chunk : chunks)
            link.IdTelnet1DataAvailable(chunk);
        if (data->SeriesVolt.Count() != rows)
            state.SkipWithError("rows lost");
        state.PauseTiming();
        link.BitBtn13Click(); // the remaining skips and the download go
        data.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows_per_s"] =
            benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_ArchiveRowsIntoSeries)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return ArchiveBench::runBenchmarks<QCoreApplication>(argc, argv);
}
