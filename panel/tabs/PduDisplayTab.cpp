// PDU-DISPLAY: which slots the device's LCD shows, the slot and PDU names, and the LCD message.
#include "Tabs.h"

#include "TabKit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace TabKit;

namespace {

constexpr int NumberLeft = 10;
constexpr int ShowLedLeft = 60;
// The name column is 100 pixels wide for the header and the edits alike, so both change through
// this one constant.
constexpr int NameLeft = 90, NameWidth = 100;

// Names of the device are 8 characters, the LCD message 24.
constexpr int NameLength = 8;
constexpr int MessageLength = 24;

// Lists for each slot whether it is shown and what it is called. Names are prefix plus slot
// number, such as uELED216 and Edit326 for slot 6.
void buildStatus(QWidget *page)
{
    QGroupBox *box =
            group(page, QStringLiteral("GroupBox24"), QStringLiteral("Status:"), QRect(4, 4, 204, 296));
    // Starting 12 pixels left of the lamps and being 24 wider than one keeps the header centred
    // over them for any LedSize.
    columnHeader(box, QStringLiteral("Show"), ShowLedLeft - 12, LedSize + 24);
    columnHeader(box, QStringLiteral("Name"), NameLeft, NameWidth);
    for (int s = 1; s <= 8; ++s) {
        const QString n = QString::number(s);
        rowBand(box, QStringLiteral("Shape28") + n, s);
        rowNumber(box, QString(), s, NumberLeft);
        led(box, QStringLiteral("uELED21") + n, QPoint(ShowLedLeft, rowControlTop(s, LedSize)));
        edit(box, QStringLiteral("Edit32") + n,
             QRect(NameLeft, rowControlTop(s, EditHeight), NameWidth, EditHeight), 0, NameLength);
    }
}

// First of three groups stacked in the right column. They end at 66, 166 and 234 and the next
// starts six pixels lower, so a change in height moves those below.
void buildLcdDisplaySetting(QWidget *page)
{
    QGroupBox *box = group(page, QStringLiteral("GroupBox26"), QStringLiteral("LCD Display Setting:"),
                           QRect(214, 4, 438, 62));
    slotSelector(box, QStringLiteral("SpinEdit8"), {12, 25});
    button(box, QStringLiteral("BitBtn62"), QStringLiteral("Show"), QRect(160, 24, 96, ButtonHeight));
    button(box, QStringLiteral("BitBtn60"), QStringLiteral("Commit"), QRect(320, 24, 96, ButtonHeight));
}

// Holds two independent editors, each with its own Commit: the upper row names the PDU, the lower
// row names the slot picked in the selector.
void buildNameSetting(QWidget *page)
{
    QGroupBox *box = group(page, QStringLiteral("GroupBox45"), QStringLiteral("Name Setting:"),
                           QRect(214, 72, 438, 94));
    labelledEdit(box, QStringLiteral("PDU Name:"), QStringLiteral("Edit72"), QPoint(12, 26), 68, 110, 1,
                 NameLength);
    // Commit buttons stand at x = 320 in all three groups, which keeps them in one column.
    button(box, QStringLiteral("BitBtn95"), QStringLiteral("Commit"), QRect(320, 24, 96, ButtonHeight));
    slotSelector(box, QStringLiteral("SpinEdit3"), {12, 57});
    // The same NameLength limits this edit, the PDU name and the names in the status list, so a
    // name that fits here fits there too.
    labelledEdit(box, QStringLiteral("Name:"), QStringLiteral("Edit71"), QPoint(120, 58), 44, 110, 1,
                 NameLength);
    button(box, QStringLiteral("BitBtn57"), QStringLiteral("Commit"), QRect(320, 56, 96, ButtonHeight));
    // A button of the stored layout without a caption or an action; kept for the group's walk, never shown.
    button(box, QStringLiteral("BitBtn94"), QString(), QRect(214, 56, 96, ButtonHeight))->hide();
}

void buildLcdMessage(QWidget *page)
{
    QGroupBox *box = group(page, QStringLiteral("GroupBox25"), QStringLiteral("LCD Message:"),
                           QRect(214, 172, 438, 62));
    // At 230 pixels this edit is wider than the name edits, which are 110, because it takes three
    // times as many characters.
    labelledEdit(box, QStringLiteral("Message:"), QStringLiteral("Edit87"), QPoint(12, 26), 68, 230, 1,
                 MessageLength);
    button(box, QStringLiteral("BitBtn85"), QStringLiteral("Commit"), QRect(320, 24, 96, ButtonHeight));
}

} // namespace

namespace Tabs {

void buildPduDisplay(QWidget *page)
{
    buildStatus(page);
    buildLcdDisplaySetting(page);
    buildNameSetting(page);
    buildLcdMessage(page);
}

} // namespace Tabs
