// The message box: its icons, its size, how it closes, and boxes opened on top of each other.
#include "TForm1.h"
#include "MessageBox.h"
#include "WindowTestKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace WindowTestKit;

namespace {

QColor pixel(int kind, int x, int y)
{
    return TForm8::ImageList1().at(kind).toImage().pixelColor(x, y);
}

bool reddish(const QColor &c)
{
    return c.alpha() > 200 && c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

TEST(MessageBoxIcons, ThreeSixteenPixelIconsInKindOrder)
{
    const QList<QPixmap> &icons = TForm8::ImageList1();
    ASSERT_EQ(icons.size(), 3);
    for (const QPixmap &icon : icons)
        EXPECT_EQ(icon.size(), QSize(16, 16));

    // 0: a red cross, crossing at the centre, transparent between its arms.
    EXPECT_TRUE(reddish(pixel(0, 8, 8)));
    EXPECT_EQ(pixel(0, 8, 1).alpha(), 0);
    // 1: a red disc with a white exclamation mark.
    EXPECT_TRUE(reddish(pixel(1, 3, 8)));
    EXPECT_TRUE(reddish(pixel(1, 12, 8)));
    EXPECT_EQ(pixel(1, 8, 6), QColor(Qt::white));
    EXPECT_EQ(pixel(1, 8, 12), QColor(Qt::white));
    EXPECT_EQ(pixel(1, 0, 0).alpha(), 0);
    // 2: a green tick on a transparent ground.
    const QColor tick = pixel(2, 6, 12);
    EXPECT_GT(tick.alpha(), 200);
    EXPECT_GT(tick.green(), 100);
    EXPECT_LT(tick.red(), 60);
    EXPECT_EQ(pixel(2, 1, 1).alpha(), 0);
    EXPECT_EQ(pixel(2, 13, 14).alpha(), 0);
}

class MessageBoxKind : public ::testing::TestWithParam<int>
{
};

TEST_P(MessageBoxKind, ShowsTheIconOfItsKind)
{
    TForm8 box(nullptr);
    box.setMessage(QStringLiteral("Set IP Address"), GetParam());
    EXPECT_EQ(iconKind(&box), GetParam());
    EXPECT_EQ(boxText(&box), QStringLiteral("Set IP Address"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxKind, ::testing::Values(0, 1, 2));

TEST(MessageBox, KindOutsideTheListShowsNoIcon)
{
    TForm8 box(nullptr);
    box.setMessage(QStringLiteral("x"), 7);
    EXPECT_EQ(iconKind(&box), -1);
    EXPECT_TRUE(box.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
}

TEST(MessageBox, CaptionControlsAndSize)
{
    TForm1 owner(fastTiming(WindowTestsTickMs));
    TForm8 box(&owner);
    box.setMessage(QStringLiteral("OK"), 2);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Notification"));
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(box.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("Image1"))->size(), QSize(34, 30));
    auto *close = box.findChild<QPushButton *>(QStringLiteral("BitBtn96"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    // A short text gets the minimum box.
    EXPECT_GE(box.width(), 250);
    EXPECT_GE(box.height(), 70);
    EXPECT_LT(box.width(), 300);

    // A longer text makes the box grow to hold it; a very long one wraps instead of growing without end.
    const QString longer =
            QStringLiteral("User Error #00950. Login mismatch, the login box holds another name");
    box.setMessage(longer, 1);
    const int grown = box.width();
    EXPECT_GT(grown, 300);
    auto *label = box.findChild<QLabel *>(QStringLiteral("Label1"));
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(longer));

    box.setMessage(QString(400, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("word ")), 1);
    EXPECT_LT(box.width(), 700);
    EXPECT_GT(box.height(), 90);
    // The button stays at the bottom right, below the text.
    box.show();
    QApplication::processEvents();
    EXPECT_GT(close->geometry().top(), label->geometry().bottom());
    EXPECT_GT(close->geometry().right(), box.width() - 20);
    box.hide();
}

TEST(MessageBox, EscAndCloseButtonEndTheModalLoopWithCancel)
{
    for (const bool useEsc : {true, false}) {
        TForm8 box(nullptr);
        box.setMessage(QStringLiteral("Password not correct !"), 1);
        bool wasShown = false;
        QTimer::singleShot(0, &box, [&] {
            wasShown = box.isVisible();
            if (useEsc)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("BitBtn96")), Qt::LeftButton);
        });
        EXPECT_EQ(box.exec(), QDialog::Rejected) << (useEsc ? "Esc" : "Close");
        EXPECT_TRUE(wasShown);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST(ShowKeltaMessage, IsModalCentredOnTheWindowAndReleasedAfterwards)
{
    TForm1 window(fastTiming(WindowTestsTickMs));
    ASSERT_TRUE(showWithoutUnlock(window));
    bool checked = false;
    QTimer::singleShot(0, &window, [&] {
        const QList<TForm8 *> boxes = visibleBoxes();
        ASSERT_EQ(boxes.size(), 1);
        TForm8 *box = boxes.first();
        checked = true;
        EXPECT_EQ(box, window.Form8());
        EXPECT_TRUE(box->isModal());
        EXPECT_EQ(box->parent(), &window);
        EXPECT_EQ(boxText(box), QStringLiteral("Import process completed successfully."));
        EXPECT_EQ(iconKind(box), 2);
        const QPoint offset = box->frameGeometry().center() - window.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    window.ShowKeltaMessage(QStringLiteral("Import process completed successfully."), 2);
    EXPECT_TRUE(checked);
    QApplication::processEvents();
    EXPECT_TRUE(window.findChildren<TForm8 *>().isEmpty());
    EXPECT_EQ(window.Form8(), nullptr);
}

// A timer-driven message while a box is open opens a second box on top; closing the upper one leaves the
// lower one open and working, and each call returns when its own box closes.
TEST(ShowKeltaMessage, NestedBoxesCloseIndependently)
{
    TForm1 window(fastTiming(WindowTestsTickMs));
    ASSERT_TRUE(showWithoutUnlock(window));
    QStringList events;
    const auto boxWithText = [](const QString &text) -> TForm8 * {
        for (TForm8 *box : visibleBoxes()) {
            if (boxText(box) == text)
                return box;
        }
        return nullptr;
    };

    // A watchdog so that a fault shows as a failure, not a hang.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        events << QStringLiteral("watchdog");
        for (TForm8 *box : visibleBoxes())
            box->reject();
    });
    watchdog.start(10000);

    QTimer::singleShot(20, &window, [&] {
        events << QStringLiteral("lower shown");
        QTimer::singleShot(20, &window, [&] {
            events << QStringLiteral("upper shown");
            EXPECT_EQ(visibleBoxes().size(), 2);
            TForm8 *upper = boxWithText(QStringLiteral("upper"));
            ASSERT_NE(upper, nullptr);
            EXPECT_EQ(iconKind(upper), 1);
            QTest::mouseClick(upper->findChild<QPushButton *>(QStringLiteral("BitBtn96")), Qt::LeftButton);
        });
        window.ShowKeltaMessage(QStringLiteral("upper"), 1);
        events << QStringLiteral("upper closed");
        // The lower box is still open and still answers its own button.
        TForm8 *lower = boxWithText(QStringLiteral("lower"));
        EXPECT_NE(lower, nullptr);
        EXPECT_EQ(visibleBoxes().size(), 1);
        QTimer::singleShot(20, &window, [&] {
            if (TForm8 *box = boxWithText(QStringLiteral("lower")))
                QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("BitBtn96")), Qt::LeftButton);
        });
    });
    window.ShowKeltaMessage(QStringLiteral("lower"), 2);
    events << QStringLiteral("lower closed");

    EXPECT_EQ(events,
              (QStringList {QStringLiteral("lower shown"), QStringLiteral("upper shown"),
                            QStringLiteral("upper closed"), QStringLiteral("lower closed")}));
    EXPECT_TRUE(visibleBoxes().isEmpty());
}

// A message that the scheduler's own tick opens ("Set IP Address" from the connect checks) leaves the
// scheduler ticking while it is shown, as every other timer keeps running.
TEST(ShowKeltaMessage, SchedulerKeepsTickingWhileItsOwnMessageIsShown)
{
    TForm1 window(fastTiming(WindowTestsTickMs));
    ASSERT_TRUE(showWithoutUnlock(window));
    window.AccessCredentialsShow(true); // an empty address box
    int ticks = 0;
    QObject::connect(&window.link(), &PduLink::queueRunningShown, [&] { ++ticks; });

    // Watches from a timer of its own: counts the ticks while the box is open, then closes it (at the
    // latest after two seconds, so that a fault shows as a failure, not a hang).
    int ticksAtOpen = -1;
    int ticksWhileOpen = 0;
    QString text;
    QElapsedTimer open;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QList<TForm8 *> boxes = visibleBoxes();
        if (boxes.isEmpty())
            return;
        if (ticksAtOpen < 0) {
            ticksAtOpen = ticks;
            text = boxText(boxes.first());
            open.start();
            return;
        }
        ticksWhileOpen = ticks - ticksAtOpen;
        if (ticksWhileOpen >= 5 || open.elapsed() > 2000)
            boxes.first()->findChild<QPushButton *>(QStringLiteral("BitBtn96"))->click();
    });
    watch.start(5);

    window.link().PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticksAtOpen >= 0 && visibleBoxes().isEmpty(); }, 5000));
    EXPECT_EQ(text, QStringLiteral("Set IP Address"));
    EXPECT_GE(ticksWhileOpen, 5);
    EXPECT_EQ(window.link().CommandInQueue(), 0);
}

} // namespace
