// The layout builder shared by the THERMOSTAT and HUMIDISTAT tabs.
#include "LimitTab.h"

#include "TabKit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace TabKit;

namespace Tabs::Limit {

void build(QWidget *page, const Names &n)
{
    QGroupBox *list = group(page, n.list, n.listCaption, QRect(4, 4, 384, 296));
    // Each limit takes a lamp and a value side by side. High's header starts at 156 - 6 = 150, six
    // pixels after the Min values end at 78 + 66 = 144.
    enum Column { Number = 12, Low = 56, Min = 78, High = 156, Max = 178, Name = 260 };
    columnHeader(list, QStringLiteral("Low"), Low - 6, 28);
    columnHeader(list, n.minHeader, Min, 66);
    columnHeader(list, QStringLiteral("High"), High - 6, 28);
    columnHeader(list, n.maxHeader, Max, 66);
    columnHeader(list, QStringLiteral("Name"), Name, 110);
    for (int s = 1; s <= 8; ++s) {
        const int labelTop = rowControlTop(s, LabelHeight);
        // The band is created first so that the row's later controls are stacked above it.
        rowBand(list, n.shape + QString::number(s), s);
        rowNumber(list, QString(), s, Number);
        led(list, n.lowLed + QString::number(s), {Low, rowControlTop(s, LedSize)});
        label(list, n.minLabel + QString::number(s), QStringLiteral("-------"),
              QRect(Min, labelTop, 66, LabelHeight), 16)
                ->setAlignment(Qt::AlignCenter);
        led(list, n.highLed + QString::number(s), {High, rowControlTop(s, LedSize)});
        label(list, n.maxLabel + QString::number(s), QStringLiteral("-------"),
              QRect(Max, labelTop, 66, LabelHeight), 16)
                ->setAlignment(Qt::AlignCenter);
        edit(list, n.nameEdit + QString::number(s),
             QRect(Name, rowControlTop(s, EditHeight), 110, EditHeight));
    }

    QGroupBox *setting = group(page, n.setting, QStringLiteral("Setting:"), QRect(392, 4, 260, 296));
    slotSelector(setting, n.selector, {12, 28});
    // The row header doubles as the editor caption with a colon added, so "H(min)" becomes
    // "H(min):". Index 0 is the lower limit and 1 the upper; tag 16 and the blank text equal those
    // of the row values.
    captionedStepEditor(setting, n.minHeader + QLatin1Char(':'), 0, n.minButtons, n.minEditor, 16,
                        QStringLiteral("-------"));
    captionedStepEditor(setting, n.maxHeader + QLatin1Char(':'), 1, n.maxButtons, n.maxEditor, 16,
                        QStringLiteral("-------"));
    commitButtons(setting, n.commit, n.spare);

    legend(page, n.legend, QStringLiteral("Description:"), QRect(4, 304, 648, 88),
           {{QStringLiteral("Stand by"), Colours::clHighlight()}, {n.noFunction, Colours::clWhite}}, 200);
}

} // namespace Tabs::Limit
