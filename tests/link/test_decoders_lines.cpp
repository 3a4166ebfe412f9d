// The fixed-width reply lines: time stamp, measurement, events and settings.
#include "Conversions.h"
#include "DecoderTestKit.h"
#include "Decoders.h"
#include "Errors.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <string_view>

using namespace std::string_view_literals;
using namespace DecoderTestKit;

namespace {

// ---- Time stamp ---------------------------------------------------------------------------------

struct StampCase
{
    // Twelve characters, two each for year, month, day, hour, minute and second; whatever follows
    // them is ignored.
    std::string_view line;
    const char *expected; // the date-time, or the conversion error's message
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay next to
// StampCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const StampCase &c, std::ostream *os)
{
    *os << printable(c.line) << " gives " << printable(c.expected);
}

// The expected centuries hold for a workstation year of 2025, so the year must be pinned. Two
// digits are then placed between 1975 and 2074: "75" becomes 1975 and "74" becomes 2074.
class TimeStamp : public PinnedYear, public ::testing::WithParamInterface<StampCase>
{
};

// Date and error message share one result string, so a case that raises where a date was expected
// fails with the message in view. Exceptions other than EConvertError are not caught and fail the
// case.
TEST_P(TimeStamp, ReadsOrRaisesTheRunTimeError)
{
    const StampCase &c = GetParam();
    QString result;
    try {
        result = stampText(IdTelnetGet_Time(bytes(c.line)));
    } catch (const EConvertError &error) {
        result = error.Message();
    }
    EXPECT_EQ(result, QString::fromLatin1(c.expected)) << c.line;
}

// The rows fix the order of the checks. Characters that do not form numbers give the date format
// message, a date missing from the calendar gives "Invalid date", and the time is looked at last.
// "251301240000" has a bad month and a bad hour, and it is the month that is reported. The
// messages quote the pairs as they were cut: "25-231" turns into "25.-2.31".
INSTANTIATE_TEST_SUITE_P(
        Table, TimeStamp,
        ::testing::Values(StampCase {"251231235959", "2025.12.31 23:59:59"},
                          StampCase {"250101000000", "2025.01.01 00:00:00"},
                          StampCase {"750615120000", "1975.06.15 12:00:00"}, // 50 years before
                          StampCase {"741231000000", "2074.12.31 00:00:00"}, // 49 years after
                          StampCase {"000229000000", "2000.02.29 00:00:00"},
                          StampCase {"240229101010", "2024.02.29 10:10:10"},
                          StampCase {"25 1 1 0 0 0", "2025.01.01 00:00:00"}, // blanks are skipped
                          StampCase {"251231235959 and more", "2025.12.31 23:59:59"},
                          StampCase {"251301000000", "Invalid date"},
                          StampCase {"250230000000", "Invalid date"},
                          StampCase {"250229000000", "Invalid date"},
                          StampCase {"251200000000", "Invalid date"},
                          StampCase {"250000000000", "Invalid date"},
                          StampCase {"251301240000", "Invalid date"}, // the date is judged first
                          StampCase {"2x1231000000", "\"2x.12.31\" is not a valid date format"},
                          StampCase {"25-231000000", "\"25.-2.31\" is not a valid date format"},
                          StampCase {"25  31000000", "\"25.  .31\" is not a valid date format"},
                          StampCase {"251231240000", "\"24:00:00\" is not a valid time"},
                          StampCase {"251231006000", "\"00:60:00\" is not a valid time"},
                          StampCase {"251231000060", "\"00:00:60\" is not a valid time"},
                          StampCase {"2512310a0000", "\"0a:00:00\" is not a valid time"},
                          StampCase {"251231  0000", "\"  :00:00\" is not a valid time"},
                          // Short lines: missing characters read like characters that are no digits.
                          StampCase {"2512312359", "\"23:59:\" is not a valid time"},
                          StampCase {"25123123595", "\"23:59:5\" is not a valid time"},
                          StampCase {"2512", "\"25.12.\" is not a valid date format"},
                          StampCase {"2", "\"2..\" is not a valid date format"},
                          StampCase {"", "\"..\" is not a valid date format"}),
        CaseNames());

// Does not derive from PinnedYear, because here the window has to move with the real clock.
TEST(TimeStampWindow, FollowsTheWorkstationClock)
{
    // Zero removes the override, and the year comes from the system date again.
    setWorkstationYearOverride(0);
    const int year = QDate::currentDate().year();
    // Builds noon on 1 June of the given year. The padding matters for years such as 2005, where y
    // % 100 is 5 and the field needs "05".
    const auto stampOfYear = [](int y) {
        return QByteArray::number(y % 100).rightJustified(2, '0') + QByteArray("0601120000");
    };
    // The two ends of the window, 50 years back and 49 years ahead; together they span exactly one
    // hundred years, so two digits never fit two of them.
    EXPECT_EQ(Formats::toQDateTime(IdTelnetGet_Time(stampOfYear(year - 50))).date().year(), year - 50);
    EXPECT_EQ(Formats::toQDateTime(IdTelnetGet_Time(stampOfYear(year + 49))).date().year(), year + 49);
    EXPECT_EQ(Formats::toQDateTime(IdTelnetGet_Time(stampOfYear(year))).date().year(), year);
}

TEST(TimeStampWindow, YearEndingInTheDigitsWithinHundredYears)
{
    // Holds only while no override is in force, so a test that sets one has to put it back to 0,
    // as this one does at its end.
    EXPECT_EQ(workstationYear(), QDate::currentDate().year());
    // With 2099 the window runs from 2049 to 2148, so "49" is its first year and "48" its last.
    setWorkstationYearOverride(2099);
    EXPECT_EQ(workstationYear(), 2099);
    EXPECT_EQ(Formats::toQDateTime(IdTelnetGet_Time("490101000000")).date().year(), 2049);
    EXPECT_EQ(Formats::toQDateTime(IdTelnetGet_Time("480101000000")).date().year(), 2148);
    // With 2000 it runs from 1950 to 2049, so "50" falls into the past and "49" into the future.
    setWorkstationYearOverride(2000);
    EXPECT_EQ(Formats::toQDateTime(IdTelnetGet_Time("500101000000")).date().year(), 1950);
    EXPECT_EQ(Formats::toQDateTime(IdTelnetGet_Time("490101000000")).date().year(), 2049);
    // The override outlives this test, so it is cleared for the ones that follow.
    setWorkstationYearOverride(0);
}

// ---- Measurement line ---------------------------------------------------------------------------

// 31 Dec 2025 23:59:59; slots 1.00 A .. 8.00 A; 230 V; 23.5 degC; 43.3 %; aux 0A and FF.
const std::string_view DataLine = "251231235959"
                                  "0064"
                                  "00C8"
                                  "012C"
                                  "0190"
                                  "01F4"
                                  "0258"
                                  "02BC"
                                  "0320"
                                  "00E6"
                                  "00EB"
                                  "01B1"
                                  "0A"
                                  "FF"sv;

using MeasurementLine = PinnedYear;

// Decodes a complete line into a prefilled record, so that a field the decoder skips keeps its old
// value and fails the comparison.
TEST_F(MeasurementLine, FillsEveryField)
{
    // 12 for the stamp, 8 x 4 for the slots, 3 x 4 for voltage, temperature and humidity, and 2 x
    // 2 for the aux bytes. A slip in the literal is caught here before it can look like a decoder
    // error.
    ASSERT_EQ(DataLine.size(), 60u);
    TDataRec data = filledData();
    IdTelnetGet_Data(bytes(DataLine), data);
    EXPECT_EQ(stampText(data.Time), QStringLiteral("2025.12.31 23:59:59"));
    // Currents are in hundredths of an ampere: slot 1 sends 0064, which is 100, or 1.00 A.
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(data.SlotCurrent[slot], 100 * slot) << "slot " << slot;
    // Summed by the decoder, as the line carries no total: 100 + 200 + ... + 800 = 3600.
    EXPECT_EQ(data.PDUCurrent, 3600);
    EXPECT_EQ(data.Voltage, 230);
    EXPECT_EQ(data.Temperature, 235);
    EXPECT_EQ(data.Humidity, 433);
    EXPECT_EQ(data.Aux1, 10);
    EXPECT_EQ(data.Aux2, 255);
}

// One four-character field and the number it must decode to. The field is a string_view built with
// the sv suffix, so that a NUL inside it counts as a character; a plain C string would end there.
struct HexCase
{
    std::string_view field;
    qint32 value;
};

void PrintTo(const HexCase &c, std::ostream *os)
{
    *os << printable(c.field) << " reads " << c.value;
}

// Runs the hex table through a whole measurement line instead of calling a conversion routine
// directly, so the cutting of the field is covered as well.
class HexField : public PinnedYear, public ::testing::WithParamInterface<HexCase>
{
};

// The voltage field, with the fields on both sides still read.
TEST_P(HexField, ReadsTheValueAndLeavesTheNeighboursAlone)
{
    const HexCase &c = GetParam();
    QByteArray line = bytes(DataLine);
    // Voltage sits at 44, behind the 12 stamp characters and eight slots of four. Each replacement
    // is four characters long too, so the fields after it do not move.
    line.replace(44, 4, bytes(c.field));
    TDataRec data = filledData();
    IdTelnetGet_Data(line, data);
    EXPECT_EQ(data.Voltage, c.value);
    EXPECT_EQ(data.SlotCurrent[8], 800);
    EXPECT_EQ(data.Temperature, 235);
    EXPECT_EQ(data.Humidity, 433);
}

// Fields are plain hex digits in either case. A blank, sign, prefix or other stray character makes
// the whole field 0, not just the part after it. After a NUL nothing is looked at, so "1\0G0" is 1
// in spite of the G. The literal with a leading NUL is split in two because "\0123" would be read
// as an octal escape.
INSTANTIATE_TEST_SUITE_P(
        Table, HexField,
        ::testing::Values(HexCase {"0000"sv, 0}, HexCase {"00E6"sv, 230}, HexCase {"00e6"sv, 230},
                          HexCase {"FFFF"sv, 65535}, HexCase {"ffff"sv, 65535}, HexCase {"abCD"sv, 0xABCD},
                          HexCase {"12G4"sv, 0}, HexCase {" 123"sv, 0}, HexCase {"123 "sv, 0},
                          HexCase {"-123"sv, 0}, HexCase {"+123"sv, 0}, HexCase {"$123"sv, 0},
                          HexCase {"0x12"sv, 0}, HexCase {"\x80\x31\x32\x33"sv, 0},
                          // NUL ends the field: the digits before it count.
                          HexCase {"12\0\0"sv, 0x12}, HexCase {"1\0FF"sv, 1}, HexCase {"ABC\0"sv, 0xABC},
                          HexCase {"\0"
                                   "123"sv,
                                   0},
                          HexCase {"1\0G0"sv, 1}),
        CaseNames());

// The total of eight full fields is 524280, far beyond 16 bits, so it must be added up in a wider
// type than the fields themselves need.
TEST_F(MeasurementLine, EightFullSlotsSumWithoutOverflow)
{
    QByteArray line = bytes(DataLine);
    line.replace(12, 32, QByteArray(32, 'F'));
    TDataRec data;
    IdTelnetGet_Data(line, data);
    EXPECT_EQ(data.PDUCurrent, 8 * 65535);
}

TEST_F(MeasurementLine, SensorFieldsAreNeverNegative)
{
    QByteArray line = bytes(DataLine);
    // Covers temperature (48 to 51) and humidity (52 to 55) in one go. FFFF has to come out as
    // 65535, not as -1 from a signed 16-bit reading.
    line.replace(48, 8, "FFFFFFFF");
    TDataRec data;
    IdTelnetGet_Data(line, data);
    EXPECT_EQ(data.Temperature, 65535);
    EXPECT_EQ(data.Humidity, 65535);
}

TEST_F(MeasurementLine, BadTimeStampLeavesTheRecordUnchanged)
{
    // A month of 13, an hour of 24 and a letter in the year: one stamp for each way the conversion
    // can fail.
    for (const char *stamp : {"251331235959", "251231245959", "2X1231235959"}) {
        QByteArray line = bytes(DataLine);
        line.replace(0, 12, stamp);
        TDataRec data = filledData();
        EXPECT_THROW(IdTelnetGet_Data(line, data), EConvertError) << stamp;
        // The stamp has to be converted before the first field is stored, or the record would mix
        // an old time with new values.
        EXPECT_EQ(data, filledData()) << stamp;
    }
}

// A cut-off line is refused whole: it would otherwise read its missing fields as 0 and show a running
// device as switched off.
TEST_F(MeasurementLine, ShortLineIsRefusedAndChangesNothing)
{
    // The cuts fall inside the stamp, right after it, after the first slot, after all slots, after
    // the voltage, before the aux bytes and one character before the end.
    for (const qsizetype length : {0, 11, 12, 16, 44, 48, 56, 59}) {
        TDataRec data = filledData();
        // Lengths 0 and 11 do not hold a full stamp either, yet the length message is expected, so
        // the width is checked before the stamp.
        EXPECT_EQ(convertErrorOf([&] { IdTelnetGet_Data(bytes(DataLine.substr(0, size_t(length))), data); }),
                  QStringLiteral("Measurement line too short: %1 of 60 characters.").arg(length));
        EXPECT_EQ(data, filledData()) << length;
    }
    TDataRec data = filledData();
    IdTelnetGet_Data(bytes(DataLine.substr(0, 60)), data);
    EXPECT_EQ(data.Aux2, 255) << "the full width is enough";
}

// ---- Events line --------------------------------------------------------------------------------

// kWh pairs low byte first; slots on 10100101; alarms; Inter1..Inter6.
const std::string_view EventsLine = "250314080509"
                                    "3412"
                                    "00FF"
                                    "FF00"
                                    "0100"
                                    "0001"
                                    "FFFF"
                                    "0000"
                                    "12G4"
                                    "A5"
                                    "01"
                                    "82"
                                    "F0"
                                    "0F"
                                    "01"
                                    "02"
                                    "10"
                                    "7F"
                                    "80"
                                    "FF"sv;

using EventsLineTest = PinnedYear;

TEST_F(EventsLineTest, FillsEveryFieldWithSwappedEnergyPairs)
{
    // 12 for the stamp, 8 x 4 for the energy counters and 11 x 2 for the state, alarm and Inter
    // bytes.
    ASSERT_EQ(EventsLine.size(), 66u);
    TEventsRec events = filledEvents();
    IdTelnetGet_Events(bytes(EventsLine), events);
    EXPECT_EQ(stampText(events.Time), QStringLiteral("2025.03.14 08:05:09"));
    // The line holds the two bytes of each counter in reverse: "3412" is 0x1234 and "0100" is 1.
    // The last field, "12G4", has a bad digit and reads 0.
    const qint32 kWh[8] = {0x1234, 0xFF00, 0x00FF, 0x0001, 0x0100, 0xFFFF, 0, 0};
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(events.kWh[slot], kWh[slot - 1]) << "slot " << slot;
    EXPECT_EQ(events.kWh[1], 4660);
    EXPECT_EQ(events.kWh[2], 65280);
    EXPECT_EQ(events.SlotState, 0xA5);
    EXPECT_EQ(events.HighAlarms, 0x01);
    EXPECT_EQ(events.LowAlarms, 0x82);
    // The slot alarm bytes F0 and 0F mirror each other, so high and low taken the wrong way round
    // would be noticed.
    EXPECT_EQ(events.SlotHighAlarms, 0xF0);
    EXPECT_EQ(events.SlotLowAlarms, 0x0F);
    const qint32 inter[6] = {1, 2, 16, 127, 128, 255};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(events.Inter[i], inter[i - 1]) << "Inter" << i;
}

TEST_F(EventsLineTest, SwappedPairsFollowTheHexFieldRules)
{
    // The pairs change places as characters, before the conversion, and the usual hex rules then
    // apply to the new order. "12A\0" is read as A, NUL, 1, 2 and gives 0xA; "\0\012" with the
    // digits last is read digits first and gives 0x12.
    struct
    {
        std::string_view field;
        qint32 value;
    } cases[] = {{"3412"sv, 4660},
                 {"00FF"sv, 65280},
                 {"ffff"sv, 65535},
                 {"G000"sv, 0},
                 {"000G"sv, 0},
                 // read as c2 c3 c0 c1, so a NUL in the second pair ends the field before the first
                 {"12\0\0"sv, 0},
                 {"12A\0"sv, 0xA},
                 {"\0\0\x31\x32"sv, 0x12}};
    for (const auto &c : cases) {
        QByteArray line = bytes(EventsLine);
        line.replace(12, 4, bytes(c.field));
        TEventsRec events = filledEvents();
        IdTelnetGet_Events(line, events);
        EXPECT_EQ(events.kWh[1], c.value) << c.field;
        // The next counter stays at its value from the intact line, so a bad field does not shift
        // or spoil its neighbour.
        EXPECT_EQ(events.kWh[2], 65280) << c.field;
    }
}

// Numeric fields never raise: a bad one becomes 0 and the rest of the line is still decoded. The
// untouched fields between the damaged ones show that.
TEST_F(EventsLineTest, BadByteFieldReadsZeroAndDecodingGoesOn)
{
    QByteArray line = bytes(EventsLine);
    // HighAlarms starts at 46, directly after SlotState at 44.
    line.replace(46, 2, "1Z");
    // Inter1 starts at 54. A NUL in front leaves no digits at all, so the 5 behind it is not seen
    // and the field is 0.
    line.replace(54, 2,
                 bytes("\0"
                       "5"sv));
    line.replace(58, 2, bytes("A\0"sv)); // Inter3: a NUL ends the field after its first digit
    line.replace(60, 2, "7-"); // Inter4
    TEventsRec events = filledEvents();
    IdTelnetGet_Events(line, events);
    EXPECT_EQ(events.HighAlarms, 0);
    EXPECT_EQ(events.LowAlarms, 0x82);
    EXPECT_EQ(events.Inter[1], 0);
    EXPECT_EQ(events.Inter[2], 2);
    EXPECT_EQ(events.Inter[3], 10);
    EXPECT_EQ(events.Inter[4], 0);
    EXPECT_EQ(events.Inter[5], 128);
}

TEST_F(EventsLineTest, ShortLineIsRefusedAndChangesNothing)
{
    // Cuts at nothing, after the stamp, after the counters, in the middle of the slot alarms,
    // before Inter1 and one character before the end.
    for (const qsizetype length : {0, 12, 44, 51, 54, 65}) {
        TEventsRec events = filledEvents();
        EXPECT_EQ(convertErrorOf(
                          [&] { IdTelnetGet_Events(bytes(EventsLine.substr(0, size_t(length))), events); }),
                  QStringLiteral("Events line too short: %1 of 66 characters.").arg(length));
        EXPECT_EQ(events, filledEvents()) << length;
    }
    TEventsRec events = filledEvents();
    IdTelnetGet_Events(bytes(EventsLine.substr(0, 66)), events);
    EXPECT_EQ(events.Inter[6], 255) << "the full width is enough";
}

TEST_F(EventsLineTest, BadStampChangesNothing)
{
    QByteArray line = bytes(EventsLine);
    // 30 February, on a line of full length, so that the width check passes and the stamp is what
    // fails.
    line.replace(0, 12, "250230080509");
    TEventsRec events = filledEvents();
    EXPECT_EQ(convertErrorOf([&] { IdTelnetGet_Events(line, events); }), QStringLiteral("Invalid date"));
    EXPECT_EQ(events, filledEvents());
}

// ---- Settings line ------------------------------------------------------------------------------

// A 536-character settings line put together field by field at the positions the device uses.
class SettLineBuilder
{
public:
    // Zeros make every numeric field a valid 0, but a stamp of zeros is no date, and a pair "00"
    // in a text is a NUL character. So the stamp gets a real date and the texts, from 320 up to
    // 511, are filled with blanks, written as "20".
    SettLineBuilder()
        : m_line(536, '0')
    {
        put(0, "250314080509");
        for (qsizetype pos = 320; pos < 512; pos += 2)
            put(pos, "20");
    }
    // Overwrites in place with text of the same length, so later positions stay where they are.
    // Returning the builder lets calls be chained; a later put wins over an earlier one at the
    // same position.
    SettLineBuilder &put(qsizetype pos, std::string_view text)
    {
        m_line.replace(pos, qsizetype(text.size()), bytes(text));
        return *this;
    }
    // Pads to four digits but does not cut: a value above FFFF would write a fifth digit into the
    // next field.
    SettLineBuilder &hex4(qsizetype pos, int value)
    {
        return put(pos, QByteArray::number(value, 16).toUpper().rightJustified(4, '0').toStdString());
    }
    SettLineBuilder &hex2(qsizetype pos, int value)
    {
        return put(pos, QByteArray::number(value, 16).toUpper().rightJustified(2, '0').toStdString());
    }
    // Each character takes two hex digits, so character j goes to pos + 2 * j: 'L' becomes "4C".
    // The cast to unsigned char keeps codes above 7F from turning negative.
    SettLineBuilder &text(qsizetype pos, std::string_view characters)
    {
        for (size_t j = 0; j < characters.size(); ++j)
            hex2(pos + 2 * qsizetype(j), static_cast<unsigned char>(characters[j]));
        return *this;
    }
    // Catches a put that ran past the end and made the line longer. EXPECT is used because ASSERT
    // cannot return from a function that has a result.
    QByteArray line() const
    {
        EXPECT_EQ(m_line.size(), 536);
        return m_line;
    }

private:
    QByteArray m_line;
};

// Every field with a value of its own, so that a field read from the wrong place shows.
SettLineBuilder distinctSettings()
{
    SettLineBuilder b;
    b.hex2(12, 0xA5);
    // Slot fields are laid out in groups. Soft start and master/slave follow each other four
    // characters apart, while minimum and maximum alternate and so repeat every eight: slot 3 has
    // its lowest temperature at 78 + 16 = 94 and its highest at 98.
    for (int s = 1; s <= 8; ++s) {
        b.hex4(14 + 4 * (s - 1), 10 + s);
        b.hex4(46 + 4 * (s - 1), 0x96 + s);
        b.hex4(78 + 8 * (s - 1), 200 + s);
        b.hex4(82 + 8 * (s - 1), 300 + s);
        b.hex4(150 + 8 * (s - 1), 400 + s);
        b.hex4(154 + 8 * (s - 1), 500 + s);
        b.hex4(222 + 8 * (s - 1), 600 + s);
        b.hex4(226 + 8 * (s - 1), 700 + s);
        // Eight characters per name, so each takes 16 positions; the eighth name ends at 447,
        // right before the PDU name.
        b.text(320 + 16 * (s - 1), std::string("LAMP") + char('0' + s) + "   ");
        b.hex2(516 + 2 * (s - 1), 0x30 + s);
    }
    // The limits of the whole PDU follow the eight slot pairs of the same quantity: the slot
    // temperatures end at 141, these two take 142 to 149, and the slot humidities begin at 150.
    b.hex4(142, 111).hex4(146, 222);
    b.hex4(214, 333).hex4(218, 444);
    b.hex4(286, 555).hex4(290, 666);
    b.hex4(294, 180).hex4(298, 250);
    b.hex4(302, 1);
    // The three deltas each have their own number, so two of them read in the wrong order cannot
    // pass.
    b.hex4(306, 15).hex4(310, 25).hex4(314, 35);
    b.hex2(318, 0x3C);
    b.text(448, "PDU-01  ");
    b.text(464, "Hello from the device!!!");
    b.hex2(512, 0x11).hex2(514, 0x22);
    b.hex2(532, 0x44);
    b.hex2(534, 0x0A);
    return b;
}

using SettingsLine = PinnedYear;

// Compares against the numbers set in distinctSettings, starting from a prefilled record so that a
// skipped field is noticed too.
TEST_F(SettingsLine, FillsEveryFieldFromItsPosition)
{
    TSettRec sett = filledSettings();
    IdTelnetGet_Sett(distinctSettings().line(), sett);
    EXPECT_EQ(stampText(sett.Time), QStringLiteral("2025.03.14 08:05:09"));
    EXPECT_EQ(sett.SlotOnOff, 0xA5);
    for (int s = 1; s <= 8; ++s) {
        // Adds the slot number to the failures inside the loop.
        SCOPED_TRACE(s);
        EXPECT_EQ(sett.SoftStart[s], 10 + s);
        // 0x96 is 150, so slot 1 holds 151: a threshold value, clear of the special values 0 and
        // 1.
        EXPECT_EQ(sett.MasterSlave[s], 0x96 + s);
        EXPECT_EQ(sett.ThermMin[s], 200 + s);
        EXPECT_EQ(sett.ThermMax[s], 300 + s);
        EXPECT_EQ(sett.HumMin[s], 400 + s);
        EXPECT_EQ(sett.HumMax[s], 500 + s);
        EXPECT_EQ(sett.CurMin[s], 600 + s);
        EXPECT_EQ(sett.CurMax[s], 700 + s);
        EXPECT_EQ(sett.SlotName[s].toString(), QStringLiteral("LAMP%1   ").arg(s));
        EXPECT_EQ(sett.OffC[s], 0x30 + s);
    }
    EXPECT_EQ(sett.PDUTempMin, 111);
    EXPECT_EQ(sett.PDUTempMax, 222);
    EXPECT_EQ(sett.PDUHumMin, 333);
    EXPECT_EQ(sett.PDUHumMax, 444);
    EXPECT_EQ(sett.PDUCurMin, 555);
    EXPECT_EQ(sett.PDUCurMax, 666);
    EXPECT_EQ(sett.PDUVoltMin, 180);
    EXPECT_EQ(sett.PDUVoltMax, 250);
    // The field holds 0001; a number other than 0 counts as true.
    EXPECT_TRUE(sett.PDUUnits);
    EXPECT_EQ(sett.DeltaTemperature, 15) << "characters 306..309";
    EXPECT_EQ(sett.DeltaHumidity, 25) << "characters 310..313";
    EXPECT_EQ(sett.DeltaMasterSlave, 35);
    EXPECT_EQ(sett.LCDShow, 0x3C);
    EXPECT_EQ(sett.PDUName.toString(), QStringLiteral("PDU-01  "));
    EXPECT_EQ(sett.LCDMessage.toString(), QStringLiteral("Hello from the device!!!"));
    EXPECT_EQ(sett.Var1, 0x11);
    EXPECT_EQ(sett.Var2, 0x22);
    EXPECT_EQ(sett.OffV, 0x44);
    EXPECT_EQ(sett.Firmware, 10);
}

TEST_F(SettingsLine, NamesKeepTheirFullLengthWithBlanksAndNuls)
{
    // The second name is L, a, m, p, NUL, 2, NUL, NUL, in lower-case hex. In a text the pair "00"
    // is an ordinary character and ends nothing, unlike a raw NUL in a numeric field.
    const QByteArray line =
            SettLineBuilder().put(320, "4C414D5031202020").put(336, "4c616d7000320000").line();
    TSettRec sett;
    IdTelnetGet_Sett(line, sett);
    EXPECT_EQ(sett.SlotName[1].toString(), QStringLiteral("LAMP1   "));
    EXPECT_EQ(sett.SlotName[2].size(), 8);
    // Compared as bytes with an explicit length, because a comparison that stopped at the first
    // NUL would miss the 2 behind it.
    EXPECT_EQ(sett.SlotName[2].toByteArray(),
              bytes("Lamp\0"
                    "2\0\0"sv));
    // Never set here, so it shows the blanks of the builder: a blank name is eight blanks, not an
    // empty string.
    EXPECT_EQ(sett.SlotName[3].toString(), QStringLiteral("        "));
    EXPECT_EQ(sett.LCDMessage.size(), 24);
}

TEST_F(SettingsLine, NumericFieldRules)
{
    // The flag follows the hex rules first and is then compared with 0. "00G0" is not a number,
    // becomes 0 and so gives false, while "1\0\0\0" is 1 and gives true.
    struct
    {
        std::string_view field;
        bool units;
    } unitCases[] = {{"0000"sv, false},
                     {"0001"sv, true},
                     {"FFFF"sv, true},
                     {"00G0"sv, false},
                     {"1\0\0\0"sv, true},
                     {"\0"
                      "001"sv,
                      false}};
    for (const auto &c : unitCases) {
        TSettRec sett = filledSettings();
        IdTelnetGet_Sett(distinctSettings().put(302, c.field).line(), sett);
        EXPECT_EQ(sett.PDUUnits, c.units) << c.field;
    }

    TSettRec sett;
    // Sixteen characters at 46 fill the master/slave fields of slots 1 to 4 at once. The "0x12" at
    // 14 shows that a prefix is refused in this line too, leaving soft start at 0.
    IdTelnetGet_Sett(SettLineBuilder().put(46, "000000010096FFFF").put(14, "0x12").line(), sett);
    EXPECT_EQ(sett.MasterSlave[1], 0) << "slave";
    EXPECT_EQ(sett.MasterSlave[2], 1) << "no function";
    EXPECT_EQ(sett.MasterSlave[3], 150) << "master at 1.50 A";
    EXPECT_EQ(sett.MasterSlave[4], 65535);
    EXPECT_EQ(sett.SoftStart[1], 0);
}

TEST_F(SettingsLine, BadTextPairStopsDecodingThere)
{
    // The third character of the slot-3 name is "G1".
    const QByteArray line = distinctSettings().put(352 + 4, "G1").line();
    // Prefilled, because the test has to tell fields written before the error from those never
    // reached. Slot 3's name begins at 320 + 2 * 16 = 352, and its third pair lies 4 further on.
    TSettRec sett = filledSettings();
    EXPECT_EQ(convertErrorOf([&] { IdTelnetGet_Sett(line, sett); }),
              QStringLiteral("\"$G1\" is an invalid integer"));
    // Before the pair: new values.
    EXPECT_EQ(sett.LCDShow, 0x3C);
    // The numeric fields in front of the texts are already stored when the error is raised, so
    // unlike a bad stamp, a bad text pair leaves the record partly updated.
    EXPECT_EQ(sett.CurMax[8], 708);
    EXPECT_EQ(sett.SlotName[1].toString(), QStringLiteral("LAMP1   "));
    EXPECT_EQ(sett.SlotName[2].toString(), QStringLiteral("LAMP2   "));
    // The name is emptied and then filled character by character, so the old name is gone and the
    // two good pairs remain.
    EXPECT_EQ(sett.SlotName[3].toString(), QStringLiteral("LA")) << "the characters appended so far";
    // After it: the previous values.
    const TSettRec previous = filledSettings();
    for (int s = 4; s <= 8; ++s) {
        EXPECT_EQ(sett.SlotName[s], previous.SlotName[s]) << s;
        EXPECT_EQ(sett.OffC[s], previous.OffC[s]) << s;
    }
    EXPECT_EQ(sett.PDUName, previous.PDUName);
    EXPECT_EQ(sett.LCDMessage, previous.LCDMessage);
    // 7777 and 77 are the values from filledSettings. The bytes behind the texts are not decoded
    // any more, although they are intact in the line.
    EXPECT_EQ(sett.Var1, 7777);
    EXPECT_EQ(sett.Var2, 7777);
    EXPECT_EQ(sett.OffV, 77);
    EXPECT_EQ(sett.Firmware, 7777);
}

TEST_F(SettingsLine, TextPairErrorsNameTheTwoCharacters)
{
    // Text pairs are stricter than numeric fields: a blank, a sign or a NUL raises an error where
    // a numeric field would settle for a value. The positions are the first pair of the PDU name,
    // the first and the last pair of the message, and the first pair of slot 1's name.
    struct
    {
        qsizetype pos;
        std::string_view pair;
        QString message;
    } cases[] = {
            {448, "4G"sv, QStringLiteral("\"$4G\" is an invalid integer")},
            {464, " 4"sv, QStringLiteral("\"$ 4\" is an invalid integer")},
            {510, "-1"sv, QStringLiteral("\"$-1\" is an invalid integer")},
            {320, "4\0"sv, QStringLiteral("\"$4") + QChar(0) + QStringLiteral("\" is an invalid integer")},
    };
    for (const auto &c : cases) {
        TSettRec sett;
        EXPECT_EQ(
                convertErrorOf([&] { IdTelnetGet_Sett(SettLineBuilder().put(c.pos, c.pair).line(), sett); }),
                c.message)
                << c.pos;
    }
}

// Settings lines have no width check of their own; a short one fails when the first text pair it
// lacks is converted, and the message shows what was left of that pair.
TEST_F(SettingsLine, ShortLineFailsOnTheMissingTextPair)
{
    const QByteArray full = distinctSettings().line();
    // At 12 the texts are missing entirely, and at 400 the line ends exactly where slot 6's name
    // begins, so the pair is empty. At 401 the "4" of "4C" is left, and at 511 the "2" of the last
    // "21", an exclamation mark.
    struct
    {
        qsizetype length;
        QString message;
    } cases[] = {{12, QStringLiteral("\"$\" is an invalid integer")},
                 {400, QStringLiteral("\"$\" is an invalid integer")},
                 {401, QStringLiteral("\"$4\" is an invalid integer")},
                 {511, QStringLiteral("\"$2\" is an invalid integer")}};
    for (const auto &c : cases) {
        TSettRec sett = filledSettings();
        EXPECT_EQ(convertErrorOf([&] { IdTelnetGet_Sett(full.left(c.length), sett); }), c.message)
                << c.length;
        // The stamp is complete in all four cases and is stored before the texts are reached.
        EXPECT_EQ(stampText(sett.Time), QStringLiteral("2025.03.14 08:05:09")) << c.length;
        EXPECT_EQ(sett.Firmware, 7777) << c.length;
    }
    // Cut at 400: every numeric field before the texts read 0 or its value; slot 6's name is empty.
    TSettRec sett = filledSettings();
    EXPECT_THROW(IdTelnetGet_Sett(full.left(400), sett), EConvertError);
    // Slot 5 occupies 384 to 399 and is complete. Slot 6 was emptied before its first pair failed,
    // and slot 7 was never started.
    EXPECT_EQ(sett.SlotName[5].toString(), QStringLiteral("LAMP5   "));
    EXPECT_TRUE(sett.SlotName[6].isEmpty());
    EXPECT_EQ(sett.SlotName[7].toString(), QStringLiteral("previous"));

    // Only the stamp: numeric fields read 0 up to the first text character.
    sett = filledSettings();
    EXPECT_THROW(IdTelnetGet_Sett(full.left(12), sett), EConvertError);
    EXPECT_EQ(sett.SlotOnOff, 0);
    EXPECT_EQ(sett.CurMax[8], 0);
    EXPECT_EQ(sett.LCDShow, 0);
    EXPECT_FALSE(sett.PDUUnits);
}

// Once the last text pair at 510 has been read, nothing can raise any more: missing bytes read as
// 0, and the call returns normally.
TEST_F(SettingsLine, ShortLineAfterTheTextsReadsZeroes)
{
    const QByteArray full = distinctSettings().line();
    TSettRec sett = filledSettings();
    IdTelnetGet_Sett(full.left(512), sett);
    EXPECT_EQ(sett.LCDMessage.toString(), QStringLiteral("Hello from the device!!!"));
    EXPECT_EQ(sett.Var1, 0);
    EXPECT_EQ(sett.OffC[1], 0);
    EXPECT_EQ(sett.Firmware, 0);

    sett = filledSettings();
    IdTelnetGet_Sett(full.left(535), sett);
    // OffV takes 532 and 533 and is still whole when just the last character is cut.
    EXPECT_EQ(sett.OffV, 0x44);
    EXPECT_EQ(sett.Firmware, 0) << "one of its two characters is missing";

    sett = filledSettings();
    IdTelnetGet_Sett(full + "trailing", sett);
    EXPECT_EQ(sett.Firmware, 10) << "characters past 535 are ignored";
}

TEST_F(SettingsLine, BadTimeStampLeavesTheRecordUnchanged)
{
    TSettRec sett = filledSettings();
    // Month 13 in an otherwise good line. The stamp comes first, so no other field has been
    // written yet.
    EXPECT_EQ(convertErrorOf([&] { IdTelnetGet_Sett(distinctSettings().put(0, "251314").line(), sett); }),
              QStringLiteral("Invalid date"));
    EXPECT_EQ(sett, filledSettings());
}

TEST_F(SettingsLine, ReplayOfAnArchivedRowGivesTheSameRecord)
{
    // An archived settings row is kept as text and decoded again later; the bytes round-trip.
    const QByteArray line = distinctSettings().line();
    // Both start as fresh records, so a difference can only come from the bytes that were decoded.
    TSettRec live;
    TSettRec replayed;
    IdTelnetGet_Sett(line, live);
    // Latin-1 maps each byte to the character with the same code, so the text form loses nothing
    // and StrToByte can turn it back into the same line.
    IdTelnetGet_Sett(StrToByte(QString::fromLatin1(line)), replayed);
    EXPECT_EQ(live, replayed);
}

} // namespace
