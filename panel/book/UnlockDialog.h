#pragma once
// TForm4: the start-up login dialog that unlocks config.dat.

#include "book/BookDialogKit.h"

class QLineEdit;
class QPushButton;

// "Authorization": the start-up login. The user name is fixed; the password unlocks config.dat.
class TForm4 : public BookDialog
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *owner);

    // 1 "Enter", 2 "Exit" (also Esc and the title-bar close, and the value before either).
    int ResultCode = 2;

    void FormCreate();
    void BitBtn95Click(); // "Enter"
    void BitBtn96Click(); // "Exit"

    QLineEdit *Edit101() const { return m_edit101; }
    QLineEdit *Edit102() const { return m_edit102; }

private:
    QLineEdit *m_edit101;
    QLineEdit *m_edit102;
};
