// Layout of every tab (groups on the page, no overlaps, readable texts, also with the widest values shown;
// slot and parameter rows on their pitch), and the names, parents, Tags, captions and limits of the tabs
// ALARMS I .. Archive.
#include "WindowTestKit.h"

#include "ControlLookup.h"
#include "DateTimeEdits.h"
#include "Led.h"
#include "Shape.h"
#include "ShapeProgress.h"
#include "UpDown.h"
#include "tabs/TabKit.h"
#include "tabs/Tabs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace WindowTestKit;

namespace {

// One tab under layout test. The title doubles as the suffix of the generated test name, so it
// must be unique and hold only letters, digits and underscores; that is why it reads ALARMS1
// rather than a caption with a space.
struct TabCase
{
    const char *title;
    // Fills an empty page widget with the tab's controls; makePage receives this pointer and
    // returns the finished page.
    void (*build)(QWidget *);
};

// The case's name in test listings.
inline void PrintTo(const TabCase &c, std::ostream *os)
{
    *os << c.title;
}

// Twelve tabs, each run through the three TabLayout tests, which gives 36 tests. A new tab gets
// the whole set of layout checks from one more row here.
const TabCase TabCases[] = {
        {"DASHBOARD", Tabs::buildDashboard},   {"MANAGEMENT", Tabs::buildManagement},
        {"SOFTSTART", Tabs::buildSoftStart},   {"MASTERSLAVE", Tabs::buildMasterSlave},
        {"THERMOSTAT", Tabs::buildThermostat}, {"HUMIDISTAT", Tabs::buildHumidistat},
        {"ALARMS1", Tabs::buildAlarms1},       {"ALARMS2", Tabs::buildAlarms2},
        {"PDUSETTING", Tabs::buildPduSetting}, {"PDUDISPLAY", Tabs::buildPduDisplay},
        {"ETHERNET", Tabs::buildEthernet},     {"ARCHIVE", Tabs::buildArchive},
};

// The widest texts the value labels and display edits show in use.
void showWidestValues(QWidget *page)
{
    // One table serves every tab: the key is a label's object name, and a page takes just the rows
    // whose labels it contains. The texts are longer than or as long as the start-up placeholders
    // such as "----[A]", so a label sized for its placeholder alone is caught by the layout tests.
    const std::pair<const char *, const char *> labels[] = {
            {"Label408", "10.00[A]"},
            {"Label418", "10.00[A]"},
            {"Label230", "10.00[A]"},
            {"Label231", "10.00[A]"},
            {"Label501", "16.00[A]"},
            {"Label511", "16.00[A]"},
            {"Label237", "16.00[A]"},
            {"Label238", "16.00[A]"},
            {"Label503", "85.0[C]"},
            {"Label521", "VoltAmper"},
            {"Label522", "99\"59'"},
            {"Label525", "730[days]"},
            {"Label525", "----[days]"},
            {"Label241", "VoltAmper"},
            {"Label240", "4,294,967,295[KiB]"},
            {"Label264", "4,294,967,295[KiB]"},
            {"Label208", "-14"},
            {"Label205", "6"},
            {"Label136", "65535"},
            {"Label1118", "65535"},
            {"Label1131", "-2147483648"},
            {"Label1126", "255"},
            {"Label259", "255"},
            {"Label261", "255"},
            {"Label100", "Charts from 2024.12.31 23:00:00 to 2025.01.01 23:00:00"},
    };
    // findChild searches the whole tree below the page, so labels inside group boxes are found. A
    // name the page lacks is skipped without a failure, which the shared table needs; a label
    // renamed in a tab must therefore be renamed in the table too, or its wide text is no longer
    // applied.
    for (const auto &[name, text] : labels)
        if (auto *l = page->findChild<QLabel *>(QString::fromLatin1(name)))
            l->setText(QString::fromUtf8(text));
}

// Shared set-up of the three layout tests. gtest creates a new fixture object for each test, so
// every check works on its own freshly built page and cannot be affected by another one.
class TabLayout : public ::testing::TestWithParam<TabCase>
{
protected:
    // The order matters: the labels exist only after the page is built, and their wide texts must
    // be in place before any check measures the layout.
    void SetUp() override
    {
        page = makePage(GetParam().build);
        showWidestValues(page.get());
    }
    // Owns the page and, through Qt's parent-child rule, the controls on it. They are destroyed
    // with the fixture, so no control pointer may be kept beyond the test.
    std::unique_ptr<QWidget> page;
};

// Guards both levels of nesting: the groups against the page's edges and the controls against
// those of their group.
TEST_P(TabLayout, GroupsFitThePageAndControlsTheirGroup)
{
    expectGroupsFitThePage(page.get());
}

// Runs with the wide texts set by SetUp, so a label that adapts its size to its text would be
// judged at its larger size.
TEST_P(TabLayout, ControlsDoNotOverlap)
{
    expectNoOverlaps(page.get());
}

// This is the check that depends most on showWidestValues: with the placeholders alone, a label
// too narrow for "4,294,967,295[KiB]" would still pass.
TEST_P(TabLayout, TextsAreNotClipped)
{
    expectTextsReadable(page.get());
}

// The lambda turns the title into the test name, for example
// Tabs/TabLayout.ControlsDoNotOverlap/ALARMS1. gtest rejects duplicate names and names with spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Tabs, TabLayout, ::testing::ValuesIn(TabCases),
                         [](const auto &info) { return std::string(info.param.title); });

