// The configuration, clock and SD-card replies, and the dispatch of reply lines by tag.
#include "Conversions.h"
#include "DecoderTestKit.h"
#include "Decoders.h"
#include "Errors.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace DecoderTestKit;

namespace {

// Holds what one decoder call returned together with the two outputs it wrote, so that a test can
// check the reported effect and the side effects of the same line.
struct ConfResult
{
    ReplyEffect effect;
    TConfRec conf;
    TNetAdr octets;
};

ConfResult decodeConf(QByteArrayView line)
{
    // Both outputs start with recognisable non-zero content: addresses at Marker and Cleanup at
    // 77. A field set to zeros by the decoder can thus be told from a field it left alone, which a
    // start from an empty record would hide.
    ConfResult result {ReplyEffect::None, filledConf(), Marker};
    result.effect = IdTelnetGetPDUConfiguration(line, result.conf, result.octets);
    return result;
}

// ---- Configuration line -------------------------------------------------------------------------

TEST(ConfigurationLine, EmptyRecordHasAnEmptyTimeZone)
{
    const DeviceState state;
    EXPECT_TRUE(state.PDUConf.TimeZone.isEmpty());
    EXPECT_TRUE(state.PDUConf.Login.isEmpty());
    EXPECT_EQ(state.PDUConf.IP, (TNetAdr {0, 0, 0, 0}));
    EXPECT_EQ(state.PDUConf, TConfRec {});
    EXPECT_EQ(state.PDUSett, TSettRec {});
    // The slot arrays count from 1, so index 8 is the last slot.
    EXPECT_EQ(state.PDUSett.SlotName[8].size(), 0);
    EXPECT_EQ(state.PDUData, TDataRec {});
    EXPECT_EQ(state.PDUEvents, TEventsRec {});
    EXPECT_EQ(state.PDUDateTime, 0.0);
    EXPECT_EQ(state.SDFreeKiB, 0);
    EXPECT_EQ(state.SDTotalKiB, 0);
    EXPECT_EQ(state.NetAdrOctets, (TNetAdr {0, 0, 0, 0}));
}

// One address text as it stands between the quotes, and the octets expected both in the record and
// in the separate octet buffer.
struct AddressLineCase
{
    const char *value;
    TNetAdr stored;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// a failure, instead of dumping the bytes of the struct.
void PrintTo(const AddressLineCase &c, std::ostream *os)
{
    *os << printable(c.value) << " stores " << NetAdrToStr(c.stored).toStdString();
}

class ConfigurationAddress : public ::testing::TestWithParam<AddressLineCase>
{
};

TEST_P(ConfigurationAddress, StoresTheOctetsWhateverTheConversionGave)
{
    const AddressLineCase &c = GetParam();
    // For the value 192.168.1 this builds the line "ip" "192.168.1", and for the empty value the
    // line "ip" "", so a present but empty second text is covered too.
    const ConfResult r = decodeConf(QByteArray("\"ip\" \"") + c.value + "\"");
    EXPECT_EQ(r.effect, ReplyEffect::Configuration);
    EXPECT_EQ(r.conf.IP, c.stored) << c.value;
    EXPECT_EQ(r.octets, c.stored) << "the octet buffer holds the last conversion";
    // NetMask still holds its starting value, which shows that the write stayed within the field
    // named by the key.
    EXPECT_EQ(r.conf.NetMask, Marker);
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigurationAddress,
                         ::testing::Values(AddressLineCase {"192.168.1.10", {192, 168, 1, 10}},
                                           AddressLineCase {"192.168.1", {0, 0, 0, 0}},
                                           AddressLineCase {"1.2.3.300", {0, 0, 0, 0}},
                                           AddressLineCase {"300.2.3.4", {0, 0, 0, 0}},
                                           AddressLineCase {"", {0, 0, 0, 0}},
                                           AddressLineCase {"10.0.0.1/24", {0, 0, 0, 0}}),
                         CaseNames());

TEST(ConfigurationLine, EachAddressKeyHasItsField)
{
    const TNetAdr address = {10, 20, 30, 40};
    EXPECT_EQ(decodeConf("\"netmask\" \"10.20.30.40\"").conf.NetMask, address);
    EXPECT_EQ(decodeConf("\"gateway\" \"10.20.30.40\"").conf.Gateway, address);
    for (int manager = 1; manager <= 6; ++manager) {
        const ConfResult r =
                decodeConf(QStringLiteral("\"snmp_manager%1\" \"10.20.30.40\"").arg(manager).toLatin1());
        EXPECT_EQ(r.effect, ReplyEffect::Configuration);
        for (int other = 1; other <= 6; ++other)
            EXPECT_EQ(r.conf.SNMPManager[other], other == manager ? address : Marker) << manager << other;
    }
    // The numbers 7 and 0 lie just outside the range 1 to 6. Such keys count as unknown and must
    // not write next to the array.
    EXPECT_EQ(decodeConf("\"snmp_manager7\" \"10.20.30.40\"").effect, ReplyEffect::None);
    EXPECT_EQ(decodeConf("\"snmp_manager0\" \"10.20.30.40\"").conf, filledConf());
}

TEST(ConfigurationLine, AddressPartThatIsNoIntegerRaisesAndKeepsTheField)
{
    TConfRec conf = filledConf();
    TNetAdr octets = Marker;
    EXPECT_EQ(convertErrorOf([&] { IdTelnetGetPDUConfiguration("\"gateway\" \"1..2.3\"", conf, octets); }),
              QStringLiteral("\"\" is an invalid integer"));
    // The record is untouched because the error leaves the decoder before the field is assigned.
    // The octet buffer is no such guarantee: it has already gone from Marker to zeros when the
    // error arrives.
    EXPECT_EQ(conf, filledConf());
    EXPECT_EQ(octets, (TNetAdr {0, 0, 0, 0}));
}

// The flag compares the text with the single character 0 and does not read a number. So "00" and "
// 0" are true although their numeric value is zero, and an empty or missing value is true as well.
TEST(ConfigurationLine, FlagsAreFalseOnlyForZero)
{
    struct
    {
        const char *line;
        bool value;
    } cases[] = {{"\"dhcp\" \"0\"", false}, {"\"dhcp\" \"1\"", true},  {"\"dhcp\" \"off\"", true},
                 {"\"dhcp\" \"\"", true},   {"\"dhcp\" \" 0\"", true}, {"\"dhcp\" \"00\"", true},
                 {"\"dhcp\"", true}};
    for (const auto &c : cases) {
        const ConfResult r = decodeConf(c.line);
        EXPECT_EQ(r.effect, ReplyEffect::ConfigurationRefresh) << c.line;
        EXPECT_EQ(r.conf.DHCP, c.value) << c.line;
    }
}

// The effect depends on the key alone, and snmp_all is the flag that reports plain Configuration.
// Since snmp is also the beginning of snmp_all, the cross checks make sure that neither key sets
// the flag of the other.
TEST(ConfigurationLine, OnlyDhcpSntpAndSnmpRefreshTheDisplay)
{
    ConfResult r = decodeConf("\"sntp\" \"1\"");
    EXPECT_EQ(r.effect, ReplyEffect::ConfigurationRefresh);
    EXPECT_TRUE(r.conf.SNTP);
    r = decodeConf("\"snmp\" \"1\"");
    EXPECT_EQ(r.effect, ReplyEffect::ConfigurationRefresh);
    EXPECT_TRUE(r.conf.SNMP);
    EXPECT_FALSE(r.conf.SNMPAll);
    r = decodeConf("\"snmp_all\" \"1\"");
    EXPECT_EQ(r.effect, ReplyEffect::Configuration);
    EXPECT_TRUE(r.conf.SNMPAll);
    EXPECT_FALSE(r.conf.SNMP);
}

TEST(ConfigurationLine, TextsAreCutToTheirCapacity)
{
    // Login keeps 15 characters: of the 20 letters a to t, those up to o remain. The excess is
    // dropped without an error or a different effect.
    ConfResult r = decodeConf("\"login\" \"abcdefghijklmnopqrst\"");
    EXPECT_EQ(r.effect, ReplyEffect::Configuration);
    EXPECT_EQ(r.conf.Login.toString(), QStringLiteral("abcdefghijklmno"));
    r = decodeConf("\"login\" \"\"");
    EXPECT_TRUE(r.conf.Login.isEmpty());
    // MAC keeps 17 characters, exactly six pairs with their five colons, so the last two of these
    // eight pairs are lost.
    r = decodeConf("\"mac\" \"00:11:22:33:44:55:66:77\"");
    EXPECT_EQ(r.conf.MAC.toString(), QStringLiteral("00:11:22:33:44:55"));
    r = decodeConf("\"mac\" \"00:1A:2B:3C:4D:5E\"");
    EXPECT_EQ(r.conf.MAC.toString(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    // The time zone has no such short limit, and its comma and blanks are kept, because the value
    // is whatever stands between the quotes.
    r = decodeConf("\"timezone\" \"UTC+01:00 Central European Time, with summer time\"");
    EXPECT_EQ(r.conf.TimeZone, QStringLiteral("UTC+01:00 Central European Time, with summer time"));
    r = decodeConf("\"timezone\" \"\"");
    EXPECT_TRUE(r.conf.TimeZone.isEmpty());
}

TEST(ConfigurationLine, CleanupIsADecimalInteger)
{
    EXPECT_EQ(decodeConf("\"cleanup\" \"30\"").conf.Cleanup, 30);
    EXPECT_EQ(decodeConf("\"cleanup\" \"  30\"").conf.Cleanup, 30);
    EXPECT_EQ(decodeConf("\"cleanup\" \"-5\"").conf.Cleanup, -5);
    // Leading blanks are accepted but trailing text is not, so "30 days" fails as a whole and is
    // not read as 30. The message must repeat the offending text exactly, including an empty one.
    for (const auto &[line, text] :
         {std::pair {"\"cleanup\" \"30 days\"", "30 days"}, std::pair {"\"cleanup\" \"\"", ""},
          std::pair {"\"cleanup\" \"x\"", "x"}}) {
        TConfRec conf = filledConf();
        TNetAdr octets {};
        EXPECT_EQ(convertErrorOf([&] { IdTelnetGetPDUConfiguration(line, conf, octets); }),
                  QStringLiteral("\"%1\" is an invalid integer").arg(QLatin1String(text)));
        // The value 77 comes from filledConf(), so it proves that the failed conversion wrote
        // neither a partial number nor zero.
        EXPECT_EQ(conf.Cleanup, 77) << "a failed reading keeps the field";
    }
}

// Keys match exactly, by case and by blanks inside the quotes: IP, "ip " and " ip" are all
// unknown. A line without quotes has no key at all. Neither case is an error, and the octet buffer
// must stay as it was too.
TEST(ConfigurationLine, UnknownKeysAndLinesWithoutQuotesChangeNothing)
{
    for (const char *line :
         {"\"IP\" \"1.2.3.4\"", "\"community\" \"public\"", "\"\" \"1.2.3.4\"", "ip 1.2.3.4",
          "configuration ip", "\"ip \" \"1.2.3.4\"", "\" ip\" \"1.2.3.4\""}) {
        const ConfResult r = decodeConf(line);
        EXPECT_EQ(r.effect, ReplyEffect::None) << line;
        EXPECT_EQ(r.conf, filledConf()) << line;
        EXPECT_EQ(r.octets, Marker) << line;
    }
}

// The first quoted text is the key and the second the value. Anything before, between or after
// them is skipped, a third quoted text is ignored, and the two need no blank between them.
TEST(ConfigurationLine, OnlyTheFirstTwoQuotedTextsCount)
{
    EXPECT_EQ(decodeConf("reply: \"ip\" is \"192.168.1.10\" (static)").conf.IP, (TNetAdr {192, 168, 1, 10}));
    EXPECT_EQ(decodeConf("\"mac\" \"00:11\" \"x\"").conf.MAC.toString(), QStringLiteral("00:11"));
    EXPECT_EQ(decodeConf("\"mac\"\"00:11\"").conf.MAC.toString(), QStringLiteral("00:11"));
    EXPECT_EQ(decodeConf("\"timezone\" \"UTC+1").conf.TimeZone, QStringLiteral("UTC+1"))
            << "an open quote runs to the end of the line";
    EXPECT_EQ(decodeConf("\"dhcp\" \"0\" \"1\"").conf.DHCP, false);
}

// ---- Clock reply --------------------------------------------------------------------------------

class ClockReply : public PinnedYear
{
protected:
    // The override replaces the SetUp of the base class, so that one has to be called here
    // explicitly or its preparation is lost. The value 1.5 then serves as a clock reading that no
    // test line produces.
    void SetUp() override
    {
        PinnedYear::SetUp();
        state.PDUDateTime = 1.5;
    }
    DeviceState state;
};

// The fields are taken by position, two characters each at offsets 0, 3, 6, 9, 12 and 15. The
// characters in between are not looked at, and neither is anything after offset 16, such as "
// CET".
TEST_F(ClockReply, ReadsSixFieldsWithAnySeparator)
{
    for (const char *line : {"25/03/14 08:05:09", "25.03.14-08:05:09", "25x03x14x08x05x09 CET"}) {
        // Without this reset, a line that changed nothing would pass on the result of the line
        // before it.
        state.PDUDateTime = 1.5;
        IdTelnetGetPDUDate(line, state);
        EXPECT_EQ(stampText(state.PDUDateTime), QStringLiteral("2025.03.14 08:05:09")) << line;
    }
}

TEST_F(ClockReply, UnreadableClockKeepsTheValue)
{
    // The messages show how the text is rebuilt from fixed positions, with dots for the date and
    // colons for the time. "Thu Mar 14 2025" gives "Th", " M" and "r " and so "Th. M.r ".
    // Characters past the end of a short line come out empty: "25/03/14" leaves just "::" as its
    // time. Numbers that form no real date report "Invalid date" instead.
    struct
    {
        const char *line;
        const char *message;
    } cases[] = {{"25/13/14 08:05:09", "Invalid date"},
                 {"25/02/30 08:05:09", "Invalid date"},
                 {"xx/03/14 08:05:09", "\"xx.03.14\" is not a valid date format"},
                 {"25/03/14 25:00:00", "\"25:00:00\" is not a valid time"},
                 {"25/03/14 08:05", "\"08:05:\" is not a valid time"},
                 {"25/03/14", "\"::\" is not a valid time"},
                 {"Thu Mar 14 2025", "\"Th. M.r \" is not a valid date format"}};
    for (const auto &c : cases) {
        EXPECT_EQ(convertErrorOf([&] { IdTelnetGetPDUDate(c.line, state); }), QString::fromLatin1(c.message))
                << c.line;
        // Three of the lines have a valid date and fail on the time, so this also shows that the
        // date is not stored ahead of the time.
        EXPECT_EQ(state.PDUDateTime, 1.5) << c.line;
    }
}

// ---- SD-card reply ------------------------------------------------------------------------------

TEST(SdCardReply, FreeAndTotalElevenCharactersApart)
{
    DeviceState state;
    // The total is found by distance: the text " KiB free, " is 11 characters long, so after the
    // four digits of 1000 at offsets 0 to 3 the total starts at offset 4 + 11 = 15.
    IdTelnetGetSDStatus("1000 KiB free, 2000 KiB", state);
    EXPECT_EQ(state.SDFreeKiB, 1000);
    EXPECT_EQ(state.SDTotalKiB, 2000);
    const SdCardLabels labels = sdCardLabelTexts(state);
    EXPECT_EQ(labels.free, QStringLiteral("1,000[KiB]"));
    EXPECT_EQ(labels.total, QStringLiteral("2,000[KiB]"));

    // The start of the total moves with the length of the free size: seven digits put it at offset
    // 7 + 11 = 18. The labels group the digits by thousands.
    IdTelnetGetSDStatus("1234567 KiB free, 31166976 KiB total", state);
    EXPECT_EQ(sdCardLabelTexts(state).free, QStringLiteral("1,234,567[KiB]"));
    EXPECT_EQ(sdCardLabelTexts(state).total, QStringLiteral("31,166,976[KiB]"));

    IdTelnetGetSDStatus("5 KiB free, 123", state);
    EXPECT_EQ(state.SDFreeKiB, 5);
    EXPECT_EQ(state.SDTotalKiB, 123) << "the total runs to the end of the line";

    IdTelnetGetSDStatus("0 KiB free, 0 KiB", state);
    EXPECT_EQ(sdCardLabelTexts(state).free, QStringLiteral("0[KiB]"));

    // 2147483647 is the largest signed 32-bit value, so both numbers must still be accepted at the
    // upper end of their type.
    IdTelnetGetSDStatus("2147483647 KiB free, 2147483647", state);
    EXPECT_EQ(state.SDFreeKiB, 2147483647);
    EXPECT_EQ(state.SDTotalKiB, 2147483647);

    const QByteArray zeros(60000, '0'); // leading zeros keep the value, however many
    IdTelnetGetSDStatus(zeros + "1000 KiB free, " + zeros + "2000", state);
    EXPECT_EQ(state.SDFreeKiB, 1000);
    EXPECT_EQ(state.SDTotalKiB, 2000);
}

// The free size is stored before the total is read, so when the total fails the record is left
// half updated: the new free size next to the old total of 22. Where the line does not begin with
// a digit, the first number already fails and 11 stays.
TEST(SdCardReply, MissingNumbersRaiseWithAnEmptyText)
{
    struct
    {
        const char *line;
        // For "12345" the free size takes 1234, and the total would start at 4 + 11 = 15, past the
        // end. For 2147483648 the run stops after nine digits, so the total is looked for at 9 +
        // 11 = 20, which is the blank before the 5, and it comes out empty.
        qint32 free; // SDFreeKiB afterwards
    } cases[] = {
            {"12345", 1234}, // the free size never takes the last character; no total follows
            {"x1000 KiB free, 2000 KiB", 11},
            {" 1000 KiB free, 2000 KiB", 11},
            {"1000 KiB free, ?2000 KiB", 1000},
            {"1000 KiB", 1000}, // the total would start past the end
            {"1000", 100},
            {"2147483648 KiB free, 5 KiB", 214748364}, // the run stops before the 32-bit range ends
    };
    for (const auto &c : cases) {
        DeviceState state;
        state.SDFreeKiB = 11;
        state.SDTotalKiB = 22;
        EXPECT_EQ(convertErrorOf([&] { IdTelnetGetSDStatus(c.line, state); }),
                  QStringLiteral("\"\" is an invalid integer"))
                << c.line;
        EXPECT_EQ(state.SDFreeKiB, c.free) << c.line;
        EXPECT_EQ(state.SDTotalKiB, 22) << c.line;
    }
}

// ---- Dispatch by tag ----------------------------------------------------------------------------

class Dispatch : public PinnedYear
{
protected:
    DeviceState state;
};

// A stamp of 12 digits, year first, is followed by hexadecimal words of four digits, high byte
// first. The eight words 0064 are 100 each and add up to the current of 800 expected below; 00E6
// is the voltage of 230.
const QByteArray DataLine = "251231235959"
                            "0064006400640064006400640064006400E600EB01B10000";
// Unlike the data line, the counters here come low byte first: 3412 stands for 0x1234, which is
// 4660. Reading it in the order of the data line would give 13330.
const QByteArray EventsLine = "251231235959"
                              "3412000000000000000000000000"
                              "0000"
                              "A500000000000000000000";

TEST_F(Dispatch, ReadsGoToTheirDecoders)
{
    EXPECT_EQ(decodeReplyLine(u"get_data"_s, DataLine, state), ReplyEffect::Measurement);
    EXPECT_EQ(state.PDUData.PDUCurrent, 800);
    EXPECT_EQ(state.PDUData.Voltage, 230);

    EXPECT_EQ(decodeReplyLine(u"get_events"_s, EventsLine, state), ReplyEffect::Events);
    EXPECT_EQ(state.PDUEvents.kWh[1], 4660);
    EXPECT_EQ(state.PDUEvents.SlotState, 0xA5);

    QByteArray settings(536, '0');
    settings.replace(0, 12, "250314080509");
    // Offsets 320 to 511 hold 96 text characters as pairs of hexadecimal digits, and 41 is the
    // letter A. The step of 2 keeps the pairs aligned, and since each replacement has the length
    // of what it replaces, the line stays at 536 characters.
    for (qsizetype pos = 320; pos < 512; pos += 2)
        settings.replace(pos, 2, "41");
    settings.replace(534, 2, "0A");
    EXPECT_EQ(decodeReplyLine(u"get_sett"_s, settings, state), ReplyEffect::Settings);
    EXPECT_EQ(state.PDUSett.Firmware, 10);
    EXPECT_EQ(state.PDUSett.PDUName.toString(), QStringLiteral("AAAAAAAA"));

    EXPECT_EQ(decodeReplyLine(u"get_pdu_date"_s, "25/03/14 08:05:09", state), ReplyEffect::Clock);
    EXPECT_EQ(stampText(state.PDUDateTime), QStringLiteral("2025.03.14 08:05:09"));

    EXPECT_EQ(decodeReplyLine(u"get_sd_status"_s, "1000 KiB free, 2000 KiB", state), ReplyEffect::SdCard);
    EXPECT_EQ(state.SDTotalKiB, 2000);
}

TEST_F(Dispatch, EveryConfigurationTagGoesToTheConfigurationDecoder)
{
    const char *tags[] = {"get_login",         "get_ip",
                          "get_netmask",       "get_gateway",
                          "get_dhcp",          "get_mac",
                          "get_sntp",          "get_timezone",
                          "get_cleanup",       "get_snmp",
                          "get_snmp_all",      "get_snmp_manager1",
                          "get_snmp_manager2", "get_snmp_manager3",
                          "get_snmp_manager4", "get_snmp_manager5",
                          "get_snmp_manager6"};
    for (const char *tag : tags) {
        // The record is emptied for each tag, since otherwise the 14 stored for the previous tag
        // would satisfy the check even if this tag reached no decoder.
        state.PDUConf = TConfRec {};
        EXPECT_EQ(decodeReplyLine(QString::fromLatin1(tag), "\"cleanup\" \"14\"", state),
                  ReplyEffect::Configuration)
                << tag;
        EXPECT_EQ(state.PDUConf.Cleanup, 14) << tag << ": the key decides the field, not the tag";
    }
    EXPECT_EQ(decodeReplyLine(u"get_ip"_s, "\"snmp\" \"1\"", state), ReplyEffect::ConfigurationRefresh);
    EXPECT_EQ(decodeReplyLine(u"get_ip"_s, "\"ip\" \"192.168.1.10\"", state), ReplyEffect::Configuration);
    EXPECT_EQ(state.PDUConf.IP, (TNetAdr {192, 168, 1, 10}));
    // The dispatcher hands the octet buffer of the device state to the configuration decoder, so
    // an address reply updates this field as well as the record.
    EXPECT_EQ(state.NetAdrOctets, (TNetAdr {192, 168, 1, 10}));
    EXPECT_EQ(decodeReplyLine(u"get_ip"_s, "configuration ip", state), ReplyEffect::None);
}

TEST_F(Dispatch, WritesArchivesAndUnknownTagsAreNotDecoded)
{
    const DeviceState before = state;
    // Besides writes and pauses, the list holds near misses of valid tags, such as another case or
    // a trailing blank, and the archive reads, which yield no effect here either.
    for (const char *tag : {"set_soft", "set_ip", "set_date", "delay", "skip_archive_data", "connect",
                            "First command", "Get_data", "get_data ", "", "get_archive_data",
                            "get_archive_events", "get_archive_sett", "get_community"}) {
        EXPECT_EQ(decodeReplyLine(QString::fromLatin1(tag), DataLine, state), ReplyEffect::None) << tag;
        // Each tag is tried with both kinds of line. A tag sent by mistake to the configuration
        // decoder would also give None for the data line, as that has no quotes, and only this
        // second line would expose it.
        EXPECT_EQ(decodeReplyLine(QString::fromLatin1(tag), "\"ip\" \"1.2.3.4\"", state), ReplyEffect::None)
                << tag;
    }
    EXPECT_EQ(state.PDUData, before.PDUData);
    EXPECT_EQ(state.PDUConf, before.PDUConf);
}

TEST_F(Dispatch, DecoderErrorsReachTheCaller)
{
    QByteArray bad = DataLine;
    // Offsets 2 and 3 are the month of the stamp, so 251231 becomes 251331 while the length and
    // all measurements stay valid.
    bad.replace(2, 2, "13");
    // The error is caught through its base class so that both the class name and the message can
    // be checked, which EXPECT_THROW alone does not offer.
    try {
        decodeReplyLine(u"get_data"_s, bad, state);
        FAIL() << "no error";
    } catch (const KeltaError &error) {
        EXPECT_EQ(error.ClassName(), QStringLiteral("EConvertError"));
        EXPECT_EQ(error.Message(), QStringLiteral("Invalid date"));
    }
    // The stamp fails before any measurement is stored, so the record must still equal an empty
    // one.
    EXPECT_EQ(state.PDUData, TDataRec {});
    EXPECT_THROW(decodeReplyLine(u"get_sd_status"_s, "no card", state), EConvertError);
    EXPECT_THROW(decodeReplyLine(u"get_cleanup"_s, "\"cleanup\" \"never\"", state), EConvertError);
    EXPECT_THROW(decodeReplyLine(u"get_pdu_date"_s, "date", state), EConvertError);
}

} // namespace
