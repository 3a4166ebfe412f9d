// Blanking and enabling of the display groups: ClearForm, FillForm and DisableAll on each group.
#include "ControlLookup.h"
#include "DateTimeEdits.h"
#include "Display.h"
#include "Led.h"
#include "ShapeProgress.h"
#include "TForm1.h"
#include "UpDown.h"
#include "WindowTestKit.h"
#include "tabs/TabKit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable values in the failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace WindowTestKit;
using TabKit::editColour;

namespace {

// Background of an edit that takes no input, and the colour of a blanked LED.
const QColor White(0xFF, 0xFF, 0xFF);
// Background of an edit the operator may type in, which after FillForm means Tag 1 or 4.
const QColor MoneyGreen(0xC0, 0xDC, 0xC0);

// One window for the whole file; every test starts from ClearForm.
class DisplayTest : public SharedWindowTest
{
protected:
    // Looks a control up by name through the shared window. A name with no match makes findControl
    // throw std::logic_error, so a mistyped name in a table fails its test instead of handing back
    // a null pointer.
    template<typename T>
    static T *control(const QString &name)
    {
        return findControl<T>(window, name);
    }
    static QGroupBox *group(const char *name) { return control<QGroupBox>(QString::fromLatin1(name)); }

    // Records with something in every field, so that a filled display differs from a blank one.
    static void fillRecords()
    {
        // Taken by reference, so the writes land in the window's own records. Nothing appears on
        // screen until the test calls FillData.
        DeviceState &state = window->link().state();
        state.PDUData.Voltage = 230;
        // The slot arrays are used from index 1 to 8. Each slot gets its own value, so slot 3 has
        // a current of 300, a soft start of 180 and the name SLOT3, and no two slots show the
        // same.
        for (int s = 1; s <= 8; ++s) {
            state.PDUData.SlotCurrent[s] = 100 * s;
            state.PDUSett.SoftStart[s] = 60 * s;
            state.PDUSett.SlotName[s].assign(QByteArray("SLOT") + QByteArray::number(s));
        }
        // Sets all eight bits.
        state.PDUSett.SlotOnOff = 0xFF;
        state.PDUSett.LCDMessage.assign("HELLO");
        state.PDUSett.PDUName.assign("PDU-1");
        state.PDUConf.MAC.assign("00:11:22:33:44:55");
        state.PDUConf.IP = {192, 168, 1, 10};
        state.PDUConf.TimeZone = QStringLiteral("+1");
        state.PDUConf.Cleanup = 365;
        state.PDUSett.OffV = 7;
        state.PDUSett.Var1 = 8;
        state.PDUSett.Var2 = 9;
        for (int s = 1; s <= 8; ++s) {
            // The sum is an int, and the cast narrows it explicitly; the values 11 to 18 fit
            // easily in eight bits.
            state.PDUSett.OffC[s] = quint8(10 + s);
            state.PDUEvents.kWh[s] = 1000 + s;
        }
        // This array is filled from 1 to 6, not to 8, with the values 21 to 26.
        for (int i = 1; i <= 6; ++i)
            state.PDUEvents.Inter[i] = 20 + i;
    }
};

// Blank texts of the labels and edits, as the operator sees them after ClearForm.
struct BlankCase
{
    // Object name of the control. It also becomes the end of the test's name, so it must be unique
    // in the table and hold only letters, digits and underscores.
    const char *name;
    // Expected text, read as UTF-8.
    const char *text;
};

// The case's name in test listings.
inline void PrintTo(const BlankCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture already brings in the gtest Test base, so the parameter comes from
// WithParamInterface. TestWithParam would add a second Test base.
class BlankTexts : public DisplayTest, public ::testing::WithParamInterface<BlankCase>
{
};

TEST_P(BlankTexts, AfterClearForm)
{
    // Filled records are displayed first, so that ClearForm has real values to remove and a blank
    // text cannot simply be left over from the start of the test.
    fillRecords();
    window->FillData();
    window->ClearForm();
    // The table mixes labels and edits, so the control is fetched as a plain QWidget and its text
    // read through the Qt property both classes have. A class without that property would read as
    // an empty string, so a row expecting "" must name a control that has one.
    auto *w = control<QWidget>(QString::fromLatin1(GetParam().name));
    const QString shown = w->property("text").toString();
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().text)) << GetParam().name;
}

