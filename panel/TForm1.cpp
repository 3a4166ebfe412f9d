// The main window's life cycle, its application-wide error handler, the message box and what the window
// shows of the link.
#include "TForm1.h"

#include "ChartHost.h"
#include "ChartWindow.h"
#include "CommitSources.h"
#include "ControlLookup.h"
#include "DateTimeEdits.h"
#include "DisplayControls.h"
#include "ErrorHandler.h"
#include "Guard.h"
#include "Led.h"
#include "MessageBox.h"
#include "ShapeProgress.h"
#include "UpDown.h"
#include "book/AddressBookState.h"
#include "tabs/TabKit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTime>
#include <QTreeWidget>

namespace {

// The failures the application handler knows, by exact class name (a derived class with another name is
// not one of them), and what it does before it logs the message.
enum class ErrorAction { ClearQueue, StopQueue, None };
struct KnownError
{
    const char *className;
    ErrorAction action;
};
constexpr KnownError KnownErrors[] = {
        {"EIdSocketError", ErrorAction::ClearQueue},
        {"ZudavError", ErrorAction::None},
        {"EIdConnClosedGracefully", ErrorAction::StopQueue},
        {"EIdNotASocket", ErrorAction::StopQueue},
        {"EIdConnectException", ErrorAction::StopQueue},
        {"EIdClosedSocket", ErrorAction::StopQueue},
        {"EIdReadTimeout", ErrorAction::StopQueue},
        {"EIdTelnetProtocolError", ErrorAction::StopQueue},
        {"EFCreateError", ErrorAction::None},
        {"EReadError", ErrorAction::None},
};

// The workstation's own long time format, without the time-zone name that Qt's long formats carry: the
// first monitor line is written before the window switches to the process formats.
QString regionalLongTime(const QTime &time)
{
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    QString withoutZone;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        withoutZone += c;
    }
    return QLocale::system().toString(time, withoutZone.simplified());
}

// The pictures of "Start" (a green triangle) and "Stop" (a red square), 16 x 16.
QIcon queuePicture(bool stop)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    if (stop) {
        painter.setBrush(Colours::clRed);
        painter.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
    } else {
        painter.setBrush(Colours::clGreen);
        const QPointF triangle[] = {{4.5, 2.5}, {13.5, 8}, {4.5, 13.5}};
        painter.drawPolygon(triangle, 3);
    }
    return QIcon(pixmap);
}

} // namespace

TForm1::TForm1(const LinkTiming &timing, QWidget *parent)
    : QMainWindow(parent)
    , m_addressBookState(std::make_unique<AddressBookState>())
    , m_link(timing)
    , m_commitSources(std::make_shared<CommitSources>())
{
    setObjectName(QStringLiteral("Form1"));
    m_timer1.setParent(this);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer12.setParent(this);
    m_timer12.setObjectName(QStringLiteral("Timer12"));
    m_timer12.setSingleShot(true); // the start-up unlock runs once
    connect(&m_timer1, &QTimer::timeout, this, guarded(this, &TForm1::Get));
    connect(&m_timer12, &QTimer::timeout, this, guarded(this, &TForm1::Timer12Timer));

    buildLayout();
    m_displayControls = std::make_unique<DisplayControls>(this);
    m_bitBtn10->setIcon(queuePicture(false));
    connectLink();
    connectEditors();
    connectAddressBook();
    connectMenus();
    connectCommits();
    connectArchive();
    FormCreate();
}

TForm1::~TForm1()
{
    // No report of the link may reach a window that is being destroyed.
    m_link.stopScheduler();
    m_link.disconnect(this);
    // The chart windows call the chart host, a member: they go before the members do.
    qDeleteAll(findChildren<TForm2 *>(Qt::FindDirectChildrenOnly));
    setApplicationExceptionHandler({});
}