// ---- Named controls: class, group box, Tag and caption ----

enum class Kind { Label, Edit, Led, Button, Spin, Combo, Radio, UpDown, Date, Time, Progress, List, Group };

// One expected control with the facts that must stay fixed about it. NamedControls builds the page
// from the first field, looks the control up by name and compares the rest.
struct Named
{
    void (*build)(QWidget *);
    const char *name;
    // Checked by hasKind with a cast, so an object of a derived class satisfies the kind as well.
    Kind kind;
    const char *parent; // object name of the direct parent ("" for the page)
    // Compared in every row. A 0 is an expectation too, not a sign that the Tag is to be skipped.
    int tag;
    // An empty string differs from nullptr: "" demands that the control starts without text, as
    // for Edit368, while nullptr leaves the text out of the test, as for the lamps.
    const char *text; // caption, title or initial text; nullptr: not checked
};

// The case's name in test listings.
inline void PrintTo(const Named &c, std::ostream *os)
{
    *os << c.name;
}

// Tells whether the object is of the widget class that stands for the kind. Each qobject_cast
// yields null on a mismatch or a null object, and the returned pointer converts to false or true.
bool hasKind(QObject *o, Kind kind)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when Kind gains a value.
    switch (kind) {
    case Kind::Label:
        return qobject_cast<QLabel *>(o);
    case Kind::Edit:
        return qobject_cast<QLineEdit *>(o);
    case Kind::Led:
        return qobject_cast<TuELED *>(o);
    case Kind::Button:
        return qobject_cast<QPushButton *>(o);
    case Kind::Spin:
        return qobject_cast<QSpinBox *>(o);
    case Kind::Combo:
        return qobject_cast<QComboBox *>(o);
    case Kind::Radio:
        return qobject_cast<QRadioButton *>(o);
    case Kind::UpDown:
        return qobject_cast<TUpDown *>(o);
    case Kind::Date:
        return qobject_cast<TLSDateEdit *>(o);
    case Kind::Time:
        return qobject_cast<TLSTimeEdit *>(o);
    case Kind::Progress:
        return qobject_cast<TplShapeProgress *>(o);
    case Kind::List:
        return qobject_cast<QListWidget *>(o);
    case Kind::Group:
        return qobject_cast<QGroupBox *>(o);
    }
    // Reached only with a value that is none of the enumerators; it also gives the function a
    // return on every path.
    return false;
}

// Reads the visible text of any control through one call, so the table needs a single text column
// for captions, titles and edit contents.
QString shownText(QObject *o)
{
    // A group box keeps its caption in the property "title", not "text", so it has to be handled
    // before the generic lookup.
    if (auto *box = qobject_cast<QGroupBox *>(o))
        return box->title();
    // Labels, line edits and buttons all offer a "text" property. For a class without one,
    // property() returns an invalid QVariant and the result is an empty string, so "" in the table
    // would prove nothing there; nullptr is the right entry.
    return o->property("text").toString();
}

// Needs no SetUp, because the row itself names the page to build.
class NamedControls : public ::testing::TestWithParam<Named>
{
};

// Each row builds its own page, so one wrong control fails one test that carries the control's
// name.
TEST_P(NamedControls, ClassParentTagAndText)
{
    const Named &n = GetParam();
    auto page = makePage(n.build);
    // Looked up as a plain QObject rather than as the expected class. A control of the wrong class
    // is then still found by name, and the next check can report its real class name.
    QObject *o = findControl<QObject>(page.get(), QString::fromLatin1(n.name));
    EXPECT_TRUE(hasKind(o, n.kind)) << o->metaObject()->className();
    // The page itself is written as "" in the table. GroupBox43 sits directly on its page and
    // gives "", whereas GroupBox36 is nested and gives "GroupBox43". Only the direct parent
    // counts, so moving a control into an inner group changes the result.
    const QString parent = o->parent() == page.get() ? QString() : o->parent()->objectName();
    EXPECT_EQ(parent, QString::fromLatin1(n.parent));
    EXPECT_EQ(TabKit::tag(o), n.tag);
    // Skipped for controls whose initial text is not part of the expectation, such as lamps,
    // selectors and date editors.
    if (n.text) {
        EXPECT_EQ(shownText(o), QString::fromUtf8(n.text));
    }
}

using enum Kind;
// Short names for the builders of the six tabs with named controls, which keep the tables below to
// one line per row. The list, step editor, limit and legend tests use several of them too.
void (*const A1)(QWidget *) = Tabs::buildAlarms1;
void (*const A2)(QWidget *) = Tabs::buildAlarms2;
void (*const PS)(QWidget *) = Tabs::buildPduSetting;
void (*const PD)(QWidget *) = Tabs::buildPduDisplay;
void (*const ET)(QWidget *) = Tabs::buildEthernet;
void (*const AR)(QWidget *) = Tabs::buildArchive;

