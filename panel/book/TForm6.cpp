/*
 * Builds the modal form that asks for a book file and its password, and reports the answer through
 * ResultCode. Browsing changes just the path edit and leaves the form open, while the load and
 * close handlers store their code first and then end the modal loop. The file is not opened here;
 * the caller reads both texts once the loop is over.
 */
#include "book/TForm6.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

TForm6::TForm6(QWidget *owner)
    : BookDialog(owner, QStringLiteral("Form6"), QStringLiteral("Load Address Book"), {479, 102},
                 Border::StaysOnTop)
{
    caption(QStringLiteral("File:"), {10, 8, 72, 21});
    m_edit26 = edit(QStringLiteral("Edit26"), {86, 8, 350, 21});
    // Lifts the 15-character limit set by the edit helper, which would otherwise cut off most full
    // paths.
    m_edit26->setMaxLength(32767); // a path, not a field of the book
    // Blocks typing but not setText, so BitBtn1Click can still fill in the chosen path.
    m_edit26->setReadOnly(true);
    m_edit26->setEnabled(false);
    QPushButton *browse = button(QStringLiteral("BitBtn1"), QStringLiteral("..."), {442, 8, 27, 21});

    caption(QStringLiteral("File pswd.:"), {10, 34, 72, 21});
    m_edit25 = passwordEdit(QStringLiteral("Edit25"), {86, 34, 160, 21});

    QPushButton *close =
            cancelGlyphButton(QStringLiteral("BitBtn12"), QStringLiteral("Close"), {313, 68, 75, 25});
    QPushButton *load = okButton(QStringLiteral("BitBtn11"), QStringLiteral("Load"), {394, 68, 75, 25});
    connect(browse, &QPushButton::clicked, this, &TForm6::BitBtn1Click);
    connect(close, &QPushButton::clicked, this, &TForm6::BitBtn12Click);
    connect(load, &QPushButton::clicked, this, &TForm6::BitBtn11Click);

    m_edit25->setFocus();
    FormCreate();
}

void TForm6::FormCreate()
{
    ResultCode = 2;
}

void TForm6::BitBtn1Click()
{
    if (!m_openDialog1) {
        m_openDialog1 = new QFileDialog(this);
        m_openDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        m_openDialog1->setAcceptMode(QFileDialog::AcceptOpen);
        m_openDialog1->setFileMode(QFileDialog::ExistingFile);
    }
    // Returning early leaves an earlier choice in the edit, and keeps constFirst from running on
    // an empty list.
    if (m_openDialog1->exec() != QDialog::Accepted || m_openDialog1->selectedFiles().isEmpty())
        return;
    m_edit26->setText(QDir::toNativeSeparators(m_openDialog1->selectedFiles().constFirst()));
}

void TForm6::BitBtn11Click()
{
    ResultCode = 1;
    finish(true);
}

void TForm6::BitBtn12Click()
{
    ResultCode = 2;
    finish(false);
}
