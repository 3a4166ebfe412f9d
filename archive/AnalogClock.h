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

// The face layer for a drawing area of the given size: disc, shaded sphere, ring, dial, dots, numerals.
QImage drawClockFace(QSize size);
// The hands layer of t for a drawing area of the given size: second, minute and hour hands, the cap and
// the digital read-out with its shadow. Transparent elsewhere.
QImage drawClockHands(QSize size, TDateTime t);
// Blends the face, then the hands, onto target (already filled with the background). Empty layers
// leave it as it is.
void composeClock(QImage &target, const QImage &face, const QImage &hands);

// A sphere shaded per pixel with the Phong model, lit from a point above its centre, into the rectangle
// [left, right) x [top, bottom). altitude is the height of the dome in pixels.
void drawPhongSphere(QImage &image, const QRect &rect, int altitude, QColor color);

// A text with a blurred shadow, centred in an image of the given size.
QImage textShadow(QSize size, const QString &text, int pixelHeight, QColor textColor, QColor shadowColor,
                  QPoint shadowOffset, int blurRadius);
