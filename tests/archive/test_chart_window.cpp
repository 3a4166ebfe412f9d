// The chart window: value texts, statistics of the selected series, the items of the kinds not
// downloaded, chart options, event lines, zoom, pan and the cursor labels.
#include "ChartHost.h"
#include "ChartPlot.h"
#include "ChartWindow.h"
#include "SeriesPlottable.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// ---- Value texts ----

struct FormatCase
{
    // Number of the entry in the check list. It alone picks the pattern: digits, decimals and
    // unit.
    int item;
    double value;
    // False means the raw stored integer, which is scaled first: 235 becomes 23.5 for item 0 and
    // 150 becomes 1.50 for item 3, while the volts of item 2 stay as they are.
    bool inDisplayUnits;
    // True drops the bracketed unit. For item 15 it also turns "N/A" into an empty text.
    bool withoutUnit;
    const char *text;
};

class ValueText : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(ValueText, FollowsTheItemsPattern)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(TForm2::SetDataFormat(c.item, c.value, c.inDisplayUnits, c.withoutUnit),
              QString::fromLatin1(c.text));
}

// The cases cover rounding (21.34 gives 21.3), zero padding to two integer digits for item 0 and
// to three for volts (5 gives 005), and two decimals for currents. Items 12 and 15 have no value
// and read "N/A", while numbers outside 0 to 15, here 16 and -1, give an empty text.
INSTANTIATE_TEST_SUITE_P(
        Items, ValueText,
        ::testing::Values(
                FormatCase {0, 21.34, true, false, "21.3[C]"}, FormatCase {0, 5.5, true, false, "05.5[C]"},
                FormatCase {0, 235, false, false, "23.5[C]"}, FormatCase {0, 21.34, true, true, "21.3"},
                FormatCase {1, 43.3, true, false, "43.3[%]"}, FormatCase {1, 450, false, false, "45.0[%]"},
                FormatCase {2, 230, true, false, "230[V]"}, FormatCase {2, 5, false, false, "005[V]"},
                FormatCase {3, 1.5, true, false, "1.50[A]"}, FormatCase {3, 150, false, false, "1.50[A]"},
                FormatCase {11, 12345, false, false, "123.45[A]"}, FormatCase {11, 0.5, true, true, "0.50"},
                FormatCase {12, 1, true, false, "N/A"}, FormatCase {15, 0, true, false, "N/A"},
                FormatCase {15, 0, true, true, ""}, FormatCase {16, 1, true, false, ""},
                FormatCase {-1, 1, true, false, ""},
                // The pattern of the CSV export: a negative value keeps two integer digits.
                FormatCase {0, -3, true, true, "-03.0"}));

// ---- A window with points ----

class RecordingHost : public ChartHost
{
public:
    // Counted rather than flagged, so that a test can require exactly one call.
    void resetArchiveProgress() override { ++resets; }
    void chartWindowActivated(TForm2 *window) override { activated = window; }
    void showArchivedInstant(const TDataRec &, const TEventsRec &, const TSettRec &, TDateTime) override { }
    int resets = 0;
    TForm2 *activated = nullptr;
};

// Builds a hidden window for a one-hour period. A test first fills window->data(), then calls
// completeAndShow(), and only then clicks or reads labels, because the window shows itself from
// its own timer once the downloads are reported complete.
class ChartWindowTest : public ::testing::Test
{
protected:
    ChartWindowTest()
    {
        owner.resize(800, 600);
        // The 10 is the timer interval in milliseconds, kept short so that the waits in the tests
        // stay short.
        window = new TForm2(&owner, &host, 10);
        window->setPeriodStart(Start);
        window->setPeriodStop(Stop);
        // The two period bounds are points of a series of their own, item 15, at the height 0.
        // They give the chart its extent and the blue lines even when no rows were added.
        window->data().SeriesTimeBounders.AddXY(Start, 0);
        window->data().SeriesTimeBounders.AddXY(Stop, 0);
    }
    // The body of a destructor runs before the members are destroyed, so the window goes while the
    // host and the owner it was given still exist. After a test that closed the window the pointer
    // is null and the delete does nothing.
    ~ChartWindowTest() override { delete window.data(); }

