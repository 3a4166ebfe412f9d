// The common frame of the address book's dialogs and their password and login edits.
#include "book/BookDialogKit.h"

#include "BookSettings.h"
#include "Guard.h"
#include "PasswordChar.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Every edit of these dialogs holds a password or a login of the book: at most 15 characters.
constexpr int FieldWidth = 15;

// CustomizeWindowHint switches off the default title-bar set, so only the hints listed here
// appear. A dialog that stays on top gets no minimise button.
Qt::WindowFlags borderFlags(BookDialog::Border border)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (border == BookDialog::Border::StaysOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    else
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

BookDialog::BookDialog(QWidget *owner, const QString &name, const QString &caption, QSize clientSize,
                       Border border)
    : QDialog(owner, borderFlags(border))
{
    setObjectName(name);
    setWindowTitle(caption);
    // A window does not take its owner's font by itself.
    if (owner)
        setFont(owner->font());
    setFixedSize(clientSize);
    setModal(true);
}

void BookDialog::reject()
{
    runGuarded([this] {
        if (m_cancelButton)
            m_cancelButton->click();
        else
            QDialog::reject();
    });
}

// Calls done() directly and so bypasses the reject() above; this is how a button handler closes
// the dialog.
void BookDialog::finish(bool accepted)
{
    done(accepted ? Accepted : Rejected);
}

QLabel *BookDialog::caption(const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, this);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit *BookDialog::edit(const QString &name, const QRect &geometry)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    e->setGeometry(geometry);
    e->setMaxLength(FieldWidth);
    return e;
}

QLineEdit *BookDialog::passwordEdit(const QString &name, const QRect &geometry)
{
    QLineEdit *e = edit(name, geometry);
    setPasswordChar(e);
    return e;
}

QLineEdit *BookDialog::loginEdit(const QString &name, const QRect &geometry)
{
    QLineEdit *e = edit(name, geometry);
    e->setText(BookSettings::DefaultLogin());
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

// QDialog makes its push buttons auto-default, so Enter would press whichever has the focus. With
// that off, Enter goes to the button okButton() marks as default.
QPushButton *BookDialog::button(const QString &name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    return b;
}

QPushButton *BookDialog::okButton(const QString &name, const QString &text, const QRect &geometry)
{
    QPushButton *b = button(name, text, geometry);
    b->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    b->setDefault(true);
    m_defaultButton = b;
    return b;
}

QPushButton *BookDialog::cancelGlyphButton(const QString &name, const QString &text, const QRect &geometry)
{
    QPushButton *b = button(name, text, geometry);
    b->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // From here on reject() clicks this button instead of closing the dialog directly.
    m_cancelButton = b;
    return b;
}

void BookDialog::answerButtons(const QString &cancelName, const QString &cancelText,
                               std::function<void()> onCancel, const QString &okName, const QString &okText,
                               std::function<void()> onOk, QPoint okAt)
{
    constexpr int Width = 75;
    constexpr int Height = 25;
    constexpr int Gap = 6;
    // Cancel is placed to the left of OK: with okAt at x = 200 it starts at 200 - 6 - 75 = 119 and
    // ends 6 pixels before OK.
    QPushButton *cancel =
            cancelGlyphButton(cancelName, cancelText, {okAt.x() - Gap - Width, okAt.y(), Width, Height});
    QPushButton *ok = okButton(okName, okText, {okAt, QSize(Width, Height)});
    connect(cancel, &QPushButton::clicked, this, guarded(std::move(onCancel)));
    connect(ok, &QPushButton::clicked, this, guarded(std::move(onOk)));
}

QLineEdit *BookDialog::fileRow(std::function<void()> onBrowse)
{
    caption(QStringLiteral("File:"), {10, 8, 72, 21});
    QLineEdit *path = edit(QStringLiteral("Edit26"), {86, 8, 350, 21});
    // Lifts the 15-character limit set by edit(), which would cut a path short. The box takes no
    // typing, so the user changes it only through the browse button.
    path->setMaxLength(32767); // a path, not a field of the book
    path->setReadOnly(true);
    path->setEnabled(false);
    QPushButton *browse = button(QStringLiteral("BitBtn1"), QStringLiteral("..."), {442, 8, 27, 21});
    connect(browse, &QPushButton::clicked, this, guarded(std::move(onBrowse)));
    return path;
}

// A cancelled or empty choice keeps the path already shown. Otherwise the first file is taken,
// with the platform's own separators.
void BookDialog::choosePath(QFileDialog *files, QLineEdit *path)
{
    if (files->exec() != QDialog::Accepted || files->selectedFiles().isEmpty())
        return;
    path->setText(QDir::toNativeSeparators(files->selectedFiles().constFirst()));
}
