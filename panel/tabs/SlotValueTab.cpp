// The layout builder shared by the SOFT-START and MASTER-SLAVE tabs.
#include "SlotValueTab.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace TabKit;

namespace Tabs::SlotValue {

void build(QWidget *page, const Names &n)
{
    QGroupBox *list = group(page, n.list, QStringLiteral("Status:"), QRect(4, 4, 384, 296));
    enum Column { Number = 12, First = 80, Func = 136, Name = 176 };
    columnHeader(list, n.firstHeader, First - 18, 52);
    columnHeader(list, QStringLiteral("Func."), Func - 14, 44);
    columnHeader(list, QStringLiteral("Name"), Name, 110);
    // The caller must choose valueLeft beyond the name edits, which end at 176 + 110 = 286, and
    // keep the column within 384; nothing here checks it.
    columnHeader(list, n.valueHeader, n.valueLeft, n.valueWidth);
    for (int s = 1; s <= 8; ++s) {
        const QString number = QString::number(s);
        rowBand(list, n.shape + number, s);
        rowNumber(list, QString(), s, Number);
        led(list, n.firstLed + number, {First, rowControlTop(s, LedSize)});
        led(list, n.secondLed + number, {Func, rowControlTop(s, LedSize)});
        edit(list, n.nameEdit + number, QRect(Name, rowControlTop(s, EditHeight), 110, EditHeight));
        label(list, n.valueLabel + number, n.valueBlank,
              QRect(n.valueLeft, rowControlTop(s, LabelHeight), n.valueWidth, LabelHeight), n.valueTag)
                ->setAlignment(Qt::AlignCenter);
    }

    QGroupBox *setting = group(page, n.setting, QStringLiteral("Setting:"), QRect(392, 4, 260, 296));
    slotSelector(setting, n.selector, {12, 28});
    // Tag and blank text are fixed for the editor, while the rows use valueTag and valueBlank, so
    // the two match only if the caller passes 16 and the same dashes.
    captionedStepEditor(setting, n.editorCaption, 0, n.buttons, n.editor, 16, QStringLiteral("-------"));
    commitButtons(setting, n.commit, n.spare);

    legend(page, n.legend, QStringLiteral("Function description:"), QRect(4, 304, 648, 88), n.legendEntries,
           n.legendColumn);
}

} // namespace Tabs::SlotValue
