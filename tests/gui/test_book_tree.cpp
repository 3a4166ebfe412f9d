// The address-book tree of the main window: lazy expansion and order, the path label, GetAddress into the
// connection box, "Save Address", "New device", "New group", "Rename", "Delete", the popup menu, which
// record each operation makes current, and the password the login answers.
#include "test_book_kit.h"

#include "Led.h"
#include "UpDown.h"
#include "support/TestDevice.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QMenu>
#include <QTreeWidgetItemIterator>

using namespace BookKit;

namespace {

using BookKit::PrintTo;

const QString SessionPassword = QStringLiteral("s3ss10n");

class BookTree : public BookWindowTest
{
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        writeBook(QStringLiteral("config.dat"), SessionPassword,
                  {{2, 1, "Lab", "D"},
                   {3, 1, "beta", "F", "127.0.0.1", 23, "admin", "secret"},
                   {4, 1, "Alpha", "F", "10.0.0.5", 8080, "root", ""},
                   {5, 1, "annex", "D"},
                   {6, 2, "pdu-7", "F", "10.1.1.7", 50000, "ops", "pw7"},
                   {7, 2, "Zed", "F", "10.1.1.8", 23, "ops", "z"}});
        unlock(SessionPassword);
        ASSERT_TRUE(form->BookLoaded());
        messagesBefore = messages.seen().size();
    }

    TAddrBookRec *record(const QString &name)
    {
        for (TAddrBookRec &r : form->addressBook()) {
            if (r.Name == name)
                return &r;
        }
        return nullptr;
    }
    QTreeWidgetItem *lab() { return child(root(), QStringLiteral("Lab")); }
    QTreeWidgetItem *expandedLab()
    {
        lab()->setExpanded(true);
        return lab();
    }
    void openDevice(QTreeWidgetItem *node) { doubleClickNode(node); }
    QStringList newMessages() const { return messages.texts().mid(messagesBefore); }
    // The "beta" record as config.dat holds it.
    void expectSavedBeta(const char *login, const char *password, const char *address, int port)
    {
        const BookLoadResult saved = readBook(QStringLiteral("config.dat"), SessionPassword);
        ASSERT_TRUE(saved.BookLoaded);
        const TAddrBookRec *beta = saved.book.root().Next()->Next();
        ASSERT_EQ(beta->Name, QStringLiteral("beta"));
        EXPECT_EQ(beta->Login, QString::fromLatin1(login));
        EXPECT_EQ(beta->Password, QString::fromLatin1(password));
        EXPECT_EQ(beta->Address, QString::fromLatin1(address));
        EXPECT_EQ(beta->Port, port);
    }

    qsizetype messagesBefore = 0;
};

