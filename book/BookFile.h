#pragma once
// Book files: their marker and name, their messages, and reading and writing them.

#include "AddrBook.h"
#include "ValueStream.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Book files: a value stream (the marker list, then one list per record after the root) enciphered
// whole by the book cipher under a password. There is no count, version or trailer, and the root is
// never stored.
namespace BookFile {

// The first value of every book file; every build that must read the others' files uses this text.
inline constexpr char BookFileMarker[] = "keltasupervisoraddressbookversion";
static_assert(sizeof BookFileMarker - 1 == 33, "the marker is 33 lowercase letters");

// The only name for which a missing file is created (relative to the working folder, always).
inline constexpr char ConfigFileName[] = "config.dat";

} // namespace BookFile

namespace BookMessages {
QString passwordNotCorrect(); // "Password not correct !"
// A new book password with a character outside the 8-bit set of book texts.
QString passwordOutsideCharacterSet();
} // namespace BookMessages

// Shows one message to the operator; kind 1 an error (exclamation icon), 2 information (tick icon).
using BookMessageSink = std::function<void(const QString &text, int kind)>;

// The plaintext of a book file.
QByteArray SerializeBook(const TAddrBookList &book);

// Whether a deciphered book opens: reads the marker list (list begin, one text, list end) and compares its
// text with BookFileMarker. A marker list the reader cannot read (EReadError: a wrong kind byte, the data
// running out) means a wrong password as much as a marker that differs; a text already read stays the
// marker when only its list end is broken. Any other failure says nothing about the password and
// propagates.
bool BookMarkerMatches(ValueReader &reader);
// Appends the record lists from the reader's position to the end of the data at the tail of the book;
// texts are cut to their field widths, Ids are taken as they come. EReadError on a broken list, with the
// records before it appended and nothing of the broken one.
void ReadBookRecords(ValueReader &reader, TAddrBookList &book);

// The book cipher: CAST-256 in CBC keyed with the SHA-1 digest of the password's 8-bit text; one fresh
// cipher object per call, wiped afterwards. The result is exactly as long as the input. A password with a
// character outside the 8-bit set keys nothing: ZudavError (passwordOutsideCharacterSet).
QByteArray BookEncipher(const QByteArray &plainText, const QString &password);
QByteArray BookDecipher(const QByteArray &cipherText, const QString &password);

// Opens a book file and deciphers it whole. EFOpenError (naming the file) when it cannot be opened. Under
// a password with a character outside the 8-bit set no book file opens: the result is empty, so its
// marker never matches. The caller wipes the plaintext (BookText::wipe).
QByteArray ReadBookFile(const QString &fileName, const QString &password);
// Enciphers the plaintext into the file. The complete new file is written beside the old one and only
// then takes its name, so a failed write leaves the previous file whole. EFCreateError (naming the file)
// when the file cannot be created or written; ZudavError, before anything is written, for a password with
// a character outside the 8-bit set.
void WriteBookFile(const QString &fileName, const QString &password, const QByteArray &plainText);

struct BookLoadResult
{
    TAddrBookList book; // the root alone unless the marker matched
    bool BookLoaded = false; // the marker matched
};

// TForm1.LoadTree without the tree view: reads the file into a new book. The caller's book is never
// touched, so a failure leaves the book in memory as it was; on success the caller replaces its book
// with the result (and CurrentNode with its root).
//  - a missing file named exactly "config.dat": `password` := DefaultBookPassword, the notice
//    "File 'config.dat' not exist. Default created." (kind 1), and a default file (the marker list
//    alone) is written under it; EFCreateError when that fails;
//  - a file that cannot be opened: EFOpenError;
//  - a marker that differs (a wrong password): "Password not correct !" (kind 1), BookLoaded false;
//  - a damaged record list: EReadError ("Invalid value for property" or "Stream read error").
BookLoadResult LoadTree(QString &password, const QString &fileName, const BookMessageSink &showMessage);
// The same, filling the caller's result as it reads: when a damaged record list raises EReadError, the
// result holds the records read whole before it, with BookLoaded true.
void LoadTree(BookLoadResult &result, QString &password, const QString &fileName,
              const BookMessageSink &showMessage);

// TForm1.SaveTree: writes the whole book into the file under the password (WriteBookFile).
void SaveTree(const TAddrBookList &book, const QString &password, const QString &fileName);
