// Controls of the tabs DASHBOARD .. HUMIDISTAT: step editors, selectors, names and tags, widest values.
// The layout checks of every tab (groups, overlaps, readable texts, slot rows) are in test_tabs_b.cpp.
#include "WindowTestKit.h"

#include "ControlLookup.h"
#include "Led.h"
#include "Shape.h"
#include "tabs/TabKit.h"
#include "tabs/Tabs.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

using namespace WindowTestKit;

namespace {

// The step editors: "<<", "<", ">", ">>" with Tags 8, 7, 5, 6, around their editor label.
struct StepCase
{
    // Fills an empty page with one tab's controls, so a case needs neither the main window nor the
    // other tabs.
    void (*build)(QWidget *);
    const char *group;
    // In the order in which stepButtonsBeside() returns the buttons, since the test compares them
    // by position.
    const char *buttons[4];
    // Also serves as the case's name in the test listing, so it must be unique within the suite
    // and hold only letters, digits and underscores, as GoogleTest requires of parameter names.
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

TEST_P(StepButtons, CaptionsTagsAndPlaces)
{
    const StepCase &c = GetParam();
    // Each case builds its own page. The page has to outlive the pointers looked up below, which
    // point to its children.
    auto page = makePage(c.build);
    auto *box = findControl<QGroupBox>(page.get(), QString::fromLatin1(c.group));
    // Searched inside the group rather than on the whole page, so a label placed in another group
    // is not accepted.
    auto *label = findControl<QLabel>(box, QString::fromLatin1(c.label));
    EXPECT_EQ(TabKit::tag(label), 16);
    // The text before any value has been filled in: seven dashes.
    EXPECT_EQ(label->text(), QStringLiteral("-------"));
    expectStepButtons(label);
    // The buttons are found from the label and not by name. That matters in GroupBox13 and
    // GroupBox15, which hold two editors each: a button beside the wrong label shows up as a wrong
    // name.
    const std::vector<QPushButton *> buttons = stepButtonsBeside(label);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->objectName(), QString::fromLatin1(c.buttons[i]));
}

// The last argument names each case after its label, giving for example
// Editors/StepButtons.CaptionsTagsAndPlaces/Label107. Two cases may share a tab and a group, but
// not a label.
INSTANTIATE_TEST_SUITE_P(Editors, StepButtons,
                         ::testing::Values(StepCase {Tabs::buildSoftStart,
                                                     "GroupBox6",
                                                     {"BitBtn63", "BitBtn66", "BitBtn67", "BitBtn68"},
                                                     "Label107"},
                                           StepCase {Tabs::buildMasterSlave,
                                                     "GroupBox11",
                                                     {"BitBtn64", "BitBtn25", "BitBtn26", "BitBtn65"},
                                                     "Label99"},
                                           StepCase {Tabs::buildThermostat,
                                                     "GroupBox13",
                                                     {"BitBtn69", "BitBtn29", "BitBtn30", "BitBtn70"},
                                                     "Label150"},
                                           StepCase {Tabs::buildThermostat,
                                                     "GroupBox13",
                                                     {"BitBtn71", "BitBtn32", "BitBtn33", "BitBtn72"},
                                                     "Label152"},
                                           StepCase {Tabs::buildHumidistat,
                                                     "GroupBox15",
                                                     {"BitBtn73", "BitBtn35", "BitBtn36", "BitBtn74"},
                                                     "Label183"},
                                           StepCase {Tabs::buildHumidistat,
                                                     "GroupBox15",
                                                     {"BitBtn75", "BitBtn38", "BitBtn39", "BitBtn76"},
                                                     "Label184"}),
                         [](const auto &info) { return std::string(info.param.label); });

// Selectors 1..8 starting at 1; Commit buttons and the on/off toggle in their setting groups.
TEST(TabControls, SelectorsAndCommitButtons)
{
    struct Case
    {
        void (*build)(QWidget *);
        const char *group, *selector, *commit;
    };
    // One row for each tab that has both a selector and a Commit button checked here; the names in
    // a row must belong to the tab its function builds.
    const Case cases[] = {
            {Tabs::buildManagement, "GroupBox17", "SpinEdit2", "BitBtn43"},
            {Tabs::buildSoftStart, "GroupBox6", "SpinEdit4", "BitBtn20"},
            {Tabs::buildMasterSlave, "GroupBox11", "SpinEdit5", "BitBtn27"},
            {Tabs::buildThermostat, "GroupBox13", "SpinEdit1", "BitBtn31"},
            {Tabs::buildHumidistat, "GroupBox15", "SpinEdit6", "BitBtn37"},
    };
    for (const Case &c : cases) {
        auto page = makePage(c.build);
        auto *box = findControl<QGroupBox>(page.get(), QString::fromLatin1(c.group));
        // Looking inside the group also proves that the selector sits with the settings it applies
        // to; the Commit button below is looked up the same way.
        auto *spin = findControl<QSpinBox>(box, QString::fromLatin1(c.selector));
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 8);
        EXPECT_EQ(spin->value(), 1);
        EXPECT_EQ(findControl<QPushButton>(box, QString::fromLatin1(c.commit))->text(),
                  QStringLiteral("Commit"));
    }
    // Built again because the pages of the loop are destroyed at the end of each pass.
    auto page = makePage(Tabs::buildManagement);
    // Searched on the whole page, so this checks the button's caption but not its group.
    EXPECT_EQ(findControl<QPushButton>(page.get(), QStringLiteral("BitBtn45"))->text(),
              QStringLiteral("Turn ON"));
}

