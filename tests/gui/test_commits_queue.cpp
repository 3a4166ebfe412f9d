// Every Commit, clicked on a window filled from one device: the exact (tag, text) entries it queues, in
// order, for the tabs set as an operator leaves them.
#include "CommitTestKit.h"

#include "DateTimeEdits.h"
#include "Led.h"
#include "UpDown.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace CommitTestKit;

namespace {

// One row of the table behind CommitQueue: prepare the tab, press one button, compare the queue.
// The test fills the window from the device before set runs, so a row states just what differs
// from the device's values, and the rest of its expected text comes from those values.
struct CommitCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits; GoogleTest rejects blanks and dashes there.
    const char *name;
    std::function<void(TForm1 &)> set; // the tab as the operator leaves it
    // Object name of the push button to press, looked up in the window when the test runs.
    const char *button;
    // The whole queue after the press, writes first and then the reads that follow them; one entry
    // too many or in another place fails the row.
    Entries expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it when it reports a
// parameter. Without it the report would be a dump of the struct's bytes.
void PrintTo(const CommitCase &c, std::ostream *os)
{
    *os << c.name;
}

// Writes through the Qt property so that one helper serves labels and line edits alike. The result
// of setProperty is not checked: on a widget class without a text property Qt would just attach a
// dynamic one, and the tab would stay as it was.
void setText(TForm1 &w, const QString &name, const QString &text)
{
    findControl<QWidget>(&w, name)->setProperty("text", text);
}

// Every label of a slot column to one text.
void setColumn(TForm1 &w, const char *prefix, const QString &text)
{
    // Slots count from 1 in the object names, so the prefix "Label30" reaches Label301 to
    // Label308.
    for (int s = 1; s <= 8; ++s)
        setText(w, QString::fromLatin1(prefix) + QString::number(s), text);
}

// Sets all eight lamps of a row: green for the slots listed, red for the others. Because the
// others are set too, lamps lit by the earlier device read cannot add bits to the expected mask.
void setLamps(TForm1 &w, const char *prefix, std::initializer_list<int> green)
{
    for (int s = 1; s <= 8; ++s)
        findControl<TuELED>(&w, QString::fromLatin1(prefix) + QString::number(s))
                ->setColor(std::find(green.begin(), green.end(), s) != green.end() ? Colours::clGreen
                                                                                   : Colours::clRed);
}

// Selects a radio button without a mouse press: toggled is emitted if the state changes, clicked
// is not. In an exclusive group the sibling that was checked goes off.
void check(TForm1 &w, const char *radio)
{
    findControl<QRadioButton>(&w, QString::fromLatin1(radio))->setChecked(true);
}

// Counts hex digits, not bytes: a 16-bit value of zero takes four of them, so seven empty slots
// are zeros(28).
QString zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

// Counts bytes, unlike zeros: 20 is the hex code of a space, so blanks(13) is 26 digits, the
// padding that brings the 11 characters of "Hello world" to 24 bytes.
QString blanks(int bytes)
{
    return QStringLiteral("20").repeated(bytes);
}

// The reads expected after an Ethernet Commit, the same five for DHCP and for a manual address.
// The address is asked for again even when DHCP was switched on and no address was written.
Entries ethernetReads()
{
    return {{"get_ip", "configuration ip"},
            {"get_netmask", "configuration netmask"},
            {"get_gateway", "configuration gateway"},
            {"get_mac", "configuration mac"},
            {"get_dhcp", "configuration dhcp"}};
}

// The eight reads expected after an SNMP Commit, on or off: the snmp_all setting, the six managers
// by number, then the on/off state last.
Entries snmpReads()
{
    Entries reads {{"get_snmp_all", "configuration snmp_all"}};
    for (int a = 1; a <= 6; ++a)
        reads.emplace_back(QStringLiteral("get_snmp_manager%1").arg(a),
                           QStringLiteral("configuration snmp_manager%1").arg(a));
    reads.emplace_back("get_snmp", "configuration snmp");
    return reads;
}

// The six manager writes that belong to the boxes as setSnmpOn fills them; the two have to be
// changed together.
Entries managerWrites()
{
    Entries writes;
    const char *managers[6] = {"192.168.1.101", "10.0.0.9", "", "", "", ""};
    for (int a = 1; a <= 6; ++a)
        writes.emplace_back(
                QStringLiteral("set_snmp_manager%1").arg(a),
                QStringLiteral("configuration snmp_manager%1 %2").arg(a).arg(QLatin1String(managers[a - 1])));
    return writes;
}

// Eight writes for SNMP switched on with no community given. The case with a community cannot use
// this list, since its extra entry stands between snmp_all and the managers.
Entries snmpOnWrites()
{
    return Entries {{"set_snmp", "configuration snmp 1"}, {"set_snmp_all", "configuration snmp_all 1"}}
    + managerWrites();
}

// Leaves the tab with SNMP on, snmp_all at 1, two managers and four empty manager boxes, matching
// managerWrites. A row that wants snmp_all at 0 has to check RadioButton7 after this call, or
// RadioButton8 would win.
void setSnmpOn(TForm1 &w, const QString &community)
{
    check(w, "RadioButton5");
    check(w, "RadioButton8");
    setText(w, QStringLiteral("Edit46"), community);
    setText(w, QStringLiteral("Edit141"), QStringLiteral("192.168.1.101"));
    setText(w, QStringLiteral("Edit142"), QStringLiteral("010.000.000.009"));
    // Edit143 to Edit146 are cleared so that no address from the device read is left to be sent.
    for (int a = 3; a <= 6; ++a)
        setText(w, QStringLiteral("Edit14%1").arg(a), QString());
}

// The three reads expected after a date and time Commit, whether or not a date was written.
Entries dateReads()
{
    return {{"get_pdu_date", "date"},
            {"get_timezone", "configuration timezone"},
            {"get_sntp", "configuration sntp"}};
}

// The time zone as the operator chooses it with the up-down, from the zone the device reported.
void stepZone(TForm1 &w, TUpDown::Button button)
{
    // One call is one step of an hour in the zone sent: three presses down from +3 give +0, eight
    // give -5.
    findControl<TUpDown>(&w, QStringLiteral("UpDown8"))->press(button);
}

// In the hex payloads a slot has a fixed width and slot 1 comes first, so the padding shows which
// slot was set: zeros(56) after a value means slot 1 of eight-digit slots, zeros(56) before it
// means slot 8.
const CommitCase Cases[] = {
        {"ManagementSlots1And8",
         [](TForm1 &w) {
             // Slot s is bit s - 1 of the mask: slot 1 gives 01, slot 8 gives 80, together 81.
             // LcdDisplaySlot3 follows the same rule, with slot 3 alone giving 04.
             setLamps(w, "uELED20", {1, 8});
         },
         "BitBtn43", Entries {{"set_maintenance", "set maint 81"}} + fullReadBack()},
        {"ManagementAllOn",
         [](TForm1 &w) {
             setLamps(w, "uELED20", {1, 2, 3, 4, 5, 6, 7, 8});
         },
         "BitBtn43", Entries {{"set_maintenance", "set maint FF"}} + fullReadBack()},
        {"SoftStart5999OnSlot1",
         [](TForm1 &w) {
             // The whole column goes to zero first, so that the delays read from the device do not
             // show up in the other seven slots.
             setColumn(w, "Label30", QStringLiteral("00\"00'"));
             // The largest time two digits of minutes and seconds can show: 99 * 60 + 59 = 5999
             // seconds, which is 176F in hex.
             setText(w, QStringLiteral("Label301"), QStringLiteral("99\"59'"));
         },
         "BitBtn20", Entries {{"set_soft", "set soft 176F" + zeros(28)}} + fullReadBack()},
        {"MasterSlaveGroups",
         [](TForm1 &w) {
             // "none" is sent as 0001 here and not as zero, because 0000 is the value for SLAVE.
             setColumn(w, "Label33", QStringLiteral("none"));
             setText(w, QStringLiteral("Label331"), QStringLiteral("SLAVE"));
             // Currents go out in hundredths: 1.50 becomes 150, hex 0096, in the third group of
             // four digits.
             setText(w, QStringLiteral("Label333"), QStringLiteral("1.50[A]"));
         },
         "BitBtn27",
         Entries {{"set_ms",
                   "set ms 0000000100960001000100010001"
                   "0001"}}
                 + fullReadBack()},
        {"ThermostatSlot1",
         [](TForm1 &w) {
             // A slot is two values of four digits, the Label34 column before the Label35 column,
             // and in this tab "none" is 0000 in both.
             setColumn(w, "Label34", QStringLiteral("none"));
             setColumn(w, "Label35", QStringLiteral("none"));
             // Tenths of a degree: 85.0 becomes 850, hex 0352. It lands in the second half of slot
             // 1, hence 00000352.
             setText(w, QStringLiteral("Label351"), QStringLiteral("85.0[C]"));
         },
         "BitBtn31", Entries {{"set_therm", "set term 00000352" + zeros(56)}} + fullReadBack()},
        {"HumidistatSlot2",
         [](TForm1 &w) {
             setColumn(w, "Label37", QStringLiteral("none"));
             setColumn(w, "Label38", QStringLiteral("none"));
             // Tenths of a percent: 43.3 is 433, hex 01B1, and 99.9 is 999, hex 03E7. Eight zeros
             // for slot 1 precede them and 48 for slots 3 to 8 follow.
             setText(w, QStringLiteral("Label372"), QStringLiteral("43.3[%]"));
             setText(w, QStringLiteral("Label382"), QStringLiteral("99.9[%]"));
         },
         "BitBtn37",
         Entries {{"set_hum",
                   "set hum 00000000"
                   "01B103E7"
                           + zeros(48)}}
                 + fullReadBack()},
        {"Alarms1Slot8",
         [](TForm1 &w) {
             setColumn(w, "Label40", QStringLiteral("none"));
             setColumn(w, "Label41", QStringLiteral("none"));
             // Hundredths of an ampere again: 0.10 is 10, hex 000A, and 10.00 is 1000, hex 03E8.
             // The Label40 value comes first within the slot.
             setText(w, QStringLiteral("Label408"), QStringLiteral("0.10[A]"));
             setText(w, QStringLiteral("Label418"), QStringLiteral("10.00[A]"));
         },
         "BitBtn46", Entries {{"set_cur_al", "set al_scur " + zeros(56) + "000A03E8"}} + fullReadBack()},
        {"Alarms2Voltage",
         [](TForm1 &w) {
             // The selection decides which single alarm pair is written: index 0 sends al_pcur, 1
             // al_volt and 2 al_temp. With index -1 no write is queued, yet the full read-back
             // still is.
             findControl<QComboBox>(&w, QStringLiteral("ComboBox5"))->setCurrentIndex(1);
             // The Label512 value is sent ahead of the Label502 value, against the order of their
             // numbers: 85 is 0055 and 265 is 0109. The leading zero in "085" is padding and the
             // number is read as decimal.
             setText(w, QStringLiteral("Label512"), QStringLiteral("085[V]"));
             setText(w, QStringLiteral("Label502"), QStringLiteral("265[V]"));
         },
         "BitBtn52", Entries {{"set_pdu_al", "set al_volt 00550109"}} + fullReadBack()},
        {"Alarms2PduCurrent",
         [](TForm1 &w) { findControl<QComboBox>(&w, QStringLiteral("ComboBox5"))->setCurrentIndex(0); },
         "BitBtn52", Entries {{"set_cur_al", "set al_pcur 00000640"}} + fullReadBack()},
        {"Alarms2Temperature",
         [](TForm1 &w) { findControl<QComboBox>(&w, QStringLiteral("ComboBox5"))->setCurrentIndex(2); },
         "BitBtn52", Entries {{"set_pdu_al", "set al_temp 00320190"}} + fullReadBack()},
        {"Alarms2NothingSelected",
         [](TForm1 &w) { findControl<QComboBox>(&w, QStringLiteral("ComboBox5"))->setCurrentIndex(-1); },
         "BitBtn52", fullReadBack()},
        {"LcdDisplaySlot3", [](TForm1 &w) { setLamps(w, "uELED21", {3}); }, "BitBtn60",
         Entries {{"set_banner", "set banner 04"}} + settingsReadBack()},
        {"LcdMessage", [](TForm1 &w) { setText(w, QStringLiteral("Edit87"), QStringLiteral("Hello world")); },
         "BitBtn85",
         Entries {{"set_sms", "set sms 48656C6C6F20776F726C64" + blanks(13)}} + settingsReadBack()},
        {"PduName", [](TForm1 &w) { setText(w, QStringLiteral("Edit72"), QStringLiteral("PDU-1")); },
         "BitBtn95", Entries {{"set_pdu_name", "set pdu_name 5044552D31202020"}} + settingsReadBack()},
        {"PduNameCutAndBlanked",
         // One byte per character, as the names are read: "é" is one blank, "{" and "~" are blanks.
         [](TForm1 &w) { setText(w, QStringLiteral("Edit72"), QString::fromUtf8("é{a~z!0123")); }, "BitBtn95",
         Entries {{"set_pdu_name", "set pdu_name 202061207A213031"}} + settingsReadBack()},
        {"SlotNamesAsRead", [](TForm1 &) {}, // the names the device reported: LAMP1 .. LAMP8
         "BitBtn57",
         Entries {{"set_slot_name",
                   "set slot_names 4C414D5031202020"
                   "4C414D5032202020"
                   "4C414D5033202020"
                   "4C414D5034202020"
                   "4C414D5035202020"
                   "4C414D5036202020"
                   "4C414D5037202020"
                   "4C414D5038202020"}}
                 + settingsReadBack()},
        {"SlotNamesEmpty", [](TForm1 &w) { setColumn(w, "Edit32", QString()); }, "BitBtn57",
         Entries {{"set_slot_name", "set slot_names " + blanks(64)}} + settingsReadBack()},
        {"PduSettingWithMemoryPeriod",
         [](TForm1 &w) {
             // The four settings go out in the order Label521, 523, 524, 522: VoltAmper is 0001,
             // 00.5 is 5 tenths (0005), 05.0 is 50 tenths (0032) and 5 seconds is 0005.
             setText(w, QStringLiteral("Label521"), QStringLiteral("VoltAmper"));
             setText(w, QStringLiteral("Label523"), QStringLiteral("00.5[C]"));
             setText(w, QStringLiteral("Label524"), QStringLiteral("05.0[%]"));
             setText(w, QStringLiteral("Label522"), QStringLiteral("00\"05'"));
             // The memory period is not part of the hex payload. It has a command of its own, in
             // decimal, queued before the other settings; both writes come before the one delay
             // and the reads.
             setText(w, QStringLiteral("Label525"), QStringLiteral("730[days]"));
         },
         "BitBtn58",
         Entries {{"set_cleanup", "configuration cleanup 730"},
                  {"set_pdu_sett", "set sett 0001000500320005"},
                  {"delay", "7s"},
                  {"get_cleanup", "configuration cleanup"},
                  {"get_sett", "get --type set"}}},
        {"PduSettingMemoryPeriodStepped",
         // The editor writes three digits; the device is sent the number, never a leading zero.
         [](TForm1 &w) { setText(w, QStringLiteral("Label525"), QStringLiteral("030[days]")); }, "BitBtn58",
         Entries {{"set_cleanup", "configuration cleanup 30"},
                  {"set_pdu_sett", "set sett 0000000A00140005"},
                  {"delay", "7s"},
                  {"get_cleanup", "configuration cleanup"},
                  {"get_sett", "get --type set"}}},
        {"PduSettingAmper",
         [](TForm1 &w) { setText(w, QStringLiteral("Label521"), QStringLiteral("Amper")); }, "BitBtn58",
         // The device's own values: deltas 1.0 C, 2.0 %, 5 s; memory 30 days.
         Entries {{"set_cleanup", "configuration cleanup 30"},
                  {"set_pdu_sett", "set sett 0000000A00140005"},
                  {"delay", "7s"},
                  {"get_cleanup", "configuration cleanup"},
                  {"get_sett", "get --type set"}}},
        {"EthernetDhcp", [](TForm1 &w) { check(w, "RadioButton3"); }, "BitBtn91",
         Entries {{"set_dhcp", "configuration dhcp 1"}} + ethernetReads()},
        {"EthernetManual",
         [](TForm1 &w) {
             check(w, "RadioButton4");
             setText(w, QStringLiteral("Edit31"), QStringLiteral("10.0.0.5"));
             setText(w, QStringLiteral("Edit32"), QStringLiteral("255.255.0.0"));
             // Padded with zeros on purpose: the gateway has to be sent as 10.0.0.1.
             setText(w, QStringLiteral("Edit33"), QStringLiteral("010.0.0.001"));
         },
         "BitBtn91",
         Entries {{"set_dhcp", "configuration dhcp 0"},
                  {"set_ip", "configuration ip 10.0.0.5"},
                  {"set_netmask", "configuration netmask 255.255.0.0"},
                  {"set_gateway", "configuration gateway 10.0.0.1"}}
                 + ethernetReads()},
        {"RestartEthernet", [](TForm1 &) {}, "BitBtn97", Entries {{"set_reset", "reset"}}},
        {"RestartSnmp", [](TForm1 &) {}, "BitBtn98", Entries {{"set_reset", "reset"}}},
        {"Login",
         [](TForm1 &w) {
             // Both boxes get the same text and a single command carries it. No read follows the
             // account commands, so the expected queue is that one entry.
             setText(w, QStringLiteral("Edit30"), QStringLiteral("operator"));
             setText(w, QStringLiteral("Edit38"), QStringLiteral("operator"));
         },
         "BitBtn92", Entries {{"set_user", "configuration login operator"}}},
        {"Password",
         [](TForm1 &w) {
             setText(w, QStringLiteral("Edit29"), QStringLiteral("s3cret!"));
             setText(w, QStringLiteral("Edit37"), QStringLiteral("s3cret!"));
         },
         "BitBtn93", Entries {{"set_pswd", "configuration password s3cret!"}}},
        {"SnmpOff", [](TForm1 &w) { check(w, "RadioButton6"); }, "BitBtn100",
         Entries {{"set_snmp", "configuration snmp 0"}} + snmpReads()},
        {"SnmpOnWithoutCommunity", [](TForm1 &w) { setSnmpOn(w, QString()); }, "BitBtn100",
         snmpOnWrites() + snmpReads()},
        {"SnmpOnWithCommunity",
         [](TForm1 &w) {
             setSnmpOn(w, QStringLiteral("public"));
             // Comes after setSnmpOn, which had checked RadioButton8; this turns the expected
             // snmp_all from 1 to 0.
             check(w, "RadioButton7");
         },
         "BitBtn100",
         Entries {{"set_snmp", "configuration snmp 1"},
                  {"set_snmp_all", "configuration snmp_all 0"},
                  {"set_community", "configuration community public"}}
                 + managerWrites() + snmpReads()},
        {"DateTimeSntpZoneZero",
         [](TForm1 &w) {
             check(w, "RadioButton1");
             // Zero keeps its sign in the command: 3 - 3 is sent as "+0".
             for (int i = 0; i < 3; ++i)
                 stepZone(w, TUpDown::Button::Down); // from the device's +3
         },
         "BitBtn86",
         Entries {{"set_sntp", "configuration sntp 1"}, {"set_timezone", "configuration timezone +0"}}
                 + dateReads()},
        {"DateTimeManualUnchangedSendsNoDate",
         [](TForm1 &w) {
             check(w, "RadioButton2");
             // Crosses zero: 3 - 8 = -5. Stepping the zone does not count as editing the date, so
             // no set_date entry is expected.
             for (int i = 0; i < 8; ++i)
                 stepZone(w, TUpDown::Button::Down);
         },
         "BitBtn86",
         Entries {{"set_sntp", "configuration sntp 0"}, {"set_timezone", "configuration timezone -5"}}
                 + dateReads()},
        {"DateTimeManualEdited",
         [](TForm1 &w) {
             check(w, "RadioButton2");
             // Setting the editors is what brings the set_date entry into the queue, between the
             // clock source and the zone.
             findControl<TLSDateEdit>(&w, QStringLiteral("LSDateEdit1"))->setDate(QDate(2014, 5, 17));
             // The seconds have a single digit to show that the parts of the time are padded: 7 is
             // sent as 07.
             findControl<TLSTimeEdit>(&w, QStringLiteral("LSTimeEdit1"))->setTime(QTime(13, 45, 7));
         },
         "BitBtn86",
         Entries {{"set_sntp", "configuration sntp 0"},
                  {"set_date", "date 2014.05.17/13:45:07"},
                  {"set_timezone", "configuration timezone +3"}}
                 + dateReads()},
};

// Joins the shared window fixture with the table row as parameter, so each row runs on a fixture
// of its own and leaves nothing behind for the next.
class CommitQueue : public CommitWindowTest, public ::testing::WithParamInterface<CommitCase>
{
};

// Reads the device into the window, applies the row's changes, presses its button and compares the
// whole queue, in order, with the row. No message box may have appeared on the way.
TEST_P(CommitQueue, QueuesTheTabAsShown)
{
    const CommitCase &c = GetParam();
    // Set up before the press, so that a message shown while the Commit runs is caught and its
    // text can be reported.
    WindowTestKit::MessageBoxWatcher watcher;
    // Has to come before the row's changes, because filling the tabs from the device would
    // overwrite them.
    readDevice(*window);
    c.set(*window);
    auto *button = control<QPushButton>(QString::fromLatin1(c.button));
    // A press on a disabled button does nothing; without this check that would look like a Commit
    // that queued the wrong entries.
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(queued(*window), c.expected);
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commits, CommitQueue, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// "System Time" sends the workstation's time at the moment of the Commit, not at the moment of the press.
TEST_F(CommitWindowTest, SystemTimeIsTakenAtTheCommit)
{
    readDevice(*window);
    control<QRadioButton>(QStringLiteral("RadioButton2"))->setChecked(true);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("BitBtn87")), Qt::LeftButton);
    // The command carries whole seconds, so a Commit at 12:00:00.7 sends 12:00:00, earlier than a
    // reading taken just before it. Moving the lower bound back by a second allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("BitBtn86")), Qt::LeftButton);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const Entries entries = queued(*window);
    // Clock source, date, zone and three reads. It is an assertion because entries[1] is used
    // next.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1].first, QStringLiteral("set_date"));
    // mid(5) drops "date " and leaves the timestamp. The format must match exactly, or the result
    // is an invalid date and the check below prints the command.
    const QDateTime sent =
            QDateTime::fromString(entries[1].second.mid(5), QStringLiteral("yyyy.MM.dd/HH:mm:ss"));
    ASSERT_TRUE(sent.isValid()) << entries[1].second.toStdString();
    EXPECT_LE(before, sent);
    EXPECT_LE(sent, after);
}

