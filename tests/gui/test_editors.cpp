// Slot selection by click, the editor refresh and highlight, the step editors with their limits, the
// one-master rule, the write-through edits, the radio pairs and the small editors, on the main window.
#include "WindowTestKit.h"

#include "ControlLookup.h"
#include "DateTimeEdits.h"
#include "ErrorHandler.h"
#include "Led.h"
#include "Shape.h"
#include "TForm1.h"
#include "UpDown.h"
#include "tabs/TabKit.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace WindowTestKit;

namespace {

// Drives a real TForm1 with clicks, key strokes and direct calls and checks that a list row, its
// selector, its editor and its highlight stay in step. No device records are involved: the row
// labels are the store, selecting a row copies its text into the editor, and a step or typing
// writes it back. Each test gets its own window from SetUp, so nothing carries over. Errors raised
// in event handlers land in reported, which tests expect to be empty unless they provoke one.
// RowSelection, RowBands and Steps run over tables of cases, and MasterSlave covers the one-master
// rule.
class Editors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window binds its editors itself once the tabs are built.
        window = std::make_unique<TForm1>(fastTiming());
        // The live look: step buttons and selectors enabled, labels keeping their texts.
        window->FillForm();
        // The handler is application-wide and captures this fixture, so it must not outlive the
        // test. Each error is kept as "ClassName: message".
        setApplicationExceptionHandler([this](const KeltaError &error) {
            reported.append(error.ClassName() + QStringLiteral(": ") + error.Message());
        });
    }
    void TearDown() override
    {
        // Cleared before the window goes, so that no error can reach a fixture that is being taken
        // down.
        setApplicationExceptionHandler({});
        window.reset();
    }

    // The default type is enough for clicks and enabled checks; name the class where its own
    // methods are needed.
    template<typename T = QWidget>
    T *control(const QString &name)
    {
        return findControl<T>(window.get(), name);
    }
    // Joins the prefix and the number, so control("Shape25", 3) finds Shape253.
    template<typename T = QWidget>
    T *control(const QString &prefix, int n)
    {
        return findControl<T>(window.get(), prefix, n);
    }
    QString text(const QString &name) { return control<QLabel>(name)->text(); }
    // Changes the label only and refreshes nothing. To bring a new row text into the editor, a
    // test must select the row again or run a refresh.
    void setText(const QString &name, const QString &value) { control<QLabel>(name)->setText(value); }

    // The step button with the given Tag beside an editor label.
    QPushButton *stepButton(const QString &editor, int tag)
    {
        // The same tags are used at every editor, so the search is limited to the buttons beside
        // the given label.
        for (QPushButton *b : stepButtonsBeside(control<QLabel>(editor)))
            if (TabKit::tag(b) == tag)
                return b;
        ADD_FAILURE() << "no step button " << tag << " at " << editor.toStdString();
        return nullptr;
    }
    void press(const QString &editor, int tag) { QTest::mouseClick(stepButton(editor, tag), Qt::LeftButton); }

    std::unique_ptr<TForm1> window;
    // Filled by the handler installed in SetUp, in the order in which the errors occur.
    QStringList reported;
};

// Tags of the step buttons.
constexpr int SmallUp = 5, LargeUp = 6, SmallDown = 7, LargeDown = 8;

// ---- Row selection ----

struct ListCase
{
    // Also used as the test name, which the names in the table allow because each is unique.
    const char *group;
    // Either a spin box, whose value is the row, or a combo box, whose index is the row minus 1.
    const char *selector;
    int rows;
    // The name without its row digit: Shape20 and row 5 give Shape205.
    const char *shape;
};

// The case's name in test listings.
inline void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.group;
}

// Seven lists have a row for each of the eight slots; the two with combo boxes have a row for each
// parameter. The table feeds both RowSelection and the count of the row controls below.
const ListCase Lists[] = {
        {"GroupBox16", "SpinEdit2", 8, "Shape20"}, {"GroupBox8", "SpinEdit4", 8, "Shape21"},
        {"GroupBox10", "SpinEdit5", 8, "Shape22"}, {"GroupBox12", "SpinEdit1", 8, "Shape23"},
        {"GroupBox14", "SpinEdit6", 8, "Shape24"}, {"GroupBox18", "SpinEdit7", 8, "Shape25"},
        {"GroupBox20", "ComboBox5", 4, "Shape26"}, {"GroupBox22", "ComboBox6", 5, "Shape27"},
        {"GroupBox24", "SpinEdit8", 8, "Shape28"},
};

class RowSelection : public Editors, public ::testing::WithParamInterface<ListCase>
{
protected:
    // Gives the row counted from 1 for both kinds of selector. findChild returns null when the
    // selector is no spin box, and the combo box index then needs 1 added.
    int selected()
    {
        const QString name = QString::fromLatin1(GetParam().selector);
        if (auto *spin = window->findChild<QSpinBox *>(name))
            return spin->value();
        return control<QComboBox>(name)->currentIndex() + 1;
    }
    // The controls of a row: every shape, label, edit and lamp of the group whose Top is in the band.
    std::vector<QWidget *> rowControls(int row)
    {
        std::vector<QWidget *> found;
        // Rows are 33 pixels apart and a band spans 30 pixels beyond its first one: row 1 is 24 to
        // 54, row 2 is 57 to 87 and row 8 is 255 to 285, both ends included.
        const int top = 24 + 33 * (row - 1);
        for (QObject *child : control<QGroupBox>(QString::fromLatin1(GetParam().group))->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            // The exact class name is compared, so buttons and other children are left out. A
            // child that is no widget gets an empty name and is dropped too.
            const QByteArray cls = w ? QByteArray(w->metaObject()->className()) : QByteArray();
            if (w && (cls == "QLabel" || cls == "QLineEdit" || cls == "TShape" || cls == "TuELED")
                && w->y() >= top && w->y() <= top + 30)
                found.push_back(w);
        }
        return found;
    }
};

