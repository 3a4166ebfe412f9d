// The start-up unlock of config.dat: the login dialog, then the book opened under the typed password.
#include "TForm1.h"

#include "book/AddressBookState.h"
#include "book/UnlockDialog.h"

#include "BookFlows.h"
#include "BookSettings.h"

#include <QLineEdit>

void TForm1::unlockAddressBook()
{
    m_timer12.stop();

    QString password;
    bool answered = false;
    const bool enter = askBookDialog<TForm4>(this, [&](TForm4 &dialog) {
        answered = true;
        password = dialog.Edit102()->text();
        return dialog.ResultCode == 1;
    });
    if (!answered)
        return; // the dialog went away with the window
    if (!enter) {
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
    // A missing config.dat is created under the default password, which then replaces the session
    // password. A file that does not open or a broken record reaches the error handler, and the program
    // stays open with the book as far as it was read.
    LoadTree(state.sessionPassword, state.bookFileName);
    if (state.bookLoaded)
        ShowKeltaMessage(BookMessages::loggedSuccessfully(BookSettings::DefaultLogin()), 2);
    else
        close();
}
