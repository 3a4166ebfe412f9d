// The Archive tab: the kinds list, the selectors, whole hours, "Get data" with its checks and entries,
// "Cancel", and downloads from the test device that end with the chart window shown.
#include "ArchiveDecoders.h"
#include "ArchiveRequest.h"
#include "ArchiveTestKit.h"
#include "ChartWindow.h"
#include "Conversions.h"
#include "DateTimeEdits.h"
#include "ShapeProgress.h"
#include "TForm1.h"
#include "UpDown.h"
#include "WindowTestKit.h"
#include "support/LinkProbe.h"
#include "support/TestDevice.h"
#include "support/WindowProbe.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ArchiveTestKit;
using namespace WindowTestKit;

namespace {

// A GUI test fixture that drives the Archive tab through its real widgets, found by object name,
// and checks what the click handlers leave in the queue, the labels and the chart windows. The
// later fixtures build on it: one connects the window to a test device, and the last one also
// slows the chart windows' timer. Tests that only look at the queue stop it with QueueRunning; the
// device tests let it run and wait for the chart window to show.
class ArchiveTab : public ArchiveWindow
{
protected:
    void SetUp() override
    {
        // The base builds the window, so it has to run before the tab can be looked up. The page
        // must be the current one, because widgets on another page are not visible and the
        // visibility checks would fail.
        ArchiveWindow::SetUp();
        window->findChild<QTabWidget *>(QStringLiteral("PDU_Setting"))->setCurrentIndex(11);
    }

