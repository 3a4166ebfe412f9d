// The main window's outline: size, caption, font, and every named control of the tool bar, the left
// column, the communication box, the page controls, the status bar, the about panel and the menus.
#include "Led.h"
#include "TForm1.h"
#include "UpDown.h"
#include "WindowTestKit.h"
#include "tabs/TabKit.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace WindowTestKit;

namespace {

// Every test of this fixture gets its own window, built and shown in SetUp and destroyed
// afterwards, so a test may click tabs, type or select pages without changing what the next one
// sees.
class MainWindowOutline : public ::testing::Test
{
protected:
    // The window has to be on screen before a body runs: isVisible() and the laid-out sizes read
    // by the tests mean nothing for a window never shown. A fatal failure here makes GoogleTest
    // skip the body, so bodies use the window without a check.
    void SetUp() override
    {
        window = std::make_unique<TForm1>(fastTiming());
        ASSERT_TRUE(showWithoutUnlock(*window));
    }

    // Finds a descendant at any depth by object name and by type T; a control that exists under
    // the name but has another type gives null too. The failure is only recorded, since an ASSERT
    // macro cannot be used in a function returning a value. The pointer belongs to the window, so
    // it must not be deleted or kept past the test.
    template<typename T>
    T *control(const QString &name)
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    std::unique_ptr<TForm1> window;
};

TEST_F(MainWindowOutline, FixedSizeCaptionAndFont)
{
    EXPECT_EQ(window->size(), QSize(926, 724));
    // Minimum and maximum equal to the size are what make the window unresizable. The pixel
    // positions checked in the other tests count on this.
    EXPECT_EQ(window->minimumSize(), QSize(926, 724));
    EXPECT_EQ(window->maximumSize(), QSize(926, 724));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KELTA Supervisor Device - Control Panel"));
    EXPECT_EQ(window->font().family(), QStringLiteral("DejaVu Sans"));
    // pixelSize() is -1 for a font set in points, so this also proves that the size was given in
    // pixels and does not follow the screen's resolution.
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_EQ(window->objectName(), QStringLiteral("Form1"));
}

struct NamedCaption
{
    const char *name;
    const char *caption;
};

TEST_F(MainWindowOutline, ButtonsWithTheirCaptions)
{
    const NamedCaption buttons[] = {
            {"BitBtn16", "GetData"},   {"BitBtn4", "GetAllData"}, {"BitBtn13", "Clear Queue"},
            {"BitBtn12", "ClearForm"}, {"BB2", "Save Address"},   {"BitBtn1", "Search"},
            {"BitBtn3", "New group"},  {"BitBtn5", "New device"}, {"BitBtn7", "Rename"},
            {"BitBtn9", "Delete"},     {"BB3", "Close"},
    };
    for (const NamedCaption &b : buttons) {
        // A missing button is already reported by control(); the if only avoids the null pointer
        // and lets the loop go on to the remaining names.
        if (auto *button = control<QPushButton>(QString::fromLatin1(b.name))) {
            EXPECT_EQ(button->text(), QString::fromLatin1(b.caption)) << b.name;
        }
    }
}

TEST_F(MainWindowOutline, GroupBoxesOfTheOutline)
{
    const NamedCaption groups[] = {
            {"GroupBox7", "Connection:"}, {"GroupBox1", "Adress book:"}, {"GroupBox5", "Communication:"}};
    for (const NamedCaption &g : groups) {
        if (auto *box = control<QGroupBox>(QString::fromLatin1(g.name))) {
            EXPECT_EQ(box->title(), QString::fromLatin1(g.caption)) << g.name;
        }
    }
    // The connection box and the book lie in the left column, the communication box right of them.
    auto *connection = control<QGroupBox>(QStringLiteral("GroupBox7"));
    auto *book = control<QGroupBox>(QStringLiteral("GroupBox1"));
    auto *communication = control<QGroupBox>(QStringLiteral("GroupBox5"));
    // x() and y() are relative to each widget's own parent, so boxes with different parents can be
    // compared only after mapping to the window.
    const auto topLeft = [this](QWidget *w) {
        return w->mapTo(window.get(), QPoint(0, 0));
    };
    EXPECT_LT(topLeft(connection).y(), topLeft(book).y());
    // x + width - 1 is the last pixel column of the connection box. With x 0 and width 200 that is
    // 199, so a communication box starting at 200 passes and one starting at 199 fails.
    EXPECT_GT(topLeft(communication).x(), topLeft(connection).x() + connection->width() - 1);
}

TEST_F(MainWindowOutline, ToolBarLeftToRight)
{
    auto *bar = control<QToolBar>(QStringLiteral("ToolBar1"));
    ASSERT_NE(bar, nullptr);
    const char *order[] = {"BitBtn16", "BitBtn4", "Bevel2",   "Bevel1",
                           "BitBtn10", "Panel5",  "BitBtn13", "BitBtn12"};
    // Starting at -1 lets the first widget stand at x 0. right() is the last column a widget
    // covers, so direct neighbours pass and an overlap of one pixel fails. The comparison holds as
    // long as the listed widgets share one parent, because x() is relative to it.
    int previousRight = -1;
    for (const char *name : order) {
        auto *w = bar->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_GT(w->x(), previousRight) << name;
        previousRight = w->geometry().right();
        EXPECT_LE(w->height(), 24) << name;
    }
    auto *counter = control<QLabel>(QStringLiteral("Label167"));
    EXPECT_EQ(counter->text(), QStringLiteral("CmdQueue: 0"));
    EXPECT_EQ(counter->parent()->objectName(), QStringLiteral("Panel5"));
    EXPECT_EQ(qobject_cast<QWidget *>(counter->parent())->palette().color(QPalette::Window),
              Colours::clMoneyGreen);
    // The whole counter text is visible.
    EXPECT_GE(counter->width(), counter->fontMetrics().horizontalAdvance(QStringLiteral("CmdQueue: 25")));
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("BitBtn10"))->icon().isNull());
}