    // Adds rows a minute apart from Start on, in raw units. With up to 61 rows the times stay
    // within the period.
    void addMeasurements(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            TDataRec data;
            data.Time = Start + i * Minute;
            // The voltage cycles through 230, 231 and 232, so three rows are enough to reach the
            // maximum of 232.
            data.Voltage = 230 + i % 3;
            // Tenths of a degree, rising by one with each row: 11 rows run from 20.0 to 21.0 with
            // a mean of 20.5.
            data.Temperature = 200 + i;
            data.Humidity = 450;
            // Slots are counted from 1. Their currents of 10 to 80 add up to the 360 set as the
            // total below.
            for (int s = 1; s <= 8; ++s)
                data.SlotCurrent[s] = 10 * s;
            data.PDUCurrent = 360;
            window->data().addMeasurementRow(data, true, true);
        }
    }
    // Reports the three kinds as complete and waits until the window is on screen. A failed ASSERT
    // in here leaves only this helper, so the calling test still runs on.
    void completeAndShow()
    {
        for (int kind = 1; kind <= 3; ++kind)
            window->data().kindCompleted(kind);
        // Waiting this way keeps the event loop running, which the window's timer needs in order
        // to fire.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 2000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    QListWidget *checkList() { return window->findChild<QListWidget *>(QStringLiteral("CheckListBox1")); }
    // The name has to be the object name of an existing QLabel, since the result of the search is
    // used directly.
    QString label(const char *name) { return window->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    // Clicks an item of the check list as the operator does.
    void clickItem(int item)
    {
        QListWidget *list = checkList();
        const QRect rect = list->visualItemRect(list->item(item));
        // Clicks 4 pixels inside the right edge, away from the check box at the left, so the item
        // is selected without changing its check state. The item's rectangle is in viewport
        // coordinates, so the click has to go to the viewport and not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
    }
    QAction *action(const char *name) { return window->findChild<QAction *>(QString::fromLatin1(name)); }

    // Times are counted in days, with the time of day as the fraction: 8.0 / 24 is eight o'clock,
    // and a minute is 1.0 / 1440.
    static constexpr TDateTime Start = 45730.0 + 8.0 / 24; // 2025.03.14 8:00
    static constexpr TDateTime Stop = Start + 1.0 / 24;
    static constexpr TDateTime Minute = 1.0 / 1440;

    QWidget owner;
    RecordingHost host;
    // Becomes null by itself when the window is destroyed, which the test of closing waits for and
    // the destructor relies on.
    QPointer<TForm2> window;
};

TEST_F(ChartWindowTest, StaysHiddenUntilTheSettingsEntryHasCompleted)
{
    // Settings are deliberately reported last: the two other kinds together must not be enough to
    // show the window.
    window->data().kindCompleted(ArchiveMeasurements);
    window->data().kindCompleted(ArchiveEvents);
    QTest::qWait(50); // five ticks of its timer
    EXPECT_FALSE(window->isVisible());
    window->data().kindCompleted(ArchiveSettings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 2000));
    // Once the window is shown its timer has done its work and stops, so the progress is reset
    // once and not at every tick.
    EXPECT_FALSE(window->Timer1().isActive());
    EXPECT_EQ(host.resets, 1);
}

