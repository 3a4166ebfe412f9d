// The four flows on book files with their dialogs: the start-up unlock (TForm4), Import (TForm6), Export
// (TForm5) and the password change (TForm9), each driven through its dialog as the operator would.
#include "test_book_kit.h"

#include "book/ExportDialog.h"
#include "book/ImportDialog.h"
#include "book/PasswordDialog.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStyle>

using namespace BookKit;
using WindowTestKit::MessageBoxWatcher;

namespace {

using BookKit::PrintTo;

// A bare name, so it resolves against the working directory. The tests also reach the same file as
// path(Config) and "./config.dat", which works only while that directory is the one path() points
// into.
const QString Config = QStringLiteral("config.dat");
// The rows of PasswordChangeFailure repeat this value as a plain literal, and the wrong-password
// cases use its upper-case form, so changing it here means changing those too.
const QString SessionPassword = QStringLiteral("s3ss10n");
const QString LoggedIn = QStringLiteral("User 'vezed' logged successfully.");

// The second number of a record is its depth: "Site" and "spare" at 1 hang under the root, while
// "rack-1" at 2 goes under the "Site" before it. The root "/" is not listed, though it comes first
// in names(). "spare" is last on purpose of several tests: tail() returns it, and bytes cut from
// the end of the file fall in it.
std::initializer_list<Rec> standardBook()
{
    // An initializer_list only points at its array, and copying it does not copy the records.
    // Static storage keeps that array alive after the return; with a plain local the callers would
    // read a dead one.
    static const std::initializer_list<Rec> records = {
            {2, 1, "Site", "D"},
            {3, 2, "rack-1", "F", "10.0.0.1", 23, "admin", "one"},
            {4, 1, "spare", "F", "10.0.0.2", 8080, "admin", "two"},
    };
    return records;
}

// ---- Start-up unlock ----

class Unlock : public BookWindowTest
{
protected:
    // Unlocks a config.dat whose last record is cut short; returns the file's bytes.
    QByteArray unlockDamagedConfig()
    {
        // Damaging the file takes a round trip: write a good book, decipher it, cut the plain text
        // and encipher the rest again. The password still matches that way, and the fault shows
        // only when the records are read.
        writeBook(Config, SessionPassword, standardBook());
        const QByteArray plain = BookDecipher(fileBytes(Config), SessionPassword);
        WriteBookFile(Config, SessionPassword, plain.left(plain.size() - 3));
        // Taken before the unlock, so a comparison with these bytes also catches a start-up that
        // rewrites the file. The messages of the unlock stay in the list, and a caller that counts
        // messages has to clear them first.
        const QByteArray damaged = fileBytes(Config);
        unlock(SessionPassword);
        return damaged;
    }
};

struct ExitCase
{
    // Used as the test name suffix through RowName, so it must be unique in the table and hold
    // only characters that GoogleTest allows in names.
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // dialog as their argument.
    void (*leave)(TForm4 *);
};

class UnlockExit : public BookWindowTest, public ::testing::WithParamInterface<ExitCase>
{
};

// Leaving the dialog is silent, unlike pressing "Enter" with an empty or wrong password, which
// gives one message before the program ends.
TEST_P(UnlockExit, EndsTheProgramWithoutAMessage)
{
    writeBook(Config, SessionPassword, standardBook());
    const QByteArray before = fileBytes(Config);
    showAndAnswer([](TForm4 *dialog) {
        // The right password is already typed when the dialog is left, so a way out that unlocked
        // the book by mistake would show the window and fail the test.
        QTest::keyClicks(dialog->Edit102(), SessionPassword);
        // GetParam is a static member of WithParamInterface, which is why this lambda can call it
        // without a capture.
        GetParam().leave(dialog);
    });
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.seen().isEmpty());
    EXPECT_EQ(fileBytes(Config), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, UnlockExit,
                         ::testing::Values(ExitCase {"ExitButton",
                                                     [](TForm4 *d) {
                                                         click(d->cancelButton());
                                                     }},
                                           ExitCase {"Esc",
                                                     [](TForm4 *d) {
                                                         // The key goes to the password edit, where the
                                                         // operator's focus would be, so the test also covers
                                                         // Esc getting from there to the dialog.
                                                         QTest::keyClick(d->Edit102(), Qt::Key_Escape);
                                                     }},
                                           ExitCase {"TitleBarClose",
                                                     [](TForm4 *d) {
                                                         d->close();
                                                     }}),
                         RowName);

TEST_F(Unlock, RightPasswordOpensTheBook)
{
    writeBook(Config, SessionPassword, standardBook());
    showAndAnswer([](TForm4 *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Authorization"));
        EXPECT_EQ(dialog->Edit101()->text(), QStringLiteral("vezed"));
        QTest::keyClicks(dialog->Edit102(), SessionPassword);
        QTest::keyClick(dialog->Edit102(), Qt::Key_Return); // Enter presses "Enter"
    });
    ASSERT_TRUE(form->isVisible());
    // A fatal check, because at(0) below would be out of range on an empty list. The same guard
    // stands before the other uses of at().
    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_EQ(messages.seen().at(0).text, LoggedIn);
    EXPECT_EQ(messages.seen().at(0).kind, 2);
    EXPECT_TRUE(form->BookLoaded());
    EXPECT_EQ(form->SessionPassword(), SessionPassword);
    EXPECT_EQ(form->BookFileName(), Config);
    // Only the direct children of the root are listed; "rack-1" sits one level lower, under
    // "Site".
    EXPECT_EQ(childTexts(root()), (QStringList {"Site", "spare"}));
    // Compared by address: the selected node must be the root object of the form's own book, not
    // an equal copy.
    EXPECT_EQ(form->CurrentNode(), &form->addressBook().root());
    // Nothing in the connection box until a device is opened.
    EXPECT_FALSE(control<QLineEdit>("Edit24")->isEnabled());
}

// There is no config.dat here, and still none is created: the empty password is refused before the
// default book would be made. With a non-empty password the same start creates the file, as
// MissingConfigIsCreatedUnderTheDefaultPassword shows.
TEST_F(Unlock, EmptyPasswordEndsTheProgramAndCreatesNothing)
{
    unlock(QString());
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_EQ(messages.seen().at(0).text, QStringLiteral("Password can not be empty !"));
    // The empty password comes as kind 2, whereas the wrong password below comes as kind 1.
    EXPECT_EQ(messages.seen().at(0).kind, 2);
    EXPECT_FALSE(QFile::exists(Config));
}

TEST_F(Unlock, WrongPasswordIsToldOnceAndEndsTheProgram)
{
    writeBook(Config, SessionPassword, standardBook());
    const QByteArray before = fileBytes(Config);
    // The same characters in the other case, so the test also pins that passwords are
    // case-sensitive.
    unlock(QStringLiteral("S3SS10N"));
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_EQ(messages.seen().at(0).text, QStringLiteral("Password not correct !"));
    EXPECT_EQ(messages.seen().at(0).kind, 1);
    EXPECT_EQ(fileBytes(Config), before);
}

TEST_F(Unlock, MissingConfigIsCreatedUnderTheDefaultPassword)
{
    // What is typed does not matter here as long as it is not empty: the new book is enciphered
    // under the default password, and that one becomes the session password, not the typed one.
    unlock(QStringLiteral("whatever"));
    ASSERT_TRUE(form->isVisible());
    // Two messages in a fixed order: first that the file was missing, then the normal login
    // message.
    ASSERT_EQ(messages.seen().size(), 2);
    EXPECT_EQ(messages.seen().at(0).text, QStringLiteral("File 'config.dat' not exist. Default created."));
    EXPECT_EQ(messages.seen().at(0).kind, 1);
    EXPECT_EQ(messages.seen().at(1).text, LoggedIn);
    EXPECT_EQ(form->SessionPassword(), QStringLiteral("vezed"));
    // The exact length is pinned, so a change in how a book with no entries is stored shows up
    // here.
    EXPECT_EQ(fileBytes(Config).size(), 37);
    EXPECT_TRUE(readBook(Config, QStringLiteral("vezed")).BookLoaded);
    EXPECT_EQ(childTexts(root()), QStringList());
}

TEST_F(Unlock, DamagedConfigIsReportedAndKeepsWhatCouldBeRead)
{
    writeBook(Config, SessionPassword, standardBook());
    // Cut the last record short: the reader runs out of data in it.
    const QByteArray plain = BookDecipher(fileBytes(Config), SessionPassword);
    WriteBookFile(Config, SessionPassword, plain.left(plain.size() - 3));
    unlock(SessionPassword);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(messages.texts(), QStringList {QStringLiteral("Stream read error")});
    EXPECT_TRUE(form->BookLoaded());
    // Nothing is kept of the record the data ran out in.
    EXPECT_EQ(names(form->addressBook()), (QStringList {"/", "Site", "rack-1"}));
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    root()->setExpanded(true);
    EXPECT_EQ(childTexts(root()), QStringList {"Site"});
}

// A fault mended: a config.dat that was not read whole at start-up holds records the book in memory
// lacks, so "Save Address" keeps the edit in memory and never writes the shorter book over the file.
// An import replaces the whole book and config.dat, and saving works again after it.
TEST_F(Unlock, DamagedConfigIsNotWrittenOverUntilAnImportReplacesIt)
{
    const QByteArray damaged = unlockDamagedConfig();
    ASSERT_TRUE(form->isVisible());
    messages.seenClear();

    root()->setExpanded(true);
    QTreeWidgetItem *site = child(root(), "Site");
    site->setExpanded(true);
    doubleClickNode(child(site, "rack-1")); // GetAddress
    typeInto("Edit22", QStringLiteral("root"));
    typeInto("Edit34", QStringLiteral("23"));
    clickButton("BB2");
    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_EQ(messages.seen().at(0).text,
              QStringLiteral("File 'config.dat' was not read completely. Address book not saved !"));
    EXPECT_EQ(messages.seen().at(0).kind, 1);
    EXPECT_EQ(fileBytes(Config), damaged);
    EXPECT_EQ(form->CurrentNode()->Login, QStringLiteral("root")); // the edit stays in memory
    EXPECT_EQ(text("Edit23"), TForm1::PasswordPlaceholder);

    writeBook(path("good.dat"), QStringLiteral("filepw"), standardBook());
    whenShown<TForm6>([this](TForm6 *dialog) {
        dialog->Edit26()->setText(path("good.dat"));
        QTest::keyClicks(dialog->Edit25(), QStringLiteral("filepw"));
        click(dialog->defaultButton());
    });
    chooseMenuItem("MenuItem7");
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Import process completed successfully."));
    ASSERT_EQ(names(readBook(Config, SessionPassword).book), names(makeBook(standardBook())));

    messages.seenClear();
    clickNode(child(root(), "spare"));
    typeInto("Edit34", QStringLiteral("2323"));
    clickButton("BB2");
    EXPECT_TRUE(messages.seen().isEmpty());
    EXPECT_EQ(readBook(Config, SessionPassword).book.tail().Port, 2323);
}

// A fault mended: an export to the path of a config.dat that was not read whole is refused like
// "Save Address", however the path is spelt; an export to another file still works.
TEST_F(Unlock, DamagedConfigIsNotReplacedByAnExportToItsPath)
{
    const QByteArray damaged = unlockDamagedConfig();
    ASSERT_TRUE(form->isVisible());

    // Runs one whole export to the given path and returns only its own messages. All passwords are
    // valid and the confirmation matches, so no other check of the dialog can stop the export and
    // hide the refusal.
    const auto exportTo = [this](const QString &fileName) {
        messages.seenClear();
        whenShown<TForm5>([fileName](TForm5 *dialog) {
            // Set from code, because Edit26 of TForm5 is disabled and read-only and would take no
            // typed keys.
            dialog->Edit26()->setText(fileName);
            QTest::keyClicks(dialog->Edit25(), SessionPassword);
            QTest::keyClicks(dialog->Edit23(), QStringLiteral("k"));
            QTest::keyClicks(dialog->Edit24(), QStringLiteral("k"));
            click(dialog->defaultButton());
        });
        chooseMenuItem("MenuItem10");
        return messages.texts();
    };
    // Three spellings of one file. Comparing the typed text with "config.dat" would stop the first
    // and let the other two overwrite the damaged file.
    for (const QString &spelling : {Config, path(Config), QStringLiteral("./config.dat")}) {
        EXPECT_EQ(exportTo(spelling),
                  QStringList {QStringLiteral(
                          "File 'config.dat' was not read completely. Address book not saved !")})
                << spelling.toStdString();
        EXPECT_EQ(fileBytes(Config), damaged) << spelling.toStdString();
    }
    // The same damaged book goes to another path without complaint, so the refusal hangs on the
    // target and not on the state of the book.
    EXPECT_EQ(exportTo(path("copy.dat")),
              QStringList {QStringLiteral("Export process completed successfully.")});
    EXPECT_TRUE(readBook(path("copy.dat"), QStringLiteral("k")).BookLoaded);
}

// A fault mended: a password outside the 8-bit set keys nothing. At the unlock it is simply wrong, even
// for a book made under the "?" it used to be keyed as.
TEST_F(Unlock, PasswordOutsideTheEightBitSetIsWrong)
{
    writeBook(Config, QStringLiteral("????"), standardBook());
    const QByteArray before = fileBytes(Config);
    unlock(QStringLiteral("ключ"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(messages.texts(), QStringList {QStringLiteral("Password not correct !")});
    EXPECT_EQ(fileBytes(Config), before);
}

TEST_F(Unlock, ConfigThatCannotBeOpenedIsNotWrittenOver)
{
    // A folder in place of the file: the name exists, so no default book is created, but it cannot
    // be opened for reading.
    ASSERT_TRUE(QDir().mkdir(Config));
    unlock(SessionPassword);
    ASSERT_TRUE(form->isVisible());
    messages.seenClear();
    clickNode(root());
    // The tree stays usable with no book loaded: a device can still be added under the root, and
    // only writing it to config.dat is refused.
    clickButton("BitBtn5"); // "New device"
    clickNode(child(root(), "New device"));
    clickButton("BB2");
    EXPECT_EQ(messages.texts(),
              QStringList {
                      QStringLiteral("File 'config.dat' was not read completely. Address book not saved !")});
    // The folder must still be there, so the save may not remove or rename what stands at the path
    // either.
    EXPECT_TRUE(QFileInfo(Config).isDir());
}

TEST_F(Unlock, ConfigThatCannotBeOpenedIsReportedAndTheWindowStaysOpen)
{
    ASSERT_TRUE(QDir().mkdir(Config)); // present, but no file to read
    unlock(SessionPassword);
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(messages.seen().size(), 1);
    // Only the start of the text is compared, which leaves the rest of the message free to differ.
    EXPECT_TRUE(messages.seen().at(0).text.startsWith(QStringLiteral("Cannot open file")));
    EXPECT_EQ(messages.seen().at(0).kind, 1);
    // Unlike the file that was cut short, which counts as loaded with what could be read, this one
    // leaves nothing loaded and the tree shows only the root.
    EXPECT_FALSE(form->BookLoaded());
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_EQ(root()->text(0), QStringLiteral("/"));
}

// ---- Import ----

class Import : public BookWindowTest
{
protected:
    // The file has to be written before the unlock, or start-up would create a default book under
    // another password. The messages are cleared and the snapshots taken last, so that each test
    // sees only what its own import does.
    void SetUp() override
    {
        BookWindowTest::SetUp();
        writeBook(Config, SessionPassword, standardBook());
        unlock(SessionPassword);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no import runs against
        // a window without a book.
        ASSERT_TRUE(form->BookLoaded());
        messages.seenClear();
        configBefore = fileBytes(Config);
        namesBefore = names(form->addressBook());
    }

    void import(const QString &fileName, const QString &password)
    {
        whenShown<TForm6>([fileName, password](TForm6 *dialog) {
            dialog->Edit26()->setText(fileName);
            QTest::keyClicks(dialog->Edit25(), password);
            click(dialog->defaultButton());
        });
        chooseMenuItem("MenuItem7");
    }

    // Checks the three places a failed import could spoil: the bytes of config.dat, the records in
    // memory and the tree on screen. Needs the snapshots from SetUp, and so holds only while the
    // test itself has not edited the book.
    void expectBookUnchanged()
    {
        EXPECT_EQ(fileBytes(Config), configBefore);
        EXPECT_EQ(names(form->addressBook()), namesBefore);
        EXPECT_EQ(childTexts(root()), (QStringList {"Site", "spare"}));
    }

    QByteArray configBefore;
    QStringList namesBefore;
};

TEST_F(Import, ReplacesTheBookAndWritesItUnderTheSessionPassword)
{
    // Port 50000 lies above 32767, so a port kept anywhere in a signed 16-bit number would not
    // come back from the file as written.
    writeBook(path("other.dat"), QStringLiteral("filepw"),
              {{2, 1, "Imported", "D"}, {3, 2, "far", "F", "192.168.7.7", 50000, "ops", "x"}});
    whenShown<TForm6>([this](TForm6 *dialog) {
        EXPECT_TRUE(dialog->Edit26()->text().isEmpty());
        // Registered from inside the first handler, before "..." is clicked, because the file
        // dialog opens and ends within that click.
        whenShown<QFileDialog>([this](QFileDialog *files) {
            EXPECT_EQ(files->objectName(), QStringLiteral("OpenDialog1"));
            files->selectFile(path("other.dat"));
            // QFileDialog makes accept() protected while QDialog has it public. The cast only gets
            // past the access check; the call is virtual and still runs the version of
            // QFileDialog.
            static_cast<QDialog *>(files)->accept();
        });
        click(dialog->findChild<QPushButton *>(QStringLiteral("BitBtn1"))); // "..."
        // The edit may hold the path with the separators of the platform, backslashes on Windows,
        // so it is brought to forward slashes before comparing.
        EXPECT_EQ(QDir::fromNativeSeparators(dialog->Edit26()->text()), path("other.dat"));
        QTest::keyClicks(dialog->Edit25(), QStringLiteral("filepw"));
        click(dialog->defaultButton());
    });
    chooseMenuItem("MenuItem7");

    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_EQ(messages.seen().at(0).text, QStringLiteral("Import process completed successfully."));
    EXPECT_EQ(messages.seen().at(0).kind, 2);
    EXPECT_EQ(names(form->addressBook()), (QStringList {"/", "Imported", "far"}));
    EXPECT_EQ(childTexts(root()), QStringList {"Imported"});
    EXPECT_EQ(form->CurrentNode(), &form->addressBook().root());
    // Read under the session password, not "filepw": the password of the imported file is used
    // only to open it.
    const BookLoadResult saved = readBook(Config, SessionPassword);
    ASSERT_TRUE(saved.BookLoaded);
    EXPECT_EQ(names(saved.book), (QStringList {"/", "Imported", "far"}));
    EXPECT_EQ(saved.book.tail().Port, 50000);
}

// A fault mended: a failed import leaves the book in memory (and config.dat) as it was.
TEST_F(Import, WrongPasswordIsToldTwiceAndKeepsTheBook)
{
    writeBook(path("other.dat"), QStringLiteral("filepw"), {{2, 1, "Imported", "D"}});
    import(path("other.dat"), QStringLiteral("nope"));
    // One import gives this message twice, whereas the start-up unlock gives it once. Both are
    // expected.
    EXPECT_EQ(messages.texts(), (QStringList {"Password not correct !", "Password not correct !"}));
    expectBookUnchanged();
    // The next "Save Address" writes the book the operator still has, with the saved edit.
    messages.seenClear();
    doubleClickNode(child(root(), "spare"));
    typeInto("Edit22", QStringLiteral("edited"));
    clickButton("BB2");
    EXPECT_TRUE(messages.seen().isEmpty()) << messages.texts().join("|").toStdString();
    // The file must have changed while the names stay the same: the save writes the operator's
    // book with the new login, and nothing of "Imported" gets in.
    EXPECT_NE(fileBytes(Config), configBefore);
    const BookLoadResult saved = readBook(Config, SessionPassword);
    ASSERT_TRUE(saved.BookLoaded);
    EXPECT_EQ(names(saved.book), namesBefore);
    EXPECT_EQ(saved.book.tail().Login, QStringLiteral("edited"));
}

TEST_F(Import, FileThatCannotBeOpenedKeepsTheBook)
{
    import(path("missing.dat"), QStringLiteral("filepw"));
    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_TRUE(messages.seen().at(0).text.startsWith(QStringLiteral("Cannot open file")))
            << messages.texts().join("|").toStdString();
    EXPECT_EQ(messages.seen().at(0).kind, 1);
    expectBookUnchanged();
}

TEST_F(Import, DamagedRecordListKeepsTheBook)
{
    // Both records are whole, so an import that took over records while reading would already have
    // replaced the book when it meets the fault behind them.
    writeBook(path("other.dat"), QStringLiteral("filepw"), {{2, 1, "Imported", "D"}, {3, 2, "far", "F"}});
    const QByteArray plain = BookDecipher(fileBytes(path("other.dat")), QStringLiteral("filepw"));
    // One stray byte after the last record, enciphered with the rest. The password matches, and
    // the failure comes from the record list.
    WriteBookFile(path("other.dat"), QStringLiteral("filepw"), plain + QByteArray(1, '\x07'));
    import(path("other.dat"), QStringLiteral("filepw"));
    EXPECT_EQ(messages.texts(), QStringList {QStringLiteral("Invalid value for property")});
    expectBookUnchanged();
}

TEST_F(Import, EmptyFileNameAndCloseDoNothing)
{
    import(QString(), QStringLiteral("filepw"));
    // The missing file name is reported alone, even though a password was typed.
    EXPECT_EQ(messages.texts(), QStringList {QStringLiteral("Set path with filename !")});
    messages.seenClear();
    whenShown<TForm6>([](TForm6 *dialog) { click(dialog->cancelButton()); });
    chooseMenuItem("MenuItem7");
    EXPECT_TRUE(messages.seen().isEmpty());
    expectBookUnchanged();
}

// ---- Export ----

struct ExportCheck
{
    const char *name;
    // The dialog opens with a default file name, so false means that the test clears it; true
    // leaves the default in place.
    bool withFile;
    // The session password, typed into Edit25 to permit the export; an empty string types nothing.
    const char *password;
    // The password for the new file, typed into Edit23 and repeated as the confirmation in Edit24.
    const char *filePassword;
    const char *confirmation;
    const char *message;
};

class ExportChecks : public BookWindowTest, public ::testing::WithParamInterface<ExportCheck>
{
};

TEST_P(ExportChecks, FirstFailingCheckIsToldAndNothingIsWritten)
{
    writeBook(Config, SessionPassword, standardBook());
    unlock(SessionPassword);
    messages.seenClear();
    const ExportCheck &check = GetParam();
    // Capturing by reference is sound here: the parameter lives as long as the test, and the
    // handler runs within chooseMenuItem.
    whenShown<TForm5>([&check](TForm5 *dialog) {
        if (!check.withFile)
            dialog->Edit26()->clear();
        QTest::keyClicks(dialog->Edit25(), QString::fromLatin1(check.password));
        QTest::keyClicks(dialog->Edit23(), QString::fromLatin1(check.filePassword));
        QTest::keyClicks(dialog->Edit24(), QString::fromLatin1(check.confirmation));
        click(dialog->defaultButton());
    });
    chooseMenuItem("MenuItem10");
    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_EQ(messages.seen().at(0).text, QString::fromLatin1(check.message));
    EXPECT_EQ(messages.seen().at(0).kind, 1);
    // The default file name, used by all rows except the one that clears it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("pdu_book.dat")));
}

// The rows pin the order of the checks, as most of them break a later rule too. "NoFile" also has
// "a" against "b" and no session password, yet only the file name is reported.
// "MismatchBeforeEmptyPassword" shows the confirmation coming before the session password, and
// "EmptyFilePassword" shows the file password coming before it as well.
INSTANTIATE_TEST_SUITE_P(
        InOrder, ExportChecks,
        ::testing::Values(ExportCheck {"NoFile", false, "", "a", "b", "Set path with filename !"},
                          ExportCheck {"MismatchBeforeEmptyPassword", true, "", "a", "b",
                                       "Confirm correctly password !"},
                          ExportCheck {"EmptyFilePassword", true, "", "", "", "Set file password !"},
                          ExportCheck {"EmptyPassword", true, "", "a", "a", "Set password !"},
                          ExportCheck {"WrongPassword", true, "S3SS10N", "a", "a", "Password not correct !"}),
        RowName);

class Export : public BookWindowTest
{
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        writeBook(Config, SessionPassword, standardBook());
        unlock(SessionPassword);
        messages.seenClear();
    }
};

TEST_F(Export, WritesTheBookInMemoryUnderTheFilePassword)
{
    // An edit not yet saved to config.dat goes with the export.
    clickNode(root());
    // Adds "New group" under the root in memory only; no save follows.
    clickButton("BitBtn3");
    whenShown<TForm5>([](TForm5 *dialog) {
        EXPECT_EQ(dialog->Edit26()->text(), QStringLiteral("pdu_book.dat"));
        QTest::keyClicks(dialog->Edit25(), SessionPassword);
        QTest::keyClicks(dialog->Edit23(), QStringLiteral("filepw"));
        QTest::keyClicks(dialog->Edit24(), QStringLiteral("filepw"));
        click(dialog->defaultButton());
    });
    chooseMenuItem("MenuItem10");
    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_EQ(messages.seen().at(0).text, QStringLiteral("Export process completed successfully."));
    EXPECT_EQ(messages.seen().at(0).kind, 2);
    const BookLoadResult exported = readBook(QStringLiteral("pdu_book.dat"), QStringLiteral("filepw"));
    ASSERT_TRUE(exported.BookLoaded);
    EXPECT_EQ(names(exported.book), (QStringList {"/", "Site", "rack-1", "spare", "New group"}));
    // config.dat still lacks "New group": an export writes its own file and does not save the
    // session's book on the way.
    EXPECT_EQ(names(readBook(Config, SessionPassword).book), (QStringList {"/", "Site", "rack-1", "spare"}));
}

TEST_F(Export, SaveDialogChoosesThePathAndAnExistingFileIsReplaced)
{
    // The target already exists with contents that are no book, so reading a valid book back later
    // proves that it was replaced as a whole.
    QFile old(path("copy.dat"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    whenShown<TForm5>([this](TForm5 *dialog) {
        whenShown<QFileDialog>([this](QFileDialog *files) {
            EXPECT_EQ(files->objectName(), QStringLiteral("SaveDialog1"));
            // With this option the file dialog asks nothing about the existing file. A
            // confirmation box would wait for an answer that no handler here gives.
            EXPECT_TRUE(files->testOption(QFileDialog::DontConfirmOverwrite));
            files->selectFile(path("copy.dat"));
            static_cast<QDialog *>(files)->accept();
        });
        click(dialog->findChild<QPushButton *>(QStringLiteral("BitBtn1")));
        QTest::keyClicks(dialog->Edit25(), SessionPassword);
        QTest::keyClicks(dialog->Edit23(), QStringLiteral("k"));
        QTest::keyClicks(dialog->Edit24(), QStringLiteral("k"));
        click(dialog->defaultButton());
    });
    chooseMenuItem("MenuItem10");
    EXPECT_EQ(messages.texts(), QStringList {QStringLiteral("Export process completed successfully.")});
    EXPECT_EQ(names(readBook(path("copy.dat"), QStringLiteral("k")).book),
              (QStringList {"/", "Site", "rack-1", "spare"}));
}

TEST_F(Export, FileThatCannotBeCreatedIsReported)
{
    whenShown<TForm5>([this](TForm5 *dialog) {
        // The folder does not exist, so the file cannot be created; the last check makes sure that
        // the export does not create the folder either.
        dialog->Edit26()->setText(path("no-such-folder/book.dat"));
        QTest::keyClicks(dialog->Edit25(), SessionPassword);
        QTest::keyClicks(dialog->Edit23(), QStringLiteral("k"));
        QTest::keyClicks(dialog->Edit24(), QStringLiteral("k"));
        click(dialog->defaultButton());
    });
    chooseMenuItem("MenuItem10");
    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_TRUE(messages.seen().at(0).text.startsWith(QStringLiteral("Cannot create file")));
    EXPECT_EQ(messages.seen().at(0).kind, 1);
    EXPECT_FALSE(QFile::exists(path("no-such-folder")));
}

TEST_F(Export, ImportOfAnExportRestoresTheSameRecords)
{
    // Edit26 is left alone, so the export goes to the default "pdu_book.dat", which the import
    // below reaches through path().
    whenShown<TForm5>([](TForm5 *dialog) {
        QTest::keyClicks(dialog->Edit25(), SessionPassword);
        QTest::keyClicks(dialog->Edit23(), QStringLiteral("trip"));
        QTest::keyClicks(dialog->Edit24(), QStringLiteral("trip"));
        click(dialog->defaultButton());
    });
    chooseMenuItem("MenuItem10");
    // Taken after the export, so the comparison at the end covers the import alone.
    const QByteArray configBefore = fileBytes(Config);
    whenShown<TForm6>([this](TForm6 *dialog) {
        dialog->Edit26()->setText(path("pdu_book.dat"));
        QTest::keyClicks(dialog->Edit25(), QStringLiteral("trip"));
        click(dialog->defaultButton());
    });
    chooseMenuItem("MenuItem7");
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Import process completed successfully."));
    // Same records, under the session password: the very same file.
    EXPECT_EQ(fileBytes(Config), configBefore);
}

// ---- Password change ----

class PasswordChange : public BookWindowTest
{
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        writeBook(Config, SessionPassword, standardBook());
        unlock(SessionPassword);
        messages.seenClear();
        configBefore = fileBytes(Config);
    }

    // Edit102 takes the old password, Edit103 the new one and Edit104 its confirmation. The dialog
    // has ended when this returns, so messages and file can be checked at once.
    void change(const QString &oldPassword, const QString &newPassword, const QString &confirmation)
    {
        whenShown<TForm9>([=](TForm9 *dialog) {
            typeText(dialog->Edit102(), oldPassword);
            typeText(dialog->Edit103(), newPassword);
            typeText(dialog->Edit104(), confirmation);
            click(dialog->defaultButton());
        });
        chooseMenuItem("MenuItem41");
    }

    QByteArray configBefore;
};

TEST_F(PasswordChange, ReenciphersConfigUnderTheNewPassword)
{
    change(SessionPassword, QStringLiteral("n3w"), QStringLiteral("n3w"));
    // Success is silent, unlike import and export, which both report it.
    EXPECT_TRUE(messages.seen().isEmpty());
    EXPECT_EQ(form->SessionPassword(), QStringLiteral("n3w"));
    EXPECT_FALSE(readBook(Config, SessionPassword).BookLoaded);
    // The plain text is compared rather than the files: the records must be the same byte for
    // byte, with only the password they are enciphered under changed.
    EXPECT_EQ(BookDecipher(fileBytes(Config), QStringLiteral("n3w")),
              BookDecipher(configBefore, SessionPassword));

    // "Save Address" of the same run writes under the new password.
    clickNode(child(root(), "spare"));
    clickButton("BitBtn5");
    clickNode(child(root(), "spare"));
    clickButton("BB2");
    // Reading under the new password shows that later saves follow the changed session password
    // instead of going back to the one typed at start-up.
    const BookLoadResult saved = readBook(Config, QStringLiteral("n3w"));
    ASSERT_TRUE(saved.BookLoaded);
    EXPECT_EQ(saved.book.tail().Name, QStringLiteral("New device"));
}

struct ChangeFailure
{
    const char *name;
    const char *oldPassword;
    const char *newPassword;
    const char *confirmation;
    const char *message;
};

// Derives from PasswordChange to reuse its SetUp and change(), so each row starts with an unlocked
// book and a fresh snapshot of config.dat.
class PasswordChangeFailure : public PasswordChange, public ::testing::WithParamInterface<ChangeFailure>
{
};

TEST_P(PasswordChangeFailure, IsToldAndLeavesConfigAlone)
{
    const ChangeFailure &f = GetParam();
    // The passwords are read as UTF-8 because one row holds Cyrillic letters; read as Latin-1 they
    // would become other characters that all fit the 8-bit set, and that row would not test its
    // rule.
    change(QString::fromUtf8(f.oldPassword), QString::fromUtf8(f.newPassword),
           QString::fromUtf8(f.confirmation));
    EXPECT_EQ(messages.texts(), QStringList {QString::fromLatin1(f.message)});
    EXPECT_EQ(fileBytes(Config), configBefore);
    EXPECT_EQ(form->SessionPassword(), SessionPassword);
}

// Each row breaks a single rule, so unlike the export table this one says nothing about which
// check comes first. "EmptyNew", for example, has the right old password and a matching
// confirmation.
INSTANTIATE_TEST_SUITE_P(
        Cases, PasswordChangeFailure,
        ::testing::Values(ChangeFailure {"Mismatch", "s3ss10n", "abc", "abd", "Password mismatch."},
                          ChangeFailure {"EmptyNew", "s3ss10n", "", "", "Password can not be empty."},
                          ChangeFailure {"WrongOld", "S3SS10N", "abc", "abc", "Password not correct !"},
                          ChangeFailure {"NewOutsideTheEightBitSet", "s3ss10n", "ключ", "ключ",
                                         "Password can hold only Western European (Latin-1) characters !"}),
        RowName);

TEST_F(PasswordChange, CancelAndMissingConfigChangeNothing)
{
    // A new password is typed before Esc, so the test shows that cancelling drops it.
    whenShown<TForm9>([](TForm9 *dialog) {
        QTest::keyClicks(dialog->Edit103(), QStringLiteral("n3w"));
        QTest::keyClick(dialog->Edit103(), Qt::Key_Escape);
    });
    chooseMenuItem("MenuItem41");
    EXPECT_TRUE(messages.seen().isEmpty());
    EXPECT_EQ(fileBytes(Config), configBefore);

    // The file goes away while the book stays in memory. The change has to open config.dat, fails,
    // keeps the old session password and does not create the file anew, as a start without it
    // would.
    QFile::remove(Config);
    change(SessionPassword, QStringLiteral("n3w"), QStringLiteral("n3w"));
    ASSERT_EQ(messages.seen().size(), 1);
    EXPECT_TRUE(messages.seen().at(0).text.startsWith(QStringLiteral("Cannot open file")));
    EXPECT_EQ(form->SessionPassword(), SessionPassword);
    EXPECT_FALSE(QFile::exists(Config));
}

// ---- The dialogs ----

struct DialogCase
{
    const char *name;
    // Makes the dialog on the heap with the given owner; the caller takes it over in a unique_ptr.
    BookDialog *(*make)(QWidget *owner);
    const char *caption;
    QSize size;
    const char *defaultButton;
    const char *defaultCaption;
    const char *cancelButton;
    const char *cancelCaption;
    // Also decides the minimize button: the test expects one exactly when the dialog does not stay
    // on top.
    bool onTop;
    // Must not be empty, as the Enter and Esc test types into the first one.
    QList<const char *> passwordEdits;
};

class BookDialogs : public ::testing::TestWithParam<DialogCase>
{
};

TEST_P(BookDialogs, CaptionSizeButtonsAndPasswordEdits)
{
    const DialogCase &c = GetParam();
    QWidget owner;
    // Declared after the owner and so destroyed before it, which takes the dialog off the owner's
    // child list. In the reverse order the owner would delete its child and the unique_ptr would
    // delete it again.
    std::unique_ptr<BookDialog> dialog(c.make(&owner));
    EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(dialog->size(), c.size);
    // Minimum and maximum both equal to the size mean that the operator cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), c.size);
    EXPECT_EQ(dialog->maximumSize(), c.size);
    EXPECT_EQ(bool(dialog->windowFlags() & Qt::WindowStaysOnTopHint), c.onTop);
    EXPECT_EQ(bool(dialog->windowFlags() & Qt::WindowMinimizeButtonHint), !c.onTop);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);

    ASSERT_NE(dialog->defaultButton(), nullptr);
    EXPECT_EQ(dialog->defaultButton()->objectName(), QString::fromLatin1(c.defaultButton));
    EXPECT_EQ(dialog->defaultButton()->text(), QString::fromLatin1(c.defaultCaption));
    EXPECT_TRUE(dialog->defaultButton()->isDefault());
    ASSERT_NE(dialog->cancelButton(), nullptr);
    EXPECT_EQ(dialog->cancelButton()->objectName(), QString::fromLatin1(c.cancelButton));
    EXPECT_EQ(dialog->cancelButton()->text(), QString::fromLatin1(c.cancelCaption));
    // Cancel left of the default button, both at the bottom right, inside the window.
    EXPECT_LT(dialog->cancelButton()->x(), dialog->defaultButton()->x());
    EXPECT_TRUE(dialog->rect().contains(dialog->defaultButton()->geometry()));
    EXPECT_GT(dialog->defaultButton()->x(), c.size.width() / 2);

    for (const char *name : c.passwordEdits) {
        auto *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_EQ(edit->maxLength(), 15) << name;
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << name;
        // The style hint gives the character code that masks the text; it is asked for this very
        // edit, since a style may answer differently for each widget.
        EXPECT_EQ(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), '#')
                << name;
        EXPECT_TRUE(dialog->rect().contains(edit->geometry())) << name;
    }
}

// Enter presses the default button, Esc and the title-bar close the cancel button; either ends the
// dialog. Typed passwords show as "#".
TEST_P(BookDialogs, EnterPressesTheDefaultButtonEscAndCloseTheCancelButton)
{
    enum class Way { Enter, Esc, Close };
    // Each way ends the dialog, so every round builds a new one with new click counters.
    for (const Way way : {Way::Enter, Way::Esc, Way::Close}) {
        QWidget owner;
        std::unique_ptr<BookDialog> dialog(GetParam().make(&owner));
        // Shown without running a modal loop, so the test goes on at once and sends the keys
        // itself.
        dialog->show();
        QSignalSpy defaultClicks(dialog->defaultButton(), &QPushButton::clicked);
        QSignalSpy cancelClicks(dialog->cancelButton(), &QPushButton::clicked);
        auto *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(GetParam().passwordEdits.first()));
        QTest::keyClicks(edit, QStringLiteral("abc"));
        // displayText gives what is drawn on screen, while text() would return the typed "abc".
        EXPECT_EQ(edit->displayText(), QStringLiteral("###"));
        if (way == Way::Enter)
            QTest::keyClick(edit, Qt::Key_Return);
        else if (way == Way::Esc)
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            dialog->close();
        EXPECT_EQ(defaultClicks.count(), way == Way::Enter ? 1 : 0) << int(way);
        // Esc and closing must arrive as a real click on the cancel button. A dialog that merely
        // hid itself would pass the visibility check below but count 0 here.
        EXPECT_EQ(cancelClicks.count(), way == Way::Enter ? 0 : 1) << int(way);
        EXPECT_FALSE(dialog->isVisible()) << int(way);
    }
}

