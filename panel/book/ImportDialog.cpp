// TForm6: the dialog of the address-book import.
#include "book/ImportDialog.h"

#include <QFileDialog>
#include <QLineEdit>

TForm6::TForm6(QWidget *owner)
    : BookDialog(owner, QStringLiteral("Form6"), QStringLiteral("Load Address Book"), {479, 102},
                 Border::StaysOnTop)
{
    // The lambda calls BitBtn1Click at click time, so it is fine that m_edit26 is assigned only
    // after fileRow returns.
    m_edit26 = fileRow([this] { BitBtn1Click(); });

    caption(QStringLiteral("File pswd.:"), {10, 34, 72, 21});
    m_edit25 = passwordEdit(QStringLiteral("Edit25"), {86, 34, 160, 21});

    // The cancel button is placed from okAt: 394 - 6 - 75 gives x 313, on the same top of 68.
    answerButtons(
            QStringLiteral("BitBtn12"), QStringLiteral("Close"), [this] { BitBtn12Click(); },
            QStringLiteral("BitBtn11"), QStringLiteral("Load"), [this] { BitBtn11Click(); }, {394, 68});

    m_edit25->setFocus();
    FormCreate();
}

void TForm6::FormCreate()
{
    // Sets no path, unlike the export form, which starts with a default file name.
    ResultCode = 2;
}

void TForm6::BitBtn1Click()
{
    if (!m_openDialog1) {
        m_openDialog1 = new QFileDialog(this);
        m_openDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        m_openDialog1->setAcceptMode(QFileDialog::AcceptOpen);
        // Accepts just one file that already exists, whereas the export's AnyFile also takes a new
        // name.
        m_openDialog1->setFileMode(QFileDialog::ExistingFile);
    }
    choosePath(m_openDialog1, m_edit26);
}

void TForm6::BitBtn11Click()
{
    // MenuItem7Click goes on to ImportBook only for 1, so the value has to be in place before the
    // modal loop ends.
    ResultCode = 1;
    finish(true);
}

void TForm6::BitBtn12Click()
{
    ResultCode = 2;
    finish(false);
}
