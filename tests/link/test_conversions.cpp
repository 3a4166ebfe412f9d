/*
 * Checks the conversions between numbers and their display texts, along with the sums, record
 * copies and dotted addresses built on them. The larger groups are table-driven: a case struct
 * holds input and expected result, its PrintTo describes the row in failure output, and one
 * parameterised test runs the rows. Failures are compared by text, with convertErrorOf catching
 * what a call raises and invalidInteger building the expectation for the offending part. After the
 * tables, round-trip loops feed forward results into the reverse functions over the ranges where
 * both agree. Each test builds its own data, so the order of running does not matter.
 */
#include "Conversions.h"
#include "DecoderTestKit.h"
#include "Errors.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace DecoderTestKit;

namespace {

// ---- The run time's integer reading -------------------------------------------------------------

struct IntegerCase
{
    // Read as Latin-1, and also the text that the error must quote when the row does not read.
    const char *text;
    bool reads;
    // Compared only when the row reads; the 0 in failing rows is a filler.
    qint32 value;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntegerCase. Without it a failing row would be dumped as raw bytes.
void PrintTo(const IntegerCase &c, std::ostream *os)
{
    *os << printable(c.text);
    if (c.reads)
        *os << " reads " << c.value;
    else
        *os << " fails";
}

class IntegerReading : public ::testing::TestWithParam<IntegerCase>
{
};

// Runs both entry points on one text, so they cannot drift apart: where TryStrToInt returns false,
// StrToInt must raise, and where one reads, the other gives the same number.
TEST_P(IntegerReading, ReadsOrFailsWithTheText)
{
    const IntegerCase &c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    // No reading row expects -99, so a failed call that wrote 0 or a half-read number would be
    // noticed.
    qint32 value = -99;
    EXPECT_EQ(TryStrToInt(text, value), c.reads);
    if (c.reads) {
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(StrToInt(text), c.value);
    } else {
        EXPECT_EQ(value, -99) << "a failed reading leaves the value alone";
        EXPECT_EQ(convertErrorOf([&] { StrToInt(text); }), invalidInteger(c.text));
    }
}

// Leading blanks, one sign and leading zeros are accepted, while a trailing blank, an inner blank
// or any other character fails the whole text: "  12" gives 12 but "12 " fails. The limits are
// those of 32 bits, so 2147483647 reads and 2147483648 fails instead of wrapping. The lowest value
// is written as -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int before
// the minus is applied.
INSTANTIATE_TEST_SUITE_P(Table, IntegerReading,
                         ::testing::Values(IntegerCase {"0", true, 0}, IntegerCase {"42", true, 42},
                                           IntegerCase {"007", true, 7}, IntegerCase {"  12", true, 12},
                                           IntegerCase {"+7", true, 7}, IntegerCase {"-7", true, -7},
                                           IntegerCase {" -30", true, -30},
                                           IntegerCase {"2147483647", true, 2147483647},
                                           IntegerCase {"-2147483648", true, -2147483647 - 1},
                                           IntegerCase {"2147483648", false, 0},
                                           IntegerCase {"99999999999", false, 0}, IntegerCase {"", false, 0},
                                           IntegerCase {" ", false, 0}, IntegerCase {"-", false, 0},
                                           IntegerCase {"12 ", false, 0}, IntegerCase {"1 2", false, 0},
                                           IntegerCase {"30 days", false, 0}, IntegerCase {"0x10", false, 0},
                                           IntegerCase {"1e3", false, 0}, IntegerCase {"1.5", false, 0}),
                         CaseNames());

// Spells out the class name and the whole message, quotes included, where the tables go through
// the test kit's helpers. The parameterised rows register under Table/IntegerReading, so this
// plain test can share the suite name without using the fixture.
TEST(IntegerReading, ErrorIsAConversionError)
{
    try {
        StrToInt(u"abc");
        // Reached only if StrToInt returns; without it a call that raised nothing would pass the
        // test.
        FAIL() << "no error";
    } catch (const KeltaError &error) {
        EXPECT_EQ(error.ClassName(), QStringLiteral("EConvertError"));
        EXPECT_EQ(error.Message(), QStringLiteral("\"abc\" is an invalid integer"));
    }
}

// ---- Forward conversions ------------------------------------------------------------------------

struct ForwardCase
{
    // A plain function pointer, so one table can hold every forward function; name exists because
    // the pointer itself cannot be printed usefully.
    QString (*convert)(qint32);
    const char *name;
    qint32 value;
    const char *text;
};

void PrintTo(const ForwardCase &c, std::ostream *os)
{
    *os << c.name << " of " << c.value << " gives " << printable(c.text);
}

class Forward : public ::testing::TestWithParam<ForwardCase>
{
};

TEST_P(Forward, GivesTheValueText)
{
    const ForwardCase &c = GetParam();
    EXPECT_EQ(c.convert(c.value), QString::fromLatin1(c.text)) << c.name << "(" << c.value << ")";
}

// Widths are minimums, not limits: 55 becomes "05.5[C]" while 1234 grows to "123.4[C]", and 6000
// seconds becomes 100 minutes. A minus stands before the padded digits, as in "-005[V]" for -5.
// Zero is a word for some functions and a number for others: MS_Convert gives "SLAVE" for 0 and
// "none" for 1, so its first numeric text is "0.02[A]" for 2, while VoltConvert writes 0 as
// "000[V]".
INSTANTIATE_TEST_SUITE_P(Table, Forward,
                         ::testing::Values(ForwardCase {ValToMinSec, "ValToMinSec", 0, "00\"00'"},
                                           ForwardCase {ValToMinSec, "ValToMinSec", 59, "00\"59'"},
                                           ForwardCase {ValToMinSec, "ValToMinSec", 75, "01\"15'"},
                                           ForwardCase {ValToMinSec, "ValToMinSec", 5999, "99\"59'"},
                                           ForwardCase {ValToMinSec, "ValToMinSec", 6000, "100\"00'"},
                                           ForwardCase {ValToMinSec, "ValToMinSec", -75, "-01\"15'"},
                                           ForwardCase {MS_Convert, "MS_Convert", 0, "SLAVE"},
                                           ForwardCase {MS_Convert, "MS_Convert", 1, "none"},
                                           ForwardCase {MS_Convert, "MS_Convert", 2, "0.02[A]"},
                                           ForwardCase {MS_Convert, "MS_Convert", 150, "1.50[A]"},
                                           ForwardCase {MS_Convert, "MS_Convert", 12345, "123.45[A]"},
                                           ForwardCase {MS_Convert, "MS_Convert", 65535, "655.35[A]"},
                                           ForwardCase {MS_Convert, "MS_Convert", -150, "-1.50[A]"},
                                           ForwardCase {Term_Convert, "Term_Convert", 0, "none"},
                                           ForwardCase {Term_Convert, "Term_Convert", 1, "00.1[C]"},
                                           ForwardCase {Term_Convert, "Term_Convert", 55, "05.5[C]"},
                                           ForwardCase {Term_Convert, "Term_Convert", 235, "23.5[C]"},
                                           ForwardCase {Term_Convert, "Term_Convert", 999, "99.9[C]"},
                                           ForwardCase {Term_Convert, "Term_Convert", 1234, "123.4[C]"},
                                           ForwardCase {Term_Convert, "Term_Convert", -55, "-05.5[C]"},
                                           ForwardCase {Hum_Convert, "Hum_Convert", 0, "none"},
                                           ForwardCase {Hum_Convert, "Hum_Convert", 5, "00.5[%]"},
                                           ForwardCase {Hum_Convert, "Hum_Convert", 433, "43.3[%]"},
                                           ForwardCase {Curr_Convert, "Curr_Convert", 0, "none"},
                                           ForwardCase {Curr_Convert, "Curr_Convert", 5, "0.05[A]"},
                                           ForwardCase {Curr_Convert, "Curr_Convert", 100, "1.00[A]"},
                                           ForwardCase {Curr_Convert, "Curr_Convert", 12340, "123.40[A]"},
                                           ForwardCase {VoltConvert, "VoltConvert", 0, "000[V]"},
                                           ForwardCase {VoltConvert, "VoltConvert", 5, "005[V]"},
                                           ForwardCase {VoltConvert, "VoltConvert", 230, "230[V]"},
                                           ForwardCase {VoltConvert, "VoltConvert", 1234, "1234[V]"},
                                           ForwardCase {VoltConvert, "VoltConvert", -5, "-005[V]"}),
                         CaseNames());

// The arguments are the scaled value, the number of decimals and the least number of integer
// digits: 55 with 1 and 2 gives "05.5". With 0 decimals no point is written, and a number longer
// than the minimum is kept whole.
TEST(FormatFixed, PatternsOfTheWindow)
{
    EXPECT_EQ(formatFixed(150, 2, 1), QStringLiteral("1.50"));
    EXPECT_EQ(formatFixed(5, 2, 1), QStringLiteral("0.05"));
    EXPECT_EQ(formatFixed(55, 1, 2), QStringLiteral("05.5"));
    EXPECT_EQ(formatFixed(5, 0, 3), QStringLiteral("005"));
    EXPECT_EQ(formatFixed(350, 0, 4), QStringLiteral("0350"));
    EXPECT_EQ(formatFixed(12345, 0, 2), QStringLiteral("12345"));
    EXPECT_EQ(formatFixed(-5, 2, 1), QStringLiteral("-0.05"));
    // The magnitude of this value is one more than qint64 can hold, so simply negating it before
    // formatting would overflow.
    EXPECT_EQ(formatFixed(std::numeric_limits<qint64>::min(), 0, 1), QStringLiteral("-9223372036854775808"));
}

// ---- Reverse conversions ------------------------------------------------------------------------

struct ReverseCase
{
    qint32 (*convert)(const QString &);
    const char *name;
    // Held as a QString because the reverse functions take one, which saves a conversion in each
    // call.
    QString text;
    qint32 value;
    const char *errorText; // nullptr: reads; else the %s of the conversion error
};

void PrintTo(const ReverseCase &c, std::ostream *os)
{
    *os << c.name << " of " << printable(c.text.toStdString());
    // Tests the pointer, not the content: an empty errorText still means failure, with an empty
    // text quoted in the error.
    if (c.errorText)
        *os << " fails on " << printable(c.errorText);
    else
        *os << " gives " << c.value;
}

class Reverse : public ::testing::TestWithParam<ReverseCase>
{
};

// For a failing row it is the quoted part that is compared, not just the fact of an error, which
// pins down which characters the function tried to read and which part it read first.
TEST_P(Reverse, ReadsTheValueOrRaises)
{
    const ReverseCase &c = GetParam();
    if (!c.errorText) {
        EXPECT_EQ(c.convert(c.text), c.value) << c.name << "(" << c.text.toStdString() << ")";
    } else {
        EXPECT_EQ(convertErrorOf([&] { c.convert(c.text); }), invalidInteger(c.errorText))
                << c.name << "(" << c.text.toStdString() << ")";
    }
}

// MinSecToVal reads by position, characters 1-2 as minutes and 4-5 as seconds. So "100"00'" takes
// 10 as minutes and then fails on the quote and the 0 that follows. Seconds above 59 still count,
// 1 * 60 + 75 = 135, but 99 * 60 + 60 = 6000 gives 0. HT_Revert joins characters 1, 2 and 4:
// "23.5[C]" gives 235, and "100.0[C]" fails on "10.". It accepts either unit. Blanked captions
// raise instead of giving 0.
INSTANTIATE_TEST_SUITE_P(
        Table, Reverse,
        ::testing::Values(ReverseCase {MinSecToVal, "MinSecToVal", u"00\"00'"_s, 0, nullptr},
                          ReverseCase {MinSecToVal, "MinSecToVal", u"01\"15'"_s, 75, nullptr},
                          ReverseCase {MinSecToVal, "MinSecToVal", u"99\"59'"_s, 5999, nullptr},
                          ReverseCase {MinSecToVal, "MinSecToVal", u"99\"60'"_s, 0, nullptr},
                          ReverseCase {MinSecToVal, "MinSecToVal", u"01\"75'"_s, 135, nullptr},
                          ReverseCase {MinSecToVal, "MinSecToVal", u"100\"00'"_s, 0, "\"0"},
                          ReverseCase {MinSecToVal, "MinSecToVal", u"ab\"00'"_s, 0, "ab"},
                          ReverseCase {MinSecToVal, "MinSecToVal", u"01\"x5'"_s, 0, "x5"},
                          ReverseCase {MinSecToVal, "MinSecToVal", u"--\"--'"_s, 0, "--"},
                          ReverseCase {MinSecToVal, "MinSecToVal", u"01\""_s, 0, ""},
                          ReverseCase {MS_ReConvert, "MS_ReConvert", u"SLAVE"_s, 0, nullptr},
                          ReverseCase {MS_ReConvert, "MS_ReConvert", u"none"_s, 1, nullptr},
                          ReverseCase {MS_ReConvert, "MS_ReConvert", u"0.02[A]"_s, 2, nullptr},
                          ReverseCase {MS_ReConvert, "MS_ReConvert", u"1.50[A]"_s, 150, nullptr},
                          ReverseCase {MS_ReConvert, "MS_ReConvert", u"Slave"_s, 0, ""},
                          ReverseCase {MS_ReConvert, "MS_ReConvert", u"----[A]"_s, 0, ""},
                          ReverseCase {HT_Revert, "HT_Revert", u"none"_s, 0, nullptr},
                          ReverseCase {HT_Revert, "HT_Revert", u"00.1[C]"_s, 1, nullptr},
                          ReverseCase {HT_Revert, "HT_Revert", u"23.5[C]"_s, 235, nullptr},
                          ReverseCase {HT_Revert, "HT_Revert", u"05.5[%]"_s, 55, nullptr},
                          ReverseCase {HT_Revert, "HT_Revert", u"99.9[%]"_s, 999, nullptr},
                          ReverseCase {HT_Revert, "HT_Revert", u"100.0[C]"_s, 0, "10."},
                          ReverseCase {HT_Revert, "HT_Revert", u"--.-[C]"_s, 0, "---"},
                          ReverseCase {CurrRConvert, "CurrRConvert", u"none"_s, 0, nullptr},
                          ReverseCase {CurrRConvert, "CurrRConvert", u"0.05[A]"_s, 5, nullptr},
                          ReverseCase {CurrRConvert, "CurrRConvert", u"12.34[A]"_s, 1234, nullptr},
                          ReverseCase {CurrRConvert, "CurrRConvert", u"----[A]"_s, 0, ""},
                          ReverseCase {VoltRConvert, "VoltRConvert", u"230[V]"_s, 230, nullptr},
                          ReverseCase {VoltRConvert, "VoltRConvert", u"000[V]"_s, 0, nullptr},
                          ReverseCase {VoltRConvert, "VoltRConvert", u"none"_s, 0, ""},
                          ReverseCase {VoltRConvert, "VoltRConvert", u"----[V]"_s, 0, ""}),
        CaseNames());

// ---- Round trips --------------------------------------------------------------------------------

TEST(RoundTrip, CurrentAndMasterSlaveOverTheWholeFieldRange)
{
    // ASSERT stops at the first mismatch; EXPECT could report tens of thousands of failures from
    // one fault.
    for (qint32 value = 0; value <= 65535; ++value) {
        ASSERT_EQ(CurrRConvert(Curr_Convert(value)), value);
        ASSERT_EQ(MS_ReConvert(MS_Convert(value)), value);
    }
    EXPECT_EQ(CurrRConvert(Curr_Convert(524280)), 524280) << "the PDU current of eight full slots";
}

// Both forward functions share HT_Revert. The range ends at 999 because 1000 needs three integer
// digits, "100.0", which the fixed positions of HT_Revert cannot read.
TEST(RoundTrip, TemperatureAndHumidityFrom0To999)
{
    for (qint32 value = 0; value <= 999; ++value) {
        ASSERT_EQ(HT_Revert(Term_Convert(value)), value);
        ASSERT_EQ(HT_Revert(Hum_Convert(value)), value);
    }
}

// 5999 is 99 minutes 59 seconds, the last value with two-digit minutes; 6000 is written with
// three, which MinSecToVal rejects.
TEST(RoundTrip, MinutesAndSecondsFrom0To5999)
{
    for (qint32 value = 0; value <= 5999; ++value)
        ASSERT_EQ(MinSecToVal(ValToMinSec(value)), value);
}

TEST(RoundTrip, VoltageFrom0To65535)
{
    for (qint32 value = 0; value <= 65535; ++value)
        ASSERT_EQ(VoltRConvert(VoltConvert(value)), value);
}

// Eight bits hold exactly 0 to 255. Above that IntToBin drops the high bits and the value could
// not come back.
TEST(RoundTrip, EightBitTextsFrom0To255)
{
    for (qint32 value = 0; value <= 255; ++value)
        ASSERT_EQ(BinToInt(IntToBin(value, 8)), value);
}

// ---- Bit texts ----------------------------------------------------------------------------------

TEST(BitTexts, IntToBinPutsTheMostSignificantBitFirst)
{
    EXPECT_EQ(IntToBin(5, 8), QStringLiteral("00000101"));
    EXPECT_EQ(IntToBin(0, 8), QStringLiteral("00000000"));
    // A negative value gives all zeros, not its two's complement pattern, so it cannot be told
    // from 0 in the text.
    EXPECT_EQ(IntToBin(-3, 8), QStringLiteral("00000000"));
    EXPECT_EQ(IntToBin(255, 8), QStringLiteral("11111111"));
    EXPECT_EQ(IntToBin(128, 8), QStringLiteral("10000000"));
    EXPECT_EQ(IntToBin(256 + 5, 8), QStringLiteral("00000101")) << "bits above the width are ignored";
    EXPECT_EQ(IntToBin(5, 3), QStringLiteral("101"));
    // Width 0 gives an empty text; QString equality does not distinguish null from empty.
    EXPECT_EQ(IntToBin(5, 0), QString());
}

// An unknown character still takes up a bit position and counts as 0 there: "1x1" reads as 101,
// which is 5, and "0001x" as 00010, which is 2.
TEST(BitTexts, BinToIntReadsOnesAndIgnoresEverythingElse)
{
    EXPECT_EQ(BinToInt(QStringLiteral("00000101")), 5);
    EXPECT_EQ(BinToInt(QString()), 0);
    EXPECT_EQ(BinToInt(QStringLiteral("00000000")), 0);
    EXPECT_EQ(BinToInt(QStringLiteral("1x1")), 5);
    EXPECT_EQ(BinToInt(QStringLiteral("0001x")), 2);
    EXPECT_EQ(BinToInt(QStringLiteral("11111111")), 255);
    // Thirty-one ones fill the positive range of qint32. With 32 characters, the leading one would
    // land on the sign bit.
    EXPECT_EQ(BinToInt(QString(31, QLatin1Char('1'))), 2147483647);
    EXPECT_EQ(BinToInt(QLatin1Char('1') + QString(31, QLatin1Char('0'))), 0)
            << "a one beyond 31 bits is dropped instead of overflowing";
}

// ---- Currents, power, master slot ---------------------------------------------------------------

TEST(Power, PduCurrentIsTheSumOfTheSlots)
{
    // SlotCurrent is indexed from 1 to 8, and all eight are filled before the first sum.
    TDataRec data;
    for (int slot = 1; slot <= 8; ++slot)
        data.SlotCurrent[slot] = 65535;
    // Eight full slots give 524280, beyond 16 bits, so the sum needs a wider type than a single
    // slot field.
    EXPECT_EQ(WyliczPDUCurrent(data), 8 * 65535);
    data.SlotCurrent[3] = 0;
    EXPECT_EQ(WyliczPDUCurrent(data), 7 * 65535);
}

// The result is voltage times current divided by 100, since currents are in hundredths: 230 * 125
// / 100 = 287.5. A tie goes to the even neighbour, so 287.5 gives 288 but 264.5 gives 264. The
// pairs 249 and 251 around 250 show that only the exact half is treated this way.
TEST(Power, RoundsToTheNearestWithTiesToEven)
{
    EXPECT_EQ(WyliczVA(230, 125), 288); // 287.5
    EXPECT_EQ(WyliczVA(230, 115), 264); // 264.5
    EXPECT_EQ(WyliczVA(230, 152), 350); // 349.6
    EXPECT_EQ(WyliczVA(1, 50), 0); // 0.5
    EXPECT_EQ(WyliczVA(1, 150), 2); // 1.5
    EXPECT_EQ(WyliczVA(1, 250), 2); // 2.5
    EXPECT_EQ(WyliczVA(1, 249), 2);
    EXPECT_EQ(WyliczVA(1, 251), 3);
    EXPECT_EQ(WyliczVA(0, 65535), 0);
    EXPECT_EQ(WyliczVA(230, 0), 0);
}

// 65535 * 524280 = 34358689800 exceeds 32 bits, yet a hundredth of it fits again, so the widening
// must happen before the multiplication.
TEST(Power, FullScaleFieldsDoNotOverflow)
{
    // A voltage field of FFFF with eight full slot currents: the product needs more than 32 bits.
    EXPECT_EQ(WyliczVA(65535, 8 * 65535), 343586898);
}

TEST(MasterSlot, HighestSlotWithAThresholdIsTheMaster)
{
    // Slots 2 and 4 both carry a threshold, so the expected 4 shows that the higher one wins. The
    // list counts from 0 and slots from 1, hence slot - 1 below.
    const QStringList captions = {u"SLAVE"_s, u"1.50[A]"_s, u"none"_s, u"2.00[A]"_s,
                                  u"none"_s,  u"none"_s,    u"none"_s, u"none"_s};
    EXPECT_EQ(MS_FindMaster([&](int slot) { return captions[slot - 1]; }), 4);
    // 0 stands for no master, which is unambiguous because slots start at 1.
    EXPECT_EQ(MS_FindMaster([](int) { return u"none"_s; }), 0);
    EXPECT_EQ(MS_FindMaster([](int slot) { return slot == 8 ? u"0.02[A]"_s : u"SLAVE"_s; }), 8);
}

// One unreadable caption makes the whole search fail, even when the other seven slots are plain
// "none"; callers must be ready for the error and not expect 0.
TEST(MasterSlot, BlankedCaptionRaises)
{
    EXPECT_EQ(convertErrorOf(
                      [] { MS_FindMaster([](int slot) { return slot == 5 ? u"----[A]"_s : u"none"_s; }); }),
              invalidInteger(""));
}

// The callback is asked once per slot, and the search does not skip any when no slot has a
// threshold.
TEST(MasterSlot, ReadsTheCaptionsOfSlotsOneToEightInOrder)
{
    QList<int> asked;
    MS_FindMaster([&](int slot) {
        asked.append(slot);
        return u"none"_s;
    });
    // The parentheses keep the commas inside the braces from being taken as separators between
    // macro arguments.
    EXPECT_EQ(asked, (QList<int> {1, 2, 3, 4, 5, 6, 7, 8}));
}

// ---- Bytes and record copies --------------------------------------------------------------------

TEST(StrToByte, OneBytePerCharacter)
{
    EXPECT_TRUE(StrToByte(QString()).isEmpty());
    EXPECT_EQ(StrToByte(u"2503140805"_s), QByteArray("2503140805"));
    // The zero character is appended as a QChar because a C string would end at it. The three
    // bytes show that neither a character above 127 nor an embedded zero is lost or expanded, as
    // UTF-8 would turn E9 into two bytes.
    const QByteArray bytes = StrToByte(QString::fromLatin1("A\xE9", 2) + QChar(0));
    ASSERT_EQ(bytes.size(), 3);
    EXPECT_EQ(bytes[0], 'A');
    // Plain char may be signed, in which case E9 would compare as a negative number without the
    // cast.
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xE9);
    EXPECT_EQ(bytes[2], '\0');
}

// The target's sum survives the copy: the source holds 360, matching its slots 10 + 20 + ... + 80,
// but the target stays at 7. A caller that wants a matching sum has to set it separately.
TEST(RecordCopies, DataKeepsTheTargetsPduCurrent)
{
    TDataRec source;
    source.Time = 45000.5;
    for (int slot = 1; slot <= 8; ++slot)
        source.SlotCurrent[slot] = slot * 10;
    source.PDUCurrent = 360;
    source.Voltage = 230;
    source.Temperature = 235;
    source.Humidity = 433;
    source.Aux1 = 1;
    source.Aux2 = 2;
    TDataRec target;
    target.PDUCurrent = 7;
    EXPECT_TRUE(Copy_RecordData(source, target));
    // Starting from a full copy and changing the one exception lets a single comparison cover the
    // remaining fields.
    TDataRec expected = source;
    expected.PDUCurrent = 7;
    EXPECT_EQ(target, expected);
}

// Here Time is the field left out, unlike the data copy, which takes it over. The four alarm
// fields get different values so that a mix-up between them would show.
TEST(RecordCopies, EventsKeepTheTargetsTime)
{
    TEventsRec source;
    source.Time = 45000.5;
    source.kWh[8] = 4660;
    source.SlotState = 0xA5;
    source.HighAlarms = 1;
    source.LowAlarms = 0x80;
    source.SlotHighAlarms = 2;
    source.SlotLowAlarms = 4;
    source.Inter[6] = 255;
    TEventsRec target;
    target.Time = 12.25;
    EXPECT_TRUE(Copy_RecordEvents(source, target));
    TEventsRec expected = source;
    expected.Time = 12.25;
    EXPECT_EQ(target, expected);
}

// ---- Dotted addresses ---------------------------------------------------------------------------

struct AddressCase
{
    const char *text;
    bool converts;
    // For a refused row this is {}, four zeros, which is also what the call must leave behind.
    TNetAdr octets;
};

void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << printable(c.text);
    if (c.converts)
        *os << " converts";
    else
        *os << " is refused";
}

