#pragma once
// The building blocks shared by the tab builders, and the row geometry the row selection reads back.

#include "Palette.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TLSDateEdit;
class TLSTimeEdit;
class TShape;
class TuELED;


// Building blocks shared by the tab builders. Geometry is absolute (relative to the parent), as a form
// designer would place it; every control gets its name as objectName and, where it matters, its Tag.
namespace TabKit {

// Slot rows of the list groups: row n (1-based) is the band Top = 24 + 33 (n - 1) .. Top + 30 inside its
// group; the row shape sits at Left 6, 30 high, across the group. The row selection maps a control's
// Top back to its row with these numbers, so every control of a row keeps its Top inside the band.
inline constexpr int RowTop = 24;
inline constexpr int RowPitch = 33;
inline constexpr int RowHeight = 30;
inline constexpr int RowLeft = 6;
constexpr int rowTop(int row)
{
    return RowTop + RowPitch * (row - 1);
}
// Top of a control of the given height centred in the band of a row.
constexpr int rowControlTop(int row, int height)
{
    return rowTop(row) + (RowHeight - height) / 2;
}

inline constexpr int LabelHeight = 16;
inline constexpr int EditHeight = 20;
inline constexpr int ButtonHeight = 24;
inline constexpr int LedSize = 16;

// The Tag of a control is the dynamic property "Tag" of type int (0 when unset).
void setTag(QObject *control, int tag);
int tag(const QObject *control);

QGroupBox *group(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry);
QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, int tag = 0);
// A caption without a name of its own (column headers, field captions).
QLabel *caption(QWidget *parent, const QString &text, const QRect &geometry);
// An edit with a white background; a read-only display edit keeps a dark text while disabled.
QLineEdit *edit(QWidget *parent, const QString &name, const QRect &geometry, int tag = 0, int maxLength = 0);
// A caption at (x, y) and the edit right of it: the caption is captionWidth wide, the edit editWidth.
QLineEdit *labelledEdit(QWidget *parent, const QString &captionText, const QString &name, QPoint topLeft,
                        int captionWidth, int editWidth, int tag = 0, int maxLength = 0);
TuELED *led(QWidget *parent, const QString &name, QPoint topLeft, const QColor &colour = Colours::clWhite);
// A lamp and its caption to its right, as in the legends; returns the lamp.
TuELED *ledWithCaption(QWidget *parent, const QString &name, const QString &captionText, QPoint topLeft,
                       const QColor &colour, int captionWidth);
QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                    int tag = 0);
QSpinBox *spinEdit(QWidget *parent, const QString &name, const QRect &geometry, int min, int max, int value);
// "Slot:" and the slot selector of a setting group (a spin edit 1..8 starting at 1) right of it.
QSpinBox *slotSelector(QWidget *parent, const QString &name, QPoint topLeft);
QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &geometry, const QStringList &items);
QRadioButton *radioButton(QWidget *parent, const QString &name, const QString &text, const QRect &geometry);
TLSDateEdit *dateEdit(QWidget *parent, const QString &name, const QRect &geometry);
TLSTimeEdit *timeEdit(QWidget *parent, const QString &name, const QRect &geometry);

// A PDU-wide parameter row of a parameter list: its caption, and the blanking Tag and text of its value
// labels.
struct ParameterRow
{
    const char *caption;
    int blankTag;
    const char *blankText;
};
// The band of parameter row `row` and its caption at [captionLeft, captionLeft + captionWidth).
void parameterRowCaption(QGroupBox *list, const QString &shapePrefix, int row, const ParameterRow &parameter,
                         int captionLeft, int captionWidth);
// A value label of a parameter row (name prefix + row), showing the row's blank text with its Tag.
QLabel *parameterValue(QGroupBox *list, const QString &prefix, int row, const ParameterRow &parameter,
                       int left, int width);

// The band shape of a row: Left 6, Top rowTop(row), 30 high, across the group less 6 pixels each side.
TShape *rowBand(QGroupBox *group, const QString &name, int row);
// A column header of a list group, centred over [left, left + width) just above row 1.
QLabel *columnHeader(QGroupBox *group, const QString &text, int left, int width);
// The number label of a row ("1".."8"), centred in the band at the given left.
QLabel *rowNumber(QGroupBox *group, const QString &name, int row, int left, int width = 16);

// The four step buttons of one edited value around its editor label: "<<" (Tag 8), "<" (Tag 7), the
// label, ">" (Tag 5), ">>" (Tag 6), left to right from topLeft; the buttons are created in that order
// before the label, and the label is given its Tag and blank text. names = {"<<", "<", ">", ">>"} buttons.
struct StepEditor
{
    QPushButton *largeDown = nullptr;
    QPushButton *smallDown = nullptr;
    QLabel *value = nullptr;
    QPushButton *smallUp = nullptr;
    QPushButton *largeUp = nullptr;
};
inline constexpr int StepButtonWidth = 26;
inline constexpr int StepGap = 2;
StepEditor stepEditor(QWidget *parent, const std::array<QString, 4> &buttonNames, const QString &labelName,
                      QPoint topLeft, int labelWidth, int labelTag, const QString &labelText);
// The caption of an edited value and its step editor below it, in the setting group of a list tab: the
// first value (index 0) at the top, the second 60 pixels lower; the editor label is 96 wide.
StepEditor captionedStepEditor(QWidget *parent, const QString &captionText, int index,
                               const std::array<QString, 4> &buttonNames, const QString &labelName,
                               int labelTag, const QString &labelText);
// "Commit" at the foot of a setting group, and beside it the captionless button of the stored layout that
// has no action: kept so that the group's walk meets the same children, but never shown.
void commitButtons(QWidget *setting, const QString &commitName, const QString &spareName);
// A legend box: fixed lamps with captions naming the colours of the tab, laid out left to right in
// rows; each entry takes columnWidth pixels.
struct LegendEntry
{
    QString caption;
    QColor colour;
};
QGroupBox *legend(QWidget *parent, const QString &name, const QString &captionText, const QRect &geometry,
                  const QList<LegendEntry> &entries, int columnWidth);
// The slot-function colours of the "Func." lamps (DASHBOARD, MANAGEMENT, SOFT-START).
QList<LegendEntry> slotFunctionLegend();

// Background colour of an edit in every colour group, so that a disabled display field keeps it.
void setEditColour(QLineEdit *edit, const QColor &colour);
QColor editColour(const QLineEdit *edit);

} // namespace TabKit
