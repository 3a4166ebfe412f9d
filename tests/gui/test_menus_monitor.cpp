// The main menu's own actions (tab switching, TechData, the about panel, Exit with its question) and the
// command-line monitor's bound and scrolling.
#include "TForm1.h"
#include "WindowTestKit.h"

#include "ControlLookup.h"
#include "support/TestDevice.h"
#include "support/Wait.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace WindowTestKit;

namespace {

// Triggers the main menu's actions, asks the window to close, and feeds the monitor with lines,
// checking tabs, panels, queue and scroll position after each step. MenuWindow stops the scheduler
// before showing its window, so queued commands stay put until the test or the window removes
// them. ExitQuestionAgainstDevice builds its own window with the scheduler running and a
// TestDevice to talk to, which shows whether an open exit question really holds back traffic. That
// question blocks the call that asked for the close, so a polling timer started beforehand has to
// answer it.
class MenuWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm1>(fastTiming());
        window->link().stopScheduler();
        ASSERT_TRUE(showWithoutUnlock(*window));
    }
    void TearDown() override
    {
        // Repeating until the count is 0 empties the queue no matter how many entries a single
        // call removes.
        while (window->link().CommandInQueue() > 0)
            window->link().ClearCommandQueue();
    }

    // The default type suits plain widgets; QAction is not a QWidget, so trigger has to name its
    // type.
    template<typename T = QWidget>
    T *control(const char *name)
    {
        return findControl<T>(window.get(), QString::fromLatin1(name));
    }
    void trigger(const char *item) { control<QAction>(item)->trigger(); }

    std::unique_ptr<TForm1> window;
};

TEST_F(MenuWindow, SettingEntriesOpenTheTabOfTheirTag)
{
    struct Entry
    {
        const char *item;
        const char *tab;
    };
    const Entry entries[] = {
            {"MenuItem26", "MANAGEMENT"}, {"MenuItem11", "SOFT-START"},  {"MenuItem14", "MASTER-SLAVE"},
            {"MenuItem13", "THERMOSTAT"}, {"MenuItem18", "HUMIDISTAT"},  {"MenuItem12", "ALARMS I"},
            {"MenuItem35", "ALARMS II"},  {"MenuItem15", "PDU-SETTING"}, {"MenuItem36", "PDU-DISPLAY"},
            {"MenuItem37", "ETHERNET"},   {"MenuItem34", "Archive"},     {"MenuItem45", "DASHBOARD"},
    };
    auto *pages = control<QTabWidget>("PDU_Setting");
    for (const Entry &e : entries) {
        trigger(e.item);
        // A missing Tag property would read as 0 and pass for the first page, so the caption is
        // compared as well. It also catches a Tag that points to the wrong page.
        EXPECT_EQ(pages->currentIndex(), control<QAction>(e.item)->property("Tag").toInt()) << e.item;
        EXPECT_EQ(pages->tabText(pages->currentIndex()), QLatin1String(e.tab)) << e.item;
    }
}

TEST_F(MenuWindow, ShowTechDataTogglesTheGroupWithItsCheckMark)
{
    auto *item = control<QAction>("MenuItem21");
    auto *group = control<QGroupBox>("GroupBox27");
    EXPECT_FALSE(item->isChecked());
    // isHidden reports the group's own hide state. isVisible would also be false whenever the tab
    // page around the group is not the current one.
    EXPECT_TRUE(group->isHidden());
    trigger("MenuItem21");
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(group->isHidden());
    trigger("MenuItem21");
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(group->isHidden());
}

TEST_F(MenuWindow, AboutTogglesThePanelAndCloseHidesIt)
{
    auto *panel = control<QFrame>("Panel4");
    ASSERT_TRUE(panel->isHidden());
    // Moved away first, so that the position checked below must have been set by opening the
    // panel.
    panel->move(0, 0);
    trigger("MenuItem23");
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->pos(), QPoint(165, 123));
    trigger("MenuItem23");
    EXPECT_TRUE(panel->isHidden());
    // Opened a third time so that the Close button has a shown panel to hide.
    trigger("MenuItem23");
    ASSERT_FALSE(panel->isHidden());
    QTest::mouseClick(control<QPushButton>("BB3"), Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
}

// Answers the exit question with the given button and keeps its text.
class ExitQuestionAnswer
{
public:
    explicit ExitQuestionAnswer(QMessageBox::StandardButton answer)
    {
        m_timer.setInterval(5);
        // The timer is a member, so the connection ends with this object and the lambda cannot run
        // on a dead this. The object must exist before the close is triggered, because its
        // timeouts then run inside the question's own event loop.
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                // The object name keeps the timer from answering some other message box that
                // happens to be open.
                if (box && box->isVisible() && box->objectName() == QLatin1String("ExitQuestion")) {
                    // Read before the click, which closes the box. Once closed, the box is no
                    // longer visible, so later timeouts do not record it again.
                    texts.append(box->text());
                    box->button(answer)->click();
                }
            }
        });
        m_timer.start();
    }
    // One entry for each question answered; an empty list means that nothing was asked.
    QStringList texts;