class DottedAddress : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(DottedAddress, ConvertsOrLeavesZero)
{
    const AddressCase &c = GetParam();
    // Nines make it visible that a refused address clears the caller's octets instead of leaving
    // them as they were.
    TNetAdr octets = {9, 9, 9, 9};
    EXPECT_EQ(StrToNetAdr(QString::fromLatin1(c.text), octets), c.converts) << c.text;
    EXPECT_EQ(octets, c.octets) << c.text;
}

// Parts are decimal even with leading zeros, so "010" is 10 and not octal 8. Blanks and signs are
// refused here, although the integer reading itself accepts them in front. A part that fits 32
// bits but exceeds 255, such as 2147483647, is refused with false and no error.
INSTANTIATE_TEST_SUITE_P(
        Table, DottedAddress,
        ::testing::Values(AddressCase {"192.168.1.10", true, {192, 168, 1, 10}},
                          AddressCase {"0.0.0.0", true, {0, 0, 0, 0}},
                          AddressCase {"255.255.255.255", true, {255, 255, 255, 255}},
                          AddressCase {"010.001.0.00", true, {10, 1, 0, 0}},
                          AddressCase {"192.168.1", false, {}}, AddressCase {"1.2.3.4.5", false, {}},
                          AddressCase {"1.2.3.300", false, {}}, AddressCase {"300.2.3.4", false, {}},
                          AddressCase {"2147483647.1.1.1", false, {}}, AddressCase {"", false, {}},
                          AddressCase {" 1.2.3.4", false, {}}, AddressCase {"1.2.3.4 ", false, {}},
                          AddressCase {"-1.2.3.4", false, {}}, AddressCase {"a.b.c.d", false, {}}),
        CaseNames());

