#pragma once
// What the chart window's floating panels compute: their table, placement, drag and LED states, and the
// slot names of the archived settings.

#include "Palette.h"

#include <QByteArrayView>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// One floating panel of the View menu. tag is the menu item's Tag.
struct DataPanelInfo
{
    int tag;
    const char *panel; // objectName
    const char *menuItem;
    const char *menuCaption;
    const char *title;
    QSize clientSize;
    int xLimit;
    int yLimit;
    const char *closeImage;
};

// The four View-menu panels in the order the cursor refreshes them: Slot States, Alarms,
// Clock/Calendar, Value.
const std::array<DataPanelInfo, 4> &dataPanels();
// The panel of a Tag; nullptr for any other Tag.
const DataPanelInfo *dataPanelOfTag(int tag);

// "Return to the past", which has no View item.
inline constexpr const char *ReturnPanelName = "Panel4";
inline constexpr const char *ReturnPanelTitle = "Return to the past";
inline constexpr QSize ReturnPanelClientSize(132, 164);
inline constexpr const char *ReturnPanelCloseImage = "Image5";

// Where a panel with these limits opens beside P: up and left of it when there is room, else down and
// right of it.
QPoint panelPositionBeside(QPoint p, int xLimit, int yLimit);
// The same for the panel of a Tag; no value for a Tag outside the table.
std::optional<QPoint> dataPanelPosition(QPoint p, int tag);
// The "Return to the past" panel beside the double-clicked point.
QPoint returnPanelPosition(QPoint p);

// The top left corner of a dragged panel: it moves one to one with the screen cursor, unclamped.
QPoint dragPosition(const QRect &startBounds, QPoint startCursor, QPoint cursor);

// LED colours of the panels.
inline const QColor &LedOn = Colours::clGreen; // on, or no alarm
inline const QColor &LedOff = Colours::clRed; // off, or alarm
inline const QColor &LedNoData = Colours::clWhite;

// The eight Slot States LEDs (uELED101 + k - 1 for slot k) of a state label, or all white without one.
std::array<QColor, 8> slotStateColors(const std::optional<QString> &label);

// One LED of the Alarms panel and the 1-based character of the 32-character alarm label that drives it.
struct AlarmLed
{
    const char *led;
    int character;
    int row; // 0..7 slots 1..8, 8..11 PDU, Volt., Temp., Hum., 12 the T/H sensor
    bool maxColumn;
};
// The 25 LEDs of the Alarms panel: Min. and Max. of slots 1..8, of PDU, Volt., Temp. and Hum., and the
// T/H sensor.
const std::vector<AlarmLed> &alarmLeds();
// Their colours, in the order of alarmLeds(), for an alarm label, or all white without one. A character
// missing from a short label counts as no alarm.
std::vector<QColor> alarmColors(const std::optional<QString> &label);

// Slot names from an archived settings row: eight characters each, from two hexadecimal digits per
// character at position 320 + 16 (slot - 1). Throws EConvertError for a pair that is not two hexadecimal
// digits, or a row too short to hold the name.
QString decodeSlotName(QByteArrayView settingsRow, int slot);
// The name of a slot when the download holds no settings: "Device-1" .. "Device-8".
QString defaultSlotName(int slot);
