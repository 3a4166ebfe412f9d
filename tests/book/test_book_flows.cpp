/*
 * Runs the import, export and password-change flows on real files in a working folder. The shared
 * fixture stores a two-record book in config.dat under the session password and keeps that file's
 * raw bytes. A test then calls a flow with log.sink() and checks the texts collected in log.shown.
 * Records are compared through SerializeBook and ReadBookFile, while readFile shows whether a
 * refused flow left a file's enciphered bytes alone. Parameterised suites cover the refusals, one
 * row per reason.
 */
#include "BookFlows.h"

#include "Errors.h"

#include "BookTestHelpers.h"

#include <QFile>

using booktest::hex;
using booktest::MessageLog;

namespace {

using BookTestNames::PrintTo;

using Shown = QList<QPair<QString, int>>;

// A file that can't be opened and an empty file both give an empty array, so where the difference
// matters the tests ask QFile::exists instead.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Appends one record per name, in order, under the root. Only the name and the password vary: "a"
// gets the password "a-pw", the rest is constant. Books made from different name lists therefore
// differ in their records, and equal lists give equal ones.
TAddrBookList bookOf(const QStringList &names)
{
    TAddrBookList book;
    for (const QString &name : names) {
        TAddrBookRec &record = book.appendChild(book.root());
        record.setName(name);
        record.setKind("F");
        record.setAddress("10.0.0.1");
        record.Port = 23;
        record.setLogin("admin");
        record.setPassword(name + "-pw");
    }
    return book;
}

class BookFlows : public booktest::WorkingFolder
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because config.dat below is a relative name and lands
        // in whatever folder is current at that moment.
        booktest::WorkingFolder::SetUp();
        SaveTree(bookOf({"saved one", "saved two"}), session, "config.dat");
        // Raw file bytes are kept, not decoded records, so a test can tell an untouched file from
        // one that was written differently with the same records.
        configBefore = readFile("config.dat");
    }

    const QString session = "session-pw";
    QByteArray configBefore;
    MessageLog log;
};

// ---- Import ----

TEST_F(BookFlows, ImportReplacesTheBookAndStoresItUnderTheSessionPassword)
{
    // Exported, in-memory and stored books hold three, one and two records, so a result equal to
    // the exported one can't be left over from either of the others.
    const TAddrBookList exported = bookOf({"a", "b", "c"});
    SaveTree(exported, "file-pw", "export.dat");
    TAddrBookList book = bookOf({"in memory"});

    EXPECT_TRUE(ImportBook(book, path("export.dat"), "file-pw", session, "config.dat", log.sink()));
    // In these tests the number beside a text is 2 for a completed import or export and 1 for a
    // refusal.
    EXPECT_EQ(log.shown, (Shown {{"Import process completed successfully.", 2}}));
    EXPECT_EQ(SerializeBook(book), SerializeBook(exported));
    // Reading with the session password proves that the records were enciphered again, since
    // export.dat itself is under "file-pw".
    EXPECT_EQ(ReadBookFile("config.dat", session), SerializeBook(exported));
}

enum class ImportFailure { EmptyName, Missing, WrongPassword, Damaged };

