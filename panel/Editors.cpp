// Slot selection, the editor refresh with the row highlight, the write-through edits, the radio pairs and
// the small editors of the PDU-SETTING and ETHERNET tabs.
#include "TForm1.h"

#include "ControlLookup.h"
#include "DateTimeEdits.h"
#include "EditorSupport.h"
#include "Guard.h"
#include "Led.h"
#include "Shape.h"
#include "UpDown.h"
#include "tabs/TabKit.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>

using namespace TabKit;
using EditorSupport::comboRow;
using EditorSupport::control;
using EditorSupport::spinValue;

namespace {

// A list group, its selector and the refresh that shows the selected row. Rows are found by the band
// their Top lies in.
struct RowList
{
    const char *group;
    const char *selector; // spin edit (row) or combo box (row - 1)
    // Rows the list really has; a band found beyond this count selects nothing.
    int rows;
    void (TForm1::*refresh)();
};

// connectEditors uses this table to bind the presses, and PanelMouseDown uses it to get from the
// pressed control's group to its selector. The group names must be unique, as the first match ends
// the search.
constexpr std::array<RowList, 9> RowLists {{
        {"GroupBox16", "SpinEdit2", 8, &TForm1::SpinEdit2Change}, // MANAGEMENT
        {"GroupBox8", "SpinEdit4", 8, &TForm1::SpinEdit4Change}, // SOFT-START
        {"GroupBox10", "SpinEdit5", 8, &TForm1::SpinEdit5Change}, // MASTER-SLAVE
        {"GroupBox12", "SpinEdit1", 8, &TForm1::SpinEdit1Change}, // THERMOSTAT
        {"GroupBox14", "SpinEdit6", 8, &TForm1::SpinEdit6Change}, // HUMIDISTAT
        {"GroupBox18", "SpinEdit7", 8, &TForm1::SpinEdit7Change}, // ALARMS I
        {"GroupBox20", "ComboBox5", 4, &TForm1::ComboBox5Change}, // ALARMS II
        {"GroupBox22", "ComboBox6", 5, &TForm1::ComboBox6Change}, // PDU-SETTING
        {"GroupBox24", "SpinEdit8", 8, &TForm1::SpinEdit8Change}, // PDU-DISPLAY, also SpinEdit3
}};

// Row of a control whose Top is top: 24..54 is row 1, 57..87 row 2, and so on; 0 in a gap or outside.
int rowOfTop(int top)
{
    // Needed because division rounds toward zero: a top of 20 gives the offset -4, which would
    // pass the gap test and come out as row 1.
    if (top < RowTop)
        return 0;
    const int offset = top - RowTop;
    // The remainder is the distance from the top of the band. A top of 55 gives the offset 31,
    // which is past the band height of 30 and so lies in the gap.
    if (offset % RowPitch > RowHeight)
        return 0;
    // A top of 60 gives the offset 36, and 36 / 33 + 1 is row 2. There is no upper limit here, so
    // the caller compares the result with the rows of its list.
    return offset / RowPitch + 1;
}

// Row controls are told apart by their exact class, as the designer's controls were.
bool isRowControlClass(const QObject *control, bool withLeds)
{
    // className() names the most derived class that has a meta-object of its own, so a subclass of
    // QLabel declared with Q_OBJECT does not count as a row control, though qobject_cast would
    // accept it.
    const char *name = control->metaObject()->className();
    return qstrcmp(name, "QLineEdit") == 0 || qstrcmp(name, "QLabel") == 0 || qstrcmp(name, "TShape") == 0
            || (withLeds && qstrcmp(name, "TuELED") == 0);
}

// Presses on the bound controls, any mouse button, reach the window's row selection. The press is not
// consumed: the control still sees it. The handler runs guarded: nothing may be thrown through the event
// loop.
class PressFilter : public QObject
{
public:
    // The window becomes the parent and deletes the filter, so one filter can serve many controls
    // without any of them owning it.
    PressFilter(TForm1 *window, void (TForm1::*handler)(QObject *))
        : QObject(window)
        , m_window(window)
        , m_handler(handler)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The watched control is handed on as the sender, which is how one handler can tell the
        // rows apart.
        if (event->type() == QEvent::MouseButtonPress)
            runGuarded([window = m_window, handler = m_handler, watched] { (window->*handler)(watched); });
        return false;
    }

private:
    TForm1 *m_window;
    void (TForm1::*m_handler)(QObject *);
};

