// The building blocks of the tabs: controls with their names and Tags, rows, step editors, legends.
#include "TabKit.h"

#include "DateTimeEdits.h"
#include "Led.h"
#include "Shape.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace TabKit {

namespace {
// setTag() and tag() have to use the same key: Qt does not report a misspelt dynamic property, it
// would simply read as 0.
const char *const TagProperty = "Tag";
// Text of a disabled display field: dark enough to read on white and money green.
const QColor DisabledText {0x40, 0x40, 0x40};
} // namespace

void setTag(QObject *control, int tag)
{
    control->setProperty(TagProperty, tag);
}

// An unset property yields an invalid QVariant, whose toInt() is 0, so a control without a Tag
// cannot be told from one tagged 0.
int tag(const QObject *control)
{
    return control->property(TagProperty).toInt();
}

QGroupBox *group(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, int tag)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTag(l, tag);
    return l;
}

// The empty object name keeps captions out of lookups by name, and the Tag is 0.
QLabel *caption(QWidget *parent, const QString &text, const QRect &geometry)
{
    return label(parent, QString(), text, geometry, 0);
}

// The order of the palette steps matters little to the result, because setEditColour() starts from
// the edit's current palette and changes only the background, so the disabled text colour set here
// survives.
QLineEdit *edit(QWidget *parent, const QString &name, const QRect &geometry, int tag, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    // A maxLength of 0 means no limit of our own: QLineEdit keeps its default. Passing 0 on would
    // make the field refuse all text.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    QPalette p = e->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, DisabledText);
    e->setPalette(p);
    setEditColour(e, Colours::clWhite);
    setTag(e, tag);
    return e;
}

// The caption is 16 high and the edit 20, so the caption starts 2 pixels lower to share its centre
// line. With topLeft (10, 50) and captionWidth 80 the caption is at (10, 52) and the edit at (90,
// 50), both centred on y = 60. Only the edit is returned.
QLineEdit *labelledEdit(QWidget *parent, const QString &captionText, const QString &name, QPoint topLeft,
                        int captionWidth, int editWidth, int tag, int maxLength)
{
    caption(parent, captionText, QRect(topLeft.x(), topLeft.y() + 2, captionWidth, LabelHeight));
    return edit(parent, name, QRect(topLeft.x() + captionWidth, topLeft.y(), editWidth, EditHeight), tag,
                maxLength);
}

TuELED *led(QWidget *parent, const QString &name, QPoint topLeft, const QColor &colour)
{
    auto *l = new TuELED(parent);
    l->setObjectName(name);
    // Only the position is set, since TuELED fixes its own size at 16 by 16; LedSize has to stay
    // equal to that.
    l->move(topLeft);
    l->setColor(colour);
    return l;
}

TuELED *ledWithCaption(QWidget *parent, const QString &name, const QString &captionText, QPoint topLeft,
                       const QColor &colour, int captionWidth)
{
    TuELED *l = led(parent, name, topLeft, colour);
    caption(parent, captionText, QRect(topLeft.x() + LedSize + 4, topLeft.y(), captionWidth, LabelHeight));
    return l;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, int tag)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    // In a dialog this stops the Enter key from pressing the button while the operator is typing
    // in a field.
    b->setAutoDefault(false);
    setTag(b, tag);
    return b;
}

QSpinBox *spinEdit(QWidget *parent, const QString &name, const QRect &geometry, int min, int max, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setGeometry(geometry);
    // The range has to come first: a new QSpinBox runs from 0 to 99 and would cut a larger value
    // down before the wider range applied. A value outside min..max is clamped.
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

// The selector counts from 1 like rowTop(), so its value can be used as a row number directly. The
// 3 pixel offset centres the 16 high caption on the 22 high spin box.
QSpinBox *slotSelector(QWidget *parent, const QString &name, QPoint topLeft)
{
    caption(parent, QStringLiteral("Slot:"), QRect(topLeft.x(), topLeft.y() + 3, 36, LabelHeight));
    return spinEdit(parent, name, QRect(topLeft.x() + 40, topLeft.y(), 56, 22), 1, 8, 1);
}

QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &geometry, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    c->setEditable(false); // a drop-down list: the item index is the row
    c->addItems(items);
    // An empty list has no row to select, hence -1.
    c->setCurrentIndex(items.isEmpty() ? -1 : 0);
    return c;
}

