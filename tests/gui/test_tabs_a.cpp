// Layout of the tabs DASHBOARD .. HUMIDISTAT: names, rows on their pitch, tags, readable texts.
#include "ControlLookup.h"
#include "tabs/TabKit.h"
#include "tabs/Tabs.h"
#include "widgets/Led.h"
#include "widgets/Shape.h"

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

namespace {

struct TabCase
{
    const char *title;
    void (*build)(QWidget *);
};

const TabCase Tabs[] = {
        {"DASHBOARD", Tabs::buildDashboard},   {"MANAGEMENT", Tabs::buildManagement},
        {"SOFTSTART", Tabs::buildSoftStart},   {"MASTERSLAVE", Tabs::buildMasterSlave},
        {"THERMOSTAT", Tabs::buildThermostat}, {"HUMIDISTAT", Tabs::buildHumidistat},
};

std::unique_ptr<QWidget> makePage(void (*build)(QWidget *))
{
    auto page = std::make_unique<QWidget>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    page->setFont(font);
    page->resize(656, 396);
    build(page.get());
    return page;
}

class TabLayout : public ::testing::TestWithParam<TabCase>
{
protected:
    void SetUp() override { page = makePage(GetParam().build); }
    std::unique_ptr<QWidget> page;
};

// Every group box lies on the page and every control inside its group.
TEST_P(TabLayout, GroupsFitThePageAndControlsTheirGroup)
{
    const QRect pageRect(0, 0, 656, 396);
    for (QGroupBox *box : page->findChildren<QGroupBox *>()) {
        EXPECT_TRUE(pageRect.contains(box->geometry())) << box->objectName().toStdString();
        const QRect inner(0, 0, box->width(), box->height());
        for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(inner.contains(child->geometry()))
                    << box->objectName().toStdString() << "/" << child->objectName().toStdString();
    }
}

// No two visible controls of a group overlap (row shapes are backgrounds and may hold controls).
TEST_P(TabLayout, ControlsDoNotOverlap)
{
    for (QGroupBox *box : page->findChildren<QGroupBox *>()) {
        QList<QWidget *> controls;
        for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<TShape *>(child) && !child->isHidden())
                controls.append(child);
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                        << box->objectName().toStdString() << ": " << controls[i]->objectName().toStdString()
                        << " '" << controls[i]->property("text").toString().toStdString() << "' and "
                        << controls[j]->objectName().toStdString() << " '"
                        << controls[j]->property("text").toString().toStdString() << "'";
    }
}

// Every caption and blank text is wide and high enough to be read whole.
TEST_P(TabLayout, TextsAreNotClipped)
{
    for (QLabel *label : page->findChildren<QLabel *>()) {
        const QFontMetrics fm(label->font());
        EXPECT_LE(fm.horizontalAdvance(label->text()), label->contentsRect().width())
                << label->objectName().toStdString() << " '" << label->text().toStdString() << "'";
        EXPECT_LE(fm.height(), label->height()) << label->objectName().toStdString();
    }
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty())
            continue;
        const QFontMetrics fm(button->font());
        EXPECT_LE(fm.horizontalAdvance(button->text()) + 8, button->width()) << button->text().toStdString();
    }
    for (QGroupBox *box : page->findChildren<QGroupBox *>()) {
        const QFontMetrics fm(box->font());
        EXPECT_LE(fm.horizontalAdvance(box->title()) + 16, box->width()) << box->title().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, TabLayout, ::testing::ValuesIn(Tabs),
                         [](const auto &info) { return std::string(info.param.title); });

// The list groups of the row editors: every row control sits inside its row's band.
struct ListCase
{
    void (*build)(QWidget *);
    const char *group;
    const char *shape;
    std::vector<const char *> rowPrefixes; // controls named prefix + row
};

class ListRows : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ListRows, ShapesOnThePitchAndControlsInsideTheirBand)
{
    const ListCase &c = GetParam();
    auto page = makePage(c.build);
    auto *box = findControl<QGroupBox>(page.get(), QString::fromLatin1(c.group));
    for (int n = 1; n <= 8; ++n) {
        const int top = 24 + 33 * (n - 1);
        auto *shape = findControl<TShape>(box, QString::fromLatin1(c.shape), n);
        EXPECT_EQ(shape->parent(), box);
        EXPECT_EQ(shape->geometry(), QRect(6, top, box->width() - 12, 30)) << n;
        EXPECT_EQ(shape->BrushColor(), QColor(Qt::white));
        for (const char *prefix : c.rowPrefixes) {
            auto *control = findControl<QWidget>(box, QString::fromLatin1(prefix), n);
            EXPECT_EQ(control->parent(), box);
            EXPECT_GE(control->y(), top) << prefix << n;
            EXPECT_LE(control->y() + control->height(), top + 30) << prefix << n;
        }
    }
}