// A click on a control without a clicked signal of its own (a group box): the left button released over
// it, also when it comes from a child that leaves the mouse to its parent. Not consumed, run guarded.
class ClickFilter : public QObject
{
public:
    ClickFilter(TForm1 *window, void (TForm1::*handler)())
        : QObject(window)
        , m_window(window)
        , m_handler(handler)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *clicked = qobject_cast<QWidget *>(watched);
        if (clicked && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && clicked->rect().contains(mouse->position().toPoint()))
                runGuarded([window = m_window, handler = m_handler] { (window->*handler)(); });
        }
        return false;
    }

private:
    TForm1 *m_window;
    void (TForm1::*m_handler)();
};

// Looks at the direct children alone, so shapes inside a nested group box keep their colour.
void paintShapesWhite(QWidget *group)
{
    for (QObject *child : group->children())
        if (auto *shape = qobject_cast<TShape *>(child))
            shape->setBrushColor(Colours::clWhite);
}

} // namespace

// ---- Binding ----

void TForm1::connectEditors()
{
    // Bound once: a second binding would run every step twice.
    static const char *const Bound = "editorsConnected";
    if (property(Bound).toBool())
        return;
    setProperty(Bound, true);

    // Row controls of the nine lists: every shape, label, edit and lamp inside a row band. The column
    // headers stand above the first band and stay unbound.
    auto *rows = new PressFilter(this, &TForm1::PanelMouseDown);
    for (const RowList &list : RowLists) {
        QGroupBox *group = control<QGroupBox>(this, QString::fromLatin1(list.group));
        for (QObject *child : group->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (control && isRowControlClass(control, true) && control->y() >= RowTop)
                control->installEventFilter(rows);
        }
    }
    for (const char *name : {"Label208", "Label210", "Label205"})
        control<QLabel>(this, QString::fromLatin1(name))->installEventFilter(rows);

    auto *agents = new PressFilter(this, &TForm1::AgentsMouseDown);
    for (int a = 1; a <= 6; ++a) {
        control<TShape>(this, QStringLiteral("Shape17"), a)->installEventFilter(agents);
        control<QLabel>(this, QStringLiteral("Label73"), a)->installEventFilter(agents);
        control<QLineEdit>(this, QStringLiteral("Edit14"), a)->installEventFilter(agents);
    }

    // Selectors.
    auto onSpin = [this](const char *name, void (TForm1::*refresh)()) {
        connect(control<QSpinBox>(this, QString::fromLatin1(name)), &QSpinBox::valueChanged, this,
                guarded(this, refresh));
    };
    onSpin("SpinEdit1", &TForm1::SpinEdit1Change);
    onSpin("SpinEdit2", &TForm1::SpinEdit2Change);
    onSpin("SpinEdit3", &TForm1::SpinEdit3Change);
    onSpin("SpinEdit4", &TForm1::SpinEdit4Change);
    onSpin("SpinEdit5", &TForm1::SpinEdit5Change);
    onSpin("SpinEdit6", &TForm1::SpinEdit6Change);
    onSpin("SpinEdit7", &TForm1::SpinEdit7Change);
    onSpin("SpinEdit8", &TForm1::SpinEdit8Change);
    auto onCombo = [this](const char *name, void (TForm1::*refresh)()) {
        connect(control<QComboBox>(this, QString::fromLatin1(name)), &QComboBox::currentIndexChanged, this,
                guarded(this, refresh));
    };
    onCombo("ComboBox5", &TForm1::ComboBox5Change);
    onCombo("ComboBox6", &TForm1::ComboBox6Change);
    auto onUpDown = [this](const char *name, void (TForm1::*handler)()) {
        connect(control<TUpDown>(this, QString::fromLatin1(name)), &TUpDown::clicked, this,
                guarded(this, handler));
    };
    onUpDown("UpDown7", &TForm1::UpDown7Click);
    onUpDown("UpDown8", &TForm1::UpDown8Click);

    // Step buttons: the four buttons (Tags 5..8) beside each editor label share its handler.
    auto onSteps = [this](const char *editor, void (TForm1::*step)(QObject *)) {
        QLabel *label = control<QLabel>(this, QString::fromLatin1(editor));
        const int middle = label->geometry().center().y();
        for (QObject *child : label->parentWidget()->children()) {
            auto *button = qobject_cast<QPushButton *>(child);
            const int stepTag = button ? tag(button) : 0;
            if (stepTag < 5 || stepTag > 8 || button->y() > middle || button->geometry().bottom() < middle)
                continue;
            connect(button, &QPushButton::clicked, this,
                    guarded([this, step, button] { (this->*step)(button); }));
        }
    };
    onSteps("Label107", &TForm1::BitBtnChangeClick);
    onSteps("Label99", &TForm1::BitBtnChange7);
    onSteps("Label150", &TForm1::BitBtnChange1);
    onSteps("Label152", &TForm1::BitBtnChange2);
    onSteps("Label183", &TForm1::BitBtnChange3);
    onSteps("Label184", &TForm1::BitBtnChange4);
    onSteps("Label230", &TForm1::BitBtnChange8);
    onSteps("Label231", &TForm1::BitBtnChange9);
    onSteps("Label237", &TForm1::BitBtnChange10);
    onSteps("Label238", &TForm1::BitBtnChange11);
    onSteps("Label241", &TForm1::BitBtnChange12);

    // Write-through edits.
    connect(control<QLineEdit>(this, QStringLiteral("Edit71")), &QLineEdit::textChanged, this,
            guarded(this, &TForm1::Edit71Change));
    connect(control<QLineEdit>(this, QStringLiteral("Edit47")), &QLineEdit::textChanged, this,
            guarded(this, &TForm1::Edit47Change));

    // Radio pairs: both buttons of a pair run the pair's handler.
    auto onRadios = [this](const char *first, const char *second, void (TForm1::*handler)()) {
        for (const char *name : {first, second})
            connect(control<QRadioButton>(this, QString::fromLatin1(name)), &QRadioButton::toggled, this,
                    guarded(this, handler));
    };
    onRadios("RadioButton1", "RadioButton2", &TForm1::RadioButton1Change);
    onRadios("RadioButton3", "RadioButton4", &TForm1::RadioButton3Change);
    onRadios("RadioButton5", "RadioButton6", &TForm1::RadioButton6Change);

    connect(control<QPushButton>(this, QStringLiteral("BitBtn87")), &QPushButton::clicked, this,
            guarded(this, &TForm1::BitBtn87Click));

    control<QGroupBox>(this, QStringLiteral("GroupBox16"))
            ->installEventFilter(new ClickFilter(this, &TForm1::GroupBox16Click));
}