private:
    QTimer m_timer;
};

TEST_F(MenuWindow, ExitAsksWhenWritesAreQueued)
{
    struct Case
    {
        QMessageBox::StandardButton answer;
        bool closes;
    };
    // No has to come first: the window stays open for the second pass, whereas after Yes the
    // visibility check at the top of the loop would fail.
    for (const Case c : {Case {QMessageBox::No, false}, Case {QMessageBox::Yes, true}}) {
        ASSERT_TRUE(window->isVisible());
        // The refused close of the first pass leaves its four entries behind; they must go before
        // the queue is filled again.
        while (window->link().CommandInQueue() > 0)
            window->link().ClearCommandQueue();
        window->link().PutCommandToQueue(QStringLiteral("set_soft"),
                                         QStringLiteral("set soft ") + QString(32, u'0'));
        // The delay and the read below do not count as writes. Only set_soft and set_reset do, so
        // the question says 2 while the queue holds 4.
        window->link().PutCommandToQueue(QStringLiteral("delay"), QStringLiteral("7s"));
        window->link().PutCommandToQueue(QStringLiteral("get_sett"), QStringLiteral("get --type set"));
        window->link().PutCommandToQueue(QStringLiteral("set_reset"), QStringLiteral("reset"));
        ExitQuestionAnswer answer(c.answer);
        trigger("MenuItem8");
        ASSERT_EQ(answer.texts.size(), 1);
        EXPECT_EQ(answer.texts.first(),
                  QStringLiteral("2 writes to the device are still queued and would be lost. Close anyway?"));
        EXPECT_EQ(window->isVisible(), !c.closes);
        // A refused close keeps the queue as it was; a close drops it.
        EXPECT_EQ(window->link().CommandInQueue(), c.closes ? 0 : 4);
    }
}

TEST_F(MenuWindow, ExitWithOnlyReadsQueuedClosesWithoutAsking)
{
    window->link().PutCommandToQueue(QStringLiteral("get_sett"), QStringLiteral("get --type set"));
    // Answering No makes an unwanted question show up twice: its text would be recorded and the
    // window would stay open.
    ExitQuestionAnswer answer(QMessageBox::No);
    trigger("MenuItem8");
    EXPECT_TRUE(answer.texts.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

// How the window is asked to close: File > Exit, or the title bar's close button.
enum class CloseBy { ExitMenu, TitleBar };
struct HeldQuestionCase
{
    CloseBy by;
    QMessageBox::StandardButton answer;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// same namespace as the struct; otherwise failures would print the parameter as raw bytes.
void PrintTo(const HeldQuestionCase &c, std::ostream *os)
{
    *os << (c.by == CloseBy::ExitMenu ? "Exit menu, " : "title bar, ")
        << (c.answer == QMessageBox::Yes ? "Yes" : "No");
}

class ExitQuestionAgainstDevice : public ::testing::TestWithParam<HeldQuestionCase>
{
};

// While the question is open the scheduler sends nothing, however long the operator takes: No lets the
// write go out afterwards, Yes drops it unsent.
TEST_P(ExitQuestionAgainstDevice, HoldsTheQueueUntilAnswered)
{
    const HeldQuestionCase c = GetParam();
    const LinkTiming timing = fastTiming();
    // Declared before the window, so it is destroyed after it and outlives the window's link.
    TestDevice device;
    TForm1 window(timing);
    ASSERT_TRUE(showWithoutUnlock(window));
    typeDeviceIntoConnectionBox(window, device, QStringLiteral("#####"));
    const QString write = QStringLiteral("set pdu_name 5241434B2D372020");
    // This body runs no event loop between here and the close request, so the scheduler gets no
    // tick in which to send the write before the question is up.
    window.link().PutCommandToQueue(QStringLiteral("set_pdu_name"), write);

    // Answers once the question has been open for fifty scheduler ticks, or as soon as the device is
    // reached, whichever comes first; what the device had seen by then is kept.
    const int heldTicks = 50;
    // Stays empty if the question never appears, which a plain 0 could not tell apart from "asked,
    // and no connection made".
    std::optional<int> connectionsWhileAsked;
    QStringList commandsWhileAsked;
    QElapsedTimer asked;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible() || box->objectName() != QLatin1String("ExitQuestion"))
                continue;
            // Started at the first sighting only; a restart at every timeout would keep the
            // elapsed time near zero.
            if (!asked.isValid())
                asked.start();
            // With a tick of 10 ms, for instance, the question stays open for 50 * 10 = 500 ms. A
            // connection ends the wait early, since the test has failed by then.
            if (asked.elapsed() < heldTicks * timing.schedulerTickMs && device.connectionCount() == 0)
                continue;
            // Taken before the click, because after a No the scheduler may connect and send at
            // once.
            connectionsWhileAsked = device.connectionCount();
            commandsWhileAsked = device.commands;
            box->button(c.answer)->click();
        }
    });
    // Must run before the close is requested, since that call does not return until the question
    // is answered.
    answerer.start(2);

    if (c.by == CloseBy::ExitMenu)
        findControl<QAction>(&window, QStringLiteral("MenuItem8"))->trigger();
    else
        window.windowHandle()->close();
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(connectionsWhileAsked.has_value());
    EXPECT_EQ(*connectionsWhileAsked, 0);
    EXPECT_TRUE(commandsWhileAsked.isEmpty()) << commandsWhileAsked.join(QLatin1Char(' ')).toStdString();

    if (c.answer == QMessageBox::No) {
        EXPECT_TRUE(window.isVisible());
        // The write needs a connection first, so the test waits up to five seconds for it to
        // arrive.
        EXPECT_TRUE(waitUntil([&] { return device.commands.contains(write); }, 5000))
                << device.commands.join(QLatin1Char(' ')).toStdString();
    } else {
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.link().CommandInQueue(), 0);
        // Nothing goes out after the close either: several ticks pass without a connection.
        spinFor(heldTicks * timing.schedulerTickMs);
        EXPECT_EQ(device.connectionCount(), 0);
        EXPECT_TRUE(device.commands.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitQuestionAgainstDevice,
                         ::testing::Values(HeldQuestionCase {CloseBy::ExitMenu, QMessageBox::No},
                                           HeldQuestionCase {CloseBy::ExitMenu, QMessageBox::Yes},
                                           HeldQuestionCase {CloseBy::TitleBar, QMessageBox::No},
                                           HeldQuestionCase {CloseBy::TitleBar, QMessageBox::Yes}),
                         [](const auto &info) {
                             // Builds ExitMenuNo, ExitMenuYes, TitleBarNo and TitleBarYes.
                             // GoogleTest requires these suffixes to be unique and made of
                             // letters, digits and underscores.
                             return std::string(info.param.by == CloseBy::ExitMenu ? "ExitMenu" : "TitleBar")
                                     + (info.param.answer == QMessageBox::Yes ? "Yes" : "No");
                         });

