// The chart's redraw after a zoom with 5 million points in its series, offscreen (goal: under 30 ms).
#include "ArchiveBench.h"
#include "ChartPlot.h"
#include "ChartWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {


// Twelve measurement series over one X column: rows * 12 points.
void fill(ChartData &data, int rows)
{
    TDataRec row;
    for (int i = 0; i < rows; ++i) {
        row.Time = ArchiveBench::Start + i / 86400.0;
        for (int s = 1; s <= 8; ++s)
            row.SlotCurrent[s] = (i * 7 + s * 31) % 1600;
        row.PDUCurrent = (i * 3) % 6000;
        row.Voltage = 225 + i % 11;
        row.Temperature = 200 + i % 100;
        row.Humidity = 400 + i % 50;
        data.addMeasurementRow(row, true, true);
    }
}

void BM_ChartRedrawAfterZoom(benchmark::State &state)
{
    const int points = int(state.range(0));
    const int rows = points / 12;
    QWidget owner;
    TForm2 window(&owner, nullptr, 1000000);
    window.resize(1200, 800);
    window.setPeriodStart(ArchiveBench::Start);
    window.setPeriodStop(ArchiveBench::Start + rows / 86400.0);
    fill(window.data(), rows);
    window.data().SeriesTimeBounders.AddXY(window.PeriodStart(), 0);
    window.data().SeriesTimeBounders.AddXY(window.PeriodStop(), 0);
    for (int kind = 1; kind <= 3; ++kind)
        window.data().kindCompleted(kind);
    window.show();
    QApplication::processEvents();
    window.MenuItem15Click(); // the full extent, drawn once

    ChartPlot *plot = window.Chart1();
    const QCPRange full = plot->xAxis->range();
    // Two zooms in turn, the way a left drag leaves the axes: the middle half and the middle quarter.
    const QCPRange zooms[] = {{full.lower + full.size() / 4, full.upper - full.size() / 4},
                              {full.lower + full.size() * 3 / 8, full.upper - full.size() * 3 / 8}};
    int turn = 0;
    for (auto _ : state) {
        plot->xAxis->setRange(zooms[turn++ % 2]);
        plot->replot(QCustomPlot::rpImmediateRefresh);
    }
    state.counters["points"] = double(rows) * 12;
    state.counters["visible_points"] = double(rows) * 12 * 3 / 8; // the mean of a half and a quarter
}

// The full extent with every point visible, for comparison.
void BM_ChartRedrawFullExtent(benchmark::State &state)
{
    const int rows = int(state.range(0)) / 12;
    QWidget owner;
    TForm2 window(&owner, nullptr, 1000000);
    window.resize(1200, 800);
    fill(window.data(), rows);
    window.show();
    QApplication::processEvents();
    window.MenuItem15Click();
    for (auto _ : state)
        window.Chart1()->replot(QCustomPlot::rpImmediateRefresh);
}

} // namespace

BENCHMARK(BM_ChartRedrawAfterZoom)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRedrawFullExtent)->Arg(5000000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ArchiveBench::runBenchmarks<QApplication>(argc, argv);
}
