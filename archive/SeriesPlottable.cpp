// Drawing a chart series: dots per occupied pixel and, with "Line", a min-max path per pixel column.
#include "SeriesPlottable.h"

#include <algorithm>
#include <climits>
#include <cmath>

SeriesPlottable::SeriesPlottable(QCPAxis *keyAxis, QCPAxis *valueAxis, const ChartSeries &series)
    : QCPAbstractPlottable(keyAxis, valueAxis)
    , m_series(series)
{
    setAntialiased(false);
    setAntialiasedFill(false);
    setSelectable(QCP::stNone);
}

double SeriesPlottable::selectTest(const QPointF &, bool, QVariant *) const
{
    return -1;
}

QCPRange SeriesPlottable::getKeyRange(bool &foundRange, QCP::SignDomain) const
{
    double minX, maxX, minY, maxY;
    foundRange = m_series.bounds(minX, maxX, minY, maxY);
    return foundRange ? QCPRange(minX, maxX) : QCPRange();
}

QCPRange SeriesPlottable::getValueRange(bool &foundRange, QCP::SignDomain, const QCPRange &) const
{
    double minX, maxX, minY, maxY;
    foundRange = m_series.bounds(minX, maxX, minY, maxY);
    return foundRange ? QCPRange(minY, maxY) : QCPRange();
}

void SeriesPlottable::draw(QCPPainter *painter)
{
    m_lastDots = 0;
    const int n = m_series.Count();
    if (!m_series.active || n == 0 || (!m_series.pointerVisible && !m_series.line))
        return;
    QCPAxis *xAxis = keyAxis();
    QCPAxis *yAxis = valueAxis();
    const QCPRange xRange = xAxis->range();
    const QCPRange yRange = yAxis->range();
    if (xRange.size() <= 0 || yRange.size() <= 0)
        return;

    // Linear pixel mapping of both axes: pixel = offset + scale * value.
    const double x0 = xAxis->coordToPixel(xRange.lower), x1 = xAxis->coordToPixel(xRange.upper);
    const double xScale = (x1 - x0) / xRange.size(), xOffset = x0 - xScale * xRange.lower;
    const double y0 = yAxis->coordToPixel(yRange.lower), y1 = yAxis->coordToPixel(yRange.upper);
    const double yScale = (y1 - y0) / yRange.size() / m_series.divisor();
    const double yOffset = y0 - (y1 - y0) / yRange.size() * yRange.lower;

    // With a line, one point on each side of the visible range joins the path to its neighbours.
    int first = m_series.firstIndexAtOrAfter(xRange.lower);
    int last = m_series.lastIndexAtOrBefore(xRange.upper);
    if (m_series.line) {
        first = std::max(0, first - 1);
        last = std::min(n - 1, last + 1);
    }
    if (first > last)
        return;

    if (m_series.pointerVisible)
        drawDots(painter, first, last, xOffset, xScale, yOffset, yScale);

    if (m_series.line) {
        // Per pixel column: the first, lowest, highest and last value, in that order, keep the path's
        // shape while it stays as long as the chart is wide.
        m_path.clear();
        int column = INT_MIN;
        double firstY = 0, minY = 0, maxY = 0, lastY = 0;
        auto flush = [&] {
            if (column == INT_MIN)
                return;
            m_path.append(QPointF(column, firstY));
            if (minY != firstY && minY != lastY)
                m_path.append(QPointF(column, minY));
            if (maxY != firstY && maxY != lastY)
                m_path.append(QPointF(column, maxY));
            if (lastY != firstY)
                m_path.append(QPointF(column, lastY));
        };
        for (int i = first; i <= last; ++i) {
            const double px = std::floor(xOffset + xScale * m_series.X(i));
            const double py = yOffset + yScale * m_series.rawY(i);
            const int c = int(std::clamp(px, -1.0e6, 1.0e6));
            if (c != column) {
                flush();
                column = c;
                firstY = minY = maxY = py;
            }
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
            lastY = py;
        }
        flush();
        painter->setPen(QPen(m_series.lineColor, 1));
        painter->drawPolyline(m_path.constData(), int(m_path.size()));
    }
}

// A round pointer of radius 1: each point covers the 3 x 3 pixels around its own.
void SeriesPlottable::drawDots(QCPPainter *painter, int first, int last, double xOffset, double xScale,
                               double yOffset, double yScale)
{
    const QRect clip = clipRect();
    const int width = clip.width(), height = clip.height();
    if (width <= 0 || height <= 0)
        return;
    m_hits.assign(size_t(width) * size_t(height), 0);
    // Pixel coordinates within the plot area; the shift keeps the truncation a floor near the edges.
    const double x0 = xOffset - clip.left() + 1024, y0 = yOffset - clip.top() + 1024;
    const TDateTime *xs = m_series.columnData();
    const quint32 *rows = m_series.rowsData();
    quint8 *const hitData = m_hits.data();
    int top = height, bottom = -1, hits = 0;
    auto mark = [&](double x, qint32 y) {
        const int px = int(x0 + xScale * x) - 1024;
        const int py = int(y0 + yScale * y) - 1024;
        if (unsigned(px) >= unsigned(width) || unsigned(py) >= unsigned(height))
            return;
        quint8 &hit = hitData[size_t(py) * size_t(width) + size_t(px)];
        hits += hit == 0;
        hit = 1;
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    };
    m_series.visitRawY([&](const auto *ys) {
        if (rows) {
            for (int i = first; i <= last; ++i)
                mark(xs[rows[i]], ys[i]);
        } else {
            for (int i = first; i <= last; ++i)
                mark(xs[i], ys[i]);
        }
    });
    m_lastDots = hits;
    if (bottom < 0)
        return;

    // Each pixel row of the dots: the hits of the rows above, at and below it, widened by one pixel to
    // each side, filled as runs.
    m_spans.clear();
    m_band.assign(size_t(width), 0);
    for (int y = std::max(0, top - 1); y <= std::min(height - 1, bottom + 1); ++y) {
        const quint8 *above = y > 0 ? &m_hits[size_t(y - 1) * width] : nullptr;
        const quint8 *at = &m_hits[size_t(y) * width];
        const quint8 *below = y + 1 < height ? &m_hits[size_t(y + 1) * width] : nullptr;
        for (int x = 0; x < width; ++x)
            m_band[size_t(x)] = at[x] | (above ? above[x] : 0) | (below ? below[x] : 0);
        int runStart = -1;
        for (int x = 0; x <= width; ++x) {
            const bool covered = x < width
                    && (m_band[size_t(x)] || (x > 0 && m_band[size_t(x - 1)])
                        || (x + 1 < width && m_band[size_t(x + 1)]));
            if (covered && runStart < 0) {
                runStart = x;
            } else if (!covered && runStart >= 0) {
                m_spans.append(QRect(clip.left() + runStart, clip.top() + y, x - runStart, 1));
                runStart = -1;
            }
        }
    }
    painter->setAntialiasing(false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_series.color);
    painter->drawRects(m_spans.constData(), int(m_spans.size()));
}

void SeriesPlottable::drawLegendIcon(QCPPainter *painter, const QRectF &rect) const
{
    painter->fillRect(rect, m_series.color);
}
