#pragma once
// Helpers of the address-book window tests: a main window in a working folder of its own (config.dat
// lives there), book files written with the book's own writer, and modal dialogs answered from a timer.

#include "TForm1.h"
#include "WindowTestKit.h"
#include "book/UnlockDialog.h"

#include "AddrBook.h"
#include "BookFile.h"
#include "ControlLookup.h"
#include "support/RowNames.h"
#include "support/Wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace BookKit {

using RowNames::PrintTo;
using RowNames::RowName;

struct Rec
{
    int id;
    int parentId;
    const char *name;
    const char *kind;
    const char *address = "";
    int port = 0;
    const char *login = "";
    const char *password = "";
};

inline TAddrBookList makeBook(const std::vector<Rec> &records)
{
    TAddrBookList book;
    for (const Rec &r : records) {
        TAddrBookRec &record = book.append();
        record.Id = r.id;
        record.ParentId = r.parentId;
        record.setName(QString::fromLatin1(r.name));
        record.setKind(QString::fromLatin1(r.kind));
        record.setAddress(QString::fromLatin1(r.address));
        record.Port = r.port;
        record.setLogin(QString::fromLatin1(r.login));
        record.setPassword(QString::fromLatin1(r.password));
    }
    return book;
}

inline void writeBook(const QString &fileName, const QString &password, const std::vector<Rec> &records)
{
    SaveTree(makeBook(records), password, fileName);
}

inline QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The book a file holds under a password; BookLoaded false when the marker does not match.
inline BookLoadResult readBook(const QString &fileName, const QString &password)
{
    QString p = password;
    return LoadTree(p, fileName, [](const QString &, int) {});
}

inline QStringList names(const TAddrBookList &book)
{
    QStringList result;
    for (const TAddrBookRec &r : book)
        result.append(r.Name);
    return result;
}

// Runs action on the first visible top-level widget of type Dialog as soon as one is shown (polled from
// single-shot timers, so that it also runs inside the dialog's own modal loop).
template<class Dialog>
void whenShown(std::function<void(Dialog *)> action, int attempts = 1000)
{
    QTimer::singleShot(5, [action, attempts] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<Dialog *>(w); dialog && dialog->isVisible()) {
                action(dialog);
                return;
            }
        }
        if (attempts > 0)
            whenShown<Dialog>(action, attempts - 1);
    });
}

// Types text key by key, also characters that have no key of their own (QTest::keyClicks takes ASCII).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The message boxes answered so far, from a mark on.
class MessageLog
{
public:
    using Seen = WindowTestKit::MessageBoxWatcher::Seen;
    QList<Seen> seen() const { return m_watcher.seen().mid(m_mark); }
    QStringList texts() const { return m_watcher.texts().mid(m_mark); }
    // Forgets what was seen so far.
    void seenClear() { m_mark = m_watcher.seen().size(); }

private:
    WindowTestKit::MessageBoxWatcher m_watcher;
    qsizetype m_mark = 0;
};

// A main window with fast timings, in a temporary working folder, its message boxes answered.
class BookWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    }

    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(m_previousFolder);
    }

    TForm1 &makeForm()
    {
        form = std::make_unique<TForm1>(fastTiming());
        form->connectAddressBook();
        return *form;
    }

    // Shows the window and lets the test answer the login dialog; returns once the unlock has run.
    void showAndAnswer(std::function<void(TForm4 *)> answer)
    {
        if (!form)
            makeForm();
        whenShown<TForm4>(answer);
        const qsizetype before = messages.seen().size();
        form->show();
        // The unlock ends with a message, the window closed, or both.
        ASSERT_TRUE(waitUntil([&] {
            return QApplication::activeModalWidget() == nullptr
                    && (messages.seen().size() > before || !form->isVisible());
        }));
    }

    // The start-up unlock with the given password typed and "Enter" pressed.
    void unlock(const QString &password)
    {
        showAndAnswer([password](TForm4 *dialog) {
            typeText(dialog->Edit102(), password);
            click(dialog->defaultButton());
        });
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    template<class T>
    T *control(const char *name)
    {
        return findControl<T>(form.get(), QString::fromLatin1(name));
    }
    QTreeWidget *tree() { return control<QTreeWidget>("TreeView1"); }
    QTreeWidgetItem *root() { return tree()->topLevelItem(0); }
    // The child of a node with this text, nullptr when there is none.
    static QTreeWidgetItem *child(QTreeWidgetItem *node, const QString &text)
    {
        for (int i = 0; node && i < node->childCount(); ++i) {
            if (node->child(i)->text(0) == text)
                return node->child(i);
        }
        return nullptr;
    }
    static QStringList childTexts(QTreeWidgetItem *node)
    {
        QStringList texts;
        for (int i = 0; node && i < node->childCount(); ++i)
            texts.append(node->child(i)->text(0));
        return texts;
    }
    void clickNode(QTreeWidgetItem *node)
    {
        tree()->scrollToItem(node);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(node).center());
    }
    void doubleClickNode(QTreeWidgetItem *node)
    {
        tree()->scrollToItem(node);
        // A double click is a press, a release, then the double-click press and its release.
        const QPoint at = tree()->visualItemRect(node).center();
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, at);
    }
    // Chooses a menu item as the operator does: from the event loop, so that a failure reaches the
    // application's error handler. Returns once the item's handler has ended.
    void chooseMenuItem(const char *name)
    {
        QAction *action = control<QAction>(name);
        bool done = false;
        QTimer::singleShot(0, form.get(), [action, &done] {
            const auto finished = qScopeGuard([&done] { done = true; });
            action->trigger();
        });
        ASSERT_TRUE(waitUntil([&] { return done && QApplication::activeModalWidget() == nullptr; }));
    }
    void clickButton(const char *name) { click(control<QPushButton>(name)); }
    void typeInto(const char *name, const QString &text)
    {
        QLineEdit *edit = control<QLineEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    QString text(const char *name) { return control<QLineEdit>(name)->text(); }

    MessageLog messages;
    std::unique_ptr<TForm1> form;

private:
    QTemporaryDir m_dir;
    QString m_previousFolder;
};

} // namespace BookKit
