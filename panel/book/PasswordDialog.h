#pragma once
// TForm9: the dialog of the book password change.

#include "book/BookDialogKit.h"

class QLineEdit;

// "Password": the change of the password config.dat is enciphered with.
class TForm9 : public BookDialog
{
    Q_OBJECT

public:
    explicit TForm9(QWidget *owner);

    // True whenever the dialog is shown; false only after "Change".
    bool Cancelled = true;

    void FormShow();
    void BitBtn95Click(); // "Change"
    void BitBtn96Click(); // "Cancel"

    QLineEdit *Edit101() const { return m_edit101; } // the fixed login
    QLineEdit *Edit102() const { return m_edit102; } // old password
    QLineEdit *Edit103() const { return m_edit103; } // new password
    QLineEdit *Edit104() const { return m_edit104; } // the new password again

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_edit101;
    QLineEdit *m_edit102;
    QLineEdit *m_edit103;
    QLineEdit *m_edit104;
};
