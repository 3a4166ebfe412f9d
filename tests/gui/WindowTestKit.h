#pragma once
// Helpers of the main-window tests: a window with fast timings and a watcher that answers message boxes,
// so that a test records what the operator would have been told instead of waiting on a modal loop.

#include "TForm1.h"
#include "MessageBox.h"

#include "ControlLookup.h"
#include "Shape.h"
#include "support/FastTiming.h"
#include "support/TestDevice.h"
#include "tabs/TabKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace WindowTestKit {

// Shows the window as the program does, but keeps the start-up unlock dialog from opening: the window's
// own tests have no address book to unlock.
inline bool showWithoutUnlock(TForm1 &window)
{
    window.show();
    if (auto *timer12 = window.findChild<QTimer *>(QStringLiteral("Timer12")))
        timer12->stop();
    return QTest::qWaitForWindowExposed(&window);
}

// What opening the test device from the address book leaves: the connection box shown and typed into
// (the password box holds only a mask) and the stored password given to the link.
inline void typeDeviceIntoConnectionBox(TForm1 &window, const TestDevice &device, const QString &passwordMask)
{
    window.AccessCredentialsShow(true);
    const std::pair<const char *, QString> box[] = {{"Edit24", device.address()},
                                                    {"Edit34", QString::number(device.port())},
                                                    {"Edit22", device.login},
                                                    {"Edit23", passwordMask}};
    for (const auto &[name, text] : box)
        QTest::keyClicks(findControl<QLineEdit>(&window, QString::fromLatin1(name)), text);
    window.link().setDevicePassword(device.password);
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

// ---- Display tests on one window ----

// One window for a whole test suite (building it is the slow part); every test starts from ClearForm.
class SharedWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { window = new TForm1(fastTiming()); }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }
    void SetUp() override { window->ClearForm(); }

    static inline TForm1 *window = nullptr;
};

// ---- Tab pages on their own ----

// A page as the window gives it to a tab builder: 656 x 396 in the window's font.
inline std::unique_ptr<QWidget> makePage(void (*build)(QWidget *))
{
    auto page = std::make_unique<QWidget>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    page->setFont(font);
    page->resize(656, 396);
    build(page.get());
    return page;
}

// The group boxes of the page lie on it, and every shown control inside its group.
inline void expectGroupsFitThePage(QWidget *page)
{
    const QRect pageRect(0, 0, page->width(), page->height());
    for (QGroupBox *box : page->findChildren<QGroupBox *>()) {
        if (box->parentWidget() == page) {
            EXPECT_TRUE(pageRect.contains(box->geometry())) << box->objectName().toStdString();
        }
        const QRect inner(0, 0, box->width(), box->height());
        for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden()) {
                EXPECT_TRUE(inner.contains(child->geometry()))
                        << box->objectName().toStdString() << "/" << child->objectName().toStdString();
            }
    }
}

// No two shown controls of the page or of one group overlap, unless one is a shape (a band or frame
// behind controls).
inline void expectNoOverlaps(QWidget *page)
{
    QList<QWidget *> parents = {page};
    for (QGroupBox *box : page->findChildren<QGroupBox *>())
        parents.append(box);
    for (QWidget *parent : parents) {
        QList<QWidget *> controls;
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<TShape *>(child) && !child->isHidden())
                controls.append(child);
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                        << parent->objectName().toStdString() << ": "
                        << controls[i]->objectName().toStdString() << " '"
                        << controls[i]->property("text").toString().toStdString() << "' and "
                        << controls[j]->objectName().toStdString() << " '"
                        << controls[j]->property("text").toString().toStdString() << "'";
    }
}

// Every caption, title and value text is wide and high enough to be read whole; dotted and MAC
// addresses fit their edits.
inline void expectTextsReadable(QWidget *page)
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
        const int indicator = qobject_cast<QRadioButton *>(button) ? 22 : 8;
        EXPECT_LE(fm.horizontalAdvance(button->text()) + indicator, button->width())
                << button->text().toStdString();
    }
    for (QGroupBox *box : page->findChildren<QGroupBox *>()) {
        const QFontMetrics fm(box->font());
        EXPECT_LE(fm.horizontalAdvance(box->title()) + 16, box->width()) << box->title().toStdString();
    }
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        const int t = TabKit::tag(edit);
        const QString widest = t == 2 ? QStringLiteral("00:00:00:00:00:00")
                : (t == 3 || t == 4)  ? QStringLiteral("255.255.255.255")
                                      : QString();
        if (widest.isEmpty())
            continue;
        const QFontMetrics fm(edit->font());
        EXPECT_LE(fm.horizontalAdvance(widest) + 8, edit->width()) << edit->objectName().toStdString();
    }
}