void TForm1::connectLink()
{
    m_link.setConnectionBoxSource([this] {
        return ConnectionBox {m_edit24->text(), m_edit34->text(), m_edit22->text(), m_edit23->text()};
    });
    connect(&m_link, &PduLink::monitorLine, m_memo1, &QPlainTextEdit::appendPlainText);
    connect(&m_link, &PduLink::queueCountChanged, this,
            [this](int count) { m_label167->setText(QStringLiteral("CmdQueue: %1").arg(count)); });
    connect(&m_link, &PduLink::queueRunningShown, this, &TForm1::showQueueRunning);
    connect(&m_link, &PduLink::connectedChanged, this, &TForm1::AppConnected);
    connect(&m_link, &PduLink::queueCleared, this, guarded([this] {
        // Autorefresh off; the archive's "Cancel" has nothing left to cancel.
        m_upDown5->setPosition(1);
        UpDown5Click();
        findControl<QPushButton>(this, QStringLiteral("BitBtn2"))->setEnabled(false);
    }));
    connect(&m_link, &PduLink::messageRequested, this, guarded(this, &TForm1::ShowKeltaMessage));
    // The end of an archive read or the start of its skip entry: "Step k/3" is complete.
    connect(&m_link, &PduLink::archiveProgressFull, this, guarded([this](int kind) {
        TplShapeProgress *bar = findControl<TplShapeProgress>(this, QStringLiteral("plShapeProgress"), kind);
        bar->setValue(bar->maximum());
    }));
    connect(&m_link, &PduLink::replyDecoded, this, &TForm1::onReplyDecoded);
}

void TForm1::FormCreate()
{
    setApplicationExceptionHandler([this](const KeltaError &error) { MyAppException(error); });

    // This line still carries the workstation's time format: the process formats are set after it.
    m_memo1->clear();
    m_memo1->appendPlainText(regionalLongTime(QTime::currentTime()) + QLatin1Char(':')
                             + QStringLiteral("Application Start"));

    // Process formats: our own texts go through Formats; Qt's own number and date texts follow the
    // default locale, which C makes "." decimal and "," thousands whatever the workstation says.
    QLocale::setDefault(QLocale::c());

    m_link.state() = DeviceState {};

    // Archive period: two hours before now until one hour after.
    const TDateTime now = Formats::Now();
    const TDateTime hour = 1.0 / 24.0;
    findControl<TLSDateEdit>(this, QStringLiteral("LSDateEdit5"))->setDateTimeValue(now + hour);
    findControl<TLSTimeEdit>(this, QStringLiteral("LSTimeEdit5"))->setDateTimeValue(now + hour);
    findControl<TLSDateEdit>(this, QStringLiteral("LSDateEdit4"))->setDateTimeValue(now - 2 * hour);
    findControl<TLSTimeEdit>(this, QStringLiteral("LSTimeEdit4"))->setDateTimeValue(now - 2 * hour);

    m_treeView1->clear();

    m_link.LinkReady = true;
    m_link.LoggedIn = false;
    // The queue's sentinel "First command" comes with the link.
    m_link.QueueRunning = true;

    ClearForm();
    AppConnected(false);
    AccessCredentialsShow(false);
}

void TForm1::FormShow()
{
    m_timer12.start(m_link.timing().loginDialogDelayMs);
}

void TForm1::Timer12Timer()
{
    unlockAddressBook();
}

void TForm1::FormClose()
{
    // No scheduler tick after this point: nothing more is sent.
    m_link.stopScheduler();
    // The current records go with the link; the head entry leaves the queue, then the rest of the
    // window's state is released with it.
    m_link.ClearCommandQueue();
    // The window is freed with its timers.
    m_link.Timer4().stop();
    m_timer1.stop();
    m_timer12.stop();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Restoring a minimised window is no new show.
    if (!event->spontaneous())
        runGuarded([this] { FormShow(); });
}

void TForm1::closeEvent(QCloseEvent *event)
{
    bool closing = true;
    runGuarded([&] {
        closing = confirmCloseWithQueuedWrites();
        if (closing)
            FormClose();
    });
    if (!closing) {
        event->ignore();
        return;
    }
    event->accept();
}

