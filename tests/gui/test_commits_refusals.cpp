// What a Commit refuses: account entries that disagree or cannot be sent, values the device cannot take,
// settings not read from this device, and anything while the commit gate is held. A refused Commit
// queues nothing, changes nothing the tabs show but the account boxes, and tells the operator why.
#include "CommitTestKit.h"

#include "Led.h"

#include "Guard.h"
#include "UpDown.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace CommitTestKit;

namespace {

// One row of the refusal table. The test reads the device, runs `set`, presses `button`, then
// compares the message and the tabs. Whatever `set` puts on the tabs therefore belongs to the
// state that a refusal has to leave alone.
struct RefusalCase
{
    const char *name;
    QStringList unread; // items the simulated read leaves out
    // Runs after the simulated read, because the read fills the tabs and would overwrite an
    // earlier change. An empty lambda means the state left by the read is itself the reason for
    // the refusal.
    std::function<void(TForm1 &)> set;
    const char *button;
    QString message; // the whole message, or its start when it ends in "..."
    QStringList emptied; // edits the Commit empties whatever the outcome; no other control changes
};

// GoogleTest finds this overload through the argument's type and uses it to print the parameter of
// a failing case. Without it the report would show the raw bytes of the struct.
void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

// Goes through Qt's "text" property, so one helper serves line edits and labels alike. The named
// widget has to own such a property. On a line edit this counts as a change made by the program:
// it emits textChanged but not textEdited, so tests that need real typing use QTest::keyClicks
// instead.
void setText(TForm1 &w, const char *name, const QString &text)
{
    findControl<QWidget>(&w, QString::fromLatin1(name))->setProperty("text", text);
}

// Fills an entry box and its repetition box. Equal texts get a case past the mismatch check, so
// that another rule is the one that refuses.
void setPair(TForm1 &w, const char *first, const char *second, const QString &a, const QString &b)
{
    setText(w, first, a);
    setText(w, second, b);
}

// Selects the radio without a mouse click: toggled is emitted when the state changes, clicked is
// not. Auto-exclusive siblings are unchecked by Qt.
void check(TForm1 &w, const char *radio)
{
    findControl<QRadioButton>(&w, QString::fromLatin1(radio))->setChecked(true);
}

// What the tabs show: every named edit, label, button, lamp, selector and up-down of the tab pages.
QHash<QString, QString> shownOnTabs(TForm1 &w, const QStringList &except)
{
    QHash<QString, QString> shown;
    // findChildren searches recursively, so controls nested in group boxes and on pages not
    // currently in front are included too.
    for (QWidget *control :
         findControl<QTabWidget>(&w, QStringLiteral("PDU_Setting"))->findChildren<QWidget *>()) {
        // The object name is the key by which the snapshots before and after are matched, so a
        // widget without a name cannot be compared and is skipped.
        const QString name = control->objectName();
        if (name.isEmpty() || except.contains(name))
            continue;
        // Each kind of control is reduced to one string. A button adds its checked state as a
        // digit: a plain button captioned "Turn OFF" gives "Turn OFF0", and a selected radio
        // button ends in 1. A control of a kind not listed here gets no entry, so a change to it
        // would go unnoticed until a branch is added.
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            shown.insert(name, edit->text());
        else if (auto *label = qobject_cast<QLabel *>(control))
            shown.insert(name, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            shown.insert(name, button->text() + QString::number(button->isChecked()));
        else if (auto *lamp = qobject_cast<TuELED *>(control))
            shown.insert(name, lamp->Color().name());
        else if (auto *spin = qobject_cast<QSpinBox *>(control))
            shown.insert(name, QString::number(spin->value()));
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            shown.insert(name, combo->currentText());
        else if (auto *upDown = qobject_cast<TUpDown *>(control))
            shown.insert(name, QString::number(upDown->Position()));
    }
    return shown;
}

// These two lists must stay above the table that uses them. Objects at namespace scope in one
// source file are initialised in order of definition, and the rows copy the lists while the table
// is being built.
const QStringList LoginBoxes {QStringLiteral("Edit30"), QStringLiteral("Edit38")};
const QStringList PasswordBoxes {QStringLiteral("Edit29"), QStringLiteral("Edit37")};

// Each row is run on its own against a window filled by a simulated read. Several values sit just
// past their limit: 99"60' is 99 * 60 + 60 = 6000 seconds against a maximum of 5999, 10.01[A] is
// 1001 hundredths against 1000, and 731 days stands against 730. A message ending in "..." pins
// only its start, so the rest of the wording may change without touching the row.
const RefusalCase Cases[] = {
        {"LoginCaseMismatch",
         {},
         [](TForm1 &w) { setPair(w, "Edit30", "Edit38", QStringLiteral("Admin"), QStringLiteral("admin")); },
         "BitBtn92",
         QStringLiteral("User Error #00950. Login mismatch"),
         LoginBoxes},
        {"LoginEmpty",
         {},
         [](TForm1 &) {},
         "BitBtn92",
         QStringLiteral("User Error #00951. Login must be set"),
         LoginBoxes},
        {"LoginWithBlank",
         {},
         [](TForm1 &w) {
             // Both boxes hold the same non-empty text, so neither the mismatch nor the empty
             // check applies and the blank alone causes the refusal.
             setPair(w, "Edit30", "Edit38", QStringLiteral("new admin"), QStringLiteral("new admin"));
         },
         "BitBtn92",
         QStringLiteral("Login may hold only printable ASCII characters without blanks or double quotes: "
                        "nothing was sent."),
         LoginBoxes},
        {"PasswordMismatch",
         {},
         [](TForm1 &w) { setPair(w, "Edit29", "Edit37", QStringLiteral("abc"), QStringLiteral("abd")); },
         "BitBtn93",
         QStringLiteral("User Error #00950. Password mismatch"),
         PasswordBoxes},
        {"PasswordEmpty",
         {},
         [](TForm1 &) {},
         "BitBtn93",
         QStringLiteral("User Error #00951. Password must be set"),
         PasswordBoxes},
        {"PasswordWithQuote",
         {},
         [](TForm1 &w) { setPair(w, "Edit29", "Edit37", QStringLiteral("ab\"c"), QStringLiteral("ab\"c")); },
         "BitBtn93",
         QStringLiteral("Password may hold..."),
         PasswordBoxes},
        {"CommunityWithBlank",
         {},
         [](TForm1 &w) {
             check(w, "RadioButton5");
             setText(w, "Edit46", QStringLiteral("my community"));
         },
         "BitBtn100",
         QStringLiteral("Community may hold..."),
         {}},
        {"ManagerNotAnAddress",
         {},
         [](TForm1 &w) {
             check(w, "RadioButton5");
             // Three parts where a dotted address needs four. The message has to name the box by
             // its caption and quote the text as typed.
             setText(w, "Edit142", QStringLiteral("10.0.0"));
         },
         "BitBtn100",
         QStringLiteral("Agent-2: \"10.0.0\" is not a dotted address..."),
         {}},
        {"ManualAddressOutOfRange",
         {},
         [](TForm1 &w) {
             check(w, "RadioButton4");
             // The shape is right, four numbers with three dots, but 300 is more than the 255 that
             // one part of an IPv4 address can hold.
             setText(w, "Edit31", QStringLiteral("300.1.1.1"));
         },
         "BitBtn91",
         QStringLiteral("IP: \"300.1.1.1\" is not a dotted address..."),
         {}},
        {"ManualAddressEmptyPart",
         {},
         [](TForm1 &w) {
             check(w, "RadioButton4");
             // Split at the dots this gives "10", "", "0" and "1". The count of four is right, so
             // a check that only counted parts would let it through; the empty second part has to
             // be noticed.
             setText(w, "Edit33", QStringLiteral("10..0.1"));
         },
         "BitBtn91",
         QStringLiteral("Gateway: \"10..0.1\" is not a dotted address..."),
         {}},
        {"ThermostatUnsetValue",
         {},
         // An unset 65535 that the display shows as 6553.5[C] does not convert back.
         [](TForm1 &w) { setText(w, "Label341", QStringLiteral("6553.5[C]")); },
         "BitBtn31",
         QStringLiteral("THERMOSTAT T(min), slot 1 shows \"6553.5[C]\"..."),
         {}},
        {"SoftStartDeviceValueBeyondDisplay",
         {},
         // The device's 65535 s shows as 1092 minutes: the text reads as no number.
         [](TForm1 &w) { setText(w, "Label302", QStringLiteral("1092\"15'")); },
         "BitBtn20",
         QStringLiteral("SOFT-START Delay, slot 2 shows \"1092\"15'\", which the device cannot take (0 to "
                        "5999): nothing was sent."),
         {}},
        {"ThermostatHundredDegrees",
         {},
         [](TForm1 &w) { setText(w, "Label357", QStringLiteral("100.0[C]")); },
         "BitBtn31",
         QStringLiteral("THERMOSTAT T(max), slot 7 shows \"100.0[C]\"..."),
         {}},
        {"DeltaHumidityHundredPercent",
         {},
         [](TForm1 &w) { setText(w, "Label524", QStringLiteral("100.0[%]")); },
         "BitBtn58",
         QStringLiteral("Delta Humidity shows..."),
         {}},
        {"SoftStartBeyondRange",
         {},
         [](TForm1 &w) { setText(w, "Label305", QStringLiteral("99\"60'")); },
         "BitBtn20",
         QStringLiteral("SOFT-START Delay, slot 5 shows..."),
         {}},
        {"AlarmsCurrentBeyondRange",
         {},
         [](TForm1 &w) { setText(w, "Label418", QStringLiteral("10.01[A]")); },
         "BitBtn46",
         QStringLiteral("ALARMS I I(max), slot 8 shows \"10.01[A]\", which the device cannot take (0 to "
                        "1000): nothing was sent."),
         {}},
        {"TwoMasters",
         {},
         [](TForm1 &w) { setText(w, "Label334", QStringLiteral("2.00[A]")); },
         "BitBtn27",
         QStringLiteral("MASTER-SLAVE shows more than one master (slots 1, 4): nothing was sent."),
         {}},
        {"VoltageLimitUnset",
         {},
         [](TForm1 &w) {
             findControl<QComboBox>(&w, QStringLiteral("ComboBox5"))->setCurrentIndex(1);
             // Set after the selector, so that the text under test is the one that stands,
             // whatever a change of the selection does to the label.
             setText(w, "Label512", QStringLiteral("000[V]"));
         },
         "BitBtn52",
         QStringLiteral("ALARMS II PDU Voltage Value(min) shows \"000[V]\"..."),
         {}},
        {"MemoryPeriodBeyondRange",
         {},
         [](TForm1 &w) { setText(w, "Label525", QStringLiteral("731[days]")); },
         "BitBtn58",
         QStringLiteral("Memory Period shows \"731[days]\", which the device cannot take (2 to 730): "
                        "nothing was sent."),
         {}},
        {"MemoryPeriodOfFiveDigits",
         {},
         [](TForm1 &w) { setText(w, "Label525", QStringLiteral("12345[days]")); },
         "BitBtn58",
         QStringLiteral("Memory Period shows..."),
         {}},
        {"MemoryPeriodNegative",
         {},
         // A device's -5 days is not the 5 its digits give.
         [](TForm1 &w) { setText(w, "Label525", QStringLiteral("-5[days]")); },
         "BitBtn58",
         QStringLiteral("Memory Period shows \"-5[days]\"..."),
         {}},
        {"DeltaTemperatureZero",
         {},
         [](TForm1 &w) { setText(w, "Label523", QStringLiteral("none")); },
         "BitBtn58",
         QStringLiteral("Delta Temperature shows..."),
         {}},
        {"TimeZoneNotAZone",
         {},
         [](TForm1 &w) { setText(w, "Label208", QStringLiteral("+01:00")); },
         "BitBtn86",
         QStringLiteral("TimeZone shows \"+01:00\"..."),
         {}},
        {"EthernetNotRead",
         {QStringLiteral("get_gateway")},
         [](TForm1 &w) { check(w, "RadioButton3"); },
         "BitBtn91",
         QStringLiteral("ETHERNET has not been read from the device yet: read it (GetAllData) before you "
                        "commit it."),
         {}},
        {"SnmpNotRead",
         {QStringLiteral("get_snmp_manager4")},
         [](TForm1 &w) { check(w, "RadioButton6"); },
         "BitBtn100",
         QStringLiteral("SNMP has not been read..."),
         {}},
        {"DateTimeNotRead",
         {QStringLiteral("get_timezone")},
         [](TForm1 &) {},
         "BitBtn86",
         QStringLiteral("Date/Time has not been read..."),
         {}},
        {"AnotherDeviceInTheBox",
         {},
         [](TForm1 &w) { setConnectionBox(w, QStringLiteral("127.0.0.2"), DevicePort); },
         "BitBtn95",
         QStringLiteral("The tabs were read from 127.0.0.1:2323, but the connection box now names "
                        "127.0.0.2:2323: read this device before you commit PDU-DISPLAY."),
         {}},
        {"AnotherPortInTheBox",
         {},
         [](TForm1 &w) { setConnectionBox(w, DeviceAddress, QStringLiteral("23")); },
         "BitBtn43",
         QStringLiteral("The tabs were read from 127.0.0.1:2323, but the connection box now names..."),
         {}},
};

// The window and its helpers come from the shared fixture. Since that is already a test class, the
// parameter is added through WithParamInterface rather than by deriving from TestWithParam.
class CommitRefusal : public CommitWindowTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// Checks every side of a refusal for one row: a single message of the right wording and kind, an
// empty queue, emptied account boxes and otherwise unchanged tabs.
TEST_P(CommitRefusal, QueuesNothingAndSaysWhy)
{
    const RefusalCase &c = GetParam();
    readDevice(*window, c.unread);
    c.set(*window);
    // Taken after `set`, so the case's own entries count as the state to be preserved. The boxes
    // the Commit empties are left out here and checked separately below.
    const QHash<QString, QString> before = shownOnTabs(*window, c.emptied);
    // Has to exist before the click, so that the message the click raises is recorded.
    WindowTestKit::MessageBoxWatcher watcher;
    auto *button = control<QPushButton>(QString::fromLatin1(c.button));
    // QTest sends no effective click to a disabled button. Stopping here tells a button that was
    // never enabled apart from a handler that stayed silent, which would otherwise both end in the
    // timeout below.
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // Keeps the event loop running for up to five seconds, so a message that appears only after
    // the click has returned is still caught.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().isEmpty(); }, 5000));
    // Exactly one message: a Commit with several grounds for refusal must not report them one
    // after the other.
    ASSERT_EQ(watcher.seen().size(), 1);
    const QString shown = watcher.seen().first().text;
    // chopped(3) removes the three dots of the marker, so "SNMP has not been read..." is compared
    // as the prefix "SNMP has not been read".
    if (c.message.endsWith(QStringLiteral("...")))
        EXPECT_TRUE(shown.startsWith(c.message.chopped(3))) << shown.toStdString();
    else
        EXPECT_EQ(shown, c.message);
    EXPECT_EQ(watcher.seen().first().kind, TForm8::Exclamation);
    EXPECT_TRUE(queued(*window).empty());
    for (const QString &edit : c.emptied)
        EXPECT_TRUE(control<QLineEdit>(edit)->text().isEmpty()) << edit.toStdString();
    const QHash<QString, QString> after = shownOnTabs(*window, c.emptied);
    // Walks the controls known before the click. A control that has since vanished yields an empty
    // string from value(), which differs from any text it showed before.
    for (auto shown = before.cbegin(); shown != before.cend(); ++shown)
        EXPECT_EQ(after.value(shown.key()), shown.value()) << shown.key().toStdString();
}

// The row's name becomes the last part of the test name, as in
// Commits/CommitRefusal.QueuesNothingAndSaysWhy/TwoMasters. GoogleTest needs these names to be
// unique, so keep them to letters and digits without repeats.
INSTANTIATE_TEST_SUITE_P(Commits, CommitRefusal, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The community typed for a refused SNMP Commit is still there when the operator mends the refusal and
// commits again, and is sent then.
TEST_F(CommitWindowTest, CommunityOutlivesARefusedSnmpCommit)
{
    readDevice(*window);
    check(*window, "RadioButton5");
    // Typed through key events, as an operator would do it, rather than set through the property.
    QTest::keyClicks(control<QLineEdit>(QStringLiteral("Edit46")), QStringLiteral("private7"));
    // The community is acceptable and only this address is wrong, so the refusal has nothing to do
    // with the community.
    setText(*window, "Edit142", QStringLiteral("10.0.0"));
    {
        // The inner scope ends this watcher once the refusal has been seen, before the second
        // Commit is pressed.
        WindowTestKit::MessageBoxWatcher watcher;
        QTest::mouseClick(control<QPushButton>(QStringLiteral("BitBtn100")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().isEmpty(); }, 5000));
    }
    ASSERT_TRUE(queued(*window).empty());
    // Only the address is mended. The community is not typed again, so the text sent below can
    // only be the one entered before the refusal.
    setText(*window, "Edit142", QStringLiteral("10.0.0.2"));
    QTest::mouseClick(control<QPushButton>(QStringLiteral("BitBtn100")), Qt::LeftButton);
    const Entries entries = queued(*window);
    // Guards the access to entries[2] on the next line, which needs at least three entries.
    ASSERT_GT(entries.size(), 2u);
    EXPECT_EQ(entries[2], (Entry {"set_community", "configuration community private7"}));
    // The box is emptied only by the Commit that was accepted.
    EXPECT_TRUE(control<QLineEdit>(QStringLiteral("Edit46"))->text().isEmpty());
}

// The memory period is left out until the device has told it since the blanking: the label shows an
// empty record's 0 until then.
TEST_F(CommitWindowTest, PduSettingLeavesOutAMemoryPeriodNotRead)
{
    readDevice(*window, {QStringLiteral("get_cleanup")});
    QTest::mouseClick(control<QPushButton>(QStringLiteral("BitBtn58")), Qt::LeftButton);
    // The whole queue is compared, so a set_cleanup entry anywhere in it would fail the test.
    // Unlike SNMP, ETHERNET and Date/Time, where one unread item refuses the whole Commit, this
    // tab still sends the rest and asks for the missing period afterwards.
    EXPECT_EQ(queued(*window),
              (Entries {{"set_pdu_sett", "set sett 0000000A00140005"},
                        {"delay", "7s"},
                        {"get_cleanup", "configuration cleanup"},
                        {"get_sett", "get --type set"}}));
}

// Writes queued for the device the box named go nowhere else: retyping the address or the port drops
// them and says so; reads alone stay queued.
TEST_F(CommitWindowTest, RetypedConnectionBoxDropsQueuedWrites)
{
    struct Case
    {
        const char *button; // nullptr: reads only
        const char *box;
        bool dropped;
    };
    // The first two rows queue writes through a Commit and then retype the address and the port in
    // turn. The third queues only reads and shows that the same edit then neither drops anything
    // nor raises a message.
    for (const Case c : {Case {"BitBtn95", "Edit24", true}, Case {"BitBtn43", "Edit34", true},
                         Case {nullptr, "Edit24", false}}) {
        // The rounds share one window, so entries left by the previous round must not be counted
        // in this one.
        emptyQueue(*window);
        readDevice(*window);
        if (c.button)
            QTest::mouseClick(control<QPushButton>(QString::fromLatin1(c.button)), Qt::LeftButton);
        else
            window->link().GetData_();
        const std::size_t waiting = queued(*window).size();
        // Without something waiting, the expectation of an empty queue would hold even if nothing
        // had been dropped.
        ASSERT_GT(waiting, 0u);
        WindowTestKit::MessageBoxWatcher watcher;
        // One typed digit is enough for the box to name another device; there is no need to leave
        // the box or to confirm it.
        QTest::keyClicks(control<QLineEdit>(QString::fromLatin1(c.box)), QStringLiteral("9"));
        EXPECT_EQ(queued(*window).size(), c.dropped ? 0u : waiting) << c.box;
        EXPECT_EQ(watcher.texts(),
                  c.dropped ? QStringList {QStringLiteral(
                          "The connection box now names another device: the "
                          "queued writes were dropped, so that none reaches it.")}
                            : QStringList {})
                << c.box;
    }
}

// "RestartEth" is no Commit: it stays usable on a blank display.
TEST_F(CommitWindowTest, RestartIsQueuedWhileTheDisplayIsBlank)
{
    // No device is read first, so the display is still blank here. Both buttons must queue the
    // same single entry.
    for (const char *name : {"BitBtn97", "BitBtn98"}) {
        emptyQueue(*window);
        auto *button = control<QPushButton>(QString::fromLatin1(name));
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(queued(*window), (Entries {{"set_reset", "reset"}})) << name;
    }
}

// The gate an archive replay raises: every Commit and both slot toggles stay disabled through refills
// and blanking until the next live settings read.
TEST_F(CommitWindowTest, HeldGateOpensOnlyAtTheNextLiveSettingsRead)
{
    // The order matters: the helper below collects names in this order, so comparing its result
    // with this list means that all of them are enabled.
    const QStringList gated {"BitBtn45", "BitBtn43", "BitBtn20",  "BitBtn27", "BitBtn31",
                             "BitBtn37", "BitBtn46", "BitBtn52",  "BitBtn62", "BitBtn60",
                             "BitBtn85", "BitBtn95", "BitBtn57",  "BitBtn58", "BitBtn91",
                             "BitBtn92", "BitBtn93", "BitBtn100", "BitBtn86"};
    const auto enabled = [&] {
        QStringList on;
        for (const QString &name : gated)
            if (control<QPushButton>(name)->isEnabled())
                on.append(name);
        return on;
    };
    readDevice(*window);
    // Establishes that the buttons were usable before the gate is raised, so that finding them
    // disabled afterwards can be put down to the gate.
    ASSERT_EQ(enabled(), gated);

    window->HoldCommitsUntilLiveSettings();
    EXPECT_TRUE(window->CommitsHeld());
    EXPECT_TRUE(enabled().isEmpty()) << enabled().join(QLatin1Char(' ')).toStdString();
    // The replay shows its instant through the same fill; the configuration reads and a blanking follow.
    window->FillData();
    // A live reply, but not a settings read, so it must not open the gate.
    deliver(*window, QStringLiteral("get_ip"),
            TestDevice::configurationLine(QStringLiteral("ip"), QStringLiteral("10.0.0.1")));
    EXPECT_TRUE(enabled().isEmpty()) << enabled().join(QLatin1Char(' ')).toStdString();
    // The restart button is not behind the gate and stays usable while the Commits are held.
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("BitBtn97"))->isEnabled());