// These are the texts after the whole of ClearForm, which can differ from what a Tag alone gives:
// Label11 and Label241 both carry Tag 12, yet the first reads "----[A]" and the second "-------".
// The lambda at the end names each test after its control, so a single row can be picked with a
// gtest filter.
INSTANTIATE_TEST_SUITE_P(
        Groups, BlankTexts,
        ::testing::Values(BlankCase {"Label11", "----[A]"}, BlankCase {"Label28", "----[A]"},
                          BlankCase {"Label33", "----[A]"}, BlankCase {"Label36", "----[VA]"},
                          BlankCase {"Label35", "----[VA]"}, BlankCase {"Label31", "----[V]"},
                          BlankCase {"Label49", "----[C]"}, BlankCase {"Label51", "----[%]"},
                          BlankCase {"Label301", "--\"--'"}, BlankCase {"Label308", "--\"--'"},
                          BlankCase {"Label522", "--\"--'"}, BlankCase {"Label331", "-------"},
                          BlankCase {"Label341", "-------"}, BlankCase {"Label358", "-------"},
                          BlankCase {"Label371", "-------"}, BlankCase {"Label388", "-------"},
                          BlankCase {"Label107", "--\"--'"}, BlankCase {"Label99", "-------"},
                          BlankCase {"Label150", "-------"}, BlankCase {"Label184", "-------"},
                          BlankCase {"Label521", "-------"}, BlankCase {"Label523", "----[C]"},
                          BlankCase {"Label524", "----[%]"}, BlankCase {"Label525", "----[days]"},
                          BlankCase {"Label401", "----[A]"}, BlankCase {"Label418", "----[A]"},
                          BlankCase {"Label501", "----[A]"}, BlankCase {"Label512", "----[V]"},
                          BlankCase {"Label513", "----[C]"}, BlankCase {"Label504", "----[A]"},
                          BlankCase {"Label514", "----[A]"}, BlankCase {"Label230", "----[A]"},
                          BlankCase {"Label237", "----[A]"}, BlankCase {"Label241", "-------"},
                          BlankCase {"Label240", "-,---,---[KiB]"}, BlankCase {"Label264", "-,---,---[KiB]"},
                          BlankCase {"Label208", "---"}, BlankCase {"Edit39", "--:--:--:--:--:--"},
                          BlankCase {"Edit31", "--.--.--.--"}, BlankCase {"Edit33", "--.--.--.--"},
                          BlankCase {"Edit47", "--.--.--.--"}, BlankCase {"Edit141", "--.--.--.--"},
                          BlankCase {"Edit146", "--.--.--.--"}, BlankCase {"Edit20", ""},
                          BlankCase {"Edit101", ""}, BlankCase {"Edit72", ""}, BlankCase {"Edit87", ""},
                          BlankCase {"Edit29", ""}, BlankCase {"Edit46", ""},
                          // TechData shows what the empty records hold.
                          BlankCase {"Label136", "0"}, BlankCase {"Label1111", "0"},
                          BlankCase {"Label1118", "0"}, BlankCase {"Label1131", "0"},
                          BlankCase {"Label1138", "0"}, BlankCase {"Label1121", "0"},
                          BlankCase {"Label1126", "0"}, BlankCase {"Label259", "0"},
                          BlankCase {"Label261", "0"}),
        [](const auto &info) { return std::string(info.param.name); });

