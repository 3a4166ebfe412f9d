// The floating panels' placement, drag, LED states and the slot names of archived settings.
#include "Errors.h"
#include "InfoPanels.h"

#include <gtest/gtest.h>

namespace {

// Both points are pixels in the same coordinates; expected is the panel's top-left corner.
struct PlacementCase
{
    const char *name;
    int tag;
    QPoint p;
    QPoint expected;
};

// The instantiation registers these as suite Panels/Placement, so the plain TESTs that reuse the
// name Placement below form a separate suite.
class Placement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, OpensBesideThePoint)
{
    const PlacementCase &c = GetParam();
    const std::optional<QPoint> at = dataPanelPosition(c.p, c.tag);
    // This must be a fatal check, because dereferencing an empty optional on the next line is
    // undefined.
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(*at, c.expected);
}

// Up to the limit a panel opens 5 px right of and below the point: 119 + 5 = 124. One pixel
// further it flips to the other side, where a slot panel 114 px wide outside lands at 120 - 5 -
// 114 = 1. Each axis is decided by itself, so SlotsMixed flips in x (400 - 119 = 281) while y
// stays at 20 + 5 = 25.
const PlacementCase PlacementCases[] = {
        {"SlotsAtLimit", 1, {119, 169}, {124, 174}}, {"SlotsPastLimit", 1, {120, 170}, {1, 1}},
        {"SlotsMixed", 1, {400, 20}, {281, 25}},     {"AlarmsAtLimit", 2, {149, 269}, {154, 274}},
        {"AlarmsPastLimit", 2, {150, 270}, {1, 1}},  {"ClockAtLimit", 4, {326, 171}, {331, 176}},
        {"ClockPastLimit", 4, {327, 172}, {1, 1}},   {"ValueAtLimit", 6, {119, 81}, {124, 86}},
        {"ValuePastLimit", 6, {120, 82}, {1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Panels, Placement, ::testing::ValuesIn(PlacementCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Placement, OnlyTheTableTagsPlaceAPanel)
{
    // These tags fall between and around 1, 2, 4 and 6, the ones the cases above place; an unknown
    // tag gives an empty result and no default position.
    for (int tag : {0, 3, 5, 7, -1})
        EXPECT_FALSE(dataPanelPosition({200, 200}, tag).has_value()) << tag;
}

TEST(Placement, ReturnToThePastUsesItsOwnLimits)
{
    EXPECT_EQ(returnPanelPosition({141, 173}), QPoint(146, 178));
    EXPECT_EQ(returnPanelPosition({142, 174}), QPoint(1, 1));
}

TEST(Placement, RoomyPanelsOpenUpAndLeftOfThePoint)
{
    // Outer right edge 5 px left of P, bottom 5 px above it (the border adds 2 px on each side).
    for (const DataPanelInfo &info : dataPanels()) {
        // Tag 4 does not take part in this rule; its positions are covered by the two Clock rows
        // of the table above.
        if (info.tag == 4)
            continue;
        // The point lies past the highest limit in the table, 326, so both axes flip.
        const QPoint p(500, 500);
        const QPoint at = *dataPanelPosition(p, info.tag);
        EXPECT_EQ(at.x() + info.clientSize.width() + 4, p.x() - 5) << info.panel;
        EXPECT_EQ(at.y() + info.clientSize.height() + 4, p.y() - 5) << info.panel;
    }
}

TEST(Drag, FollowsTheCursorOneToOneUnclamped)
{
    // The expected position is this rectangle's top-left corner plus the cursor's travel: from
    // (500, 400) to (537, 389) is +37, -11, which gives (77, 49).
    const QRect start(40, 60, 114, 164);
    const struct
    {
        QPoint startCursor;
        QPoint cursor;
        QPoint expected;
    } cases[] = {
            {{500, 400}, {500, 400}, {40, 60}},
            {{500, 400}, {537, 389}, {77, 49}},
            {{500, 400}, {300, 100}, {-160, -240}}, // wholly outside the client area
    };
    for (const auto &c : cases)
        EXPECT_EQ(dragPosition(start, c.startCursor, c.cursor), c.expected);
}

// Characters count from 1, so LED 1 reads the last of the eight and LED 8 the first. Here "1"
// means on, the opposite of the alarm label below, where "0" gives LedOn.
TEST(SlotStates, LedKReadsCharacterNineMinusK)
{
    const auto colors = slotStateColors(QStringLiteral("00000001"));
    EXPECT_EQ(colors[0], LedOn);
    for (int k = 2; k <= 8; ++k)
        EXPECT_EQ(colors[size_t(k - 1)], LedOff) << k;
    const auto high = slotStateColors(QStringLiteral("10000000"));
    EXPECT_EQ(high[7], LedOn);
    EXPECT_EQ(high[0], LedOff);
    // A missing label is a third state, distinct from off, and still yields a colour for the LEDs.
    for (QColor c : slotStateColors(std::nullopt))
        EXPECT_EQ(c, LedNoData);
}

TEST(Alarms, TheTableListsTwentyFiveLeds)
{
    ASSERT_EQ(alarmLeds().size(), 25u);
    for (QColor c : alarmColors(std::nullopt))
        EXPECT_EQ(c, LedNoData);
    for (QColor c : alarmColors(QString(32, QLatin1Char('0'))))
        EXPECT_EQ(c, LedOn);
}

// The LEDs a single "1" at each character of the label turns red.
TEST(Alarms, EachCharacterDrivesItsLedOnly)
{
    // Pins 13 of the 25 driving characters to their LED by name; for the others the loop checks
    // just that one LED turns red. Characters 1 to 4 and 10 to 12 drive none, which leaves 32 - 7
    // = 25, one for each LED.
    const std::map<int, std::string> driven = {
            {5, "uELED137"},  {6, "uELED136"},  {7, "uELED135"},  {8, "uELED134"},  {9, "uELED138"},
            {13, "uELED133"}, {14, "uELED132"}, {15, "uELED131"}, {16, "uELED130"}, {17, "uELED128"},
            {24, "uELED121"}, {25, "uELED118"}, {32, "uELED111"},
    };
    for (int character = 1; character <= 32; ++character) {
        QString label(32, QLatin1Char('0'));
        label[character - 1] = QLatin1Char('1');
        const std::vector<QColor> colors = alarmColors(label);
        std::vector<std::string> red;
        // The colours and the LED table share one index, so reordering the table also reorders
        // what alarmColors returns.
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == LedOff)
                red.push_back(alarmLeds()[i].led);
        const bool drivesNothing = (character >= 1 && character <= 4) || (character >= 10 && character <= 12);
        if (drivesNothing) {
            EXPECT_TRUE(red.empty()) << "character " << character;
        } else {
            EXPECT_EQ(red.size(), 1u) << "character " << character;
        }
        // The size is tested again because the checks above do not stop the test, and front() of
        // an empty vector is undefined.
        if (const auto it = driven.find(character); it != driven.end() && red.size() == 1) {
            EXPECT_EQ(red.front(), it->second) << "character " << character;
        }
    }
}

TEST(Alarms, AnyCharacterButZeroIsAnAlarm)
{
    QString label(32, QLatin1Char('0'));
    // Index 8 is character 9, which drives uELED138, the last LED in the table.
    label[8] = QLatin1Char('x');
    EXPECT_EQ(alarmColors(label).back(), LedOff);
}

// A settings row of 536 characters with the given hexadecimal slot-name field of slot 1.
QByteArray settingsRow(const QByteArray &slot1Field)
{
    // Slot s has its 16 digits at offset 320 + 16 * (s - 1), so slot 8 covers 432 to 447. The
    // replacements are as long as what they replace, which keeps the row at 536.
    QByteArray row(536, '0');
    for (int s = 2; s <= 8; ++s)
        row.replace(320 + 16 * (s - 1), 16, ("S------" + QByteArray::number(s)).toHex().toUpper());
    row.replace(320, slot1Field.size(), slot1Field);
    return row;
}

TEST(SlotNames, EightCharactersFromHexPairs)
{
    // The pairs are character codes: 4C 4F 41 44 2D 41 31 32 spells LOAD-A12.
    const QByteArray row = settingsRow("4C4F41442D413132");
    EXPECT_EQ(decodeSlotName(row, 1), QStringLiteral("LOAD-A12"));
    EXPECT_EQ(decodeSlotName(row, 5), QStringLiteral("S------5"));
    // Short names keep their filling characters: the name always has eight.
    const QString padded = decodeSlotName(settingsRow("4C4F414400000000"), 1);
    EXPECT_EQ(padded.size(), 8);
    EXPECT_EQ(padded.left(4), QStringLiteral("LOAD"));
    EXPECT_EQ(padded.at(4), QChar(0));
    EXPECT_EQ(decodeSlotName(settingsRow("6c6f616461626364"), 1), QStringLiteral("loadabcd"));
}

TEST(SlotNames, BadPairOrShortRowRaisesTheConversionError)
{
    EXPECT_THROW(decodeSlotName(settingsRow("4C4G41442D413132"), 1), EConvertError);
    // The row ends ten digits into the field of slot 1, so its sixth pair is missing.
    EXPECT_THROW(decodeSlotName(QByteArray(330, '4'), 1), EConvertError);
    EXPECT_THROW(decodeSlotName(QByteArray(), 8), EConvertError);
    // The throw itself is asserted above; this block checks the text, which quotes the bad pair
    // with a "$" in front.
    try {
        decodeSlotName(settingsRow("4C4G41442D413132"), 1);
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("\"$4G\" is an invalid integer"));
    }
}

TEST(SlotNames, DefaultsWithoutSettings)
{
    EXPECT_EQ(defaultSlotName(1), QStringLiteral("Device-1"));
    EXPECT_EQ(defaultSlotName(8), QStringLiteral("Device-8"));
}

} // namespace