// A list group of the row editors: its rows and the controls named prefix + row.
struct ListCase
{
    void (*build)(QWidget *);
    const char *group;
    const char *shape;
    int rows;
    std::vector<const char *> rowPrefixes;
};

// The case's name in test listings.
inline void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.group;
}

inline std::string listCaseName(const ::testing::TestParamInfo<ListCase> &info)
{
    return info.param.group;
}

// Row shapes on the 33-pixel pitch across the group, every row control inside its row's band, no row
// beyond the last.
inline void expectRowsOnThePitch(const ListCase &c)
{
    auto page = makePage(c.build);
    auto *box = findControl<QGroupBox>(page.get(), QString::fromLatin1(c.group));
    for (int n = 1; n <= c.rows; ++n) {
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
    EXPECT_EQ(box->findChild<TShape *>(QString::fromLatin1(c.shape) + QString::number(c.rows + 1)), nullptr);
}

// Children come row by row (the walk of the group follows this order), each row with its shape first;
// every control below the column headers lies inside a band, and each row has one number or parameter
// label besides its named controls.
inline void expectChildOrderIsRowOrder(const ListCase &c)
{
    auto page = makePage(c.build);
    auto *box = findControl<QGroupBox>(page.get(), QString::fromLatin1(c.group));
    int lastRow = 0;
    std::vector<int> perRow(c.rows + 1, 0);
    for (QObject *child : box->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->y() < 24) {
            EXPECT_TRUE(!w || qobject_cast<QLabel *>(w)) << "only column headers above the rows";
            continue;
        }
        const int row = (w->y() - 24) / 33 + 1;
        EXPECT_LE(w->y(), 24 + 33 * (row - 1) + 30) << w->objectName().toStdString() << " between bands";
        EXPECT_GE(row, lastRow) << w->objectName().toStdString();
        if (row != lastRow) {
            EXPECT_TRUE(qobject_cast<TShape *>(w)) << "row " << row << " starts with its shape";
        }
        lastRow = row;
        ASSERT_LE(row, c.rows);
        ++perRow[row];
    }
    EXPECT_EQ(lastRow, c.rows);
    for (int n = 1; n <= c.rows; ++n)
        EXPECT_EQ(perRow[n], int(c.rowPrefixes.size()) + 2) << "row " << n;
}

// The four step buttons (Tags 5..8) level with an editor label, left to right.
inline std::vector<QPushButton *> stepButtonsBeside(const QLabel *label)
{
    std::vector<QPushButton *> buttons;
    const int middle = label->geometry().center().y();
    for (QPushButton *b : label->parentWidget()->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        const int t = TabKit::tag(b);
        if (t >= 5 && t <= 8 && b->y() <= middle && b->geometry().bottom() >= middle)
            buttons.push_back(b);
    }
    std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    return buttons;
}

// "<<", "<", ">", ">>" with Tags 8, 7, 5, 6, two on the label's left and two on its right.
inline void expectStepButtons(const QLabel *label)
{
    const std::vector<QPushButton *> buttons = stepButtonsBeside(label);
    ASSERT_EQ(buttons.size(), 4u) << label->objectName().toStdString();
    const char *captions[4] = {"<<", "<", ">", ">>"};
    const int tags[4] = {8, 7, 5, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->text(), QString::fromLatin1(captions[i]));
        EXPECT_EQ(TabKit::tag(buttons[i]), tags[i]);
        EXPECT_TRUE(buttons[i]->objectName().startsWith(QStringLiteral("BitBtn")));
    }
    EXPECT_LT(buttons[1]->geometry().right(), label->x());
    EXPECT_GT(buttons[2]->x(), label->geometry().right());
}

} // namespace WindowTestKit
