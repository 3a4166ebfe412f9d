// The main menu's own actions (tab switching, TechData, the about panel, Exit with its question) and the
// command-line monitor's bound and scrolling.
#include "TForm1.h"
#include "WindowTestKit.h"

#include "ControlLookup.h"
#include "support/Wait.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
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

#include <gtest/gtest.h>

#include <optional>

using namespace WindowTestKit;

namespace {

class MenuWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm1>(fastTiming(WindowTestsTickMs));
        window->link().stopScheduler();
        ASSERT_TRUE(showWithoutUnlock(*window));
    }
    void TearDown() override
    {
        while (window->link().CommandInQueue() > 0)
            window->link().ClearCommandQueue();
    }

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
        EXPECT_EQ(pages->currentIndex(), control<QAction>(e.item)->property("Tag").toInt()) << e.item;
        EXPECT_EQ(pages->tabText(pages->currentIndex()), QLatin1String(e.tab)) << e.item;
    }
}

TEST_F(MenuWindow, ShowTechDataTogglesTheGroupWithItsCheckMark)
{
    auto *item = control<QAction>("MenuItem21");
    auto *group = control<QGroupBox>("GroupBox27");
    EXPECT_FALSE(item->isChecked());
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
    panel->move(0, 0);
    trigger("MenuItem23");
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->pos(), QPoint(165, 123));
    trigger("MenuItem23");
    EXPECT_TRUE(panel->isHidden());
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
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (box && box->isVisible() && box->objectName() == QLatin1String("ExitQuestion")) {
                    texts.append(box->text());
                    box->button(answer)->click();
                }
            }
        });
        m_timer.start();
    }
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
    for (const Case c : {Case {QMessageBox::No, false}, Case {QMessageBox::Yes, true}}) {
        ASSERT_TRUE(window->isVisible());
        while (window->link().CommandInQueue() > 0)
            window->link().ClearCommandQueue();
        window->link().PutCommandToQueue(QStringLiteral("set_soft"),
                                         QStringLiteral("set soft ") + QString(32, u'0'));
        window->link().PutCommandToQueue(QStringLiteral("delay"), QStringLiteral("7s"));
        window->link().PutCommandToQueue(QStringLiteral("get_sett"), QStringLiteral("get --type set"));
        window->link().PutCommandToQueue(QStringLiteral("set_reset"), QStringLiteral("reset"));
        ExitQuestionAnswer answer(c.answer);
        trigger("MenuItem8");
        ASSERT_EQ(answer.texts.size(), 1);
        EXPECT_EQ(answer.texts.first(),
                  QStringLiteral("2 writes to the device are still queued and would be lost. Close anyway?"));
        EXPECT_EQ(window->isVisible(), !c.closes);
        // A refused close keeps the queue as it was; a close drops the head entry with the window's state.
        EXPECT_EQ(window->link().CommandInQueue(), c.closes ? 3 : 4);
    }
}

TEST_F(MenuWindow, ExitWithOnlyReadsQueuedClosesWithoutAsking)
{
    window->link().PutCommandToQueue(QStringLiteral("get_sett"), QStringLiteral("get --type set"));
    ExitQuestionAnswer answer(QMessageBox::No);
    trigger("MenuItem8");
    EXPECT_TRUE(answer.texts.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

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
    const auto atEnd = [&] {
        return bar->maximum() > 0 && bar->value() == bar->maximum();
    };
    for (int i = 0; i < 40; ++i)
        emit window->link().monitorLine(QStringLiteral("get_data get --type mea %1").arg(i));
    // The settings line is wider than the pane: the horizontal bar comes in and narrows the view.
    emit window->link().monitorLine(QString(536, u'A'));
    QApplication::processEvents();
    EXPECT_TRUE(atEnd()) << bar->value() << " of " << bar->maximum();
    for (int i = 0; i < 5; ++i)
        emit window->link().monitorLine(QString(536, u'B'));
    QApplication::processEvents();
    EXPECT_TRUE(atEnd()) << bar->value() << " of " << bar->maximum();

    // The operator scrolls up: new lines no longer move the view.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    const int kept = bar->value();
    ASSERT_LT(kept, bar->maximum());
    for (int i = 0; i < 5; ++i)
        emit window->link().monitorLine(QStringLiteral("quit"));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), kept);

    // Back at the end, it follows again.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    emit window->link().monitorLine(QString(536, u'C'));
    QApplication::processEvents();
    EXPECT_TRUE(atEnd()) << bar->value() << " of " << bar->maximum();
}

} // namespace