    void click(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    QListWidget *kinds() const { return control<QListWidget>("CheckListBox1"); }
    // Clicks the check box of a kind in the open kinds list.
    void toggleKind(int row)
    {
        // The button toggles the list, so clicking it while the list is open would close it; hence
        // the test first.
        if (!kinds()->isVisible())
            click("Button1");
        // visualItemRect gives viewport coordinates, which is why the click goes to the viewport
        // and not to the list itself. Eight pixels from the left edge lands on the check box; the
        // row's middle keeps the click inside the item.
        const QRect rect = kinds()->visualItemRect(kinds()->item(row));
        QTest::mouseClick(kinds()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 8, rect.center().y()));
    }
    // Bars are numbered from 1 while the rows of the kinds list start at 0: measurements are row 0
    // and bar 1, events row 1 and bar 2, settings row 2 and bar 3.
    int bar(int kind) const
    {
        return control<TplShapeProgress>(QStringLiteral("plShapeProgress%1").arg(kind).toLatin1())->value();
    }
    // Searches by parentage, so windows still hidden while they fill are counted as well as the
    // shown ones.
    QList<TForm2 *> chartWindows() const { return window->findChildren<TForm2 *>(); }
};

// The step and value editors follow the measurements kind alone, while "Get data" needs at least
// one kind of the three checked.
TEST_F(ArchiveTab, KindsListEnablesTheEditorsAndGetData)
{
    click("Button1");
    EXPECT_TRUE(kinds()->isVisible());
    toggleKind(0); // "Measurements data" off
    for (const char *name : {"Edit3", "UpDown4", "Edit2", "UpDown3"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    // Events and settings are still checked here, so there is something to download.
    EXPECT_TRUE(control("BitBtn11")->isEnabled());
    toggleKind(1);
    toggleKind(2);
    // All three kinds are off now. Checking measurements again brings back both the editors and
    // the button.
    EXPECT_FALSE(control("BitBtn11")->isEnabled());
    toggleKind(0);
    for (const char *name : {"Edit3", "UpDown4", "Edit2", "UpDown3"})
        EXPECT_TRUE(control(name)->isEnabled()) << name;
    EXPECT_TRUE(control("BitBtn11")->isEnabled());
    // The Leave event is sent by hand, so closing the list does not depend on where the real
    // pointer is.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(kinds(), &leave);
    EXPECT_FALSE(kinds()->isVisible());
    // The first click opens the list and the second closes it, without a Leave event.
    click("Button1");
    click("Button1");
    EXPECT_FALSE(kinds()->isVisible());
}

TEST_F(ArchiveTab, SelectorsShowTheirTableRowsAndTimesKeepWholeHours)
{
    auto *step = control<TUpDown>("UpDown4");
    // Each press moves one table row: the first gives "1sec", the second "2sec", the sixth "1min".
    // The ten presses below make sixteen in all and reach "2hours".
    for (int i = 0; i < 6; ++i)
        step->press(TUpDown::Button::Up);
    EXPECT_EQ(control<QLineEdit>("Edit3")->text(), QStringLiteral("1min"));
    for (int i = 0; i < 10; ++i)
        step->press(TUpDown::Button::Up);
    EXPECT_EQ(control<QLineEdit>("Edit3")->text(), QStringLiteral("2hours"));
    control<TUpDown>("UpDown3")->press(TUpDown::Button::Up);
    EXPECT_EQ(control<QLineEdit>("Edit2")->text(), QStringLiteral("minimum"));
    // The two selectors are independent: moving the value selector leaves the step where it was.
    EXPECT_EQ(control<QLineEdit>("Edit3")->text(), QStringLiteral("2hours"));

    auto *from = control<TLSTimeEdit>("LSTimeEdit4");
    from->setFocus();
    from->setTime(QTime(7, 0));
    // The digits are typed with the minute section selected, so an edit that accepted minutes
    // would end at 7:45 and not at 7:00.
    from->setSelectedSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(from, QStringLiteral("45"));
    EXPECT_EQ(from->time(), QTime(7, 0));
}

TEST_F(ArchiveTab, GetDataRefusesAnEmptyPeriod)
{
    // Start and end are the same hour, the edge case of "equal or earlier". The refusal has to
    // come before anything is queued and before a chart window is made.
    setPeriod(Day, 9, Day, 9);
    click("BitBtn11");
    EXPECT_EQ(watcher.texts(), QStringList {QStringLiteral("End Date is equal or earlier Start Date.")});
    EXPECT_EQ(window->link().CommandInQueue(), 0);
    EXPECT_TRUE(chartWindows().isEmpty());
}

TEST_F(ArchiveTab, GetDataQueuesTheEntriesAndCancelFreesTheHiddenWindow)
{
    window->link().QueueRunning = false; // the entries stay in the queue
    // A kind that is off still takes its place in the queue as a skip entry, so the download has
    // three entries whichever way this box stands.
    toggleKind(2); // no settings
    click("BitBtn11");
    const QString period = QStringLiteral("--from 2025.03.14/8 --to 2025.03.14/9");
    // The texts are compared exactly, including the two spaces after "mea" and the single one
    // after "evt".
    EXPECT_EQ(queuedEntries(window->link()),
              (QList<QPair<QString, QString>> {{"get_archive_data", "get --type mea  " + period},
                                               {"get_archive_events", "get --type evt " + period},
                                               {"skip_archive_sett", ""}}));
    EXPECT_EQ(control<QLabel>("Label100")->text(),
              QStringLiteral("Charts from 2025.03.14 8:00:00 to 2025.03.14 9:00:00"));
    EXPECT_TRUE(control("BitBtn2")->isEnabled());
    EXPECT_FALSE(control("BitBtn11")->isEnabled()); // one download at a time

    // A QPointer turns null when the window is deleted, which is how the checks after "Cancel" can
    // tell that it was freed.
    QPointer<TForm2> chart = window->ArchiveChartWindow;
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart->isVisible());
    EXPECT_EQ(
            chart->windowTitle(),
            QStringLiteral("KELTA Supervisor System - Charts from 2025.03.14 8:00:00 to 2025.03.14 9:00:00"));
    EXPECT_EQ(findControl<QLabel>(chart.data(), QStringLiteral("Label183"))->text(),
              QStringLiteral("2025.03.14 8:00:00"));
    EXPECT_EQ(findControl<QLabel>(chart.data(), QStringLiteral("Label181"))->text(),
              QStringLiteral("2025.03.14 9:00:00"));
    // The two points are the ends of the period. Times are counted in days, so 9:00 is Day + 9.0 /
    // 24.
    EXPECT_EQ(chart->data().SeriesTimeBounders.Count(), 2);
    EXPECT_DOUBLE_EQ(chart->data().SeriesTimeBounders.X(1), Day + 9.0 / 24);
    EXPECT_EQ(chart->StepSeconds(), 1);
    // Indexed by kind number from 1, like the bars, with element 0 unused. Events and measurements
    // are true, and settings, index 3, is false because of the click above.
    EXPECT_EQ(chart->data().kindRequested, (std::array<bool, 4> {false, true, true, false}));

    // The kinds list changed while the download waits changes nothing of it.
    toggleKind(1);
    // The chart window keeps its own record of the kinds from the moment of "Get data" and does
    // not read the list again.
    EXPECT_EQ(chart->data().kindRequested, (std::array<bool, 4> {false, true, true, false}));

    click("BitBtn2");
    // Checked straight after the click with no wait, so the window must be gone by the time the
    // handler returns.
    EXPECT_TRUE(chart.isNull());
    EXPECT_TRUE(window->ArchiveChartWindow.isNull());
    EXPECT_EQ(window->link().CommandInQueue(), 0);
    EXPECT_TRUE(control<QLabel>("Label100")->text().isEmpty());
    EXPECT_FALSE(control("BitBtn2")->isEnabled());
    EXPECT_TRUE(control("BitBtn11")->isEnabled());
}

TEST_F(ArchiveTab, ArchiveProgressSetsABarFromARowsTime)
{
    auto *events = control<TplShapeProgress>("plShapeProgress2");
    const TDateTime start = Day + 8.0 / 24, stop = Day + 9.0 / 24;
    // Half an hour into a period of one hour gives 50.
    window->ArchiveProgress(events, start, stop, start + 0.5 / 24);
    EXPECT_EQ(events->value(), 50);
    // Times outside the period are held to the ends of the bar: a day before the start gives 0 and
    // a day after the stop gives 100.
    window->ArchiveProgress(events, start, stop, start - 1);
    EXPECT_EQ(events->value(), 0);
    window->ArchiveProgress(events, start, stop, stop + 1);
    EXPECT_EQ(events->value(), 100);
}

TEST_F(ArchiveTab, ClearQueueFreesTheHiddenWindowsOfTheDownload)
{
    window->link().QueueRunning = false;
    click("BitBtn11");
    QPointer<TForm2> chart = window->ArchiveChartWindow;
    ASSERT_TRUE(chart);
    // Clearing the queue has to undo the download just as "Cancel" does. Otherwise the hidden
    // window would stay with no entries left to fill it, and "Get data" would stay disabled.
    click("BitBtn13"); // "Clear Queue"
    EXPECT_TRUE(chart.isNull());
    EXPECT_TRUE(chartWindows().isEmpty());
    EXPECT_TRUE(control("BitBtn11")->isEnabled());
    EXPECT_FALSE(control("BitBtn2")->isEnabled());
}

TEST_F(ArchiveTab, AVeryLongDownloadIsConfirmedFirst)
{
    window->link().QueueRunning = false;
    // Thirty days of 86,400 seconds at a step of one second make the 2,592,000 rows named in the
    // question.
    setPeriod(Day, 0, Day + 30, 0);
    control<TUpDown>("UpDown4")->press(TUpDown::Button::Up); // "1sec"
    QString asked;
    // "No" has to come first: it leaves the tab as it was, so the second click can ask again.
    // After "Yes" the download is under way and "Get data" is disabled.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        // The message box runs its own event loop inside the click, so the click does not return
        // until the box is answered. The timer is therefore set beforehand and fires within that
        // loop.
        QTimer::singleShot(0, [&asked, answer] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    asked = box->text();
                    QTest::mouseClick(box->button(answer), Qt::LeftButton);
                }
            }
        });
        click("BitBtn11");
        EXPECT_EQ(asked,
                  QStringLiteral("The period holds 2,592,000 measurement rows at this step. Download them?"));
        // "No" queues nothing and makes no window; "Yes" queues one entry for each kind.
        EXPECT_EQ(window->link().CommandInQueue(), answer == QMessageBox::Yes ? 3 : 0);
        EXPECT_EQ(chartWindows().size(), answer == QMessageBox::Yes ? 1 : 0);
    }
}