// A clock reading from the device and a settings fill both refill the editors: what the operator set
// before is no longer sent.
TEST_F(CommitWindowTest, RefilledClockEditorsForgetTheEditedDate)
{
    const std::pair<const char *, QByteArray> refills[] = {{"get_pdu_date", TestDevice::clockLine()},
                                                           {"get_sett", TestDevice::settingsLine()}};
    for (const auto &[tag, line] : refills) {
        // Both passes share one window, so the entries of the first Commit have to go before the
        // second is compared.
        emptyQueue(*window);
        // Starts the pass from the device's values again.
        readDevice(*window);
        // Marks the date as edited; DateTimeManualEdited shows that a Commit now would send it.
        // The line delivered next has to arrive after this edit for the test to mean anything.
        control<TLSDateEdit>(QStringLiteral("LSDateEdit1"))->setDate(QDate(2014, 5, 17));
        deliver(*window, QString::fromLatin1(tag), line);
        // After the refill: a settings fill shows the device's clock source again.
        control<QRadioButton>(QStringLiteral("RadioButton2"))->setChecked(true);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("BitBtn86")), Qt::LeftButton);
        // The same list as for an untouched manual clock, with the device's own zone +3; a
        // set_date entry here would be the edit surviving the refill.
        EXPECT_EQ(
                queued(*window),
                (Entries {{"set_sntp", "configuration sntp 0"}, {"set_timezone", "configuration timezone +3"}}
                 + dateReads()))
                << tag;
    }
}

} // namespace

