// Replay of an archived instant: the double-click popup, "Back in Time", the "Return to the past" panel
// and "Apply", which hands the instant's records to the main window.
#include "ChartHost.h"
#include "ChartTestKit.h"
#include "Decoders.h"
#include "InfoPanels.h"
#include "Led.h"
#include "Replay.h"
#include "support/TestDevice.h"

#include <QLabel>
#include <QPushButton>

#include <optional>

using namespace ChartTestKit;

namespace {

// The main window as the replay sees it.
class RecordingOwner : public QWidget, public ChartHost
{
public:
    // The interface requires these two, but no test here looks at them.
    void resetArchiveProgress() override { }
    void chartWindowActivated(TForm2 *) override { }
    void showArchivedInstant(const TDataRec &data, const TEventsRec &events, const TSettRec &sett,
                             TDateTime x) override
    {
        shown = ReplayRecords {data, events, sett};
        instant = x;
        // Counted so that a test can tell no replay from one, and one from several.
        ++calls;
    }
    // Empty until the first replay, so a test checks calls before it dereferences this.
    std::optional<ReplayRecords> shown;
    TDateTime instant = 0;
    int calls = 0;
};

class ChartReplay : public ChartFixture
{
protected:
    void SetUp() override
    {
        owner.resize(900, 620);
        // The same object is passed twice, once as the owning widget and once as the host that
        // receives the replayed records.
        makeWindow(&owner, &owner);
    }
    // Double-clicks the chart at instant t and picks "Back in Time".
    void backInTime(TDateTime t)
    {
        QTest::mouseDClick(window->Chart1(), Qt::LeftButton, {}, pixelOf(t));
        QAction *item = action("MenuItem26");
        // A failed ASSERT leaves only this helper, not the test that called it; the test carries
        // on with its next statement.
        ASSERT_TRUE(item->isEnabled());
        clickPopupItem(window->PopupMenu1(), item);
        // Runs the event loop for up to two seconds until the panel has appeared.
        ASSERT_TRUE(QTest::qWaitFor([&] { return child(QStringLiteral("Panel4"))->isVisible(); }, 2000));
    }
    // A click on a disabled button does nothing, so the instant must have measurements for this to
    // replay anything.
    void apply() { QTest::mouseClick(child<QPushButton>(QStringLiteral("BitBtn97")), Qt::LeftButton); }
    QColor led(const char *name) const { return child<TuELED>(QString::fromLatin1(name))->Color(); }

    RecordingOwner owner;
};

TEST_F(ChartReplay, OutsideThePeriodBackInTimeIsDisabledTheExportsAreNot)
{
    addMeasurements(10);
    completeAndShow();
    for (TDateTime t : {Start - 10 * Minute, Stop + 10 * Minute}) {
        QTest::mouseDClick(window->Chart1(), Qt::LeftButton, {}, pixelOf(t));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->PopupMenu1()->isVisible(); }, 2000));
        EXPECT_FALSE(action("MenuItem26")->isEnabled());
        for (const char *name : {"MenuItem3", "MenuItem11", "MenuItem12"})
            EXPECT_TRUE(action(name)->isEnabled()) << name;
        // Hidden again so that the next round waits for its own popup and not the one still open.
        window->PopupMenu1()->hide();
    }
    QTest::mouseDClick(window->Chart1(), Qt::LeftButton, {}, pixelOf(Start + 5 * Minute));
    // The loop left the item disabled, so this also shows that its state is set anew at each
    // double click.
    EXPECT_TRUE(action("MenuItem26")->isEnabled());
    EXPECT_EQ(window->PopupMenu1()->defaultAction(), action("MenuItem26"));
    window->PopupMenu1()->hide();
}