TEST_F(MainWindowOutline, TagHundredKeepsToolBarAndCommunicationLampsOutOfTheWalks)
{
    // Only the tag value is read here; no walk over the controls is run, so this guards the marker
    // and not the skipping itself.
    for (const char *name : {"BitBtn13", "BitBtn4", "BitBtn12", "BitBtn16", "uELED23", "uELED25"})
        EXPECT_EQ(TabKit::tag(window->findChild<QWidget *>(QString::fromLatin1(name))), 100) << name;
}

TEST_F(MainWindowOutline, ConnectionBoxEdits)
{
    struct Edit
    {
        const char *name;
        int maxLength;
    };
    for (const Edit &e :
         {Edit {"Edit24", 35}, Edit {"Edit22", 15}, Edit {"Edit23", 15}, Edit {"Edit34", 5}}) {
        auto *edit = control<QLineEdit>(QString::fromLatin1(e.name));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), e.maxLength) << e.name;
        EXPECT_EQ(edit->parent()->objectName(), QStringLiteral("GroupBox7")) << e.name;
    }
    auto *password = control<QLineEdit>(QStringLiteral("Edit23"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The widget is passed along so that a style set on this edit alone can answer. The hint is
    // the character's code as an int, hence the cast of '#'.
    EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password),
              int('#'));
    // Typed text is cut at the limit, as the box's limit says.
    window->AccessCredentialsShow(true);
    // This edit is disabled after creation, as StateAfterCreation checks, and a disabled widget
    // takes no typed keys, so the call above has to come before the typing. Seven digits against a
    // limit of five leave "12345".
    auto *port = control<QLineEdit>(QStringLiteral("Edit34"));
    QTest::keyClicks(port, QStringLiteral("1234567"));
    EXPECT_EQ(port->text(), QStringLiteral("12345"));
}

TEST_F(MainWindowOutline, AddressBookGroup)
{
    auto *tree = control<QTreeWidget>(QStringLiteral("TreeView1"));
    ASSERT_NE(tree, nullptr);
    // With no edit triggers a click or key in the tree cannot start editing an entry in place;
    // only code can open an editor.
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    auto *path = control<QLineEdit>(QStringLiteral("Edit10"));
    EXPECT_TRUE(path->isReadOnly());
    EXPECT_NE(control<QLineEdit>(QStringLiteral("Edit11")), nullptr);
    for (const char *name :
         {"Edit11", "BitBtn1", "TreeView1", "Edit10", "BitBtn3", "BitBtn5", "BitBtn7", "BitBtn9"})
        EXPECT_EQ(window->findChild<QWidget *>(QString::fromLatin1(name))->parent()->objectName(),
                  QStringLiteral("GroupBox1"))
                << name;
    // The tree takes the room left in the column.
    EXPECT_GT(tree->height(), 200);
}

