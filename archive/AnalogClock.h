#pragma once
// The analog clock of the Clock/Calendar panel: a face layer drawn once, a hands layer per refresh.

#include "Formats.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

// The clock's geometry for a drawing area of W x H pixels. Pixel centres lie on integer coordinates,
// so the point of an angle and a radius names the pixel the drawing reaches there.
struct ClockGeometry
{
    explicit ClockGeometry(QSize size);

    int cx;
    int cy;
    int r;

    // Angle in degrees clockwise from 12 o'clock; each coordinate rounded half to even.
    QPoint pointAt(double angle, double radius) const;
};

// The hand angles of an instant, in degrees clockwise from 12 o'clock. Milliseconds are ignored and the
// minute hand moves in whole minutes.
struct HandAngles
{
    double second;
    double minute;
    double hour;
};
HandAngles handAngles(TDateTime t);

// The two cached layers and their composite. Both start empty (0 x 0); a composite of empty layers
// shows only the background.
class AnalogClock
{
public:
    // Renders the face for a drawing area of the given size into faceBitmap.
    void DrawClockFace(QSize size);
    // Replaces handsBitmap with the hands and the digital read-out of t, for the face's size.
    void DrawClockHands(TDateTime t);
    // Blends the face, then the hands, onto target (already filled with the background).
    void Redraw(QImage &target) const;

    const QImage &faceBitmap() const { return m_face; }
    const QImage &handsBitmap() const { return m_hands; }

private:
    QImage m_face;
    QImage m_hands;
};

// A sphere shaded per pixel with the Phong model, lit from a point above its centre, into the rectangle
// [left, right) x [top, bottom). altitude is the height of the dome in pixels.
void drawPhongSphere(QImage &image, const QRect &rect, int altitude, QColor color);

// A text with a blurred shadow, centred in an image of the given size.
QImage textShadow(QSize size, const QString &text, int pixelHeight, QColor textColor, QColor shadowColor,
                  QPoint shadowOffset, int blurRadius);
