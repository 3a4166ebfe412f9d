#pragma once
// The operator's book-file flows and their messages, without the dialogs.

#include "BookFile.h"

#include <QString>

// The operator's flows on book files, without their dialogs: the window shows the dialog, reads its
// edits and hands them over. Messages go through the sink (kind 1 an error, 2 information); file and
// reader errors (EFOpenError, EFCreateError, EReadError) propagate to the application error handler.
namespace BookMessages {
QString passwordCanNotBeEmptyAtStart(); // "Password can not be empty !"
QString loggedSuccessfully(const QString &login); // "User 'vezed' logged successfully."
// "Save Address" after the book file failed to load whole at start-up: the file is not written over.
QString bookFileNotSaved(const QString &fileName);
} // namespace BookMessages

// Import (File > "Import Adress Book"): reads the file under its password into a new book, writes that
// book to bookFileName under the session password, and only then replaces `book` with it and says
// "Import process completed successfully." (kind 2). Returns true when `book` was replaced; the caller
// then rebuilds the tree and makes the new root current (records of the old book are gone).
// A failure leaves `book` and bookFileName as they were:
//   empty file name: "Set path with filename !" (kind 1);
//   wrong password: "Password not correct !" twice (kind 1; once from the load, once from the import);
//   a file that cannot be opened or a damaged record list: EFOpenError or EReadError;
//   bookFileName that cannot be written: EFCreateError.
bool ImportBook(TAddrBookList &book, const QString &fileName, const QString &filePassword,
                const QString &sessionPassword, const QString &bookFileName,
                const BookMessageSink &showMessage);

// Export (File > "Export Adress Book"): the checks in their order, each failing one shown with kind 1:
// "Set path with filename !", "Confirm correctly password !", "Set file password !", "Set password !",
// "Password not correct !" (password against the session password, exact). Then the book in memory is
// written to the file under the file password and "Export process completed successfully." (kind 2)
// follows. A file password with a character outside the 8-bit set is refused last, with kind 1. Before
// writing, mayWrite (when given) is asked about the file; it tells the operator why when it says no, and
// nothing is written. Returns true when the file was written; EFCreateError when it cannot be.
using BookWriteCheck = std::function<bool(const QString &fileName)>;
bool ExportBook(const TAddrBookList &book, const QString &fileName, const QString &password,
                const QString &filePassword, const QString &confirmation, const QString &sessionPassword,
                const BookMessageSink &showMessage, const BookWriteCheck &mayWrite = {});

// Password change (Setting > "Password"): works on the file, not on the book in memory. "Password
// mismatch.", "Password can not be empty." or, for a character outside the 8-bit set, the refusal of
// BookMessages::passwordOutsideCharacterSet (kind 1) for the new password; the file is deciphered under
// the old password (EFOpenError when it cannot be opened) and "Password not correct !" (kind 1) when its
// marker differs; otherwise the same plaintext is written back under the new password (EFCreateError
// when that fails). Returns true on a change: the caller's session password becomes the new one.
bool ChangeBookPassword(const QString &fileName, const QString &oldPassword, const QString &newPassword,
                        const QString &confirmation, const BookMessageSink &showMessage);
