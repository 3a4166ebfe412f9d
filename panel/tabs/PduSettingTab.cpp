// PDU-SETTING: the PDU-wide parameters and their editor, the SD card space and the device clock.
#include "Tabs.h"

#include "CommitValues.h"
#include "DateTimeEdits.h"
#include "TabKit.h"
#include "UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

using namespace TabKit;

namespace {

// Rows 1..5 of "Parameters:", in the order of the parameter selector.
constexpr std::array<ParameterRow, 5> Rows {{
        {"PDU Units:", 16, "-------"},
        {"Delta Master-Slave:", 10, "--\"--'"},
        {"Delta Temperature:", 14, "----[C]"},
        {"Delta Humidity:", 15, "----[%]"},
        {"Memory Period:", 18, "----[days]"},
}};

// Shows the current value of each parameter, one row per entry of Rows. Caption and value are
// separate labels, so that only the value need change while the caption stays.
void buildParameters(QWidget *page)
{
    QGroupBox *box =
            group(page, QStringLiteral("GroupBox22"), QStringLiteral("Parameters:"), QRect(4, 4, 300, 194));
    // Rows are numbered from 1, as slots are, while the array starts at 0: row 1 reads Rows[0],
    // "PDU Units:", and row 5 reads Rows[4], "Memory Period:". The cast keeps the comparison
    // between signed numbers.
    for (int r = 1; r <= int(Rows.size()); ++r) {
        parameterRowCaption(box, QStringLiteral("Shape27"), r, Rows[r - 1], 14, 140);
        parameterValue(box, QStringLiteral("Label52"), r, Rows[r - 1], 160, 120);
    }
}

// One editor serves all five parameters: the combo box picks the parameter and the step buttons
// and value label below it are shared.
void buildParameterSetting(QWidget *page)
{
    QGroupBox *box = group(page, QStringLiteral("GroupBox23"), QStringLiteral("PDU Parameters Setting:"),
                           QRect(310, 4, 342, 130));
    caption(box, QStringLiteral("Parameter:"), QRect(10, 30, 66, LabelHeight));
    // The entries repeat the captions of Rows without the colon and must keep the same order, so
    // that index 0 here means row 1 there. A parameter added to Rows has to be added here as well.
    comboBox(box, QStringLiteral("ComboBox6"), QRect(80, 27, 160, 22),
             {QStringLiteral("PDU Units"), QStringLiteral("Delta Master-Slave"),
              QStringLiteral("Delta Temperature"), QStringLiteral("Delta Humidity"),
              QStringLiteral("Memory Period")});
    caption(box, QStringLiteral("Value:"), QRect(10, 66, 66, LabelHeight));
    // The step buttons are told apart by their place in this list, not by their numbers, which
    // have a gap between 61 and 88.
    stepEditor(box,
               {QStringLiteral("BitBtn59"), QStringLiteral("BitBtn61"), QStringLiteral("BitBtn88"),
                QStringLiteral("BitBtn89")},
               // Wide enough for any memory period a device may report (a 32-bit number of days).
               QStringLiteral("Label241"), QPoint(80, 62), 112, 12, QStringLiteral("----[A]"));
    button(box, QStringLiteral("BitBtn58"), QStringLiteral("Commit"), QRect(80, 96, 96, ButtonHeight));
    // A button of the stored layout without a caption or an action; kept for the group's walk, never shown.
    button(box, QStringLiteral("BitBtn90"), QString(), QRect(184, 96, 96, ButtonHeight))->hide();
}

// Free and Total use the same blank text and the same tag, 17, so that both are shown in one
// format. The group ends at 204 + 72 = 276, level with the date and time group on the right.
void buildSdCard(QWidget *page)
{
    QGroupBox *box =
            group(page, QStringLiteral("GroupBox38"), QStringLiteral("SDHC Status:"), QRect(4, 204, 300, 72));
    caption(box, QStringLiteral("Free:"), QRect(14, 24, 50, LabelHeight));
    label(box, QStringLiteral("Label240"), QStringLiteral("-,---,---[KiB]"), QRect(70, 24, 200, LabelHeight),
          17);
    caption(box, QStringLiteral("Total:"), QRect(14, 46, 50, LabelHeight));
    label(box, QStringLiteral("Label264"), QStringLiteral("-,---,---[KiB]"), QRect(70, 46, 200, LabelHeight),
          17);
}

// Offers the clock source, a date and time to set by hand, and the time zone, all under a single
// Commit. SNTP and Manual exclude each other as radio buttons of one parent.
void buildDateTime(QWidget *page)
{
    QGroupBox *box = group(page, QStringLiteral("GroupBox44"), QStringLiteral("Date/Time Setting:"),
                           QRect(310, 140, 342, 136));
    radioButton(box, QStringLiteral("RadioButton1"), QStringLiteral("SNTP"), QRect(80, 22, 70, 20));
    radioButton(box, QStringLiteral("RadioButton2"), QStringLiteral("Manual"), QRect(160, 22, 80, 20));
    caption(box, QStringLiteral("New Date:"), QRect(10, 51, 66, LabelHeight));
    dateEdit(box, QStringLiteral("LSDateEdit1"), QRect(80, 48, 110, 22));
    timeEdit(box, QStringLiteral("LSTimeEdit1"), QRect(196, 48, 84, 22));
    // Spans the same 80 to 190 as the date edit above it.
    button(box, QStringLiteral("BitBtn87"), QStringLiteral("System Time"), QRect(80, 74, 110, ButtonHeight));
    caption(box, QStringLiteral("TimeZone:"), QRect(10, 107, 66, LabelHeight));
    // The zone reads as one text made of two labels: "UTC" stays fixed and the offset after it, at
    // 110, is the part that varies.
    label(box, QStringLiteral("Label210"), QStringLiteral("UTC"), QRect(80, 107, 28, LabelHeight));
    label(box, QStringLiteral("Label208"), QStringLiteral("---"), QRect(110, 107, 30, LabelHeight), 9);
    auto *zone = new TUpDown(box);
    zone->setObjectName(QStringLiteral("UpDown8"));
    // The limits come from CommitValues rather than being written here, so the arrows and other
    // users of those constants keep to one range.
    zone->setRange(CommitValues::TimeZoneMin, CommitValues::TimeZoneMax);
    // The arrows start at 1 while the offset label still shows its dashes, so the position is not
    // a zone read from the device.
    zone->setPosition(1);
    zone->move(142, 104);
    button(box, QStringLiteral("BitBtn86"), QStringLiteral("Commit"), QRect(200, 104, 96, ButtonHeight));
}

} // namespace

namespace Tabs {

// Two columns of two groups: the left one spans 4 to 304 and the right one 310 to 652, and both
// end at 276.
void buildPduSetting(QWidget *page)
{
    buildParameters(page);
    buildParameterSetting(page);
    buildSdCard(page);
    buildDateTime(page);
}

} // namespace Tabs
