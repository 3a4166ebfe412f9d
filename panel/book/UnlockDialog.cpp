// TForm4: the start-up login dialog that unlocks config.dat.
#include "book/UnlockDialog.h"

#include <QLineEdit>

TForm4::TForm4(QWidget *owner)
    : BookDialog(owner, QStringLiteral("Form4"), QStringLiteral("Authorization"), {246, 123},
                 Border::StaysOnTop)
{
    caption(QStringLiteral("Login:"), {12, 14, 66, 21});
    // Disabled, so it is skipped by Tab; the focus goes to the password edit below.
    m_edit101 = loginEdit(QStringLiteral("Edit101"), {84, 14, 150, 21});
    caption(QStringLiteral("Password:"), {12, 44, 66, 21});
    m_edit102 = passwordEdit(QStringLiteral("Edit102"), {84, 44, 150, 21});

    answerButtons(
            QStringLiteral("BitBtn96"), QStringLiteral("Exit"), [this] { BitBtn96Click(); },
            QStringLiteral("BitBtn95"), QStringLiteral("Enter"), [this] { BitBtn95Click(); }, {159, 88});

    m_edit102->setFocus();
    FormCreate();
}

void TForm4::FormCreate()
{
    // Starts from the refusing value, so anything but "Enter" counts as an exit.
    ResultCode = 2;
}

void TForm4::BitBtn95Click()
{
    // An empty password is accepted here; unlockAddressBook tests for it after the dialog has
    // closed.
    ResultCode = 1;
    finish(true);
}

void TForm4::BitBtn96Click()
{
    // Any code but 1 makes unlockAddressBook close the main window.
    ResultCode = 2;
    finish(false);
}
