#pragma once
// TForm5: the dialog of the address-book export.

#include "book/BookDialogKit.h"

#include <QPointer>

class QFileDialog;
class QLineEdit;

// "Save Address Book As ...": the export of the book to a file under a password of its own.
class TForm5 : public BookDialog
{
    Q_OBJECT

public:
    // The name the save dialog offers first.
    static const QString DefaultFileName; // "pdu_book.dat"

    explicit TForm5(QWidget *owner);

    // 1 "Save", 2 "Close" (also Esc and the title-bar close, and the value before either).
    int ResultCode = 2;

    void FormCreate();
    void BitBtn1Click(); // "...": the save-file dialog
    void BitBtn10Click(); // "Save"
    void BitBtn11Click(); // "Close"

    QLineEdit *Edit26() const { return m_edit26; } // file
    QLineEdit *Edit25() const { return m_edit25; } // the current book password
    QLineEdit *Edit23() const { return m_edit23; } // the password of the exported file
    QLineEdit *Edit24() const { return m_edit24; } // the file password again

private:
    QLineEdit *m_edit26;
    QLineEdit *m_edit25;
    QLineEdit *m_edit23;
    QLineEdit *m_edit24;
    QPointer<QFileDialog> m_saveDialog1;
};
