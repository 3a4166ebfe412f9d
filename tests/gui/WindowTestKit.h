#pragma once
// Helpers of the main-window tests: a window with fast timings and a watcher that answers message boxes,
// so that a test records what the operator would have been told instead of waiting on a modal loop.

#include "TForm1.h"
#include "TForm8.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace WindowTestKit {

// Scheduler and pauses fast enough for a test; autorefresh periods are scaled only when asked for.
inline LinkTiming fastTiming(double autorefreshScale = 1.0)
{
    LinkTiming timing;
    timing.schedulerTickMs = 10;
    timing.pauseMs = 70;
    timing.skipMs = 10;
    timing.connectTimeoutMs = 2000;
    timing.loginDialogDelayMs = 20;
    timing.autorefreshScale = autorefreshScale;
    return timing;
}

// Shows the window as the program does, but keeps the start-up unlock dialog from opening: the window's
// own tests have no address book to unlock.
inline bool showWithoutUnlock(TForm1 &window)
{
    window.show();
    if (auto *timer12 = window.findChild<QTimer *>(QStringLiteral("Timer12")))
        timer12->stop();
    return QTest::qWaitForWindowExposed(&window);
}

// Which icon of the list a box shows: 0..2, or -1 when none.
inline int iconKind(const TForm8 *box)
{
    const auto *image = box->findChild<QLabel *>(QStringLiteral("Image1"));
    const QImage shown = image->pixmap().toImage();
    const QList<QPixmap> &icons = TForm8::ImageList1();
    for (int kind = 0; kind < icons.size(); ++kind) {
        if (!shown.isNull() && shown == icons.at(kind).toImage())
            return kind;
    }
    return -1;
}

inline QString boxText(const TForm8 *box)
{
    return box->findChild<QLabel *>(QStringLiteral("Label1"))->text();
}

inline QList<TForm8 *> visibleBoxes()
{
    QList<TForm8 *> boxes;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<TForm8 *>(w); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

// Closes every message box as soon as it is shown, with its own "Close" button, and keeps its text and
// icon kind.
class MessageBoxWatcher
{
public:
    struct Seen
    {
        QString text;
        int kind;
    };

    MessageBoxWatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (TForm8 *box : visibleBoxes()) {
                m_seen.append({boxText(box), iconKind(box)});
                box->findChild<QPushButton *>(QStringLiteral("BitBtn96"))->click();
            }
        });
        m_timer.start();
    }

    const QList<Seen> &seen() const { return m_seen; }
    QStringList texts() const
    {
        QStringList texts;
        for (const Seen &s : m_seen)
            texts.append(s.text);
        return texts;
    }

private:
    QTimer m_timer;
    QList<Seen> m_seen;
};

} // namespace WindowTestKit