void TForm1::MyAppException(const KeltaError &error)
{
    const QString className = error.ClassName();
    bool logged = false;
    for (const KnownError &known : KnownErrors) {
        if (className != QLatin1String(known.className))
            continue;
        switch (known.action) {
        case ErrorAction::ClearQueue:
            BitBtn13Click();
            break;
        case ErrorAction::StopQueue:
            m_link.QueueRunning = false;
            break;
        case ErrorAction::None:
            break;
        }
        logTimedMessage(error.Message());
        logged = true;
        break;
    }
    showMessage(error.Message(), TForm8::Exclamation, logged);
}

void TForm1::ShowKeltaMessage(const QString &text, int kind)
{
    showMessage(text, kind, false);
}

void TForm1::logTimedMessage(const QString &text)
{
    m_memo1->appendPlainText(Formats::TimeToStr(Formats::Now()) + QLatin1Char(':') + text);
}

void TForm1::showMessage(const QString &text, int kind, bool logged)
{
    // One box at a time: each box's modal loop lets replies and timers run, so a device that fails every
    // reply would otherwise stack a box per error until the operator can no longer reach the window.
    if (m_form8 && m_form8->isVisible()) {
        if (!logged)
            logTimedMessage(text);
        m_form8->countFurtherMessage();
        return;
    }
    QPointer<TForm8> box = new TForm8(this);
    m_form8 = box;
    box->setMessage(text, kind);
    box->exec();
    delete box;
}

void TForm1::AppConnected(bool connected)
{
    m_uELED23->setColor(connected ? Colours::clGreen : Colours::clWhite);
}

void TForm1::AccessCredentialsShow(bool enable)
{
    for (QLineEdit *edit : {m_edit22, m_edit23, m_edit24, m_edit34}) {
        edit->setEnabled(enable);
        if (!enable)
            edit->clear();
    }
    m_bitBtn16->setEnabled(enable);
    m_bitBtn4->setEnabled(enable);
    m_upDown5->setEnabled(enable);
}

void TForm1::showQueueRunning(bool running)
{
    const QString caption = running ? QStringLiteral("Stop") : QStringLiteral("Start");
    if (m_bitBtn10->text() == caption)
        return;
    m_bitBtn10->setText(caption);
    m_bitBtn10->setIcon(queuePicture(running));
}

void TForm1::BitBtn10Click()
{
    m_link.BitBtn10Click();
}

void TForm1::BitBtn13Click()
{
    m_link.BitBtn13Click();
}

void TForm1::GetData_()
{
    m_link.GetData_();
}

void TForm1::GetAllData_()
{
    m_link.GetAllData_();
}

void TForm1::onReplyDecoded(ReplyEffect effect, const QString &tag, const QByteArray &line)
{
    runGuarded([&] {
        noteDecodedReply(effect, line);
        showDecodedReply(effect);
    });
    runGuarded([&] { noteShownReply(effect, tag); });
    if (effect == ReplyEffect::Settings)
        endArchivedInstant();
}

void TForm1::showDecodedReply(ReplyEffect effect)
{
    const DeviceState &state = m_link.state();
    switch (effect) {
    case ReplyEffect::Settings:
        FillData();
        break;
    case ReplyEffect::ConfigurationRefresh:
        FillConfiguration(state.PDUConf);
        break;
    case ReplyEffect::Clock:
        findControl<TLSDateEdit>(this, QStringLiteral("LSDateEdit1"))->setDateTimeValue(state.PDUDateTime);
        findControl<TLSTimeEdit>(this, QStringLiteral("LSTimeEdit1"))->setDateTimeValue(state.PDUDateTime);
        break;
    case ReplyEffect::SdCard: {
        const SdCardLabels texts = sdCardLabelTexts(state);
        findControl<QLabel>(this, QStringLiteral("Label240"))->setText(texts.free);
        findControl<QLabel>(this, QStringLiteral("Label264"))->setText(texts.total);
        break;
    }
    default:
        break;
    }
}

void TForm1::MenuItem2Click()
{
    m_memo1->copy();
}

void TForm1::MenuItem4Click()
{
    if (!m_memo1->document()->isEmpty())
        m_memo1->selectAll();
    m_memo1->copy();
}

void TForm1::MenuItem3Click()
{
    m_memo1->clear();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit4 && event->type() == QEvent::MouseButtonDblClick) {
        runGuarded([this] { uELED25Click(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
