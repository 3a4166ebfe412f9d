#pragma once
// The address book as the main window holds it: the book, the current node and the tree.

#include "TForm1.h"

#include "AddrBook.h"
#include "BookFile.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTreeWidgetItem>

// What the main window keeps of the address book between its handlers.
struct TForm1::AddressBookState
{
    TAddrBookList book; // NodeListHead: book.root()
    TAddrBookRec *currentNode = &book.root(); // CurrentNode: the record the last tree operation chose
    QTreeWidgetItem *rootTreeNode = nullptr; // the "/" node
    bool bookLoaded = false;
    // config.dat was present at start-up but could not be read whole (it did not open, or a record was
    // broken): it may hold records the book in memory lacks, so no write replaces it ("Save Address", an
    // export to its path).
    // A successful import, which replaces the whole book and config.dat, clears it.
    bool bookFileUnread = false;
    QString sessionPassword; // the password config.dat is enciphered with during this run
    QString bookFileName = QString::fromLatin1(BookFile::ConfigFileName);

    // The device opened last with GetAddress: its stored password is what the login answers, whatever
    // record later tree operations make current. The display shows no other device's values.
    const TAddrBookRec *openedDevice = nullptr;
    // The password the mask in the password box stands for.
    QString maskedPassword;

    QMenu *ppMenu1 = nullptr;
    QTreeWidgetItem *editedNode = nullptr; // the node whose text editor is open
    bool connected = false;
};

// The book's messages go to the window's message box.
inline BookMessageSink bookMessageSink(TForm1 &window)
{
    return [&window](const QString &text, int kind) {
        window.ShowKeltaMessage(text, kind);
    };
}

// A node of TreeView1: the record it shows travels with it, and the tree sorts nodes by the compare rule.
class BookTreeItem : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    explicit BookTreeItem(TAddrBookRec *record)
        : QTreeWidgetItem(Type)
        , m_record(record)
    {
    }

    TAddrBookRec *record() const { return m_record; }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        return TForm1::TreeView1Compare(this, &other) < 0;
    }

private:
    TAddrBookRec *m_record;
};
