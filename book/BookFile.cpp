// Reading and writing book files: the value stream under the book cipher.
#include "BookFile.h"

#include "BookSettings.h"
#include "BookText.h"
#include "Cast256.h"
#include "Errors.h"
#include "Sha1.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <limits>

namespace {

QString openErrorText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(QFileInfo(fileName).absoluteFilePath(), reason);
}

QString createErrorText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2")
            .arg(QFileInfo(fileName).absoluteFilePath(), reason);
}

// The serialised size: the marker list, and at most this much per record (integers of 5 bytes, texts of
// 2 bytes plus their field widths), so the buffer is never moved while it grows.
constexpr qsizetype MarkerListBytes = 37;
constexpr qsizetype MaxRecordBytes = 2 + 3 * 5 + 5 * 2 + TAddrBookRec::NameWidth + TAddrBookRec::KindWidth
        + TAddrBookRec::AddressWidth + TAddrBookRec::LoginWidth + TAddrBookRec::PasswordWidth;
static_assert(MaxRecordBytes == 108);

// A text field as the writer stores it; the bytes are wiped once written.
void writeField(ValueWriter &writer, const QString &text, int width)
{
    QByteArray bytes = BookText::toBytes(text.left(width));
    const BookText::WipedOnExit wiped(bytes);
    writer.WriteString(bytes);
}

QString readField(ValueReader &reader)
{
    QByteArray bytes = reader.ReadString();
    const BookText::WipedOnExit wiped(bytes);
    return BookText::fromBytes(bytes);
}

// The key text of a password. A character outside the 8-bit set would become "?", and every such password
// would key alike, so it keys nothing.
QByteArray keyText(const QString &password)
{
    if (!BookText::isEightBit(password))
        throw ZudavError(BookMessages::passwordOutsideCharacterSet());
    return BookText::toBytes(password);
}

// One whole stream through a fresh cipher keyed from the password (the sequence every load, save and
// password change runs).
template<bool Encipher>
void runBookCipher(QIODevice &source, QIODevice &destination, std::uint32_t count, const QString &password)
{
    QByteArray key = keyText(password);
    const BookText::WipedOnExit wipedKey(key);
    TDCP_cast256 cipher;
    const auto wipeCipher = qScopeGuard([&cipher] { cipher.WipeKey(); });
    cipher.SetKeyFromText<TDCP_sha1>(key);
    if (Encipher)
        cipher.EncipherStream(source, destination, count);
    else
        cipher.DecipherStream(source, destination, count);
}

template<bool Encipher>
QByteArray bookCipherBytes(const QByteArray &input, const QString &password)
{
    QBuffer source;
    source.setData(input);
    source.open(QIODevice::ReadOnly);
    QByteArray out;
    out.reserve(input.size());
    QBuffer destination(&out);
    destination.open(QIODevice::WriteOnly);
    runBookCipher<Encipher>(source, destination, std::uint32_t(input.size()), password);
    return out;
}

} // namespace

namespace BookMessages {

QString passwordNotCorrect()
{
    return QStringLiteral("Password not correct !");
}

QString passwordOutsideCharacterSet()
{
    return QStringLiteral("Password can hold only Western European (Latin-1) characters !");
}

} // namespace BookMessages

QByteArray SerializeBook(const TAddrBookList &book)
{
    QByteArray out;
    out.reserve(MarkerListBytes + (book.size() - 1) * MaxRecordBytes);
    ValueWriter writer(out);
    writer.WriteListBegin();
    writer.WriteString(QByteArray(BookFile::BookFileMarker));
    writer.WriteListEnd();
    for (const TAddrBookRec *record = book.root().Next(); record; record = record->Next()) {
        writer.WriteListBegin();
        writer.WriteInteger(record->Id);
        writer.WriteInteger(record->ParentId);
        writeField(writer, record->Name, TAddrBookRec::NameWidth);
        writeField(writer, record->Kind, TAddrBookRec::KindWidth);
        writeField(writer, record->Address, TAddrBookRec::AddressWidth);
        writer.WriteInteger(record->Port);
        writeField(writer, record->Login, TAddrBookRec::LoginWidth);
        writeField(writer, record->Password, TAddrBookRec::PasswordWidth);
        writer.WriteListEnd();
    }
    return out;
}