TEST_F(ChartWindowTest, ShowingSelectsTemperatureWithItsStatistics)
{
    addMeasurements(11);
    window->setStepSeconds(60);
    completeAndShow();
    EXPECT_EQ(checkList()->currentRow(), 0);
    // The raw temperatures are 200 to 210, so the labels read, in order, the maximum 21.0, the
    // minimum 20.0, the mean 20.5, the 11 records and the step set above.
    EXPECT_EQ(label("Label189"), QStringLiteral("21.0[C]"));
    EXPECT_EQ(label("Label188"), QStringLiteral("20.0[C]"));
    EXPECT_EQ(label("Label191"), QStringLiteral("20.5[C]"));
    EXPECT_EQ(label("Label193"), QStringLiteral("11[rec]"));
    EXPECT_EQ(label("Label195"), QStringLiteral("60[sec]"));
    // Without settings rows the slot items carry the default names.
    EXPECT_EQ(checkList()->item(4)->text(), QStringLiteral("Device-1-Current"));
    // Slot s is item 3 + s, so slot 8 is item 11.
    EXPECT_EQ(checkList()->item(11)->text(), QStringLiteral("Device-8-Current"));
}

// The value labels beside the chart hold their longest texts whole, at the window's smallest size.
TEST_F(ChartWindowTest, TheLabelsShowTheirLongestTextsWhole)
{
    completeAndShow();
    // The smallest size leaves the labels the least room. The events are processed so that the
    // layout has settled before anything is measured.
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    const struct
    {
        const char *label;
        const char *text;
    } cases[] = {
            {"Label183", "2025.12.31 23:00:00"}, {"Label181", "2025.12.31 23:00:00"},
            {"Label179", "2025.12.31 23:59:59"}, {"Label190", "-1234.5"},
            {"Label193", "1000000[rec]"},        {"Label195", "7200[sec]"},
    };
    for (const auto &c : cases) {
        auto *value = window->findChild<QLabel *>(QString::fromLatin1(c.label));
        value->setText(QString::fromLatin1(c.text));
        QCoreApplication::processEvents();
        // The first check compares the text with the label's own room. The second finds a label
        // that is wide enough but partly cut off by its parent.
        EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->contentsRect().width())
                << c.label;
        EXPECT_TRUE(value->visibleRegion().boundingRect().width() >= value->width()) << c.label;
    }
}

TEST_F(ChartWindowTest, StatisticsOfEventSeriesAndEmptySeries)
{
    addMeasurements(3);
    // One character for each alarm, 32 in all. The second point differs from the first, but both
    // count as records.
    window->data().addAlarmPoint(Start, QString(32, QLatin1Char('0')));
    window->data().addAlarmPoint(Start + Minute, QString(32, QLatin1Char('1')));
    completeAndShow();
    clickItem(13); // "Alarm Events"
    // Events have no magnitude, so maximum, minimum and mean are "N/A", while the count is real.
    // The step reads 1[sec] although the two alarms lie a minute apart.
    EXPECT_EQ(label("Label189"), QStringLiteral("N/A"));
    EXPECT_EQ(label("Label188"), QStringLiteral("N/A"));
    EXPECT_EQ(label("Label191"), QStringLiteral("N/A"));
    EXPECT_EQ(label("Label193"), QStringLiteral("2[rec]"));
    EXPECT_EQ(label("Label195"), QStringLiteral("1[sec]"));
    clickItem(12); // "Slot State Changes": no points
    EXPECT_EQ(label("Label189"), QStringLiteral("N/A"));
    // With no points at all the step is "N/A" too, unlike for the alarm series above.
    EXPECT_EQ(label("Label195"), QStringLiteral("N/A"));
    EXPECT_EQ(label("Label193"), QStringLiteral("0[rec]"));
    clickItem(2);
    EXPECT_EQ(label("Label189"), QStringLiteral("232[V]"));
    EXPECT_EQ(label("Label193"), QStringLiteral("3[rec]"));
}

TEST_F(ChartWindowTest, ItemsOfTheKindsNotDownloadedAreUncheckedAndDisabled)
{
    // Indexed by kind, so entry 0 is unused and only kind 2, the events, is requested. It is set
    // before the window shows.
    window->data().kindRequested = {false, false, true, false};
    completeAndShow();
    for (int item = 0; item < 16; ++item) {
        const bool events = item == 12 || item == 13;
        // Item 15, the period bounds, belongs to no downloaded kind and therefore stays checked
        // and enabled.
        const bool kept = events || item == 15;
        EXPECT_EQ(checkList()->item(item)->checkState() == Qt::Checked, kept) << item;
        EXPECT_EQ(bool(checkList()->item(item)->flags() & Qt::ItemIsEnabled), kept) << item;
    }
    // Item 0 is still the selected one although it is disabled, and its statistics show an empty
    // series.
    EXPECT_EQ(checkList()->currentRow(), 0);
    EXPECT_EQ(label("Label193"), QStringLiteral("0[rec]"));
}

