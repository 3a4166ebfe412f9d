// The address-book tree of the main window, the connection box it fills and writes back, and which
// record each operation makes current.
#include "TForm1.h"

#include "ControlLookup.h"
#include "book/AddressBookState.h"

#include "BookFlows.h"
#include "BookText.h"
#include "Conversions.h"
#include "Errors.h"
#include "Guard.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <utility>

namespace {

// The root's Id: it is neither renamed nor deleted.
constexpr std::int32_t RootId = 1;
// The port a new device gets when the port box does not read as a number.
constexpr int FallbackPort = 23;

// One entry of the tree's context menu. A null caption makes a separator, and a null handler is
// left unconnected, so a separator needs both to be null.
struct PopupItem
{
    const char *name;
    const char *caption; // nullptr: a separator
    void (TForm1::*handler)();
};
// Order matters: connectAddressBook adds the entries in this order and makes the first one the
// menu's default action, so GetAddress has to stay on top to match what a double click runs.
constexpr PopupItem PopupItems[] = {
        {"PpGetAddress", "GetAddress", &TForm1::BitBtn6Click},
        {"PpSeparator1", nullptr, nullptr},
        {"PpNewDevice", "New device", &TForm1::BitBtn5Click},
        {"PpNewGroup", "New group", &TForm1::BitBtn3Click},
        {"PpRename", "Rename", &TForm1::BitBtn7Click},
        {"PpDelete", "Delete", &TForm1::BitBtn9Click},
};

// Ties a control, looked up by its object name at run time, to a handler. A renamed control is not
// noticed by the compiler.
struct ButtonBinding
{
    const char *name;
    void (TForm1::*handler)();
};
constexpr ButtonBinding Buttons[] = {
        {"BB2", &TForm1::AddrBookSaveRecord}, {"BitBtn3", &TForm1::BitBtn3Click},
        {"BitBtn5", &TForm1::BitBtn5Click},   {"BitBtn7", &TForm1::BitBtn7Click},
        {"BitBtn9", &TForm1::BitBtn9Click},
};
constexpr ButtonBinding MenuItems[] = {
        {"MenuItem7", &TForm1::MenuItem7Click},
        {"MenuItem10", &TForm1::MenuItem10Click},
        {"MenuItem41", &TForm1::ChangePassword},
};

// The type is checked before the cast because a plain QTreeWidgetItem carries no record. Null and
// foreign nodes both give nullptr, so callers may pass the result of selectedNode() without
// testing it first.
const TAddrBookRec *itemRecord(const QTreeWidgetItem *node)
{
    if (!node || node->type() != BookTreeItem::Type)
        return nullptr;
    return static_cast<const BookTreeItem *>(node)->record();
}

// Whether the node or one of its ancestors shows the record.
bool showsOnPath(const QTreeWidgetItem *node, const TAddrBookRec *record)
{
    for (; node; node = node->parent()) {
        if (itemRecord(node) == record)
            return true;
    }
    return false;
}

// Whether the node is top or lies below it.
bool within(const QTreeWidgetItem *node, const QTreeWidgetItem *top)
{
    for (; node; node = node->parent()) {
        if (node == top)
            return true;
    }
    return false;
}

// Whether a group of this Id is open on the path from the root down to the node. Expanding another group
// of that Id there would list the same children again, and so on without end: a book whose records loop
// (a record inside its own branch, or duplicated Ids) shows such a group, but never expands it.
bool idOpenOnPath(const QTreeWidgetItem *node, std::int32_t id)
{
    for (; node; node = node->parent()) {
        if (const TAddrBookRec *record = itemRecord(node); record && record->Id == id)
            return true;
    }
    return false;
}

bool expandable(const TAddrBookRec &record, const QTreeWidgetItem *parent)
{
    return record.isGroup() && !idOpenOnPath(parent, record.Id);
}

// A node shows its record's name as stored, cut to the field's width.
void showName(QTreeWidgetItem *node, const TAddrBookRec &record)
{
    node->setText(0, record.Name);
    node->setToolTip(0, record.Name);
}

QTreeWidgetItem *newNode(TAddrBookRec &record, const QTreeWidgetItem *parent)
{
    auto *node = new BookTreeItem(&record);
    showName(node, record);
    node->setChildIndicatorPolicy(expandable(record, parent) ? QTreeWidgetItem::ShowIndicator
                                                             : QTreeWidgetItem::DontShowIndicator);
    return node;
}

} // namespace

