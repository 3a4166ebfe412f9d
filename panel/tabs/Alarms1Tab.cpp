// ALARMS I: the current limits of each slot, the alarm LEDs they drive and the editor of one slot.
#include "Tabs.h"

#include "TabKit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace TabKit;

namespace {

// A current limit blanks to "----[A]" (Tag 12); 0.01 A steps up to 10.00[A].
constexpr int CurrentTag = 12;
// Shared by the sixteen limits of the slot list and the two values of the editor, so both show the
// same text before a limit is known.
const QString BlankCurrent = QStringLiteral("----[A]");

// Lays out one row per slot with fixed geometry. Object names are a fixed prefix plus the slot
// number, so slot 3 gets uELED113, Label403, uELED123, Label413 and Edit363. Changing a prefix or
// the numbering changes the names by which these controls can be found.
void buildSlots(QWidget *page)
{
    QGroupBox *list =
            group(page, QStringLiteral("GroupBox18"), QStringLiteral("Slots:"), QRect(4, 4, 384, 296));
    // The values are left edges in pixels within the group box, not column indexes. A limit is 66
    // wide, so the minimum column spans 74 to 140 and the next LED starts at 152.
    enum Column { Number = 12, Low = 44, Min = 74, High = 152, Max = 182, Name = 260 };
    // The caption is wider than the LED, so it starts 10 pixels further left: 34 to 70, just short
    // of the minimum column at 74.
    columnHeader(list, QStringLiteral("Low"), Low - 10, 36);
    columnHeader(list, QStringLiteral("I(min)"), Min, 66);
    columnHeader(list, QStringLiteral("High"), High - 10, 36);
    columnHeader(list, QStringLiteral("I(max)"), Max, 66);
    columnHeader(list, QStringLiteral("Name"), Name, 110);
    // Counts from 1 because s is both the row number handed to the placement helpers and the
    // suffix of the names.
    for (int s = 1; s <= 8; ++s) {
        const QString n = QString::number(s);
        const int labelTop = rowControlTop(s, LabelHeight);
        rowBand(list, QStringLiteral("Shape25") + n, s);
        rowNumber(list, QString(), s, Number);
        led(list, QStringLiteral("uELED11") + n, {Low, rowControlTop(s, LedSize)});
        label(list, QStringLiteral("Label40") + n, BlankCurrent, QRect(Min, labelTop, 66, LabelHeight),
              CurrentTag)
                ->setAlignment(Qt::AlignCenter);
        led(list, QStringLiteral("uELED12") + n, {High, rowControlTop(s, LedSize)});
        label(list, QStringLiteral("Label41") + n, BlankCurrent, QRect(Max, labelTop, 66, LabelHeight),
              CurrentTag)
                ->setAlignment(Qt::AlignCenter);
        edit(list, QStringLiteral("Edit36") + n, QRect(Name, rowControlTop(s, EditHeight), 110, EditHeight));
    }
}

void buildSetting(QWidget *page)
{
    QGroupBox *setting =
            group(page, QStringLiteral("GroupBox19"), QStringLiteral("Setting:"), QRect(392, 4, 260, 296));
    slotSelector(setting, QStringLiteral("SpinEdit7"), {12, 28});
    // The 0 here and the 1 below select the place of each editor in the group; the four button
    // names belong to that editor alone. Both carry the current's Tag, as the list values do.
    captionedStepEditor(setting, QStringLiteral("I(min):"), 0,
                        {QStringLiteral("BitBtn41"), QStringLiteral("BitBtn42"), QStringLiteral("BitBtn47"),
                         QStringLiteral("BitBtn48")},
                        QStringLiteral("Label230"), CurrentTag, BlankCurrent);
    captionedStepEditor(setting, QStringLiteral("I(max):"), 1,
                        {QStringLiteral("BitBtn77"), QStringLiteral("BitBtn78"), QStringLiteral("BitBtn79"),
                         QStringLiteral("BitBtn80")},
                        QStringLiteral("Label231"), CurrentTag, BlankCurrent);
    commitButtons(setting, QStringLiteral("BitBtn46"), QStringLiteral("BitBtn49"));
}

} // namespace

namespace Tabs {

// The group boxes share the top edge 4 and end at 300; the legend starts at 304 and spans both,
// from 4 to 652.
void buildAlarms1(QWidget *page)
{
    buildSlots(page);
    buildSetting(page);
    legend(page, QStringLiteral("legendAlarms1"), QStringLiteral("Description:"), QRect(4, 304, 648, 88),
           {{QStringLiteral("Ready"), Colours::clGreen},
            {QStringLiteral("Alarm"), Colours::clRed},
            {QStringLiteral("Not defined"), Colours::clWhite}},
           200);
}

} // namespace Tabs
