// The round lamp: its painting, its click and its double click.
#include "Led.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

TuELED::TuELED(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(16, 16);
}

void TuELED::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TuELED::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void TuELED::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor base = m_active ? m_color : m_color.darker(250);
    QRadialGradient glow(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() / 1.4);
    glow.setColorAt(0, base.lighter(160));
    glow.setColorAt(1, base);
    painter.setBrush(glow);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.drawEllipse(r);
}

void TuELED::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TuELED::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