// The object name alone becomes the test name, so a name may appear only once in the whole table,
// even across tabs. For numbered rows mostly the ends are listed: Label401 is row 1 of the prefix
// "Label40" and Label418 is row 8 of "Label41", both used by ListRows. The rows between rest on
// the ListRows checks.
const Named NamedCases[] = {
        // ALARMS I
        {A1, "GroupBox18", Group, "", 0, "Slots:"},
        {A1, "GroupBox19", Group, "", 0, "Setting:"},
        {A1, "Label401", Label, "GroupBox18", 12, "----[A]"},
        {A1, "Label418", Label, "GroupBox18", 12, "----[A]"},
        {A1, "uELED111", Led, "GroupBox18", 0, nullptr},
        {A1, "uELED128", Led, "GroupBox18", 0, nullptr},
        {A1, "Edit368", Edit, "GroupBox18", 0, ""},
        {A1, "SpinEdit7", Spin, "GroupBox19", 0, nullptr},
        {A1, "Label230", Label, "GroupBox19", 12, "----[A]"},
        {A1, "Label231", Label, "GroupBox19", 12, "----[A]"},
        {A1, "BitBtn46", Button, "GroupBox19", 0, "Commit"},
        {A1, "BitBtn49", Button, "GroupBox19", 0, nullptr},
        // ALARMS II
        {A2, "GroupBox20", Group, "", 0, "Parameters:"},
        {A2, "GroupBox21", Group, "", 0, "Setting:"},
        {A2, "Label511", Label, "GroupBox20", 12, "----[A]"},
        {A2, "Label501", Label, "GroupBox20", 12, "----[A]"},
        {A2, "Label512", Label, "GroupBox20", 13, "----[V]"},
        {A2, "Label502", Label, "GroupBox20", 13, "----[V]"},
        {A2, "Label513", Label, "GroupBox20", 14, "----[C]"},
        {A2, "Label503", Label, "GroupBox20", 14, "----[C]"},
        {A2, "Label514", Label, "GroupBox20", 12, "----[A]"}, // humidity limits blank as currents
        {A2, "Label504", Label, "GroupBox20", 12, "----[A]"},
        {A2, "uELED231", Led, "GroupBox20", 0, nullptr},
        {A2, "uELED254", Led, "GroupBox20", 0, nullptr},
        {A2, "ComboBox5", Combo, "GroupBox21", 0, nullptr},
        {A2, "Label237", Label, "GroupBox21", 12, "----[A]"},
        {A2, "Label238", Label, "GroupBox21", 12, "----[A]"},
        {A2, "BitBtn52", Button, "GroupBox21", 0, "Commit"},
        {A2, "BitBtn55", Button, "GroupBox21", 0, nullptr},
        // PDU-SETTING
        {PS, "GroupBox22", Group, "", 0, "Parameters:"},
        {PS, "GroupBox23", Group, "", 0, "PDU Parameters Setting:"},
        {PS, "GroupBox38", Group, "", 0, "SDHC Status:"},
        {PS, "GroupBox44", Group, "", 0, "Date/Time Setting:"},
        {PS, "Label521", Label, "GroupBox22", 16, "-------"},
        {PS, "Label522", Label, "GroupBox22", 10, "--\"--'"},
        {PS, "Label523", Label, "GroupBox22", 14, "----[C]"},
        {PS, "Label524", Label, "GroupBox22", 15, "----[%]"},
        {PS, "Label525", Label, "GroupBox22", 18, "----[days]"},
        {PS, "ComboBox6", Combo, "GroupBox23", 0, nullptr},
        {PS, "Label241", Label, "GroupBox23", 12, "----[A]"},
        {PS, "BitBtn58", Button, "GroupBox23", 0, "Commit"},
        {PS, "BitBtn90", Button, "GroupBox23", 0, nullptr},
        {PS, "Label240", Label, "GroupBox38", 17, "-,---,---[KiB]"},
        {PS, "Label264", Label, "GroupBox38", 17, "-,---,---[KiB]"},
        {PS, "RadioButton1", Radio, "GroupBox44", 0, "SNTP"},
        {PS, "RadioButton2", Radio, "GroupBox44", 0, "Manual"},
        {PS, "LSDateEdit1", Date, "GroupBox44", 0, nullptr},
        {PS, "LSTimeEdit1", Time, "GroupBox44", 0, nullptr},
        {PS, "BitBtn87", Button, "GroupBox44", 0, "System Time"},
        {PS, "BitBtn86", Button, "GroupBox44", 0, "Commit"},
        {PS, "UpDown8", UpDown, "GroupBox44", 0, nullptr},
        {PS, "Label208", Label, "GroupBox44", 9, "---"},
        {PS, "Label210", Label, "GroupBox44", 0, "UTC"},
        // PDU-DISPLAY
        {PD, "GroupBox24", Group, "", 0, "Status:"},
        {PD, "GroupBox26", Group, "", 0, "LCD Display Setting:"},
        {PD, "GroupBox45", Group, "", 0, "Name Setting:"},
        {PD, "GroupBox25", Group, "", 0, "LCD Message:"},
        {PD, "uELED211", Led, "GroupBox24", 0, nullptr},
        {PD, "Edit328", Edit, "GroupBox24", 0, ""},
        {PD, "SpinEdit8", Spin, "GroupBox26", 0, nullptr},
        {PD, "BitBtn62", Button, "GroupBox26", 0, "Show"},
        {PD, "BitBtn60", Button, "GroupBox26", 0, "Commit"},
        {PD, "Edit72", Edit, "GroupBox45", 1, ""},
        {PD, "Edit71", Edit, "GroupBox45", 1, ""},
        {PD, "SpinEdit3", Spin, "GroupBox45", 0, nullptr},
        {PD, "BitBtn95", Button, "GroupBox45", 0, "Commit"},
        {PD, "BitBtn57", Button, "GroupBox45", 0, "Commit"},
        {PD, "BitBtn94", Button, "GroupBox45", 0, nullptr},
        {PD, "Edit87", Edit, "GroupBox25", 1, ""},
        {PD, "BitBtn85", Button, "GroupBox25", 0, "Commit"},
        // ETHERNET
        {ET, "GroupBox41", Group, "", 0, "Login/Password:"},
        {ET, "GroupBox40", Group, "", 0, "Ethernet Setting:"},
        {ET, "GroupBox43", Group, "", 0, "SNMP Setting:"},
        {ET, "GroupBox36", Group, "GroupBox43", 0, "TrapSelector:"},
        {ET, "Edit30", Edit, "GroupBox41", 1, ""},
        {ET, "Edit38", Edit, "GroupBox41", 1, ""},
        {ET, "Edit29", Edit, "GroupBox41", 1, ""},
        {ET, "Edit37", Edit, "GroupBox41", 1, ""},
        {ET, "BitBtn92", Button, "GroupBox41", 0, "Commit"},
        {ET, "BitBtn93", Button, "GroupBox41", 0, "Commit"},
        {ET, "RadioButton3", Radio, "GroupBox40", 0, "DHCP"},
        {ET, "RadioButton4", Radio, "GroupBox40", 0, "Manual"},
        {ET, "Edit31", Edit, "GroupBox40", 4, ""},
        {ET, "Edit32", Edit, "GroupBox40", 4, ""},
        {ET, "Edit33", Edit, "GroupBox40", 4, ""},
        {ET, "Edit39", Edit, "GroupBox40", 2, ""},
        {ET, "BitBtn91", Button, "GroupBox40", 0, "Commit"},
        {ET, "BitBtn97", Button, "GroupBox40", 20, "RestartEth"},
        {ET, "RadioButton5", Radio, "GroupBox43", 0, "ON"},
        {ET, "RadioButton6", Radio, "GroupBox43", 0, "OFF"},
        {ET, "Edit46", Edit, "GroupBox43", 1, ""},
        {ET, "Edit47", Edit, "GroupBox43", 4, ""},
        {ET, "Edit141", Edit, "GroupBox43", 3, ""},
        {ET, "Edit146", Edit, "GroupBox43", 3, ""},
        {ET, "Label731", Label, "GroupBox43", 0, "Agent-1:"},
        {ET, "Label736", Label, "GroupBox43", 0, "Agent-6:"},
        {ET, "Label205", Label, "GroupBox43", 0, "1"},
        {ET, "UpDown7", UpDown, "GroupBox43", 0, nullptr},
        {ET, "RadioButton7", Radio, "GroupBox36", 0, "Alerts"},
        {ET, "RadioButton8", Radio, "GroupBox36", 0, "All_Traps"},
        {ET, "BitBtn100", Button, "GroupBox43", 0, "Commit"},
        {ET, "BitBtn98", Button, "GroupBox43", 20, "RestartEth"},
        // Archive
        {AR, "GroupBox4", Group, "", 0, "Charts - Filter:"},
        {AR, "GroupBox27", Group, "", 0, "TechData:"},
        {AR, "GroupBox9", Group, "", 0, "Progress:"},
        {AR, "LSDateEdit4", Date, "GroupBox4", 0, nullptr},
        {AR, "LSTimeEdit4", Time, "GroupBox4", 0, nullptr},
        {AR, "LSDateEdit5", Date, "GroupBox4", 0, nullptr},
        {AR, "LSTimeEdit5", Time, "GroupBox4", 0, nullptr},
        {AR, "BitBtn11", Button, "GroupBox4", 0, "Get data"},
        {AR, "Button1", Button, "GroupBox4", 0, "Select data to download"},
        {AR, "CheckListBox1", List, "GroupBox4", 0, nullptr},
        {AR, "Edit2", Edit, "GroupBox4", 0, "none"},
        {AR, "UpDown3", UpDown, "GroupBox4", 0, nullptr},
        {AR, "Edit3", Edit, "GroupBox4", 0, "auto"},
        {AR, "UpDown4", UpDown, "GroupBox4", 0, nullptr},
        {AR, "plShapeProgress1", Progress, "GroupBox9", 0, nullptr},
        {AR, "plShapeProgress2", Progress, "GroupBox9", 0, nullptr},
        {AR, "plShapeProgress3", Progress, "GroupBox9", 0, nullptr},
        {AR, "Label100", Label, "GroupBox9", 22, ""},
        {AR, "BitBtn2", Button, "GroupBox9", 0, "Cancel"},
        {AR, "Label136", Label, "GroupBox27", 0, nullptr},
        {AR, "Label1111", Label, "GroupBox27", 0, nullptr},
        {AR, "Label1118", Label, "GroupBox27", 0, nullptr},
        {AR, "Label1121", Label, "GroupBox27", 0, nullptr},
        {AR, "Label1126", Label, "GroupBox27", 0, nullptr},
        {AR, "Label1131", Label, "GroupBox27", 0, nullptr},
        {AR, "Label1138", Label, "GroupBox27", 0, nullptr},
        {AR, "Label259", Label, "GroupBox27", 0, nullptr},
        {AR, "Label261", Label, "GroupBox27", 0, nullptr},
};

