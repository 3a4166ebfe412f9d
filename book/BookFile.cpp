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

#include <limits>

namespace {

const QString PasswordNotCorrect = QStringLiteral("Password not correct !");

QString openErrorText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(QFileInfo(fileName).absoluteFilePath(), reason);
}

QString createErrorText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2")
            .arg(QFileInfo(fileName).absoluteFilePath(), reason);
}

QByteArray fieldBytes(const QString &text, int width)
{
    return BookText::toBytes(text).left(width);
}

// One whole stream through a fresh cipher keyed from the password (the sequence every load, save and
// password change runs).
template<bool Encipher>
void runBookCipher(QIODevice &source, QIODevice &destination, std::uint32_t count, const QString &password)
{
    TDCP_cast256 cipher;
    cipher.SetKeyFromText<TDCP_sha1>(BookText::toBytes(password));
    if (Encipher)
        cipher.EncipherStream(source, destination, count);
    else
        cipher.DecipherStream(source, destination, count);
    cipher.WipeKey();
}

template<bool Encipher>
QByteArray bookCipherBytes(const QByteArray &input, const QString &password)
{
    QByteArray in = input;
    QBuffer source(&in);
    source.open(QIODevice::ReadOnly);
    QByteArray out;
    out.reserve(input.size());
    QBuffer destination(&out);
    destination.open(QIODevice::WriteOnly);
    runBookCipher<Encipher>(source, destination, std::uint32_t(input.size()), password);
    return out;
}

} // namespace

QByteArray SerializeBook(const TAddrBookList &book)
{
    QByteArray out;
    out.reserve(37 + (book.size() - 1) * 64);
    ValueWriter writer(out);
    writer.WriteListBegin();
    writer.WriteString(QByteArray(BookFile::BookFileMarker));
    writer.WriteListEnd();
    for (const TAddrBookRec *record = book.root().Next(); record; record = record->Next()) {
        writer.WriteListBegin();
        writer.WriteInteger(record->Id);
        writer.WriteInteger(record->ParentId);
        writer.WriteString(fieldBytes(record->Name, TAddrBookRec::NameWidth));
        writer.WriteString(fieldBytes(record->Kind, TAddrBookRec::KindWidth));
        writer.WriteString(fieldBytes(record->Address, TAddrBookRec::AddressWidth));
        writer.WriteInteger(record->Port);
        writer.WriteString(fieldBytes(record->Login, TAddrBookRec::LoginWidth));
        writer.WriteString(fieldBytes(record->Password, TAddrBookRec::PasswordWidth));
        writer.WriteListEnd();
    }
    return out;
}

QByteArray ReadBookMarker(ValueReader &reader)
{
    reader.ReadListBegin();
    QByteArray marker = reader.ReadString();
    try {
        reader.ReadListEnd();
    } catch (const EReadError &) {
        // A marker already read stays the marker even when its list does not end properly.
    }
    return marker;
}

void ReadBookRecords(ValueReader &reader, TAddrBookList &book)
{
    while (!reader.AtEnd()) {
        TAddrBookRec &record = book.append();
        reader.ReadListBegin();
        record.Id = reader.ReadInteger();
        record.ParentId = reader.ReadInteger();
        record.setName(BookText::fromBytes(reader.ReadString()));
        record.setKind(BookText::fromBytes(reader.ReadString()));
        record.setAddress(BookText::fromBytes(reader.ReadString()));
        record.Port = reader.ReadInteger();
        record.setLogin(BookText::fromBytes(reader.ReadString()));
        record.setPassword(BookText::fromBytes(reader.ReadString()));
        reader.ReadListEnd();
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
    // Counts are 32-bit: a book file is small, and anything beyond 4 GiB is no book anyway.
    const qint64 size = std::min<qint64>(file.size(), std::numeric_limits<std::uint32_t>::max());
    QByteArray plainText;
    plainText.reserve(qsizetype(size));
    QBuffer buffer(&plainText);
    buffer.open(QIODevice::WriteOnly);
    runBookCipher<false>(file, buffer, std::uint32_t(size), password);
    return plainText;
}

void WriteBookFile(const QString &fileName, const QString &password, const QByteArray &plainText)
{
    QByteArray source = plainText;
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    // QSaveFile writes a temporary file in the same folder and renames it over the old one on commit;
    // until then, and whenever a write fails, the old file stays as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(createErrorText(fileName, file.errorString()));
    runBookCipher<true>(buffer, file, std::uint32_t(plainText.size()), password);
    if (!file.commit())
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

    const QByteArray plainText = ReadBookFile(fileName, password);
    ValueReader reader(plainText);
    QByteArray marker;
    try {
        marker = ReadBookMarker(reader);
    } catch (...) {
        // Whatever breaks the marker list means the file does not open under this password.
    }
    if (marker != BookFile::BookFileMarker) {
        showMessage(PasswordNotCorrect, 1);
        return;
    }
    result.BookLoaded = true;
    ReadBookRecords(reader, result.book);
}

void SaveTree(const TAddrBookList &book, const QString &password, const QString &fileName)
{
    WriteBookFile(fileName, password, SerializeBook(book));
}