// Any control of a row, with any mouse button, selects the row: the selector shows it and its shape
// alone is silver. The selector is set without a second refresh of its own.
TEST_P(RowSelection, ClickOnAnyRowControlSelectsAndHighlightsTheRow)
{
    const ListCase &c = GetParam();
    QObject *selector = control<QObject>(QString::fromLatin1(c.selector));
    // Goes from the last row up to the first, so the rows are not visited in the order a fresh
    // window would suggest.
    for (int row = c.rows; row >= 1; --row) {
        const auto controls = rowControls(row);
        // Stops the test when a band is nearly empty; otherwise the loop below would pass without
        // a single click.
        ASSERT_GE(controls.size(), 3u) << row;
        for (QWidget *w : controls) {
            // Start each click from another row.
            window->PanelMouseDown(rowControls(row == 1 ? 2 : 1).front());
            // The selector may be either of two classes, so the signal is chosen at run time in
            // its string form. The spy is made after the jump to another row, so that change is
            // not counted.
            QSignalSpy spin(selector,
                            qobject_cast<QSpinBox *>(selector) ? SIGNAL(valueChanged(int))
                                                               : SIGNAL(currentIndexChanged(int)));
            // Odd rows are clicked with the left button and even rows with the right one, which
            // covers both.
            QTest::mouseClick(w, row % 2 ? Qt::LeftButton : Qt::RightButton);
            EXPECT_EQ(selected(), row) << w->objectName().toStdString();
            EXPECT_EQ(spin.count(), 0);
            // All shapes of the list are checked, because the highlight must also leave the row
            // that was selected before.
            for (int other = 1; other <= c.rows; ++other)
                EXPECT_EQ(control<TShape>(QString::fromLatin1(c.shape), other)->BrushColor(),
                          other == row ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white))
                        << "row " << row << " shape " << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, RowSelection, ::testing::ValuesIn(Lists),
                         [](const auto &info) { return std::string(info.param.group); });

// The nine lists hold 375 row controls: shape, number or parameter label, lamps, values and name edit.
TEST_F(Editors, TheNineListsHold375RowControls)
{
    int count = 0;
    for (const ListCase &c : Lists)
        for (QObject *child : control<QGroupBox>(QString::fromLatin1(c.group))->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            const QByteArray cls = w ? QByteArray(w->metaObject()->className()) : QByteArray();
            // Controls above 24 lie over the first row and are not counted. Unlike rowControls
            // there is no lower end, so a control added below a list or in a gap changes the
            // number.
            if (w && w->y() >= 24
                && (cls == "QLabel" || cls == "QLineEdit" || cls == "TShape" || cls == "TuELED"))
                ++count;
        }
    EXPECT_EQ(count, 375);
}

TEST_F(Editors, ManagementRowFiveCaptionsTheToggleFromItsLed)
{
    // The colour is set before the click because selecting the row reads it: a green lamp means
    // the slot is on, so the button offers to turn it off.
    control<TuELED>(QStringLiteral("uELED205"))->setColor(QColor(0x00, 0x80, 0x00));
    QTest::mouseClick(control(QStringLiteral("Edit495")), Qt::LeftButton);
    EXPECT_EQ(control<QSpinBox>(QStringLiteral("SpinEdit2"))->value(), 5);
    EXPECT_EQ(control<QPushButton>(QStringLiteral("BitBtn45"))->text(), QStringLiteral("Turn OFF"));
    control<TuELED>(QStringLiteral("uELED203"))->setColor(QColor(0xFF, 0x00, 0x00));
    // The last digit makes this row 3, whose lamp uELED203 was just made red. The caption must
    // follow the newly selected row.
    QTest::mouseClick(control(QStringLiteral("uELED453")), Qt::LeftButton);
    EXPECT_EQ(control<QPushButton>(QStringLiteral("BitBtn45"))->text(), QStringLiteral("Turn ON"));
}

// The operator clicks through the shown window: the press reaches the row control under the pointer even
// though a name edit of a list is a disabled display field.
TEST_F(Editors, ClickInTheShownWindowOnADisabledNameEditSelectsItsRow)
{
    ASSERT_TRUE(showWithoutUnlock(*window));
    // The edit must be on the current tab, or the click would meet a control of another tab.
    control<QTabWidget>(QStringLiteral("PDU_Setting"))->setCurrentIndex(1); // MANAGEMENT
    auto *edit = control<QLineEdit>(QStringLiteral("Edit496"));
    // Guards the purpose of the test: with an enabled edit the click below would show nothing
    // about disabled ones.
    ASSERT_FALSE(edit->isEnabled());
    // The click goes to the top-level window at a point, and Qt works out which widget lies there.
    // Clicking the edit directly would skip that step. mapTo turns a point just inside the edit
    // into window coordinates.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, edit->mapTo(window.get(), QPoint(5, 5)));
    EXPECT_EQ(control<QSpinBox>(QStringLiteral("SpinEdit2"))->value(), 6);
    EXPECT_EQ(control<TShape>(QStringLiteral("Shape206"))->BrushColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(control<TShape>(QStringLiteral("Shape201"))->BrushColor(), QColor(0xFF, 0xFF, 0xFF));
}

TEST_F(Editors, PduDisplayRowSelectsBothSlotEditors)
{
    // Name and lamp of row 3 are set before the click, because selecting the row copies the one
    // into Edit71 and derives the button caption from the other.
    control<QLineEdit>(QStringLiteral("Edit323"))->setText(QStringLiteral("Rack-3"));
    control<TuELED>(QStringLiteral("uELED213"))->setColor(QColor(0x00, 0x80, 0x00));
    QTest::mouseClick(control(QStringLiteral("Shape283")), Qt::LeftButton);
    EXPECT_EQ(control<QSpinBox>(QStringLiteral("SpinEdit8"))->value(), 3);
    // One click moves two spin boxes: SpinEdit8 belongs to the list and SpinEdit3 to the name
    // editor.
    EXPECT_EQ(control<QSpinBox>(QStringLiteral("SpinEdit3"))->value(), 3);
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Edit71"))->text(), QStringLiteral("Rack-3"));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("BitBtn62"))->text(), QStringLiteral("Hide"));
    EXPECT_EQ(control<TShape>(QStringLiteral("Shape283"))->BrushColor(), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(Editors, AlarmsTwoTemperatureRowCopiesBothLimits)
{
    // Row 3 of this list keeps its minimum in Label513 and its maximum in Label503.
    setText(QStringLiteral("Label513"), QStringLiteral("05.0[C]"));
    setText(QStringLiteral("Label503"), QStringLiteral("40.0[C]"));
    QLabel *caption = nullptr;
    // The parameter label is found by its caption, and the assertion below stops the test if no
    // label carries it.
    for (QLabel *l : control<QGroupBox>(QStringLiteral("GroupBox20"))->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Temperature:"))
            caption = l;
    ASSERT_NE(caption, nullptr);
    QTest::mouseClick(caption, Qt::LeftButton);
    // The combo box counts from 0, so index 2 is the third row.
    EXPECT_EQ(control<QComboBox>(QStringLiteral("ComboBox5"))->currentIndex(), 2);
    EXPECT_EQ(text(QStringLiteral("Label237")), QStringLiteral("05.0[C]"));
    EXPECT_EQ(text(QStringLiteral("Label238")), QStringLiteral("40.0[C]"));
}

// Top 54 is still row 1, 57 row 2, 255 row 8; a control in the gap between two bands (or below the last
// one) keeps the selection and refreshes the editor of the selected row once.
struct BandCase
{
    // The position of the test label's upper edge inside the group box; only this edge decides the
    // row, not the label's height.
    int top;
    int row; // 0: no row
};

// The case's name in test listings.
inline void PrintTo(const BandCase &c, std::ostream *os)
{
    *os << "Top " << c.top << ", row " << c.row;
}

class RowBands : public Editors, public ::testing::WithParamInterface<BandCase>
{
};

TEST_P(RowBands, TopMapsToItsBand)
{
    // A label made just for this test can be placed at any height, including the gaps where the
    // list has no control.
    auto *extra = new QLabel(QStringLiteral("x"), control<QWidget>(QStringLiteral("GroupBox18")));
    extra->setGeometry(20, GetParam().top, 10, 10);
    // Row 4 is selected first, so a case without a row can show that the selection stays.
    control<QSpinBox>(QStringLiteral("SpinEdit7"))->setValue(4);
    setText(QStringLiteral("Label404"), QStringLiteral("1.25[A]"));
    // A marker that the refresh must overwrite. With top 55 the row stays 4 and Label230 has to
    // read 1.25[A] again.
    setText(QStringLiteral("Label230"), QStringLiteral("stale"));
    // Called directly, because the label was added after the window bound its controls and a click
    // on it would not arrive there.
    window->PanelMouseDown(extra);
    const int expected = GetParam().row ? GetParam().row : 4;
    EXPECT_EQ(control<QSpinBox>(QStringLiteral("SpinEdit7"))->value(), expected);
    EXPECT_EQ(text(QStringLiteral("Label230")), text(QStringLiteral("Label40") + QString::number(expected)));
    EXPECT_EQ(control<TShape>(QStringLiteral("Shape25"), expected)->BrushColor(), QColor(0xC0, 0xC0, 0xC0));
    delete extra;
}

// The values lie on both sides of each edge: 54 is the last pixel of row 1, 55 and 56 are the gap,
// and 57 starts row 2. 285 is still row 8, 286 is below the list and 10 is above it.
INSTANTIATE_TEST_SUITE_P(Tops, RowBands,
                         ::testing::Values(BandCase {24, 1}, BandCase {54, 1}, BandCase {55, 0},
                                           BandCase {56, 0}, BandCase {57, 2}, BandCase {255, 8},
                                           BandCase {285, 8}, BandCase {286, 0}, BandCase {10, 0}),
                         [](const auto &info) {
                             return "Top" + std::to_string(info.param.top) + "Row"
                                     + std::to_string(info.param.row);
                         });

TEST_F(Editors, BoundControlsOutsideTheListsSelectNothing)
{
    // These labels react to clicks or belong to other editors, so the row chosen here must survive
    // them and no error may be reported.
    control<QSpinBox>(QStringLiteral("SpinEdit7"))->setValue(6);
    for (const char *name : {"Label208", "Label210", "Label205"})
        QTest::mouseClick(control(QString::fromLatin1(name)), Qt::LeftButton);
    EXPECT_EQ(control<QSpinBox>(QStringLiteral("SpinEdit7"))->value(), 6);
    EXPECT_TRUE(reported.isEmpty());
}

// ---- Steps ----

struct StepCase
{
    const char *title;
    const char *selector; // spin edit or combo box
    // Counted from 1 for both kinds of selector; it also completes the name of the store label.
    int row;
    const char *editor;
    // Label30 with row 3 is Label303, the label that the step must write back to.
    const char *store; // row store prefix
    const char *before;
    // Tags of the step buttons in the order they are pressed.
    std::vector<int> presses;
    // Expected in the editor and in the row's label alike.
    const char *after;
};

// The case's name in test listings.
inline void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.title;
}

class Steps : public Editors, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(Steps, StepWritesTheEditorAndTheSelectedRow)
{
    const StepCase &c = GetParam();
    const QString store = QString::fromLatin1(c.store) + QString::number(c.row);
    setText(store, QString::fromUtf8(c.before));
    // Selecting the row copies the store into the editor.
    const QString selector = QString::fromLatin1(c.selector);
    if (auto *spin = window->findChild<QSpinBox *>(selector)) {
        // Moves to another row first: setting a value that is already there gives no change
        // signal, and the editor would keep its old text. From row 1 the detour goes to row 2,
        // otherwise to row 1.
        spin->setValue(c.row == 1 ? 2 : 1);
        spin->setValue(c.row);
    } else {
        auto *combo = control<QComboBox>(selector);
        // The same detour with indices that start at 0.
        combo->setCurrentIndex(c.row == 1 ? 1 : 0);
        combo->setCurrentIndex(c.row - 1);
    }
    // Makes sure that the step starts from the intended text, so a failure further down is a
    // failure of the step.
    ASSERT_EQ(text(QString::fromLatin1(c.editor)), QString::fromUtf8(c.before));
    for (int tag : c.presses)
        press(QString::fromLatin1(c.editor), tag);
    EXPECT_EQ(text(QString::fromLatin1(c.editor)), QString::fromUtf8(c.after));
    EXPECT_EQ(text(store), QString::fromUtf8(c.after));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

// A text is read as an integer, stepped, limited and formatted again: 99"50' is 5990, a large step
// gives 6050, the limit makes it 5999, shown as 99"59'. Where 0 means not set it reads "none"; PDU
// temperature and humidity show 00.0 instead. Voltage runs from 85 to 265, so from 0 a step up (1)
// and a step down (-1) both land on 085[V]. The large step of the memory period is 32 days: 365
// becomes 397.
const StepCase StepCases[] = {
        // SOFT-START, seconds 0..5999, steps 1 and 60.
        {"SoftStartLargeUpStopsAt5999",
         "SpinEdit4",
         3,
         "Label107",
         "Label30",
         "99\"50'",
         {LargeUp},
         "99\"59'"},
        {"SoftStartLargeDownStopsAt0",
         "SpinEdit4",
         1,
         "Label107",
         "Label30",
         "00\"30'",
         {LargeDown},
         "00\"00'"},
        {"SoftStartSmallUpCarriesIntoMinutes",
         "SpinEdit4",
         8,
         "Label107",
         "Label30",
         "01\"59'",
         {SmallUp},
         "02\"00'"},
        {"SoftStartLargeUpIsNotRounded",
         "SpinEdit4",
         2,
         "Label107",
         "Label30",
         "00\"07'",
         {LargeUp},
         "01\"07'"},
        // THERMOSTAT, 0.1 C 0..850, steps 1 and 50.
        {"ThermostatMinFromNone", "SpinEdit1", 2, "Label150", "Label34", "none", {SmallUp}, "00.1[C]"},
        {"ThermostatMinBackToNone",
         "SpinEdit1",
         2,
         "Label150",
         "Label34",
         "none",
         {SmallUp, SmallDown},
         "none"},
        {"ThermostatMinLargeUpStopsAt850",
         "SpinEdit1",
         4,
         "Label150",
         "Label34",
         "84.0[C]",
         {LargeUp},
         "85.0[C]"},
        {"ThermostatMaxLargeUpFromSeven",
         "SpinEdit1",
         5,
         "Label152",
         "Label35",
         "00.7[C]",
         {LargeUp},
         "05.7[C]"},
        {"ThermostatMaxLargeDownToNone",
         "SpinEdit1",
         8,
         "Label152",
         "Label35",
         "03.0[C]",
         {LargeDown},
         "none"},
        // HUMIDISTAT, 0.1 % 0..999, steps 1 and 50.
        {"HumidistatMaxStopsAt999", "SpinEdit6", 6, "Label184", "Label38", "98.0[%]", {LargeUp}, "99.9[%]"},
        {"HumidistatMinSmallDown", "SpinEdit6", 1, "Label183", "Label37", "43.3[%]", {SmallDown}, "43.2[%]"},
        // ALARMS I, 0.01 A 0..1000, steps 1 and 20.
        {"AlarmsOneMaxStopsAt10A", "SpinEdit7", 7, "Label231", "Label41", "9.95[A]", {LargeUp}, "10.00[A]"},
        {"AlarmsOneMinStaysNone", "SpinEdit7", 3, "Label230", "Label40", "none", {SmallDown}, "none"},
        {"AlarmsOneMinLargeUp", "SpinEdit7", 3, "Label230", "Label40", "0.05[A]", {LargeUp}, "0.25[A]"},
        // ALARMS II by parameter.
        {"PduCurrentStopsAt16A", "ComboBox5", 1, "Label238", "Label50", "15.90[A]", {LargeUp}, "16.00[A]"},
        {"PduCurrentMinToNone", "ComboBox5", 1, "Label237", "Label51", "0.01[A]", {SmallDown}, "none"},
        {"PduVoltageFromZeroUp", "ComboBox5", 2, "Label237", "Label51", "000[V]", {SmallUp}, "085[V]"},
        {"PduVoltageFromZeroDown", "ComboBox5", 2, "Label238", "Label50", "000[V]", {SmallDown}, "085[V]"},
        {"PduVoltageStopsAt265", "ComboBox5", 2, "Label238", "Label50", "265[V]", {SmallUp}, "265[V]"},
        {"PduVoltageLargeStep", "ComboBox5", 2, "Label237", "Label51", "200[V]", {LargeDown}, "190[V]"},
        {"TemperatureZeroIsANumber",
         "ComboBox5",
         3,
         "Label237",
         "Label51",
         "00.1[C]",
         {SmallDown},
         "00.0[C]"},
        {"TemperatureStopsAt85", "ComboBox5", 3, "Label238", "Label50", "80.1[C]", {LargeUp}, "85.0[C]"},
        {"HumidityLargeDownToZero", "ComboBox5", 4, "Label237", "Label51", "00.3[%]", {LargeDown}, "00.0[%]"},
        // PDU-SETTING by parameter.
        {"UnitsSmallUp", "ComboBox6", 1, "Label241", "Label52", "Amper", {SmallUp}, "VoltAmper"},
        {"UnitsLargeUp", "ComboBox6", 1, "Label241", "Label52", "Amper", {LargeUp}, "VoltAmper"},
        {"UnitsSmallDownStays", "ComboBox6", 1, "Label241", "Label52", "Amper", {SmallDown}, "Amper"},
        {"UnitsLargeDown", "ComboBox6", 1, "Label241", "Label52", "VoltAmper", {LargeDown}, "Amper"},
        {"DeltaMasterSlaveStopsAt5s",
         "ComboBox6",
         2,
         "Label241",
         "Label52",
         "00\"05'",
         {SmallDown},
         "00\"05'"},
        {"DeltaMasterSlaveLargeUp", "ComboBox6", 2, "Label241", "Label52", "00\"05'", {LargeUp}, "01\"05'"},
        {"DeltaTemperatureStopsAt01",
         "ComboBox6",
         3,
         "Label241",
         "Label52",
         "00.5[C]",
         {LargeDown},
         "00.1[C]"},
        {"DeltaHumidityUp", "ComboBox6", 4, "Label241", "Label52", "05.0[%]", {LargeUp}, "10.0[%]"},
        {"MemoryPeriodLargeUp", "ComboBox6", 5, "Label241", "Label52", "365[days]", {LargeUp}, "397[days]"},
        {"MemoryPeriodStopsAt730",
         "ComboBox6",
         5,
         "Label241",
         "Label52",
         "720[days]",
         {LargeUp},
         "730[days]"},
        {"MemoryPeriodStopsAt2",
         "ComboBox6",
         5,
         "Label241",
         "Label52",
         "003[days]",
         {LargeDown},
         "002[days]"},
        // The largest period a label can hold: the step saturates instead of wrapping to the minimum.
        {"MemoryPeriodFromTheTopOfTheIntRange",
         "ComboBox6",
         5,
         "Label241",
         "Label52",
         "2147483647[days]",
         {SmallUp},
         "730[days]"},
};

INSTANTIATE_TEST_SUITE_P(Editors, Steps, ::testing::ValuesIn(StepCases),
                         [](const auto &info) { return std::string(info.param.title); });

// A tag that is no step tag changes nothing, but the limits still apply: tag 0 turns -3 into 0.
// With a minimum of 10 above a maximum of 5, a large step down from 0 gives -50, then 10, then 5.
TEST_F(Editors, ChangeValueAppliesTheStepOfTheTagThenTheLowerThenTheUpperLimit)
{
    constexpr int IntMax = std::numeric_limits<int>::max();
    constexpr int IntMin = std::numeric_limits<int>::min();
    // Only its tag is read, so a plain QObject can stand for the button.
    QObject button;
    struct Case
    {
        int tag, value, min, max, expected;
    } cases[] = {
            {5, 7, 0, 100, 8},
            {6, 7, 0, 100, 57},
            {7, 7, 0, 100, 6},
            {8, 7, 0, 100, 0},
            {0, 7, 0, 100, 7},
            {9, 7, 0, 100, 7},
            {0, -3, 0, 100, 0},
            {5, 100, 0, 100, 100},
            {8, 0, 10, 5, 5}, // the lower limit first, then the upper one wins
            // Steps at the ends of the int range saturate before the limits apply.
            {5, IntMax, 0, 730, 730},
            {6, IntMax - 10, 0, IntMax, IntMax},
            {6, IntMax, IntMin, IntMax, IntMax},
            {7, IntMin, -5, 5, -5},
            {8, IntMin + 10, IntMin, 0, IntMin},
            {8, IntMin, IntMin, IntMax, IntMin},
    };
    for (const Case &c : cases) {
        TabKit::setTag(&button, c.tag);
        int value = c.value;
        // The last two arguments are the small and the large step. IntMax - 10 plus 50 does not
        // fit into an int, so the sum must be stopped at the end of the range before the limits
        // are compared.
        EXPECT_EQ(window->ChangeValue(value, &button, c.min, c.max, 1, 50), c.expected)
                << c.tag << " " << c.value;
        // The value is passed by reference, and the caller's variable must agree with the returned
        // result.
        EXPECT_EQ(value, c.expected);
    }
}

// The minimum may be stepped above the maximum: the two limits are not checked against each other.
TEST_F(Editors, ThermostatMinimumMayPassTheMaximum)
{
    // Both labels are written before row 2 is selected, since that selection copies them into the
    // editors. The large step takes 300 to 350 although the maximum is 200.
    setText(QStringLiteral("Label342"), QStringLiteral("30.0[C]"));
    setText(QStringLiteral("Label352"), QStringLiteral("20.0[C]"));
    control<QSpinBox>(QStringLiteral("SpinEdit1"))->setValue(2);
    press(QStringLiteral("Label150"), LargeUp);
    EXPECT_EQ(text(QStringLiteral("Label342")), QStringLiteral("35.0[C]"));
    EXPECT_EQ(text(QStringLiteral("Label352")), QStringLiteral("20.0[C]"));
}

// A text its conversion does not read abandons the step with both labels unchanged; the error reaches
// the application's handler.
TEST_F(Editors, UnreadableEditorTextAbandonsTheStep)
{
    // Index 4 is the memory period, stored in Label525. The row is chosen before the text is
    // spoilt, because the selection would overwrite the editor.
    control<QComboBox>(QStringLiteral("ComboBox6"))->setCurrentIndex(4);
    setText(QStringLiteral("Label241"), QStringLiteral("----[A]"));
    setText(QStringLiteral("Label525"), QStringLiteral("365[days]"));
    // The direct call lets the exception through to the test and does not reach the handler.
    EXPECT_THROW(window->BitBtnChange12(stepButton(QStringLiteral("Label241"), SmallUp)), EConvertError);
    // The same step by a click: here the error is raised during event handling and arrives in
    // reported.
    press(QStringLiteral("Label241"), SmallUp);
    EXPECT_EQ(text(QStringLiteral("Label241")), QStringLiteral("----[A]"));
    EXPECT_EQ(text(QStringLiteral("Label525")), QStringLiteral("365[days]"));
    // Exactly one entry, from the click alone.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], QStringLiteral("EConvertError: \"\" is an invalid integer"));
}

// ---- MASTER-SLAVE: at most one master ----

class MasterSlave : public Editors
{
protected:
    // Writes all eight captions, filling up with "none" where the list is shorter. No slot may be
    // left out, because the search for the master reads them all and throws on a text it cannot
    // read.
    void setSlots(const QStringList &texts)
    {
        for (int s = 1; s <= 8; ++s)
            setText(QStringLiteral("Label33") + QString::number(s),
                    texts.value(s - 1, QStringLiteral("none")));
    }
    QString step(int slot, int tag)
    {
        // Leaves the slot and comes back so that the editor is reloaded from captions that
        // setSlots or setText changed.
        control<QSpinBox>(QStringLiteral("SpinEdit5"))->setValue(slot == 1 ? 2 : 1);
        control<QSpinBox>(QStringLiteral("SpinEdit5"))->setValue(slot);
        press(QStringLiteral("Label99"), tag);
        const QString shown = text(QStringLiteral("Label99"));
        // Each step also checks that the row received the editor's text, so the tests compare only
        // the returned one.
        EXPECT_EQ(shown, text(QStringLiteral("Label33") + QString::number(slot)));
        return shown;
    }
};

TEST_F(MasterSlave, SecondMasterIsRefusedSilently)
{
    // Slot 2 is the master and slots 3 to 8 are "none". As numbers SLAVE is 0, none is 1 and a
    // master starts at 2.
    setSlots({QStringLiteral("SLAVE"), QStringLiteral("0.50[A]")});
    EXPECT_EQ(window->MS_FindMaster(), 2);
    EXPECT_EQ(step(5, SmallUp), QStringLiteral("none"));
    EXPECT_EQ(step(5, LargeUp), QStringLiteral("none"));
    // Going down from 1 to 0 makes a slave, which needs no check for another master.
    EXPECT_EQ(step(5, SmallDown), QStringLiteral("SLAVE"));
    // From SLAVE the step leads to 1, which is no master yet, so it is allowed.
    EXPECT_EQ(step(1, SmallUp), QStringLiteral("none"));
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(MasterSlave, TheMasterItselfSteps)
{
    setSlots({QStringLiteral("SLAVE"), QStringLiteral("0.50[A]")});
    // The large step is 0.10 A here, and the slot that is master already may change its own
    // current.
    EXPECT_EQ(step(2, LargeUp), QStringLiteral("0.60[A]"));
    // A large step down from 5 gives -5, which the lower limit turns into 0, a slave.
    setText(QStringLiteral("Label332"), QStringLiteral("0.05[A]"));
    EXPECT_EQ(step(2, LargeDown), QStringLiteral("SLAVE"));
    // 0 stands for no master, since slots count from 1.
    EXPECT_EQ(window->MS_FindMaster(), 0);
}

TEST_F(MasterSlave, WithNoMasterAnySlotMayBecomeOne)
{
    setSlots({QStringLiteral("SLAVE"), QStringLiteral("none"), QStringLiteral("SLAVE")});
    // From none (1) a small step gives 2, so the first master current is 0.02 A and 0.01 A does
    // not occur.
    EXPECT_EQ(step(5, SmallUp), QStringLiteral("0.02[A]"));
    EXPECT_EQ(window->MS_FindMaster(), 5);
    EXPECT_EQ(step(5, LargeUp), QStringLiteral("0.12[A]"));
    // The first press takes slot 3 from SLAVE to none. The second would make it a master and is
    // refused, because slot 5 is one now.
    EXPECT_EQ(step(3, SmallUp), QStringLiteral("none"));
    EXPECT_EQ(step(3, SmallUp), QStringLiteral("none"));
}

TEST_F(MasterSlave, LimitIs999)
{
    setSlots({QStringLiteral("9.95[A]")});
    // 995 plus 10 is 1005, held at 999.
    EXPECT_EQ(step(1, LargeUp), QStringLiteral("9.99[A]"));
}

TEST_F(MasterSlave, FindMasterGivesTheHighestAndFailsOnABlankCaption)
{
    setSlots({QStringLiteral("SLAVE"), QStringLiteral("1.50[A]"), QStringLiteral("none"),
              QStringLiteral("2.00[A]")});
    // Slots 2 and 4 both show a current, and the higher number wins.
    EXPECT_EQ(window->MS_FindMaster(), 4);
    // An unreadable caption raises an error and is not passed over as a slot without a role.
    setText(QStringLiteral("Label337"), QStringLiteral("-------"));
    EXPECT_THROW(window->MS_FindMaster(), EConvertError);
}

// ---- The refresh of all editors ----

TEST_F(Editors, RefreshAfterSettingKeepsTheSelectedRows)
{
    // Rows other than the first are chosen, so a refresh that jumps back to row 1 is noticed.
    control<QSpinBox>(QStringLiteral("SpinEdit7"))->setValue(3);
    control<QComboBox>(QStringLiteral("ComboBox6"))->setCurrentIndex(4);
    control<TUpDown>(QStringLiteral("UpDown7"))->setPosition(5);
    // The stores are changed after the selection, which leaves the editors with old texts until
    // the refresh.
    setText(QStringLiteral("Label403"), QStringLiteral("2.00[A]"));
    setText(QStringLiteral("Label525"), QStringLiteral("030[days]"));
    control<QLineEdit>(QStringLiteral("Edit145"))->setText(QStringLiteral("10.0.0.5"));
    window->RefreshAfterSetting();
    EXPECT_EQ(text(QStringLiteral("Label230")), QStringLiteral("2.00[A]"));
    EXPECT_EQ(control<TShape>(QStringLiteral("Shape253"))->BrushColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(text(QStringLiteral("Label241")), QStringLiteral("030[days]"));
    EXPECT_EQ(control<TShape>(QStringLiteral("Shape275"))->BrushColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(text(QStringLiteral("Label205")), QStringLiteral("5"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Edit47"))->text(), QStringLiteral("10.0.0.5"));
    // The refresh also sets the date editor to the current day.
    EXPECT_EQ(control<TLSDateEdit>(QStringLiteral("LSDateEdit1"))->date(), QDate::currentDate());
}

TEST_F(Editors, ClearFormSelectsRowOneEverywhere)
{
    // Starts from row 6, so that both the return to row 1 and the loss of the old highlight can be
    // seen.
    control<QSpinBox>(QStringLiteral("SpinEdit4"))->setValue(6);
    window->ClearForm();
    EXPECT_EQ(control<QSpinBox>(QStringLiteral("SpinEdit4"))->value(), 1);
    EXPECT_EQ(control<TShape>(QStringLiteral("Shape211"))->BrushColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(control<TShape>(QStringLiteral("Shape216"))->BrushColor(), QColor(Qt::white));
    // The exact text does not matter here: the editor must equal the label of row 1.
    EXPECT_EQ(text(QStringLiteral("Label107")), text(QStringLiteral("Label301")));
    EXPECT_EQ(text(QStringLiteral("Label241")), text(QStringLiteral("Label521")));
}

// ---- Write-through edits and the SNMP agents ----

TEST_F(Editors, TypingASlotNameChangesTheSelectedRowAtOnce)
{
    control<QSpinBox>(QStringLiteral("SpinEdit3"))->setValue(6);
    QLineEdit *editor = control<QLineEdit>(QStringLiteral("Edit71"));
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("Pump"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Edit326"))->text(), QStringLiteral("Pump"));
    // The neighbouring row stays empty, so the typing went to the selected row only.
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Edit325"))->text(), QString());
    // The editor holds at most 8 characters.
    QTest::keyClicks(editor, QStringLiteral("-Station"));
    // "Pump-Station" has twelve characters; the last four are not accepted, and the row shows the
    // same cut text.
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Edit326"))->text(), QStringLiteral("Pump-Sta"));
}

TEST_F(Editors, ClickOnAnAgentSelectsItAndTypingWritesItsAddress)
{
    control<QLineEdit>(QStringLiteral("Edit144"))->setText(QStringLiteral("192.168.0.44"));
    QTest::mouseClick(control(QStringLiteral("Label734")), Qt::LeftButton);
    EXPECT_EQ(control<TUpDown>(QStringLiteral("UpDown7"))->Position(), 4);
    EXPECT_EQ(text(QStringLiteral("Label205")), QStringLiteral("4"));
    QLineEdit *editor = control<QLineEdit>(QStringLiteral("Edit47"));
    EXPECT_EQ(editor->text(), QStringLiteral("192.168.0.44"));
    // Only the shapes placed directly in the group are agent shapes for this check: the one of
    // agent 4 is silver and each other one white.
    for (TShape *shape :
         control<QGroupBox>(QStringLiteral("GroupBox43"))->findChildren<TShape *>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(shape->BrushColor(),
                  shape->objectName() == QStringLiteral("Shape174") ? QColor(0xC0, 0xC0, 0xC0)
                                                                    : QColor(Qt::white))
                << shape->objectName().toStdString();
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("10.1.1.9"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Edit144"))->text(), QStringLiteral("10.1.1.9"));
    // Shape and edit of another agent select it too; the up-down arrows step it.
    QTest::mouseClick(control(QStringLiteral("Shape172")), Qt::LeftButton);
    EXPECT_EQ(text(QStringLiteral("Label205")), QStringLiteral("2"));
    QTest::mouseClick(control(QStringLiteral("Edit146")), Qt::LeftButton);
    EXPECT_EQ(text(QStringLiteral("Label205")), QStringLiteral("6"));
    // One step down from agent 6 selects agent 5, with the same highlight as after a click.
    control<TUpDown>(QStringLiteral("UpDown7"))->press(TUpDown::Button::Down);
    EXPECT_EQ(text(QStringLiteral("Label205")), QStringLiteral("5"));
    EXPECT_EQ(control<TShape>(QStringLiteral("Shape175"))->BrushColor(), QColor(0xC0, 0xC0, 0xC0));
}

// ---- Radio pairs, clock and time zone ----

TEST_F(Editors, SnmpOffDisablesTheAgentEditorsAndOnEnablesThemMoneyGreen)
{
    auto *on = control<QRadioButton>(QStringLiteral("RadioButton5"));
    auto *off = control<QRadioButton>(QStringLiteral("RadioButton6"));
    const QStringList names = {QStringLiteral("Edit141"),     QStringLiteral("Edit146"),
                               QStringLiteral("Edit46"),      QStringLiteral("Edit47"),
                               QStringLiteral("UpDown7"),     QStringLiteral("RadioButton7"),
                               QStringLiteral("RadioButton8")};
    // The off button is clicked first, and the assertion confirms the state before the locks are
    // checked.
    QTest::mouseClick(off, Qt::LeftButton);
    ASSERT_TRUE(off->isChecked());
    for (const QString &name : names)
        EXPECT_FALSE(control(name)->isEnabled()) << name.toStdString();
    EXPECT_EQ(TabKit::editColour(control<QLineEdit>(QStringLiteral("Edit46"))), QColor(Qt::white));
    EXPECT_EQ(TabKit::editColour(control<QLineEdit>(QStringLiteral("Edit47"))), QColor(Qt::white));
    QTest::mouseClick(on, Qt::LeftButton);
    ASSERT_TRUE(on->isChecked());
    for (const QString &name : names)
        EXPECT_TRUE(control(name)->isEnabled()) << name.toStdString();
    EXPECT_EQ(TabKit::editColour(control<QLineEdit>(QStringLiteral("Edit46"))), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(TabKit::editColour(control<QLineEdit>(QStringLiteral("Edit47"))), QColor(0xC0, 0xDC, 0xC0));
    // Edit143 belongs to the agent list and not to the editors, so it stays white although SNMP is
    // on.
    EXPECT_EQ(TabKit::editColour(control<QLineEdit>(QStringLiteral("Edit143"))), QColor(Qt::white));
}

TEST_F(Editors, DhcpDisablesTheAddressesAndManualEnablesThem)
{
    const QStringList addresses = {QStringLiteral("Edit31"), QStringLiteral("Edit32"),
                                   QStringLiteral("Edit33")};
    // Kept for comparison at the end: the MAC field is locked and released with the addresses, but
    // its colour must not change.
    const QColor macColour = TabKit::editColour(control<QLineEdit>(QStringLiteral("Edit39")));
    QTest::mouseClick(control(QStringLiteral("RadioButton3")), Qt::LeftButton);
    for (const QString &name : addresses) {
        EXPECT_FALSE(control(name)->isEnabled());
        EXPECT_EQ(TabKit::editColour(control<QLineEdit>(name)), QColor(Qt::white));
    }
    EXPECT_FALSE(control(QStringLiteral("Edit39"))->isEnabled());
    QTest::mouseClick(control(QStringLiteral("RadioButton4")), Qt::LeftButton);
    for (const QString &name : addresses) {
        EXPECT_TRUE(control(name)->isEnabled());
        EXPECT_EQ(TabKit::editColour(control<QLineEdit>(name)), QColor(0xC0, 0xDC, 0xC0));
    }
    EXPECT_TRUE(control(QStringLiteral("Edit39"))->isEnabled());
    EXPECT_EQ(TabKit::editColour(control<QLineEdit>(QStringLiteral("Edit39"))), macColour);
}

TEST_F(Editors, SntpDisablesTheManualClockEditors)
{
    // The button that fetches the workstation's time is locked together with the two editors it
    // fills.
    const QStringList names = {QStringLiteral("LSDateEdit1"), QStringLiteral("LSTimeEdit1"),
                               QStringLiteral("BitBtn87")};
    QTest::mouseClick(control(QStringLiteral("RadioButton1")), Qt::LeftButton);
    for (const QString &name : names)
        EXPECT_FALSE(control(name)->isEnabled()) << name.toStdString();
    QTest::mouseClick(control(QStringLiteral("RadioButton2")), Qt::LeftButton);
    for (const QString &name : names)
        EXPECT_TRUE(control(name)->isEnabled()) << name.toStdString();
}

TEST_F(Editors, SystemTimeSetsTheWorkstationsDateAndTime)
{
    auto *date = control<TLSDateEdit>(QStringLiteral("LSDateEdit1"));
    auto *time = control<TLSTimeEdit>(QStringLiteral("LSTimeEdit1"));
    // A date and time far from the present make sure that the click, and not the initial state,
    // supplies the result.
    date->setDate(QDate(2001, 2, 3));
    time->setTime(QTime(4, 5, 6));
    QTest::mouseClick(control(QStringLiteral("BitBtn87")), Qt::LeftButton);
    EXPECT_EQ(date->date(), QDate::currentDate());
    // Allows two seconds between the click and the comparison.
    EXPECT_LE(std::abs(time->time().secsTo(QTime::currentTime())), 2);
}

TEST_F(Editors, TimeZoneShowsAPlusFromZeroUp)
{
    auto *zone = control<TUpDown>(QStringLiteral("UpDown8"));
    zone->setPosition(1);
    // Goes from 1 to 0, which must carry a plus sign; the next press gives -1 with its own sign.
    zone->press(TUpDown::Button::Down);
    EXPECT_EQ(text(QStringLiteral("Label208")), QStringLiteral("+0"));
    zone->press(TUpDown::Button::Down);
    EXPECT_EQ(text(QStringLiteral("Label208")), QStringLiteral("-1"));
    // Starts at the lower end, so the press has to leave -14 in place.
    zone->setPosition(-14);
    zone->press(TUpDown::Button::Down);
    EXPECT_EQ(text(QStringLiteral("Label208")), QStringLiteral("-14"));
    // The first press reaches 14 and the second must not go beyond it.
    zone->setPosition(13);
    zone->press(TUpDown::Button::Up);
    zone->press(TUpDown::Button::Up);
    EXPECT_EQ(text(QStringLiteral("Label208")), QStringLiteral("+14"));
}

TEST_F(Editors, BindingTwiceStepsOnce)
{
    // The window has bound its editors once already. If this call added a second set of
    // connections, the single press below would step twice and show 0.12[A].
    window->connectEditors();
    control<QSpinBox>(QStringLiteral("SpinEdit7"))->setValue(2);
    setText(QStringLiteral("Label230"), QStringLiteral("0.10[A]"));
    press(QStringLiteral("Label230"), SmallUp);
    EXPECT_EQ(text(QStringLiteral("Label402")), QStringLiteral("0.11[A]"));
}

} // namespace
