// "GetAllData" against the test device: every reply is decoded into its record.
#include "support/LinkFixture.h"

#include "Conversions.h"
#include "DecoderTestKit.h"
#include "Decoders.h"

namespace {

class GetAllDataEndToEnd : public LinkFixture
{
};

TEST_F(GetAllDataEndToEnd, FillsEveryRecord)
{
    // Every field starts from a value the device does not send, so that each one is seen to be written.
    {
        DeviceState &before = link.state();
        before.PDUData = DecoderTestKit::filledData();
        before.PDUEvents = DecoderTestKit::filledEvents();
        before.PDUSett = DecoderTestKit::filledSettings();
        before.PDUConf = DecoderTestKit::filledConf();
        before.PDUConf.DHCP = before.PDUConf.SNMPAll = true; // the device answers "0"
        before.PDUDateTime = 1.5;
        before.SDFreeKiB = before.SDTotalKiB = -1;
    }
    link.GetAllData_();
    ASSERT_TRUE(waitForMonitor(QStringLiteral("End of command get_pdu_date"), 10000));
    ASSERT_TRUE(waitForEmptyQueue());
    EXPECT_TRUE(handler.reported.isEmpty());

    const DeviceState &state = link.state();

    TDataRec data;
    IdTelnetGet_Data(TestDevice::measurementLine(), data);
    EXPECT_EQ(state.PDUData, data);
    EXPECT_NE(state.PDUData, TDataRec {});

    TEventsRec events;
    IdTelnetGet_Events(TestDevice::eventsLine(), events);
    EXPECT_EQ(state.PDUEvents, events);
    EXPECT_NE(state.PDUEvents, TEventsRec {});

    TSettRec settings;
    IdTelnetGet_Sett(TestDevice::settingsLine(), settings);
    EXPECT_EQ(state.PDUSett, settings);
    EXPECT_NE(state.PDUSett, TSettRec {});

    const TConfRec &conf = state.PDUConf;
    EXPECT_EQ(conf.Login.toString(), QStringLiteral("admin"));
    EXPECT_EQ(NetAdrToStr(conf.IP), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(NetAdrToStr(conf.NetMask), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(NetAdrToStr(conf.Gateway), QStringLiteral("192.168.1.1"));
    EXPECT_FALSE(conf.DHCP);
    EXPECT_EQ(conf.MAC.toString(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_TRUE(conf.SNTP);
    EXPECT_EQ(conf.TimeZone, QStringLiteral("+01:00"));
    EXPECT_EQ(conf.Cleanup, 30);
    EXPECT_TRUE(conf.SNMP);
    EXPECT_FALSE(conf.SNMPAll);
    EXPECT_EQ(NetAdrToStr(conf.SNMPManager[1]), QStringLiteral("192.168.1.101"));
    EXPECT_EQ(NetAdrToStr(conf.SNMPManager[2]), QStringLiteral("192.168.1.102"));
    for (int manager = 3; manager <= 6; ++manager)
        EXPECT_EQ(NetAdrToStr(conf.SNMPManager[manager]), QStringLiteral("0.0.0.0"));

    DeviceState clock;
    IdTelnetGetPDUDate(TestDevice::clockLine(), clock);
    EXPECT_EQ(state.PDUDateTime, clock.PDUDateTime);
    EXPECT_NE(state.PDUDateTime, 0.0);

    EXPECT_EQ(state.SDFreeKiB, 7654321);
    EXPECT_EQ(state.SDTotalKiB, 15558144);
    EXPECT_EQ(sdCardLabelTexts(state).free, QStringLiteral("7,654,321[KiB]"));
    EXPECT_EQ(sdCardLabelTexts(state).total, QStringLiteral("15,558,144[KiB]"));
}

// What each reply asks the window to refresh, in the order of the full read.
TEST_F(GetAllDataEndToEnd, EachReplyReportsItsEffect)
{
    link.GetAllData_();
    ASSERT_TRUE(waitForMonitor(QStringLiteral("End of command get_pdu_date"), 10000));
    QList<ReplyEffect> effects;
    QStringList tags;
    for (const LinkProbe::Decoded &decoded : probe.decoded) {
        if (decoded.effect != ReplyEffect::None) {
            effects.append(decoded.effect);
            tags.append(decoded.tag);
        }
    }
    const QList<ReplyEffect> expected = {
            ReplyEffect::Measurement,
            ReplyEffect::Events,
            ReplyEffect::Configuration, // login
            ReplyEffect::Configuration,
            ReplyEffect::Configuration,
            ReplyEffect::Configuration, // ip .. gateway
            ReplyEffect::ConfigurationRefresh, // dhcp
            ReplyEffect::ConfigurationRefresh, // sntp
            ReplyEffect::Configuration,
            ReplyEffect::Configuration,
            ReplyEffect::Configuration, // cleanup mac tz
            ReplyEffect::ConfigurationRefresh, // snmp
            ReplyEffect::Configuration, // snmp_all
            ReplyEffect::Configuration,
            ReplyEffect::Configuration,
            ReplyEffect::Configuration,
            ReplyEffect::Configuration,
            ReplyEffect::Configuration,
            ReplyEffect::Configuration, // managers
            ReplyEffect::Settings,
            ReplyEffect::SdCard,
            ReplyEffect::Clock,
    };
    EXPECT_EQ(effects, expected) << tags.join(QLatin1Char(' ')).toStdString();
}

} // namespace
