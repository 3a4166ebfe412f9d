// SOFT-START: the delay of each slot after power-up, and its step editor.
#include "TabKit.h"
#include "Tabs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace TabKit;

namespace Tabs {

void buildSoftStart(QWidget *page)
{
    QGroupBox *list =
            group(page, QStringLiteral("GroupBox8"), QStringLiteral("Status:"), QRect(4, 4, 384, 296));
    enum Column { Number = 12, OnOff = 80, Func = 136, Name = 176, Delay = 300 };
    columnHeader(list, QStringLiteral("ON/OFF"), OnOff - 18, 52);
    columnHeader(list, QStringLiteral("Func."), Func - 14, 44);
    columnHeader(list, QStringLiteral("Name"), Name, 110);
    columnHeader(list, QStringLiteral("Delay"), Delay, 64);
    for (int s = 1; s <= 8; ++s) {
        rowBand(list, QStringLiteral("Shape21%1").arg(s), s);
        rowNumber(list, QString(), s, Number);
        led(list, QStringLiteral("uELED17%1").arg(s), {OnOff, rowControlTop(s, LedSize)});
        led(list, QStringLiteral("uELED18%1").arg(s), {Func, rowControlTop(s, LedSize)});
        edit(list, QStringLiteral("Edit48%1").arg(s),
             QRect(Name, rowControlTop(s, EditHeight), 110, EditHeight));
        label(list, QStringLiteral("Label30%1").arg(s), QStringLiteral("--\"--'"),
              QRect(Delay, rowControlTop(s, LabelHeight), 64, LabelHeight), 10)
                ->setAlignment(Qt::AlignCenter);
    }

    QGroupBox *setting =
            group(page, QStringLiteral("GroupBox6"), QStringLiteral("Setting:"), QRect(392, 4, 260, 296));
    slotSelector(setting, QStringLiteral("SpinEdit4"), {12, 28});
    caption(setting, QStringLiteral("Delay:"), QRect(12, 66, 200, LabelHeight));
    stepEditor(setting,
               {QStringLiteral("BitBtn63"), QStringLiteral("BitBtn66"), QStringLiteral("BitBtn67"),
                QStringLiteral("BitBtn68")},
               QStringLiteral("Label107"), {12, 86}, 96, 16, QStringLiteral("-------"));
    button(setting, QStringLiteral("BitBtn20"), QStringLiteral("Commit"), QRect(12, 258, 96, ButtonHeight));
    // A button of the stored layout without a caption or an action; kept for the group's walk, never shown.
    button(setting, QStringLiteral("BitBtn23"), QString(), QRect(116, 258, 96, ButtonHeight))->hide();

    legend(page, QStringLiteral("legendSoftStart"), QStringLiteral("Function description:"),
           QRect(4, 304, 648, 88), slotFunctionLegend(), 89);
}

} // namespace Tabs
