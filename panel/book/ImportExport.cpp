// The operator's flows on book files from the menus: import, export and the password change.
#include "TForm1.h"

#include "book/AddressBookState.h"
#include "book/ExportDialog.h"
#include "book/ImportDialog.h"
#include "book/PasswordDialog.h"

#include "BookFlows.h"

#include <QLineEdit>

void TForm1::MenuItem7Click()
{
    QString fileName;
    QString filePassword;
    if (!askBookDialog<TForm6>(this, [&](TForm6 &dialog) {
            fileName = dialog.Edit26()->text();
            filePassword = dialog.Edit25()->text();
            return dialog.ResultCode == 1;
        }))
        return;

    // The file is read into a book of its own and written to config.dat before it replaces the book
    // in memory: a file that does not open, a wrong password or a broken record leaves the operator's
    // book and config.dat as they were.
    AddressBookState &state = bookState();
    TAddrBookList imported;
    if (ImportBook(imported, fileName, filePassword, state.sessionPassword, state.bookFileName,
                   bookMessageSink(*this))) {
        state.bookLoaded = true;
        // config.dat now holds the whole book in memory again.
        state.bookFileUnread = false;
        installBook(std::move(imported), true);
    }
}

void TForm1::MenuItem10Click()
{
    QString fileName;
    QString password;
    QString filePassword;
    QString confirmation;
    if (!askBookDialog<TForm5>(this, [&](TForm5 &dialog) {
            fileName = dialog.Edit26()->text();
            password = dialog.Edit25()->text();
            filePassword = dialog.Edit23()->text();
            confirmation = dialog.Edit24()->text();
            return dialog.ResultCode == 1;
        }))
        return;
    ExportBook(addressBook(), fileName, password, filePassword, confirmation, bookState().sessionPassword,
               bookMessageSink(*this), [this](const QString &file) { return mayReplaceBookFile(file); });
}

void TForm1::ChangePassword()
{
    QString oldPassword;
    QString newPassword;
    QString confirmation;
    if (!askBookDialog<TForm9>(this, [&](TForm9 &dialog) {
            oldPassword = dialog.Edit102()->text();
            newPassword = dialog.Edit103()->text();
            confirmation = dialog.Edit104()->text();
            return !dialog.Cancelled;
        }))
        return;
    // The change works on the file alone: it proves the old password and re-enciphers the same bytes.
    AddressBookState &state = bookState();
    if (ChangeBookPassword(QString::fromLatin1(BookFile::ConfigFileName), oldPassword, newPassword,
                           confirmation, bookMessageSink(*this)))
        state.sessionPassword = newPassword;
}