// Yields names such as Names/NamedControls.ClassParentTagAndText/BitBtn46, so a failure points
// straight to the control.
INSTANTIATE_TEST_SUITE_P(Names, NamedControls, ::testing::ValuesIn(NamedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Slot and parameter rows ----

class ListRows : public ::testing::TestWithParam<ListCase>
{
};

// The case gives the builder, the group box, the name prefix of the row shapes, the row count and
// the prefixes of the controls that belong to each row.
TEST_P(ListRows, ShapesOnThePitchAndControlsInsideTheirBand)
{
    expectRowsOnThePitch(GetParam());
}

// Qt keeps children in the order they were added, and raise() or lower() changes it. Code that
// walks children(), as ParameterRows below does for the captions, gets the rows from top to bottom
// only while this order holds.
TEST_P(ListRows, ChildOrderIsRowOrder)
{
    expectChildOrderIsRowOrder(GetParam());
}

// Names are prefixes completed by a row number starting at 1: "Shape27" with 5 rows and "Label52"
// stands for Label521 to Label525. The slot lists have 8 rows, the parameter lists of ALARMS II
// and PDU-SETTING 4 and 5. Nine lists with two tests each give 18 tests.
INSTANTIATE_TEST_SUITE_P(
        Lists, ListRows,
        ::testing::Values(
                ListCase {
                        Tabs::buildManagement, "GroupBox16", "Shape20", 8, {"uELED20", "uELED45", "Edit49"}},
                ListCase {Tabs::buildSoftStart,
                          "GroupBox8",
                          "Shape21",
                          8,
                          {"uELED17", "uELED18", "Edit48", "Label30"}},
                ListCase {Tabs::buildMasterSlave,
                          "GroupBox10",
                          "Shape22",
                          8,
                          {"uELED50", "uELED29", "Edit33", "Label33"}},
                ListCase {Tabs::buildThermostat,
                          "GroupBox12",
                          "Shape23",
                          8,
                          {"uELED41", "uELED9", "Label34", "Label35", "Edit34"}},
                ListCase {Tabs::buildHumidistat,
                          "GroupBox14",
                          "Shape24",
                          8,
                          {"uELED8", "uELED37", "Label37", "Label38", "Edit35"}},
                ListCase {A1,
                          "GroupBox18",
                          "Shape25",
                          8,
                          {"uELED11", "Label40", "uELED12", "Label41", "Edit36"}},
                ListCase {A2, "GroupBox20", "Shape26", 4, {"uELED23", "Label51", "uELED25", "Label50"}},
                ListCase {PS, "GroupBox22", "Shape27", 5, {"Label52"}},
                ListCase {PD, "GroupBox24", "Shape28", 8, {"uELED21", "Edit32"}}),
        listCaseName);

// Pins the row captions and the selector entries to the same order, so that an index in the
// selector means the same parameter as the row at that position. An entry inserted or moved on one
// side has to be matched on the other.
TEST(ParameterRows, CaptionsInTheOrderOfTheSelectors)
{
    auto page = makePage(A2);
    QStringList captions;
    // Picks the row captions out of the group's direct children. Value labels such as Label511
    // have object names and drop out; unnamed labels placed above y = 24 in the box drop out too.
    // The result follows the order of creation and is not sorted by position, so creating the
    // captions in another order fails even if they look right on the page.
    for (QObject *child : findControl<QGroupBox>(page.get(), QStringLiteral("GroupBox20"))->children())
        if (auto *l = qobject_cast<QLabel *>(child); l && l->y() >= 24 && l->objectName().isEmpty())
            captions.append(l->text());
    EXPECT_EQ(captions,
              QStringList({QStringLiteral("PDU Current:"), QStringLiteral("PDU Voltage:"),
                           QStringLiteral("Temperature:"), QStringLiteral("Humidity:")}));
    // A fixed list starting at its first entry: the user can choose a parameter but not type one.
    auto *combo = findControl<QComboBox>(page.get(), QStringLiteral("ComboBox5"));
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), 0);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    // The same four parameters as the captions above, here without the colon.
    EXPECT_EQ(items,
              QStringList({QStringLiteral("PDU Current"), QStringLiteral("PDU Voltage"),
                           QStringLiteral("Temperature"), QStringLiteral("Humidity")}));

    // A second page beside the first. The variable combo now points into this one, and each page
    // stays alive to the end of the test.
    auto setting = makePage(PS);
    combo = findControl<QComboBox>(setting.get(), QStringLiteral("ComboBox6"));
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), 0);
    // The list is reused; without clearing it the five entries would be appended to the four of
    // ALARMS II and the comparison would fail.
    items.clear();
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    // Five entries, as many as the rows that the ListRows case expects in GroupBox22.
    EXPECT_EQ(items,
              QStringList({QStringLiteral("PDU Units"), QStringLiteral("Delta Master-Slave"),
                           QStringLiteral("Delta Temperature"), QStringLiteral("Delta Humidity"),
                           QStringLiteral("Memory Period")}));
}

