// TForm8: the message box every message to the operator is shown in.
#include "MessageBox.h"

#include "Guard.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace {

// Applied to width and height separately: content of 180 x 90 gives a box of 250 x 90.
constexpr QSize MinimumBoxSize {250, 70};
// Beyond this width a message wraps, so that a long device message does not make a box wider than
// the screen.
constexpr int WrapWidth = 560;

// Prepares a transparent 16 x 16 canvas and leaves the shape to the function passed in, which must
// set its own pen and brush.
QPixmap drawIcon(void (*draw)(QPainter &))
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

void drawCross(QPainter &painter)
{
    painter.setPen(QPen(QColor(0xFF, 0x00, 0x00), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// The order matters: the red disc first, then the white bar and dot on top. The pen is switched
// off for the filled shapes so that they get no outline.
void drawExclamation(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0x00, 0x00));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, 3.8), QPointF(8, 9.2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 12.2), 1.3, 1.3);
}

void drawTick(QPainter &painter)
{
    QPainterPath path;
    path.moveTo(2.5, 8.5);
    path.lineTo(6.5, 12.5);
    path.lineTo(13.5, 3.5);
    painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, leaving those listed here.
TForm8::TForm8(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_image1(new QLabel(this))
    , m_label1(new QLabel(this))
    , m_bitBtn96(new QPushButton(tr("Close"), this))
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Notification"));
    // A window does not take its owner's font by itself.
    if (owner)
        setFont(owner->font());

    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(34, 30);
    m_image1->setAlignment(Qt::AlignCenter);
    m_image1->setAttribute(Qt::WA_TranslucentBackground);

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setTextFormat(Qt::PlainText); // device and file texts are shown as they are
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_bitBtn96->setObjectName(QStringLiteral("BitBtn96"));
    m_bitBtn96->setMinimumWidth(75);
    m_bitBtn96->setDefault(true);
    connect(m_bitBtn96, &QPushButton::clicked, this, guarded(this, &TForm8::BitBtn96Click));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(10);
    layout->addWidget(m_image1, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_label1, 0, 1);
    layout->addWidget(m_bitBtn96, 1, 0, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);

    // Comes last because it measures with the label's font and sizes the box through the layout,
    // so both must be in place.
    setMessage(QString(), Exclamation);
}

const QList<QPixmap> &TForm8::ImageList1()
{
    // The order has to match the numbers of Kind. The icons are drawn at the first call, since a
    // pixmap needs the running application object.
    static const QList<QPixmap> icons {drawIcon(drawCross), drawIcon(drawExclamation), drawIcon(drawTick)};
    return icons;
}

void TForm8::setMessage(const QString &text, int kind)
{
    const QList<QPixmap> &icons = ImageList1();
    m_image1->setPixmap(kind >= 0 && kind < icons.size() ? icons.at(kind) : QPixmap());
    m_text = text;
    m_furtherMessages = 0;
    showText();
}

void TForm8::countFurtherMessage()
{
    ++m_furtherMessages;
    showText();
}

void TForm8::showText()
{
    QString text = m_text;
    if (m_furtherMessages > 0) {
        text += m_furtherMessages == 1
                ? QStringLiteral("\n\n1 more message: see the command line monitor")
                : QStringLiteral("\n\n%1 more messages: see the command line monitor").arg(m_furtherMessages);
    }
    m_label1->setText(text);
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, m_label1->fontMetrics().horizontalAdvance(line));
    const bool wrap = widest > WrapWidth;
    m_label1->setWordWrap(wrap);
    m_label1->setFixedWidth(wrap ? WrapWidth : widest + 2);

    // A box that grows while it is shown stays where it was centred.
    const QPoint centre = geometry().center();
    layout()->activate();
    setFixedSize(layout()->totalSizeHint().expandedTo(MinimumBoxSize));
    if (isVisible())
        move(pos() + centre - geometry().center());
}

void TForm8::BitBtn96Click()
{
    close();
}

// Esc without modifiers takes the same path as a click on the button. Other keys, such as Enter
// for the default button, go on to QDialog.
void TForm8::keyPressEvent(QKeyEvent *event)
{
    runGuarded([&] {
        // "Close" is the cancel button: Esc presses it.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            m_bitBtn96->click();
            // Leaves only the lambda, which is enough to keep QDialog from handling the same Esc
            // again.
            return;
        }
        QDialog::keyPressEvent(event);
    });
}