// ---- Against the test device ----

class ArchiveDownload : public ArchiveTab
{
protected:
    void SetUp() override
    {
        ArchiveTab::SetUp();
        typeDeviceIntoConnectionBox(*window, device, QStringLiteral("#klszypyetum#$"));
        // Replies cut inside rows; the login prompts whole, as a session may end between two entries.
        device.splitLoginPrompts = false;
    }

    // Every series holds exactly the good rows the device sent, by the rules of the chart.
    void expectSeriesHoldTheSentRows(const ChartData &data, TDateTime start)
    {
        // Three counters are needed because a good row may lack a temperature or humidity point,
        // and those series then run behind the voltage series.
        int measurementRows = 0, temperatures = 0, humidities = 0;
        for (const QByteArray &row : sentRows(device, "mea")) {
            TDataRec rec;
            try {
                IdTelnetGet_Data(row, rec);
            } catch (const EConvertError &) {
                continue;
            }
            // Guards the index: with too few points in the chart the reads below would go past the
            // end.
            ASSERT_LT(measurementRows, data.SeriesVolt.Count());
            EXPECT_EQ(data.SeriesVolt.X(measurementRows), rec.Time);
            EXPECT_EQ(data.SeriesVolt.rawY(measurementRows), rec.Voltage);
            EXPECT_EQ(data.SeriesCurPDU.rawY(measurementRows), rec.PDUCurrent);
            // Slot currents are numbered from 1 in the record and from 0 in the chart's array.
            for (int s = 1; s <= 8; ++s)
                EXPECT_EQ(data.SeriesCur[size_t(s - 1)].rawY(measurementRows), rec.SlotCurrent[s]);
            // A temperature above 850 or a humidity above 1000 gets no point, though the row's
            // voltage and currents still count. The counter moves only when a point is expected.
            if (rec.Temperature <= 850) {
                EXPECT_EQ(data.SeriesTemp.X(temperatures), rec.Time);
                EXPECT_EQ(data.SeriesTemp.rawY(temperatures++), rec.Temperature);
            }
            if (rec.Humidity <= 1000) {
                EXPECT_EQ(data.SeriesHum.X(humidities), rec.Time);
                EXPECT_EQ(data.SeriesHum.rawY(humidities++), rec.Humidity);
            }
            ++measurementRows;
        }
        // The loop proves that the sent rows are there; equal counts prove that there is nothing
        // more.
        EXPECT_EQ(data.SeriesVolt.Count(), measurementRows);
        EXPECT_EQ(data.SeriesTemp.Count(), temperatures);
        EXPECT_EQ(data.SeriesHum.Count(), humidities);

        QStringList states, alarms;
        TEventsRec prev;
        for (const QByteArray &row : sentRows(device, "evt")) {
            TEventsRec rec;
            try {
                IdTelnetGet_Events(row, rec);
            } catch (const EConvertError &) {
                continue;
            }
            // A row from before the period is moved to its start and makes a point in both series
            // even if nothing changed. With a start of 8:00, a row of 7:30 is expected at 8:00.
            const bool before = rec.Time < start;
            const QString at = Formats::DateTimeToStr(before ? start : rec.Time) + QLatin1Char(' ');
            // A change in any one of the four masks makes an alarm point, and its label holds all
            // four as 32 binary digits.
            if (before || rec.HighAlarms != prev.HighAlarms || rec.LowAlarms != prev.LowAlarms
                || rec.SlotHighAlarms != prev.SlotHighAlarms || rec.SlotLowAlarms != prev.SlotLowAlarms)
                alarms << at + IntToBin(rec.HighAlarms, 8) + IntToBin(rec.LowAlarms, 8)
                                + IntToBin(rec.SlotHighAlarms, 8) + IntToBin(rec.SlotLowAlarms, 8);
            if (before || rec.SlotState != prev.SlotState)
                states << at + IntToBin(rec.SlotState, 8);
            // Set for each decoded row, also when it made no point, so changes are measured
            // against the row just before. A bad row leaves it alone.
            prev = rec;
        }
        EXPECT_EQ(pointsOf(data.SeriesState), states);
        EXPECT_EQ(pointsOf(data.SeriesAlarm), alarms);

        QStringList settings;
        for (const QByteArray &row : sentRows(device, "set")) {
            try {
                // Settings rows have no change test: each row with a readable time makes a point,
                // moved up to the start if earlier, with the whole row as its label.
                const TDateTime t = IdTelnetGet_Time(row);
                settings << Formats::DateTimeToStr(std::max(t, start)) + QLatin1Char(' ')
                                + QString::fromLatin1(row);
            } catch (const EConvertError &) {
            }
        }
        EXPECT_EQ(pointsOf(data.SeriesSetting), settings);
    }
    static QStringList pointsOf(const ChartSeries &s)
    {
        QStringList points;
        for (int i = 0; i < s.Count(); ++i)
            points << Formats::DateTimeToStr(s.X(i)) + QLatin1Char(' ') + s.Label(i);
        return points;
    }
    TestDevice device;
};

