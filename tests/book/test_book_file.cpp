#include "BookFile.h"

#include "BookFlows.h"
#include "BookText.h"
#include "Errors.h"

#include "BookTestHelpers.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QSet>

using booktest::hex;
using booktest::MessageLog;

namespace {

using BookTestNames::PrintTo;

// List begin, a short text of 0x21 = 33 characters, the marker, list end: 3 + 33 + 1 = 37 bytes.
// Offsets into the plaintext below count on this length.
const QByteArray MarkerList = QByteArray("\x01\x06\x21", 3) + BookFile::BookFileMarker + QByteArray(1, 0);

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves just this helper, not the test that called it; the macro also needs the
// void return type.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TAddrBookRec &addRecord(TAddrBookList &book, std::int32_t parent, const QString &name, const QString &kind,
                        const QString &address = {}, std::int32_t port = 0, const QString &login = {},
                        const QString &password = {})
{
    TAddrBookRec &record = book.append();
    // Replaces the Id given by append. The size already counts the new record and the root, so the
    // first record added to a new book gets 2.
    record.Id = book.size();
    record.ParentId = parent;
    record.setName(name);
    record.setKind(kind);
    record.setAddress(address);
    record.Port = port;
    record.setLogin(login);
    record.setPassword(password);
    return record;
}