TEST_F(ChartWindowTest, UncheckingAMeasurementItemHidesItsPoints)
{
    addMeasurements(20);
    completeAndShow();
    // The dot count is that of the last drawing, so the chart is drawn once before it is read.
    window->Chart1()->replot();
    EXPECT_GT(window->plottable(2)->lastDotCount(), 0);
    clickItem(2); // selects it
    const QRect rect = checkList()->visualItemRect(checkList()->item(2));
    // The check box lies at the item's left.
    QTest::mouseClick(checkList()->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + 8, rect.center().y()));
    ASSERT_EQ(checkList()->item(2)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(window->data().SeriesVolt.active);
    // Read without a replot here, so handling the click on the check box must already have brought
    // the count to 0.
    EXPECT_EQ(window->plottable(2)->lastDotCount(), 0);
}

TEST_F(ChartWindowTest, FindLastDataIndexOnTheWindowsSeries)
{
    addMeasurements(5);
    const ChartSeries &volt = *window->FindSeriesAddress(2);
    // The result is the index of the last point not later than the given time: -1 before the first
    // point, 2 for a time between the points 2 and 3, and the last index, 4, for any time after
    // it.
    EXPECT_EQ(window->FindLastDataIndex(volt, Start - Minute), -1);
    EXPECT_EQ(window->FindLastDataIndex(volt, Start), 0);
    EXPECT_EQ(window->FindLastDataIndex(volt, Start + 2.5 * Minute), 2);
    EXPECT_EQ(window->FindLastDataIndex(volt, Stop), 4);
    // The items run from 0 to 15, so 16 has no series.
    EXPECT_EQ(window->FindSeriesAddress(16), nullptr);
    EXPECT_EQ(window->FindSeriesAddress(15), &window->data().SeriesTimeBounders);
}

// A device clock set back during the period, and rows outside it: the times fall and rise again.
TEST_F(ChartWindowTest, RowsWhoseTimesRunBackwardsAreFoundAndResetShowsThemAll)
{
    const TDateTime times[] = {Start - 20 * Minute, Start + Minute, Start + 5 * Minute, Stop + 20 * Minute,
                               Start + Minute};
    for (int i = 0; i < 5; ++i) {
        TDataRec data;
        data.Time = times[i];
        data.Voltage = 100 + 50 * i;
        window->data().addMeasurementRow(data, true, true);
    }
    const ChartSeries &volt = *window->FindSeriesAddress(ItemVolt);
    // Rows 0, 1 and 4 are not later than this time, and the last of them in order of arrival
    // counts: 4, not 1. A binary search would need rising times and could miss it.
    EXPECT_EQ(window->FindLastDataIndex(volt, Start + 2 * Minute), 4);
    EXPECT_EQ(window->FindLastDataIndex(volt, Start + 10 * Minute), 4);
    EXPECT_EQ(window->FindLastDataIndex(volt, Start - 30 * Minute), -1);

    completeAndShow();
    ChartPlot *plot = window->Chart1();
    // Zooms in first, so that the reset has something to undo.
    plot->xAxis->setRange(Start, Start + 10 * Minute);
    QMenuBar *bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action("MenuItem15")).center()); // "Reset"
    // The extent has to come from the smallest and largest time of all rows. The last row lies at
    // Start + 1 minute, so taking the first and last row, or just the period, would cut points
    // off.
    EXPECT_NEAR(plot->xAxis->range().lower, Start - 20 * Minute, 1e-9);
    EXPECT_NEAR(plot->xAxis->range().upper, Stop + 20 * Minute, 1e-9);
    // Every point is drawn, the one sent out of order too.
    plot->xAxis->setRange(Start - 30 * Minute, Stop + 30 * Minute);
    plot->replot(QCustomPlot::rpImmediateRefresh);
    // Rows 1 and 4 share a time but have the voltages 150 and 300, so they make two separate dots.
    EXPECT_EQ(window->plottable(ItemVolt)->lastDotCount(), 5);
}

