// The operator's flows on book files from the menus: import, export and the password change.
#include "TForm1.h"

#include "book/AddressBookState.h"
#include "book/TForm5.h"
#include "book/TForm6.h"
#include "book/TForm9.h"

#include "BookFlows.h"

#include <QLineEdit>
#include <QPointer>

void TForm1::MenuItem7Click()
{
    QString fileName;
    QString filePassword;
    {
        QPointer<TForm6> dialog = new TForm6(this);
        dialog->exec();
        if (!dialog)
            return;
        const bool load = dialog->ResultCode == 1;
        fileName = dialog->Edit26()->text();
        filePassword = dialog->Edit25()->text();
        delete dialog;
        if (!load)
            return;
    }

    // The file is read into a book of its own and written to config.dat before it replaces the book
    // in memory: a file that does not open, a wrong password or a broken record leaves the operator's
    // book and config.dat as they were.
    AddressBookState &state = bookState();
    TAddrBookList imported;
    if (ImportBook(imported, fileName, filePassword, state.sessionPassword, state.bookFileName,
                   [this](const QString &text, int kind) { showBookMessage(text, kind); })) {
        state.bookLoaded = true;
        installBook(std::move(imported), true);
    }
}

void TForm1::MenuItem10Click()
{
    QString fileName;
    QString password;
    QString filePassword;
    QString confirmation;
    {
        QPointer<TForm5> dialog = new TForm5(this);
        dialog->exec();
        if (!dialog)
            return;
        const bool save = dialog->ResultCode == 1;
        fileName = dialog->Edit26()->text();
        password = dialog->Edit25()->text();
        filePassword = dialog->Edit23()->text();
        confirmation = dialog->Edit24()->text();
        delete dialog;
        if (!save)
            return;
    }
    ExportBook(addressBook(), fileName, password, filePassword, confirmation, bookState().sessionPassword,
               [this](const QString &text, int kind) { showBookMessage(text, kind); });
}

void TForm1::ChangePassword()
{
    QString oldPassword;
    QString newPassword;
    QString confirmation;
    {
        QPointer<TForm9> dialog = new TForm9(this);
        dialog->exec();
        if (!dialog)
            return;
        const bool cancelled = dialog->Cancelled;
        oldPassword = dialog->Edit102()->text();
        newPassword = dialog->Edit103()->text();
        confirmation = dialog->Edit104()->text();
        delete dialog;
        if (cancelled)
            return;
    }
    // The change works on the file alone: it proves the old password and re-enciphers the same bytes.
    AddressBookState &state = bookState();
    if (ChangeBookPassword(QString::fromLatin1(BookFile::ConfigFileName), oldPassword, newPassword,
                           confirmation,
                           [this](const QString &text, int kind) { showBookMessage(text, kind); }))
        state.sessionPassword = newPassword;
}