TEST_F(ArchiveDownload, RowsSplitAcrossChunksWithABadRowEndWithTheWindowShown)
{
    device.archive.badRow = 2;
    device.archive.settingsRows = 3;
    device.splitOffsets = {30, 95, 700, 5001, 40007};
    // The measurements bar moves with the rows' times before the read's ">" fills it.
    QList<int> measurementsBar;
    QObject::connect(control<TplShapeProgress>("plShapeProgress1"), &QProgressBar::valueChanged,
                     [&](int value) { measurementsBar << value; });
    click("BitBtn11");
    ASSERT_TRUE(waitForShownChart()) << WindowProbe::monitorLines(*window).join('\n').toStdString();
    TForm2 *chart = window->ArchiveChartWindow;
    const ChartData &data = chart->data();
    EXPECT_EQ(data.SeriesVolt.Count(), 3599); // 3600 rows at 1 s, one of them bad
    expectSeriesHoldTheSentRows(data, Day + 8.0 / 24);
    EXPECT_EQ(data.SeriesState.Count() > 0 && data.SeriesSetting.Count() == 2, true);
    ASSERT_GE(measurementsBar.size(), 3);
    EXPECT_TRUE(measurementsBar.contains(50));
    EXPECT_TRUE(std::is_sorted(measurementsBar.begin(), measurementsBar.end() - 1)); // then the show's 0
    EXPECT_EQ(measurementsBar.last(), 0);
    // Told once per read, each with its count: in a box of its own, or, when it came while the box of
    // an earlier one was still open, counted in that box and written to the monitor with its time.
    QStringList told;
    for (const QString &text : watcher.texts())
        told << text.section(QStringLiteral("\n\n"), 0, 0);
    for (const QString &line : WindowProbe::monitorLines(*window)) {
        if (line.contains(QStringLiteral(" archive row(s) skipped")))
            told << line.mid(9); // after "hh:nn:ss:"
    }
    told.sort();
    ASSERT_EQ(told.size(), 3) << told.join('\n').toStdString();
    const char *tags[] = {"get_archive_data", "get_archive_events", "get_archive_sett"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(
                told.at(i).startsWith(QLatin1String(tags[i]) + QStringLiteral(": 1 archive row(s) skipped")))
                << told.at(i).toStdString();
    // The show reset the progress group and "Get data" is free again.
    for (int kind = 1; kind <= 3; ++kind)
        EXPECT_EQ(bar(kind), 0) << kind;
    EXPECT_FALSE(control("BitBtn2")->isEnabled());
    EXPECT_TRUE(control("BitBtn11")->isEnabled());
    // The slot items carry the names of the last settings row.
    EXPECT_EQ(findControl<QListWidget>(chart, QStringLiteral("CheckListBox1"))->item(4)->text(),
              QStringLiteral("LAMP1   -Current"));
}

TEST_F(ArchiveDownload, NoDataAndASkipEntryEndWithTheWindowShown)
{
    device.archive.noDataType = QStringLiteral("evt");
    toggleKind(2); // settings: its skip entry
    control<TUpDown>("UpDown4")->press(TUpDown::Button::Up);
    control<TUpDown>("UpDown4")->press(TUpDown::Button::Up); // "2sec"
    click("BitBtn11");
    ASSERT_TRUE(waitForShownChart()) << WindowProbe::monitorLines(*window).join('\n').toStdString();
    const TForm2 *chart = window->ArchiveChartWindow;
    // One hour is 3600 seconds, which at a step of 2 makes 1800 rows.
    EXPECT_EQ(chart->data().SeriesVolt.Count(), 1800);
    EXPECT_EQ(chart->StepSeconds(), 2);
    expectSeriesHoldTheSentRows(chart->data(), Day + 8.0 / 24);
    // An answer without data ends the read normally and leaves the series empty; it is not
    // reported as an error.
    EXPECT_EQ(chart->data().SeriesState.Count(), 0);
    EXPECT_TRUE(WindowProbe::monitorLines(*window).contains(QStringLiteral("(no data)")));
    EXPECT_TRUE(WindowProbe::monitorLines(*window).contains(QStringLiteral("skip_archive_sett ")));
    auto *items = findControl<QListWidget>(chart, QStringLiteral("CheckListBox1"));
    // Items are greyed by what was requested, not by what arrived: the skipped settings item is
    // disabled, while the events item stays enabled although no events came.
    EXPECT_FALSE(items->item(14)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(items->item(12)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(watcher.seen().isEmpty()) << watcher.texts().join('\n').toStdString();

    // Activated, it is the active chart window; closed, neither reference names it.
    QPointer<TForm2> shown = window->ArchiveChartWindow;
    QApplication::setActiveWindow(shown);
    // Activation and deletion may reach the window only through the event loop, so both are waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ActiveChartWindow == shown; }, 2000));
    shown->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, 2000));
    EXPECT_TRUE(window->ArchiveChartWindow.isNull());
    EXPECT_TRUE(window->ActiveChartWindow.isNull());
}

TEST_F(ArchiveDownload, ACancelledDownloadsWindowNeverShows)
{
    device.commandPromptNever = true; // the read never ends
    click("BitBtn11");
    // Waits until a command has reached the device, so that "Cancel" meets a read in progress and
    // not just a waiting entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.commands.size() >= 1; }, 10000));
    QPointer<TForm2> cancelled = window->ArchiveChartWindow;
    ASSERT_TRUE(cancelled);
    click("BitBtn2");
    EXPECT_TRUE(cancelled.isNull());

    device.commandPromptNever = false;
    click("BitBtn11");
    ASSERT_TRUE(waitForShownChart());
    // Gives a cancelled window that had survived the time to show itself; the counts below would
    // then be two.
    QTest::qWait(60); // three more ticks of any chart window's timer
    int shown = 0;
    for (TForm2 *chart : chartWindows())
        shown += chart->isVisible();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(chartWindows().size(), 1);
}

// A bad slot-name pair in the last archived settings row: that slot takes the default name, the others
// theirs, and the window shows whole, with the progress group reset, and nothing reported.
TEST_F(ArchiveDownload, ABadSlotNamePairNamesThatSlotByDefaultAndTheWindowShowsWhole)
{
    const QString settings = QStringLiteral("get --type set --from 2025.03.14/8 --to 2025.03.14/9");
    QList<QByteArray> rows = *device.archive.reply(settings);
    // The names start at character 320 with 16 hex digits for each slot's 8 characters, so slot 3
    // starts at 320 + 32 = 352. "4C" is a letter, but "4G" is not hexadecimal.
    rows.last().replace(320 + 16 * 2, 4, "4C4G"); // slot 3: "L", then a pair that is no number
    device.setReply(settings, rows);
    toggleKind(1); // events: their skip entry, so the window greys their items out
    click("BitBtn11");
    ASSERT_TRUE(waitForShownChart()) << WindowProbe::monitorLines(*window).join('\n').toStdString();
    TForm2 *chart = window->ArchiveChartWindow;
    EXPECT_TRUE(watcher.seen().isEmpty()) << watcher.texts().join('\n').toStdString();
    auto *items = findControl<QListWidget>(chart, QStringLiteral("CheckListBox1"));
    EXPECT_EQ(items->item(4)->text(), QStringLiteral("LAMP1   -Current"));
    // The default replaces the whole name; the "L" decoded before the bad pair is not kept. Slot n
    // stands at item n + 3, so slots 1 and 4 at items 4 and 7 show that their neighbours are
    // untouched.
    EXPECT_EQ(items->item(6)->text(), QStringLiteral("Device-3-Current"));
    EXPECT_EQ(findControl<QLabel>(chart, QStringLiteral("Label3"))->text(), QStringLiteral("Device-3"));
    EXPECT_EQ(findControl<QLabel>(chart, QStringLiteral("Label103"))->text(), QStringLiteral("Device-3"));
    EXPECT_EQ(items->item(7)->text(), QStringLiteral("LAMP4   -Current"));
    EXPECT_FALSE(items->item(12)->flags() & Qt::ItemIsEnabled);
    for (int kind = 1; kind <= 3; ++kind)
        EXPECT_EQ(bar(kind), 0) << kind;
    EXPECT_FALSE(control("BitBtn2")->isEnabled());
}

// The link drops in the middle of a read: the read is sent again on the next session, and the window
// holds each row once, in time order, with the change tests starting over from the period's start.
TEST_F(ArchiveDownload, AReadCutByTheLinkIsSentAgainAndCountsNoRowTwice)
{
    for (const char *type : {"get --type mea", "get --type evt"}) {
        SCOPED_TRACE(type);
        device.closeOnceMidReplyOn = QString::fromLatin1(type);
        device.closeMidReplyBytes = 1500;
        device.archive.eventsEverySeconds = 60;
        // The commands of the earlier round are dropped, or the count of sendings below would
        // include them.
        device.commands.clear();
        click("BitBtn11");
        ASSERT_TRUE(waitForShownChart()) << WindowProbe::monitorLines(*window).join('\n').toStdString();
        const ChartData &data = window->ArchiveChartWindow->data();
        // Rows from the cut read must be discarded before the repeat, or they would push the count
        // above 3600. The strict comparison below also catches a repeated time.
        EXPECT_EQ(data.SeriesVolt.Count(), 3600);
        for (int i = 1; i < data.SeriesVolt.Count(); ++i)
            ASSERT_LT(data.SeriesVolt.X(i - 1), data.SeriesVolt.X(i)) << i;
        const int sent =
                int(std::count_if(device.commands.begin(), device.commands.end(),
                                  [&](const QString &c) { return c.startsWith(QLatin1String(type)); }));
        // One sending was cut and one completed.
        EXPECT_EQ(sent, 2);
        EXPECT_TRUE(watcher.seen().isEmpty()) << watcher.texts().join('\n').toStdString();
        if (QLatin1String(type) != QLatin1String("get --type evt")) {
            window->ArchiveChartWindow->close();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->ArchiveChartWindow; }, 2000));
            continue;
        }
        // The rows of the second sending alone, as the device sent them.
        QStringList states;
        TEventsRec prev;
        const TDateTime start = Day + 8.0 / 24;
        // The device's list covers both sendings, so only the last share is taken: with 120 rows
        // and two sendings, those from index 60 on.
        for (const QByteArray &row :
             sentRows(device, "evt").mid(sentRows(device, "evt").size() / sent * (sent - 1))) {
            TEventsRec rec;
            IdTelnetGet_Events(row, rec);
            // The comparison starts from an empty record, as the chart must after the cut. Keeping
            // the state from the first sending could swallow the first point.
            if (rec.Time < start || rec.SlotState != prev.SlotState)
                states << Formats::DateTimeToStr(std::max(rec.Time, start)) + QLatin1Char(' ')
                                + IntToBin(rec.SlotState, 8);
            prev = rec;
        }
        EXPECT_EQ(pointsOf(data.SeriesState), states);
        window->ArchiveChartWindow->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->ArchiveChartWindow; }, 2000));
    }
}

