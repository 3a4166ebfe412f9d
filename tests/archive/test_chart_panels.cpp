// The chart window's floating panels: View items, placement beside the cursor, LEDs that follow it, the
// drag, the close images and the slot names of the download.
#include "ChartTestKit.h"
#include "InfoPanels.h"
#include "Led.h"
#include "support/TestDevice.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QWindow>

using namespace ChartTestKit;

namespace {

// Exercises the panels floating over the chart by driving a real chart window with synthetic mouse
// moves, clicks and menu picks. A test first adds its measurement, event or settings points to the
// window's data, then completes and shows the window, and only then opens panels, since LEDs,
// labels and slot names are checked against the finished download. Opening a panel moves the
// cursor first, because both its place and its content depend on the cursor. Expected colours,
// positions and texts come from the panel tables and from the window's own last mouse position.
QString stateLabel(quint8 state)
{
    return QString::number(state, 2).rightJustified(8, QLatin1Char('0'));
}

class ChartPanels : public ChartFixture
{
protected:
    void SetUp() override
    {
        owner.resize(900, 620);
        makeWindow(&owner);
    }
    // States: slot 1 on from Start, slots 1 and 8 from Start + 5 min. Alarms: none from Start + 2 min,
    // the T/H sensor fault from Start + 6 min.
    void addEvents()
    {
        // The label is read from the right: 0x01 becomes "00000001" with slot 1 as the last
        // character, and 0x81 becomes "10000001" with slot 8 as the first.
        window->data().addStatePoint(Start, stateLabel(0x01));
        window->data().addStatePoint(Start + 5 * Minute, stateLabel(0x81));
        window->data().addAlarmPoint(Start + 2 * Minute, QString(32, QLatin1Char('0')));
        QString sensor(32, QLatin1Char('0'));
        // Index 8 is the first character of the second group of eight, so this sets the top bit of
        // the low alarms and leaves the other 31 flags at 0.
        sensor[8] = QLatin1Char('1');
        window->data().addAlarmPoint(Start + 6 * Minute, sensor);
    }
    // The points must be in place before the window is completed and shown.
    void showAll()
    {
        addMeasurements(10);
        addEvents();
        completeAndShow();
    }
    QFrame *panel(const char *name) const { return child<QFrame>(QString::fromLatin1(name)); }
    QColor ledColor(const char *name) const { return child<TuELED>(QString::fromLatin1(name))->Color(); }
    // The cursor moves first because the panel is placed beside the last mouse position. The click
    // toggles, so the panel must be closed beforehand; on an open panel this would hide it. The
    // tag must be one the panel table knows, as the result is dereferenced unchecked.
    void openPanel(int tag, TDateTime at)
    {
        moveTo(at);
        clickMenuBarItem(action(dataPanelOfTag(tag)->menuItem));
    }