TEST_F(BookTree, RootOpensWithGroupsFirstThenDevicesByNameWithoutCase)
{
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_EQ(root()->text(0), QStringLiteral("/"));
    EXPECT_TRUE(root()->isExpanded());
    EXPECT_EQ(childTexts(root()), (QStringList {"annex", "Lab", "Alpha", "beta"}));
    EXPECT_EQ(form->CurrentNode(), &form->addressBook().root());
    // A collapsed group holds no nodes until it is expanded.
    EXPECT_EQ(lab()->childCount(), 0);
    EXPECT_EQ(lab()->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(child(root(), "beta")->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
}

TEST_F(BookTree, ExpandingBuildsFromTheListAndCollapsingDropsTheNodes)
{
    expandedLab();
    EXPECT_EQ(childTexts(lab()), (QStringList {"pdu-7", "Zed"}));
    lab()->setExpanded(false);
    EXPECT_EQ(lab()->childCount(), 0);

    // A record added to the list behind the tree's back shows at the next expansion, in order.
    TAddrBookRec &late = form->addressBook().appendChild(*record("Lab"));
    late.setName(QStringLiteral("ADMIN"));
    late.setKind(QStringLiteral("D"));
    lab()->setExpanded(true);
    EXPECT_EQ(childTexts(lab()), (QStringList {"ADMIN", "pdu-7", "Zed"}));

    root()->setExpanded(false);
    EXPECT_EQ(root()->childCount(), 0);
    root()->setExpanded(true);
    EXPECT_EQ(childTexts(root()), (QStringList {"annex", "Lab", "Alpha", "beta"}));
}

TEST_F(BookTree, CompareRuleIsKindThenTextIgnoringAsciiCase)
{
    QTreeWidgetItem *alpha = child(root(), "Alpha");
    QTreeWidgetItem *beta = child(root(), "beta");
    QTreeWidgetItem *annex = child(root(), "annex");
    EXPECT_LT(TForm1::TreeView1Compare(alpha, beta), 0);
    EXPECT_GT(TForm1::TreeView1Compare(beta, alpha), 0);
    EXPECT_LT(TForm1::TreeView1Compare(annex, alpha), 0); // "D" before "F"
    EXPECT_EQ(TForm1::TreeView1Compare(beta, beta), 0);
}

TEST_F(BookTree, PathLabelShowsTheSelectedNodesPath)
{
    clickNode(root());
    EXPECT_EQ(text("Edit10"), QStringLiteral("/"));
    clickNode(lab());
    EXPECT_EQ(text("Edit10"), QStringLiteral("//Lab"));
    clickNode(child(expandedLab(), "Zed"));
    EXPECT_EQ(text("Edit10"), QStringLiteral("//Lab/Zed"));
    EXPECT_TRUE(control<QLineEdit>("Edit10")->isReadOnly());
}

TEST_F(BookTree, GetAddressOnADeviceFillsTheBoxWithTheMaskAndClearsTheQueue)
{
    EXPECT_FALSE(control<QLineEdit>("Edit24")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("BitBtn16")->isEnabled());
    form->link().PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    form->link().QueueRunning = false; // nothing may start before the open clears it

    openDevice(child(expandedLab(), "pdu-7"));
    EXPECT_EQ(text("Edit22"), QStringLiteral("ops"));
    EXPECT_EQ(text("Edit23"), TForm1::PasswordPlaceholder);
    EXPECT_EQ(TForm1::PasswordPlaceholder.size(), 14);
    EXPECT_EQ(text("Edit24"), QStringLiteral("10.1.1.7"));
    EXPECT_EQ(text("Edit34"), QStringLiteral("50000"));
    EXPECT_EQ(form->CurrentNode(), record("pdu-7"));
    EXPECT_EQ(form->link().CommandInQueue(), 0);
    for (const char *name : {"Edit22", "Edit23", "Edit24", "Edit34"})
        EXPECT_TRUE(control<QLineEdit>(name)->isEnabled()) << name;
    EXPECT_TRUE(control<QPushButton>("BitBtn16")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("BitBtn4")->isEnabled());
    EXPECT_TRUE(control<TUpDown>("UpDown5")->isEnabled());

    // A device without a stored password opens with an empty password box.
    openDevice(child(root(), "Alpha"));
    EXPECT_EQ(text("Edit23"), QString());
    EXPECT_EQ(text("Edit34"), QStringLiteral("8080"));
}

TEST_F(BookTree, GetAddressOnAGroupLeavesTheBoxAndTheQueue)
{
    openDevice(child(root(), "beta"));
    form->link().QueueRunning = false;
    form->link().PutCommandToQueue(QStringLiteral("get_data"), QStringLiteral("get --type mea"));
    doubleClickNode(child(root(), "annex"));
    EXPECT_EQ(form->CurrentNode(), record("annex"));
    EXPECT_EQ(text("Edit24"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(form->link().CommandInQueue(), 1);
}

TEST_F(BookTree, NothingSelectedWorksOnTheRoot)
{
    tree()->clearSelection();
    form->BitBtn6Click();
    EXPECT_EQ(tree()->selectedItems(), QList<QTreeWidgetItem *> {root()});
    EXPECT_EQ(form->CurrentNode(), &form->addressBook().root());
    EXPECT_EQ(text("Edit10"), QStringLiteral("/"));
}

TEST_F(BookTree, SaveAddressWithTheMaskKeepsTheStoredPasswordAndWritesTheFile)
{
    openDevice(child(root(), "beta"));
    typeInto("Edit22", QStringLiteral("operator"));
    typeInto("Edit24", QStringLiteral("pdu.example"));
    typeInto("Edit34", QStringLiteral("2323"));
    clickButton("BB2");
    EXPECT_EQ(text("Edit23"), TForm1::PasswordPlaceholder);
    EXPECT_EQ(form->CurrentNode(), record("beta"));

    expectSavedBeta("operator", "secret", "pdu.example", 2323);

    // A typed password is stored (cut to 15 characters), and the box shows the mask again.
    control<QLineEdit>("Edit23")->clear();
    QTest::keyClicks(control<QLineEdit>("Edit23"), QStringLiteral("n3w"));
    clickButton("BB2");
    EXPECT_EQ(record("beta")->Password, QStringLiteral("n3w"));
    EXPECT_EQ(text("Edit23"), TForm1::PasswordPlaceholder);
    EXPECT_EQ(readBook(QStringLiteral("config.dat"), SessionPassword).book.root().Next()->Next()->Password,
              QStringLiteral("n3w"));
}

TEST_F(BookTree, SaveAddressOnAGroupStoresNothing)
{
    openDevice(child(root(), "beta"));
    const QByteArray before = fileBytes(QStringLiteral("config.dat"));
    typeInto("Edit22", QStringLiteral("changed"));
    clickNode(child(root(), "annex"));
    clickButton("BB2");
    EXPECT_EQ(form->CurrentNode(), record("annex"));
    EXPECT_EQ(text("Edit23"), TForm1::PasswordPlaceholder);
    EXPECT_EQ(fileBytes(QStringLiteral("config.dat")), before);
    EXPECT_EQ(record("annex")->Login, QString());
}

// A fault mended: the port is read before anything is stored, so a failed save changes nothing.
TEST_F(BookTree, SaveAddressWithAPortThatIsNoNumberChangesNothing)
{
    openDevice(child(root(), "beta"));
    const QByteArray before = fileBytes(QStringLiteral("config.dat"));
    typeInto("Edit22", QStringLiteral("other"));
    typeInto("Edit23", QStringLiteral("pw2"));
    typeInto("Edit24", QStringLiteral("10.9.9.9"));
    typeInto("Edit34", QStringLiteral("abc"));
    clickButton("BB2");
    EXPECT_EQ(newMessages(), QStringList {QStringLiteral("\"abc\" is an invalid integer")});
    EXPECT_EQ(record("beta")->Login, QStringLiteral("admin"));
    EXPECT_EQ(record("beta")->Password, QStringLiteral("secret"));
    EXPECT_EQ(record("beta")->Address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(record("beta")->Port, 23);
    EXPECT_EQ(text("Edit23"), TForm1::PasswordPlaceholder);
    EXPECT_EQ(fileBytes(QStringLiteral("config.dat")), before);
}

// Save Address on a device before any was opened meets the empty connection box: the record keeps its
// credentials, and the next save writes them unchanged.
TEST_F(BookTree, FailedSaveLeavesNothingForTheNextSaveToWrite)
{
    clickNode(child(root(), "beta"));
    clickButton("BB2");
    EXPECT_EQ(newMessages(), QStringList {QStringLiteral("\"\" is an invalid integer")});

    openDevice(child(root(), "Alpha"));
    clickButton("BB2");
    ASSERT_EQ(newMessages().size(), 1);
    expectSavedBeta("admin", "secret", "127.0.0.1", 23);
}

TEST_F(BookTree, NewDeviceGoesIntoTheSelectedGroupWithTheBoxValues)
{
    openDevice(child(root(), "Alpha")); // no password: the box is empty
    typeInto("Edit23", QStringLiteral("typed"));
    clickNode(lab());
    clickButton("BitBtn5");

    const TAddrBookRec &added = form->addressBook().tail();
    EXPECT_EQ(added.Id, 8);
    EXPECT_EQ(added.ParentId, 2);
    EXPECT_EQ(added.Name, QStringLiteral("New device"));
    EXPECT_EQ(added.Kind, QStringLiteral("F"));
    EXPECT_EQ(added.Address, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(added.Login, QStringLiteral("root"));
    EXPECT_EQ(added.Password, QStringLiteral("typed"));
    EXPECT_EQ(added.Port, 8080);
    EXPECT_EQ(form->CurrentNode(), record("Lab"));
    EXPECT_EQ(childTexts(lab()), (QStringList {"New device", "pdu-7", "Zed"}));
    // Tree edits stay in memory until the next "Save Address".
    EXPECT_EQ(readBook(QStringLiteral("config.dat"), SessionPassword).book.size(), 7);
}

TEST_F(BookTree, NewDeviceBesideASelectedDeviceGoesIntoItsGroup)
{
    clickNode(child(expandedLab(), "Zed"));
    typeInto("Edit34", QStringLiteral("abc"));
    clickButton("BitBtn5");
    const TAddrBookRec &added = form->addressBook().tail();
    EXPECT_EQ(added.ParentId, 2);
    EXPECT_EQ(added.Port, 23);
    EXPECT_EQ(text("Edit34"), QStringLiteral("23"));
    // The refresh makes the selected record current last.
    EXPECT_EQ(form->CurrentNode(), record("Zed"));
    EXPECT_EQ(childTexts(lab()), (QStringList {"New device", "pdu-7", "Zed"}));
    // The selected node was rebuilt with its group and stays selected.
    EXPECT_EQ(tree()->selectedItems(), QList<QTreeWidgetItem *> {child(lab(), "Zed")});
    EXPECT_EQ(text("Edit10"), QStringLiteral("//Lab/Zed"));
}

// A fault mended: the mask is no password. The new device gets the stored password it stands for.
TEST_F(BookTree, NewDeviceWhileTheBoxShowsTheMaskGetsTheStoredPassword)
{
    openDevice(child(root(), "beta"));
    ASSERT_EQ(text("Edit23"), TForm1::PasswordPlaceholder);
    clickNode(child(root(), "annex"));
    clickButton("BitBtn5");
    EXPECT_EQ(form->addressBook().tail().Password, QStringLiteral("secret"));

    // After "Save Address" with a typed password the mask stands for that one.
    clickNode(child(root(), "beta"));
    typeInto("Edit23", QStringLiteral("fresh"));
    clickButton("BB2");
    clickNode(child(root(), "annex"));
    clickButton("BitBtn5");
    EXPECT_EQ(form->addressBook().tail().Password, QStringLiteral("fresh"));
}

TEST_F(BookTree, NewGroupReadsNothingFromTheBox)
{
    openDevice(child(root(), "beta"));
    clickNode(child(root(), "annex"));
    clickButton("BitBtn3");
    const TAddrBookRec &added = form->addressBook().tail();
    EXPECT_EQ(added.Id, 8);
    EXPECT_EQ(added.ParentId, 5);
    EXPECT_EQ(added.Name, QStringLiteral("New group"));
    EXPECT_EQ(added.Kind, QStringLiteral("D"));
    EXPECT_EQ(added.Address, QString());
    EXPECT_EQ(added.Login, QString());
    EXPECT_EQ(added.Password, QString());
    EXPECT_EQ(added.Port, 0);
    EXPECT_EQ(form->CurrentNode(), record("annex"));
    QTreeWidgetItem *annex = child(root(), "annex");
    EXPECT_TRUE(annex->isExpanded());
    EXPECT_EQ(childTexts(annex), QStringList {"New group"});
}

TEST_F(BookTree, RenameStoresTheFirstFifteenCharactersAfterTheEdit)
{
    clickNode(child(root(), "beta"));
    clickButton("BitBtn7");
    EXPECT_EQ(form->CurrentNode(), record("beta"));
    auto *editor = tree()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("a-twenty-char-name!!"));
    QTest::keyClick(editor, Qt::Key_Return);
    waitUntil([&] { return !tree()->viewport()->findChild<QLineEdit *>(); }, 500);

    TAddrBookRec *renamed = form->addressBook().root().Next()->Next();
    EXPECT_EQ(renamed->Name, QStringLiteral("a-twenty-char-n"));
    EXPECT_EQ(form->CurrentNode(), renamed);
    EXPECT_EQ(childTexts(root()), (QStringList {"annex", "Lab", "a-twenty-char-n", "Alpha"}));
    // The tree is read-only again.
    EXPECT_FALSE(child(root(), "a-twenty-char-n")->flags() & Qt::ItemIsEditable);
}

struct RenameCase
{
    const char *name;
    const char *node;
};

class BookRename : public BookTree, public ::testing::WithParamInterface<RenameCase>
{
};

// Whatever is typed, the node shows at once what the book holds: the name cut to 15 characters, for a
// group as for a device, without waiting for a collapse or a restart.
TEST_P(BookRename, NodeShowsTheStoredNameAtOnce)
{
    const QString typed = QStringLiteral("twenty-one-characters");
    ASSERT_EQ(typed.size(), 21);
    TAddrBookRec *renamed = record(QString::fromLatin1(GetParam().node));
    clickNode(child(root(), QString::fromLatin1(GetParam().node)));
    clickButton("BitBtn7");
    auto *editor = tree()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return renamed->Name != QLatin1String(GetParam().node); }));

    EXPECT_EQ(renamed->Name, typed.left(15));
    QTreeWidgetItem *node = child(root(), typed.left(15));
    ASSERT_NE(node, nullptr) << childTexts(root()).join(',').toStdString();
    EXPECT_EQ(node->toolTip(0), typed.left(15));
    EXPECT_EQ(child(root(), typed), nullptr);
    EXPECT_EQ(text("Edit10"), QStringLiteral("//") + typed.left(15));
}

INSTANTIATE_TEST_SUITE_P(BookRenames, BookRename,
                         ::testing::Values(RenameCase {"group", "Lab"}, RenameCase {"device", "beta"}),
                         RowName);

TEST_F(BookTree, CancelledRenameKeepsTheOldName)
{
    clickNode(child(root(), "Alpha"));
    clickButton("BitBtn7");
    auto *editor = tree()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("other"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(record("Alpha")->Id, 4);
    EXPECT_EQ(childTexts(root()), (QStringList {"annex", "Lab", "Alpha", "beta"}));
}

TEST_F(BookTree, RootIsNeitherRenamedNorDeleted)
{
    clickNode(root());
    clickButton("BitBtn7");
    EXPECT_EQ(tree()->viewport()->findChild<QLineEdit *>(), nullptr);
    clickButton("BitBtn9");
    EXPECT_EQ(form->addressBook().size(), 7);
    EXPECT_EQ(form->CurrentNode(), &form->addressBook().root());
    EXPECT_EQ(root()->text(0), QStringLiteral("/"));
}

TEST_F(BookTree, DeletingAGroupHidesItsDevicesButKeepsThemInTheBook)
{
    clickNode(child(expandedLab(), "Zed"));
    clickNode(lab());
    clickButton("BitBtn9");
    EXPECT_EQ(childTexts(root()), (QStringList {"annex", "Alpha", "beta"}));
    EXPECT_EQ(form->CurrentNode(), &form->addressBook().root());
    EXPECT_EQ(names(form->addressBook()), (QStringList {"/", "beta", "Alpha", "annex", "pdu-7", "Zed"}));

    // They are still saved with the book.
    openDevice(child(root(), "beta"));
    clickButton("BB2");
    EXPECT_EQ(names(readBook(QStringLiteral("config.dat"), SessionPassword).book),
              (QStringList {"/", "beta", "Alpha", "annex", "pdu-7", "Zed"}));
}

TEST_F(BookTree, DeletingADeviceMakesItsGroupCurrent)
{
    clickNode(child(expandedLab(), "pdu-7"));
    clickButton("BitBtn9");
    EXPECT_EQ(form->CurrentNode(), record("Lab"));
    EXPECT_EQ(childTexts(lab()), QStringList {"Zed"});
    EXPECT_EQ(record("pdu-7"), nullptr);
    // Nothing is left selected, so the first node is.
    EXPECT_EQ(tree()->selectedItems(), QList<QTreeWidgetItem *> {root()});
    EXPECT_EQ(text("Edit10"), QStringLiteral("/"));
}

TEST_F(BookTree, PopupMenuOffersTheOperationsWithGetAddressAsDefault)
{
    auto *menu = tree()->findChild<QMenu *>(QStringLiteral("PpMenu1"));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction *action : menu->actions())
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList {"GetAddress", "-", "New device", "New group", "Rename", "Delete"}));
    EXPECT_EQ(menu->defaultAction(), menu->actions().constFirst());

    clickNode(child(root(), "annex"));
    menu->actions().at(3)->trigger(); // "New group"
    EXPECT_EQ(form->addressBook().tail().Name, QStringLiteral("New group"));
    clickNode(child(root(), "beta"));
    menu->actions().at(0)->trigger(); // "GetAddress"
    EXPECT_EQ(text("Edit24"), QStringLiteral("127.0.0.1"));
}

