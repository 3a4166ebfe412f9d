// The Archive tab's handlers: the kinds list and selectors, "Get data" with its chart window, the
// progress bars, "Cancel", and the chart windows of the downloads.
#include "TForm1.h"

#include "ArchiveRequest.h"
#include "ChartHost.h"
#include "ChartWindow.h"
#include "ControlLookup.h"
#include "DateTimeEdits.h"
#include "Guard.h"
#include "ShapeProgress.h"
#include "UpDown.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace {

// What the chart windows ask of the main window.
class MainWindowChartHost : public ChartHost
{
public:
    explicit MainWindowChartHost(TForm1 &window)
        : m_window(window)
    {
    }
    void resetArchiveProgress() override
    {
        // A window shows once its own download has ended: while another runs, the progress group and
        // its "Cancel" are that download's.
        if (m_window.link().archiveDownloadsRunning() > 0)
            return;
        m_window.DisableAll(nullptr, findControl<QGroupBox>(&m_window, QStringLiteral("GroupBox9")), false);
    }
    void chartWindowActivated(TForm2 *window) override { m_window.ActiveChartWindow = window; }
    void showArchivedInstant(const TDataRec &data, const TEventsRec &events, const TSettRec &sett,
                             TDateTime x) override
    {
        m_window.showArchivedInstant(data, events, sett, x);
    }

private:
    TForm1 &m_window;
};

// The kinds list closes when the mouse leaves it.
class LeaveFilter : public QObject
{
public:
    LeaveFilter(QObject *parent, std::function<void()> left)
        : QObject(parent)
        , m_left(std::move(left))
    {
    }
    // The event is only observed: the base class result is returned, so the list still receives
    // its own Leave event after the callback has run.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Leave)
            runGuarded(m_left);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_left;
};

QListWidget *kindsList(const TForm1 *window)
{
    return findControl<QListWidget>(window, QStringLiteral("CheckListBox1"));
}

// The checks of "Measurements data", "Events data", "Settings data", by ArchiveKind.
std::array<bool, 4> checkedKinds(const TForm1 *window)
{
    // Four slots let an ArchiveKind serve as the index directly. Kinds run from 1 to 3, so slot 0
    // stays false.
    std::array<bool, 4> kinds = {false, false, false, false};
    QListWidget *list = kindsList(window);
    // List rows count from 0 and kinds from 1: measurements (1) are read from row 0, settings (3)
    // from row 2. The list must hold these three rows in this order, as item() returns null for a
    // missing row and the result is used unchecked.
    for (int kind = ArchiveMeasurements; kind <= ArchiveSettings; ++kind)
        kinds[size_t(kind)] = list->item(kind - 1)->checkState() == Qt::Checked;
    return kinds;
}

TplShapeProgress *bar(const TForm1 *window, int kind)
{
    return findControl<TplShapeProgress>(window, QStringLiteral("plShapeProgress"), kind);
}

} // namespace