TEST_F(MenuWindow, MonitorKeepsItsNewestTenThousandLines)
{
    auto *memo = control<QPlainTextEdit>("Memo1");
    memo->clear();
    for (int i = 1; i <= 10050; ++i)
        emit window->link().monitorLine(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(memo->document()->blockCount(), 10000);
    EXPECT_EQ(memo->document()->firstBlock().text(), QStringLiteral("line 51"));
    EXPECT_EQ(memo->document()->lastBlock().text(), QStringLiteral("line 10050"));
}

TEST_F(MenuWindow, MonitorFollowsTheNewestLineUnlessScrolledUp)
{
    auto *memo = control<QPlainTextEdit>("Memo1");
    QScrollBar *bar = memo->verticalScrollBar();
    // Without the check for a positive maximum, a pane that does not overflow would pass as being
    // at its end, with 0 equal to 0.
    const auto atEnd = [&] {
        return bar->maximum() > 0 && bar->value() == bar->maximum();
    };
    for (int i = 0; i < 40; ++i)
        emit window->link().monitorLine(QStringLiteral("get_data get --type mea %1").arg(i));
    // The settings line is wider than the pane: the horizontal bar comes in and narrows the view.
    emit window->link().monitorLine(QString(536, u'A'));
    // Lets pending layout and scroll bar updates finish before the values are read.
    QApplication::processEvents();
    EXPECT_TRUE(atEnd()) << bar->value() << " of " << bar->maximum();
    // These wide lines arrive with the horizontal bar already in place, unlike the first one,
    // which brings it in.
    for (int i = 0; i < 5; ++i)
        emit window->link().monitorLine(QString(536, u'B'));
    QApplication::processEvents();
    EXPECT_TRUE(atEnd()) << bar->value() << " of " << bar->maximum();

    // The operator scrolls up: new lines no longer move the view.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    const int kept = bar->value();
    // If the view had not left the end, the following lines would rightly move it and the check
    // below would mean nothing.
    ASSERT_LT(kept, bar->maximum());
    for (int i = 0; i < 5; ++i)
        emit window->link().monitorLine(QStringLiteral("quit"));
    QApplication::processEvents();
    // The test has added 40 + 1 + 5 + 5 = 51 lines by now, far from the bound of 10000, so its
    // lines push none out at the top and a resting view keeps its value.
    EXPECT_EQ(bar->value(), kept);

    // Back at the end, it follows again.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    emit window->link().monitorLine(QString(536, u'C'));
    QApplication::processEvents();
    EXPECT_TRUE(atEnd()) << bar->value() << " of " << bar->maximum();
}

} // namespace
