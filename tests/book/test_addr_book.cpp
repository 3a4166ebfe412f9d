#include "AddrBook.h"
#include "BookSettings.h"
#include "BookText.h"

#include "BookTestHelpers.h"

#include <QSet>

#include <limits>
#include <utility>
#include <vector>

namespace {

using BookTestNames::PrintTo;

// Collects the Ids in list order, which is the order of insertion and not of the tree.
QList<std::int32_t> ids(const TAddrBookList &book)
{
    QList<std::int32_t> result;
    for (const TAddrBookRec &record : book)
        result.append(record.Id);
    return result;
}

TEST(BookAddrBookList, StartsWithTheRootGroup)
{
    TAddrBookList book;
    const TAddrBookRec &root = book.root();
    EXPECT_EQ(root.Id, 1);
    EXPECT_EQ(root.ParentId, 0);
    EXPECT_EQ(root.Name, QStringLiteral("/"));
    EXPECT_TRUE(root.isGroup());
    EXPECT_EQ(root.Next(), nullptr);
    EXPECT_EQ(&book.tail(), &root);
    EXPECT_EQ(book.size(), 1);
}

// New records take the tail's Id + 1 (not the largest Id), so after a delete of the tail an Id comes
// again, as the book has always numbered them.
TEST(BookAddrBookList, AppendRemoveAndChildren)
{
    TAddrBookList book;
    // The references are used again after further appends and removals, so a record must keep its
    // address while it is in the list.
    TAddrBookRec &group = book.appendChild(book.root());
    group.setKind("D");
    TAddrBookRec &device = book.appendChild(group);
    device.setKind("F");
    TAddrBookRec &second = book.appendChild(book.root());
    EXPECT_EQ(ids(book), (QList<std::int32_t> {1, 2, 3, 4}));
    EXPECT_EQ(device.ParentId, 2);
    EXPECT_EQ(book.children(book.root()), (QList<TAddrBookRec *> {&group, &second}));
    EXPECT_EQ(book.children(group), (QList<TAddrBookRec *> {&device}));

    // The root, a null pointer and a record that is not in this book are refused, and the list
    // stays as it was.
    EXPECT_FALSE(book.remove(&book.root()));
    EXPECT_FALSE(book.remove(nullptr));
    TAddrBookRec stranger;
    EXPECT_FALSE(book.remove(&stranger));

    EXPECT_TRUE(book.remove(&group)); // its device stays in the list, under no node
    EXPECT_EQ(ids(book), (QList<std::int32_t> {1, 3, 4}));
    EXPECT_TRUE(book.contains(&device));
    EXPECT_TRUE(book.remove(&second)); // the tail
    EXPECT_EQ(&book.tail(), &device);
    // The tail is now the device with Id 3, so the new record gets 4, the Id that the removed
    // record had.
    EXPECT_EQ(book.appendChild(book.root()).Id, 4);
    EXPECT_EQ(book.size(), 3);
}

struct NewIdCase
{
    const char *name;
    std::vector<std::pair<std::int32_t, std::int32_t>> records; // (Id, ParentId) after the root
    std::int32_t expected;
};

class BookNewId : public ::testing::TestWithParam<NewIdCase>
{
};

// A book read from a file may hold any Ids in any order. A new record takes the tail's Id + 1 while no
// record has it as Id or ParentId (so never the root's 1 nor the root's parent 0); otherwise one above
// every Id the book names.
TEST_P(BookNewId, IsNeverOneInUse)
{
    TAddrBookList book;
    QSet<std::int32_t> taken {book.root().Id, book.root().ParentId};
    for (const auto &[id, parentId] : GetParam().records) {
        TAddrBookRec &record = book.append();
        record.Id = id;
        record.ParentId = parentId;
        taken << id << parentId;
    }
    const std::int32_t id = book.appendChild(book.root()).Id;
    EXPECT_EQ(id, GetParam().expected);
    EXPECT_FALSE(taken.contains(id));
}

INSTANTIATE_TEST_SUITE_P(BookIds, BookNewId,
                         ::testing::Values(NewIdCase {"ascending", {{2, 1}, {3, 2}}, 4},
                                           NewIdCase {"tail_below_the_largest", {{9, 1}, {3, 1}}, 4},
                                           NewIdCase {"tail_plus_one_in_use", {{4, 1}, {3, 1}}, 5},
                                           NewIdCase {"tail_zero_would_give_the_root", {{0, 0}}, 2},
                                           NewIdCase {"tail_minus_one_would_give_zero", {{5, 1}, {-1, 1}}, 6},
                                           NewIdCase {"dangling_parent", {{2, 3}}, 4},
                                           NewIdCase {"negative_ids", {{-7, 1}}, -6},
                                           NewIdCase {"largest_id",
                                                      {{2, 1}, {std::numeric_limits<std::int32_t>::max(), 1}},
                                                      3}),
                         BookTestNames::RowName);

TEST(BookAddrBookList, MoveLeavesAValidBook)
{
    TAddrBookList book;
    book.appendChild(book.root()).setName("one");
    TAddrBookList other = std::move(book);
    EXPECT_EQ(other.size(), 2);
    // A moved-from book is not empty: it has a new root of its own, so root() and tail() stay
    // usable.
    EXPECT_EQ(book.size(), 1);
    EXPECT_EQ(book.root().Name, QStringLiteral("/"));

    TAddrBookList third;
    third = std::move(other);
    EXPECT_EQ(third.root().Next()->Name, QStringLiteral("one"));
    EXPECT_EQ(other.root().Id, 1);
}

// A long list is released one record at a time, not by a recursion as deep as the list.
TEST(BookAddrBookList, LongListIsReleased)
{
    // Held by pointer so that reset() runs the destructor inside the test; one stack frame for
    // each of 300001 records could overflow the stack.
    auto book = std::make_unique<TAddrBookList>();
    for (int i = 0; i < 300000; ++i)
        book->append();
    EXPECT_EQ(book->size(), 300001);
    book.reset();
}

// Pairs a setter with the field it fills through member pointers, so one test body serves the five
// text fields.
struct FieldCase
{
    const char *name;
    void (TAddrBookRec::*set)(const QString &);
    QString TAddrBookRec::*field;
    int width;
};

class BookFieldWidths : public ::testing::TestWithParam<FieldCase>
{
};

// A longer text is cut to its field's width when stored; characters outside the 8-bit set become "?".
TEST_P(BookFieldWidths, CutOnStore)
{
    TAddrBookRec record;
    // 46 characters, longer than the widest field, which takes 35.
    const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ");
    (record.*GetParam().set)(text);
    EXPECT_EQ(record.*GetParam().field, text.left(GetParam().width));
    (record.*GetParam().set)(QString::fromUtf8("\xc5\x82\xc3\xa9"));
    // U+0142 has no 8-bit code and becomes "?", while e-acute has one and stays. Kind keeps one
    // character, so there just the "?" remains.
    EXPECT_EQ(record.*GetParam().field, QString::fromUtf8("?\xc3\xa9").left(GetParam().width));
}

INSTANTIATE_TEST_SUITE_P(
        BookFields, BookFieldWidths,
        ::testing::Values(FieldCase {"Name", &TAddrBookRec::setName, &TAddrBookRec::Name, 15},
                          FieldCase {"Kind", &TAddrBookRec::setKind, &TAddrBookRec::Kind, 1},
                          FieldCase {"Address", &TAddrBookRec::setAddress, &TAddrBookRec::Address, 35},
                          FieldCase {"Login", &TAddrBookRec::setLogin, &TAddrBookRec::Login, 15},
                          FieldCase {"Password", &TAddrBookRec::setPassword, &TAddrBookRec::Password, 15}),
        BookTestNames::RowName);

// Groups before devices, names without regard to letter case.
TEST(BookCompareNodes, GroupsFirstThenNamesIgnoringCase)
{
    // The kind decides before the name: "zeta" comes before "alpha" because it is a group.
    EXPECT_LT(CompareBookNodes("D", "zeta", "F", "alpha"), 0);
    EXPECT_GT(CompareBookNodes("F", "alpha", "D", "zeta"), 0);
    EXPECT_LT(CompareBookNodes("F", "Alpha", "F", "beta"), 0);
    EXPECT_LT(CompareBookNodes("F", "alpha", "F", "Beta"), 0);
    EXPECT_EQ(CompareBookNodes("D", "Rack", "D", "rACK"), 0);
    EXPECT_LT(CompareBookNodes("D", "rack", "D", "rack2"), 0);
}

TEST(BookText, QuotedDoublesEmbeddedQuotes)
{
    EXPECT_EQ(BookText::quoted("config.dat"), QStringLiteral("'config.dat'"));
    // An apostrophe inside the text is doubled, so it cannot be taken for the closing quote.
    EXPECT_EQ(BookText::quoted("it's"), QStringLiteral("'it''s'"));
}

TEST(BookSettings, Defaults)
{
    EXPECT_EQ(BookSettings::DefaultBookPassword(), QStringLiteral("vezed"));
    EXPECT_EQ(BookSettings::DefaultLogin(), QStringLiteral("vezed"));
}

} // namespace
