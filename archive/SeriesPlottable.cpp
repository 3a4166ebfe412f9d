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

    const QRect clip = clipRect();
    // With a line, one point on each side of the visible range joins the path to its neighbours.
    int first = m_series.firstIndexAtOrAfter(xRange.lower);
    int last = m_series.lastIndexAtOrBefore(xRange.upper);
    if (m_series.line) {
        first = std::max(0, first - 1);
        last = std::min(n - 1, last + 1);
    }
    if (first > last)
        return;

    if (m_series.pointerVisible) {
        const int top = clip.top(), height = clip.height();
        m_rowStamp.assign(size_t(height), INT_MIN);
        m_dots.clear();
        for (int i = first; i <= last; ++i) {
            const int px = int(std::floor(xOffset + xScale * m_series.X(i)));
            const int py = int(std::floor(yOffset + yScale * m_series.rawY(i)));
            const int row = py - top;
            if (row < 0 || row >= height || px < clip.left() || px > clip.right())
                continue;
            int &stamp = m_rowStamp[size_t(row)];
            if (stamp != px) {
                stamp = px;
                m_dots.append(QPoint(px, py));
            }
        }
        // A round pointer of radius 1: a dot three pixels wide.
        painter->setAntialiasing(false);
        painter->setPen(QPen(m_series.color, 3, Qt::SolidLine, Qt::SquareCap));
        painter->drawPoints(m_dots.constData(), int(m_dots.size()));
        m_lastDots = int(m_dots.size());
    }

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

void SeriesPlottable::drawLegendIcon(QCPPainter *painter, const QRectF &rect) const
{
    painter->fillRect(rect, m_series.color);
}
