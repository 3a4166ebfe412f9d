// Peak memory of a download of 1 million measurement rows: the rows come through the link from the
// socket's chunks into a chart window, which is then shown and drawn (goal: under 200 MB for the process).
#include "ArchiveBench.h"
#include "ChartWindow.h"
#include "PduLink.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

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

void BM_DownloadPeakMemory(benchmark::State &state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        const double before = statusMegabytes("VmHWM");
        QWidget owner;
        PduLink link;
        link.stopScheduler();
        link.QueueRunning = false;
        auto *window = new TForm2(&owner, nullptr, 10);
        window->resize(1000, 700);
        window->setPeriodStart(ArchiveBench::Start);
        window->setPeriodStop(ArchiveBench::Start + 12);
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
        delete window;
    }
}

} // namespace

// One run: the peak of the process is what is measured.
BENCHMARK(BM_DownloadPeakMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ArchiveBench::runBenchmarks<QApplication>(argc, argv);
}