// Books whose records are reachable twice: duplicated Ids load as they are.
class BookDuplicates : public BookWindowTest
{
protected:
    void load(const std::vector<Rec> &records)
    {
        writeBook(QStringLiteral("config.dat"), SessionPassword, records);
        unlock(SessionPassword);
        ASSERT_TRUE(form->BookLoaded());
    }

    // Every node of the tree, depth first.
    QList<QTreeWidgetItem *> nodes()
    {
        QList<QTreeWidgetItem *> all;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            all.append(*it);
        return all;
    }
};

// A fault mended: the same device shows under two groups of one Id. Deleting it under one group removes
// it from the other too, so no node is left pointing at the released record.
TEST_F(BookDuplicates, DeletingARecordShownInTwoBranchesRemovesEveryNodeOfIt)
{
    load({{2, 1, "G1", "D"},
          {2, 1, "G2", "D"},
          {3, 2, "dev", "F", "10.0.0.3", 23, "ops", "pw"},
          {4, 2, "other", "F", "10.0.0.4", 23, "ops", "pw"}});
    QTreeWidgetItem *g1 = child(root(), "G1");
    QTreeWidgetItem *g2 = child(root(), "G2");
    g1->setExpanded(true);
    g2->setExpanded(true);
    ASSERT_EQ(childTexts(g1), (QStringList {"dev", "other"}));
    ASSERT_EQ(childTexts(g2), (QStringList {"dev", "other"}));

    clickNode(child(g1, "dev"));
    clickButton("BitBtn9");
    EXPECT_EQ(names(form->addressBook()), (QStringList {"/", "G1", "G2", "other"}));
    EXPECT_EQ(form->CurrentNode()->Name, QStringLiteral("G1"));
    EXPECT_EQ(childTexts(g1), QStringList {"other"});
    EXPECT_EQ(childTexts(g2), QStringList {"other"});
    // What the operator can still reach works on records of the book.
    if (QTreeWidgetItem *stale = child(g2, "dev"))
        doubleClickNode(stale);
    doubleClickNode(child(g2, "other"));
    EXPECT_EQ(text("Edit24"), QStringLiteral("10.0.0.4"));
    clickButton("BB2");
    EXPECT_EQ(names(readBook(QStringLiteral("config.dat"), SessionPassword).book),
              (QStringList {"/", "G1", "G2", "other"}));
}