TEST_F(MainWindowOutline, CommunicationBox)
{
    auto *connected = control<TuELED>(QStringLiteral("uELED23"));
    auto *period = control<QLineEdit>(QStringLiteral("Edit4"));
    auto *updown = control<TUpDown>(QStringLiteral("UpDown5"));
    auto *autorefresh = control<TuELED>(QStringLiteral("uELED25"));
    // All four pointers are checked in one fatal step, because each is dereferenced below.
    ASSERT_TRUE(connected && period && updown && autorefresh);
    EXPECT_EQ(connected->Color(), Colours::clWhite);
    EXPECT_EQ(period->text(), QStringLiteral("off"));
    EXPECT_TRUE(period->isReadOnly());
    // The starting position 1 is the lowest of the range 1 to 8, and the period edit shows "off"
    // along with it.
    EXPECT_EQ(updown->Min(), 1);
    EXPECT_EQ(updown->Max(), 8);
    EXPECT_EQ(updown->Position(), 1);
    EXPECT_EQ(autorefresh->Color(), Colours::clWhite);
    // The label is looked up by its text, so its object name may change without breaking this, but
    // the text must match exactly.
    bool model = false;
    for (QLabel *label : control<QGroupBox>(QStringLiteral("GroupBox5"))->findChildren<QLabel *>())
        model = model || label->text() == QStringLiteral("QELM-K7");
    EXPECT_TRUE(model);
}

TEST_F(MainWindowOutline, TwelveSettingTabsInOrderEachGivingItsBuilderTheFullPage)
{
    auto *pages = control<QTabWidget>(QStringLiteral("PDU_Setting"));
    ASSERT_NE(pages, nullptr);
    // The order is the page index, which the tags of the Setting menu entries in MainMenuOutline
    // follow: THERMOSTAT is index 4 here and tag 4 there. Moving a page means changing both lists.
    const QStringList captions {"DASHBOARD",   "MANAGEMENT",  "SOFT-START", "MASTER-SLAVE",
                                "THERMOSTAT",  "HUMIDISTAT",  "ALARMS I",   "ALARMS II",
                                "PDU-SETTING", "PDU-DISPLAY", "ETHERNET",   "Archive"};
    // Fatal, because the loop indexes captions by the page count and would run past the list if
    // there were more pages than captions.
    ASSERT_EQ(pages->count(), captions.size());
    for (int i = 0; i < pages->count(); ++i) {
        // The caption is held twice, by the tab widget and by a separate TabButton with the same
        // index, and both have to agree with the list.
        EXPECT_EQ(pages->tabText(i), captions.at(i));
        // Each tab's caption is shown whole, and choosing it shows its page.
        auto *tab = window->findChild<QToolButton *>(QStringLiteral("TabButton%1").arg(i));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->text(), captions.at(i));
        EXPECT_GE(tab->width(), tab->fontMetrics().horizontalAdvance(captions.at(i)) + 8);
        EXPECT_TRUE(tab->isVisible());
        QTest::mouseClick(tab, Qt::LeftButton);
        EXPECT_EQ(pages->currentIndex(), i);
        // Delivers the pending layout events of the page just chosen, so that the size read next
        // is the laid-out one.
        QApplication::processEvents();
        EXPECT_EQ(pages->widget(i)->size(), QSize(656, 396)) << captions.at(i).toStdString();
        EXPECT_TRUE(pages->widget(i)->isVisible());
    }
    // Selecting a tab by index (as the Setting menu does) marks its caption.
    pages->setCurrentIndex(1);
    // The loop ended on page 11, so this checks that the mark moves from button 11 to button 1
    // without any click on a button.
    EXPECT_TRUE(window->findChild<QToolButton *>(QStringLiteral("TabButton1"))->isChecked());
    EXPECT_FALSE(window->findChild<QToolButton *>(QStringLiteral("TabButton11"))->isChecked());
    // The page control lies wholly inside the window.
    const QRect inWindow(pages->mapTo(window.get(), QPoint(0, 0)), pages->size());
    EXPECT_TRUE(window->rect().contains(inWindow));
}