const char *nameOf(ImportFailure failure)
{
    switch (failure) {
    case ImportFailure::EmptyName:
        return "EmptyName";
    case ImportFailure::Missing:
        return "Missing";
    case ImportFailure::WrongPassword:
        return "WrongPassword";
    case ImportFailure::Damaged:
        return "Damaged";
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a new enumerator has no case.
    return "?";
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the enum. Failure output then shows the name instead of a bare value.
void PrintTo(ImportFailure failure, std::ostream *os)
{
    *os << nameOf(failure);
}

// The fixture already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second one.
class BookFailedImport : public BookFlows, public ::testing::WithParamInterface<ImportFailure>
{
};

// A failed import leaves the book in memory and config.dat as they were, whatever the failure; the
// messages and errors stay those of the load.
TEST_P(BookFailedImport, LeavesTheBookAndConfigDatAsTheyWere)
{
    SaveTree(bookOf({"x", "y"}), "file-pw", "export.dat");
    // One stray byte follows a valid serialization before enciphering under the right password.
    // The password is thus accepted and the failure comes from reading the records, not from the
    // password check.
    const QByteArray damaged = BookEncipher(SerializeBook(bookOf({"x", "y"})) + hex("01"), "file-pw");
    QFile damagedFile("damaged.dat");
    ASSERT_TRUE(damagedFile.open(QIODevice::WriteOnly));
    damagedFile.write(damaged);
    // Closing flushes the buffered bytes, so the import below sees the complete file.
    damagedFile.close();

    TAddrBookList book = bookOf({"one", "two", "three"});
    const QByteArray bookBefore = SerializeBook(book);
    // A book rebuilt from equal records would serialize the same, so the address of the first
    // record is compared too.
    const TAddrBookRec *firstRecord = book.root().Next();

    // Refusals return false and show a text, whereas a file that can't be opened or read to the
    // end throws and shows nothing. The checks after the switch hold for all four cases.
    switch (GetParam()) {
    case ImportFailure::EmptyName:
        EXPECT_FALSE(ImportBook(book, "", "file-pw", session, "config.dat", log.sink()));
        EXPECT_EQ(log.shown, (Shown {{"Set path with filename !", 1}}));
        break;
    case ImportFailure::Missing:
        EXPECT_THROW(ImportBook(book, "missing.dat", "file-pw", session, "config.dat", log.sink()),
                     EFOpenError);
        EXPECT_TRUE(log.shown.isEmpty());
        break;
    case ImportFailure::WrongPassword:
        EXPECT_FALSE(ImportBook(book, "export.dat", "other", session, "config.dat", log.sink()));
        // An import shows this text twice, while a plain LoadTree with a wrong password shows it
        // once. The lists are compared whole, so count and order both matter.
        EXPECT_EQ(log.shown, (Shown {{"Password not correct !", 1}, {"Password not correct !", 1}}));
        break;
    case ImportFailure::Damaged:
        try {
            ImportBook(book, "damaged.dat", "file-pw", session, "config.dat", log.sink());
            // This failure is non-fatal, so the checks on the book and config.dat still run when
            // nothing is thrown.
            ADD_FAILURE() << "no exception";
        } catch (const EReadError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Stream read error"));
        }
        EXPECT_TRUE(log.shown.isEmpty());
        break;
    }
    EXPECT_EQ(SerializeBook(book), bookBefore);
    EXPECT_EQ(book.root().Next(), firstRecord); // the very same records, so tree nodes stay valid
    EXPECT_EQ(readFile("config.dat"), configBefore);
}

INSTANTIATE_TEST_SUITE_P(BookFailures, BookFailedImport,
                         ::testing::Values(ImportFailure::EmptyName, ImportFailure::Missing,
                                           ImportFailure::WrongPassword, ImportFailure::Damaged),
                         [](const auto &info) { return std::string(nameOf(info.param)); });

// The source file and its password are good, and only the target folder is missing. The book in
// memory may therefore be replaced only after the new file has been stored, and no success text
// may appear earlier.
TEST_F(BookFlows, ImportThatCannotStoreKeepsTheBook)
{
    SaveTree(bookOf({"x"}), "file-pw", "export.dat");
    TAddrBookList book = bookOf({"one"});
    const QByteArray bookBefore = SerializeBook(book);
    EXPECT_THROW(ImportBook(book, "export.dat", "file-pw", session, "no/folder/config.dat", log.sink()),
                 EFCreateError);
    EXPECT_EQ(SerializeBook(book), bookBefore);
    EXPECT_TRUE(log.shown.isEmpty());
}

// Exported under one file password and imported again: config.dat holds the same records under the
// session password.
TEST_F(BookFlows, ExportThenImportRoundTrip)
{
    TAddrBookList book = bookOf({"alpha", "beta"});
    ASSERT_TRUE(ExportBook(book, "pdu_book.dat", session, "file-pw", "file-pw", session, log.sink()));
    const QByteArray records = SerializeBook(book);
    // The receiving book starts without records, so whatever it holds afterwards came from the
    // exported file.
    TAddrBookList other;
    ASSERT_TRUE(ImportBook(other, "pdu_book.dat", "file-pw", session, "config.dat", log.sink()));
    EXPECT_EQ(SerializeBook(other), records);
    EXPECT_EQ(ReadBookFile("config.dat", session), records);
}

// ---- Export ----

struct ExportCase
{
    const char *name;
    // The password is matched against the session password, while filePassword must equal
    // confirmation and is the one that enciphers the exported file.
    QString fileName, password, filePassword, confirmation;
    const char *message;
};

class BookExportChecks : public BookFlows, public ::testing::WithParamInterface<ExportCase>
{
};

TEST_P(BookExportChecks, FirstFailingCheckIsShownAndNothingIsWritten)
{
    const ExportCase &c = GetParam();
    EXPECT_FALSE(ExportBook(bookOf({"a"}), c.fileName, c.password, c.filePassword, c.confirmation, session,
                            log.sink()));
    EXPECT_EQ(log.shown, (Shown {{QString::fromLatin1(c.message), 1}}));
    EXPECT_FALSE(QFile::exists("out.dat"));
}

// Several rows break more than one rule, so the text shown pins the order of the checks. With
// no_file the confirmation "x" and the empty password are wrong too, yet the file name is
// reported. In mismatch_before_empty_password, "a" against "b" wins over the empty password. The
// wrong_password row differs from the session password only in the case of its first letter.
INSTANTIATE_TEST_SUITE_P(
        BookOrder, BookExportChecks,
        ::testing::Values(
                ExportCase {"no_file", "", "", "", "x", "Set path with filename !"},
                ExportCase {"mismatch_before_empty_password", "out.dat", "", "a", "b",
                            "Confirm correctly password !"},
                ExportCase {"empty_file_password", "out.dat", "session-pw", "", "", "Set file password !"},
                ExportCase {"empty_password", "out.dat", "", "a", "a", "Set password !"},
                ExportCase {"wrong_password", "out.dat", "Session-pw", "a", "a", "Password not correct !"},
                ExportCase {"file_password_outside_the_8_bit_set", "out.dat", "session-pw", "ключ", "ключ",
                            "Password can hold only Western European (Latin-1) characters !"}),
        BookTestNames::RowName);

TEST_F(BookFlows, ExportWritesTheBookInMemoryUnderTheFilePassword)
{
    // This record is not in config.dat, so finding it in out.dat shows that the export takes the
    // book passed in, not the stored one.
    const TAddrBookList book = bookOf({"unsaved edit"});
    EXPECT_TRUE(ExportBook(book, "out.dat", session, "file-pw", "file-pw", session, log.sink()));
    EXPECT_EQ(log.shown, (Shown {{"Export process completed successfully.", 2}}));
    EXPECT_EQ(ReadBookFile("out.dat", "file-pw"), SerializeBook(book));
    EXPECT_EQ(readFile("config.dat"), configBefore);
    // A file that can't be created raises an error instead of returning false, unlike the failed
    // checks above.
    EXPECT_THROW(ExportBook(book, "no/folder/out.dat", session, "f", "f", session, log.sink()),
                 EFCreateError);
}

// ---- Password change ----

TEST_F(BookFlows, PasswordChangeReenciphersTheSameBytes)
{
    const QByteArray plain = ReadBookFile("config.dat", session);
    EXPECT_TRUE(ChangeBookPassword("config.dat", session, "new-pw", "new-pw", log.sink()));
    // A successful password change is silent, unlike a completed import or export.
    EXPECT_TRUE(log.shown.isEmpty());
    EXPECT_EQ(ReadBookFile("config.dat", "new-pw"), plain);
    QString old = session;
    // The old password must stop working; a matching plain text under the new one would not show
    // that by itself.
    EXPECT_FALSE(LoadTree(old, "config.dat", log.sink()).BookLoaded);
    QString fresh = "new-pw";
    EXPECT_TRUE(LoadTree(fresh, "config.dat", log.sink()).BookLoaded);
}

struct ChangeCase
{
    const char *name;
    QString oldPassword, newPassword, confirmation;
    const char *message;
};

class BookPasswordChangeRefused : public BookFlows, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(BookPasswordChangeRefused, LeavesConfigDatAlone)
{
    const ChangeCase &c = GetParam();
    EXPECT_FALSE(ChangeBookPassword("config.dat", c.oldPassword, c.newPassword, c.confirmation, log.sink()));
    EXPECT_EQ(log.shown, (Shown {{QString::fromLatin1(c.message), 1}}));
    EXPECT_EQ(readFile("config.dat"), configBefore);
}

// Each row breaks one rule and keeps the other inputs valid, so its text can come only from that
// rule. As with the export, "Session-pw" shows that the old password is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
        BookCases, BookPasswordChangeRefused,
        ::testing::Values(ChangeCase {"mismatch", "session-pw", "a", "b", "Password mismatch."},
                          ChangeCase {"empty", "session-pw", "", "", "Password can not be empty."},
                          ChangeCase {"wrong_old", "Session-pw", "a", "a", "Password not correct !"},
                          ChangeCase {"new_outside_the_8_bit_set", "session-pw", "ключ", "ключ",
                                      "Password can hold only Western European (Latin-1) characters !"}),
        BookTestNames::RowName);

// Every password outside the 8-bit set used to key as the same "?" text, so any of them opened a book
// made under any other. Now such a password keys nothing: reading under it finds a wrong password,
// writing under it is refused before a file is made.
TEST_F(BookFlows, PasswordsOutsideTheEightBitSetNeverKeyAsQuestionMarks)
{
    const TAddrBookList questionMarks = bookOf({"q"});
    // Four question marks match the four letters of the password tried below: a lossy Latin-1
    // conversion would turn each letter into "?" and open this file.
    SaveTree(questionMarks, "????", "q.dat");
    const QByteArray before = readFile("q.dat");

    QString password = "абвг";
    EXPECT_FALSE(LoadTree(password, "q.dat", log.sink()).BookLoaded);
    EXPECT_EQ(log.shown, (Shown {{"Password not correct !", 1}}));

    // The log keeps collecting across calls, so it is emptied before each flow whose exact texts
    // are compared.
    log.shown.clear();
    TAddrBookList book = bookOf({"in memory"});
    EXPECT_FALSE(ImportBook(book, "q.dat", "абвг", session, "config.dat", log.sink()));
    EXPECT_EQ(log.shown, (Shown {{"Password not correct !", 1}, {"Password not correct !", 1}}));
    EXPECT_EQ(readFile("config.dat"), configBefore);

    log.shown.clear();
    EXPECT_FALSE(ChangeBookPassword("q.dat", "абвг", "new-pw", "new-pw", log.sink()));
    EXPECT_EQ(log.shown, (Shown {{"Password not correct !", 1}}));
    EXPECT_EQ(readFile("q.dat"), before);

    EXPECT_THROW(SaveTree(questionMarks, "ключ", "k.dat"), ZudavError);
    EXPECT_FALSE(QFile::exists("k.dat"));
    // The enciphering function refuses such a password by itself, even when no file is involved.
    EXPECT_THROW(BookEncipher("plain", "ключ"), ZudavError);
}

// The old file has to be opened before anything is written, so a missing config.dat raises an open
// error and is not created as a side effect.
TEST_F(BookFlows, PasswordChangeWithoutConfigDat)
{
    ASSERT_TRUE(QFile::remove("config.dat"));
    EXPECT_THROW(ChangeBookPassword("config.dat", session, "a", "a", log.sink()), EFOpenError);
    EXPECT_FALSE(QFile::exists("config.dat"));
}

// ---- Start-up texts ----

TEST(BookMessages, StartUpTexts)
{
    EXPECT_EQ(BookMessages::loggedSuccessfully("vezed"), QStringLiteral("User 'vezed' logged successfully."));
    // The start-up text ends in " !", while the password-change flow says "Password can not be
    // empty." with a full stop. The two must not be merged.
    EXPECT_EQ(BookMessages::passwordCanNotBeEmptyAtStart(), QStringLiteral("Password can not be empty !"));
    EXPECT_EQ(BookMessages::passwordNotCorrect(), QStringLiteral("Password not correct !"));
}

} // namespace