// ---- Step editors ----

struct StepCase
{
    void (*build)(QWidget *);
    // Object name of the value label that the buttons surround. It is also the test name, so it
    // must be unique among the cases.
    const char *label;
};

// The case's name in test listings.
inline void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.label;
}

class StepButtons : public ::testing::TestWithParam<StepCase>
{
};

// Four buttons "<<", "<", ">", ">>" with Tags 8, 7, 5, 6, left to right, level with the editor label:
// two on its left, two on its right.
TEST_P(StepButtons, CaptionsTagsAndPlaces)
{
    // Held in a local variable because the label passed on below belongs to this page and would
    // dangle if the page were a temporary that ended earlier.
    auto page = makePage(GetParam().build);
    expectStepButtons(findControl<QLabel>(page.get(), QString::fromLatin1(GetParam().label)));
}

// Five editors, named by their labels. Another step editor is covered by adding its builder and
// label.
INSTANTIATE_TEST_SUITE_P(Editors, StepButtons,
                         ::testing::Values(StepCase {A1, "Label230"}, StepCase {A1, "Label231"},
                                           StepCase {A2, "Label237"}, StepCase {A2, "Label238"},
                                           StepCase {PS, "Label241"}),
                         [](const auto &info) { return std::string(info.param.label); });

// ---- Limits and start-up states ----

