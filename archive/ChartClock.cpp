// The Clock/Calendar panel of the chart window: its two clock layers, the redraw and the refresh.
#include "AnalogClock.h"
#include "ChartViews.h"

#include <QCalendarWidget>

#include <cmath>

namespace {
// The dates a calendar and a clock can show: 0001-01-01 .. 9999-12-31 as TDateTime.
constexpr TDateTime FirstShownDay = -693593;
constexpr TDateTime LastShownDay = 2958466;
} // namespace

void TForm2::DrawClockFace()
{
    ClockFaceBitmap = drawClockFace(m_views->vsClock->size());
    m_views->vsClock->RedrawBitmap();
}

void TForm2::DrawClockHands(TDateTime t)
{
    ClockHandsBitmap = drawClockHands(m_views->vsClock->size(), t);
}

void TForm2::vsClockRedraw(QImage &bitmap)
{
    composeClock(bitmap, ClockFaceBitmap, ClockHandsBitmap);
}

void TForm2::RefreshClockPanel(const QPoint &P)
{
    const TDateTime t = instantAt(P.x());
    // A pixel of an empty or absurd extent names no instant: the panel keeps what it shows.
    if (!std::isfinite(t) || t < FirstShownDay || t >= LastShownDay)
        return;
    m_views->Calendar1->setSelectedDate(Formats::toQDateTime(t).date());
    DrawClockHands(t);
    m_views->vsClock->RedrawBitmap();
}