// The second way to fail: an empty part, or digits too large for 32 bits, raises instead of
// returning false, so callers need to handle both. In "300..1.2" the error for the empty part wins
// although 300 is already out of range. The octets are zeroed even when the call leaves by an
// exception.
TEST(DottedAddress, EmptyOrHugePartRaisesWithOctetsAtZero)
{
    struct
    {
        const char *text;
        const char *part;
    } cases[] = {{"1..2.3", ""},
                 {"...", ""},
                 {"1.2.3.", ""},
                 {"99999999999.1.1.1", "99999999999"},
                 {"300..1.2", ""}};
    for (const auto &c : cases) {
        TNetAdr octets = {9, 9, 9, 9};
        EXPECT_EQ(convertErrorOf([&] { StrToNetAdr(QString::fromLatin1(c.text), octets); }),
                  invalidInteger(c.part))
                << c.text;
        EXPECT_EQ(octets, (TNetAdr {0, 0, 0, 0})) << c.text;
    }
}

TEST(DottedAddress, OctetsToText)
{
    EXPECT_EQ(NetAdrToStr({192, 168, 1, 10}), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(NetAdrToStr({0, 0, 0, 0}), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(NetAdrToStr({255, 255, 255, 255}), QStringLiteral("255.255.255.255"));
    // Sends every octet value through the first, second and fourth places, with 255 - octet making
    // neighbours differ except where a swap would need other values to show; the third stays 0.
    for (int octet = 0; octet <= 255; ++octet) {
        const TNetAdr address = {quint8(octet), quint8(255 - octet), 0, quint8(octet)};
        TNetAdr back {};
        ASSERT_TRUE(StrToNetAdr(NetAdrToStr(address), back));
        ASSERT_EQ(back, address);
    }
}

} // namespace