// ---- Row selection ----

void TForm1::PanelMouseDown(QObject *sender)
{
    auto *pressed = qobject_cast<QWidget *>(sender);
    if (!pressed || !isRowControlClass(pressed, true) || !pressed->parentWidget())
        return;
    const QString group = pressed->parentWidget()->objectName();
    for (const RowList &list : RowLists) {
        if (group != QLatin1String(list.group))
            continue;
        // A control outside every band of its list keeps the selection; its click refreshes the
        // editor once, as a click on the selected row does.
        const int row = rowOfTop(pressed->y());
        const bool hasRow = row >= 1 && row <= list.rows;
        const QString selector = QString::fromLatin1(list.selector);
        if (hasRow) {
            // The selector is set silently: the explicit refresh below is the only one.
            if (auto *spin = qobject_cast<QSpinBox *>(control<QWidget>(this, selector))) {
                const QSignalBlocker blocker(spin);
                spin->setValue(row);
            } else {
                auto *combo = control<QComboBox>(this, selector);
                const QSignalBlocker blocker(combo);
                combo->setCurrentIndex(row - 1);
            }
        }
        (this->*list.refresh)();
        if (list.refresh == &TForm1::SpinEdit8Change) {
            // One click selects the slot of both PDU-DISPLAY editors.
            if (hasRow) {
                auto *names = control<QSpinBox>(this, QStringLiteral("SpinEdit3"));
                const QSignalBlocker blocker(names);
                names->setValue(row);
            }
            SpinEdit3Change();
        }
        return;
    }
}

