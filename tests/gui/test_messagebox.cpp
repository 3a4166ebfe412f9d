// The message box: its icons, its size, how it closes, and the one box that counts the messages coming
// while it is open.
#include "TForm1.h"
#include "MessageBox.h"
#include "WindowTestKit.h"

#include "ControlLookup.h"
#include "ErrorHandler.h"
#include "support/TestDevice.h"
#include "support/WindowProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace WindowTestKit;
using namespace WindowProbe;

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
    TForm1 owner(fastTiming());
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
    TForm1 window(fastTiming());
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

// Times a message was written to the monitor as the handler writes its known errors.
int timedLines(const TForm1 &window, const QString &message)
{
    const QRegularExpression timed(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:")
                                   + QRegularExpression::escape(message) + QLatin1Char('$'));
    return int(monitorLines(window).filter(timed).size());
}

QString moreMessages(int count)
{
    return count == 1 ? QStringLiteral("1 more message: see the command line monitor")
                      : QStringLiteral("%1 more messages: see the command line monitor").arg(count);
}

// Messages and exceptions that come while a box is open open no box on top of it: each goes to the
// monitor once, with its time, the open box counts them, and the handler's actions still run. Once the
// box is closed, the next message opens a box of its own.
TEST(ShowKeltaMessage, MessagesWhileABoxIsOpenAreCountedInItAndLogged)
{
    TForm1 window(fastTiming());
    ASSERT_TRUE(showWithoutUnlock(window));
    window.link().stopScheduler();
    for (int i = 0; i < 3; ++i)
        window.link().PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    monitor(window)->clear();

    // A watchdog so that a fault shows as a failure, not a hang: every box still open is closed.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        for (TForm8 *box : visibleBoxes())
            box->reject();
    });
    watchdog.start(2000);

    QStringList shownTexts;
    bool checked = false;
    QTimer::singleShot(20, &window, [&] {
        const QList<TForm8 *> open = visibleBoxes();
        ASSERT_EQ(open.size(), 1);
        TForm8 *box = open.first();
        reportException(EIdConnClosedGracefully(QStringLiteral("Connection Closed Gracefully.")));
        shownTexts << boxText(box);
        window.ShowKeltaMessage(QStringLiteral("Set IP Address"), 1);
        reportException(EConvertError(QStringLiteral("'x' is not a valid integer value")));
        reportException(EIdSocketError(QStringLiteral("Socket Error # 10061")));
        shownTexts << boxText(box);

        EXPECT_EQ(visibleBoxes(), QList<TForm8 *> {box});
        EXPECT_EQ(iconKind(box), 2);
        // The actions of the known classes: processing stopped, then the queue cleared.
        EXPECT_FALSE(window.link().QueueRunning);
        EXPECT_EQ(window.link().CommandInQueue(), 0);
        for (const char *message : {"Connection Closed Gracefully.", "Set IP Address",
                                    "'x' is not a valid integer value", "Socket Error # 10061"}) {
            EXPECT_EQ(timedLines(window, QString::fromLatin1(message)), 1) << message;
        }
        checked = true;
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("BitBtn96")), Qt::LeftButton);
    });
    window.ShowKeltaMessage(QStringLiteral("Import process completed successfully."), 2);
    ASSERT_TRUE(checked);
    ASSERT_EQ(shownTexts.size(), 2);
    const QString first = QStringLiteral("Import process completed successfully.\n\n");
    EXPECT_EQ(shownTexts.at(0).toStdString(), (first + moreMessages(1)).toStdString());
    EXPECT_EQ(shownTexts.at(1).toStdString(), (first + moreMessages(4)).toStdString());
    EXPECT_TRUE(visibleBoxes().isEmpty());
    EXPECT_EQ(window.Form8(), nullptr);

    // The next message opens a new box, which starts counting afresh.
    QString nextText;
    QTimer::singleShot(20, &window, [&] {
        const QList<TForm8 *> open = visibleBoxes();
        ASSERT_EQ(open.size(), 1);
        nextText = boxText(open.first());
        QTest::keyClick(open.first(), Qt::Key_Escape);
    });
    reportException(EConvertError(QStringLiteral("'y' is not a valid integer value")));
    EXPECT_EQ(nextText, QStringLiteral("'y' is not a valid integer value"));
    // Shown in its own box, so not written to the monitor: the handler does not know the class.
    EXPECT_EQ(timedLines(window, QStringLiteral("'y' is not a valid integer value")), 0);
}