TEST_F(ChartWindowTest, CloseFreesTheWindow)
{
    completeAndShow();
    window->menuBar()->findChild<QAction *>(QStringLiteral("MenuItemBarClose"))->trigger();
    // The window may be freed only when control is back in the event loop, so the test waits for
    // the pointer to become null instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
}

// ---- Event lines, zoom, pan, cursor, options, colours ----

class ChartDrawing : public ChartWindowTest
{
protected:
    // Runs after the base constructor, so the window exists but is still hidden. The 60 rows end
    // at minute 59, which leaves Stop as the right end of the chart.
    void SetUp() override
    {
        window->resize(900, 600);
        addMeasurements(60);
    }
    ChartPlot *plot() { return window->Chart1(); }
    int pixelOf(TDateTime x) { return int(std::lround(plot()->xAxis->coordToPixel(x))); }
    // Rows of the rendered chart in the middle of the plot area whose pixel has exactly this colour, in
    // the pixel columns from x - 1 to x + 1.
    int columnsWithColour(int x, const QColor &colour)
    {
        // Rendered at scale 1.0, so an image pixel has the same coordinates as a widget pixel.
        // Each call draws the chart anew, so no replot is needed after a change.
        const QImage image = plot()->toPixmap(plot()->width(), plot()->height(), 1.0).toImage();
        const int y = plot()->axisRect()->rect().center().y();
        int columns = 0;
        // The margin of one pixel on each side absorbs the rounding in pixelOf(). The count is
        // also the width of the line, up to 3.
        for (int c = x - 1; c <= x + 1; ++c)
            columns += image.pixelColor(c, y) == colour;
        return columns;
    }
    // A drag with the given button held, as the mouse does it.
    void drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        QWidget *target = plot();
        QTest::mousePress(target, button, {}, from);
        // Four moves at quarter steps: a drag by (200, 60) passes (50, 15), (100, 30) and (150,
        // 45) before it reaches its end.
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (to - from) * step / 4;
            // No button causes a move, so the button is NoButton, and the one being held goes into
            // the set of pressed buttons, which tells a drag from a plain move.
            QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, button, {});
            QApplication::sendEvent(target, &move);
        }
        QTest::mouseRelease(target, button, {}, to);
    }

    // Compared exactly with the rendered pixels, so they have to equal the window's colours for
    // slot states, alarms and period bounds.
    const QColor Green = QColor(0x00, 0x80, 0x00), Red = QColor(0xFF, 0x00, 0x00), Blue = QColor(0, 0, 255);
};

TEST_F(ChartDrawing, EventLinesMarkEveryChangeButTheFirstAndBothPeriodBounds)
{
    // A line marks a change against the point before. The first point of each series has none
    // before it, so of the two states only the one at minute 20 draws a line, and of the two
    // alarms only the one at minute 40.
    window->data().addStatePoint(Start + 10 * Minute, QStringLiteral("00000001"));
    window->data().addStatePoint(Start + 20 * Minute, QStringLiteral("00000011"));
    window->data().addAlarmPoint(Start + 30 * Minute, QString(32, QLatin1Char('0')));
    window->data().addAlarmPoint(Start + 40 * Minute, QString(32, QLatin1Char('1')));
    completeAndShow();
    EXPECT_EQ(columnsWithColour(pixelOf(Start + 10 * Minute), Green), 0); // the first point draws none
    EXPECT_GE(columnsWithColour(pixelOf(Start + 20 * Minute), Green), 1);
    EXPECT_EQ(columnsWithColour(pixelOf(Start + 30 * Minute), Red), 0);
    EXPECT_EQ(columnsWithColour(pixelOf(Start + 40 * Minute), Red), 1);
    EXPECT_EQ(columnsWithColour(pixelOf(Stop), Blue), 2); // the bounds: 2 pixels wide

    clickItem(13); // the selected event series draws 2 pixels wide
    EXPECT_EQ(columnsWithColour(pixelOf(Start + 40 * Minute), Red), 2);
    // Unchecking an event item removes its lines at the next paint.
    const QRect rect = checkList()->visualItemRect(checkList()->item(12));
    QTest::mouseClick(checkList()->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + 8, rect.center().y()));
    ASSERT_EQ(checkList()->item(12)->checkState(), Qt::Unchecked);
    EXPECT_EQ(columnsWithColour(pixelOf(Start + 20 * Minute), Green), 0);
}