// Call this once, when the tab's controls exist, since the looked-up controls are used without a
// null check. A second call would connect every handler twice; one click on Button1 would then
// open the kinds list and close it again.
void TForm1::connectArchive()
{
    // The chart windows get only a raw pointer to this host, so it has to exist before
    // BitBtn11Click creates the first of them.
    m_chartHost = std::make_unique<MainWindowChartHost>(*this);
    // Kept as a replaceable callable, so the question can be answered without a message box.
    // BitBtn11Click skips the question when it is empty.
    ArchiveConfirm = [this](const QString &question) {
        return QMessageBox::question(this, QStringLiteral("Notification"), question) == QMessageBox::Yes;
    };

    // Both up-downs share one handler, which rewrites both text fields whichever was clicked.
    for (const char *name : {"UpDown3", "UpDown4"})
        connect(findControl<TUpDown>(this, QString::fromLatin1(name)), &TUpDown::clicked, this,
                guarded(this, &TForm1::UpDown4Click));
    connect(findControl<QPushButton>(this, QStringLiteral("Button1")), &QPushButton::clicked, this,
            guarded(this, &TForm1::Button1Click));
    QListWidget *kinds = kindsList(this);
    // The list is the filter's parent, so the filter is destroyed together with the list it
    // watches.
    kinds->installEventFilter(new LeaveFilter(kinds, [this] { CheckListBox1MouseLeave(); }));
    connect(kinds, &QListWidget::itemChanged, this, guarded([this] { CheckListBox1Click(); }));
    for (const char *name : {"LSTimeEdit4", "LSTimeEdit5"}) {
        TLSTimeEdit *edit = findControl<TLSTimeEdit>(this, QString::fromLatin1(name));
        // The editor is the context: it may finish editing while the window is being destroyed.
        connect(edit, &QTimeEdit::timeChanged, edit, guarded([edit] { LSTimeEdit4Change(edit); }));
        connect(edit, &QTimeEdit::editingFinished, edit, guarded([edit] { LSTimeEdit4Change(edit); }));
    }
    connect(findControl<QPushButton>(this, QStringLiteral("BitBtn11")), &QPushButton::clicked, this,
            guarded(this, &TForm1::BitBtn11Click));
    connect(findControl<QPushButton>(this, QStringLiteral("BitBtn2")), &QPushButton::clicked, this,
            guarded(this, &TForm1::BitBtn2Click));

    connect(&m_link, &PduLink::archiveProgress, this,
            guarded([this](int kind, int value) { bar(this, kind)->setValue(value); }));
    connect(&m_link, &PduLink::archiveDownloadFinished, this, guarded([this] {
        // The finished download's window shows at its timer's next tick; until then "Cancel" would free
        // it with every row.
        if (m_link.archiveDownloadsRunning() == 0)
            findControl<QPushButton>(this, QStringLiteral("BitBtn2"))->setEnabled(false);
        updateGetDataEnabled();
    }));
    // "Clear Queue" (and so "Cancel") ends every download still waiting: their hidden windows go with them,
    // so none shows up later.
    connect(&m_link, &PduLink::queueCleared, this, guarded([this] {
        // A window already shown stays, and so does a hidden one whose download is complete and
        // which only waits to appear. Deleting a window turns its QPointer in the list to null;
        // the list itself is not changed inside the loop.
        for (const QPointer<TForm2> &window : std::as_const(m_downloadWindows)) {
            if (window && !window->wasShown() && !window->data().settingsDone())
                delete window.data();
        }
        // The null entries left by the deletions go only after the loop, because removing them
        // during it would invalidate its iterators.
        m_downloadWindows.removeAll(nullptr);
        updateGetDataEnabled();
    }));
}

void TForm1::UpDown4Click()
{
    // The position indexes the table directly with no range check, so the up-down's limits have to
    // stay within GSteps, and those of UpDown3 within GFunc.
    findControl<QLineEdit>(this, QStringLiteral("Edit3"))
            ->setText(QString::fromLatin1(
                    GSteps[findControl<TUpDown>(this, QStringLiteral("UpDown4"))->Position()].Name));
    findControl<QLineEdit>(this, QStringLiteral("Edit2"))
            ->setText(QString::fromLatin1(
                    GFunc[findControl<TUpDown>(this, QStringLiteral("UpDown3"))->Position()].Name));
}

void TForm1::Button1Click()
{
    QListWidget *kinds = kindsList(this);
    kinds->setVisible(!kinds->isVisible());
}

void TForm1::CheckListBox1MouseLeave()
{
    kindsList(this)->hide();
}

void TForm1::CheckListBox1Click()
{
    const std::array<bool, 4> kinds = checkedKinds(this);
    // Step and function apply to measurements alone, so these controls follow that one check and
    // ignore events and settings.
    for (const char *name : {"Edit3", "UpDown4", "Edit2", "UpDown3"})
        findControl<QWidget>(this, QString::fromLatin1(name))->setEnabled(kinds[ArchiveMeasurements]);
    updateGetDataEnabled();
}

void TForm1::updateGetDataEnabled()
{
    const std::array<bool, 4> kinds = checkedKinds(this);
    const bool any = kinds[ArchiveMeasurements] || kinds[ArchiveEvents] || kinds[ArchiveSettings];
    // One download at a time: its rows belong to its own window, and "Cancel" ends it first.
    findControl<QPushButton>(this, QStringLiteral("BitBtn11"))
            ->setEnabled(any && m_link.archiveDownloadsRunning() == 0);
}

void TForm1::LSTimeEdit4Change(QObject *sender)
{
    auto *edit = qobject_cast<TLSTimeEdit *>(sender);
    if (!edit)
        return;
    // Archive times are whole hours: 14:37 becomes 14:00.
    const QTime whole(edit->time().hour(), 0);
    // setTime emits timeChanged, which enters this handler again. The second pass finds 14:00
    // equal to 14:00 and stops, so the comparison is what ends the recursion.
    if (edit->time() != whole)
        edit->setTime(whole);
}