void TForm1::AgentsMouseDown(QObject *sender)
{
    auto *pressed = qobject_cast<QWidget *>(sender);
    if (!pressed || !isRowControlClass(pressed, false))
        return;
    const QString name = pressed->objectName();
    // The agent number is the last digit of the name, so Shape173, Label733 and Edit143 all mean
    // agent 3. This works for single-digit numbers, which covers the six agents.
    if (name.isEmpty() || !name.back().isDigit())
        return;
    control<TUpDown>(this, QStringLiteral("UpDown7"))->setPosition(name.back().digitValue());
    UpDown7Click();
}

// ---- Refresh of the editors ----

namespace {

// The editor label shows the row store of the selected row; the row's shape is highlighted.
void showRow(TForm1 *window, const QString &groupName, const QString &shapePrefix, int row,
             std::initializer_list<std::pair<const char *, const char *>> editorAndStore)
{
    // Row 0 comes from a combo box with no item selected. The editor texts then stay as they are
    // and no row is highlighted.
    if (row >= 1) {
        for (const auto &[editor, store] : editorAndStore)
            control<QLabel>(window, QString::fromLatin1(editor))
                    ->setText(control<QLabel>(window, QString::fromLatin1(store), row)->text());
    }
    // The whole group is painted white before the one shape turns silver, so the former row need
    // not be remembered.
    paintShapesWhite(control<QGroupBox>(window, groupName));
    if (row >= 1)
        control<TShape>(window, shapePrefix, row)->setBrushColor(Colours::clSilver);
}

// The lamp itself holds the on or off state that the editors work with; there is no separate flag
// to keep in step.
bool ledIsGreen(TForm1 *window, const QString &prefix, int row)
{
    return control<TuELED>(window, prefix, row)->Color() == Colours::clGreen;
}

} // namespace

void TForm1::SpinEdit2Change()
{
    const int n = spinValue(this, "SpinEdit2");
    // The caption names what a press will do, so it is the opposite of the lamp: green gives Turn
    // OFF, while any other colour, including the white of a blank display, gives Turn ON.
    control<QPushButton>(this, QStringLiteral("BitBtn45"))
            ->setText(ledIsGreen(this, QStringLiteral("uELED20"), n) ? QStringLiteral("Turn OFF")
                                                                     : QStringLiteral("Turn ON"));
    showRow(this, QStringLiteral("GroupBox16"), QStringLiteral("Shape20"), n, {});
}

void TForm1::SpinEdit4Change()
{
    // The editor and row labels must be the pair that SoftStartEditor names, or a step would start
    // from a value other than the one shown. The same holds for the refreshes below and their step
    // editors.
    showRow(this, QStringLiteral("GroupBox8"), QStringLiteral("Shape21"), spinValue(this, "SpinEdit4"),
            {{"Label107", "Label30"}});
}

void TForm1::SpinEdit5Change()
{
    showRow(this, QStringLiteral("GroupBox10"), QStringLiteral("Shape22"), spinValue(this, "SpinEdit5"),
            {{"Label99", "Label33"}});
}

void TForm1::SpinEdit1Change()
{
    // One selector serves both limits, so the minimum and the maximum of the slot are loaded
    // together.
    showRow(this, QStringLiteral("GroupBox12"), QStringLiteral("Shape23"), spinValue(this, "SpinEdit1"),
            {{"Label150", "Label34"}, {"Label152", "Label35"}});
}