// The lambdas name BookDialog * as their return type because otherwise each would return its own
// form type and not convert to the function pointer in DialogCase.
INSTANTIATE_TEST_SUITE_P(
        All, BookDialogs,
        ::testing::Values(DialogCase {"TForm4",
                                      [](QWidget *o) -> BookDialog * { return new TForm4(o); },
                                      "Authorization",
                                      {246, 123},
                                      "BitBtn95",
                                      "Enter",
                                      "BitBtn96",
                                      "Exit",
                                      true,
                                      {"Edit102"}},
                          DialogCase {"TForm5",
                                      [](QWidget *o) -> BookDialog * { return new TForm5(o); },
                                      "Save Address Book As ...",
                                      {479, 147},
                                      "BitBtn10",
                                      "Save",
                                      "BitBtn11",
                                      "Close",
                                      true,
                                      {"Edit25", "Edit23", "Edit24"}},
                          DialogCase {"TForm6",
                                      [](QWidget *o) -> BookDialog * { return new TForm6(o); },
                                      "Load Address Book",
                                      {479, 102},
                                      "BitBtn11",
                                      "Load",
                                      "BitBtn12",
                                      "Close",
                                      true,
                                      {"Edit25"}},
                          DialogCase {"TForm9",
                                      [](QWidget *o) -> BookDialog * { return new TForm9(o); },
                                      "Password",
                                      {283, 171},
                                      "BitBtn95",
                                      "Change",
                                      "BitBtn96",
                                      "Cancel",
                                      false,
                                      {"Edit102", "Edit103", "Edit104"}}),
        RowName);

// The user name is shown but cannot be changed in either dialog: the edit is read-only and
// disabled as well.
TEST(BookDialogLogin, LoginEditsShowTheFixedUserNameReadOnly)
{
    QWidget owner;
    TForm4 login(&owner);
    TForm9 change(&owner);
    for (QLineEdit *edit : {login.Edit101(), change.Edit101()}) {
        EXPECT_EQ(edit->text(), QStringLiteral("vezed"));
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_EQ(edit->maxLength(), 15);
    }
    EXPECT_EQ(login.ResultCode, 2);
    TForm5 save(&owner);
    TForm6 load(&owner);
    EXPECT_EQ(save.ResultCode, 2);
    EXPECT_EQ(load.ResultCode, 2);
    // The save path cannot be typed and is chosen through the "..." button, while the dialog for
    // loading starts with an empty path.
    EXPECT_FALSE(save.Edit26()->isEnabled());
    EXPECT_TRUE(save.Edit26()->isReadOnly());
    EXPECT_TRUE(load.Edit26()->text().isEmpty());
}

} // namespace