// Radio buttons with the same parent exclude each other by default, so independent choices need
// separate parents.
QRadioButton *radioButton(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(name);
    r->setGeometry(geometry);
    return r;
}

TLSDateEdit *dateEdit(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *d = new TLSDateEdit(parent);
    d->setObjectName(name);
    d->setGeometry(geometry);
    return d;
}

TLSTimeEdit *timeEdit(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *t = new TLSTimeEdit(parent);
    t->setObjectName(name);
    t->setGeometry(geometry);
    return t;
}

// The width is read from the group at this moment: a group 400 wide gives a band of 388. Create
// the band before the controls of its row, since later siblings are stacked above earlier ones and
// a band added last would cover them.
TShape *rowBand(QGroupBox *group, const QString &name, int row)
{
    auto *s = new TShape(group);
    s->setObjectName(name);
    s->setGeometry(RowLeft, rowTop(row), group->width() - 2 * RowLeft, RowHeight);
    s->setBrushColor(Colours::clWhite);
    return s;
}

void parameterRowCaption(QGroupBox *list, const QString &shapePrefix, int row, const ParameterRow &parameter,
                         int captionLeft, int captionWidth)
{
    // The band comes first so that the caption lies on top of it.
    rowBand(list, shapePrefix + QString::number(row), row);
    caption(list, QString::fromLatin1(parameter.caption),
            QRect(captionLeft, rowControlTop(row, LabelHeight), captionWidth, LabelHeight));
}

// Row 2 has its band at 24 + 33 = 57, and the 16 high label is centred in the 30 high band at 57 +
// 7 = 64. The blank text is read as Latin-1, so a special character in it has to be a single byte
// of that set.
QLabel *parameterValue(QGroupBox *list, const QString &prefix, int row, const ParameterRow &parameter,
                       int left, int width)
{
    return label(list, prefix + QString::number(row), QString::fromLatin1(parameter.blankText),
                 QRect(left, rowControlTop(row, LabelHeight), width, LabelHeight), parameter.blankTag);
}

