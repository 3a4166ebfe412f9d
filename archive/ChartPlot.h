#pragma once
// The plot of a chart window: a date-time bottom axis, left-drag zoom and right-drag pan.

#include "Formats.h"

#include <qcustomplot.h>

#include <functional>

class QRubberBand;

// Marks of the bottom axis: about ten, at nice steps of seconds, minutes, hours or days, labelled in the
// process formats (the X values are TDateTime days).
class DateTimeTicker : public QCPAxisTicker
{
public:
    DateTimeTicker();

protected:
    double getTickStep(const QCPRange &range) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;
};

// Left-button drag towards the bottom right zooms into the dragged rectangle, widened to the proportions
// of the plot; a drag towards any other corner returns to the full extent. Right-button drag pans. The
// full extent comes from the window (fullExtent).
class ChartPlot : public QCustomPlot
{
    Q_OBJECT

public:
    explicit ChartPlot(QWidget *parent = nullptr);

    // Sets both axes to the full extent of the chart.
    std::function<void()> fullExtent;

    // Zooms into the rectangle from `from` to `to` (pixels), as a left drag does.
    void zoomTo(const QPoint &from, const QPoint &to);
    // Moves both axes by the pixel distance, as a right drag does.
    void panBy(const QPoint &pixels);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Drag { None, Zoom, Pan };
    Drag m_drag = Drag::None;
    QPoint m_dragStart;
    QPoint m_lastPan;
    QRubberBand *m_band = nullptr;
};
