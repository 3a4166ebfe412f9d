// Filling the tabs from the current records: texts, lamp colours, names and the configuration.
#include "ControlLookup.h"
#include "Led.h"
#include "Shape.h"
#include "TForm1.h"
#include "UpDown.h"
#include "WindowTestKit.h"
#include "tabs/TabKit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// The tests write device records straight into the window's DeviceState, call FillData and compare
// the texts and lamp colours of controls looked up by name. Fill holds the accessors, and the
// parametrised fixtures derived from it run one body over a table of cases. A record change shows
// only after the next fill, so each test writes first, fills and then reads. The window is shared,
// and AllZeroRecords writes nothing, so the tests depend on SharedWindowTest to hand over default
// records. The last tests check what a refill must leave alone: the selection, the selectors'
// signals and the records.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// It has to stand in the global namespace, where QColor lives, because GoogleTest finds PrintTo by
// argument-dependent lookup. The name has the form #rrggbb and leaves out alpha.
inline void PrintTo(const QColor &colour, std::ostream *os)
{
    *os << colour.name().toStdString();
}

using namespace WindowTestKit;

namespace {

// The lamps are compared for exact equality, so the shades matter: Green here is 0x008000, while
// Qt::green is 0x00FF00 and would not match.
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Red(0xFF, 0x00, 0x00);
const QColor Green(0x00, 0x80, 0x00);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Olive(0x80, 0x80, 0x00);
const QColor Purple(0x80, 0x00, 0x80);
const QColor Aqua(0x00, 0xFF, 0xFF);
const QColor MoneyGreen(0xC0, 0xDC, 0xC0);

// The colour depends on the running application's palette, so it is fetched at each call. A
// namespace-scope constant like those above would be computed before main has created the
// application.
QColor highlight()
{
    // Naming the Active group keeps the result the same whether or not the window has the focus.
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

// The helpers can be static because the window they read is itself static and not a member of one
// test object.
class Fill : public SharedWindowTest
{
protected:
    // Returns a reference, so an assignment through it changes the record that the next FillData
    // reads.
    static DeviceState &state() { return window->link().state(); }
    // Reading the text as a Qt property lets one helper serve labels and line edits alike. A
    // control without such a property would yield an empty string, so an expected empty text
    // proves less than a filled one.
    static QString text(const char *name)
    {
        return findControl<QWidget>(window, QString::fromLatin1(name))->property("text").toString();
    }
    static QColor led(const QString &name) { return findControl<TuELED>(window, name)->Color(); }
    static QColor led(const char *name) { return led(QString::fromLatin1(name)); }
    // The number is appended as decimal digits: led("uELED19", 2) reads uELED192, whereas
    // led("uELED19") reads the single lamp of that name.
    static QColor led(const char *prefix, int n)
    {
        return led(QString::fromLatin1(prefix) + QString::number(n));
    }
};

// Zero has a different meaning from field to field: a slot with MasterSlave 0 is a slave, a
// current limit of 0 reads "none", and a voltage of 0 is printed as a number. This test pins each
// of these readings.
TEST_F(Fill, AllZeroRecords)
{
    window->FillData();
    EXPECT_EQ(text("Label11"), QStringLiteral("0.00[A]"));
    EXPECT_EQ(text("Label28"), QStringLiteral("0.00[A]"));
    EXPECT_EQ(text("Label33"), QStringLiteral("0.00[A]"));
    EXPECT_EQ(text("Label31"), QStringLiteral("000[V]"));
    EXPECT_EQ(text("Label49"), QStringLiteral("00.0[C]"));
    EXPECT_EQ(text("Label51"), QStringLiteral("00.0[%]"));
    EXPECT_EQ(text("Label36"), QStringLiteral("0000[VA]"));
    EXPECT_EQ(text("Label35"), QStringLiteral("0000[VA]"));
    // Time counts days, and day 0 is 30 December 1899.
    EXPECT_EQ(text("Edit35"), QStringLiteral("1899.12.30 00:00:00"));
    EXPECT_EQ(text("Edit36"), QStringLiteral("000"));
    for (int s = 1; s <= 8; ++s) {
        // The byte array from toLatin1 is a temporary, but it lives until the full expression
        // ends, so the pointer is still valid while text() uses it.
        EXPECT_EQ(text(QStringLiteral("Label33%1").arg(s).toLatin1()), QStringLiteral("SLAVE"));
        // A MasterSlave value of 0 marks a slave, and yellow is the colour of that role.
        EXPECT_EQ(led("uELED29", s), Yellow) << s;
        // Every slot is switched off, whatever its functions.
        EXPECT_EQ(led("uELED40", s), Red) << s;
        EXPECT_EQ(led("uELED45", s), Red) << s;
        EXPECT_EQ(led("uELED18", s), Red) << s;
        EXPECT_EQ(led("uELED", s), Red) << s;
        EXPECT_EQ(led("uELED50", s), Red) << s;
        EXPECT_EQ(led("uELED20", s), Red) << s;
        EXPECT_EQ(led("uELED17", s), Red) << s;
        EXPECT_EQ(led("uELED21", s), Red) << s;
        EXPECT_EQ(led("uELED19", s), Green) << s;
        // From here to uELED37 the lamps stand for single limits. A slot limit of 0 counts as not
        // defined and is white, while the summary lamp uELED19 above is green as soon as no alarm
        // bit is set.
        EXPECT_EQ(led("uELED11", s), White) << s;
        EXPECT_EQ(led("uELED12", s), White) << s;
        EXPECT_EQ(led("uELED41", s), White) << s;
        EXPECT_EQ(led("uELED9", s), White) << s;
        EXPECT_EQ(led("uELED8", s), White) << s;
        EXPECT_EQ(led("uELED37", s), White) << s;
        EXPECT_TRUE(findControl<TuELED>(window, QStringLiteral("uELED40"), s)->Active());
    }
    // Minutes stand before the double quote and seconds before the apostrophe.
    EXPECT_EQ(text("Label301"), QStringLiteral("00\"00'"));
    EXPECT_EQ(text("Label341"), QStringLiteral("none"));
    EXPECT_EQ(text("Label381"), QStringLiteral("none"));
    EXPECT_EQ(text("Label411"), QStringLiteral("none"));
    EXPECT_EQ(text("Label511"), QStringLiteral("none"));
    EXPECT_EQ(text("Label501"), QStringLiteral("none"));
    // A zero PDU current limit reads "none", but zero voltage, temperature and humidity limits are
    // printed as numbers. For voltage the text and the lamp differ: the text is 000[V], while
    // PduLimits expects the lamp to be white as for an undefined limit.
    EXPECT_EQ(text("Label512"), QStringLiteral("000[V]"));
    EXPECT_EQ(text("Label503"), QStringLiteral("00.0[C]"));
    EXPECT_EQ(text("Label514"), QStringLiteral("00.0[%]"));
    EXPECT_EQ(text("Label521"), QStringLiteral("Amper"));
    EXPECT_EQ(text("Label522"), QStringLiteral("00\"00'"));
    EXPECT_EQ(text("Label523"), QStringLiteral("none"));
    EXPECT_EQ(text("Label525"), QStringLiteral("0[days]"));
    for (const char *name : {"uELED18", "uELED19", "uELED20", "uELED21", "uELED22", "uELED24"})
        EXPECT_EQ(led(name), Green) << name;
    EXPECT_EQ(text("Edit31"), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(text("Edit141"), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(text("Label208"), QString());
    EXPECT_EQ(text("Label136"), QStringLiteral("0"));
    EXPECT_EQ(text("Label1131"), QStringLiteral("0"));
}

// Currents are held in 0.01 A, temperature and humidity in tenths, and voltage in whole volts.
// Power is volts times amperes, rounded to whole VA only for display.
TEST_F(Fill, MeasuredValuesAndPower)
{
    state().PDUData.Voltage = 230;
    // The array is indexed by slot number from 1, so the first and the last slot are filled here
    // to catch an index that is off by one.
    state().PDUData.SlotCurrent[1] = 152;
    state().PDUData.SlotCurrent[8] = 125;
    state().PDUData.Temperature = 235;
    state().PDUData.Humidity = 55;
    state().PDUData.Time = 46022.5; // 2025.12.31 12:00:00
    window->FillData();
    EXPECT_EQ(text("Label11"), QStringLiteral("1.52[A]"));
    EXPECT_EQ(text("Label36"), QStringLiteral("0350[VA]")); // 349.6
    EXPECT_EQ(text("Label28"), QStringLiteral("1.25[A]"));
    EXPECT_EQ(text("Label43"), QStringLiteral("0288[VA]")); // 287.5, ties to even
    EXPECT_EQ(text("Label33"), QStringLiteral("2.77[A]"));
    // The total is rounded once from the summed current: 277 * 230 / 100 = 637.1 gives 0637.
    // Adding the two rounded slot figures, 350 and 288, would give 638.
    EXPECT_EQ(text("Label35"), QStringLiteral("0637[VA]")); // 637.1
    EXPECT_EQ(text("Label31"), QStringLiteral("230[V]"));
    EXPECT_EQ(text("Label49"), QStringLiteral("23.5[C]"));
    // 55 tenths are 5.5, and the whole part is padded to two digits.
    EXPECT_EQ(text("Label51"), QStringLiteral("05.5[%]"));
    EXPECT_EQ(text("Edit35"), QStringLiteral("2025.12.31 12:00:00"));
}

// The "Func." lamps of DASHBOARD, MANAGEMENT and SOFT-START: the function colour in four steps.
struct FunctionCase
{
    // The title also becomes the test name, so it must be unique in the table and consist of
    // letters, digits or underscores.
    const char *title;
    // In masterSlave 0 is a slave, 1 is no role and values from 2 up are a master's current in
    // 0.01 A. A 0 in any of the other four means that the limit is not set.
    int masterSlave, thermMin, thermMax, humMin, humMax;
    bool on;
    QColor expected;
};

// The case's name in test listings.
inline void PrintTo(const FunctionCase &c, std::ostream *os)
{
    *os << c.title;
}

// Fill already derives from the GoogleTest base class, so only WithParamInterface is added.
// TestWithParam would bring in that base a second time.
class FunctionColour : public Fill, public ::testing::WithParamInterface<FunctionCase>
{
};

// One slot is set up and its lamp is read on three tabs. The three must agree, so a change to the
// colour rule has to reach them all.
TEST_P(FunctionColour, OnAllThreeTabs)
{
    const FunctionCase &c = GetParam();
    const int s = 3;
    TSettRec &sett = state().PDUSett;
    sett.MasterSlave[s] = c.masterSlave;
    sett.ThermMin[s] = c.thermMin;
    sett.ThermMax[s] = c.thermMax;
    sett.HumMin[s] = c.humMin;
    sett.HumMax[s] = c.humMax;
    // Slot s is bit s - 1, so slot 3 gives 1 << 2 = 4. The value 0 switches off all the slots, not
    // just this one.
    sett.SlotOnOff = c.on ? 1 << (s - 1) : 0;
    window->FillData();
    EXPECT_EQ(led("uELED40", s), c.expected);
    EXPECT_EQ(led("uELED45", s), c.expected);
    EXPECT_EQ(led("uELED18", s), c.expected);
}

// The rules behind the table: a slot that is off is red whatever else is set. For a slot that is
// on, the role, the thermostat and the humidistat count as one function each; none gives white,
// one gives its own colour and two give aqua. A single limit, minimum or maximum, is enough to
// make a thermostat or a humidistat count.
INSTANTIATE_TEST_SUITE_P(
        Fill, FunctionColour,
        ::testing::Values(FunctionCase {"NoFunction", 1, 0, 0, 0, 0, true, White},
                          FunctionCase {"Slave", 0, 0, 0, 0, 0, true, Yellow},
                          FunctionCase {"Master", 150, 0, 0, 0, 0, true, Navy},
                          FunctionCase {"ThermostatOnly", 1, 200, 0, 0, 0, true, Olive},
                          FunctionCase {"ThermostatMaxOnly", 1, 0, 250, 0, 0, true, Olive},
                          FunctionCase {"HumidistatOnly", 1, 0, 0, 0, 600, true, Purple},
                          FunctionCase {"SlaveWithThermostat", 0, 200, 0, 0, 0, true, Aqua},
                          FunctionCase {"MasterWithHumidistat", 2, 0, 0, 300, 0, true, Aqua},
                          FunctionCase {"ThermostatAndHumidistat", 1, 200, 0, 300, 0, true, Aqua},
                          FunctionCase {"SwitchedOffWithFunctions", 0, 200, 0, 300, 0, false, Red},
                          FunctionCase {"SwitchedOffWithout", 1, 0, 0, 0, 0, false, Red}),
        [](const auto &info) { return std::string(info.param.title); });

// ALARMS II: an alarm bit is red; a limit that counts as not defined is white, else green.
struct PduLimitCase
{
    const char *title;
    // Counted from 1, because the row is also the last digit of the lamp names. The limit table in
    // the test is therefore indexed with row - 1.
    int row; // 1 current, 2 voltage, 3 temperature, 4 humidity
    int min, max; // the limits
    // Row r is bit r - 1 in both bytes: 0x01 current, 0x02 voltage, 0x04 temperature, 0x08
    // humidity.
    int low, high; // alarm bytes
    QColor lowLed, highLed;
};

// The case's name in test listings.
inline void PrintTo(const PduLimitCase &c, std::ostream *os)
{
    *os << c.title;
}

class PduLimits : public Fill, public ::testing::WithParamInterface<PduLimitCase>
{
};

// The low and the high lamp of a row are judged separately, each from its own limit and its own
// alarm byte.
TEST_P(PduLimits, LowAndHighLamps)
{
    const PduLimitCase &c = GetParam();
    TSettRec &sett = state().PDUSett;
    // The table points into the live record, so a write through these pointers is what FillData
    // reads. It lets one test body serve all four rows.
    qint32 *limits[4][2] = {{&sett.PDUCurMin, &sett.PDUCurMax},
                            {&sett.PDUVoltMin, &sett.PDUVoltMax},
                            {&sett.PDUTempMin, &sett.PDUTempMax},
                            {&sett.PDUHumMin, &sett.PDUHumMax}};
    // The other rows get limits that are defined, so only the row under test can turn white.
    for (auto &row : limits)
        *row[0] = *row[1] = 100;
    *limits[c.row - 1][0] = c.min;
    *limits[c.row - 1][1] = c.max;
    // The bytes carry the bits of all the rows, but only the lamps of the row under test are read
    // afterwards.
    state().PDUEvents.LowAlarms = c.low;
    state().PDUEvents.HighAlarms = c.high;
    window->FillData();
    EXPECT_EQ(led("uELED23", c.row), c.lowLed);
    EXPECT_EQ(led("uELED25", c.row), c.highLed);
}

// What counts as not defined depends on the row: 0 for current and voltage, but a negative value
// for temperature, where 0 is a valid limit, as it is for humidity. The alarm is looked at first:
// CurrentAlarmWithoutLimit has both limits at 0 and is still red.
INSTANTIATE_TEST_SUITE_P(
        Fill, PduLimits,
        ::testing::Values(PduLimitCase {"CurrentZeroIsUndefined", 1, 0, 0, 0, 0, White, White},
                          PduLimitCase {"CurrentSet", 1, 10, 1600, 0, 0, Green, Green},
                          PduLimitCase {"CurrentAlarmWithoutLimit", 1, 0, 0, 0x01, 0x01, Red, Red},
                          PduLimitCase {"VoltageZeroIsUndefined", 2, 0, 265, 0, 0, White, Green},
                          PduLimitCase {"VoltageHighAlarm", 2, 85, 265, 0, 0x02, Green, Red},
                          PduLimitCase {"TemperatureZeroIsDefined", 3, 0, 0, 0, 0, Green, Green},
                          PduLimitCase {"TemperatureNegativeIsUndefined", 3, -1, 0, 0, 0, White, Green},
                          PduLimitCase {"HumidityZeroIsDefined", 4, 0, 0, 0, 0, Green, Green},
                          PduLimitCase {"HumidityLowAlarm", 4, 0, 0, 0x08, 0, Red, Green}),
        [](const auto &info) { return std::string(info.param.title); });

// A dashboard lamp turns red for its bit in either alarm byte: the high byte is used for the
// current and the low byte for voltage, temperature and humidity.
TEST_F(Fill, PduAlarmLampsOfTheDashboard)
{
    state().PDUEvents.HighAlarms = 0x01; // PDU current
    window->FillData();
    EXPECT_EQ(led("uELED19"), Red);
    EXPECT_EQ(led("uELED20"), Red); // power follows the current bit
    EXPECT_EQ(led("uELED18"), Green);

    // The current bit is cleared so that uELED19 and uELED20 must return to green: a fill works
    // out the lamps afresh and does not latch an old alarm.
    state().PDUEvents.HighAlarms = 0;
    state().PDUEvents.LowAlarms = 0x02 | 0x04 | 0x08;
    window->FillData();
    EXPECT_EQ(led("uELED18"), Red);
    EXPECT_EQ(led("uELED19"), Green);
    EXPECT_EQ(led("uELED20"), Green);
    EXPECT_EQ(led("uELED21"), Red);
    EXPECT_EQ(led("uELED22"), Red);
    EXPECT_EQ(led("uELED24"), Green);

    // The sensor fault is bit 7 of the low alarms only.
    state().PDUEvents.LowAlarms = 0;
    state().PDUEvents.HighAlarms = 0x80;
    window->FillData();
    EXPECT_EQ(led("uELED24"), Green);
    state().PDUEvents.LowAlarms = 0x80;
    window->FillData();
    EXPECT_EQ(led("uELED24"), Red);
}

// Each bit mask and limit picks a different slot, so a lamp wired to the wrong field or shifted by
// one slot gives a wrong colour.
TEST_F(Fill, SlotLampsAndValues)
{
    TSettRec &sett = state().PDUSett;
    TEventsRec &events = state().PDUEvents;
    // Bit 0 is slot 1 and bit 7 is slot 8, so 0x81 covers both ends of the byte.
    events.SlotState = 0x81; // slots 1 and 8
    events.SlotHighAlarms = 0x02; // slot 2
    events.SlotLowAlarms = 0x04; // slot 3
    // Slots 1 and 2 are on in the settings while the events report 1 and 8. The difference shows
    // which of the two records a lamp follows.
    sett.SlotOnOff = 0x03;
    sett.LCDShow = 0x80;
    sett.CurMin[2] = 10;
    sett.CurMax[3] = 1000;
    sett.CurMax[4] = 995;
    sett.ThermMin[5] = 1;
    sett.ThermMax[5] = 850;
    sett.HumMax[6] = 433;
    sett.SoftStart[1] = 5999;
    sett.SoftStart[2] = 75;
    sett.MasterSlave[2] = 1;
    sett.MasterSlave[3] = 150;
    window->FillData();

    EXPECT_EQ(led("uELED", 1), Green);
    // Slot 2 is on in SlotOnOff but not in SlotState, so red proves that this lamp follows the
    // reported state. uELED172 below follows the setting and is green.
    EXPECT_EQ(led("uELED", 2), Red);
    EXPECT_EQ(led("uELED50", 8), Green);
    EXPECT_EQ(led("uELED19", 2), Red);
    EXPECT_EQ(led("uELED19", 3), Red);
    EXPECT_EQ(led("uELED19", 4), Green);
    // ALARMS I: the alarm wins over an undefined limit; a limit of 0 is white.
    EXPECT_EQ(led("uELED11", 3), Red);
    // CurMax[2] was left at 0, so without the alarm this lamp would be white.
    EXPECT_EQ(led("uELED12", 2), Red);
    EXPECT_EQ(led("uELED11", 2), Green);
    EXPECT_EQ(led("uELED12", 3), Green);
    EXPECT_EQ(led("uELED11", 4), White);
    EXPECT_EQ(led("uELED20", 1), Green);
    EXPECT_EQ(led("uELED17", 2), Green);
    EXPECT_EQ(led("uELED20", 3), Red);
    EXPECT_EQ(led("uELED21", 8), Green);
    EXPECT_EQ(led("uELED21", 1), Red);
    // A thermostat or humidistat limit that is set takes the palette's highlight colour, not the
    // green of the alarm limits.
    EXPECT_EQ(led("uELED41", 5), highlight());
    EXPECT_EQ(led("uELED9", 5), highlight());
    EXPECT_EQ(led("uELED8", 6), White);
    EXPECT_EQ(led("uELED37", 6), highlight());
    // MasterSlave 1 means no role, hence white here and "none" in Label332 below. It is not a
    // master current of 0.01 A.
    EXPECT_EQ(led("uELED29", 2), White);
    EXPECT_EQ(led("uELED29", 3), Navy);

    // 5999 s are 99 * 60 + 59, the largest time that the two-digit minutes can show.
    EXPECT_EQ(text("Label301"), QStringLiteral("99\"59'"));
    EXPECT_EQ(text("Label302"), QStringLiteral("01\"15'"));
    EXPECT_EQ(text("Label332"), QStringLiteral("none"));
    EXPECT_EQ(text("Label333"), QStringLiteral("1.50[A]"));
    EXPECT_EQ(text("Label345"), QStringLiteral("00.1[C]"));
    EXPECT_EQ(text("Label355"), QStringLiteral("85.0[C]"));
    EXPECT_EQ(text("Label386"), QStringLiteral("43.3[%]"));
    EXPECT_EQ(text("Label402"), QStringLiteral("0.10[A]"));
    EXPECT_EQ(text("Label413"), QStringLiteral("10.00[A]"));
    EXPECT_EQ(text("Label414"), QStringLiteral("9.95[A]"));
}

// Checks the scale of each parameter: hundredths for current, whole volts, tenths for temperature
// and humidity, and seconds for DeltaMasterSlave.
TEST_F(Fill, PduParametersAndAlarmValues)
{
    TSettRec &sett = state().PDUSett;
    sett.PDUCurMin = 150;
    sett.PDUCurMax = 1600;
    sett.PDUVoltMin = 85;
    sett.PDUVoltMax = 265;
    sett.PDUTempMin = 55;
    sett.PDUTempMax = 850;
    sett.PDUHumMin = 203;
    sett.PDUHumMax = 999;
    sett.PDUUnits = true;
    sett.DeltaMasterSlave = 5;
    sett.DeltaTemperature = 5;
    sett.DeltaHumidity = 50;
    sett.Firmware = 10;
    window->FillData();
    // The labels Label511 to Label514 show the minimum of the four rows and Label501 to Label504
    // the maximum.
    EXPECT_EQ(text("Label511"), QStringLiteral("1.50[A]"));
    EXPECT_EQ(text("Label501"), QStringLiteral("16.00[A]"));
    EXPECT_EQ(text("Label512"), QStringLiteral("085[V]"));
    EXPECT_EQ(text("Label502"), QStringLiteral("265[V]"));
    EXPECT_EQ(text("Label513"), QStringLiteral("05.5[C]"));
    EXPECT_EQ(text("Label503"), QStringLiteral("85.0[C]"));
    EXPECT_EQ(text("Label514"), QStringLiteral("20.3[%]"));
    EXPECT_EQ(text("Label504"), QStringLiteral("99.9[%]"));
    EXPECT_EQ(text("Label521"), QStringLiteral("VoltAmper"));
    EXPECT_EQ(text("Label522"), QStringLiteral("00\"05'"));
    EXPECT_EQ(text("Label523"), QStringLiteral("00.5[C]"));
    EXPECT_EQ(text("Label524"), QStringLiteral("05.0[%]"));
    EXPECT_EQ(text("Edit36"), QStringLiteral("010"));
}

TEST_F(Fill, LcdMessageOfBlanks)
{
    // 24 blanks fill the whole message field, and only this case counts as no message.
    state().PDUSett.LCDMessage.assign(QByteArray(24, ' '));
    window->FillData();
    EXPECT_EQ(text("Edit87"), QString());

    // A shorter run of blanks is shown as it is, so the rule is not a general trimming.
    state().PDUSett.LCDMessage.assign(QByteArray(10, ' '));
    window->FillData();
    EXPECT_EQ(text("Edit87"), QString(10, QLatin1Char(' ')));

    // 11 characters and 13 blanks make up the full 24, and the trailing blanks stay because the
    // message has some text.
    state().PDUSett.LCDMessage.assign(QByteArray("Hello world") + QByteArray(13, ' '));
    window->FillData();
    EXPECT_EQ(text("Edit87"), QStringLiteral("Hello world") + QString(13, QLatin1Char(' ')));
}

TEST_F(Fill, NamesOnEveryTab)
{
    // Each name is eight bytes long: "LAMP", the slot digit and three blanks. The digit makes a
    // name shown in the wrong row visible.
    for (int s = 1; s <= 8; ++s)
        state().PDUSett.SlotName[s].assign(QByteArray("LAMP") + QByteArray::number(s) + "   ");
    state().PDUSett.PDUName.assign("PDU-1   ");
    window->FillData();
    // Each prefix is one tab's column of name edits, and the slot digit completes it, as in
    // Edit101. Every one must be filled from the same SlotName, with its blanks kept.
    for (const char *prefix :
         {"Edit10", "Edit49", "Edit48", "Edit33", "Edit34", "Edit35", "Edit36", "Edit32"})
        for (int s = 1; s <= 8; ++s)
            EXPECT_EQ(findControl<QLineEdit>(window, QString::fromLatin1(prefix), s)->text(),
                      QStringLiteral("LAMP%1   ").arg(s))
                    << prefix << s;
    EXPECT_EQ(text("Edit20"), QStringLiteral("PDU-1   "));
    EXPECT_EQ(text("Edit72"), QStringLiteral("PDU-1   "));
}

// Texts the device pads with NULs show without them, so the edit shows the text and takes typing up to
// its length.
struct NulPadded
{
    // Serves as the control to look up and as the test name as well.
    const char *edit;
    // Takes both records because the texts come from both: the names and the message are settings,
    // the MAC belongs to the configuration.
    std::function<void(TSettRec &, TConfRec &)> set;
    const char *shown;
};

void PrintTo(const NulPadded &c, std::ostream *os)
{
    *os << c.edit;
}

// Builds a fixed-length field, for example "AB" and six NULs for length 8. The length must not be
// below that of the text. QByteArray stores its size, so the NULs survive as data.
QByteArray padded(const char *text, int length)
{
    QByteArray bytes(text);
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return bytes;
}

class NulPaddedTexts : public Fill, public ::testing::WithParamInterface<NulPadded>
{
};

TEST_P(NulPaddedTexts, TrailingNulsStayOutOfTheEdit)
{
    GetParam().set(state().PDUSett, state().PDUConf);
    window->FillData();
    auto *edit = findControl<QLineEdit>(window, QString::fromLatin1(GetParam().edit));
    EXPECT_EQ(edit->text(), QString::fromLatin1(GetParam().shown));
    // A disabled edit takes no typing, so for such a control only the shown text is checked.
    if (edit->isEnabled()) {
        // With the cursor at the end the Z must follow the last visible character. NULs left in
        // the edit would stand between the two or use up its length.
        edit->setCursorPosition(edit->text().size());
        QTest::keyClicks(edit, QStringLiteral("Z"));
        EXPECT_EQ(edit->text(), QString::fromLatin1(GetParam().shown) + QLatin1Char('Z'));
    }
}

// The cases cover a partly filled name, a name of NULs alone and a message ending in a blank. "Hi
// there " keeps its blank, so only the NULs are cut off.
INSTANTIATE_TEST_SUITE_P(
        DeviceTexts, NulPaddedTexts,
        ::testing::Values(
                NulPadded {"Edit103", [](TSettRec &s, TConfRec &) { s.SlotName[3].assign(padded("AB", 8)); },
                           "AB"},
                NulPadded {"Edit363", [](TSettRec &s, TConfRec &) { s.SlotName[3].assign(padded("", 8)); },
                           ""},
                NulPadded {"Edit72", [](TSettRec &s, TConfRec &) { s.PDUName.assign(padded("PDU 1", 8)); },
                           "PDU 1"},
                NulPadded {"Edit20", [](TSettRec &s, TConfRec &) { s.PDUName.assign(padded("P", 8)); }, "P"},
                NulPadded {"Edit87",
                           [](TSettRec &s, TConfRec &) { s.LCDMessage.assign(padded("Hi there ", 24)); },
                           "Hi there "},
                NulPadded {"Edit39", [](TSettRec &, TConfRec &c) { c.MAC.assign(padded("00:11", 17)); },
                           "00:11"}),
        [](const auto &info) { return std::string(info.param.edit); });

// The agent selected before a refill stays selected: its address is copied again and its shape is the
// highlighted one.
TEST_F(Fill, AgentSelectionSurvivesARefill)
{
    // With SNMP off the agent controls are locked, and the typing at the end of this test would
    // have no effect.
    state().PDUConf.SNMP = true;
    window->FillData();
    QTest::mouseClick(findControl<QWidget>(window, QStringLiteral("Label734")), Qt::LeftButton);
    ASSERT_EQ(text("Label205"), QStringLiteral("4"));

    state().PDUConf.SNMPManager[4] = {10, 9, 8, 4};
    state().PDUConf.SNMPManager[1] = {10, 9, 8, 1};
    window->FillData();
    EXPECT_EQ(findControl<TUpDown>(window, QStringLiteral("UpDown7"))->Position(), 4);
    EXPECT_EQ(text("Label205"), QStringLiteral("4"));
    EXPECT_EQ(text("Edit47"), QStringLiteral("10.9.8.4"));
    EXPECT_EQ(text("Edit141"), QStringLiteral("10.9.8.1"));
    for (TShape *shape : findControl<QGroupBox>(window, QStringLiteral("GroupBox43"))
                                 ->findChildren<TShape *>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(shape->BrushColor(),
                  shape->objectName() == QStringLiteral("Shape174") ? QColor(0xC0, 0xC0, 0xC0) : White)
                << shape->objectName().toStdString();

    // Typing still writes the selected agent only.
    auto *editor = findControl<QLineEdit>(window, QStringLiteral("Edit47"));
    // Edit47 is only the editor; what is typed there has to arrive in Edit144, the field of the
    // selected agent.
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(text("Edit144"), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(text("Edit141"), QStringLiteral("10.9.8.1"));
}

// The values are shown as plain decimal numbers without padding or unit. The last digit of the
// array labels is the index, so Label1113 is OffC[3].
TEST_F(Fill, TechData)
{
    TSettRec &sett = state().PDUSett;
    sett.OffV = 200;
    sett.Var1 = 17;
    sett.Var2 = 255;
    for (int s = 1; s <= 8; ++s) {
        // The largest value is 80, so the cast to one byte loses nothing.
        sett.OffC[s] = quint8(s * 10);
        state().PDUEvents.kWh[s] = 4660 + s;
    }
    for (int i = 1; i <= 6; ++i)
        state().PDUEvents.Inter[i] = 250 + i;
    window->FillData();
    EXPECT_EQ(text("Label136"), QStringLiteral("200"));
    EXPECT_EQ(text("Label259"), QStringLiteral("17"));
    EXPECT_EQ(text("Label261"), QStringLiteral("255"));
    EXPECT_EQ(text("Label1113"), QStringLiteral("30"));
    EXPECT_EQ(text("Label1138"), QStringLiteral("4668"));
    // Inter[6] is 256, which would show as 0 if it were cut to one byte on the way.
    EXPECT_EQ(text("Label1126"), QStringLiteral("256"));
}

// The first half sets one choice of each radio pair through a full fill; the second half turns all
// four round through FillConfiguration alone.
TEST_F(Fill, Configuration)
{
    TConfRec &conf = state().PDUConf;
    conf.MAC.assign("00:11:22:33:44:55");
    conf.Cleanup = 365;
    conf.DHCP = false;
    conf.SNTP = true;
    conf.TimeZone = QStringLiteral("+2");
    conf.IP = {192, 168, 1, 10};
    conf.NetMask = {255, 255, 255, 0};
    conf.Gateway = {192, 168, 1, 1};
    conf.SNMP = false;
    conf.SNMPAll = true;
    for (int i = 1; i <= 6; ++i)
        conf.SNMPManager[i] = {10, 0, 0, quint8(i)};
    window->FillData();
    EXPECT_EQ(text("Edit39"), QStringLiteral("00:11:22:33:44:55"));
    EXPECT_EQ(text("Label525"), QStringLiteral("365[days]"));
    EXPECT_EQ(text("Label208"), QStringLiteral("+2"));
    EXPECT_EQ(text("Edit31"), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(text("Edit32"), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(text("Edit33"), QStringLiteral("192.168.1.1"));
    EXPECT_EQ(text("Edit146"), QStringLiteral("10.0.0.6"));
    auto radio = [](int n) {
        return findControl<QRadioButton>(window, QStringLiteral("RadioButton"), n);
    };
    EXPECT_TRUE(radio(4)->isChecked());
    EXPECT_FALSE(radio(3)->isChecked());
    EXPECT_TRUE(radio(1)->isChecked());
    EXPECT_TRUE(radio(6)->isChecked());
    // In this pair the higher number stands for true: RadioButton8 goes with SNMPAll set. In the
    // other three pairs the lower number does.
    EXPECT_TRUE(radio(8)->isChecked());
    EXPECT_FALSE(radio(7)->isChecked());
    // The pairs' handlers ran: manual addresses are editable, SNTP locks the clock editors, SNMP off
    // locks the agents.
    auto *ip = findControl<QLineEdit>(window, QStringLiteral("Edit31"));
    EXPECT_TRUE(ip->isEnabled());
    EXPECT_EQ(TabKit::editColour(ip), MoneyGreen);
    EXPECT_FALSE(findControl<QWidget>(window, QStringLiteral("LSDateEdit1"))->isEnabled());
    EXPECT_FALSE(findControl<QWidget>(window, QStringLiteral("Edit141"))->isEnabled());
    EXPECT_FALSE(findControl<QWidget>(window, QStringLiteral("UpDown7"))->isEnabled());

    // A configuration refresh alone shows the other choice of each pair.
    conf.DHCP = true;
    conf.SNTP = false;
    conf.SNMP = true;
    conf.SNMPAll = false;
    window->FillConfiguration(conf);
    EXPECT_TRUE(radio(3)->isChecked());
    EXPECT_TRUE(radio(2)->isChecked());
    EXPECT_TRUE(radio(5)->isChecked());
    EXPECT_TRUE(radio(7)->isChecked());
    EXPECT_FALSE(ip->isEnabled());
    EXPECT_EQ(TabKit::editColour(ip), White);
    EXPECT_TRUE(findControl<QWidget>(window, QStringLiteral("LSDateEdit1"))->isEnabled());
    EXPECT_TRUE(findControl<QWidget>(window, QStringLiteral("Edit141"))->isEnabled());
}

// The rows selected before a refill stay selected and highlighted after it.
TEST_F(Fill, SelectionSurvivesARefill)
{
    window->FillData();
    findControl<QSpinBox>(window, QStringLiteral("SpinEdit2"))->setValue(5);
    findControl<QComboBox>(window, QStringLiteral("ComboBox5"))->setCurrentIndex(2);
    // A new value in the selected row lets Label237 show that the editor was reloaded: 200 tenths
    // read 20.0[C].
    state().PDUSett.PDUTempMin = 200;
    state().PDUConf.DHCP = true;
    // The refill runs the editor refresh itself, once: no selector or radio button signals a change.
    QSignalSpy spinSpy(findControl<QSpinBox>(window, QStringLiteral("SpinEdit2")), &QSpinBox::valueChanged);
    // The spies are attached after the rows were chosen above, so they count signals of the refill
    // alone.
    QSignalSpy comboSpy(findControl<QComboBox>(window, QStringLiteral("ComboBox5")),
                        &QComboBox::currentIndexChanged);
    QSignalSpy radioSpy(findControl<QRadioButton>(window, QStringLiteral("RadioButton3")),
                        &QRadioButton::toggled);
    window->FillData();
    EXPECT_EQ(spinSpy.count(), 0);
    EXPECT_EQ(comboSpy.count(), 0);
    // DHCP was set before the refill, so the fill has to show RadioButton3 as checked and must do
    // so without letting the button signal it.
    EXPECT_EQ(radioSpy.count(), 0);
    EXPECT_EQ(findControl<QSpinBox>(window, QStringLiteral("SpinEdit2"))->value(), 5);
    // The row number completes the name Shape20, so row 5 is Shape205.
    EXPECT_EQ(findControl<TShape>(window, QStringLiteral("Shape205"))->BrushColor(),
              QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(findControl<TShape>(window, QStringLiteral("Shape201"))->BrushColor(), White);
    EXPECT_EQ(findControl<QComboBox>(window, QStringLiteral("ComboBox5"))->currentIndex(), 2);
    EXPECT_EQ(text("Label237"), QStringLiteral("20.0[C]"));
}

// The filling reads the records only.
TEST_F(Fill, RecordsAreLeftAlone)
{
    state().PDUData.Voltage = 230;
    state().PDUSett.MasterSlave[4] = 300;
    state().PDUConf.Cleanup = 30;
    // A copy by value, taken after the writes and before the fill. A reference would compare the
    // state with itself.
    const DeviceState before = state();
    window->FillData();
    EXPECT_EQ(state().PDUData, before.PDUData);
    EXPECT_EQ(state().PDUEvents, before.PDUEvents);
    EXPECT_EQ(state().PDUSett, before.PDUSett);
    EXPECT_EQ(state().PDUConf, before.PDUConf);
}

} // namespace