// Every direct child of a blanked group has its blank look, class by class.
void expectBlank(QGroupBox *box)
{
    // Group and control names go into every message, because the checks run in loops and a bare
    // mismatch would not tell which control failed.
    const std::string g = box->objectName().toStdString();
    // children() yields direct children only, so controls inside a nested box are not checked
    // here. Objects that match none of the casts below, such as layouts, pass without a check.
    for (QObject *child : box->children()) {
        const std::string n = child->objectName().toStdString();
        const int tag = TabKit::tag(child);
        if (auto *led = qobject_cast<TuELED *>(child)) {
            EXPECT_FALSE(led->Active()) << g << "/" << n;
            EXPECT_EQ(led->Color(), White) << g << "/" << n;
        } else if (auto *edit = qobject_cast<QLineEdit *>(child)) {
            EXPECT_FALSE(edit->isEnabled()) << g << "/" << n;
            EXPECT_EQ(editColour(edit), White) << g << "/" << n;
            // The blank text of an edit follows from its Tag: Edit39 with Tag 2 shows the MAC
            // pattern, Edit141 with Tag 3 and Edit31 with Tag 4 show the IP pattern, and Edit20
            // with Tag 0 becomes empty.
            const QString blank = tag == 2 ? QStringLiteral("--:--:--:--:--:--")
                    : tag == 3 || tag == 4 ? QStringLiteral("--.--.--.--")
                                           : QString();
            EXPECT_EQ(edit->text(), blank) << g << "/" << n;
        } else if (auto *label = qobject_cast<QLabel *>(child)) {
            // A label whose Tag has no blanking text is a fixed caption and may hold anything.
            if (const auto text = Blanking::blankingText(tag)) {
                EXPECT_EQ(label->text(), *text) << g << "/" << n;
            }
        } else if (auto *button = qobject_cast<QPushButton *>(child)) {
            // Tag 20 buttons are left alone by the walk, so their state says nothing about
            // blanking; RestartButtonsAreNeverEnabledOrDisabled covers them.
            if (tag != 20) {
                EXPECT_FALSE(button->isEnabled()) << g << "/" << n;
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(child)) {
            EXPECT_FALSE(combo->isEnabled()) << g << "/" << n;
            EXPECT_EQ(combo->currentIndex(), 0) << g << "/" << n;
        } else if (auto *radio = qobject_cast<QRadioButton *>(child)) {
            EXPECT_FALSE(radio->isEnabled()) << g << "/" << n;
            // No button may stay checked. By default Qt refuses to uncheck the checked button of
            // an exclusive set, so a plain setChecked(false) would not bring this state about.
            EXPECT_FALSE(radio->isChecked()) << g << "/" << n;
        } else if (auto *spin = qobject_cast<QSpinBox *>(child)) {
            EXPECT_FALSE(spin->isEnabled()) << g << "/" << n;
            // Spin boxes count rows from 1, while the combo boxes above start at index 0; both
            // stand for the first row.
            EXPECT_EQ(spin->value(), 1) << g << "/" << n;
        } else if (qobject_cast<TLSDateEdit *>(child) || qobject_cast<TLSTimeEdit *>(child)) {
            // One branch serves two classes, so the enabled state is read through their common
            // QWidget base. The casts in the condition make this static_cast valid.
            EXPECT_FALSE(static_cast<QWidget *>(child)->isEnabled()) << g << "/" << n;
        } else if (auto *upDown = qobject_cast<TUpDown *>(child)) {
            EXPECT_FALSE(upDown->isEnabled()) << g << "/" << n;
            EXPECT_EQ(upDown->Position(), 1) << g << "/" << n;
        }
    }
}

// The controls of each display group that the walk changes, with their Tags: "Label301..Label308:10" is
// a slot family of Tag 10; a control without ":tag" has Tag 0, a step button Tag 5..8. Each must be a
// direct child of its group (a control in a nested box would be missed by the walk), the group holds no
// other control the walk changes, and the group blanks on its own.
struct GroupCase
{
    // Object name of the group box, also used as the test's name.
    const char *group;
    // Space-separated list that children() expands.
    const char *children;
};

// The case's name in test listings.
inline void PrintTo(const GroupCase &c, std::ostream *os)
{
    *os << c.group;
}

// One control out of an expanded table entry.
struct Child
{
    QString name;
    int tag; // -1: 0, or 5..8 for a step button
};

// Expands a GroupCase table into single controls, in the order written. "Label301..Label308:10
// BitBtn41" gives nine entries: Label301 to Label308 with tag 10, then BitBtn41 with tag -1.
std::vector<Child> children(const char *table)
{
    // Splits a name into letters and its closing number, so "uELED191" gives "uELED" and "191". It
    // is static so that the pattern is built only once.
    static const QRegularExpression numbered(QStringLiteral("^([A-Za-z]+?)(\\d+)$"));
    std::vector<Child> out;
    for (const QString &item : QString::fromLatin1(table).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A missing Tag becomes -1 rather than 0, because for a button it allows more than the one
        // value 0.
        const int tag = item.contains(QLatin1Char(':')) ? item.section(QLatin1Char(':'), 1).toInt() : -1;
        const QString names = item.section(QLatin1Char(':'), 0, 0);
        if (!names.contains(QStringLiteral(".."))) {
            out.push_back({names, tag});
            continue;
        }
        const auto first = numbered.match(names.section(QStringLiteral(".."), 0, 0));
        const auto last = numbered.match(names.section(QStringLiteral(".."), 1));
        // Both ends are included. The letters come from the first name alone, and the numbers must
        // rise: a range written backwards would add nothing, and its controls would go unchecked.
        for (int n = first.captured(2).toInt(); n <= last.captured(2).toInt(); ++n)
            out.push_back({first.captured(1) + QString::number(n), tag});
    }
    return out;
}

// Controls whose look the walk changes (labels only with a blanking Tag).
bool walked(const QObject *child)
{
    // Captions without a blanking text are left out, so the tables need not list them.
    if (qobject_cast<const QLabel *>(child))
        return Blanking::blankingText(TabKit::tag(child)).has_value();
    // Tag 20 buttons count here too although the walk skips them, which is why the tables list
    // BitBtn97 and BitBtn98 with ":20".
    return qobject_cast<const TuELED *>(child) || qobject_cast<const QLineEdit *>(child)
            || qobject_cast<const QPushButton *>(child) || qobject_cast<const QComboBox *>(child)
            || qobject_cast<const QRadioButton *>(child) || qobject_cast<const QSpinBox *>(child)
            || qobject_cast<const TLSDateEdit *>(child) || qobject_cast<const TLSTimeEdit *>(child)
            || qobject_cast<const TplShapeProgress *>(child) || qobject_cast<const TUpDown *>(child);
}

class GroupBlanking : public DisplayTest, public ::testing::WithParamInterface<GroupCase>
{
};

// Checks the table against the window in both directions, then blanks the one group by itself. A
// control moved to another box, given another Tag or added without a table entry fails here.
TEST_P(GroupBlanking, ChildrenAreDirectAndBlankAlone)
{
    QGroupBox *box = group(GetParam().group);
    QStringList listed;
    for (const Child &c : children(GetParam().children)) {
        // The look-up searches the whole window and would also find a control in another box, so
        // only the parent check below shows that it sits directly in this group.
        QObject *o = control<QObject>(c.name);
        listed.append(c.name);
        EXPECT_EQ(o->parent(), box) << c.name.toStdString();
        const int tag = TabKit::tag(o);
        if (c.tag >= 0) {
            EXPECT_EQ(tag, c.tag) << c.name.toStdString();
        } else if (qobject_cast<QPushButton *>(o)) {
            // A button without a Tag in the table may be an ordinary one with Tag 0 or a step
            // button with Tag 5 to 8.
            EXPECT_TRUE(tag == 0 || (tag >= 5 && tag <= 8)) << c.name.toStdString() << " " << tag;
        } else {
            EXPECT_EQ(tag, 0) << c.name.toStdString();
        }
    }
    // The reverse direction: a child the walk would change must appear in the table.
    for (QObject *child : box->children())
        if (walked(child)) {
            EXPECT_TRUE(listed.contains(child->objectName())) << child->objectName().toStdString();
        }

    fillRecords();
    window->FillData();
    // Some other group stays live while this one is blanked.
    QGroupBox *other = group(std::string(GetParam().group) == "GroupBox3" ? "GroupBox2" : "GroupBox3");
    // The false argument asks for the blank look; only the given box may change.
    window->DisableAll(window, box, false);
    expectBlank(box);
    // The LEDs of the other group were lit by FillData, so one that is off now would mean the
    // blanking had spilled over.
    for (TuELED *led : other->findChildren<TuELED *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(led->Active()) << led->objectName().toStdString();
}

// The rows name the same 28 groups, in the same order, as the walk test below, so a group added to
// the walk needs an entry in both. Adjacent string pieces are joined as they stand: a continued
// piece needs its closing space, or two names would run together.
INSTANTIATE_TEST_SUITE_P(
        Groups, GroupBlanking,
        ::testing::Values(
                GroupCase {"GroupBox3",
                           "uELED18..uELED22 uELED24 Edit20 Edit35 Edit36 Label31:13 Label33:12 Label35:11 "
                           "Label49:14 Label51:15"},
                GroupCase {"GroupBox2",
                           "uELED1..uELED8 uELED191..uELED198 uELED401..uELED408 Edit101..Edit108 Label11:12 "
                           "Label22..Label28:12 Label36..Label43:11"},
                GroupCase {"GroupBox6",
                           "BitBtn20 BitBtn23 BitBtn63 BitBtn66..BitBtn68 Label107:16 SpinEdit4"},
                GroupCase {"GroupBox8",
                           "uELED171..uELED178 uELED181..uELED188 Edit481..Edit488 Label301..Label308:10"},
                GroupCase {"GroupBox10",
                           "uELED291..uELED298 uELED501..uELED508 Edit331..Edit338 Label331..Label338:16"},
                GroupCase {"GroupBox11", "BitBtn25..BitBtn28 BitBtn64 BitBtn65 Label99:16 SpinEdit5"},
                GroupCase {"GroupBox16", "uELED201..uELED208 uELED451..uELED458 Edit491..Edit498"},
                GroupCase {"GroupBox17", "BitBtn43..BitBtn45 SpinEdit2"},
                GroupCase {"GroupBox18",
                           "uELED111..uELED118 uELED121..uELED128 Edit361..Edit368 Label401..Label408:12 "
                           "Label411..Label418:12"},
                GroupCase {"GroupBox19",
                           "BitBtn41 BitBtn42 BitBtn46..BitBtn49 BitBtn77..BitBtn80 Label230:12 Label231:12 "
                           "SpinEdit7"},
                GroupCase {"GroupBox20",
                           "uELED231..uELED234 uELED251..uELED254 Label501:12 Label511:12 Label502:13 "
                           "Label512:13 Label503:14 Label513:14 Label504:12 Label514:12"},
                GroupCase {"GroupBox21",
                           "BitBtn50..BitBtn55 BitBtn81..BitBtn84 Label237:12 Label238:12 ComboBox5"},
                GroupCase {"GroupBox12",
                           "uELED91..uELED98 uELED411..uELED418 Edit341..Edit348 Label341..Label348:16 "
                           "Label351..Label358:16"},
                GroupCase {"GroupBox13",
                           "BitBtn29..BitBtn34 BitBtn69..BitBtn72 Label150:16 Label152:16 SpinEdit1"},
                GroupCase {"GroupBox14",
                           "uELED81..uELED88 uELED371..uELED378 Edit351..Edit358 Label371..Label378:16 "
                           "Label381..Label388:16"},
                GroupCase {"GroupBox15",
                           "BitBtn35..BitBtn40 BitBtn73..BitBtn76 Label183:16 Label184:16 SpinEdit6"},
                GroupCase {"GroupBox24", "uELED211..uELED218 Edit321..Edit328"},
                GroupCase {"GroupBox26", "BitBtn60 BitBtn62 SpinEdit8"},
                GroupCase {"GroupBox22", "Label521:16 Label522:10 Label523:14 Label524:15 Label525:18"},
                GroupCase {"GroupBox23",
                           "BitBtn58 BitBtn59 BitBtn61 BitBtn88..BitBtn90 Label241:12 ComboBox6"},
                GroupCase {"GroupBox25", "Edit87:1 BitBtn85"},
                GroupCase {
                        "GroupBox40",
                        "RadioButton3 RadioButton4 BitBtn91 BitBtn97:20 Edit31:4 Edit32:4 Edit33:4 Edit39:2"},
                GroupCase {"GroupBox43",
                           "RadioButton5 RadioButton6 BitBtn100 BitBtn98:20 UpDown7 Edit46:1 Edit47:4 "
                           "Edit141..Edit146:3"},
                GroupCase {"GroupBox38", "Label240:17 Label264:17"},
                GroupCase {"GroupBox41", "BitBtn92 BitBtn93 Edit29:1 Edit30:1 Edit37:1 Edit38:1"},
                GroupCase {"GroupBox36", "RadioButton7 RadioButton8"},
                GroupCase {"GroupBox44",
                           "RadioButton1 RadioButton2 BitBtn86 BitBtn87 LSDateEdit1 LSTimeEdit1 UpDown8 "
                           "Label208:9"},
                GroupCase {"GroupBox45", "BitBtn57 BitBtn94 BitBtn95 Edit71:1 Edit72:1 SpinEdit3"}),
        [](const auto &info) { return std::string(info.param.group); });

TEST_F(DisplayTest, TheWalkCoversTheTwentyEightGroupsInOrder)
{
    // DASHBOARD, SOFT-START, MASTER-SLAVE, MANAGEMENT, ALARMS I and II, THERMOSTAT, HUMIDISTAT, then
    // the display, setting and network boxes.
    const QStringList order =
            QStringLiteral("GroupBox3 GroupBox2 GroupBox6 GroupBox8 GroupBox10 GroupBox11 "
                           "GroupBox16 GroupBox17 GroupBox18 GroupBox19 GroupBox20 GroupBox21 "
                           "GroupBox12 GroupBox13 GroupBox14 GroupBox15 GroupBox24 GroupBox26 "
                           "GroupBox22 GroupBox23 GroupBox25 GroupBox40 GroupBox43 GroupBox38 "
                           "GroupBox41 GroupBox36 GroupBox44 GroupBox45")
                    .split(QLatin1Char(' '));
    const QList<QGroupBox *> &groups = window->displayGroups();
    QStringList walked;
    for (const QGroupBox *box : groups)
        walked.append(box->objectName());
    // Comparing whole lists catches a missing, extra or misplaced group at once.
    EXPECT_EQ(walked, order);
    fillRecords();
    window->FillData();
    // All groups are blanked before any is checked, so a group that was changed again while a
    // later one was being blanked is caught as well.
    for (QGroupBox *box : groups)
        window->DisableAll(window, box, false);
    for (QGroupBox *box : groups)
        expectBlank(box);
}

// Composed-name look-ups find the first control of a name, so every name of the window is unique.
TEST_F(DisplayTest, ControlNamesAreUnique)
{
    // Design names end in a number (uELED191, Label30, GroupBox3); inner parts of Qt's own widgets and
    // of the arrow pair of an up-down have other names.
    static const QRegularExpression designName(QStringLiteral("^[A-Za-z_]+[0-9]+$"));
    QHash<QString, int> seen;
    // The search goes through all levels, nested boxes included, since a look-up by name does the
    // same.
    for (QObject *o : window->findChildren<QObject *>()) {
        if (designName.match(o->objectName()).hasMatch())
            ++seen[o->objectName()];
    }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

TEST_F(DisplayTest, FillFormGivesTheLiveLook)
{
    // A text set by hand shows whether FillForm leaves label texts alone; only the controls' state
    // and colour may change.
    control<QLabel>(QStringLiteral("Label31"))->setText(QStringLiteral("kept"));
    window->FillForm();
    for (QGroupBox *box : window->displayGroups()) {
        for (QObject *child : box->children()) {
            const int tag = TabKit::tag(child);
            if (auto *edit = qobject_cast<QLineEdit *>(child)) {
                // Tags 1 and 4 mark the editable fields. Edit33 with Tag 4 turns green and
                // enabled, while Edit39 with Tag 2 and Edit141 with Tag 3 stay white and disabled.
                const bool editable = tag == 1 || tag == 4;
                EXPECT_EQ(edit->isEnabled(), editable) << edit->objectName().toStdString();
                EXPECT_EQ(editColour(edit), editable ? MoneyGreen : White)
                        << edit->objectName().toStdString();
            } else if (auto *led = qobject_cast<TuELED *>(child)) {
                EXPECT_TRUE(led->Active());
            } else if (auto *button = qobject_cast<QPushButton *>(child); button && tag != 20) {
                EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
            } else if (auto *spin = qobject_cast<QSpinBox *>(child)) {
                EXPECT_TRUE(spin->isEnabled());
                EXPECT_EQ(spin->value(), 1);
            } else if (auto *radio = qobject_cast<QRadioButton *>(child)) {
                EXPECT_TRUE(radio->isEnabled());
                // FillForm enables the radio buttons but selects none; it brings no device data.
                EXPECT_FALSE(radio->isChecked());
            } else if (auto *upDown = qobject_cast<TUpDown *>(child)) {
                EXPECT_TRUE(upDown->isEnabled());
                EXPECT_EQ(upDown->Position(), 1);
            }
        }
    }
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label31"))->text(), QStringLiteral("kept"));
    // The loop above derives its expectation from each Tag, so a wrong Tag would go unnoticed
    // there. These edits are named outright and must be editable.
    for (const char *name : {"Edit72", "Edit87", "Edit29", "Edit46", "Edit47", "Edit31", "Edit71"})
        EXPECT_EQ(editColour(control<QLineEdit>(QString::fromLatin1(name))), MoneyGreen) << name;
}

TEST_F(DisplayTest, RestartButtonsAreNeverEnabledOrDisabled)
{
    for (const char *name : {"BitBtn97", "BitBtn98"}) {
        auto *button = control<QPushButton>(QString::fromLatin1(name));
        // Stops the test at once if the Tag differs, as the checks below would then be about an
        // ordinary button.
        ASSERT_EQ(TabKit::tag(button), 20);
        // Before each call the button is put in the state opposite to the one the walk gives other
        // buttons: disabled before FillForm, enabled before ClearForm. If it stays as it was, the
        // walk passed it over.
        button->setEnabled(false);
        window->FillForm();
        EXPECT_FALSE(button->isEnabled()) << name;
        button->setEnabled(true);
        window->ClearForm();
        EXPECT_TRUE(button->isEnabled()) << name;
    }
}

TEST_F(DisplayTest, NestedGroupIsNotEntered)
{
    // The test starts from ClearForm, with the radio buttons disabled, so they must be enabled
    // first.
    window->FillForm();
    window->DisableAll(window, group("GroupBox43"), false);
    // isEnabled is also false when a parent is disabled, so this shows too that the walk disables
    // no box around these buttons.
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("RadioButton7"))->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("RadioButton8"))->isEnabled());
    // A direct child of the group, which proves that the walk did run.
    EXPECT_FALSE(control<QRadioButton>(QStringLiteral("RadioButton5"))->isEnabled());
}