TEST_F(ChartDrawing, LeftDragZoomsAndADragTheOtherWayOrResetReturnsToTheFullExtent)
{
    completeAndShow();
    // The full extent is kept so that each way back from a zoom can be compared with it.
    const QCPRange fullX = plot()->xAxis->range();
    const QCPRange fullY = plot()->yAxis->range();
    EXPECT_DOUBLE_EQ(fullX.lower, Start);
    EXPECT_DOUBLE_EQ(fullX.upper, Stop);
    EXPECT_DOUBLE_EQ(fullY.lower, 0);

    const QRect area = plot()->axisRect()->rect();
    // Starts well inside the plot, so that the press and the whole drag stay within the axes.
    const QPoint from = area.topLeft() + QPoint(100, 50);
    const double left = plot()->xAxis->pixelToCoord(from.x());
    drag(Qt::LeftButton, from, from + QPoint(200, 60));
    const QCPRange zoomed = plot()->xAxis->range();
    // The zoomed range begins at the time under the pixel where the button was pressed.
    EXPECT_NEAR(zoomed.lower, left, 1e-9);
    EXPECT_LT(zoomed.size(), fullX.size() / 2);
    // The proportions of the plot are kept: both axes shrink by the same factor.
    EXPECT_NEAR(zoomed.size() / fullX.size(), plot()->yAxis->range().size() / fullY.size(), 1e-6);

    drag(Qt::LeftButton, from + QPoint(200, 60), from); // towards the top left
    EXPECT_DOUBLE_EQ(plot()->xAxis->range().lower, fullX.lower);
    EXPECT_DOUBLE_EQ(plot()->xAxis->range().upper, fullX.upper);

    drag(Qt::LeftButton, from, from + QPoint(200, 60));
    // Here the mouse moves right but upwards, which is already enough to return to the full
    // extent. The zoom before it makes sure that there is something to undo.
    drag(Qt::LeftButton, from + QPoint(0, 60), from + QPoint(200, 0)); // towards the top right
    EXPECT_DOUBLE_EQ(plot()->xAxis->range().upper, fullX.upper);

    drag(Qt::LeftButton, from, from + QPoint(200, 60));
    window->findChild<QAction *>(QStringLiteral("MenuItem15"))->trigger(); // "Reset"
    EXPECT_DOUBLE_EQ(plot()->xAxis->range().lower, fullX.lower);
    EXPECT_DOUBLE_EQ(plot()->yAxis->range().upper, fullY.upper);

    QTest::mouseClick(plot(), Qt::LeftButton, {}, from); // a click is no drag
    EXPECT_DOUBLE_EQ(plot()->xAxis->range().lower, fullX.lower);
}