void TForm1::SpinEdit6Change()
{
    showRow(this, QStringLiteral("GroupBox14"), QStringLiteral("Shape24"), spinValue(this, "SpinEdit6"),
            {{"Label183", "Label37"}, {"Label184", "Label38"}});
}

void TForm1::SpinEdit7Change()
{
    showRow(this, QStringLiteral("GroupBox18"), QStringLiteral("Shape25"), spinValue(this, "SpinEdit7"),
            {{"Label230", "Label40"}, {"Label231", "Label41"}});
}

void TForm1::ComboBox5Change()
{
    showRow(this, QStringLiteral("GroupBox20"), QStringLiteral("Shape26"), comboRow(this, "ComboBox5"),
            {{"Label237", "Label51"}, {"Label238", "Label50"}});
}

void TForm1::ComboBox6Change()
{
    // Row 3 loads Label523, the delta temperature. The Commit reads these row labels and not the
    // editor label.
    showRow(this, QStringLiteral("GroupBox22"), QStringLiteral("Shape27"), comboRow(this, "ComboBox6"),
            {{"Label241", "Label52"}});
}

void TForm1::SpinEdit8Change()
{
    const int n = spinValue(this, "SpinEdit8");
    // BitBtn62Click calls this refresh after flipping the lamp, which brings the caption into
    // line. Green lamps are also what the Commit of the shown slots gathers into its mask.
    control<QPushButton>(this, QStringLiteral("BitBtn62"))
            ->setText(ledIsGreen(this, QStringLiteral("uELED21"), n) ? QStringLiteral("Hide")
                                                                     : QStringLiteral("Show"));
    showRow(this, QStringLiteral("GroupBox24"), QStringLiteral("Shape28"), n, {});
}

void TForm1::SpinEdit3Change()
{
    const int n = spinValue(this, "SpinEdit3");
    // Setting the text fires Edit71Change, which writes the same text back to the slot it came
    // from. Equal text sends no further signal, so this ends there.
    control<QLineEdit>(this, QStringLiteral("Edit71"))
            ->setText(control<QLineEdit>(this, QStringLiteral("Edit32"), n)->text());
}

void TForm1::UpDown7Click()
{
    const int agent = control<TUpDown>(this, QStringLiteral("UpDown7"))->Position();
    QLabel *number = control<QLabel>(this, QStringLiteral("Label205"));
    // The number must change before Edit47 is loaded, because Edit47Change takes its target from
    // this label. Going from agent 1 to agent 3 in the other order would write the address of
    // Edit143 into Edit141.
    number->setText(QString::number(agent));
    control<QLineEdit>(this, QStringLiteral("Edit47"))
            ->setText(control<QLineEdit>(this, QStringLiteral("Edit14") + number->text())->text());
    paintShapesWhite(control<QGroupBox>(this, QStringLiteral("GroupBox43")));
    // The position has to stay within 1 to 6, since the names are built from it and findControl
    // throws for a name that does not exist.
    control<TShape>(this, QStringLiteral("Shape17") + number->text())->setBrushColor(Colours::clSilver);
}

void TForm1::RefreshAfterSetting()
{
    SpinEdit2Change();
    SpinEdit4Change();
    SpinEdit5Change();
    SpinEdit1Change();
    SpinEdit6Change();
    SpinEdit7Change();
    ComboBox5Change();
    ComboBox6Change();
    BitBtn87Click();
    SpinEdit8Change();
    SpinEdit3Change();
    UpDown7Click();
}

// ---- Write-through edits ----

void TForm1::Edit71Change()
{
    // Each change of the text goes straight to the slot's own edit, so the Commit, which reads
    // Edit321 to Edit328, also gets names of slots that are no longer selected.
    control<QLineEdit>(this, QStringLiteral("Edit32"), spinValue(this, "SpinEdit3"))
            ->setText(control<QLineEdit>(this, QStringLiteral("Edit71"))->text());
}