// Two downloads, each window shown: "Clear Queue" during a third download frees only its hidden window;
// the windows close in any order, the references follow, and the main window takes the rest with it.
TEST_F(ArchiveDownload, ChartWindowsCloseInAnyOrderAndGoWithTheMainWindow)
{
    QList<QPointer<TForm2>> shown;
    for (int download = 0; download < 2; ++download) {
        click("BitBtn11");
        ASSERT_TRUE(waitForShownChart());
        shown << window->ArchiveChartWindow;
        QApplication::setActiveWindow(shown.last());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->ActiveChartWindow == shown.last(); }, 2000));
    }
    device.commandPromptNever = true;
    device.commands.clear();
    click("BitBtn11");
    QPointer<TForm2> hidden = window->ArchiveChartWindow;
    // The third download has to be reading when the queue is cleared, so the test waits for its
    // measurements command.
    ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::any_of(device.commands.begin(), device.commands.end(), [](const QString &c) {
                    return c.startsWith(QLatin1String("get --type mea"));
                });
            },
            10000));
    click("BitBtn13");
    EXPECT_TRUE(hidden.isNull());
    EXPECT_TRUE(shown[0] && shown[1]);
    EXPECT_TRUE(shown[0]->isVisible() && shown[1]->isVisible());
    EXPECT_FALSE(control("BitBtn2")->isEnabled());
    EXPECT_TRUE(control("BitBtn11")->isEnabled());
    device.commandPromptNever = false;

    // The latest download's window goes first; the first one stays active.
    click("BitBtn11");
    ASSERT_TRUE(waitForShownChart());
    QPointer<TForm2> third = window->ArchiveChartWindow;
    // The first window is made active so that closing the others must leave ActiveChartWindow
    // alone.
    QApplication::setActiveWindow(shown[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ActiveChartWindow == shown[0]; }, 2000));
    shown[1]->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown[1].isNull(); }, 2000));
    // Closing an older window must not clear the reference to the latest download's window.
    EXPECT_EQ(window->ArchiveChartWindow, third);
    third->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return third.isNull(); }, 2000));
    EXPECT_TRUE(window->ArchiveChartWindow.isNull());
    EXPECT_EQ(window->ActiveChartWindow, shown[0]);
    EXPECT_EQ(chartWindows().size(), 1);

    // The main window closes with a chart window open and active, and another filling while hidden.
    device.commandPromptNever = true;
    click("BitBtn11");
    QPointer<TForm2> filling = window->ArchiveChartWindow;
    // Rows reach the series as they arrive, so the hidden window has points although its read
    // never ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return filling->data().SeriesVolt.Count() > 0; }, 10000));
    QApplication::setActiveWindow(shown[0]);
    window->close();
    // Deletes the main window. From here only the QPointers and the watcher may be used, since the
    // helpers go through it.
    window.reset();
    EXPECT_TRUE(shown[0].isNull());
    EXPECT_TRUE(filling.isNull());
    EXPECT_TRUE(watcher.seen().isEmpty()) << watcher.texts().join('\n').toStdString();
}

