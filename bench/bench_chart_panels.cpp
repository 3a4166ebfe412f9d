// The chart window's cursor: one clock refresh (hands, shadow, composite), and one mouse move over a
// download of a million rows with the Slot States, Alarms, Clock/Calendar and Value panels open.
#include "AnalogClock.h"
#include "ChartPlot.h"
#include "ChartWindow.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr TDateTime Start = 45717.0; // 2025.03.01
// A TDateTime counts days, so one second is 1/86400.
constexpr TDateTime Second = 1.0 / 86400;
constexpr int Rows = 1'000'000;
const QSize ClockSize(155, 160);

void BM_ClockRefresh(benchmark::State &bench)
{
    // The face is drawn once before the loop; each refresh redraws only the hands and composes the
    // two.
    const QImage face = drawClockFace(ClockSize);
    QImage screen(ClockSize, QImage::Format_ARGB32_Premultiplied);
    int second = 0;
    for (auto _ : bench) {
        // The time moves on one second per pass and returns to midnight after 86400 passes.
        const QImage hands = drawClockHands(ClockSize, Start + (second++ % 86400) * Second);
        // Overwrites every pixel, so the previous pass's hands do not remain under the new ones.
        screen.fill(QColor(0xc0, 0xdc, 0xc0));
        composeClock(screen, face, hands);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_ClockRefresh)->Unit(benchmark::kMicrosecond);

void BM_ClockFace(benchmark::State &bench)
{
    for (auto _ : bench)
        benchmark::DoNotOptimize(drawClockFace(ClockSize).constBits());
}
BENCHMARK(BM_ClockFace)->Unit(benchmark::kMicrosecond);

// A chart window holding a million measurement rows, a state change every 100 s and an alarm change
// every 250 s, with the four View panels open.
TForm2 *makeWindow()
{
    auto *window = new TForm2(nullptr, nullptr, 1000);
    ChartData &data = window->data();
    window->setPeriodStart(Start);
    window->setPeriodStop(Start + Rows * Second);
    // The two bounding points mark the period's start and its end, a million seconds or about 11.6
    // days later.
    data.SeriesTimeBounders.AddXY(Start, 0);
    data.SeriesTimeBounders.AddXY(Start + Rows * Second, 0);
    for (int row = 0; row < Rows; ++row) {
        TDataRec rec;
        rec.Time = Start + row * Second;
        rec.Voltage = 228 + row % 5;
        rec.Temperature = 200 + row % 100;
        rec.Humidity = 400 + row % 50;
        for (int s = 1; s <= 8; ++s)
            rec.SlotCurrent[s] = (row * 7 + s * 31) & 0x0FFF;
        data.addMeasurementRow(rec, true, true);
        // The division binds before the mask: row 300 gives 3, so the text is "00000011". The
        // pattern starts over after 256 changes, at row 25600.
        if (row % 100 == 0)
            data.addStatePoint(rec.Time,
                               QString::number(row / 100 & 0xFF, 2).rightJustified(8, QLatin1Char('0')));
        // Row 500 gives 2, thirty zeros and then "10". The value stays below 4000, so the first
        // half of the 32 characters is always zero.
        if (row % 250 == 0)
            data.addAlarmPoint(rec.Time,
                               QString::number(row / 250 & 0xFFFF, 2).rightJustified(32, QLatin1Char('0')));
    }
    for (int kind = 1; kind <= 3; ++kind)
        data.kindCompleted(kind);
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
    window->MenuItem15Click();
    // The actions are found by object name, so these names must match the window's own.
    for (const char *item : {"MenuItem29", "MenuItem31", "MenuItem30", "MenuItem32"})
        window->findChild<QAction *>(QString::fromLatin1(item))->trigger();
    // Handles the events left by opening the panels before any timing starts.
    QApplication::processEvents();
    return window;
}

// Benchmark functions receive only their state, so they reach the window through this pointer.
// main owns the window and sets the pointer before the run.
TForm2 *window = nullptr;

void moveAcross(benchmark::State &bench, bool paint)
{
    ChartPlot *plot = window->Chart1();
    const int left = plot->axisRect()->left();
    const int width = plot->axisRect()->width();
    int step = 0;
    for (auto _ : bench) {
        // Moves 37 pixels per pass and wraps at the right edge: with a width of 800, step 22 lands
        // at 14. The width must not be zero, so the plot has to be laid out first.
        const QPointF at(left + (step++ * 37) % width, plot->height() / 2);
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent runs the handler before it returns, so its work falls inside the timed pass.
        QCoreApplication::sendEvent(plot, &move);
        if (paint) {
            // repaint() paints at once, whereas update() would wait for an event loop that does
            // not run here.
            for (const char *panel : {"Panel2", "Panel3", "Panel5", "Panel6"})
                window->findChild<QWidget *>(QString::fromLatin1(panel))->repaint();
        }
    }
}

void BM_CursorMove(benchmark::State &bench)
{
    moveAcross(bench, false);
}
BENCHMARK(BM_CursorMove)->Unit(benchmark::kMicrosecond);

// The same with the four panels painted at once, as the screen shows them.
void BM_CursorMovePainted(benchmark::State &bench)
{
    moveAcross(bench, true);
}
BENCHMARK(BM_CursorMovePainted)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which reads the variable when constructed; a value
    // already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after app, so the window is destroyed before the application its widgets need.
    std::unique_ptr<TForm2> owned(makeWindow());
    window = owned.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window = nullptr;
    return 0;
}