    // A handler reached any other way still refuses.
    WindowTestKit::MessageBoxWatcher watcher;
    // Calls the handler directly, past the disabled button, so the refusal has to come from the
    // handler's own check and not from the button's state.
    guarded(window, &TForm1::BitBtn95Click)();
    // value(0) gives an empty string when no message was recorded, so the expectation fails
    // instead of reading past the end of the list.
    EXPECT_TRUE(watcher.texts().value(0).startsWith(QStringLiteral("The tabs show an archived instant")))
            << watcher.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(queued(*window).empty());

    // Blanking and refilling the form must not release the gate: the hold is a state of its own
    // and does not follow from what the display shows.
    window->ClearForm();
    window->FillData();
    EXPECT_TRUE(enabled().isEmpty());

    // The settings line arriving through the link is what releases the gate, unlike the direct
    // FillData calls above. Both the flag and the buttons have to follow.
    deliver(*window, QStringLiteral("get_sett"), TestDevice::settingsLine());
    EXPECT_FALSE(window->CommitsHeld());
    EXPECT_EQ(enabled(), gated);
}

// Turn ON/OFF and Hide/Show change only the lamp of the selected slot and the caption; twice restores both.
TEST_F(CommitWindowTest, SlotTogglesFlipTheSelectedLampOnScreenOnly)
{
    readDevice(*window);
    struct Toggle
    {
        // `lamps` is only the common start of the lamp names; the slot digit is appended, so
        // "uELED20" and slot 4 give "uELED204". The captions name the action on offer, not the
        // state: a green lamp goes with "Turn OFF" or "Hide".
        const char *button, *selector, *lamps, *onCaption, *offCaption;
    };
    for (const Toggle &t : {Toggle {"BitBtn45", "SpinEdit2", "uELED20", "Turn OFF", "Turn ON"},
                            Toggle {"BitBtn62", "SpinEdit8", "uELED21", "Hide", "Show"}}) {
        // Slot 4 is selected so that its neighbour, slot 3, can show that the other lamps are left
        // alone.
        control<QSpinBox>(QString::fromLatin1(t.selector))->setValue(4);
        auto *lamp = control<TuELED>(QString::fromLatin1(t.lamps) + QStringLiteral("4"));
        auto *button = control<QPushButton>(QString::fromLatin1(t.button));
        // The starting state must be green, otherwise the red expected after the click would prove
        // no change.
        ASSERT_EQ(lamp->Color(), Colours::clGreen) << t.button;
        ASSERT_EQ(button->text(), QLatin1String(t.onCaption));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(lamp->Color(), Colours::clRed) << t.button;
        EXPECT_EQ(button->text(), QLatin1String(t.offCaption));
        EXPECT_EQ(control<TuELED>(QString::fromLatin1(t.lamps) + QStringLiteral("3"))->Color(),
                  Colours::clGreen);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(lamp->Color(), Colours::clGreen) << t.button;
        EXPECT_EQ(button->text(), QLatin1String(t.onCaption));
    }
    // Checked once after both toggles and all four clicks: none of them may have queued anything
    // for the device.
    EXPECT_TRUE(queued(*window).empty());
}

} // namespace