TEST(TabLimits, SelectorsAndUpDowns)
{
    // The pages stay in local variables for the whole test, since the controls found below are
    // owned by them.
    auto a1 = makePage(A1);
    auto pd = makePage(PD);
    // All three selectors count from 1 to 8, the same numbers that complete the control names in
    // the eight-row slot lists. A range starting at 0 would select a row that has no control.
    for (QSpinBox *spin : {findControl<QSpinBox>(a1.get(), QStringLiteral("SpinEdit7")),
                           findControl<QSpinBox>(pd.get(), QStringLiteral("SpinEdit8")),
                           findControl<QSpinBox>(pd.get(), QStringLiteral("SpinEdit3"))}) {
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 8);
        EXPECT_EQ(spin->value(), 1);
    }
    auto ps = makePage(PS);
    // The range is symmetrical around zero, but the control starts at 1. Its lower end is the
    // widest text, "-14", that showWidestValues puts into Label208.
    auto *zone = findControl<TUpDown>(ps.get(), QStringLiteral("UpDown8"));
    EXPECT_EQ(zone->Min(), -14);
    EXPECT_EQ(zone->Max(), 14);
    EXPECT_EQ(zone->Position(), 1);
    auto et = makePage(ET);
    // Six positions for the six agent rows, whose names end in 1 to 6. The start value agrees with
    // the "1" that NamedCases expects in Label205.
    auto *agents = findControl<TUpDown>(et.get(), QStringLiteral("UpDown7"));
    EXPECT_EQ(agents->Min(), 1);
    EXPECT_EQ(agents->Max(), 6);
    EXPECT_EQ(agents->Position(), 1);
    auto ar = makePage(AR);
    // Both up-downs of the chart filter start at their minimum, which is 1 and not 0; code that
    // uses the position as an array index has to allow for that.
    auto *function = findControl<TUpDown>(ar.get(), QStringLiteral("UpDown3"));
    EXPECT_EQ(function->Min(), 1);
    EXPECT_EQ(function->Max(), 4);
    EXPECT_EQ(function->Position(), 1);
    auto *step = findControl<TUpDown>(ar.get(), QStringLiteral("UpDown4"));
    EXPECT_EQ(step->Min(), 1);
    EXPECT_EQ(step->Max(), 13);
    EXPECT_EQ(step->Position(), 1);
}

TEST(TabLimits, TextLengthsAndSecretFields)
{
    auto pd = makePage(PD);
    // The limits are enforced by the edits themselves: QLineEdit accepts no more characters than
    // maxLength and cuts off longer text that is set by code.
    EXPECT_EQ(findControl<QLineEdit>(pd.get(), QStringLiteral("Edit71"))->maxLength(), 8);
    EXPECT_EQ(findControl<QLineEdit>(pd.get(), QStringLiteral("Edit72"))->maxLength(), 8);
    EXPECT_EQ(findControl<QLineEdit>(pd.get(), QStringLiteral("Edit87"))->maxLength(), 24);
    auto et = makePage(ET);
    // Eleven edits from three group boxes share one limit. The name is streamed into the message
    // because the loop would otherwise not tell which edit failed.
    for (const char *name : {"Edit29", "Edit30", "Edit31", "Edit32", "Edit33", "Edit37", "Edit38", "Edit46",
                             "Edit47", "Edit141", "Edit146"})
        EXPECT_EQ(findControl<QLineEdit>(et.get(), QString::fromLatin1(name))->maxLength(), 15) << name;
    // These three fields show a mask instead of their content; text() still returns what was
    // entered.
    for (const char *name : {"Edit29", "Edit37", "Edit46"}) {
        auto *secret = findControl<QLineEdit>(et.get(), QString::fromLatin1(name));
        EXPECT_EQ(secret->echoMode(), QLineEdit::Password) << name;
        // The mask character comes from the style, not from the edit, so the edit is passed along
        // to let a style or style sheet set on that widget answer. styleHint returns an int, hence
        // the cast of the character.
        EXPECT_EQ(secret->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, secret),
                  int(u'#'))
                << name;
    }
    // The counterpart: the plain fields beside the masked ones must stay readable, so masking the
    // wrong field fails here.
    for (const char *name : {"Edit30", "Edit38", "Edit47"})
        EXPECT_EQ(findControl<QLineEdit>(et.get(), QString::fromLatin1(name))->echoMode(), QLineEdit::Normal);
}