struct LoopCase
{
    const char *name;
    std::vector<Rec> records;
    QStringList shown; // the path of every node after expand-all, depth first
};

class BookLoops : public BookDuplicates, public ::testing::WithParamInterface<LoopCase>
{
};

// A fault mended: a book whose records loop shows each group of the loop, but does not expand a group
// whose Id is already open above it, so expand-all ends.
TEST_P(BookLoops, ExpandAllShowsTheLoopOnceAndEnds)
{
    load(GetParam().records);
    clickNode(root());
    QTest::keyClick(tree(), Qt::Key_Asterisk); // expand everything below the current node
    QStringList shown;
    for (QTreeWidgetItem *node : nodes())
        shown.append(TForm1::Path_(node));
    EXPECT_EQ(shown, GetParam().shown);
    for (QTreeWidgetItem *node : nodes()) {
        if (node->childCount() == 0 && node != root()) {
            EXPECT_EQ(node->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator)
                    << TForm1::Path_(node).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
        Books, BookLoops,
        ::testing::Values(LoopCase {"GroupBackToItsAncestor",
                                    {{2, 1, "Top", "D"}, {3, 2, "Mid", "D"}, {2, 3, "Back", "D"}},
                                    {"/", "//Top", "//Top/Mid", "//Top/Mid/Back"}},
                          LoopCase {"GroupInsideItself",
                                    {{1, 1, "Self", "D"}, {4, 1, "dev", "F"}},
                                    {"/", "//Self", "//dev"}},
                          LoopCase {"DuplicatedGroupUnderItsTwin",
                                    {{2, 1, "Twin", "D"}, {2, 2, "Inner", "D"}, {5, 2, "dev", "F"}},
                                    {"/", "//Twin", "//Twin/Inner", "//Twin/dev"}}),
        RowName);

// The login against the test device: which password answers "password:".
class BookLogin : public BookWindowTest
{
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        writeBook(QStringLiteral("config.dat"), SessionPassword,
                  {{2, 1, "G", "D"},
                   {3, 1, "A", "F", "127.0.0.1", int(device.port()), "admin", "secret"},
                   {4, 1, "B", "F", "127.0.0.1", int(device.port()), "admin", "secret"}});
        unlock(SessionPassword);
        ASSERT_TRUE(form->BookLoaded());
    }

    void loginOnce()
    {
        device.loginAnswers.clear();
        clickButton("BitBtn16"); // "GetData": the queue connects and logs in
        ASSERT_TRUE(waitUntil([&] { return device.loginAnswers.size() >= 2; }));
    }

    TestDevice device;
};

// What the display shows: every text and LED of its group boxes, disabled controls marked. The date and
// time editors are left out: blanking sets them to the workstation's clock.
QStringList displaySnapshot(TForm1 &form)
{
    QStringList shown;
    for (QGroupBox *group : form.displayGroups()) {
        for (QWidget *w : group->findChildren<QWidget *>()) {
            if (qobject_cast<QDateTimeEdit *>(w) || qobject_cast<QDateTimeEdit *>(w->parentWidget()))
                continue;
            const QString mark = w->isEnabled() ? QString() : QStringLiteral(" (disabled)");
            if (const QVariant text = w->property("text"); text.isValid())
                shown.append(w->objectName() + QLatin1Char('=') + text.toString() + mark);
            if (auto *led = qobject_cast<TuELED *>(w))
                shown.append(w->objectName() + QLatin1Char('=') + led->Color().name() + mark);
        }
    }
    return shown;
}

// A fault mended: after GetAddress opens another device, the display no longer shows the first one's
// values (which a Commit could write to it); it is blanked exactly as "ClearForm" blanks it. Opening the
// same device again keeps what it shows.
TEST_F(BookLogin, GetAddressOnAnotherDeviceBlanksTheDisplayAsClearFormDoes)
{
    const QStringList blank = displaySnapshot(*form);
    doubleClickNode(child(root(), "A"));
    loginOnce();
    ASSERT_TRUE(
            waitUntil([&] { return form->link().CommandInQueue() == 0 && displaySnapshot(*form) != blank; }));
    const QStringList filled = displaySnapshot(*form);

    doubleClickNode(child(root(), "A"));
    EXPECT_EQ(displaySnapshot(*form), filled);

    doubleClickNode(child(root(), "B"));
    const QStringList opened = displaySnapshot(*form);
    const auto lines = [](const QStringList &shown) {
        return shown.join(QLatin1Char('\n')).toStdString();
    };
    EXPECT_NE(lines(opened), lines(filled));
    EXPECT_EQ(lines(opened), lines(blank));
    clickButton("BitBtn12"); // "ClearForm"
    EXPECT_EQ(lines(displaySnapshot(*form)), lines(opened));
}

// A fault mended: a tree operation after GetAddress does not change the password the login sends.
TEST_F(BookLogin, NewDeviceInAGroupAfterGetAddressStillLogsInWithTheOpenedDevice)
{
    doubleClickNode(child(root(), "A"));
    clickNode(child(root(), "G"));
    clickButton("BitBtn5");
    ASSERT_EQ(form->CurrentNode()->Name, QStringLiteral("G"));
    ASSERT_EQ(text("Edit24"), QStringLiteral("127.0.0.1"));
    loginOnce();
    EXPECT_EQ(device.loginAnswers, (QList<QString> {"admin", "secret"}));
}

TEST_F(BookLogin, GetAddressOnAGroupKeepsTheOpenedDevicesPassword)
{
    doubleClickNode(child(root(), "A"));
    doubleClickNode(child(root(), "G"));
    ASSERT_EQ(form->CurrentNode()->Name, QStringLiteral("G"));
    loginOnce();
    EXPECT_EQ(device.loginAnswers.value(1), QStringLiteral("secret"));
}

TEST_F(BookLogin, SaveAddressOnTheOpenedDeviceChangesThePasswordTheLoginSends)
{
    doubleClickNode(child(root(), "A"));
    typeInto("Edit23", QStringLiteral("rotated"));
    clickButton("BB2");
    device.password = QStringLiteral("rotated");
    loginOnce();
    EXPECT_EQ(device.loginAnswers.value(1), QStringLiteral("rotated"));
}

} // namespace