namespace {

// The account boxes and the community box hold secrets: a Commit that sends them leaves them empty.
TEST_F(CommitWindowTest, SentSecretsLeaveTheirBoxesEmpty)
{
    readDevice(*window);
    // One Commit that sends a secret: what to fill, what to press, and where in the queue the
    // secret's command is expected.
    struct Box
    {
        const char *button;
        std::vector<const char *> boxes;
        // Radio button to check before typing, or null when the Commit needs none.
        const char *radio;
        // Index in the queue, counted from an empty one. For the community it is 2, behind
        // set_snmp and set_snmp_all; an account command is the first entry.
        std::size_t entry;
        Entry sent;
    };
    const Box cases[] = {
            {"BitBtn92", {"Edit30", "Edit38"}, nullptr, 0, {"set_user", "configuration login Kelta-7"}},
            {"BitBtn93", {"Edit29", "Edit37"}, nullptr, 0, {"set_pswd", "configuration password Kelta-7"}},
            {"BitBtn100",
             {"Edit46"},
             "RadioButton5",
             2,
             {"set_community", "configuration community Kelta-7"}},
    };
    for (const Box &b : cases) {
        // Without this the entries of the previous case would still stand in front and shift the
        // index.
        emptyQueue(*window);
        if (b.radio)
            control<QRadioButton>(QString::fromLatin1(b.radio))->setChecked(true);
        // Typed key by key, as an operator would, so the text passes through the line edit's own
        // input handling. Both account boxes get the same text.
        for (const char *box : b.boxes)
            QTest::keyClicks(control<QLineEdit>(QString::fromLatin1(box)), QStringLiteral("Kelta-7"));
        QTest::mouseClick(control<QPushButton>(QString::fromLatin1(b.button)), Qt::LeftButton);
        const Entries entries = queued(*window);
        // Guards the indexing below: a refused Commit leaves a shorter queue, and the case should
        // fail with its button's name instead of reading past the end.
        ASSERT_GT(entries.size(), b.entry) << b.button;
        EXPECT_EQ(entries[b.entry], b.sent) << b.button;
        // Looked at after the queue was checked: the command still holds the text although the
        // boxes it came from have been cleared.
        for (const char *box : b.boxes)
            EXPECT_TRUE(control<QLineEdit>(QString::fromLatin1(box))->text().isEmpty()) << box;
    }
}

} // namespace
