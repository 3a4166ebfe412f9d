#pragma once
// TForm6: the dialog of the address-book import.

#include "book/BookDialogKit.h"

#include <QPointer>

class QFileDialog;
class QLineEdit;

// "Load Address Book": the import of a book file under its password.
class TForm6 : public BookDialog
{
    Q_OBJECT

public:
    explicit TForm6(QWidget *owner);

    // 1 "Load", 2 "Close" (also Esc and the title-bar close, and the value before either).
    int ResultCode = 2;

    void FormCreate();
    void BitBtn1Click(); // "...": the open-file dialog
    void BitBtn11Click(); // "Load"
    void BitBtn12Click(); // "Close"

    QLineEdit *Edit26() const { return m_edit26; } // file
    QLineEdit *Edit25() const { return m_edit25; } // the file's password

private:
    QLineEdit *m_edit26;
    QLineEdit *m_edit25;
    QPointer<QFileDialog> m_openDialog1;
};