// A copy of a record's stored values without its link to the next one, so whole books can be
// compared with ==.
struct Fields
{
    std::int32_t id, parentId;
    QString name, kind, address;
    std::int32_t port;
    QString login, password;
    bool operator==(const Fields &) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print a failed
// comparison.
void PrintTo(const Fields &f, std::ostream *os)
{
    *os << f.id << '/' << f.parentId << ' ' << f.name.toStdString() << ' ' << f.kind.toStdString() << ' '
        << f.address.toStdString() << ':' << f.port << ' ' << f.login.toStdString() << ' '
        << f.password.toStdString();
}

QList<Fields> fields(const TAddrBookList &book)
{
    QList<Fields> result;
    for (const TAddrBookRec &r : book)
        result.append({r.Id, r.ParentId, r.Name, r.Kind, r.Address, r.Port, r.Login, r.Password});
    return result;
}

// Eight records with the root, chosen for their edges: ports of different stored widths and one
// negative, empty texts, a repeated name, a parent that does not exist and an Id used twice.
TAddrBookList sampleBook()
{
    TAddrBookList book;
    addRecord(book, 1, "Server room", "D");
    addRecord(book, 2, "Rack A", "F", "192.168.1.20", 23, "admin", "s3cret");
    addRecord(book, 2, "Rack B", "F", "pdu-b.example.net", 8080, "operator",
              QString::fromUtf8("p\xc3\xa4ss"));
    addRecord(book, 1, "Caf\xe9 lab", "D");
    addRecord(book, 4, "Bench", "F", "10.0.0.5", 50000, "", "");
    addRecord(book, 99, "Orphan", "F", "10.0.0.6", -1, "x", "y"); // a dangling parent loads as it is
    addRecord(book, 2, "Rack A", "F", "192.168.1.21", 2323, "admin", "");
    book.tail().Id = 3; // and so does a duplicate Id
    return book;
}

class BookFileTest : public booktest::WorkingFolder
{
protected:
    // GoogleTest makes a new fixture object for each test, so the log starts empty.
    MessageLog log;
};

// ---- Byte-exact plaintext ----

TEST(BookStream, EmptyBookIsTheMarkerListAlone)
{
    // Fatal, because the tests below skip the marker list by its length of 37.
    ASSERT_EQ(MarkerList.size(), 37);
    EXPECT_EQ(SerializeBook(TAddrBookList()), MarkerList);
    // Plain lower-case letters have the same single byte in the 8-bit set and in UTF-8.
    for (char letter : QByteArray(BookFile::BookFileMarker))
        EXPECT_TRUE(letter >= 'a' && letter <= 'z');
}

TEST(BookStream, NewDeviceRecordIs29Bytes)
{
    TAddrBookList book;
    TAddrBookRec &record = book.appendChild(book.root());
    record.setName("New device");
    record.setKind("F");
    record.Port = 23;
    // After the list begin come Id 2, ParentId 1, a 10-character name, the kind "F", an empty
    // address, port 0x17 = 23, two empty texts and the list end: 1 + 2 + 2 + 12 + 3 + 2 + 2 + 2 +
    // 2 + 1 = 29 bytes.
    EXPECT_EQ(SerializeBook(book),
              MarkerList
                      + hex("01 02 02 02 01 06 0A 4E 65 77 20 64 65 76 69 63 65 06 01 46 06 00 02 17 06 00 "
                            "06 00 00"));
}

// The second member is the expected encoding in hexadecimal: the type byte, then the value with
// its low byte first.
class BookPortBytes : public ::testing::TestWithParam<std::pair<std::int32_t, const char *>>
{
};

TEST_P(BookPortBytes, StoredInTheSmallestInteger)
{
    TAddrBookList book;
    book.appendChild(book.root()).Port = GetParam().first;
    // list begin, Id, ParentId, three empty texts, the port, two empty texts, list end
    EXPECT_EQ(SerializeBook(book).mid(37),
              hex("01 0202 0201 0600 0600 0600") + hex(GetParam().second) + hex("0600 0600 00"));
}

// 8080 is 0x1F90 and is stored as 90 1F. 50000 is 0xC350, above 32767, the largest signed 16-bit
// value, so it takes four bytes.
INSTANTIATE_TEST_SUITE_P(BookPorts, BookPortBytes,
                         ::testing::Values(std::pair {23, "02 17"}, std::pair {8080, "03 90 1F"},
                                           std::pair {50000, "04 50 C3 00 00"}),
                         [](const auto &info) { return "port_" + std::to_string(info.param.first); });

// ---- Files ----

TEST_F(BookFileTest, FileIsTheStreamEncipheredWhole)
{
    const TAddrBookList book = sampleBook();
    SaveTree(book, "pw", "book.dat");
    const QByteArray plain = SerializeBook(book);
    const QByteArray file = readFile("book.dat");
    // The cipher adds no padding and no header, so the file is as long as its plaintext.
    EXPECT_EQ(file.size(), plain.size());
    // The expected bytes come from Crypto++, so an error made alike in enciphering and deciphering
    // would still show.
    EXPECT_EQ(file, booktest::oracleBookCipher(plain, "pw", true));
    EXPECT_EQ(ReadBookFile("book.dat", "pw"), plain);
    // Deciphered and enciphered again under the same password, the file comes back byte for byte.
    EXPECT_EQ(BookEncipher(BookDecipher(file, "pw"), "pw"), file);
}

TEST_F(BookFileTest, RoundTripKeepsEveryRecordInOrder)
{
    const TAddrBookList book = sampleBook();
    SaveTree(book, QString::fromUtf8("h\xc3\xa9llo"), "book.dat");
    // LoadTree takes the password as a variable it can overwrite, as it does when it creates a
    // default book; the last check shows that an ordinary load leaves it alone.
    QString password = QString::fromUtf8("h\xc3\xa9llo");
    const BookLoadResult loaded = LoadTree(password, "book.dat", log.sink());
    EXPECT_TRUE(loaded.BookLoaded);
    EXPECT_TRUE(log.shown.isEmpty());
    EXPECT_EQ(fields(loaded.book), fields(book));
    EXPECT_EQ(password, QString::fromUtf8("h\xc3\xa9llo"));
}

TEST_F(BookFileTest, RootOnlyBookSavesAs37BytesAndLoadsAsRootAlone)
{
    // The root is not written; the loaded book brings its own, which is why 37 bytes still give
    // one record.
    SaveTree(TAddrBookList(), "pw", "book.dat");
    EXPECT_EQ(readFile("book.dat").size(), 37);
    QString password = "pw";
    const BookLoadResult loaded = LoadTree(password, "book.dat", log.sink());
    EXPECT_TRUE(loaded.BookLoaded);
    EXPECT_EQ(loaded.book.size(), 1);
}

// A file of another writer: long texts, 16-bit and UTF-8 texts, wide integers, over-long fields.
TEST_F(BookFileTest, HandBuiltBookWithOtherKindsLoads)
{
    // The length after 12 and 15 counts 16-bit characters, but after 14 it counts bytes: the
    // password has length 3 for its two characters, since e-acute takes two bytes.
    const QByteArray plain = hex("01 0c 21000000") + BookFile::BookFileMarker
            + hex("00")
            // Id 2 as 32 bits, ParentId 1 as 16 bits, a 20-character name as a long text
            + hex("01 04 02000000 03 0100 0c 14000000")
            + "ABCDEFGHIJKLMNOPQRST"
            // Kind as a 16-bit text, a 40-character address as UTF-8, port 23 as 32 bits
            + hex("12 01000000 4600 14 28000000") + QByteArray("0123456789012345678901234567890123456789")
            + hex("04 17000000")
            // login as 0x15 (with a character outside the 8-bit set), password as UTF-8 with an e-acute
            + hex("15 03000000 6100 4201 6200 14 03000000 70 c3a9 00")
            // a second record with plain short texts
            + hex("01 0203 0202 0603") + "dev" + hex("0601") + "F" + hex("0600 03901f 0600 0600 00");
    writeFile("other.dat", BookEncipher(plain, "pw"));

    QString password = "pw";
    const BookLoadResult loaded = LoadTree(password, "other.dat", log.sink());
    ASSERT_TRUE(loaded.BookLoaded);
    const QList<Fields> got = fields(loaded.book);
    ASSERT_EQ(got.size(), 3);
    // The field widths apply on loading too: the 20-character name is cut to 15 and the
    // 40-character address to 35, while U+0142 in the login turns into "?".
    EXPECT_EQ(got[1],
              (Fields {2, 1, "ABCDEFGHIJKLMNO", "F", "01234567890123456789012345678901234", 23, "a?b",
                       QString::fromUtf8("p\xc3\xa9")}));
    EXPECT_EQ(got[2], (Fields {3, 2, "dev", "F", "", 8080, "", ""}));
}

// BookFileTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BookWrongMarker : public BookFileTest, public ::testing::WithParamInterface<const char *>
{
};

// A wrong password shows only as a marker that does not match; so does a marker one letter or one
// letter's case away. The file is left alone and the result is the root alone.
TEST_P(BookWrongMarker, CountsAsAWrongPassword)
{
    // The first case has a good marker under another password. The others are enciphered under
    // "wrong", the very password used to load, so there the marker alone causes the refusal.
    const QByteArray bytes = GetParam() == std::string("wrong_password")
            ? BookEncipher(SerializeBook(sampleBook()), "right")
            : BookEncipher(SerializeBook(sampleBook()).replace(BookFile::BookFileMarker, GetParam()),
                           "wrong");
    writeFile("book.dat", bytes);
    QString password = "wrong";
    const BookLoadResult loaded = LoadTree(password, "book.dat", log.sink());
    EXPECT_FALSE(loaded.BookLoaded);
    EXPECT_EQ(loaded.book.size(), 1);
    EXPECT_EQ(log.shown, (QList<QPair<QString, int>> {{"Password not correct !", 1}}));
    // The bytes on disk are compared as well, since a refused load must not write a new book over
    // the file.
    EXPECT_EQ(readFile("book.dat"), bytes);
}

// An upper-case last letter, a different last letter, and one letter missing. The length byte
// stays 33, so in the last case the list end is taken as the final character.
INSTANTIATE_TEST_SUITE_P(BookMarkers, BookWrongMarker,
                         ::testing::Values("wrong_password", "keltasupervisoraddressbookversioN",
                                           "keltasupervisoraddressbookversiom",
                                           "keltasupervisoraddressbookversio"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(BookFileTest, EmptyOrCutMarkerListCountsAsAWrongPassword)
{
    // No bytes at all, a marker text that breaks off, and an integer where the list should begin.
    // These give the wrong-password message and no exception.
    for (const QByteArray &plain : {QByteArray(), MarkerList.left(10), hex("0203")}) {
        writeFile("book.dat", BookEncipher(plain, "pw"));
        // The log is shared by the three rounds, and the check below expects exactly one message
        // from each.
        log.shown.clear();
        QString password = "pw";
        EXPECT_FALSE(LoadTree(password, "book.dat", log.sink()).BookLoaded);
        EXPECT_EQ(log.shown.size(), 1);
    }
    // The marker text stands even when its list does not end properly.
    writeFile("book.dat", BookEncipher(MarkerList.left(36) + hex("05"), "pw"));
    QString password = "pw";
    EXPECT_TRUE(LoadTree(password, "book.dat", log.sink()).BookLoaded);
}

// The damage is a plain function pointer, which a lambda without captures converts to.
struct Damage
{
    const char *name;
    QByteArray (*apply)(const QByteArray &);
    const char *message;
};

class BookDamagedFile : public BookFileTest, public ::testing::WithParamInterface<Damage>
{
};

TEST_P(BookDamagedFile, RaisesTheReaderError)
{
    writeFile("book.dat", BookEncipher(GetParam().apply(SerializeBook(sampleBook())), "pw"));
    QString password = "pw";
    BookLoadResult result;
    try {
        LoadTree(result, password, "book.dat", log.sink());
        ADD_FAILURE() << "no exception";
    } catch (const EReadError &error) {
        EXPECT_EQ(error.ClassName(), QStringLiteral("EReadError"));
        EXPECT_EQ(error.Message(), QString::fromLatin1(GetParam().message));
    }
    EXPECT_TRUE(log.shown.isEmpty());
    // The caller's result keeps the records read whole before the damage, and nothing of the broken one.
    EXPECT_TRUE(result.BookLoaded);
    const QList<Fields> read = fields(result.book);
    EXPECT_EQ(read, fields(sampleBook()).first(read.size()));
}

// An extra 01 opens a record and then the data ends, while 05 and 00 cannot open one. Cutting 5
// bytes from the sample removes the end of the last record, 06 00 00 and the "in" of its login
// "admin".
INSTANTIATE_TEST_SUITE_P(
        BookDamages, BookDamagedFile,
        ::testing::Values(Damage {"extra_list_begin", [](const QByteArray &p) { return p + hex("01"); },
                                  "Stream read error"},
                          Damage {"extra_byte_05", [](const QByteArray &p) { return p + hex("05"); },
                                  "Invalid value for property"},
                          Damage {"extra_byte_00", [](const QByteArray &p) { return p + hex("00"); },
                                  "Invalid value for property"},
                          Damage {"cut_last_byte", [](const QByteArray &p) { return p.chopped(1); },
                                  "Stream read error"},
                          Damage {"cut_in_a_text", [](const QByteArray &p) { return p.chopped(5); },
                                  "Stream read error"},
                          Damage {"kind_changed",
                                  [](const QByteArray &p) {
                                      // Byte 37 opens the first record and byte 38 is the type of
                                      // its Id, so the Id now claims to be a text and reading
                                      // fails in the first record.
                                      return QByteArray(p).replace(37 + 1, 1, "\x06");
                                  },
                                  "Invalid value for property"}),
        BookTestNames::RowName);

// The reader itself takes every complete record before the damage and nothing of the one it was reading.
TEST(BookStream, ReaderStopsAfterTheCompleteRecords)
{
    const QByteArray plain = SerializeBook(sampleBook()) + hex("01");
    ValueReader reader(plain);
    EXPECT_TRUE(BookMarkerMatches(reader));
    TAddrBookList partial;
    EXPECT_THROW(ReadBookRecords(reader, partial), EReadError);
    EXPECT_EQ(fields(partial), fields(sampleBook()));
}

// ---- Files that end early ----

// The plaintext length up to the end of the first `records` records of the sample book.
qsizetype recordsEnd(int records)
{
    TAddrBookList prefix;
    int n = 0;
    for (const TAddrBookRec &r : sampleBook()) {
        if (n++ == 0)
            continue;
        if (n > records + 1)
            break;
        addRecord(prefix, r.ParentId, r.Name, r.Kind, r.Address, r.Port, r.Login, r.Password).Id = r.Id;
    }
    return SerializeBook(prefix).size();
}

struct Cut
{
    const char *name;
    qsizetype (*length)(qsizetype fileBytes); // the bytes that are left
    int wholeRecords; // the records of the sample that lie complete in what is left
    bool damaged; // the data ends inside a record
};

class BookCutFile : public BookFileTest, public ::testing::WithParamInterface<Cut>
{
};

// A book file that ends early loads the records read whole and nothing of the one the data ran out in:
// an export of it writes just those, and a new group gets an Id that no record has, the root's included.
TEST_P(BookCutFile, LoadsOnlyWholeRecords)
{
    const QByteArray plain = SerializeBook(sampleBook());
    ASSERT_EQ(recordsEnd(int(sampleBook().size()) - 1), plain.size());
    // The file is the cut plaintext enciphered, as a writer that stopped early leaves it.
    writeFile("book.dat", BookEncipher(plain.left(GetParam().length(plain.size())), "pw"));

    QString password = "pw";
    BookLoadResult result;
    try {
        LoadTree(result, password, "book.dat", log.sink());
        EXPECT_FALSE(GetParam().damaged) << "no exception";
    } catch (const EReadError &error) {
        EXPECT_TRUE(GetParam().damaged);
        EXPECT_EQ(error.Message(), QStringLiteral("Stream read error"));
    }
    EXPECT_TRUE(result.BookLoaded);
    EXPECT_EQ(fields(result.book), fields(sampleBook()).first(1 + GetParam().wholeRecords));

    ASSERT_TRUE(ExportBook(result.book, "copy.dat", "pw", "file pw", "file pw", "pw", log.sink()));
    EXPECT_EQ(ReadBookFile("copy.dat", "file pw"), plain.left(recordsEnd(GetParam().wholeRecords)));

    QSet<std::int32_t> taken;
    for (const TAddrBookRec &r : result.book)
        taken << r.Id;
    ASSERT_TRUE(taken.contains(1));
    EXPECT_FALSE(taken.contains(result.book.appendChild(result.book.root()).Id));
}

INSTANTIATE_TEST_SUITE_P(
        BookCuts, BookCutFile,
        ::testing::Values(Cut {"inside_the_first_id", [](qsizetype) { return qsizetype(37 + 2); }, 0, true},
                          Cut {"inside_the_first_record", [](qsizetype) { return recordsEnd(1) - 4; }, 0,
                               true},
                          Cut {"after_the_first_record", [](qsizetype) { return recordsEnd(1); }, 1, false},
                          Cut {"between_later_records", [](qsizetype) { return recordsEnd(4); }, 4, false},
                          Cut {"inside_a_later_record", [](qsizetype) { return recordsEnd(4) + 9; }, 4, true},
                          Cut {"one_byte_short", [](qsizetype n) { return n - 1; }, 6, true}),
        BookTestNames::RowName);

// config.dat cut to half its length: the whole cipher blocks still decipher to the book's first bytes, the
// bytes after them do not. What loads is a run of the book's first records, each as it was written.
TEST_F(BookFileTest, FileCutToHalfItsLengthLoadsTheFirstRecordsWhole)
{
    SaveTree(sampleBook(), "pw", "config.dat");
    const QByteArray file = readFile("config.dat");
    writeFile("config.dat", file.left(file.size() / 2));
    const qsizetype exact = file.size() / 2 / 16 * 16;
    int whole = 0;
    while (recordsEnd(whole + 1) <= exact)
        ++whole;
    ASSERT_GT(whole, 0);

    QString password = "pw";
    BookLoadResult result;
    EXPECT_THROW(LoadTree(result, password, "config.dat", log.sink()), EReadError);
    EXPECT_EQ(fields(result.book), fields(sampleBook()).first(1 + whole));
}

// ---- Missing files ----

TEST_F(BookFileTest, MissingConfigDatIsCreatedUnderTheDefaultPassword)
{
    QString password = "typed at start";
    const BookLoadResult loaded = LoadTree(password, "config.dat", log.sink());
    EXPECT_EQ(log.shown, (QList<QPair<QString, int>> {{"File 'config.dat' not exist. Default created.", 1}}));
    // The typed password is replaced because the new file is enciphered under the default one, and
    // a later save with the typed one would not match it.
    EXPECT_EQ(password, QStringLiteral("vezed"));
    EXPECT_TRUE(loaded.BookLoaded);
    EXPECT_EQ(loaded.book.size(), 1);
    EXPECT_EQ(readFile("config.dat").size(), 37);
    EXPECT_EQ(ReadBookFile("config.dat", "vezed"), MarkerList);
}

// Only the exact relative name "config.dat" is created; any other missing file fails to open.
TEST_F(BookFileTest, OtherMissingFilesFailToOpen)
{
    // A name that differs in letter case, another name, and the full path of the very file that
    // would be created under its relative name.
    for (const QString &name :
         {QStringLiteral("Config.dat"), QStringLiteral("book.dat"), path("config.dat")}) {
        QString password = "pw";
        try {
            LoadTree(password, name, log.sink());
            ADD_FAILURE() << "no exception for " << name.toStdString();
        } catch (const EFOpenError &error) {
            EXPECT_EQ(error.ClassName(), QStringLiteral("EFOpenError"));
            EXPECT_TRUE(error.Message().contains(QFileInfo(name).fileName()))
                    << error.Message().toStdString();
        }
        EXPECT_EQ(password, QStringLiteral("pw"));
    }
    EXPECT_TRUE(log.shown.isEmpty());
    // The failed loads must not leave a file behind, not even an empty one.
    EXPECT_TRUE(QDir().entryList(QDir::Files).isEmpty());
}

TEST_F(BookFileTest, UncreatableFileRaisesCreateError)
{
    try {
        SaveTree(sampleBook(), "pw", "no/such/folder/book.dat");
        ADD_FAILURE() << "no exception";
    } catch (const EFCreateError &error) {
        EXPECT_EQ(error.ClassName(), QStringLiteral("EFCreateError"));
        EXPECT_TRUE(error.Message().contains("book.dat")) << error.Message().toStdString();
    }
}

// When even the default config.dat cannot be written, the notice has been shown and the default
// password taken before the create error.
TEST_F(BookFileTest, DefaultThatCannotBeCreated)
{
    ASSERT_TRUE(QDir().mkdir("gone"));
    ASSERT_TRUE(QDir::setCurrent(path("gone")));
    ASSERT_TRUE(QDir(m_dir.path()).rmdir("gone")); // the working folder no longer exists
    QString password = "typed";
    EXPECT_THROW(LoadTree(password, "config.dat", log.sink()), EFCreateError);
    EXPECT_EQ(log.shown.size(), 1);
    EXPECT_EQ(password, QStringLiteral("vezed"));
}

// ---- A save never loses the book ----

#ifdef KELTA_HAVE_FILE_SIZE_LIMIT
// The process may write only a few kilobytes per file, as on a full disk: the write of the new book
// fails part way, and the previous file must stay whole with no temporary file left beside it. A book
// smaller than the file's write buffer fails only when that buffer goes out at the end.
struct FailedSave
{
    int records;
    rlim_t limit;
};

void PrintTo(const FailedSave &save, std::ostream *out)
{
    *out << save.records << " records, " << save.limit << " bytes a file";
}

class BookFailedSave : public BookFileTest, public testing::WithParamInterface<FailedSave>
{
};

TEST_P(BookFailedSave, LeavesThePreviousFileWhole)
{
    const FailedSave cut = GetParam();
    TAddrBookList first = sampleBook(), second;
    for (int i = 0; i < cut.records; ++i)
        addRecord(first, 1, QStringLiteral("dev %1").arg(i), "F", "10.1.2.3", 23, "admin", "pw");
    for (int i = 0; i < cut.records; ++i)
        addRecord(second, 1, QStringLiteral("other %1").arg(i), "F", "10.9.9.9", 8080, "root", "toor");
    SaveTree(first, "pw", "config.dat");
    const QByteArray before = readFile("config.dat");
    ASSERT_GT(before.size(), qsizetype(cut.limit));

    {
        FileSizeLimit limit(cut.limit);
        EXPECT_THROW(SaveTree(second, "pw", "config.dat"), EFCreateError);
    }
    EXPECT_EQ(readFile("config.dat"), before);
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList {"config.dat"});

    QString password = "pw";
    EXPECT_EQ(fields(LoadTree(password, "config.dat", log.sink()).book), fields(first));

    SaveTree(second, "pw", "config.dat"); // with room again, the save goes through
    EXPECT_EQ(ReadBookFile("config.dat", "pw"), SerializeBook(second));
}

INSTANTIATE_TEST_SUITE_P(BookFile, BookFailedSave,
                         testing::Values(FailedSave {3000, 16384}, FailedSave {100, 2048}),
                         [](const testing::TestParamInfo<FailedSave> &info) {
                             return "records" + std::to_string(info.param.records);
                         });
#endif

} // namespace
