#pragma once
// A layer of the chart above its series for the vertical lines of events and period bounds.

#include <qcustomplot.h>

#include <functional>

// Painted with the plot, so the lines are part of every rendering of it (screen, saved image, clipboard).
class EventLines : public QCPLayerable
{
public:
    EventLines(QCustomPlot *plot, std::function<void(QCPPainter *)> paint);

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;

private:
    std::function<void(QCPPainter *)> m_paint;
};
