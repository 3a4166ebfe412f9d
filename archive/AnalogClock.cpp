// The analog clock's layers: the Phong-shaded face, the hands with the digital read-out, the composite.
#include "AnalogClock.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

const QColor Grey(175, 175, 175);
const QColor NearWhite(245, 245, 245);
const QColor DialBlue(2, 94, 131);
const QColor DialRim(0, 58, 81);
const QColor DotOutline(255, 255, 255, 200);
const QColor SecondRed(255, 0, 0);
const QColor CapGrey(210, 210, 210);
const QColor TextWhite(255, 255, 255);
const QColor ShadowBlack(0, 0, 0);
const QString ClockFont = QStringLiteral("Calibri");

// The read-out's shadow.
constexpr QPoint ShadowOffset(4, 4);
// Also the margin by which the blurred area is widened around the text; a third of it, 3, becomes
// the radius of each box pass.
constexpr int ShadowBlur = 10;

// Phong model of the sphere: the light stands this far above the drawing, over the sphere's centre.
constexpr double LightHeight = 100.0;
// Ambient and Diffuse add up to 1, so a pixel facing the light keeps its base colour; the specular
// part comes on top and the sum is clamped.
constexpr double Ambient = 0.35;
constexpr double Diffuse = 0.65;
constexpr double Specular = 0.45;
constexpr double Shininess = 12.0;

// A new QImage has undefined pixels, so the fill is required. The blur and the sphere access its
// scan lines as 32-bit words with premultiplied alpha, so the format must stay as it is.
QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A painter whose integer coordinates are pixel centres, antialiased.
void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(0.5, 0.5);
}

void fillEllipse(QPainter &painter, QPointF centre, double radius, const QBrush &brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(centre, radius, radius);
}

void drawLine(QPainter &painter, QPointF from, QPointF to, double width, QColor color)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

// A text horizontally centred on x with its top at y.
void drawCentredText(QPainter &painter, double x, double top, const QString &text, const QFont &font,
                     QColor color)
{
    // drawText places the baseline at the given y, so the ascent is added to turn the wanted top
    // into a baseline.
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2, top + metrics.ascent()), text);
}

QFont clockFont(int pixelHeight)
{
    QFont font(ClockFont);
    // A very small clock gives a height of 0, which setPixelSize does not accept.
    font.setPixelSize(std::max(1, pixelHeight));
    return font;
}

// One pass of a box blur along rows (horizontal) or columns over the part of a premultiplied image
// inside area.
void boxBlurPass(QImage &image, const QRect &area, int radius, bool horizontal)
{
    // The area must lie inside the image, as the pixel access below has no bounds check.
    const int lines = horizontal ? area.height() : area.width();
    const int length = horizontal ? area.width() : area.height();
    const int window = 2 * radius + 1;
    // Each line is copied first: results are written in place while the window still needs the
    // unblurred values behind it.
    std::vector<quint32> source(static_cast<size_t>(length));
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int i) -> quint32 & {
            const int x = horizontal ? area.left() + i : area.left() + line;
            const int y = horizontal ? area.top() + line : area.top() + i;
            return reinterpret_cast<quint32 *>(image.scanLine(y))[x];
        };
        for (int i = 0; i < length; ++i)
            source[size_t(i)] = pixel(i);
        // One running sum per colour byte. Pixels outside the area count as transparent but the
        // divisor stays the full window, so ink fades out at the borders.
        int sums[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const quint32 value = source[size_t(i)];
            for (int c = 0; c < 4; ++c)
                sums[c] += sign * int((value >> (8 * c)) & 0xff);
        };
        // Preloads the window without its last pixel. With radius 3 it holds -3..2; step 0 adds
        // pixel 3, writes the mean of -3..3, then drops -3 ready for step 1.
        for (int i = -radius; i < radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            quint32 value = 0;
            // A sum holds at most window values of 255, so the quotient fits its byte. All four
            // bytes are divided alike, which keeps colour at or below alpha as premultiplied
            // pixels require.
            for (int c = 0; c < 4; ++c)
                value |= quint32(sums[c] / window) << (8 * c);
            pixel(i) = value;
            add(i - radius, -1);
        }
    }
}

} // namespace

// The halves are whole pixels: a 201 x 101 area gives cx 100, cy 50 and r 50. r is declared after
// cx and cy, so both are set when it is computed.
ClockGeometry::ClockGeometry(QSize size)
    : cx(size.width() / 2)
    , cy(size.height() / 2)
    , r(std::min(cx, cy))
{
}

// Sine goes to x and cosine to y because 0 degrees points up, and y is subtracted because image
// rows grow downwards. Angle 90 with radius 40 gives (cx + 40, cy).
QPoint ClockGeometry::pointAt(double angle, double radius) const
{
    const double radians = angle * std::numbers::pi / 180.0;
    // rint rounds half to even in the default rounding mode.
    return {cx + int(std::rint(std::sin(radians) * radius)), cy - int(std::rint(std::cos(radians) * radius))};
}