// Checks the complete set of shapes first and then the place of each agent row, so both an
// additional shape and a misplaced row are noticed.
TEST(TabLimits, SnmpGroupHoldsTheAgentRowsAndFrames)
{
    auto et = makePage(ET);
    auto *snmp = findControl<QGroupBox>(et.get(), QStringLiteral("GroupBox43"));
    QStringList shapes;
    // Direct children only: a shape inside the nested GroupBox36 would belong to that box and must
    // not be counted here.
    for (TShape *s : snmp->findChildren<TShape *>(Qt::FindDirectChildrenOnly))
        shapes.append(s->objectName());
    // Makes the comparison independent of the order of creation. All names have the same length,
    // so sorting them as text is also sorting them by number.
    shapes.sort();
    EXPECT_EQ(shapes,
              QStringList({QStringLiteral("Shape126"), QStringLiteral("Shape127"), QStringLiteral("Shape128"),
                           QStringLiteral("Shape171"), QStringLiteral("Shape172"), QStringLiteral("Shape173"),
                           QStringLiteral("Shape174"), QStringLiteral("Shape175"),
                           QStringLiteral("Shape176")}));
    // Each agent's label and edit lie on its shape; agents 1-3 left, 4-6 right.
    for (int a = 1; a <= 6; ++a) {
        // The index is appended to the prefix, so a = 4 gives Shape174, and below it Label734 and
        // Edit144.
        const QRect shape = findControl<TShape>(snmp, QStringLiteral("Shape17"), a)->geometry();
        // The rectangles can be compared directly because geometry() is relative to the parent and
        // all of these controls sit in the same group box. If one were moved into an inner widget,
        // its coordinates would have another origin and the check would lose its meaning.
        EXPECT_TRUE(shape.contains(findControl<QLabel>(snmp, QStringLiteral("Label73"), a)->geometry())) << a;
        EXPECT_TRUE(shape.contains(findControl<QLineEdit>(snmp, QStringLiteral("Edit14"), a)->geometry()))
                << a;
        // Compares two yes/no answers: the shape's left edge lies beyond the middle exactly when a
        // is above 3. Agent 3 must give false on both sides, agent 4 true on both.
        EXPECT_EQ(shape.x() > snmp->width() / 2, a > 3) << a;
    }
}

// Describes the tab before any download: the data box and the selection list are out of sight,
// nothing can be cancelled and the bars are empty.
TEST(TabLimits, ArchiveStartsIdle)
{
    auto ar = makePage(AR);
    // isHidden() is true for a child that was hidden explicitly. isVisible() would be no
    // substitute, as it is false for every child of a page that is not shown.
    EXPECT_TRUE(findControl<QGroupBox>(ar.get(), QStringLiteral("GroupBox27"))->isHidden());
    auto *kinds = findControl<QListWidget>(ar.get(), QStringLiteral("CheckListBox1"));
    EXPECT_TRUE(kinds->isHidden());
    // An ASSERT rather than an EXPECT: item() returns null for a row that does not exist, so the
    // loop below may run only when there are exactly three.
    ASSERT_EQ(kinds->count(), 3);
    const char *items[] = {"Measurements data", "Events data", "Settings data"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kinds->item(i)->text(), QString::fromLatin1(items[i]));
        // All kinds start selected, so a user who never opens the list has not excluded anything.
        EXPECT_EQ(kinds->item(i)->checkState(), Qt::Checked);
    }
    // The Cancel button starts disabled, in keeping with the idle state.
    EXPECT_FALSE(findControl<QPushButton>(ar.get(), QStringLiteral("BitBtn2"))->isEnabled());
    // The three bars, plShapeProgress1 to plShapeProgress3, use the range 0 to 100 and start at
    // its lower end.
    for (int k = 1; k <= 3; ++k) {
        auto *bar = findControl<TplShapeProgress>(ar.get(), QStringLiteral("plShapeProgress"), k);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 100);
        EXPECT_EQ(bar->value(), 0);
    }
    // Read-only edits cannot be typed into, but code can still change their text.
    EXPECT_TRUE(findControl<QLineEdit>(ar.get(), QStringLiteral("Edit2"))->isReadOnly());
    EXPECT_TRUE(findControl<QLineEdit>(ar.get(), QStringLiteral("Edit3"))->isReadOnly());
    // The period editors take whole hours: at most 5 characters, hours and minutes.
    EXPECT_EQ(findControl<TLSTimeEdit>(ar.get(), QStringLiteral("LSTimeEdit4"))->displayFormat(),
              QStringLiteral("HH:mm"));
    EXPECT_EQ(findControl<TLSTimeEdit>(ar.get(), QStringLiteral("LSTimeEdit5"))->displayFormat(),
              QStringLiteral("HH:mm"));
}

