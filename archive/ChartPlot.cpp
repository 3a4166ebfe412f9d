// The chart's plot widget: its date-time axis marks, zoom and pan.
#include "ChartPlot.h"

#include "Guard.h"

#include <QMouseEvent>
#include <QRubberBand>

#include <cmath>

namespace {

// Draws a plot whose X values are days and turns mouse drags into axis ranges. A press selects
// zoom or pan, moves update the rubber band or shift the axes, and a release ends the drag and
// applies a zoom. Tick steps come from a fixed ascending table, so the marks fall on round times.
constexpr double Second = 1.0 / 86400.0;

// Nice steps of the bottom axis, in days.
constexpr double TickSteps[] = {
        Second,         2 * Second,     5 * Second,    10 * Second,   15 * Second,
        30 * Second,    60 * Second,    120 * Second,  300 * Second,  600 * Second,
        900 * Second,   1800 * Second,  3600 * Second, 7200 * Second, 10800 * Second,
        21600 * Second, 43200 * Second, 1.0,           2.0,           7.0,
        14.0,           30.0,           91.0,          182.0,         365.0,
};
constexpr int TickCount = 10;
// A drag shorter than this is a click.
constexpr int DragThreshold = 3;

} // namespace

DateTimeTicker::DateTimeTicker()
{
    setTickCount(TickCount);
    setTickStepStrategy(tssReadability);
}

// Takes the first step that is at least a tenth of the range. One day gives 8640 s and so 10800 s,
// three hours. Beyond the table whole multiples of 365 days are used: 5000 days want 500 and get
// 730.
double DateTimeTicker::getTickStep(const QCPRange &range)
{
    const double wanted = range.size() / TickCount;
    for (const double step : TickSteps) {
        if (step >= wanted)
            return step;
    }
    return std::ceil(wanted / 365.0) * 365.0;
}

QString DateTimeTicker::getTickLabel(double tick, const QLocale &, QChar, int)
{
    return Formats::DateTimeToStr(tick);
}

ChartPlot::ChartPlot(QWidget *parent)
    : QCustomPlot(parent)
{
    // Switches off QCustomPlot's own dragging and zooming, which would otherwise act alongside the
    // handlers below.
    setInteractions(QCP::Interactions());
    setAntialiasedElements(QCP::aeNone);
    setNotAntialiasedElements(QCP::aeScatters | QCP::aePlottables);
    xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new DateTimeTicker));
    xAxis->setTickLabelRotation(90);
    m_band = new QRubberBand(QRubberBand::Rectangle, this);
}

// `to` must lie right of and below `from`, which stays fixed as the top left corner. On an 800 x
// 400 plot a drag of 200 x 50 gives scales 0.25 and 0.125; the larger wins, so 200 x 100 pixels
// are shown.
void ChartPlot::zoomTo(const QPoint &from, const QPoint &to)
{
    const QRect plot = axisRect()->rect();
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    // Both axes scale alike: the rectangle grows along its shorter side to the plot's proportions.
    const double scale =
            std::max(double(to.x() - from.x()) / plot.width(), double(to.y() - from.y()) / plot.height());
    const double width = scale * plot.width(), height = scale * plot.height();
    // All four edges are converted before either range changes, since pixelToCoord depends on the
    // current range.
    const double left = xAxis->pixelToCoord(from.x()), right = xAxis->pixelToCoord(from.x() + width);
    const double top = yAxis->pixelToCoord(from.y()), bottom = yAxis->pixelToCoord(from.y() + height);
    xAxis->setRange(left, right);
    yAxis->setRange(bottom, top);
    replot();
}

void ChartPlot::panBy(const QPoint &pixels)
{
    // Dragging right gives a negative dx, so the range moves to earlier times and the curve
    // follows the cursor.
    const double dx = xAxis->pixelToCoord(0) - xAxis->pixelToCoord(pixels.x());
    const double dy = yAxis->pixelToCoord(0) - yAxis->pixelToCoord(pixels.y());
    xAxis->moveRange(dx);
    yAxis->moveRange(dy);
    // Queued, so several quick moves can share one redraw.
    replot(rpQueuedReplot);
}

void ChartPlot::mousePressEvent(QMouseEvent *event)
{
    runGuarded([&] {
        if (event->button() == Qt::LeftButton) {
            m_drag = Drag::Zoom;
            m_dragStart = event->pos();
        } else if (event->button() == Qt::RightButton) {
            m_drag = Drag::Pan;
            m_lastPan = event->pos();
        }
        QCustomPlot::mousePressEvent(event);
    });
}

void ChartPlot::mouseMoveEvent(QMouseEvent *event)
{
    runGuarded([&] {
        if (m_drag == Drag::Zoom) {
            m_band->setGeometry(QRect(m_dragStart, event->pos()).normalized());
            if ((event->pos() - m_dragStart).manhattanLength() >= DragThreshold)
                m_band->show();
        } else if (m_drag == Drag::Pan) {
            panBy(event->pos() - m_lastPan);
            // Each move pans by the distance since the last one, not since the press.
            m_lastPan = event->pos();
        }
        QCustomPlot::mouseMoveEvent(event);
    });
}

void ChartPlot::mouseReleaseEvent(QMouseEvent *event)
{
    runGuarded([&] {
        // The state is cleared first, so releasing any button ends the drag, whatever happens
        // afterwards.
        const Drag drag = std::exchange(m_drag, Drag::None);
        m_band->hide();
        if (drag == Drag::Zoom && event->button() == Qt::LeftButton) {
            const QPoint delta = event->pos() - m_dragStart;
            if (std::abs(delta.x()) >= DragThreshold || std::abs(delta.y()) >= DragThreshold) {
                // Both distances must be positive: 40 right and 5 up returns to the full extent,
                // and so does 40 right and 0 down.
                if (delta.x() > 0 && delta.y() > 0)
                    zoomTo(m_dragStart, event->pos());
                else if (fullExtent)
                    fullExtent();
            }
        }
        QCustomPlot::mouseReleaseEvent(event);
    });
}