TEST_F(DisplayTest, Tag100EndsTheWalk)
{
    // A small box of its own, apart from the window. Qt keeps children in the order they are
    // created, so the order of the next four lines is the order of the walk. The box deletes them
    // when the test ends.
    QGroupBox box;
    auto *before = TabKit::edit(&box, QStringLiteral("before"), QRect(0, 0, 50, 20));
    auto *stop = TabKit::label(&box, QStringLiteral("stop"), QStringLiteral("x"), QRect(0, 30, 50, 16), 100);
    auto *after = TabKit::edit(&box, QStringLiteral("after"), QRect(0, 50, 50, 20), 1);
    auto *led = TabKit::led(&box, QStringLiteral("led"), {0, 80}, QColor(Qt::red));
    before->setText(QStringLiteral("a"));
    after->setText(QStringLiteral("b"));
    // The walk blanks "before", meets Tag 100 on "stop" and ends there. The stop label itself and
    // everything created after it keep text, colour and state.
    Blanking::disableAll(&box, false);
    EXPECT_EQ(before->text(), QString());
    EXPECT_EQ(stop->text(), QStringLiteral("x"));
    EXPECT_EQ(after->text(), QStringLiteral("b"));
    EXPECT_TRUE(after->isEnabled());
    EXPECT_EQ(led->Color(), QColor(Qt::red));
    EXPECT_TRUE(led->Active());
}