TEST_F(ChartReplay, ThePanelShowsTheInstantAndWhatTheDownloadHoldsThere)
{
    addMeasurements(10, 3); // from Start + 3 min
    window->data().addStatePoint(Start + 5 * Minute, QStringLiteral("00000011"));
    completeAndShow();
    const struct
    {
        double minutes;
        bool measurements;
        bool events;
    } cases[] = {{1.5, false, false}, {4.5, true, false}, {6.5, true, true}};
    // Rows start at minute 3 and the only state point is at minute 5: 1.5 finds neither, 4.5 only
    // a row, 6.5 both.
    for (const auto &c : cases) {
        backInTime(Start + c.minutes * Minute);
        // PopupPoint holds the pixel of the double click; converting it gives the instant the
        // panel should show.
        const TDateTime x = window->instantAt(window->PopupPoint.x());
        EXPECT_EQ(child<QLabel>(QStringLiteral("Label30"))->text(), Formats::DateToStr(x));
        EXPECT_EQ(child<QLabel>(QStringLiteral("Label29"))->text(), Formats::TimeToStr(x));
        EXPECT_EQ(led("uELED70"), c.measurements ? LedOn : LedOff) << c.minutes;
        EXPECT_EQ(led("uELED71"), c.events ? LedOn : LedOff) << c.minutes;
        EXPECT_EQ(led("uELED72"), LedOff) << "no settings downloaded";
        // Measurements alone decide whether the button is enabled: at 4.5 minutes it is, without
        // events or settings.
        EXPECT_EQ(child<QPushButton>(QStringLiteral("BitBtn97"))->isEnabled(), c.measurements);
        EXPECT_EQ(child(QStringLiteral("Panel4"))->pos(), returnPanelPosition(window->PopupPoint));
    }
}

TEST_F(ChartReplay, ApplyReplaysTheEarlierRowAndTheLastEventsBeforeIt)
{
    addMeasurements(10);
    // A row whose temperature was out of range: the replay takes the one before it.
    TDataRec hot;
    hot.Time = Start + 10 * Minute;
    hot.Voltage = 241;
    hot.Temperature = 900;
    hot.Humidity = 470;
    // The false flag marks the temperature as invalid, so the temperature series gets no point for
    // this row while voltage and humidity do.
    window->data().addMeasurementRow(hot, false, true);
    window->data().addStatePoint(Start, QStringLiteral("10000001"));
    // Four groups of eight, in the order high, low, slot high and slot low alarms, with the top
    // bit first in each.
    window->data().addAlarmPoint(Start + 3 * Minute,
                                 QStringLiteral("00000010"
                                                "00000001"
                                                "00000100"
                                                "10000000"));
    window->data().addSettingPoint(Start, TestDevice::settingsLine());
    completeAndShow();

    backInTime(Start + 10.5 * Minute);
    apply();
    ASSERT_EQ(owner.calls, 1);
    EXPECT_FALSE(child(QStringLiteral("Panel4"))->isVisible());
    const ReplayRecords &r = *owner.shown;
    EXPECT_EQ(r.data.Voltage, 241);
    // Rows 0 to 9 hold 200 plus the row number, so row 9 gives 209, while voltage and humidity
    // still come from row 10.
    EXPECT_EQ(r.data.Temperature, 209) << "the last valid temperature, of row 9";
    EXPECT_EQ(r.data.Humidity, 470);
    // The record carries the time of its row, not the 10.5 minutes that were clicked.
    EXPECT_DOUBLE_EQ(r.data.Time, Start + 10 * Minute);
    EXPECT_EQ(r.events.SlotState, 0x81);
    EXPECT_EQ(r.events.HighAlarms, 0x02);
    EXPECT_EQ(r.events.LowAlarms, 0x01);
    EXPECT_EQ(r.events.SlotHighAlarms, 0x04);
    EXPECT_EQ(r.events.SlotLowAlarms, 0x80);
    TSettRec expected;
    // Decoding the same line gives the expected record, so all its fields are compared at once.
    IdTelnetGet_Sett(TestDevice::settingsLine(), expected);
    EXPECT_EQ(r.sett, expected);

    // Between two rows the earlier one is replayed.
    backInTime(Start + 4.5 * Minute);
    apply();
    // Minute 4.5 falls back to row 4, whose voltage is 230 + 4.
    EXPECT_EQ(owner.shown->data.Voltage, 234);
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ(owner.shown->data.SlotCurrent[s], 10 * s + 4) << s;
    // The sum of 10 * s + 4 over the eight slots: 360 + 32 = 392.
    EXPECT_EQ(owner.shown->data.PDUCurrent, 360 + 32);
}

