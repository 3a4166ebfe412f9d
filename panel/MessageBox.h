#pragma once
// TForm8: the message box every message to the operator is shown in.

#include <QDialog>
#include <QList>
#include <QPixmap>

class QLabel;
class QPushButton;

// The message box through which every message reaches the operator: an icon chosen by a kind number,
// the text beside it and a "Close" button. Only one is open at a time: the messages that come while it
// is shown go to the command line monitor, and the box counts them below its own text.
class TForm8 : public QDialog
{
    Q_OBJECT

public:
    // Kinds of message: 0 cross (no caller), 1 exclamation mark (errors), 2 tick (information).
    enum Kind { Cross = 0, Exclamation = 1, Tick = 2 };

    explicit TForm8(QWidget *owner);

    // Icon number kind of ImageList1 into Image1 (no icon for a kind outside the list) and the text into
    // Label1; the box then sizes itself to its content.
    void setMessage(const QString &text, int kind);
    // One more message came while the box was open; the box says how many, and where they are.
    void countFurtherMessage();

    // The three 16 x 16 icons, drawn once.
    static const QList<QPixmap> &ImageList1();

    void BitBtn96Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showText();

    QString m_text;
    int m_furtherMessages = 0;
    QLabel *m_image1;
    QLabel *m_label1;
    QPushButton *m_bitBtn96;
};