// The DASHBOARD families and the labels that carry blanking tags.
TEST(TabControls, DashboardNamesAndTags)
{
    auto page = makePage(Tabs::buildDashboard);
    auto *slotBox = findControl<QGroupBox>(page.get(), QStringLiteral("GroupBox2"));
    auto *pdu = findControl<QGroupBox>(page.get(), QStringLiteral("GroupBox3"));
    for (int s = 1; s <= 8; ++s) {
        // These names are prefixes completed by the slot number. Comparing the parent demands a
        // direct child of the group, where a lookup alone could also accept one nested deeper.
        for (const char *prefix : {"uELED", "uELED19", "uELED40"})
            EXPECT_EQ(findControl<TuELED>(slotBox, QString::fromLatin1(prefix), s)->parent(), slotBox);
        EXPECT_EQ(findControl<QLineEdit>(slotBox, QStringLiteral("Edit10"), s)->parent(), slotBox);
        // Slot 1 breaks the naming pattern: it uses Label11, while slots 2 to 8 use Label22 to
        // Label28.
        const QString current = s == 1 ? QStringLiteral("Label11") : QStringLiteral("Label2%1").arg(s);
        EXPECT_EQ(TabKit::tag(findControl<QLabel>(slotBox, current)), 12);
        // 35 + s gives Label36 for slot 1 up to Label43 for slot 8.
        EXPECT_EQ(TabKit::tag(findControl<QLabel>(slotBox, QStringLiteral("Label%1").arg(35 + s))), 11);
    }
    // A tag goes with the kind of value, not with the place: 12 is on the ampere labels and 11 on
    // the volt-ampere labels, both here and in the slot rows. A new label for such a value needs
    // the matching tag.
    const std::pair<const char *, int> tagged[] = {
            {"Label31", 13}, {"Label33", 12}, {"Label35", 11}, {"Label49", 14}, {"Label51", 15}};
    for (auto [name, tag] : tagged)
        EXPECT_EQ(TabKit::tag(findControl<QLabel>(pdu, QString::fromLatin1(name))), tag) << name;
    // uELED19 is a complete name here, but a prefix in the slot rows; searching within this group
    // keeps the two apart.
    for (const char *name : {"uELED18", "uELED19", "uELED20", "uELED21", "uELED22", "uELED24"})
        EXPECT_EQ(findControl<TuELED>(pdu, QString::fromLatin1(name))->parent(), pdu);
    for (const char *name : {"Edit20", "Edit35", "Edit36"})
        EXPECT_EQ(findControl<QLineEdit>(pdu, QString::fromLatin1(name))->parent(), pdu);
}

// The longest value texts the filling writes fit their labels.
TEST(TabControls, WidestValuesFit)
{
    struct Case
    {
        void (*build)(QWidget *);
        const char *name;
        const char *text;
    };
    // Several numbers follow from 65535: divided by 100 it gives 655.35, divided by 10 it gives
    // 6553.5, and as seconds it is 1092 minutes and 15 seconds. 5242.80 is eight times 655.35. The
    // names use eight times W, one of the widest letters in a proportional font. If a value's
    // format gets longer, its text here has to follow.
    const Case cases[] = {
            {Tabs::buildDashboard, "Label11", "655.35[A]"},
            {Tabs::buildDashboard, "Label36", "150730[VA]"},
            {Tabs::buildDashboard, "Label33", "5242.80[A]"},
            {Tabs::buildDashboard, "Label35", "1205838[VA]"},
            {Tabs::buildDashboard, "Label49", "6553.5[C]"},
            {Tabs::buildSoftStart, "Label301", "1092\"15'"},
            {Tabs::buildSoftStart, "Label107", "99\"59'"},
            {Tabs::buildMasterSlave, "Label331", "655.35[A]"},
            {Tabs::buildThermostat, "Label341", "6553.5[C]"},
            {Tabs::buildHumidistat, "Label388", "6553.5[%]"},
            {Tabs::buildDashboard, "Edit35", "2049.12.31 23:59:59"},
            {Tabs::buildDashboard, "Edit20", "WWWWWWWW"},
            {Tabs::buildDashboard, "Edit101", "WWWWWWWW"},
            {Tabs::buildManagement, "Edit498", "WWWWWWWW"},
            {Tabs::buildSoftStart, "Edit481", "WWWWWWWW"},
            {Tabs::buildMasterSlave, "Edit331", "WWWWWWWW"},
            {Tabs::buildThermostat, "Edit341", "WWWWWWWW"},
            {Tabs::buildHumidistat, "Edit358", "WWWWWWWW"},
    };
    for (const Case &c : cases) {
        auto page = makePage(c.build);
        // Looked up as a plain QWidget because the table mixes labels and line edits.
        auto *w = findControl<QWidget>(page.get(), QString::fromLatin1(c.name));
        // Measured with the control's own font, as a control may use a size different from its
        // page.
        const QFontMetrics fm(w->font());
        // A line edit draws its text inside a frame and margins, so 8 pixels are taken off: one
        // 100 pixels wide offers 92. A label counts with its full width.
        const int room = qobject_cast<QLineEdit *>(w) ? w->width() - 8 : w->width();
        // An exact fit passes. The check is not fatal, so one run reports all the rows that are
        // too narrow, with name and text.
        EXPECT_LE(fm.horizontalAdvance(QString::fromLatin1(c.text)), room) << c.name << " " << c.text;
    }
}

} // namespace
