#pragma once
// Draws one chart series on the plot straight from its own point list, one dot per occupied pixel.

#include "ChartSeries.h"

#include <qcustomplot.h>

// The plot keeps no copy of the points: every paint reads the visible part of the series (found by
// bisection, X never decreases) and draws each pixel that holds a point once, so a redraw costs one pass
// over the visible points and no more dots than the chart has pixels.
class SeriesPlottable : public QCPAbstractPlottable
{
    Q_OBJECT

public:
    SeriesPlottable(QCPAxis *keyAxis, QCPAxis *valueAxis, const ChartSeries &series);

    double selectTest(const QPointF &pos, bool onlySelectable, QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

    // Dots and line segments drawn by the last paint (for tests of what reaches the screen).
    int lastDotCount() const { return m_lastDots; }

protected:
    void draw(QCPPainter *painter) override;
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;

private:
    const ChartSeries &m_series;
    int m_lastDots = 0;
    std::vector<int> m_rowStamp; // per pixel row: the last pixel column that got a dot there
    QVector<QPoint> m_dots;
    QVector<QPointF> m_path;
};