void TForm1::Edit47Change()
{
    // The target comes from the number shown in Label205 and not from the position of UpDown7,
    // which can already have moved on.
    control<QLineEdit>(this,
                       QStringLiteral("Edit14") + control<QLabel>(this, QStringLiteral("Label205"))->text())
            ->setText(control<QLineEdit>(this, QStringLiteral("Edit47"))->text());
}

// ---- Radio pairs, clock and time zone ----

void TForm1::RadioButton1Change()
{
    // Neither checked (a blank display) leaves the editors as the blanking left them.
    bool manual;
    if (control<QRadioButton>(this, QStringLiteral("RadioButton1"))->isChecked())
        manual = false;
    else if (control<QRadioButton>(this, QStringLiteral("RadioButton2"))->isChecked())
        manual = true;
    else
        return;
    // The clock editors and the button that loads the current time are open together with
    // RadioButton2 and closed together with RadioButton1.
    control<TLSDateEdit>(this, QStringLiteral("LSDateEdit1"))->setEnabled(manual);
    control<TLSTimeEdit>(this, QStringLiteral("LSTimeEdit1"))->setEnabled(manual);
    control<QPushButton>(this, QStringLiteral("BitBtn87"))->setEnabled(manual);
}

void TForm1::RadioButton3Change()
{
    // Only RadioButton4 is asked, so with neither button checked the edits are closed, unlike in
    // the pair above.
    const bool manual = control<QRadioButton>(this, QStringLiteral("RadioButton4"))->isChecked();
    for (const char *name : {"Edit31", "Edit32", "Edit33"}) {
        // Edit32 is a single address edit here; the slot names live in Edit321 to Edit328.
        QLineEdit *address = control<QLineEdit>(this, QString::fromLatin1(name));
        address->setEnabled(manual);
        setEditColour(address, manual ? Colours::clMoneyGreen : Colours::clWhite);
    }
    control<QLineEdit>(this, QStringLiteral("Edit39"))->setEnabled(manual);
}

void TForm1::RadioButton6Change()
{
    // With RadioButton5 unchecked everything below is closed, including the case where neither
    // button of the pair is checked.
    const bool on = control<QRadioButton>(this, QStringLiteral("RadioButton5"))->isChecked();
    for (int a = 1; a <= 6; ++a)
        control<QLineEdit>(this, QStringLiteral("Edit14"), a)->setEnabled(on);
    for (const char *name : {"Edit46", "Edit47"}) {
        QLineEdit *edit = control<QLineEdit>(this, QString::fromLatin1(name));
        edit->setEnabled(on);
        setEditColour(edit, on ? Colours::clMoneyGreen : Colours::clWhite);
    }
    control<TUpDown>(this, QStringLiteral("UpDown7"))->setEnabled(on);
    control<QRadioButton>(this, QStringLiteral("RadioButton7"))->setEnabled(on);
    control<QRadioButton>(this, QStringLiteral("RadioButton8"))->setEnabled(on);
}

void TForm1::BitBtn87Click()
{
    // The clock is read once for both editors. Two readings on either side of midnight could pair
    // the old date with a time of the new day.
    const TDateTime now = Formats::Now();
    control<TLSDateEdit>(this, QStringLiteral("LSDateEdit1"))->setDateTimeValue(now);
    control<TLSTimeEdit>(this, QStringLiteral("LSTimeEdit1"))->setDateTimeValue(now);
}

void TForm1::UpDown8Click()
{
    // Zero gets a plus sign as well: 0 gives +0, 3 gives +3 and -5 gives -5. That is the form
    // CommitValues::timeZone expects to read back.
    const int zone = control<TUpDown>(this, QStringLiteral("UpDown8"))->Position();
    control<QLabel>(this, QStringLiteral("Label208"))
            ->setText(zone >= 0 ? QStringLiteral("+%1").arg(zone) : QString::number(zone));
}

void TForm1::GroupBox16Click() { }