// The legend of each function tab: fixed lamps whose captions name the colours the filling uses.
struct LegendCase
{
    const char *title;
    void (*build)(QWidget *);
    const char *caption; // of the legend box
    // The order is part of the expectation: entry i describes the lamp and the label that were
    // created as number i in the legend box.
    std::vector<std::pair<const char *, QColor>> entries; // an invalid colour: the selection colour
};

// gtest finds this by the argument's namespace, so it has to stay beside LegendCase; without it a
// failing case is listed as raw bytes.
inline void PrintTo(const LegendCase &c, std::ostream *os)
{
    *os << c.title;
}

class Legends : public ::testing::TestWithParam<LegendCase>
{
};

TEST_P(Legends, CaptionsAndColours)
{
    const LegendCase &c = GetParam();
    auto page = makePage(c.build);
    QGroupBox *legend = nullptr;
    // The legend box has no fixed name in the case, so it is found by its title. The suffix leaves
    // out the first letter to match both "Function description:" and "Description:". Only boxes
    // directly on the page are searched, and if several matched, the last one would be taken.
    for (QGroupBox *box : page->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
        if (box->title().endsWith(QStringLiteral("escription:")))
            legend = box;
    // Stops the test when no box matched, because everything below dereferences the pointer.
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->title(), QString::fromLatin1(c.caption));
    QStringList captions;
    QList<QColor> colours;
    // Lamps and labels are gathered into two separate lists, each in the order of the children. A
    // caption is thus tied to its colour only by its position.
    for (TuELED *led : legend->findChildren<TuELED *>())
        colours.append(led->Color());
    for (QLabel *l : legend->findChildren<QLabel *>())
        captions.append(l->text());
    QStringList expectedCaptions;
    QList<QColor> expectedColours;
    for (const auto &[caption, colour] : c.entries) {
        expectedCaptions.append(QString::fromLatin1(caption));
        // An entry written as QColor() is invalid and stands for the selection colour. It is
        // resolved here, while the test runs, and not when the list of cases is built.
        expectedColours.append(colour.isValid() ? colour : Colours::clHighlight());
    }
    // Comparing whole lists also checks the number of entries, so an additional label or a lamp
    // without a caption fails.
    EXPECT_EQ(captions, expectedCaptions);
    EXPECT_EQ(colours, expectedColours);
}

// These must stay above the two tables that follow: objects in one source file are initialised in
// order of definition, and the tables copy the colours. Green is the dark 0x008000, not the full
// 0x00FF00 of Qt::green, and QColor compares exactly.
const QColor Olive(0x80, 0x80, 0x00), Purple(0x80, 0x00, 0x80), Navy(0x00, 0x00, 0x80),
        Yellow(0xFF, 0xFF, 0x00), Aqua(0x00, 0xFF, 0xFF), Red(0xFF, 0x00, 0x00), White(0xFF, 0xFF, 0xFF),
        Green(0x00, 0x80, 0x00);

// Shared by DASHBOARD, MANAGEMENT and SOFTSTART, so a changed colour or caption must be changed on
// all three tabs together. The captions are case-sensitive: "MASTER" here, but "Master" in the
// legend of MASTERSLAVE.
const std::vector<std::pair<const char *, QColor>> SlotFunctions = {
        {"Thermostat", Olive}, {"Humidistat", Purple}, {"MASTER", Navy},    {"SLAVE", Yellow},
        {"Multifunc.", Aqua},  {"Slot OFF", Red},      {"No Func.", White},
};
// Shared by both alarm tabs, which therefore have to show the same three states in the same order.
const std::vector<std::pair<const char *, QColor>> AlarmStates = {
        {"Ready", Green}, {"Alarm", Red}, {"Not defined", White}};

// Eight tabs with a legend box. In THERMOSTAT and HUMIDISTAT the entry "Stand by" carries
// QColor(), so its lamp is expected in the selection colour, while the second entry has the fixed
// colour White.
INSTANTIATE_TEST_SUITE_P(
        Tabs, Legends,
        ::testing::Values(
                LegendCase {"DASHBOARD", Tabs::buildDashboard, "Function description:", SlotFunctions},
                LegendCase {"MANAGEMENT", Tabs::buildManagement, "Function description:", SlotFunctions},
                LegendCase {"SOFTSTART", Tabs::buildSoftStart, "Function description:", SlotFunctions},
                LegendCase {"MASTERSLAVE",
                            Tabs::buildMasterSlave,
                            "Function description:",
                            {{"Master", Navy}, {"Slave", Yellow}, {"No Master-Slave function", White}}},
                LegendCase {"THERMOSTAT",
                            Tabs::buildThermostat,
                            "Description:",
                            {{"Stand by", QColor()}, {"No Thermostat function", White}}},
                LegendCase {"HUMIDISTAT",
                            Tabs::buildHumidistat,
                            "Description:",
                            {{"Stand by", QColor()}, {"No Humidistat function", White}}},
                LegendCase {"ALARMS1", A1, "Description:", AlarmStates},
                LegendCase {"ALARMS2", A2, "Description:", AlarmStates}),
        [](const auto &info) { return std::string(info.param.title); });

} // namespace