QLabel *columnHeader(QGroupBox *group, const QString &text, int left, int width)
{
    // The header top is 24 - 16 - 5 = 3, so it ends at 19 and leaves 5 pixels above the first
    // band.
    QLabel *l = caption(group, text, QRect(left, RowTop - LabelHeight - 5, width, LabelHeight));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *rowNumber(QGroupBox *group, const QString &name, int row, int left, int width)
{
    QLabel *l = label(group, name, QString::number(row),
                      QRect(left, rowControlTop(row, LabelHeight), width, LabelHeight));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Places the parts with a running x. From x = 12 with a label 96 wide, the buttons stand at 12,
// 40, 166 and 194 and the label at 68; the last button ends at 220, which is 12 +
// stepEditorWidth(96).
StepEditor stepEditor(QWidget *parent, const std::array<QString, 4> &buttonNames, const QString &labelName,
                      QPoint topLeft, int labelWidth, int labelTag, const QString &labelText)
{
    StepEditor e;
    int x = topLeft.x();
    const int y = topLeft.y();
    // x is captured by reference, so each call moves it on by 28 pixels and the calls must run
    // from left to right. The index selects the button name, so buttonNames has to follow the same
    // order.
    auto next = [&](int index, const QString &text, int stepTag) {
        QPushButton *b =
                button(parent, buttonNames[index], text, QRect(x, y, StepButtonWidth, ButtonHeight), stepTag);
        x += StepButtonWidth + StepGap;
        return b;
    };
    // Tags: 8 large step down, 7 small down, 5 small up, 6 large up.
    e.largeDown = next(0, QStringLiteral("<<"), 8);
    e.smallDown = next(1, QStringLiteral("<"), 7);
    const int labelLeft = x;
    // Leaves the gap for the label, which is created only after all four buttons so that it comes
    // last among the children.
    x += labelWidth + StepGap;
    e.smallUp = next(2, QStringLiteral(">"), 5);
    e.largeUp = next(3, QStringLiteral(">>"), 6);
    e.value =
            label(parent, labelName, labelText,
                  QRect(labelLeft, y + (ButtonHeight - LabelHeight) / 2, labelWidth, LabelHeight), labelTag);
    e.value->setAlignment(Qt::AlignCenter);
    return e;
}

StepEditor captionedStepEditor(QWidget *parent, const QString &captionText, int index,
                               const std::array<QString, 4> &buttonNames, const QString &labelName,
                               int labelTag, const QString &labelText)
{
    // Index 0 puts the caption at 66 and the buttons at 86, index 1 at 126 and 146. Index 2 still
    // ends at 230, above the Commit button at 258; index 3 would run into it.
    const int top = 66 + 60 * index;
    caption(parent, captionText, QRect(12, top, 200, LabelHeight));
    return stepEditor(parent, buttonNames, labelName, {12, top + 20}, 96, labelTag, labelText);
}

// Neither button is returned, so a caller reaches them through their object names. The positions
// are fixed and assume a group at least 282 high.
void commitButtons(QWidget *setting, const QString &commitName, const QString &spareName)
{
    button(setting, commitName, QStringLiteral("Commit"), QRect(12, 258, 96, ButtonHeight));
    // Hidden straight away, yet it remains a child and can still be found by name.
    button(setting, spareName, QString(), QRect(116, 258, 96, ButtonHeight))->hide();
}

QGroupBox *legend(QWidget *parent, const QString &name, const QString &captionText, const QRect &geometry,
                  const QList<LegendEntry> &entries, int columnWidth)
{
    QGroupBox *box = group(parent, name, captionText, geometry);
    const int left = 10;
    const int top = 22;
    // At least one entry goes in each row, even if the box is narrower than a column. A box 400
    // wide with columns of 89 holds 380 / 89 = 4 per row, so seven entries take two rows.
    // columnWidth must not be 0, and the box height is not adapted to the number of rows.
    const int perRow = qMax(1, (geometry.width() - 2 * left) / columnWidth);
    for (int i = 0; i < entries.size(); ++i) {
        const QPoint at(left + (i % perRow) * columnWidth, top + (i / perRow) * 24);
        // Lamp, 4 pixel gap and caption together use columnWidth - 4, which leaves 4 pixels before
        // the next lamp.
        ledWithCaption(box, QString(), entries[i].caption, at, entries[i].colour, columnWidth - LedSize - 8);
    }
    return box;
}

// The order of the entries is the order on screen, filled row by row.
QList<LegendEntry> slotFunctionLegend()
{
    return {
            {QStringLiteral("Thermostat"), Colours::clOlive},
            {QStringLiteral("Humidistat"), Colours::clPurple},
            {QStringLiteral("MASTER"), Colours::clNavy},
            {QStringLiteral("SLAVE"), Colours::clYellow},
            {QStringLiteral("Multifunc."), Colours::clAqua},
            {QStringLiteral("Slot OFF"), Colours::clRed},
            {QStringLiteral("No Func."), Colours::clWhite},
    };
}

void setEditColour(QLineEdit *edit, const QColor &colour)
{
    QPalette p = edit->palette();
    // All three groups are compared, because an edit that matches only while active would still
    // change its look when disabled. Returning early spares a palette change and repaint when the
    // same colour is set again.
    if (p.color(QPalette::Active, QPalette::Base) == colour
        && p.color(QPalette::Disabled, QPalette::Base) == colour
        && p.color(QPalette::Inactive, QPalette::Base) == colour)
        return;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, colour);
    edit->setPalette(p);
}

// Reading the active group is enough for edits coloured by setEditColour(), which gives every
// group the same background.
QColor editColour(const QLineEdit *edit)
{
    return edit->palette().color(QPalette::Active, QPalette::Base);
}

} // namespace TabKit