// The hour hand gains half a degree per minute, and fmod folds afternoon hours onto the dial.
// 15:30:20 gives second 120, minute 180 and hour 450 + 15 - 360 = 105.
HandAngles handAngles(TDateTime t)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    Formats::DecodeTime(t, hour, minute, second, msec);
    return {6.0 * second, 6.0 * minute, std::fmod(30.0 * hour + minute / 2.0, 360.0)};
}

// Works out coverage, surface normal and light per pixel, then blends the result over the existing
// pixel. It writes scan lines directly, so no painter may be active on the image, which must be
// 32-bit premultiplied.
void drawPhongSphere(QImage &image, const QRect &rect, int altitude, QColor color)
{
    // rect's right and bottom are exclusive here.
    const double centreX = (rect.left() + rect.right()) / 2.0;
    const double centreY = (rect.top() + rect.bottom()) / 2.0;
    const double radius = std::min(rect.right() - rect.left(), rect.bottom() - rect.top()) / 2.0;
    // An empty rectangle draws nothing; this also keeps the divisions by the radius valid.
    if (radius <= 0)
        return;
    const double base[3] = {color.redF(), color.greenF(), color.blueF()};
    // Only the loops are clipped to the image. Centre and radius come from the whole rectangle, so
    // a sphere that is partly outside keeps its shape.
    const int top = std::max(rect.top(), 0);
    const int bottom = std::min(rect.bottom(), image.height());
    const int left = std::max(rect.left(), 0);
    const int right = std::min(rect.right(), image.width());
    for (int y = top; y < bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = left; x < right; ++x) {
            const double dx = x + 0.5 - rect.left() - radius;
            const double dy = y + 0.5 - rect.top() - radius;
            const double distance = std::hypot(dx, dy);
            // A ramp one pixel wide smooths the edge: with radius 10, distance 9.5 or less is
            // fully covered, 10.2 gives 0.3 and 10.5 gives nothing.
            const double coverage = std::clamp(radius - distance + 0.5, 0.0, 1.0);
            if (coverage <= 0)
                continue;
            // The dome's height h = altitude * sqrt(1 - (d/R)^2); its normal follows from the slope.
            const double rim = std::max(1.0 - (distance * distance) / (radius * radius), 1e-4);
            // The floor of 1e-4 keeps s at 0.01 or more. Edge pixels can lie at or beyond the
            // radius, where the root would be zero or undefined and the slope below would divide
            // by it.
            const double s = std::sqrt(rim);
            // The height falls by altitude * d / (R^2 * s) per pixel outwards, so multiplying by
            // dx and dy gives a normal that leans away from the centre.
            const double slope = altitude / (radius * radius * s);
            double n[3] = {dx * slope, dy * slope, 1.0};
            const double nLength = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            for (double &v : n)
                v /= nLength;
            // Vector from the surface point to the light. Its z part is reduced by the dome's
            // height there: with altitude 4 it is 96 in the middle and close to 100 at the rim.
            double l[3] = {centreX + 0.5 - (x + 0.5), centreY + 0.5 - (y + 0.5), LightHeight - altitude * s};
            const double lLength = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
            for (double &v : l)
                v /= lLength;
            const double diffuse = std::max(0.0, n[0] * l[0] + n[1] * l[1] + n[2] * l[2]);
            // Reflection of the light about the normal, seen from straight above.
            const double reflectedZ = 2 * diffuse * n[2] - l[2];
            // The power narrows the highlight: a reflectedZ of 0.9 keeps about 0.28 of it. The
            // clamp to 0 matters, since an even power would turn a reflection pointing away into a
            // highlight.
            const double specular = Specular * std::pow(std::max(0.0, reflectedZ), Shininess);
            int channel[3];
            for (int c = 0; c < 3; ++c)
                channel[c] = int(std::lround(
                        255 * std::clamp(base[c] * (Ambient + Diffuse * diffuse) + specular, 0.0, 1.0)));
            // Coverage becomes the alpha, so edge pixels let the grey disc below show through.
            const QRgb shaded = qRgba(channel[0], channel[1], channel[2], int(std::lround(255 * coverage)));
            const QRgb premultiplied = qPremultiply(shaded);
            // Over what lies below, as every other drawing step of the face.
            const QRgb below = line[x];
            // Source-over for premultiplied colours: the lower pixel is weighted by what the upper
            // leaves open, and 127 is added to round the division. With alpha 127, an under value
            // of 200 contributes 100.
            const int inverse = 255 - qAlpha(premultiplied);
            auto over = [&](int top, int under) {
                return top + (under * inverse + 127) / 255;
            };
            line[x] = qRgba(
                    over(qRed(premultiplied), qRed(below)), over(qGreen(premultiplied), qGreen(below)),
                    over(qBlue(premultiplied), qBlue(below)), over(qAlpha(premultiplied), qAlpha(below)));
        }
    }
}