// A device that echoes each command: every echo is decoded as a reply line and fails. Polling goes on
// under the one box, which counts the rest; the next poll after it is closed opens a new one.
TEST(ShowKeltaMessage, DeviceFailingEveryReplyKeepsOneBoxOpen)
{
    TestDevice device;
    device.echoCommands = true;
    TForm1 window(fastTiming());
    ASSERT_TRUE(showWithoutUnlock(window));
    typeDeviceIntoConnectionBox(window, device, QStringLiteral("#####"));
    monitor(window)->clear();

    // Watches from a timer of its own: the most boxes open at once, each box's text when the poll has
    // run dry, then closes it (at the latest after ten seconds, so that a fault shows as a failure).
    int mostOpen = 0;
    QList<QPointer<TForm8>> boxes;
    QStringList finalTexts;
    QElapsedTimer sinceOpen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QList<TForm8 *> open = visibleBoxes();
        mostOpen = std::max(mostOpen, int(open.size()));
        for (TForm8 *box : open) {
            if (!boxes.contains(box)) {
                boxes.append(box);
                sinceOpen.start();
            }
        }
        const bool dry = window.link().CommandInQueue() == 0
                && monitorLines(window).contains(QStringLiteral("End of command get_pdu_date"));
        if (!open.isEmpty() && (dry || sinceOpen.elapsed() > 10000)) {
            finalTexts << boxText(open.last());
            for (TForm8 *box : open)
                box->findChild<QPushButton *>(QStringLiteral("BitBtn96"))->click();
        }
    });
    watch.start(5);

    for (int poll = 1; poll <= 2; ++poll) {
        monitor(window)->clear();
        QTest::mouseClick(findControl<QPushButton>(&window, QStringLiteral("BitBtn16")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return finalTexts.size() == poll; }, 15000)) << poll;
        EXPECT_EQ(mostOpen, 1);
        EXPECT_EQ(boxes.size(), poll);
        // Every read went out and ended, one box or not.
        const QStringList lines = monitorLines(window);
        for (const char *end : {"End of command get_data", "End of command get_events",
                                "End of command get_sett", "End of command get_pdu_date"}) {
            EXPECT_TRUE(lines.contains(QString::fromLatin1(end))) << end;
        }
        const QStringList text = finalTexts.last().split(QStringLiteral("\n\n"));
        ASSERT_EQ(text.size(), 2) << finalTexts.last().toStdString();
        EXPECT_EQ(text.at(1).toStdString(), moreMessages(3).toStdString()) << poll;
        // The three that were counted are in the monitor with their time, beside the session's own
        // events; the one shown is not.
        const QRegularExpression timedMessage(QStringLiteral(
                "^\\d\\d:\\d\\d:\\d\\d:(?!Status: |Connected to |Connection authenticated!|Disconnected!)"));
        const QStringList logged = lines.filter(timedMessage);
        EXPECT_EQ(logged.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
        for (const QString &line : logged)
            EXPECT_NE(line.mid(9).toStdString(), text.at(0).toStdString());
    }
}

// A message that the scheduler's own tick opens ("Set IP Address" from the connect checks) leaves the
// scheduler ticking while it is shown, as every other timer keeps running.
TEST(ShowKeltaMessage, SchedulerKeepsTickingWhileItsOwnMessageIsShown)
{
    TForm1 window(fastTiming());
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