TEST_F(MainWindowOutline, MonitorPane)
{
    auto *memo = control<QPlainTextEdit>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The three steps up are the page, the stack inside the tab widget, and the tab widget itself.
    // A further container around the memo would make the cast give null, and the check below would
    // stop the test.
    auto *pages = qobject_cast<QTabWidget *>(memo->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Command line monitor"));
    EXPECT_GT(memo->height(), 100);
    // Below the setting pages, inside the window.
    auto *setting = control<QTabWidget>(QStringLiteral("PDU_Setting"));
    EXPECT_GT(pages->mapTo(window.get(), QPoint(0, 0)).y(),
              setting->mapTo(window.get(), QPoint(0, setting->height() - 1)).y());
    const QRect inWindow(pages->mapTo(window.get(), QPoint(0, 0)), pages->size());
    EXPECT_TRUE(window->rect().contains(inWindow));

    // The popup: Copy, Copy All, a separator, Clear All.
    auto *popup = control<QMenu>(QStringLiteral("PpMenu2"));
    ASSERT_NE(popup, nullptr);
    QStringList entries;
    // A separator is written as "-" so that its place in the order is compared as well.
    for (QAction *a : popup->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entries, (QStringList {"Copy", "Copy All", "-", "Clear All"}));
}

TEST_F(MainWindowOutline, StatusBarWithOneRightAlignedPanel)
{
    auto *bar = control<QStatusBar>(QStringLiteral("StatusBar1"));
    ASSERT_NE(bar, nullptr);
    QList<QLabel *> panels = bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // Beside it, the place of the replay's indicator, hidden while the display holds no archived instant.
    auto *past = bar->findChild<QLabel *>(QStringLiteral("PastIndicator"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(past, nullptr);
    EXPECT_TRUE(past->isHidden());
    panels.removeAll(past);
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels.first()->width(), 150);
    EXPECT_FALSE(panels.first()->text().isEmpty());
    EXPECT_GE(panels.first()->geometry().right(), bar->width() - 8);
    EXPECT_LE(panels.first()->fontMetrics().horizontalAdvance(panels.first()->text()), 150);
}

TEST_F(MainWindowOutline, HiddenAboutPanelOverTheTabArea)
{
    auto *about = control<QFrame>(QStringLiteral("Panel4"));
    ASSERT_NE(about, nullptr);
    // SetUp has shown the window, so a false here comes from the panel being hidden and not from
    // an unshown parent.
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->size(), QSize(336, 208));
    EXPECT_EQ(about->pos(), QPoint(165, 123));
    EXPECT_EQ(about->palette().color(QPalette::Window), Colours::clSilver);
    // As a sibling of the setting pages the panel can lie over them and stays independent of the
    // chosen tab. Its position is in the parent's coordinates: it covers x 165 to 500 and y 123 to
    // 330.
    EXPECT_EQ(about->parentWidget(), control<QTabWidget>(QStringLiteral("PDU_Setting"))->parentWidget());
    bool version = false;
    for (QLabel *label : about->findChildren<QLabel *>())
        version = version || label->text() == QStringLiteral("v.1.0d");
    EXPECT_TRUE(version);
    EXPECT_EQ(about->findChild<QPushButton *>(QStringLiteral("BB3"))->text(), QStringLiteral("Close"));
}

TEST_F(MainWindowOutline, MainMenuOutline)
{
    QStringList titles;
    for (QAction *a : window->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList {"File", "View", "Setting", "Help"}));

    struct Item
    {
        const char *name;
        const char *caption;
        // Page index for the entries from DASHBOARD to Archive. The other entries expect 0 too, so
        // a 0 alone does not mark DASHBOARD.
        int tag;
        bool visible;
    };
    const Item items[] = {
            {"MenuItem29", "Load Setting", 0, false},
            {"MenuItem28", "Save Setting", 0, false},
            {"MenuItem7", "Import Adress Book", 0, true},
            {"MenuItem10", "Export Adress Book", 0, true},
            {"MenuItem8", "Exit", 0, true},
            {"MenuItem21", "Show TechData", 0, true},
            {"MenuItem45", "DASHBOARD", 0, true},
            {"MenuItem26", "MAINTENANCE", 1, true},
            {"MenuItem11", "SOFT-START", 2, true},
            {"MenuItem14", "MASTER-SLAVE", 3, true},
            {"MenuItem13", "THERMOSTAT", 4, true},
            {"MenuItem18", "HUMIDISTAT", 5, true},
            {"MenuItem12", "ALARMS I", 6, true},
            {"MenuItem35", "ALARMS II", 7, true},
            {"MenuItem15", "PDU-SETTING", 8, true},
            {"MenuItem36", "PDU-DISPLAY", 9, true},
            {"MenuItem37", "ETHERNET", 10, true},
            {"MenuItem34", "Archive", 11, true},
            {"MenuItem41", "Password", 0, true},
            {"MenuItem23", "About", 0, true},
    };
    for (const Item &item : items) {
        auto *action = window->findChild<QAction *>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromLatin1(item.caption)) << item.name;
        // An action without the property gives an invalid value, which toInt() turns into 0, so
        // the entries with 0 pass whether or not the property was set.
        EXPECT_EQ(action->property("Tag").toInt(), item.tag) << item.name;
        // This is the action's own flag; it is true for an entry of a menu that is not open.
        // Hidden entries still exist and must be found by name.
        EXPECT_EQ(action->isVisible(), item.visible) << item.name;
    }
    auto *techData = window->findChild<QAction *>(QStringLiteral("MenuItem21"));
    EXPECT_TRUE(techData->isCheckable());
    EXPECT_FALSE(techData->isChecked());
}