TEST_F(ChartDrawing, RightDragPans)
{
    completeAndShow();
    const QCPRange before = plot()->xAxis->range();
    const QPoint from = plot()->axisRect()->rect().center();
    // The time that one pixel covers, used to turn the drag distance into a shift of the axis.
    const double perPixel = plot()->xAxis->pixelToCoord(from.x() + 1) - plot()->xAxis->pixelToCoord(from.x());
    drag(Qt::RightButton, from, from + QPoint(80, 0));
    // The content follows the mouse: dragging 80 pixels to the right brings earlier times into
    // view, so the lower bound falls by 80 pixels' worth of time. The size staying equal shows
    // that nothing was zoomed.
    EXPECT_NEAR(plot()->xAxis->range().lower, before.lower - 80 * perPixel, perPixel / 100);
    EXPECT_NEAR(plot()->xAxis->range().size(), before.size(), perPixel / 100);
}

TEST_F(ChartDrawing, TheCursorLabelsFollowTheMouse)
{
    completeAndShow();
    QList<QPoint> moved;
    QObject::connect(window, &TForm2::chartMouseMoved, [&](const QPoint &p) { moved << p; });
    const QPoint at = plot()->axisRect()->rect().center();
    QTest::mouseMove(plot(), at);
    // The move may be delivered later through the event loop, so the labels are read only after
    // the signal has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moved.isEmpty(); }, 1000));
    EXPECT_EQ(window->LastMousePos, at);
    // The labels show the axis coordinates under the cursor, the time and the value with one
    // decimal, not the nearest data point.
    EXPECT_EQ(label("Label179"), Formats::DateTimeToStr(plot()->xAxis->pixelToCoord(at.x())));
    const double y = plot()->yAxis->pixelToCoord(at.y());
    EXPECT_EQ(label("Label190"), QString::number(y, 'f', 1));
    EXPECT_EQ(moved.last(), at);
}

TEST_F(ChartDrawing, ChartOptionsSwitchPointsLinesAndGrids)
{
    completeAndShow();
    // The entry is hidden but switched on, and its action can still be triggered, as done further
    // down.
    EXPECT_FALSE(action("Pointers")->isVisible());
    EXPECT_TRUE(action("Pointers")->isChecked());
    action("Line")->trigger();
    EXPECT_TRUE(action("Line")->isChecked());
    EXPECT_TRUE(window->data().SeriesVolt.line);
    // Lines join the points of measurement series only; event series stay without them.
    EXPECT_FALSE(window->data().SeriesState.line);
    action("XGridLines")->trigger();
    EXPECT_FALSE(plot()->xAxis->grid()->visible());
    EXPECT_TRUE(plot()->yAxis->grid()->visible());
    action("YGridLines")->trigger();
    EXPECT_FALSE(plot()->yAxis->grid()->visible());
    action("Pointers")->trigger();
    EXPECT_FALSE(window->data().SeriesTemp.pointerVisible);
    EXPECT_EQ(window->plottable(0)->lastDotCount(), 0);
}

TEST_F(ChartDrawing, ADoubleClickOnASwatchSetsTheSeriesColour)
{
    completeAndShow();
    auto *swatches = window->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    const QRect rect = swatches->visualItemRect(swatches->item(2));
    // A click on a swatch selects the same row in the check list and updates the statistics, here
    // to the 60 rows of the voltage.
    QTest::mouseClick(swatches->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(checkList()->currentRow(), 2);
    EXPECT_EQ(label("Label193"), QStringLiteral("60[rec]"));

    const QColor chosen(0x12, 0x34, 0x56);
    // Has to be queued before the double click: the colour dialog runs its own event loop and
    // holds mouseDClick() until it is closed, and this callback fires inside that loop.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QColorDialog *>(w); dialog && dialog->isVisible()) {
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set color"));
                dialog->setCurrentColor(chosen);
                dialog->accept();
            }
        }
    });
    QTest::mouseDClick(swatches->viewport(), Qt::LeftButton, {}, rect.center());
    // The chosen colour goes to both the points and the connecting line of the series.
    EXPECT_EQ(window->data().SeriesVolt.color, chosen);
    EXPECT_EQ(window->data().SeriesVolt.lineColor, chosen);
    // The swatch shows it inside its 2-pixel border.
    const QImage shown = swatches->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(rect.center()), chosen);
}

} // namespace