// Draws the text in the shadow colour at the offset, blurs that, and then draws the sharp text
// over it. The order matters, as the blur would otherwise soften the text too.
QImage textShadow(QSize size, const QString &text, int pixelHeight, QColor textColor, QColor shadowColor,
                  QPoint shadowOffset, int blurRadius)
{
    QImage image = transparentImage(size);
    const QFont font = clockFont(pixelHeight);
    const QRect box(QPoint(0, 0), size);
    // drawText stores the text's bounding rectangle here, so that only the surroundings of the
    // text are blurred and not the whole layer.
    QRect inked;
    {
        // This painter ends with its block, before the blur writes to the pixels directly.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(shadowColor);
        painter.drawText(box.translated(shadowOffset), Qt::AlignCenter, text, &inked);
    }
    // Three box passes each way come close to a Gaussian of the blur radius.
    const int passRadius = std::max(1, blurRadius / 3);
    // Three passes of radius 3 spread ink by up to 9 pixels, which the margin of 10 holds.
    // Intersecting with the box keeps boxBlurPass inside the image.
    const QRect area = inked.adjusted(-blurRadius, -blurRadius, blurRadius, blurRadius).intersected(box);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(image, area, passRadius, true);
        boxBlurPass(image, area, passRadius, false);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(box, Qt::AlignCenter, text);
    return image;
}

// Paints from the bottom up, so each step covers the middle of the one before and leaves a ring of
// it visible. The painting is split in two blocks because drawPhongSphere needs the pixels to
// itself in between.
QImage drawClockFace(QSize size)
{
    const ClockGeometry g(size);
    const double r = g.r;
    const QPointF centre(g.cx, g.cy);
    QImage face = transparentImage(size);
    {
        QPainter painter(&face);
        prepare(painter);
        fillEllipse(painter, centre, 0.99 * r, Grey);
    }
    // The added 1 makes the right and bottom edges exclusive. With centre and r at 100 the edges
    // are 2 and 199, so pixel 198 is still drawn.
    const QRect sphere(QPoint(int(std::rint(g.cx - 0.98 * r)), int(std::rint(g.cy - 0.98 * r))),
                       QPoint(int(std::rint(g.cx + 0.98 * r)) + 1, int(std::rint(g.cy + 0.98 * r)) + 1));
    drawPhongSphere(face, sphere, 4, NearWhite);
    {
        QPainter painter(&face);
        prepare(painter);
        fillEllipse(painter, centre, 0.9 * r, Grey);
        QRadialGradient dial(centre, 0.88 * r);
        dial.setColorAt(0, DialBlue);
        dial.setColorAt(1, DialRim);
        fillEllipse(painter, centre, 0.88 * r, dial);
        const int fontHeight = g.r / 8;
        const QFont font = clockFont(fontHeight);
        for (int i = 1; i <= 12; ++i) {
            const QPoint dot = g.pointAt(30.0 * i, 0.8 * r);
            painter.setPen(QPen(DotOutline, 2));
            painter.setBrush(DialBlue);
            painter.drawEllipse(QPointF(dot), 0.02 * r, 0.02 * r);
            const QPoint numeral = g.pointAt(30.0 * i, 0.7 * r);
            // The text is placed by its top, so it is raised by a bit more than half its height to
            // sit around the point: r 100 gives height 12 and a lift of about 7 pixels.
            drawCentredText(painter, numeral.x(), numeral.y() - fontHeight / 1.7, QString::number(i), font,
                            NearWhite);
        }
    }
    return face;
}

// Later strokes cover earlier ones: the second hand lies lowest, the cap hides where the hands
// meet, and the read-out lies over them all.
QImage drawClockHands(QSize size, TDateTime t)
{
    const ClockGeometry g(size);
    const double r = g.r;
    const QPointF centre(g.cx, g.cy);
    const HandAngles angles = handAngles(t);
    QImage hands = transparentImage(size);
    {
        QPainter painter(&hands);
        prepare(painter);
        drawLine(painter, centre, g.pointAt(angles.second, 0.78 * r), 0.02 * r, SecondRed);
        drawLine(painter, centre, g.pointAt(angles.minute, 0.68 * r), 0.03 * r, NearWhite);
        const QPoint hourTip = g.pointAt(angles.hour, 0.5 * r);
        // The same line is drawn twice, wide in white and then narrower in blue, which leaves a
        // white outline around the hour hand.
        drawLine(painter, centre, hourTip, 0.07 * r, NearWhite);
        drawLine(painter, centre, hourTip, 0.04 * r, DialBlue);
        painter.setPen(QPen(NearWhite, 0.02 * r));
        painter.setBrush(CapGrey);
        painter.drawEllipse(centre, 0.04 * r, 0.04 * r);
    }
    // An empty size yields a null image, which cannot be painted on, so the text is skipped.
    if (!size.isEmpty()) {
        const QImage readOut = textShadow(size, Formats::TimeToStr(t), int(std::trunc(0.12 * r)), TextWhite,
                                          ShadowBlack, ShadowOffset, ShadowBlur);
        QPainter painter(&hands);
        // The read-out is centred in its own layer, so shifting the layer up by a third of r, 33
        // pixels for r 100, puts it above the hands' centre.
        painter.drawImage(QPoint(0, -(g.r / 3)), readOut);
    }
    return hands;
}

void composeClock(QImage &target, const QImage &face, const QImage &hands)
{
    QPainter painter(&target);
    painter.drawImage(QPoint(0, 0), face);
    painter.drawImage(QPoint(0, 0), hands);
}