// What the creation handler leaves: the first monitor line, the disabled connection box and polling
// controls, the lamps white, the timers as the window's design has them.
TEST_F(MainWindowOutline, StateAfterCreation)
{
    auto *memo = control<QPlainTextEdit>(QStringLiteral("Memo1"));
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text also gives one line, so the count alone proves nothing; the ending
    // checked next shows that the line was written.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(":Application Start"))) << lines.first().toStdString();
    // Some text has to stand before the colon; its content is left open.
    EXPECT_FALSE(lines.first().startsWith(QLatin1Char(':')));

    // isEnabled() is also false when a parent is disabled, so these may be switched off themselves
    // or through their box. The names in the second loop need every parent enabled.
    for (const char *name : {"Edit22", "Edit23", "Edit24", "Edit34", "BitBtn16", "BitBtn4", "UpDown5"})
        EXPECT_FALSE(window->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char *name : {"Edit4", "uELED25", "BitBtn10", "BitBtn13", "BitBtn12"})
        EXPECT_TRUE(window->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled()) << name;

    EXPECT_TRUE(window->link().QueueRunning);
    EXPECT_TRUE(window->link().LinkReady);
    EXPECT_FALSE(window->link().LoggedIn);
    EXPECT_EQ(window->link().CommandInQueue(), 0);
    // The scheduler timer already runs with an empty queue and nobody logged in; the life cycle
    // test below checks that closing stops it.
    EXPECT_TRUE(window->link().Timer3().isActive());
    EXPECT_FALSE(window->link().Timer4().isActive());
    EXPECT_FALSE(window->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
}

// Builds its own window instead of using the fixture, because it needs the state before the first
// show and the timer that a plain show() starts.
TEST(MainWindowLifeCycle, ShowStartsTheUnlockTimerAndCloseStopsTheScheduler)
{
    TForm1 window(fastTiming());
    auto *timer12 = window.findChild<QTimer *>(QStringLiteral("Timer12"));
    ASSERT_NE(timer12, nullptr);
    EXPECT_FALSE(timer12->isActive());
    window.show();
    EXPECT_TRUE(timer12->isActive());
    EXPECT_EQ(timer12->interval(), fastTiming().loginDialogDelayMs);
    EXPECT_TRUE(timer12->isSingleShot());
    // The unlock itself is the address book's; it is not run here.
    timer12->stop();
    // A second show (after a hide) is a new show.
    window.hide();
    window.show();
    EXPECT_TRUE(timer12->isActive());
    // Has to be stopped again before qWait below runs the event loop, where it could fire.
    timer12->stop();

    // Entries still queued when the window closes: no tick runs after the close, the head entry is gone.
    window.link().QueueRunning = false;
    // QueueRunning is switched off first so that the entries stay queued until the close. Three go
    // in and the close takes one, which leaves the 2 checked below.
    for (int i = 0; i < 3; ++i)
        window.link().PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    window.close();
    EXPECT_FALSE(window.link().Timer3().isActive());
    EXPECT_EQ(window.link().CommandInQueue(), 2);
    window.link().QueueRunning = true;
    // QueueRunning is on again, so the flag can no longer be what holds the queue back. Five tick
    // periods give a timer that was still running ample time to show itself.
    QTest::qWait(5 * fastTiming().schedulerTickMs);
    EXPECT_FALSE(window.link().Timer3().isActive());
    EXPECT_EQ(window.link().CurrentTag, QString());
}

} // namespace
