// The main menu's own actions: tab switching, the TechData view, the about panel and leaving the program,
// with the question before a close would drop queued writes.
#include "TForm1.h"

#include "ControlLookup.h"
#include "Guard.h"
#include "TagTable.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The Setting entries; each Tag is its tab's index in PDU_Setting.
constexpr const char *TabItems[] = {
        "MenuItem45", "MenuItem26", "MenuItem11", "MenuItem14", "MenuItem13", "MenuItem18",
        "MenuItem12", "MenuItem35", "MenuItem15", "MenuItem36", "MenuItem37", "MenuItem34",
};

// Equal to the position buildAboutPanel gives the panel.
constexpr QPoint AboutPanelPlace {165, 123};

} // namespace

// Needs the finished layout, since it finds its controls by object name.
void TForm1::connectMenus()
{
    for (const char *name : TabItems) {
        QAction *item = findControl<QAction>(this, QString::fromLatin1(name));
        // The lambda holds its own copy of the action pointer, so one handler serves all entries
        // and reads the Tag of the one chosen.
        connect(item, &QAction::triggered, this, guarded([this, item] { MenuPDU_TabClick(item); }));
    }
    connect(findControl<QAction>(this, QStringLiteral("MenuItem21")), &QAction::triggered, this,
            guarded(this, &TForm1::MenuItem21Click));
    // "About" and the panel's "Close" button run the same handler because it toggles the panel.
    connect(findControl<QAction>(this, QStringLiteral("MenuItem23")), &QAction::triggered, this,
            guarded(this, &TForm1::BB3Click));
    connect(findControl<QPushButton>(this, QStringLiteral("BB3")), &QPushButton::clicked, this,
            guarded(this, &TForm1::BB3Click));
    connect(findControl<QAction>(this, QStringLiteral("MenuItem8")), &QAction::triggered, this,
            guarded(this, &TForm1::MenuItem8Click));
    // Nothing has been triggered yet, so the check mark is applied once by hand.
    findControl<QGroupBox>(this, QStringLiteral("GroupBox27"))
            ->setVisible(findControl<QAction>(this, QStringLiteral("MenuItem21"))->isChecked());
    setUpMonitor();
}

// An object without a Tag property would yield 0 and so select the first tab.
void TForm1::MenuPDU_TabClick(QObject *sender)
{
    m_pduSetting->setCurrentIndex(sender->property("Tag").toInt());
}

void TForm1::MenuItem21Click()
{
    // The entry is checkable: choosing it has already inverted its check mark.
    findControl<QGroupBox>(this, QStringLiteral("GroupBox27"))
            ->setVisible(findControl<QAction>(this, QStringLiteral("MenuItem21"))->isChecked());
}

void TForm1::BB3Click()
{
    m_panel4->move(AboutPanelPlace);
    // isHidden looks at the panel's own flag, whereas isVisible would also be false while the
    // window itself is not shown.
    if (m_panel4->isHidden()) {
        m_panel4->show();
        m_panel4->raise();
    } else {
        m_panel4->hide();
    }
}

// close() sends the window a close event, as its title bar button does, so the close can still be
// refused.
void TForm1::MenuItem8Click()
{
    close();
}

// Walks the queue from its head without removing anything; an empty queue gives 0. Entries whose
// Tag is unknown or not a write are skipped, so a write, a read and an unknown Tag count as 1.
int TForm1::queuedWrites() const
{
    int writes = 0;
    for (const T_Command *entry = m_link.GetCommandFromQueue(); entry; entry = entry->Next.get()) {
        const TagEntry *known = TagTable::find(entry->Tag);
        if (known && known->kind == TagKind::Write)
            ++writes;
    }
    return writes;
}

bool TForm1::confirmCloseWithQueuedWrites()
{
    const int writes = queuedWrites();
    if (writes == 0)
        return true;
    const QString text = writes == 1
            ? QStringLiteral("1 write to the device is still queued and would be lost. Close anyway?")
            : QStringLiteral("%1 writes to the device are still queued and would be lost. Close anyway?")
                      .arg(writes);
    QMessageBox question(QMessageBox::Question, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                         this);
    question.setObjectName(QStringLiteral("ExitQuestion"));
    question.setDefaultButton(QMessageBox::No);
    // The question holds the scheduler: were the queue to run under it, the writes it calls lost would
    // reach the device while the operator reads it.
    const bool ticking = m_link.Timer3().isActive();
    m_link.stopScheduler();
    const bool closing = question.exec() == QMessageBox::Yes;
    if (closing) {
        while (m_link.CommandInQueue() > 0)
            m_link.ClearCommandQueue();
    } else if (ticking) {
        m_link.startScheduler();
    }
    return closing;
}