TEST_F(ChartReplay, ApplyReplaysTheInstantOfThePanelNotTheChartsLaterView)
{
    addMeasurements(30);
    completeAndShow();
    backInTime(Start + 5.5 * Minute);
    // Must be read before the axis changes, since the conversion from pixel to instant depends on
    // the current range.
    const TDateTime opened = window->instantAt(window->PopupPoint.x());
    // The operator zooms elsewhere before applying: the same pixel now names another instant.
    window->Chart1()->xAxis->setRange(Start + 20 * Minute, Start + 30 * Minute);
    window->Chart1()->replot();
    apply();
    ASSERT_EQ(owner.calls, 1);
    EXPECT_DOUBLE_EQ(owner.instant, opened);
    // Row 5, the last one before minute 5.5; the zoomed range would have led to row 20 or later.
    EXPECT_EQ(owner.shown->data.Voltage, 235);
}

TEST_F(ChartReplay, AlarmsBeforeTheirFirstPointStayZero)
{
    addMeasurements(10);
    window->data().addStatePoint(Start, QStringLiteral("00000101"));
    // All 32 flags are set but only from minute 8, so wrongly taking the first point at minute 4.5
    // would be plain to see.
    window->data().addAlarmPoint(Start + 8 * Minute, QString(32, QLatin1Char('1')));
    completeAndShow();
    backInTime(Start + 4.5 * Minute);
    apply();
    ASSERT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.shown->events.SlotState, 0x05);
    // The combined value is 0 only if each of the four fields is 0.
    EXPECT_EQ(owner.shown->events.HighAlarms | owner.shown->events.LowAlarms
                      | owner.shown->events.SlotHighAlarms | owner.shown->events.SlotLowAlarms,
              0);
    EXPECT_EQ(owner.shown->sett, TSettRec {}) << "no settings downloaded";
}

TEST_F(ChartReplay, ABadArchivedSettingsRowChangesNothingAndIsReported)
{
    RecordedErrors errors;
    addMeasurements(10);
    QByteArray bad = TestDevice::settingsLine();
    // Spoils the first pair of slot 1's name; two characters replace two, so the row's length does
    // not give it away.
    bad.replace(320, 2, "G1");
    window->data().addSettingPoint(Start, bad);
    completeAndShow();
    errors.classes.clear(); // the slot names of the same row were reported when the window showed
    backInTime(Start + 4.5 * Minute);
    apply();
    // Valid measurements do not get through by themselves: one undecodable part stops the whole
    // replay.
    EXPECT_EQ(owner.calls, 0);
    EXPECT_EQ(errors.classes, QStringList {QStringLiteral("EConvertError")});
    // The panel stays open, whereas a successful replay closes it.
    EXPECT_TRUE(child(QStringLiteral("Panel4"))->isVisible());
}

TEST(ReplayRecords, AnInstantBeforeTheFirstRowReplaysNothingAndSaysSo)
{
    // Works on the data alone, without a window.
    ChartData data;
    TDataRec row;
    row.Time = Start;
    data.addMeasurementRow(row, true, true);
    const ReplayKinds before = replayKindsAt(data, Start - Minute);
    EXPECT_FALSE(before.measurements);
    try {
        replayRecordsAt(data, Start - Minute, before);
        FAIL() << "no error";
    } catch (const ZudavError &error) {
        // The message has to name the requested instant.
        EXPECT_TRUE(error.Message().contains(Formats::DateTimeToStr(Start - Minute)));
    }
    // Even with kinds claimed at the wrong instant no index before the first is read.
    EXPECT_THROW(replayRecordsAt(data, Start - Minute, {true, true, true}), ZudavError);
    // A row exactly at the instant counts as found.
    EXPECT_TRUE(replayKindsAt(data, Start).measurements);
    EXPECT_NO_THROW(replayRecordsAt(data, Start, replayKindsAt(data, Start)));
}

} // namespace
