// TForm9: the dialog of the book password change.
#include "book/PasswordDialog.h"

#include "Guard.h"

#include <QLineEdit>
#include <QShowEvent>

TForm9::TForm9(QWidget *owner)
    : BookDialog(owner, QStringLiteral("Form9"), QStringLiteral("Password"), {283, 171}, Border::Minimizable)
{
    caption(QStringLiteral("Login:"), {10, 8, 92, 21});
    // Display only: ChangePassword reads the three password edits and not this one.
    m_edit101 = loginEdit(QStringLiteral("Edit101"), {106, 8, 167, 21});
    caption(QStringLiteral("Old Password:"), {10, 34, 92, 21});
    m_edit102 = passwordEdit(QStringLiteral("Edit102"), {106, 34, 167, 21});
    caption(QStringLiteral("New Password:"), {10, 60, 92, 21});
    m_edit103 = passwordEdit(QStringLiteral("Edit103"), {106, 60, 167, 21});
    caption(QStringLiteral("Confirm:"), {10, 86, 92, 21});
    m_edit104 = passwordEdit(QStringLiteral("Edit104"), {106, 86, 167, 21});

    answerButtons(
            QStringLiteral("BitBtn96"), QStringLiteral("Cancel"), [this] { BitBtn96Click(); },
            QStringLiteral("BitBtn95"), QStringLiteral("Change"), [this] { BitBtn95Click(); }, {198, 136});

    // The login edit above is disabled and cannot take the focus, so typing starts at the first
    // field the operator has to fill.
    m_edit102->setFocus();
}

void TForm9::showEvent(QShowEvent *event)
{
    runGuarded([&] {
        BookDialog::showEvent(event);
        // A spontaneous show comes from the window system, for example when the minimized dialog
        // is restored. Skipping it keeps FormShow tied to shows the program itself makes.
        if (!event->spontaneous())
            FormShow();
    });
}

void TForm9::FormShow()
{
    // Resets the answer at every such show, so a dialog shown again cannot report an earlier
    // "Change".
    Cancelled = true;
}

void TForm9::BitBtn95Click()
{
    // ChangePassword proceeds only when this is false; the new password and its confirmation are
    // passed on without being compared here.
    Cancelled = false;
    finish(true);
}

void TForm9::BitBtn96Click()
{
    Cancelled = true;
    finish(false);
}