qint32 TForm1::ArchiveStep(TDateTime start, TDateTime stop)
{
    // The leading :: picks the free function; without it the method would call itself endlessly.
    return ::ArchiveStep(start, stop);
}

void TForm1::ArchiveProgress(TplShapeProgress *bar, TDateTime start, TDateTime stop, TDateTime t)
{
    bar->setValue(ArchiveProgressValue(start, stop, t));
}

void TForm1::BitBtn11Click()
{
    if (m_link.archiveDownloadsRunning() > 0)
        return;
    const ArchivePeriod period =
            archivePeriod(findControl<TLSDateEdit>(this, QStringLiteral("LSDateEdit4"))->Date(),
                          findControl<TLSTimeEdit>(this, QStringLiteral("LSTimeEdit4"))->time().hour(),
                          findControl<TLSDateEdit>(this, QStringLiteral("LSDateEdit5"))->Date(),
                          findControl<TLSTimeEdit>(this, QStringLiteral("LSTimeEdit5"))->time().hour());
    // Equal ends are refused too: 14:00 to 14:00 on the same date is an empty period.
    if (!(period.stop > period.start)) {
        ShowKeltaMessage(QStringLiteral("End Date is equal or earlier Start Date."), TForm8::Exclamation);
        return;
    }
    const std::array<bool, 4> kinds = checkedKinds(this);
    if (!kinds[ArchiveMeasurements] && !kinds[ArchiveEvents] && !kinds[ArchiveSettings]) {
        ShowKeltaMessage(QStringLiteral("Select data to download."), TForm8::Exclamation);
        return;
    }
    // The request is worked out before any bar, button or window is touched, so answering No below
    // leaves the tab as it was.
    const ArchiveRequest request =
            archiveRequest(period, kinds, findControl<TUpDown>(this, QStringLiteral("UpDown4"))->Position());
    // Only a count above the limit asks; a count equal to it goes straight on.
    if (request.measurementRows > ArchiveRowsToConfirm && ArchiveConfirm
        && !ArchiveConfirm(QStringLiteral("The period holds %1 measurement rows at this step. Download them?")
                                   .arg(Formats::FormatThousands(request.measurementRows))))
        return;

    // All three bars are cleared, also those of kinds not selected, so no progress from an earlier
    // download remains.
    for (int kind = ArchiveMeasurements; kind <= ArchiveSettings; ++kind)
        bar(this, kind)->setValue(0);
    findControl<QPushButton>(this, QStringLiteral("BitBtn2"))->setEnabled(true);

    auto *window = new TForm2(this, m_chartHost.get(), m_link.timing().chartShowTickMs);
    // "Cancel" reaches the newest window through this pointer. Earlier ones remain tracked in
    // m_downloadWindows.
    ArchiveChartWindow = window;
    m_downloadWindows.removeAll(nullptr);
    m_downloadWindows.append(window);
    window->setPeriodStart(period.start);
    window->setPeriodStop(period.stop);
    findControl<QLabel>(this, QStringLiteral("Label100"))->setText(period.caption());
    window->setWindowTitle(QStringLiteral("KELTA Supervisor System - ") + period.caption());
    findControl<QLabel>(window, QStringLiteral("Label183"))->setText(period.startText());
    findControl<QLabel>(window, QStringLiteral("Label181"))->setText(period.stopText());
    // One point at each end of the period makes this series span the whole requested range,
    // whatever rows arrive.
    window->data().SeriesTimeBounders.AddXY(period.start, 0);
    window->data().SeriesTimeBounders.AddXY(period.stop, 0);
    window->setStepSeconds(request.stepSeconds);
    window->data().measurementRows = request.measurementRows;
    window->data().kindRequested = kinds;

    // The link works on the window's shared data, so period, step, row count and requested kinds
    // are all filled in before the entries are queued.
    m_link.PutArchiveDownload(window->sharedData(), request.entries);
    // Has to follow the queueing, because it reads the link's count of running downloads to decide
    // whether "Get data" stays enabled.
    updateGetDataEnabled();
}

void TForm1::BitBtn2Click()
{
    DisableAll(nullptr, findControl<QGroupBox>(this, QStringLiteral("GroupBox9")), false);
    // Only a download still running is given up: a finished one's window is about to show.
    if (ArchiveChartWindow && !ArchiveChartWindow->data().settingsDone())
        delete ArchiveChartWindow.data();
    // Comes after the delete: the window's entry in m_downloadWindows is null by then, so the
    // queueCleared handler passes over it and does not delete it twice.
    BitBtn13Click();
}