// An activation that reaches a chart window while the main window frees its children (a platform may
// deliver one as the active window goes): the window calls its host, so it must go before the host does.
TEST_F(ArchiveDownload, ChartWindowsGoBeforeTheHostTheyCall)
{
    struct ActivatesWhenFreed : QObject
    {
        QPointer<QWidget> chart;
        ~ActivatesWhenFreed() override
        {
            if (!chart)
                return;
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(chart, &activate);
        }
    };
    auto *activator = new ActivatesWhenFreed;
    activator->setParent(window.get()); // before the chart window: freed ahead of it
    click("BitBtn11");
    ASSERT_TRUE(waitForShownChart());
    activator->chart = window->ArchiveChartWindow.data();
    window->close();
    window.reset();
    EXPECT_TRUE(watcher.seen().isEmpty()) << watcher.texts().join('\n').toStdString();
}

// A finished download's window whose timer has not yet ticked when the next download starts: showing
// it later leaves the progress and the "Cancel" of the running download alone.
class ArchiveDownloadShownLate : public ArchiveDownload
{
protected:
    // The constructor runs before SetUp, so the interval is set before the window is built. One
    // hour is far longer than the test's waits.
    ArchiveDownloadShownLate() { timing.chartShowTickMs = 3600 * 1000; } // the tests tick it themselves
};