// Stands in the password box for a stored password. Handlers recognise it by comparing the whole
// text, so the code that fills the box and the code that reads it must share this constant.
const QString TForm1::PasswordPlaceholder = QStringLiteral("#klszypyetum#$");

TForm1::AddressBookState &TForm1::bookState()
{
    return *m_addressBookState;
}

TAddrBookList &TForm1::addressBook()
{
    return bookState().book;
}

TAddrBookRec *TForm1::CurrentNode()
{
    return bookState().currentNode;
}

bool TForm1::BookLoaded()
{
    return bookState().bookLoaded;
}

QString TForm1::SessionPassword()
{
    return bookState().sessionPassword;
}

QString TForm1::BookFileName()
{
    return bookState().bookFileName;
}

void TForm1::connectAddressBook()
{
    AddressBookState &state = bookState();
    if (state.connected)
        return;
    state.connected = true;

    // No lines or button at the root: the book always shows "/" open. The selection is hidden while
    // the tree has no focus.
    m_treeView1->setRootIsDecorated(false);
    m_treeView1->setExpandsOnDoubleClick(true);
    QPalette palette = m_treeView1->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    m_treeView1->setPalette(palette);

    connect(m_treeView1, &QTreeWidget::itemExpanded, this, guarded(this, &TForm1::TreeView1Expanding));
    connect(m_treeView1, &QTreeWidget::itemCollapsed, this, guarded(this, &TForm1::TreeView1Collapsed));
    connect(m_treeView1, &QTreeWidget::itemSelectionChanged, this, guarded([this] {
                TreeView1SelectionChanged();
                TreeView1Change();
            }));
    connect(m_treeView1, &QTreeWidget::itemDoubleClicked, this, guarded([this] { BitBtn6Click(); }));
    // Confirmed or cancelled, the end of an edit stores the node's text.
    connect(m_treeView1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, guarded([this] {
                QTreeWidgetItem *node = std::exchange(bookState().editedNode, nullptr);
                if (node)
                    TreeView1EditingEnd(node);
            }));

    state.ppMenu1 = new QMenu(m_treeView1);
    state.ppMenu1->setObjectName(QStringLiteral("PpMenu1"));
    for (const PopupItem &item : PopupItems) {
        QAction *action = item.caption ? state.ppMenu1->addAction(QString::fromLatin1(item.caption))
                                       : state.ppMenu1->addSeparator();
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.handler)
            connect(action, &QAction::triggered, this, guarded(this, item.handler));
    }
    state.ppMenu1->setDefaultAction(state.ppMenu1->actions().constFirst());
    m_treeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_treeView1, &QWidget::customContextMenuRequested, this, guarded([this](const QPoint &position) {
                bookState().ppMenu1->popup(m_treeView1->viewport()->mapToGlobal(position));
            }));

    for (const ButtonBinding &binding : Buttons)
        connect(findControl<QPushButton>(this, QString::fromLatin1(binding.name)), &QPushButton::clicked,
                this, guarded(this, binding.handler));
    for (const ButtonBinding &binding : MenuItems)
        connect(findControl<QAction>(this, QString::fromLatin1(binding.name)), &QAction::triggered, this,
                guarded(this, binding.handler));
}

// ---- The tree ----

TAddrBookRec *TForm1::recordOf(const QTreeWidgetItem *node)
{
    // The cast only restores what itemRecord's return type took away: BookTreeItem holds a pointer
    // to a non-const record.
    return const_cast<TAddrBookRec *>(itemRecord(node));
}

// A node without a record leaves the current record as it was and returns nullptr, which the
// handlers take as the sign to stop.
TAddrBookRec *TForm1::makeCurrent(const QTreeWidgetItem *node)
{
    TAddrBookRec *record = recordOf(node);
    if (record)
        bookState().currentNode = record;
    return record;
}

