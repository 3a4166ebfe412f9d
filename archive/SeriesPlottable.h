#pragma once
// Draws one chart series on the plot straight from its own point list, one dot per occupied pixel.

#include "ChartSeries.h"

#include <qcustomplot.h>

// The plot keeps no copy of the points: every paint reads the visible part of the series (the points from
// the first at or after the left edge to the last at or before the right edge) and marks the pixels that hold
// a point; the dots over the marked pixels are then filled as horizontal runs. A redraw costs one pass over
// the visible points plus one over the band of pixel rows they touch, whatever the number of points.
class SeriesPlottable : public QCPAbstractPlottable
{
    Q_OBJECT

public:
    SeriesPlottable(QCPAxis *keyAxis, QCPAxis *valueAxis, const ChartSeries &series);

    double selectTest(const QPointF &pos, bool onlySelectable, QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

    // Pixels that got a point in the last paint (for tests of what reaches the screen).
    int lastDotCount() const { return m_lastDots; }

protected:
    void draw(QCPPainter *painter) override;
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;

private:
    const ChartSeries &m_series;
    int m_lastDots = 0;
    void drawDots(QCPPainter *painter, int first, int last, double xOffset, double xScale, double yOffset,
                  double yScale);

    // Per pixel of the plot area: whether a point falls there (reused between paints).
    std::vector<quint8> m_hits;
    std::vector<quint8> m_band; // one row of the hits widened to the dots' width
    QVector<QRect> m_spans;
    QVector<QPointF> m_path;
};