// The walk resets the selectors without firing their change events: ClearForm and FillData run the
// editor refresh once, explicitly.
TEST_F(DisplayTest, SelectorsResetSilently)
{
    auto *spin = control<QSpinBox>(QStringLiteral("SpinEdit2"));
    auto *combo = control<QComboBox>(QStringLiteral("ComboBox5"));
    auto *radio = control<QRadioButton>(QStringLiteral("RadioButton3"));
    // The selectors are then moved off their blank values, to 5, 2 and checked, so that each
    // really changes when ClearForm resets it.
    window->FillForm();
    spin->setValue(5);
    combo->setCurrentIndex(2);
    radio->setChecked(true);
    // The spies are attached after the test's own changes, which would otherwise be counted.
    QSignalSpy spinSpy(spin, &QSpinBox::valueChanged);
    QSignalSpy comboSpy(combo, &QComboBox::currentIndexChanged);
    QSignalSpy radioSpy(radio, &QRadioButton::toggled);
    window->ClearForm();
    EXPECT_EQ(spin->value(), 1);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(radio->isChecked());
    // All three values have just changed, so a count of 0 means the signals were held back, not
    // that there was nothing to report.
    EXPECT_EQ(spinSpy.count(), 0);
    EXPECT_EQ(comboSpy.count(), 0);
    EXPECT_EQ(radioSpy.count(), 0);
    // The editors show row 1 again.
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label237"))->text(), QStringLiteral("----[A]"));
}

