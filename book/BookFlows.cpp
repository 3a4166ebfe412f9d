// The operator's book-file flows (import, export, password change) and their messages.
#include "BookFlows.h"

#include "BookText.h"

namespace BookMessages {

QString passwordCanNotBeEmptyAtStart()
{
    return QStringLiteral("Password can not be empty !");
}

QString loggedSuccessfully(const QString &login)
{
    // quoted() doubles embedded single quotes, so the login O'Neil shows as 'O''Neil'.
    return QStringLiteral("User %1 logged successfully.").arg(BookText::quoted(login));
}

QString bookFileNotSaved(const QString &fileName)
{
    return QStringLiteral("File %1 was not read completely. Address book not saved !")
            .arg(BookText::quoted(fileName));
}

} // namespace BookMessages

namespace {
const QString SetPathWithFilename = QStringLiteral("Set path with filename !");
} // namespace

bool ImportBook(TAddrBookList &book, const QString &fileName, const QString &filePassword,
                const QString &sessionPassword, const QString &bookFileName,
                const BookMessageSink &showMessage)
{
    if (fileName.isEmpty()) {
        showMessage(SetPathWithFilename, 1);
        return false;
    }
    // LoadTree takes the password by reference and may put the default one in it, so it works on a
    // copy and filePassword stays as given.
    QString password = filePassword;
    BookLoadResult loaded = LoadTree(password, fileName, showMessage);
    if (!loaded.BookLoaded) {
        showMessage(BookMessages::passwordNotCorrect(), 1);
        return false;
    }
    // Saving comes first because the move below gives loaded.book away; when saving throws, the
    // caller's book has not been touched.
    SaveTree(loaded.book, sessionPassword, bookFileName);
    book = std::move(loaded.book);
    showMessage(QStringLiteral("Import process completed successfully."), 2);
    return true;
}

bool ExportBook(const TAddrBookList &book, const QString &fileName, const QString &password,
                const QString &filePassword, const QString &confirmation, const QString &sessionPassword,
                const BookMessageSink &showMessage, const BookWriteCheck &mayWrite)
{
    QString failure;
    // The first failing check decides the message. A file password "a" with an empty confirmation
    // asks for the confirmation, while two empty fields match and end at the missing file
    // password.
    if (fileName.isEmpty())
        failure = SetPathWithFilename;
    else if (filePassword != confirmation)
        failure = QStringLiteral("Confirm correctly password !");
    else if (filePassword.isEmpty())
        failure = QStringLiteral("Set file password !");
    else if (password.isEmpty())
        failure = QStringLiteral("Set password !");
    else if (password != sessionPassword)
        failure = BookMessages::passwordNotCorrect();
    else if (!BookText::isEightBit(filePassword))
        failure = BookMessages::passwordOutsideCharacterSet();
    if (!failure.isEmpty()) {
        showMessage(failure, 1);
        return false;
    }
    if (mayWrite && !mayWrite(fileName))
        return false;
    SaveTree(book, filePassword, fileName);
    showMessage(QStringLiteral("Export process completed successfully."), 2);
    return true;
}

bool ChangeBookPassword(const QString &fileName, const QString &oldPassword, const QString &newPassword,
                        const QString &confirmation, const BookMessageSink &showMessage)
{
    // The checks on the new password run before the file is opened, so a refusal leaves it
    // untouched.
    if (newPassword != confirmation) {
        showMessage(QStringLiteral("Password mismatch."), 1);
        return false;
    }
    if (newPassword.isEmpty()) {
        showMessage(QStringLiteral("Password can not be empty."), 1);
        return false;
    }
    if (!BookText::isEightBit(newPassword)) {
        showMessage(BookMessages::passwordOutsideCharacterSet(), 1);
        return false;
    }
    QByteArray plainText = ReadBookFile(fileName, oldPassword);
    // Declared between plainText and reader, so on leaving the scope the reader goes first and the
    // buffer is wiped while it still exists.
    const BookText::WipedOnExit wiped(plainText);
    ValueReader reader(plainText);
    // Deciphering under a wrong password yields other bytes, not an error. Without this test those
    // bytes would be written back under the new password in place of the book.
    if (!BookMarkerMatches(reader)) {
        showMessage(BookMessages::passwordNotCorrect(), 1);
        return false;
    }
    // The records are not parsed here; the deciphered bytes go back as they are.
    WriteBookFile(fileName, newPassword, plainText);
    return true;
}