// Finished but not yet shown: "Cancel" is off at once and cannot free the window, which shows whole.
TEST_F(ArchiveDownloadShownLate, CancelCannotFreeAFinishedDownloadsWindow)
{
    click("BitBtn11");
    QPointer<TForm2> finished = window->ArchiveChartWindow;
    ASSERT_TRUE(QTest::qWaitFor([&] { return control("BitBtn11")->isEnabled(); }, 20000));
    ASSERT_FALSE(finished->isVisible());
    EXPECT_FALSE(control("BitBtn2")->isEnabled());
    click("BitBtn2");
    ASSERT_TRUE(finished);
    window->BitBtn2Click();
    ASSERT_TRUE(finished);
    EXPECT_EQ(window->ArchiveChartWindow, finished);
    EXPECT_EQ(finished->data().SeriesVolt.Count(), 3600);
    finished->Timer1Timer();
    EXPECT_TRUE(finished->isVisible());
    EXPECT_TRUE(watcher.seen().isEmpty()) << watcher.texts().join('\n').toStdString();
}

TEST_F(ArchiveDownloadShownLate, AWindowShownLateKeepsTheRunningDownloadsProgress)
{
    click("BitBtn11");
    QPointer<TForm2> finished = window->ArchiveChartWindow;
    // "Get data" is freed when the entries have finished, before the window is shown, which leaves
    // the gap this test needs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control("BitBtn11")->isEnabled(); }, 20000));
    ASSERT_TRUE(finished->data().settingsDone());

    device.commandPromptNever = true; // the second download runs until it is cancelled
    click("BitBtn11");
    QPointer<TForm2> running = window->ArchiveChartWindow;
    // The bar must be above 0, or a wrong reset by the late window would go unnoticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar(1) > 0; }, 10000));
    const int progress = bar(1);
    // Stands in for the timer's tick and shows the finished window while the second download is
    // running.
    finished->Timer1Timer();
    ASSERT_TRUE(finished->isVisible());
    EXPECT_EQ(bar(1), progress);
    EXPECT_TRUE(control("BitBtn2")->isEnabled());
    EXPECT_FALSE(control("BitBtn11")->isEnabled());
    EXPECT_FALSE(findControl<QLabel>(window.get(), QStringLiteral("Label100"))->text().isEmpty());

    click("BitBtn2");
    // "Cancel" belongs to the running download: it frees that window and resets the bar, and the
    // window already shown stays.
    EXPECT_TRUE(running.isNull());
    EXPECT_TRUE(finished && finished->isVisible());
    EXPECT_EQ(bar(1), 0);
}

} // namespace
