// MASTER-SLAVE: slave slots follow the one master slot; the master's current threshold is edited here.
#include "TabKit.h"
#include "Tabs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace TabKit;

namespace Tabs {

void buildMasterSlave(QWidget *page)
{
    QGroupBox *list =
            group(page, QStringLiteral("GroupBox10"), QStringLiteral("Status:"), QRect(4, 4, 384, 296));
    enum Column { Number = 12, State = 80, Func = 136, Name = 176, Setting = 296 };
    columnHeader(list, QStringLiteral("STATE"), State - 14, 44);
    columnHeader(list, QStringLiteral("Func."), Func - 14, 44);
    columnHeader(list, QStringLiteral("Name"), Name, 110);
    columnHeader(list, QStringLiteral("Setting"), Setting, 76);
    for (int s = 1; s <= 8; ++s) {
        rowBand(list, QStringLiteral("Shape22%1").arg(s), s);
        rowNumber(list, QString(), s, Number);
        led(list, QStringLiteral("uELED50%1").arg(s), {State, rowControlTop(s, LedSize)});
        led(list, QStringLiteral("uELED29%1").arg(s), {Func, rowControlTop(s, LedSize)});
        edit(list, QStringLiteral("Edit33%1").arg(s),
             QRect(Name, rowControlTop(s, EditHeight), 110, EditHeight));
        label(list, QStringLiteral("Label33%1").arg(s), QStringLiteral("-------"),
              QRect(Setting, rowControlTop(s, LabelHeight), 76, LabelHeight), 16)
                ->setAlignment(Qt::AlignCenter);
    }

    QGroupBox *setting =
            group(page, QStringLiteral("GroupBox11"), QStringLiteral("Setting:"), QRect(392, 4, 260, 296));
    slotSelector(setting, QStringLiteral("SpinEdit5"), {12, 28});
    caption(setting, QStringLiteral("Setting:"), QRect(12, 66, 200, LabelHeight));
    stepEditor(setting,
               {QStringLiteral("BitBtn64"), QStringLiteral("BitBtn25"), QStringLiteral("BitBtn26"),
                QStringLiteral("BitBtn65")},
               QStringLiteral("Label99"), {12, 86}, 96, 16, QStringLiteral("-------"));
    button(setting, QStringLiteral("BitBtn27"), QStringLiteral("Commit"), QRect(12, 258, 96, ButtonHeight));
    // A button of the stored layout without a caption or an action; kept for the group's walk, never shown.
    button(setting, QStringLiteral("BitBtn28"), QString(), QRect(116, 258, 96, ButtonHeight))->hide();

    legend(page, QStringLiteral("legendMasterSlave"), QStringLiteral("Function description:"),
           QRect(4, 304, 648, 88),
           {{QStringLiteral("Master"), Colours::clNavy},
            {QStringLiteral("Slave"), Colours::clYellow},
            {QStringLiteral("No Master-Slave function"), Colours::clWhite}},
           200);
}

} // namespace Tabs