// Walks the nodes that exist now. Children of a collapsed group have none, so nullptr means the
// record is not shown, not that it is missing from the book.
QTreeWidgetItem *TForm1::treeNodeOf(const TAddrBookRec *record)
{
    for (QTreeWidgetItemIterator it(m_treeView1); *it; ++it) {
        if (itemRecord(*it) == record)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *TForm1::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = m_treeView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

// Falls back to the first top-level node, which installBook makes the root. The result is still
// null when the tree is empty.
QTreeWidgetItem *TForm1::selectFirstNodeIfNone()
{
    if (!selectedNode() && m_treeView1->topLevelItemCount() > 0)
        m_treeView1->setCurrentItem(m_treeView1->topLevelItem(0));
    return selectedNode();
}

void TForm1::dropChildren(QTreeWidgetItem *node)
{
    // The node whose text editor is open may go with them.
    AddressBookState &state = bookState();
    if (state.editedNode && state.editedNode != node && within(state.editedNode, node))
        state.editedNode = nullptr;
    qDeleteAll(node->takeChildren());
}

void TForm1::TreeView1Expanding(QTreeWidgetItem *node)
{
    TAddrBookRec *group = recordOf(node);
    if (!group)
        return;
    // A node holds children only while it is expanded; whatever it still holds is rebuilt.
    dropChildren(node);
    if (!expandable(*group, node->parent()))
        return;
    TAddrBookList &book = addressBook();
    for (TAddrBookRec *record : book.children(*group)) {
        if (record != &book.root())
            node->addChild(newNode(*record, node));
    }
    node->sortChildren(0, Qt::AscendingOrder);
}

void TForm1::TreeView1Collapsed(QTreeWidgetItem *node)
{
    dropChildren(node);
    const TAddrBookRec *group = recordOf(node);
    if (!group || expandable(*group, node->parent()))
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Gives BookTreeItem its sort order. The kind comes from the record and the name from the node's
// text; a node without a record counts as having an empty kind.
int TForm1::TreeView1Compare(const QTreeWidgetItem *node1, const QTreeWidgetItem *node2)
{
    const TAddrBookRec *record1 = itemRecord(node1);
    const TAddrBookRec *record2 = itemRecord(node2);
    return CompareBookNodes(record1 ? record1->Kind : QString(), node1->text(0),
                            record2 ? record2->Kind : QString(), node2->text(0));
}

// Builds the path from the node upwards, then drops the leading slash: for C in B in A it goes
// "/C", "/B/C", "/A/B/C" and ends as "A/B/C". A null node gives an empty string.
QString TForm1::Path_(const QTreeWidgetItem *node)
{
    QString path;
    for (const QTreeWidgetItem *n = node; n; n = n->parent())
        path = QLatin1Char('/') + n->text(0) + path;
    if (!path.isEmpty())
        path.remove(0, 1);
    return path;
}

void TForm1::TreeView1SelectionChanged()
{
    findControl<QLineEdit>(this, QStringLiteral("Edit10"))->setText(Path_(selectedNode()));
}

void TForm1::TreeView1Change()
{
    selectFirstNodeIfNone();
}

// Makes the node's record current, then rebuilds the group: the node itself, or its parent when
// the node is a device. In the second case the node passed in is deleted, so callers must not
// touch it afterwards.
void TForm1::TreeView1Refresh(QTreeWidgetItem *node)
{
    const TAddrBookRec *record = makeCurrent(node);
    if (record && record->isDevice() && node->parent())
        node = node->parent();
    // The selection is remembered by record because the node showing it may be deleted below,
    // while the record stays in the book.
    const TAddrBookRec *selectedRecord = recordOf(selectedNode());
    {
        // Collapse and expand again without recursion: the group's children are rebuilt from the list.
        // The tree's own signals would run the same handlers a second time.
        const QSignalBlocker blocker(m_treeView1);
        // A selected child is deselected before it is deleted. Otherwise Qt could move the
        // selection to a neighbouring row, and the restoring step below, which needs an empty
        // selection, would be skipped.
        if (QTreeWidgetItem *selected = selectedNode(); selected && selected->parent() == node)
            clearTreeSelection();
        node->setExpanded(false);
        TreeView1Collapsed(node);
        node->setExpanded(true);
        TreeView1Expanding(node);
        // A selected node that was rebuilt stays selected; one whose record is gone leaves nothing selected.
        if (!selectedNode() && selectedRecord) {
            if (QTreeWidgetItem *again = treeNodeOf(selectedRecord))
                m_treeView1->setCurrentItem(again);
        }
    }
    // Done by hand since the tree's signals were blocked above. If nothing is selected by now,
    // TreeView1Change falls back to the first node.
    TreeView1SelectionChanged();
    TreeView1Change();
}

// Both are needed: clearing the selection alone leaves a current item, from which Qt can move on
// to another row when nodes are removed.
void TForm1::clearTreeSelection()
{
    m_treeView1->clearSelection();
    m_treeView1->setCurrentItem(nullptr);
}

void TForm1::installBook(TAddrBookList &&book, bool expandRoot)
{
    AddressBookState &state = bookState();
    {
        const QSignalBlocker blocker(m_treeView1);
        m_treeView1->clear();
        state.editedNode = nullptr;
        state.book = std::move(book);
        state.currentNode = &state.book.root();
        // The records of the old book are gone with it.
        state.openedDevice = nullptr;
        QTreeWidgetItem *root = newNode(state.book.root(), nullptr);
        root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        m_treeView1->addTopLevelItem(root);
        state.rootTreeNode = root;
        if (expandRoot) {
            root->setExpanded(true);
            TreeView1Expanding(root);
        }
    }
    TreeView1SelectionChanged();
}

// ---- Operations ----

void TForm1::BitBtn6Click()
{
    TAddrBookRec *record = makeCurrent(selectFirstNodeIfNone());
    if (!record || !record->isDevice())
        return;
    AddressBookState &state = bookState();

    // The display may hold another device's values: none of them may be written to this one.
    if (record != state.openedDevice)
        ClearForm();
    AccessCredentialsShow(true);
    m_edit22->setText(record->Login);
    m_edit23->setText(record->Password.isEmpty() ? QString() : PasswordPlaceholder);
    m_edit24->setText(record->Address);
    m_edit34->setText(QString::number(record->Port));
    state.openedDevice = record;
    state.maskedPassword = record->Password;
    m_link.setDevicePassword(record->Password);
    BitBtn13Click();
}

void TForm1::AddrBookSaveRecord()
{
    TAddrBookRec *record = makeCurrent(selectFirstNodeIfNone());
    if (!record)
        return;
    AddressBookState &state = bookState();

    const QString boxPassword = m_edit23->text();
    const bool masked = boxPassword == PasswordPlaceholder;
    // Whatever happens below, the box then shows the mask: it stands for the password just stored, or
    // for what the box held when there was nowhere to store it.
    const auto showMask = qScopeGuard([this] { m_edit23->setText(PasswordPlaceholder); });
    if (record->isGroup()) {
        if (!masked)
            state.maskedPassword = BookText::fit(boxPassword, TAddrBookRec::PasswordWidth);
        return;
    }

    // The port is read first: a port that does not read fails the save before anything is stored, so
    // no half-written record is left for the next save to write.
    const qint32 port = StrToInt(m_edit34->text());
    record->setLogin(m_edit22->text());
    if (!masked)
        record->setPassword(boxPassword);
    record->setAddress(m_edit24->text());
    record->Port = port;
    state.maskedPassword = record->Password;
    if (record == state.openedDevice)
        m_link.setDevicePassword(record->Password);

    if (mayReplaceBookFile(state.bookFileName))
        SaveTree(state.sessionPassword, state.bookFileName);
}

bool TForm1::mayReplaceBookFile(const QString &fileName)
{
    // Writing the book over a file that was not read whole would lose the records not read.
    const AddressBookState &state = bookState();
    if (!state.bookFileUnread || QFileInfo(fileName) != QFileInfo(state.bookFileName))
        return true;
    ShowKeltaMessage(BookMessages::bookFileNotSaved(state.bookFileName), 1);
    return false;
}

// Adds a record to the selected group, or to the group around a selected device. It changes the
// book in memory only; the file follows with a later SaveTree.
void TForm1::appendBookRecord(bool device)
{
    QTreeWidgetItem *node = selectFirstNodeIfNone();
    TAddrBookRec *parent = recordOf(node);
    if (!parent)
        return;
    if (parent->isDevice() && node->parent())
        parent = recordOf(node->parent());
    AddressBookState &state = bookState();
    state.currentNode = parent;

    TAddrBookRec &record = state.book.appendChild(*parent);
    if (device) {
        record.setName(QStringLiteral("New device"));
        record.setKind(QLatin1String(TAddrBookRec::DeviceKind));
        record.setAddress(m_edit24->text());
        record.setLogin(m_edit22->text());
        // The mask is no password: the device gets the stored one it stands for.
        const QString boxPassword = m_edit23->text();
        record.setPassword(boxPassword == PasswordPlaceholder ? state.maskedPassword : boxPassword);
        // A port box with "8080" gives the record 8080; with "abc" both the record and the box are
        // set to 23, so they agree.
        qint32 port = 0;
        if (TryStrToInt(m_edit34->text(), port)) {
            record.Port = port;
        } else {
            m_edit34->setText(QString::number(FallbackPort));
            record.Port = FallbackPort;
        }
    } else {
        record.setName(QStringLiteral("New group"));
        record.setKind(QLatin1String(TAddrBookRec::GroupKind));
    }
    // The selected node is passed, not the parent: its record becomes current again, and the
    // refresh finds the group to rebuild by itself.
    TreeView1Refresh(node);
}

void TForm1::BitBtn5Click()
{
    appendBookRecord(true);
}

void TForm1::BitBtn3Click()
{
    appendBookRecord(false);
}

void TForm1::BitBtn7Click()
{
    QTreeWidgetItem *node = selectedNode();
    TAddrBookRec *record = makeCurrent(node);
    if (!record || record->Id == RootId)
        return;
    // Tree items are not editable by default. The flag is set for this one edit and taken off in
    // TreeView1EditingEnd; editedNode must be set before the editor opens, since the closeEditor
    // handler looks there.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    bookState().editedNode = node;
    m_treeView1->editItem(node, 0);
}

void TForm1::TreeView1EditingEnd(QTreeWidgetItem *node)
{
    // The node is still in the tree: every deletion of nodes forgets the one being edited.
    TAddrBookRec *record = recordOf(node);
    if (!record)
        return;
    record->setName(node->text(0));
    // The refresh rebuilds a device's node, but a group's own node stays: it keeps what was typed unless
    // it is given the stored name here.
    showName(node, *record);
    node->setFlags(node->flags() & ~Qt::ItemIsEditable);
    TreeView1Refresh(node);
}

void TForm1::BitBtn9Click()
{
    QTreeWidgetItem *node = selectedNode();
    TAddrBookRec *record = makeCurrent(node);
    if (!record || record->Id == RootId)
        return;
    AddressBookState &state = bookState();

    // The group to refresh; in a book whose records loop it may show the record itself and go too.
    QTreeWidgetItem *parent = node->parent();
    if (showsOnPath(parent, record))
        parent = nullptr;
    if (state.openedDevice == record)
        state.openedDevice = nullptr;
    {
        const QSignalBlocker blocker(m_treeView1);
        clearTreeSelection();
        removeNodesOf(record);
    }
    state.book.remove(record);
    state.currentNode = parent ? recordOf(parent) : &state.book.root();
    if (parent)
        TreeView1Refresh(parent);
    else
        TreeView1Change();
}

void TForm1::removeNodesOf(const TAddrBookRec *record)
{
    // The same record can show in several branches (duplicated Ids load as they are); no node may
    // outlive it. A node below another that goes is deleted with that one.
    QList<QTreeWidgetItem *> doomed;
    for (QTreeWidgetItemIterator it(m_treeView1); *it; ++it) {
        if (itemRecord(*it) == record && !showsOnPath((*it)->parent(), record))
            doomed.append(*it);
    }
    AddressBookState &state = bookState();
    for (const QTreeWidgetItem *node : std::as_const(doomed)) {
        if (within(state.editedNode, node))
            state.editedNode = nullptr;
    }
    qDeleteAll(doomed);
}

// ---- Book files ----

void TForm1::LoadTree(QString &password, const QString &fileName)
{
    AddressBookState &state = bookState();
    // A book file that is there but cannot be read whole may hold more than the book in memory will.
    const auto unread = [&] {
        if (fileName == state.bookFileName)
            state.bookFileUnread = true;
    };
    // Loading fills a separate result, so the book on screen stays untouched until there is
    // something to install. Being passed by reference, it still holds the records read when an
    // EReadError arrives; after an EFOpenError the old book and tree remain.
    BookLoadResult loaded;
    try {
        ::LoadTree(loaded, password, fileName, bookMessageSink(*this));
    } catch (const EReadError &) {
        // The records read whole before the broken one stay; the root is not expanded.
        state.bookLoaded = true;
        installBook(std::move(loaded.book), false);
        unread();
        throw;
    } catch (const EFOpenError &) {
        unread();
        throw;
    }
    state.bookLoaded = loaded.BookLoaded;
    if (loaded.BookLoaded)
        installBook(std::move(loaded.book), true);
}

void TForm1::SaveTree(const QString &password, const QString &fileName)
{
    ::SaveTree(addressBook(), password, fileName);
}
