// The analog clock: hand tips at their pixels for given instants, the face, the composite.
#include "AnalogClock.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const QSize ClockSize(155, 160);
const QColor MoneyGreen(0xc0, 0xdc, 0xc0);

TDateTime at(int hour, int minute, int second, int msec = 0)
{
    TDateTime date = 0;
    TDateTime time = 0;
    Formats::TryEncodeDate(2014, 7, 30, date);
    Formats::TryEncodeTime(hour, minute, second, msec, time);
    return date + time;
}

enum class Hand { Second, Minute, Hour };

struct TipCase
{
    const char *name;
    TDateTime t;
    Hand hand;
    QPoint tip; // the point at the hand's angle and length, as the face's geometry rounds it
    QPoint beyond; // a few pixels past the tip on the same ray: not this hand's colour
};

bool isRed(QColor c)
{
    return c.alpha() > 128 && c.red() > 200 && c.green() < 90 && c.blue() < 90;
}
bool isNearWhite(QColor c)
{
    return c.alpha() > 128 && c.red() > 200 && c.green() > 200 && c.blue() > 200;
}
bool isDialBlue(QColor c)
{
    return c.alpha() > 128 && c.blue() > c.red() + 60 && c.red() < 80;
}

class HandTips : public ::testing::TestWithParam<TipCase>
{
};

TEST_P(HandTips, TipLiesAtItsPixelAndStopsThere)
{
    const TipCase &c = GetParam();
    const QImage hands = drawClockHands(ClockSize, c.t);
    ASSERT_EQ(hands.size(), ClockSize);
    // The hour hand's blue core reaches its tip, over the wider white hand.
    const auto isHandColour = c.hand == Hand::Second ? isRed
            : c.hand == Hand::Minute                 ? isNearWhite
                                                     : isDialBlue;
    const QColor tip = hands.pixelColor(c.tip);
    EXPECT_TRUE(isHandColour(tip)) << qPrintable(tip.name(QColor::HexArgb));
    const QColor beyond = hands.pixelColor(c.beyond);
    EXPECT_FALSE(isHandColour(beyond))
            << "the hand runs past its length: " << qPrintable(beyond.name(QColor::HexArgb));
}

// r = 77 about (77, 80): second 60.06, minute 52.36, hour 38.5 px long.
const TipCase TipCases[] = {
        {"Noon_Second", at(12, 0, 0), Hand::Second, {77, 20}, {77, 17}},
        {"Noon_Minute", at(12, 0, 0), Hand::Minute, {77, 28}, {77, 25}},
        {"Noon_Hour", at(12, 0, 0), Hand::Hour, {77, 42}, {77, 38}},
        {"Midnight_Hour", at(0, 0, 0), Hand::Hour, {77, 42}, {77, 38}},
        {"HalfPastThree_Second", at(15, 30, 45), Hand::Second, {17, 80}, {14, 80}},
        {"HalfPastThree_Minute", at(15, 30, 45), Hand::Minute, {77, 132}, {77, 135}},
        {"HalfPastThree_Hour", at(15, 30, 45), Hand::Hour, {114, 90}, {118, 91}},
        {"AlmostTen_Second", at(9, 59, 59, 999), Hand::Second, {71, 20}, {71, 16}},
        {"AlmostTen_Minute", at(9, 59, 59, 999), Hand::Minute, {72, 28}, {72, 24}},
        {"AlmostTen_Hour", at(9, 59, 59, 999), Hand::Hour, {43, 61}, {39, 59}},
};

