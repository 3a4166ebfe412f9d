// The event-lines layer of the chart.
#include "EventLines.h"

namespace {

const QString LayerName = QStringLiteral("eventLines");

// Runs in the constructor's initializer list, before the QCPLayerable base looks the layer up by
// name, so the layer has to exist by then. A second EventLines on the same plot shares it.
QString layerAboveMain(QCustomPlot *plot)
{
    if (!plot->layer(LayerName))
        plot->addLayer(LayerName, plot->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    return LayerName;
}

} // namespace

EventLines::EventLines(QCustomPlot *plot, std::function<void(QCPPainter *)> paint)
    : QCPLayerable(plot, layerAboveMain(plot))
    , m_paint(std::move(paint))
{
}

void EventLines::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    painter->setAntialiasing(false);
}

void EventLines::draw(QCPPainter *painter)
{
    if (m_paint)
        m_paint(painter);
}