    QWidget owner;
};

TEST_F(ChartPanels, HiddenAtCreationWithTheirSizesAndTitles)
{
    for (const DataPanelInfo &info : dataPanels()) {
        QFrame *p = panel(info.panel);
        EXPECT_FALSE(p->isVisible()) << info.panel;
        // The frame is 4 pixels wider and higher than the client size in the table.
        EXPECT_EQ(p->size(), info.clientSize + QSize(4, 4)) << info.panel;
        EXPECT_EQ(child<QLabel>(QString::fromLatin1(info.panel) + QStringLiteral("Title"))->text(),
                  QString::fromLatin1(info.title));
        EXPECT_EQ(action(info.menuItem)->text(), QString::fromLatin1(info.menuCaption));
        EXPECT_EQ(child<QLabel>(QString::fromLatin1(info.closeImage))->size(), QSize(16, 16));
    }
    EXPECT_EQ(panel("Panel4")->size(), QSize(136, 168));
}

TEST_F(ChartPanels, ViewItemsShowBesideTheCursorAndHideAgain)
{
    showAll();
    for (const DataPanelInfo &info : dataPanels()) {
        openPanel(info.tag, Start + 30 * Minute);
        QFrame *p = panel(info.panel);
        EXPECT_TRUE(p->isVisible()) << info.panel;
        EXPECT_TRUE(action(info.menuItem)->isChecked());
        // The expected place is computed from the position the window itself recorded, so rounding
        // the instant to a pixel cannot make the two differ.
        EXPECT_EQ(p->pos(), *dataPanelPosition(window->LastMousePos, info.tag)) << info.panel;
        clickMenuBarItem(action(info.menuItem));
        EXPECT_FALSE(p->isVisible()) << info.panel;
        EXPECT_FALSE(action(info.menuItem)->isChecked());
    }
}

struct CursorCase
{
    const char *name;
    double minutes; // after Start
    // Cast to this type, NoData becomes 0xFF, so a case with all eight slots on cannot be told
    // from one without data.
    quint8 state; // expected slot LEDs, bit k-1 for slot k; NoData when white
    int alarm; // -1 white, 0 all green, 1 only the T/H sensor red
};
// Alarms compare it as -1, states as quint8(-1), which is 255.
constexpr int NoData = -1;

class PanelsFollowTheCursor : public ChartPanels, public ::testing::WithParamInterface<CursorCase>
{
};

TEST_P(PanelsFollowTheCursor, SlotStatesAndAlarms)
{
    const CursorCase &c = GetParam();
    showAll();
    openPanel(1, Start + 30 * Minute);
    openPanel(2, Start + 30 * Minute);
    // The panels were opened at 30 minutes, so the LEDs match only if this later move updates
    // them.
    moveTo(Start + c.minutes * Minute);
    for (int k = 1; k <= 8; ++k) {
        // For 0x81 the shift leaves a 1 for k = 1 and k = 8 and a 0 for the six slots between.
        const QColor expected = c.state == quint8(NoData) ? LedNoData
                : (c.state >> (k - 1)) & 1                ? LedOn
                                                          : LedOff;
        EXPECT_EQ(ledColor(qPrintable(QStringLiteral("uELED10%1").arg(k))), expected) << "slot " << k;
    }
    for (const AlarmLed &led : alarmLeds()) {
        // An alarm LED is lit in the LedOn colour while its alarm is absent and turns to LedOff
        // when it is raised, the reverse of what a raised flag suggests.
        const QColor expected = c.alarm < 0                                             ? LedNoData
                : (c.alarm == 1 && QLatin1String(led.led) == QLatin1String("uELED138")) ? LedOff
                                                                                        : LedOn;
        EXPECT_EQ(ledColor(led.led), expected) << led.led;
    }
}

// Each case expects the last point at or before the cursor, however old: at 20 minutes that is the
// state from minute 5 and the alarms from minute 6. At 1.5 minutes a state exists but the first
// alarm point, at minute 2, is still ahead. Past the period the LEDs go white although earlier
// points exist. The half minutes keep the cursor clear of the event instants, so pixel rounding
// cannot pick a neighbouring point.
INSTANTIATE_TEST_SUITE_P(Chart, PanelsFollowTheCursor,
                         ::testing::Values(CursorCase {"BeforeAnyEvent", -10, quint8(NoData), NoData},
                                           CursorCase {"FirstStateNoAlarmYet", 1.5, 0x01, NoData},
                                           CursorCase {"NoAlarms", 3.5, 0x01, 0},
                                           CursorCase {"SecondStateLongAgo", 5.5, 0x81, 0},
                                           CursorCase {"SensorFault", 20, 0x81, 1},
                                           CursorCase {"AfterThePeriod", 75, quint8(NoData), NoData}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChartPanels, ValueAndClockFollowTheCursor)
{
    showAll();
    openPanel(6, Start + 30 * Minute);
    openPanel(4, Start + 30 * Minute);
    moveTo(Start + 200 * Minute); // beyond the period: the clock still shows the instant
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label13"))->text(),
              child<QLabel>(QStringLiteral("Label190"))->text());
    // The instant is read back from the cursor's pixel, because a whole pixel seldom falls exactly
    // on the requested time.
    const TDateTime t = window->instantAt(window->LastMousePos.x());
    EXPECT_EQ(child<QCalendarWidget>(QStringLiteral("Calendar1"))->selectedDate(),
              Formats::toQDateTime(t).date());
    ASSERT_FALSE(window->ClockHandsBitmap.isNull());
    EXPECT_EQ(window->ClockHandsBitmap.size(), QSize(155, 160));
    EXPECT_EQ(window->ClockFaceBitmap.size(), QSize(155, 160));
}

TEST_F(ChartPanels, CursorFarOutsideTheDataShowsNoDataAndRaisesNothing)
{
    // Created before the window is shown, so that errors from showing, opening and moving are all
    // collected.
    RecordedErrors errors;
    showAll();
    for (int tag : {1, 2, 4, 6})
        openPanel(tag, Start + 30 * Minute);
    window->Chart1()->xAxis->setRange(1e7, 1e7 + 1); // far beyond any date
    window->Chart1()->replot();
    // Two different points, so at least one of them is a real change of the cursor's position.
    QTest::mouseMove(window->Chart1(), QPoint(200, 200));
    QTest::mouseMove(window->Chart1(), QPoint(5, 5));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(ledColor(qPrintable(QStringLiteral("uELED10%1").arg(k))), LedNoData);
    for (const AlarmLed &led : alarmLeds())
        EXPECT_EQ(ledColor(led.led), LedNoData) << led.led;
    EXPECT_TRUE(errors.classes.isEmpty()) << errors.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChartPanels, EmptyDownloadShowsNoData)
{
    // No points were added, so neither panel has anything to look up even though the cursor is
    // inside the period.
    completeAndShow();
    openPanel(1, Start + 30 * Minute);
    openPanel(2, Start + 30 * Minute);
    moveTo(Start + 10 * Minute);
    EXPECT_EQ(ledColor("uELED101"), LedNoData);
    EXPECT_EQ(ledColor("uELED138"), LedNoData);
}

// Dragging by a control of the panel moves it one to one; some controls start no drag.
TEST_F(ChartPanels, DragMovesThePanelByTheMousesMovement)
{
    showAll();
    openPanel(1, Start + 30 * Minute);
    openPanel(4, Start + 30 * Minute);
    openPanel(6, Start + 30 * Minute);
    // One positive and one negative component, so a swapped axis or a lost sign would show.
    const QPoint delta(37, -11);
    const struct
    {
        const char *panel;
        const char *control;
        Qt::MouseButton button;
        bool moves;
    } cases[] = {
            {"Panel2", "Panel2Title", Qt::LeftButton, true}, {"Panel2", "Label3", Qt::LeftButton, true},
            {"Panel2", "uELED105", Qt::LeftButton, true},    {"Panel5", "vsClock", Qt::LeftButton, true},
            {"Panel2", "Panel2", Qt::LeftButton, true},      {"Panel2", "Label3", Qt::RightButton, false},
            {"Panel2", "Image3", Qt::LeftButton, false},     {"Panel6", "Label13", Qt::LeftButton, false},
    };
    for (const auto &c : cases) {
        QFrame *p = panel(c.panel);
        // Every case starts from the same place; a drag from here ends at (77, 29).
        p->move(40, 40);
        QWidget *control = child(QString::fromLatin1(c.control));
        const QPoint from = control == p ? QPoint(4, p->height() - 4) : control->rect().center();
        const QPoint before = p->pos();
        QTest::mousePress(control, c.button, {}, from);
        QTest::mouseMove(control, from + delta);
        // Checked before the release, since the close image hides its panel on release. A
        // right-button press, the close image and the value label must leave the panel where it
        // was.
        EXPECT_EQ(p->pos(), c.moves ? before + delta : before) << c.control;
        QTest::mouseRelease(control, c.button, {}, from + delta);
        // Wrapped in QLatin1String to compare the characters; two plain pointers would compare
        // addresses.
        if (QLatin1String(c.control) == QLatin1String("Image3")) {
            // The release on the close image closed the panel; open it again for the next case.
            openPanel(1, Start + 30 * Minute);
        }
    }
}

// The operator's mouse reaches the window, which hands the press, the moves and the release of a drag
// to the control under the pointer: the panel moves, the chart beneath it neither zooms nor pans, and a
// double click on a panel opens no chart popup.
TEST_F(ChartPanels, ADragThroughTheWindowMovesOnlyThePanel)
{
    showAll();
    openPanel(1, Start + 30 * Minute);
    openPanel(4, Start + 30 * Minute);
    // The native window exists only once the widget has been shown, so this must follow showAll.
    QWindow *screen = window->windowHandle();
    ASSERT_NE(screen, nullptr);
    const struct
    {
        const char *panel;
        const char *control;
        QPoint delta;
    } cases[] = {
            {"Panel2", "Panel2Title", QPoint(150, 90)}, // towards the bottom right: a zoom of the chart
            {"Panel2", "Label3", QPoint(60, -30)}, // towards the top right: the chart's full extent
            {"Panel2", "uELED105", QPoint(120, 70)},
            {"Panel5", "vsClock", QPoint(140, 60)},
    };
    for (const auto &c : cases) {
        QFrame *p = panel(c.panel);
        p->move(40, 40);
        // Both panels are put at the same place in turn, and the press goes to whatever lies on
        // top, so the panel under test has to be raised.
        p->raise();
        // A known range inside the period gives a zoom or a pan something to change; it is read
        // back to compare like with like.
        window->Chart1()->xAxis->setRange(Start + 10 * Minute, Start + 20 * Minute);
        const QCPRange range = window->Chart1()->xAxis->range();
        QWidget *control = child(QString::fromLatin1(c.control));
        // Window coordinates, taken after the panel was moved, because the events below are sent
        // to the window and not to the control.
        const QPoint from = control->mapTo(window.data(), control->rect().center());
        QTest::mousePress(screen, Qt::LeftButton, {}, from);
        // Moving in two steps shows that the steps do not add up wrongly: for (150, 90) the first
        // goes to (75, 45) and the panel must still end at (190, 130).
        QTest::mouseMove(screen, from + c.delta / 2);
        QTest::mouseMove(screen, from + c.delta);
        QTest::mouseRelease(screen, Qt::LeftButton, {}, from + c.delta);
        EXPECT_EQ(p->pos(), QPoint(40, 40) + c.delta) << c.control;
        EXPECT_EQ(window->Chart1()->xAxis->range(), range) << c.control;
    }
    QWidget *label = child(QStringLiteral("Label3"));
    QTest::mouseDClick(screen, Qt::LeftButton, {}, label->mapTo(window.data(), label->rect().center()));
    // Gives a popup that was queued by the double click the chance to appear before its absence is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->PopupMenu1()->isVisible());
}

TEST_F(ChartPanels, CloseImagesHideAndUncheckTheirItem)
{
    showAll();
    for (const DataPanelInfo &info : dataPanels()) {
        openPanel(info.tag, Start + 30 * Minute);
        QTest::mouseClick(child(QString::fromLatin1(info.closeImage)), Qt::LeftButton);
        EXPECT_FALSE(panel(info.panel)->isVisible()) << info.panel;
        // Were the item left checked, the next click would only uncheck it instead of showing the
        // panel.
        EXPECT_FALSE(action(info.menuItem)->isChecked()) << info.panel;
        // The next click on the item shows the panel again.
        clickMenuBarItem(action(info.menuItem));
        EXPECT_TRUE(panel(info.panel)->isVisible()) << info.panel;
    }
}

TEST_F(ChartPanels, ClosingReturnToThePastChangesNoViewItem)
{
    showAll();
    openPanel(1, Start + 30 * Minute);
    // Shown directly, without the chart's popup, as only its closing matters here.
    panel("Panel4")->show();
    QTest::mouseClick(child(QStringLiteral("Image5")), Qt::LeftButton);
    EXPECT_FALSE(panel("Panel4")->isVisible());
    EXPECT_TRUE(action("MenuItem29")->isChecked());
    EXPECT_TRUE(panel("Panel2")->isVisible());
}

// ---- Slot names ----

QStringList slotTexts(TForm2 *window, const char *prefix, int first)
{
    // The labels are numbered consecutively: prefix "Label" with first 101 reads Label101 to
    // Label108. All eight must exist in the window.
    QStringList texts;
    for (int s = 0; s < 8; ++s)
        texts.append(window->findChild<QLabel *>(QString::fromLatin1(prefix) + QString::number(first + s))
                             ->text());
    return texts;
}
QStringList itemTexts(TForm2 *window)
{
    auto *list = window->findChild<QListWidget *>(QStringLiteral("CheckListBox1"));
    QStringList texts;
    // Items 4 to 11 of the list belong to slots 1 to 8, so slot s is item s + 3.
    for (int item = 4; item <= 11; ++item)
        texts.append(list->item(item)->text());
    return texts;
}

TEST_F(ChartPanels, WithoutSettingsTheSlotsAreDevices)
{
    completeAndShow();
    QStringList names;
    for (int s = 1; s <= 8; ++s)
        names.append(QStringLiteral("Device-%1").arg(s));
    // The slot names appear in two sets of labels, from Label1 and from Label101, and both have to
    // agree.
    EXPECT_EQ(slotTexts(window, "Label", 1), names);
    EXPECT_EQ(slotTexts(window, "Label", 101), names);
    QStringList items;
    for (const QString &name : names)
        items.append(name + QStringLiteral("-Current"));
    EXPECT_EQ(itemTexts(window), items);
}

// The slot-name field of slot s within a settings row: 8 characters as 16 hexadecimal digits.
QByteArray withSlotName(QByteArray row, int s, const QByteArray &hexDigits)
{
    // Slot 1 starts at character 320 and slot 3 at 352. Only as many characters are overwritten as
    // are given, so the row keeps its length. The row is passed by value and the caller's copy
    // stays as it was.
    return row.replace(320 + 16 * (s - 1), hexDigits.size(), hexDigits);
}

TEST_F(ChartPanels, TheLastSettingsRowNamesTheSlots)
{
    QByteArray first = TestDevice::settingsLine();
    QByteArray last = withSlotName(TestDevice::settingsLine(), 1, QByteArray("LOAD-A12").toHex().toUpper());
    // The earlier row carries a different name, so a look-up that took the first row would fail
    // the test.
    window->data().addSettingPoint(Start, withSlotName(first, 1, QByteArray("OLDNAME1").toHex()));
    window->data().addSettingPoint(Start + Minute, last);
    completeAndShow();
    const QStringList labels = slotTexts(window, "Label", 1);
    EXPECT_EQ(labels.at(0), QStringLiteral("LOAD-A12"));
    // Slot 2 was not overwritten and keeps the name from the test device's settings line.
    EXPECT_EQ(labels.at(1).left(5), QStringLiteral("LAMP2"));
    EXPECT_EQ(labels.at(1).size(), 8) << "a short name keeps its filling characters";
    EXPECT_EQ(slotTexts(window, "Label", 101), labels);
    EXPECT_EQ(itemTexts(window).at(0), QStringLiteral("LOAD-A12-Current"));
}

// A pair that is no hexadecimal number gives its slot the default name; the slots after it are named
// all the same, and showing the window raises nothing.
TEST_F(ChartPanels, ABadPairGivesThatSlotTheDefaultNameAndRaisesNothing)
{
    RecordedErrors errors;
    // The pairs 4C and 4F are valid and 4G is not; the whole name is dropped for the default, not
    // cut to its first two characters.
    window->data().addSettingPoint(Start, withSlotName(TestDevice::settingsLine(), 3, "4C4F4G"));
    completeAndShow();
    EXPECT_TRUE(errors.classes.isEmpty()) << errors.messages.join('\n').toStdString();
    const QStringList labels = slotTexts(window, "Label", 1);
    EXPECT_EQ(labels.at(1).left(5), QStringLiteral("LAMP2"));
    EXPECT_EQ(labels.at(2), QStringLiteral("Device-3"));
    EXPECT_EQ(labels.at(3).left(5), QStringLiteral("LAMP4"));
    EXPECT_EQ(slotTexts(window, "Label", 101).at(2), QStringLiteral("Device-3"));
    EXPECT_EQ(itemTexts(window).at(2), QStringLiteral("Device-3-Current"));
}

} // namespace
