// The start-up unlock of config.dat: the login dialog, then the book opened under the typed password.
#include "TForm1.h"

#include "book/AddressBookState.h"
#include "book/TForm4.h"

#include "BookFlows.h"
#include "BookSettings.h"
#include "Errors.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// What a damaged config.dat still yields: the records before the first broken one. The operator keeps
// them instead of an empty book.
TAddrBookList readableRecords(const QString &password, const QString &fileName)
{
    TAddrBookList book;
    try {
        const QByteArray plainText = ReadBookFile(fileName, password);
        ValueReader reader(plainText);
        ReadBookMarker(reader);
        ReadBookRecords(reader, book);
    } catch (const KeltaError &) {
        // The broken record stays in the list with the fields read before it.
    }
    return book;
}

} // namespace

void TForm1::unlockAddressBook()
{
    m_timer12.stop();

    int resultCode = 2;
    QString password;
    {
        QPointer<TForm4> dialog = new TForm4(this);
        dialog->exec();
        if (!dialog)
            return;
        resultCode = dialog->ResultCode;
        password = dialog->Edit102()->text();
        delete dialog;
    }
    if (resultCode == 2) {
        close();
        return;
    }

    AddressBookState &state = bookState();
    state.sessionPassword = password;
    state.bookFileName = QString::fromLatin1(BookFile::ConfigFileName);
    if (state.sessionPassword.isEmpty()) {
        ShowKeltaMessage(BookMessages::passwordCanNotBeEmptyAtStart(), 2);
        close();
        return;
    }

    // From here on the tree shows at least "/", also when the file then fails to open.
    installBook(TAddrBookList(), false);
    try {
        // A missing config.dat is created under the default password, which then replaces the session
        // password.
        LoadTree(state.sessionPassword, state.bookFileName);
    } catch (const EReadError &) {
        // The program stays open with the book as far as it could be read.
        installBook(readableRecords(state.sessionPassword, state.bookFileName), false);
        state.bookLoaded = true;
        throw;
    }
    if (state.bookLoaded)
        ShowKeltaMessage(BookMessages::loggedSuccessfully(BookSettings::DefaultLogin()), 2);
    else
        close();
}
