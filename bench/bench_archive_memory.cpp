// Memory of a download of 1 and 5 million measurement rows: the rows come through the link from the
// socket's chunks into a chart window, which is then shown and drawn. Goals: under 200 MB peak for the
// process at 1 million rows; at most 40 bytes of heap per row, the window drawn, at 5 million.
#include "ArchiveBench.h"
#include "ChartWindow.h"
#include "PduLink.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A line of /proc/self/status in MB ("VmHWM" the peak resident size, "VmRSS" the current one); 0 where
// the system has no such file.
double statusMegabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Bytes of the heap in use (small blocks and mapped ones); 0 where the C library does not tell.
double heapBytes()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
#else
    return 0;
#endif
}

void BM_DownloadPeakMemory(benchmark::State &state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        const double before = statusMegabytes("VmHWM");
        const double heapBefore = heapBytes();
        QWidget owner;
        PduLink link;
        link.stopScheduler();
        link.QueueRunning = false;
        auto *window = new TForm2(&owner, nullptr, 10);
        window->resize(1000, 700);
        ArchiveBench::requestRows(window->data(), rows);
        window->data().SeriesTimeBounders.AddXY(window->PeriodStart(), 0);
        window->data().SeriesTimeBounders.AddXY(window->PeriodStop(), 0);
        ArchiveBench::startMeasurementDownload(link, window->sharedData());
        ArchiveBench::feedReply(rows, [&](const QByteArray &chunk) { link.IdTelnet1DataAvailable(chunk); });
        window->data().kindCompleted(ArchiveEvents);
        window->data().kindCompleted(ArchiveSettings);
        window->show();
        QApplication::processEvents();
        window->MenuItem15Click();
        if (window->data().SeriesVolt.Count() != rows)
            state.SkipWithError("rows lost");
        state.counters["series_MB"] = double(window->data().memoryBytes()) / (1024.0 * 1024.0);
        state.counters["peak_MB"] = statusMegabytes("VmHWM");
        state.counters["before_MB"] = before;
        state.counters["heap_B_per_row"] = (heapBytes() - heapBefore) / rows;
        delete window;
    }
}

} // namespace

// One run each, the smaller first: the peak of the process is what is measured.
BENCHMARK(BM_DownloadPeakMemory)->Arg(1000000)->Arg(5000000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ArchiveBench::runBenchmarks<QApplication>(argc, argv);
}
