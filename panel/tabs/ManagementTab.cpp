// MANAGEMENT (menu "MAINTENANCE"): which slots are switched on, and the on/off editor.
#include "TabKit.h"
#include "Tabs.h"

#include <QGroupBox>
#include <QPushButton>

using namespace TabKit;

namespace Tabs {

// Builds the eight status rows on the left, the switching controls on the right and the legend
// below. The selector names the slot that Turn ON and the commit buttons refer to; the rows
// themselves carry no buttons.
void buildManagement(QWidget *page)
{
    QGroupBox *list =
            group(page, QStringLiteral("GroupBox16"), QStringLiteral("Status:"), QRect(4, 4, 320, 296));
    enum Column { Number = 12, OnOff = 80, Func = 136, Name = 176 };
    columnHeader(list, QStringLiteral("ON/OFF"), OnOff - 18, 52);
    columnHeader(list, QStringLiteral("Func."), Func - 14, 44);
    columnHeader(list, QStringLiteral("Name"), Name, 120);
    for (int s = 1; s <= 8; ++s) {
        // The slot number replaces %1 at the end of the name, so slot 5 owns Shape205, uELED205,
        // uELED455 and Edit495.
        rowBand(list, QStringLiteral("Shape20%1").arg(s), s);
        rowNumber(list, QString(), s, Number);
        led(list, QStringLiteral("uELED20%1").arg(s), {OnOff, rowControlTop(s, LedSize)});
        led(list, QStringLiteral("uELED45%1").arg(s), {Func, rowControlTop(s, LedSize)});
        edit(list, QStringLiteral("Edit49%1").arg(s),
             QRect(Name, rowControlTop(s, EditHeight), 120, EditHeight));
    }

    QGroupBox *setting = group(page, QStringLiteral("GroupBox17"), QStringLiteral("ON/OFF Setting:"),
                               QRect(328, 4, 324, 296));
    slotSelector(setting, QStringLiteral("SpinEdit2"), {12, 28});
    button(setting, QStringLiteral("BitBtn45"), QStringLiteral("Turn ON"), QRect(12, 68, 96, ButtonHeight));
    commitButtons(setting, QStringLiteral("BitBtn43"), QStringLiteral("BitBtn44"));

    // Takes its entries from slotFunctionLegend, as DASHBOARD does, with the same rectangle and
    // column width, so the Func. lamps are explained alike on both tabs.
    legend(page, QStringLiteral("legendManagement"), QStringLiteral("Function description:"),
           QRect(4, 304, 648, 88), slotFunctionLegend(), 89);
}

} // namespace Tabs
