// Archive: the download request (period, step, kinds), its progress, and the hidden technical values.
#include "Tabs.h"

#include "DateTimeEdits.h"
#include "ShapeProgress.h"
#include "TabKit.h"
#include "UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace TabKit;

namespace {

// Read-only rather than disabled: the operator cannot type, but the text keeps its normal look and
// code can still change it with setText.
QLineEdit *readOnlyEdit(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    QLineEdit *e = edit(parent, name, geometry);
    e->setReadOnly(true);
    e->setText(text);
    return e;
}

// Position 1 is the lower bound for both callers, whose ranges are 1 to 4 and 1 to 13. A caller
// with a minimum above 1 would need another start value.
TUpDown *upDown(QWidget *parent, const QString &name, int min, int max, QPoint at)
{
    auto *u = new TUpDown(parent);
    u->setObjectName(name);
    u->setRange(min, max);
    u->setPosition(1);
    u->move(at);
    return u;
}

// Period at the top, function and step below it, then the request button and the kinds list. The
// controls are placed by fixed coordinates, which is what lets the list overlap its surroundings.
void buildFilter(QWidget *page)
{
    QGroupBox *box = group(page, QStringLiteral("GroupBox4"), QStringLiteral("Charts - Filter:"),
                           QRect(4, 4, 326, 236));
    caption(box, QStringLiteral("From:"), QRect(10, 27, 56, LabelHeight));
    dateEdit(box, QStringLiteral("LSDateEdit4"), QRect(70, 24, 110, 22));
    auto *fromTime = timeEdit(box, QStringLiteral("LSTimeEdit4"), QRect(186, 24, 64, 22));
    caption(box, QStringLiteral("to:"), QRect(10, 55, 56, LabelHeight));
    dateEdit(box, QStringLiteral("LSDateEdit5"), QRect(70, 52, 110, 22));
    auto *toTime = timeEdit(box, QStringLiteral("LSTimeEdit5"), QRect(186, 52, 64, 22));
    // The archive is requested in whole hours: the time editors show hours and minutes only.
    for (TLSTimeEdit *t : {fromTime, toTime})
        t->setDisplayFormat(QStringLiteral("HH:mm"));

    caption(box, QStringLiteral("Function:"), QRect(10, 89, 56, LabelHeight));
    // The text matches the start position of the arrows beside it; "auto" does the same for the
    // step below. Changing a start position means changing its text too.
    readOnlyEdit(box, QStringLiteral("Edit2"), QStringLiteral("none"), QRect(70, 87, 90, EditHeight));
    upDown(box, QStringLiteral("UpDown3"), 1, 4, QPoint(162, 86));
    caption(box, QStringLiteral("Step:"), QRect(10, 117, 56, LabelHeight));
    readOnlyEdit(box, QStringLiteral("Edit3"), QStringLiteral("auto"), QRect(70, 115, 90, EditHeight));
    upDown(box, QStringLiteral("UpDown4"), 1, 13, QPoint(162, 114));

    button(box, QStringLiteral("BitBtn11"), QStringLiteral("Get data"), QRect(214, 146, 100, ButtonHeight));
    button(box, QStringLiteral("Button1"), QStringLiteral("Select data to download"),
           QRect(10, 146, 180, ButtonHeight));
    // The kinds list drops down under its button and covers what lies below while it is open.
    auto *kinds = new QListWidget(box);
    kinds->setObjectName(QStringLiteral("CheckListBox1"));
    // Same left edge and width as its button. As a child of the group box it is clipped to it, so
    // it has to end inside: 172 + 58 = 230 of 236.
    kinds->setGeometry(10, 172, 180, 58);
    // Passing the list to the item's constructor appends the item and gives the list ownership, so
    // no separate add or delete is needed. The row order follows this array.
    for (const char *text : {"Measurements data", "Events data", "Settings data"}) {
        auto *item = new QListWidgetItem(QString::fromLatin1(text), kinds);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The check box appears once an item has a check state. Starting checked means a download
        // covers the three kinds unless the operator removes some.
        item->setCheckState(Qt::Checked);
    }
    // Without this the list would appear together with the page, since child widgets are shown
    // with their parent.
    kinds->hide();
}

// Technical values of the device, shown as plain decimal numbers: three columns of caption and value.
void buildTechData(QWidget *page)
{
    QGroupBox *box =
            group(page, QStringLiteral("GroupBox27"), QStringLiteral("TechData:"), QRect(336, 4, 316, 236));
    // Row 0 is at 22 and row 8, the last one used, at 22 + 8 * 22 = 198, inside the box height of
    // 236.
    const int top = 22, pitch = 22;
    // Columns (left, caption width, value width): the energy counters need the widest values.
    struct Column
    {
        int left, captionWidth, valueWidth;
    };
    // The columns end at 94, 218 and 312, each before the next one's left edge and the last within
    // the 316-pixel box.
    constexpr Column Columns[] = {{8, 40, 46}, {96, 38, 84}, {222, 44, 46}};
    // Captures by reference, which holds because the lambda is called only while this function
    // runs.
    auto value = [&](int column, int row, const QString &captionText, const QString &name) {
        const Column &c = Columns[column];
        const int y = top + row * pitch;
        caption(box, captionText, QRect(c.left, y, c.captionWidth, LabelHeight));
        // The value starts where its caption ends: in column 1 at 96 + 38 = 134.
        label(box, name, QStringLiteral("0"), QRect(c.left + c.captionWidth, y, c.valueWidth, LabelHeight));
    };
    // Takes row 0 of the first column, so the eight OffC values below use s itself as the row, 1
    // to 8. The other columns have no such leading entry and start at s - 1 or i - 1.
    value(0, 0, QStringLiteral("OffV:"), QStringLiteral("Label136"));
    for (int s = 1; s <= 8; ++s)
        value(0, s, QStringLiteral("OffC%1:").arg(s), QStringLiteral("Label111") + QString::number(s));
    for (int s = 1; s <= 8; ++s)
        value(1, s - 1, QStringLiteral("kWh%1:").arg(s), QStringLiteral("Label113") + QString::number(s));
    for (int i = 1; i <= 6; ++i)
        value(2, i - 1, QStringLiteral("Inter%1:").arg(i), QStringLiteral("Label112") + QString::number(i));
    // Continues the third column after Inter1 to Inter6, which fill rows 0 to 5.
    value(2, 6, QStringLiteral("Var1:"), QStringLiteral("Label259"));
    value(2, 7, QStringLiteral("Var2:"), QStringLiteral("Label261"));
    box->hide(); // shown by View > Show TechData
}

void buildProgress(QWidget *page)
{
    QGroupBox *box =
            group(page, QStringLiteral("GroupBox9"), QStringLiteral("Progress:"), QRect(4, 246, 648, 146));
    // In the same order as the kinds list of the filter: measurements, events, settings.
    const char *const captions[] = {"Step 1/3 (measurements):", "Step 2/3 (events):", "Step 3/3 (settings):"};
    for (int k = 1; k <= 3; ++k) {
        // Bars are 26 apart and 20 high: k = 3 gives y = 74, so the last bar ends at 94, above the
        // text line at 110.
        const int y = 22 + (k - 1) * 26;
        caption(box, QString::fromLatin1(captions[k - 1]), QRect(10, y + 2, 160, LabelHeight));
        auto *bar = new TplShapeProgress(box);
        bar->setObjectName(QStringLiteral("plShapeProgress") + QString::number(k));
        bar->setGeometry(174, y, 460, 20);
    }
    label(box, QStringLiteral("Label100"), QString(), QRect(10, 110, 520, LabelHeight), 22);
    QPushButton *cancel = button(box, QStringLiteral("BitBtn2"), QStringLiteral("Cancel"),
                                 QRect(544, 106, 90, ButtonHeight));
    // Starts disabled, as no download is running when the page is built.
    cancel->setEnabled(false);
}

} // namespace

namespace Tabs {

// The filter and the technical values stand side by side, and the progress group runs below both
// from 246. Positions are absolute, so hiding or showing the technical values moves nothing else.
void buildArchive(QWidget *page)
{
    buildFilter(page);
    buildTechData(page);
    buildProgress(page);
}

} // namespace Tabs
