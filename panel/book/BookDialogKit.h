#pragma once
// The frame shared by the small modal dialogs of the address book.

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class QFileDialog;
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
    // The cancel button and, at its right, the default button (75 x 25 each, 6 pixels apart), the
    // default one's top left at okAt; each runs its handler when clicked.
    void answerButtons(const QString &cancelName, const QString &cancelText, std::function<void()> onCancel,
                       const QString &okName, const QString &okText, std::function<void()> onOk, QPoint okAt);
    // The "File:" row of the import and export dialogs: a path edit, read-only and disabled, filled only
    // by the file dialog that "..." (BitBtn1) at its right runs.
    QLineEdit *fileRow(std::function<void()> onBrowse);
    // Runs the file dialog; when the operator confirms, the edit takes the chosen path.
    static void choosePath(QFileDialog *files, QLineEdit *path);

    // Ends the modal loop; the handlers of the two buttons call it after setting their result.
    void finish(bool accepted);

private:
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

// Shows a dialog of the book modally and, unless it was destroyed meanwhile, lets read take what the
// flow needs from its edits before it is released. Returns read's answer: whether the flow goes on.
template<class Dialog, class Read>
bool askBookDialog(QWidget *owner, Read read)
{
    QPointer<Dialog> dialog = new Dialog(owner);
    dialog->exec();
    if (!dialog)
        return false;
    const bool goOn = read(*dialog);
    delete dialog;
    return goOn;
}
