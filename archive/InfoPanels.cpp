// The floating panels' table, placement, drag and LED rules, and the archived slot names.
#include "InfoPanels.h"

#include "Decoders.h"

namespace {

// Placement of "Return to the past".
constexpr int ReturnPanelXLimit = 141;
constexpr int ReturnPanelYLimit = 173;

} // namespace

const std::array<DataPanelInfo, 4> &dataPanels()
{
    static const std::array<DataPanelInfo, 4> table = {{
            {1, "Panel2", "MenuItem29", "Slot States Panel", "Slot States", QSize(110, 160), 119, 169,
             "Image3"},
            {2, "Panel3", "MenuItem31", "Alarms Panel", "Alarms", QSize(140, 260), 149, 269, "Image1"},
            {4, "Panel5", "MenuItem30", "Clock/Calendar", "Clock / Calendar", QSize(325, 188), 326, 171,
             "Image4"},
            {6, "Panel6", "MenuItem32", "Value Panel", "Value", QSize(110, 72), 119, 81, "Image6"},
    }};
    return table;
}

const DataPanelInfo *dataPanelOfTag(int tag)
{
    // Tags are 1, 2, 4 and 6, so they can't index the table; the search compares them, and 3 or 5
    // gives nullptr.
    for (const DataPanelInfo &info : dataPanels())
        if (info.tag == tag)
            return &info;
    return nullptr;
}

QPoint panelPositionBeside(QPoint p, int xLimit, int yLimit)
{
    // Each axis is decided on its own, and a coordinate equal to its limit counts as no room. With
    // the Slot States limits 119 and 169, a cursor at (200, 100) gives (81, 105): left of the
    // cursor, but below it.
    return {p.x() > xLimit ? p.x() - xLimit : p.x() + 5, p.y() > yLimit ? p.y() - yLimit : p.y() + 5};
}

std::optional<QPoint> dataPanelPosition(QPoint p, int tag)
{
    const DataPanelInfo *info = dataPanelOfTag(tag);
    if (!info)
        return std::nullopt;
    return panelPositionBeside(p, info->xLimit, info->yLimit);
}

QPoint returnPanelPosition(QPoint p)
{
    return panelPositionBeside(p, ReturnPanelXLimit, ReturnPanelYLimit);
}

QPoint dragPosition(const QRect &startBounds, QPoint startCursor, QPoint cursor)
{
    // Measured from the start of the drag, not from the previous move, so skipped mouse events add
    // no drift. Both cursor points must be in the same coordinate system.
    return startBounds.topLeft() + (cursor - startCursor);
}

std::array<QColor, 8> slotStateColors(const std::optional<QString> &label)
{
    std::array<QColor, 8> colors;
    for (int k = 1; k <= 8; ++k) {
        // LED k reads character 9 - k: the label is the state byte, bit 7 first.
        const int index = 8 - k;
        // "00000001" turns only LED 1 green, since slot 1 reads index 7. A character that is
        // missing or not '1' gives red; only an absent label gives white.
        colors[size_t(k - 1)] = !label                                            ? LedNoData
                : (index < label->size() && label->at(index) == QLatin1Char('1')) ? LedOn
                                                                                  : LedOff;
    }
    return colors;
}

const std::vector<AlarmLed> &alarmLeds()
{
    // The label: HighAlarms (characters 1-8), LowAlarms (9-16), SlotHighAlarms (17-24), SlotLowAlarms
    // (25-32), each bit 7 first.
    static const std::vector<AlarmLed> table = [] {
        // Slot k takes its Min. LED from character 33 - k and its Max. LED from 25 - k: slot 1
        // reads 32 and 24, slot 8 reads 25 and 17.
        static const char *const minLeds[8] = {"uELED111", "uELED112", "uELED113", "uELED114",
                                               "uELED115", "uELED116", "uELED117", "uELED118"};
        static const char *const maxLeds[8] = {"uELED121", "uELED122", "uELED123", "uELED124",
                                               "uELED125", "uELED126", "uELED127", "uELED128"};
        std::vector<AlarmLed> leds;
        for (int k = 1; k <= 8; ++k) {
            leds.push_back({minLeds[k - 1], 33 - k, k - 1, false});
            leds.push_back({maxLeds[k - 1], 25 - k, k - 1, true});
        }
        // PDU, Volt., Temp., Hum.: bits 0..3 of LowAlarms (Min.) and HighAlarms (Max.).
        static const char *const quantityLeds[4][2] = {{"uELED130", "uELED134"},
                                                       {"uELED131", "uELED135"},
                                                       {"uELED132", "uELED136"},
                                                       {"uELED133", "uELED137"}};
        // Row 8 (j = 0) reads characters 16 and 8, the lowest bits of their bytes; row 11 (j = 3)
        // reads 13 and 5.
        for (int j = 0; j < 4; ++j) {
            leds.push_back({quantityLeds[j][0], 16 - j, 8 + j, false});
            leds.push_back({quantityLeds[j][1], 8 - j, 8 + j, true});
        }
        // The T/H sensor fault, bit 7 of LowAlarms, in the Max. column.
        leds.push_back({"uELED138", 9, 12, true});
        // 16 slot LEDs, 8 quantity LEDs and the sensor make 25. alarmColors returns its colours by
        // position in this list, so reordering the entries reorders its result too.
        return leds;
    }();
    return table;
}

std::vector<QColor> alarmColors(const std::optional<QString> &label)
{
    std::vector<QColor> colors;
    colors.reserve(alarmLeds().size());
    for (const AlarmLed &led : alarmLeds()) {
        // The default is the reverse of slotStateColors: here '0' or a character past the end is
        // green, and any other character is red. "LedOff" therefore means an alarm in this
        // function.
        const int index = led.character - 1;
        if (!label)
            colors.push_back(LedNoData);
        else
            colors.push_back(index < label->size() && label->at(index) != QLatin1Char('0') ? LedOff : LedOn);
    }
    return colors;
}

QString decodeSlotName(QByteArrayView settingsRow, int slot)
{
    return settingsSlotName(settingsRow, slot);
}

QString defaultSlotName(int slot)
{
    return QStringLiteral("Device-%1").arg(slot);
}