TEST_F(DisplayTest, ProgressGroupOfTheArchive)
{
    // This group is not among the 28 of displayGroups(), so it is blanked by a call of its own.
    auto *box = group("GroupBox9");
    auto *cancel = control<QPushButton>(QStringLiteral("BitBtn2"));
    cancel->setEnabled(true);
    // This form of findControl joins the name and the number, giving plShapeProgress1 to
    // plShapeProgress3. Every part of the group gets a value that differs from its blank one.
    for (int i = 1; i <= 3; ++i)
        findControl<TplShapeProgress>(window, QStringLiteral("plShapeProgress"), i)->setValue(40);
    control<QLabel>(QStringLiteral("Label100"))->setText(QStringLiteral("2026.01.01 00:00:00"));
    window->DisableAll(window, box, false);
    EXPECT_FALSE(cancel->isEnabled());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(findControl<TplShapeProgress>(window, QStringLiteral("plShapeProgress"), i)->value(), 0);
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label100"))->text(), QString());
}

TEST_F(DisplayTest, ClearFormReplacesTheRecords)
{
    fillRecords();
    // fillRecords leaves this field out, so it is set here to give the events record one more
    // value to lose.
    window->link().state().PDUEvents.SlotState = 0x0F;
    window->ClearForm();
    const DeviceState &state = window->link().state();
    // Each record is compared whole with a freshly made one, so a field that ClearForm missed
    // shows up even if no control displays it.
    EXPECT_EQ(state.PDUData, TDataRec {});
    EXPECT_EQ(state.PDUEvents, TEventsRec {});
    EXPECT_EQ(state.PDUSett, TSettRec {});
    EXPECT_EQ(state.PDUConf, TConfRec {});
    // Equality with a fresh record would also hold if a fresh record had some time zone preset;
    // this check makes sure that it is empty.
    EXPECT_TRUE(state.PDUConf.TimeZone.isEmpty());
}

} // namespace
