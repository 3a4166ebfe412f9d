#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

class QLabel;
class QLineEdit;
class QPushButton;

// The small modal dialogs of the address book: a fixed client size, absolute geometry like a form
// designer's, a default button that answers Enter and a cancel button that answers Esc and the
// title-bar close button.
class BookDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Border { StaysOnTop, Minimizable };

    BookDialog(QWidget *owner, const QString &name, const QString &caption, QSize clientSize, Border border);

    QPushButton *defaultButton() const { return m_defaultButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Esc and the title-bar close press the cancel button.
    void reject() override;

protected:
    QLabel *caption(const QString &text, const QRect &geometry);
    // At most 15 characters, like every text field of the book.
    QLineEdit *edit(const QString &name, const QRect &geometry);
    // Shown with "#" for every character.
    QLineEdit *passwordEdit(const QString &name, const QRect &geometry);
    // The login edit of the login and password dialogs: the fixed user name, read-only and disabled.
    QLineEdit *loginEdit(const QString &name, const QRect &geometry);
    QPushButton *button(const QString &name, const QString &text, const QRect &geometry);
    // The OK-glyph button that Enter presses and the Cancel-glyph button that Esc presses.
    QPushButton *okButton(const QString &name, const QString &text, const QRect &geometry);
    QPushButton *cancelGlyphButton(const QString &name, const QString &text, const QRect &geometry);

    // Ends the modal loop; the handlers of the two buttons call it after setting their result.
    void finish(bool accepted);

private:
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
