// TForm5: the dialog of the address-book export.
#include "book/ExportDialog.h"

#include <QFileDialog>
#include <QLineEdit>

// Serves twice: as the path the edit holds from the start, and as the name preselected in the save
// dialog. Being a bare name, it is a relative path until the operator picks a file.
const QString TForm5::DefaultFileName = QStringLiteral("pdu_book.dat");

TForm5::TForm5(QWidget *owner)
    : BookDialog(owner, QStringLiteral("Form5"), QStringLiteral("Save Address Book As ..."), {479, 147},
                 Border::StaysOnTop)
{
    m_edit26 = fileRow([this] { BitBtn1Click(); });

    caption(QStringLiteral("Password:"), {10, 32, 72, 21});
    m_edit25 = passwordEdit(QStringLiteral("Edit25"), {86, 32, 160, 21});
    caption(QStringLiteral("File pswd.:"), {10, 56, 72, 21});
    m_edit23 = passwordEdit(QStringLiteral("Edit23"), {86, 56, 160, 21});
    caption(QStringLiteral("Confirm:"), {10, 80, 72, 21});
    m_edit24 = passwordEdit(QStringLiteral("Edit24"), {86, 80, 160, 21});

    // With okAt at x 394 the cancel button lands at 394 - 6 - 75 = 313, and the default button
    // ends at 469, 10 pixels inside the 479-pixel client width.
    answerButtons(
            QStringLiteral("BitBtn11"), QStringLiteral("Close"), [this] { BitBtn11Click(); },
            QStringLiteral("BitBtn10"), QStringLiteral("Save"), [this] { BitBtn10Click(); }, {394, 112});

    m_edit25->setFocus();
    // Must follow fileRow, because it writes through m_edit26, which has no initializer of its
    // own.
    FormCreate();
}

void TForm5::FormCreate()
{
    ResultCode = 2;
    m_edit26->setText(DefaultFileName);
}

void TForm5::BitBtn1Click()
{
    // Built on the first click and kept as a child of this form, so a later click reopens the same
    // object with its settings.
    if (!m_saveDialog1) {
        m_saveDialog1 = new QFileDialog(this);
        m_saveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
        m_saveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        m_saveDialog1->setFileMode(QFileDialog::AnyFile);
        // The export replaces an existing file without asking.
        m_saveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
        m_saveDialog1->selectFile(DefaultFileName);
    }
    choosePath(m_saveDialog1, m_edit26);
}

void TForm5::BitBtn10Click()
{
    // Set before finish ends the modal loop, since MenuItem10Click reads it right after exec. The
    // passwords are not compared here; they go on to ExportBook as typed.
    ResultCode = 1;
    finish(true);
}

void TForm5::BitBtn11Click()
{
    ResultCode = 2;
    finish(false);
}