// The children of a list group come row by row (the walk of the group follows this order), and all
// controls below the column headers lie inside a band.
TEST_P(ListRows, ChildOrderIsRowOrder)
{
    const ListCase &c = GetParam();
    auto page = makePage(c.build);
    auto *box = findControl<QGroupBox>(page.get(), QString::fromLatin1(c.group));
    int lastRow = 0;
    for (QObject *child : box->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->y() < 24)
            continue; // column headers
        const int row = (w->y() - 24) / 33 + 1;
        EXPECT_LE(w->y(), 24 + 33 * (row - 1) + 30) << w->objectName().toStdString() << " between bands";
        EXPECT_GE(row, lastRow) << w->objectName().toStdString();
        lastRow = row;
    }
    EXPECT_EQ(lastRow, 8);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListRows,
                         ::testing::Values(ListCase {Tabs::buildManagement,
                                                     "GroupBox16",
                                                     "Shape20",
                                                     {"uELED20", "uELED45", "Edit49"}},
                                           ListCase {Tabs::buildSoftStart,
                                                     "GroupBox8",
                                                     "Shape21",
                                                     {"uELED17", "uELED18", "Edit48", "Label30"}},
                                           ListCase {Tabs::buildMasterSlave,
                                                     "GroupBox10",
                                                     "Shape22",
                                                     {"uELED50", "uELED29", "Edit33", "Label33"}},
                                           ListCase {Tabs::buildThermostat,
                                                     "GroupBox12",
                                                     "Shape23",
                                                     {"uELED41", "uELED9", "Label34", "Label35", "Edit34"}},
                                           ListCase {Tabs::buildHumidistat,
                                                     "GroupBox14",
                                                     "Shape24",
                                                     {"uELED8", "uELED37", "Label37", "Label38", "Edit35"}}));

// The step editors: "<<", "<", ">", ">>" with Tags 8, 7, 5, 6, around their editor label.
struct StepCase
{
    void (*build)(QWidget *);
    const char *group;
    const char *buttons[4];
    const char *label;
};

class StepButtons : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(StepButtons, CaptionsTagsAndPlaces)
{
    const StepCase &c = GetParam();
    auto page = makePage(c.build);
    auto *box = findControl<QGroupBox>(page.get(), QString::fromLatin1(c.group));
    const char *captions[4] = {"<<", "<", ">", ">>"};
    const int tags[4] = {8, 7, 5, 6};
    auto *label = findControl<QLabel>(box, QString::fromLatin1(c.label));
    EXPECT_EQ(TabKit::tag(label), 16);
    EXPECT_EQ(label->text(), QStringLiteral("-------"));
    int lastRight = -1;
    for (int i = 0; i < 4; ++i) {
        auto *button = findControl<QPushButton>(box, QString::fromLatin1(c.buttons[i]));
        EXPECT_EQ(button->text(), QString::fromLatin1(captions[i]));
        EXPECT_EQ(TabKit::tag(button), tags[i]);
        EXPECT_GT(button->x(), lastRight);
        lastRight = button->x() + button->width() - 1;
        if (i == 1)
            EXPECT_LT(lastRight, label->x());
        if (i == 2)
            EXPECT_GT(button->x(), label->x() + label->width() - 1);
    }
}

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
                                                     "Label184"}));

// Selectors 1..8 starting at 1; Commit buttons and the on/off toggle in their setting groups.
TEST(TabControls, SelectorsAndCommitButtons)
{
    struct Case
    {
        void (*build)(QWidget *);
        const char *group, *selector, *commit;
    };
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
        auto *spin = findControl<QSpinBox>(box, QString::fromLatin1(c.selector));
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 8);
        EXPECT_EQ(spin->value(), 1);
        EXPECT_EQ(findControl<QPushButton>(box, QString::fromLatin1(c.commit))->text(),
                  QStringLiteral("Commit"));
    }
    auto page = makePage(Tabs::buildManagement);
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
        for (const char *prefix : {"uELED", "uELED19", "uELED40"})
            EXPECT_EQ(findControl<TuELED>(slotBox, QString::fromLatin1(prefix), s)->parent(), slotBox);
        EXPECT_EQ(findControl<QLineEdit>(slotBox, QStringLiteral("Edit10"), s)->parent(), slotBox);
        const QString current = s == 1 ? QStringLiteral("Label11") : QStringLiteral("Label2%1").arg(s);
        EXPECT_EQ(TabKit::tag(findControl<QLabel>(slotBox, current)), 12);
        EXPECT_EQ(TabKit::tag(findControl<QLabel>(slotBox, QStringLiteral("Label%1").arg(35 + s))), 11);
    }
    const std::pair<const char *, int> tagged[] = {
            {"Label31", 13}, {"Label33", 12}, {"Label35", 11}, {"Label49", 14}, {"Label51", 15}};
    for (auto [name, tag] : tagged)
        EXPECT_EQ(TabKit::tag(findControl<QLabel>(pdu, QString::fromLatin1(name))), tag) << name;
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
        auto *w = findControl<QWidget>(page.get(), QString::fromLatin1(c.name));
        const QFontMetrics fm(w->font());
        const int room = qobject_cast<QLineEdit *>(w) ? w->width() - 8 : w->width();
        EXPECT_LE(fm.horizontalAdvance(QString::fromLatin1(c.text)), room) << c.name << " " << c.text;
    }
}

} // namespace