INSTANTIATE_TEST_SUITE_P(Clock, HandTips, ::testing::ValuesIn(TipCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ClockAngles, WrapAndIgnoreMilliseconds)
{
    const HandAngles late = handAngles(at(15, 30, 45));
    EXPECT_DOUBLE_EQ(late.hour, 105.0); // 465 degrees, half past the 3
    EXPECT_DOUBLE_EQ(late.minute, 180.0);
    EXPECT_DOUBLE_EQ(late.second, 270.0);
    const HandAngles almost = handAngles(at(9, 59, 59, 999));
    EXPECT_DOUBLE_EQ(almost.second, 354.0);
    EXPECT_DOUBLE_EQ(almost.minute, 354.0);
    EXPECT_DOUBLE_EQ(almost.hour, 299.5);
}

TEST(ClockGeometry, DesignedPanelAndHalfToEven)
{
    const ClockGeometry g(ClockSize);
    EXPECT_EQ(g.cx, 77);
    EXPECT_EQ(g.cy, 80);
    EXPECT_EQ(g.r, 77);
    // 38.5 rounds to the even 38.
    EXPECT_EQ(g.pointAt(0, 38.5), QPoint(77, 42));
    EXPECT_EQ(g.pointAt(90, 61.6), QPoint(139, 80));
}

TEST(ClockFace, RimSphereDialAndDots)
{
    const QImage face = drawClockFace(ClockSize);
    ASSERT_EQ(face.size(), ClockSize);
    // Outside the disc nothing is drawn; the grey disc shows between the sphere and its edge.
    EXPECT_EQ(face.pixelColor(2, 2).alpha(), 0);
    const QColor rim = face.pixelColor(77, 4);
    EXPECT_EQ(rim.rgb(), QColor(175, 175, 175).rgb());
    EXPECT_GT(rim.alpha(), 100);
    // The ring round the dial, a pixel and a half wide, light grey over the dark dial's edge.
    const QColor ring = face.pixelColor(77, 80 - 68);
    EXPECT_GT(std::min({ring.red(), ring.green(), ring.blue()}), 110);
    // The sphere's bezel between the ring and the disc: lit, so brighter than the grey.
    const QColor bezel = face.pixelColor(77, 80 - 72);
    EXPECT_GT(bezel.red(), 175);
    EXPECT_EQ(bezel.alpha(), 255);
    // Dial blue at the centre, darker toward the rim.
    EXPECT_TRUE(isDialBlue(face.pixelColor(77, 80)));
    EXPECT_LT(face.pixelColor(77, 80 - 66).blue(), face.pixelColor(77, 80).blue());
    // The 12 and 3 o'clock dots: dial blue inside a light outline.
    for (auto [dot, outline] :
         {std::pair {QPoint(77, 18), QPoint(77, 16)}, {QPoint(139, 80), QPoint(141, 80)}}) {
        EXPECT_TRUE(isDialBlue(face.pixelColor(dot))) << dot.x() << "," << dot.y();
        EXPECT_GT(face.pixelColor(outline).red(), 100) << outline.x() << "," << outline.y();
    }
    // The numeral 12 lies below its dot, above the centre, near white on the dial.
    bool numeralInk = false;
    for (int y = 22; y < 34; ++y)
        for (int x = 70; x < 85; ++x)
            numeralInk |= isNearWhite(face.pixelColor(x, y));
    EXPECT_TRUE(numeralInk);
}

TEST(ClockComposite, FaceAloneUntilTheFirstRefreshThenHandsOver)
{
    const QImage face = drawClockFace(ClockSize);
    QImage screen(ClockSize, QImage::Format_ARGB32_Premultiplied);
    screen.fill(MoneyGreen);
    composeClock(screen, face, QImage());
    EXPECT_EQ(screen.pixelColor(2, 2), MoneyGreen);
    EXPECT_TRUE(isDialBlue(screen.pixelColor(77, 80)));
    EXPECT_FALSE(isRed(screen.pixelColor(77, 20)));

    screen.fill(MoneyGreen);
    composeClock(screen, face, drawClockHands(ClockSize, at(12, 0, 0)));
    EXPECT_TRUE(isRed(screen.pixelColor(77, 20)));
    EXPECT_EQ(screen.pixelColor(2, 2), MoneyGreen);

    // A later refresh replaces the hands completely.
    screen.fill(MoneyGreen);
    composeClock(screen, face, drawClockHands(ClockSize, at(15, 30, 45)));
    EXPECT_FALSE(isRed(screen.pixelColor(77, 20)));
    EXPECT_TRUE(isRed(screen.pixelColor(17, 80)));
}

TEST(ClockReadOut, TextAboveTheCentreWithADarkShadow)
{
    const QImage hands = drawClockHands(ClockSize, at(15, 30, 45));
    // The read-out is centred r div 3 = 25 px above the centre; its shadow falls right and down.
    int white = 0;
    int dark = 0;
    for (int y = 45; y < 70; ++y)
        for (int x = 50; x < 110; ++x) {
            const QColor c = hands.pixelColor(x, y);
            white += isNearWhite(c) ? 1 : 0;
            dark += (c.alpha() > 30 && c.red() < 60) ? 1 : 0;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(dark, 40);
    // Nothing of the read-out near the bottom of the dial.
    EXPECT_EQ(hands.pixelColor(60, 110).alpha(), 0);
}

} // namespace