bool BookMarkerMatches(ValueReader &reader)
{
    QByteArray marker;
    try {
        reader.ReadListBegin();
        marker = reader.ReadString();
        reader.ReadListEnd();
    } catch (const EReadError &) {
        // A marker already read stays the marker even when its list does not end properly.
    }
    return marker == BookFile::BookFileMarker;
}

void ReadBookRecords(ValueReader &reader, TAddrBookList &book)
{
    while (!reader.AtEnd()) {
        // A record joins the book only once its list has been read to the end: a file that ends or
        // breaks inside a record leaves nothing of it behind (no record of zeros for an export to write,
        // no Id 0 at the tail for the next new record to count on).
        TAddrBookRec record;
        reader.ReadListBegin();
        record.Id = reader.ReadInteger();
        record.ParentId = reader.ReadInteger();
        record.setName(readField(reader));
        record.setKind(readField(reader));
        record.setAddress(readField(reader));
        record.Port = reader.ReadInteger();
        record.setLogin(readField(reader));
        record.setPassword(readField(reader));
        reader.ReadListEnd();
        book.append() = std::move(record);
    }
}

QByteArray BookEncipher(const QByteArray &plainText, const QString &password)
{
    return bookCipherBytes<true>(plainText, password);
}

QByteArray BookDecipher(const QByteArray &cipherText, const QString &password)
{
    return bookCipherBytes<false>(cipherText, password);
}

QByteArray ReadBookFile(const QString &fileName, const QString &password)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(openErrorText(fileName, file.errorString()));
    if (!BookText::isEightBit(password))
        return {};
    // Counts are 32-bit: a book file is small, and anything beyond 4 GiB is no book anyway.
    const qint64 size = std::min<qint64>(file.size(), std::numeric_limits<std::uint32_t>::max());
    QByteArray plainText;
    plainText.reserve(qsizetype(size));
    QBuffer buffer(&plainText);
    buffer.open(QIODevice::WriteOnly);
    try {
        runBookCipher<false>(file, buffer, std::uint32_t(size), password);
    } catch (...) {
        buffer.close();
        BookText::wipe(plainText);
        throw;
    }
    return plainText;
}

void WriteBookFile(const QString &fileName, const QString &password, const QByteArray &plainText)
{
    // Refused before a temporary file is made.
    if (!BookText::isEightBit(password))
        throw ZudavError(BookMessages::passwordOutsideCharacterSet());
    QBuffer buffer;
    buffer.setData(plainText);
    buffer.open(QIODevice::ReadOnly);
    // QSaveFile writes a temporary file in the same folder and renames it over the old one on commit;
    // until then, and whenever a write fails, the old file stays as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(createErrorText(fileName, file.errorString()));
    runBookCipher<true>(buffer, file, std::uint32_t(plainText.size()), password);
    // Flushed here, not by commit(): commit() takes a write buffer the file system refuses on its way out
    // for success, and would put a book cut short in place of the old one.
    if (!file.flush() || !file.commit())
        throw EFCreateError(createErrorText(fileName, file.errorString()));
}

BookLoadResult LoadTree(QString &password, const QString &fileName, const BookMessageSink &showMessage)
{
    BookLoadResult result;
    LoadTree(result, password, fileName, showMessage);
    return result;
}

void LoadTree(BookLoadResult &result, QString &password, const QString &fileName,
              const BookMessageSink &showMessage)
{
    result = BookLoadResult();
    if (fileName == QLatin1String(BookFile::ConfigFileName) && !QFile::exists(fileName)) {
        password = BookSettings::DefaultBookPassword();
        showMessage(QStringLiteral("File %1 not exist. Default created.").arg(BookText::quoted(fileName)), 1);
        SaveTree(result.book, password, fileName);
    }

    QByteArray plainText = ReadBookFile(fileName, password);
    const BookText::WipedOnExit wiped(plainText);
    ValueReader reader(plainText);
    if (!BookMarkerMatches(reader)) {
        showMessage(BookMessages::passwordNotCorrect(), 1);
        return;
    }
    result.BookLoaded = true;
    ReadBookRecords(reader, result.book);
}

void SaveTree(const TAddrBookList &book, const QString &password, const QString &fileName)
{
    QByteArray plainText = SerializeBook(book);
    const BookText::WipedOnExit wiped(plainText);
    WriteBookFile(fileName, password, plainText);
}
