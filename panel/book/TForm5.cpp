/*
 * Builds the modal form that asks for an export file and three passwords, and reports the answer
 * through ResultCode. The constructor creates the controls, connects the three buttons and then
 * calls FormCreate for the starting values. The browse button can replace the path any number of
 * times while the form stays open; the other two set the code and then end the modal loop. Nothing
 * is written to disk here: the texts stay in the edits for the caller to read.
 */
#include "book/TForm5.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

const QString TForm5::DefaultFileName = QStringLiteral("pdu_book.dat");

TForm5::TForm5(QWidget *owner)
    : BookDialog(owner, QStringLiteral("Form5"), QStringLiteral("Save Address Book As ..."), {479, 147},
                 Border::StaysOnTop)
{
    caption(QStringLiteral("File:"), {10, 8, 72, 21});
    m_edit26 = edit(QStringLiteral("Edit26"), {86, 8, 350, 21});
    // The edit helper limits text to 15 characters, and QLineEdit cuts longer text even when it is
    // set from code, so a path would be truncated without this.
    m_edit26->setMaxLength(32767); // a path, not a field of the book
    m_edit26->setReadOnly(true);
    m_edit26->setEnabled(false);
    QPushButton *browse = button(QStringLiteral("BitBtn1"), QStringLiteral("..."), {442, 8, 27, 21});

    caption(QStringLiteral("Password:"), {10, 32, 72, 21});
    m_edit25 = passwordEdit(QStringLiteral("Edit25"), {86, 32, 160, 21});
    caption(QStringLiteral("File pswd.:"), {10, 56, 72, 21});
    m_edit23 = passwordEdit(QStringLiteral("Edit23"), {86, 56, 160, 21});
    caption(QStringLiteral("Confirm:"), {10, 80, 72, 21});
    m_edit24 = passwordEdit(QStringLiteral("Edit24"), {86, 80, 160, 21});

    // The buttons are 75 wide with a gap of 6: 313 + 75 + 6 = 394, where "Save" begins.
    QPushButton *close =
            cancelGlyphButton(QStringLiteral("BitBtn11"), QStringLiteral("Close"), {313, 112, 75, 25});
    QPushButton *save = okButton(QStringLiteral("BitBtn10"), QStringLiteral("Save"), {394, 112, 75, 25});
    connect(browse, &QPushButton::clicked, this, &TForm5::BitBtn1Click);
    connect(close, &QPushButton::clicked, this, &TForm5::BitBtn11Click);
    connect(save, &QPushButton::clicked, this, &TForm5::BitBtn10Click);

    m_edit25->setFocus();
    // Runs last because it fills m_edit26, which must exist by then.
    FormCreate();
}

void TForm5::FormCreate()
{
    ResultCode = 2;
    m_edit26->setText(DefaultFileName);
}

void TForm5::BitBtn1Click()
{
    if (!m_saveDialog1) {
        m_saveDialog1 = new QFileDialog(this);
        m_saveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
        m_saveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        m_saveDialog1->setFileMode(QFileDialog::AnyFile);
        // The export replaces an existing file without asking.
        m_saveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
        m_saveDialog1->selectFile(DefaultFileName);
    }
    // On cancel the edit keeps its previous path, at first the default name. The empty check also
    // guards constFirst below, which needs a non-empty list.
    if (m_saveDialog1->exec() != QDialog::Accepted || m_saveDialog1->selectedFiles().isEmpty())
        return;
    m_edit26->setText(QDir::toNativeSeparators(m_saveDialog1->selectedFiles().constFirst()));
}

void TForm5::BitBtn10Click()
{
    ResultCode = 1;
    finish(true);
}

void TForm5::BitBtn11Click()
{
    ResultCode = 2;
    finish(false);
}
