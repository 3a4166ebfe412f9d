// "GetAllData" against the test device: every reply is decoded into its record, checked against the
// device's settings written out by hand.
#include "support/LinkFixture.h"

#include "Conversions.h"
#include "DecoderTestKit.h"
#include "Decoders.h"

namespace {

// Runs a full read against the test device and then looks at what it left behind. The first test
// checks the decoded records in link.state(), the second the sequence of effects collected in
// probe.decoded. Both must wait for the monitor text that closes the get_pdu_date command, because
// the replies arrive after GetAllData_ has been called. The class adds nothing to LinkFixture
// beyond a name to group the two tests.
class GetAllDataEndToEnd : public LinkFixture
{
};

TEST_F(GetAllDataEndToEnd, FillsEveryRecord)
{
    // Every field starts from a value the device does not send, so that each one is seen to be written.
    {
        // A reference, not a copy: the values have to land in the very state the replies are
        // decoded into.
        DeviceState &before = link.state();
        before.PDUData = DecoderTestKit::filledData();
        before.PDUEvents = DecoderTestKit::filledEvents();
        before.PDUSett = DecoderTestKit::filledSettings();
        before.PDUConf = DecoderTestKit::filledConf();
        // Both flags are expected false at the end, so they start true; otherwise a reply that was
        // never decoded would pass unnoticed.
        before.PDUConf.DHCP = before.PDUConf.SNMPAll = true; // the device answers "0"
        before.PDUDateTime = 1.5;
        before.SDFreeKiB = before.SDTotalKiB = -1;
    }
    link.GetAllData_();
    // get_pdu_date is the last command of the full read. ASSERT stops the test here on a timeout,
    // since the comparisons below would otherwise run on half-filled records.
    ASSERT_TRUE(waitForMonitor(QStringLiteral("End of command get_pdu_date"), 10000));
    // The end of the last command is not enough on its own; the queue must be empty too before the
    // state is read.
    ASSERT_TRUE(waitForEmptyQueue());
    EXPECT_TRUE(handler.reported.isEmpty());

    const DeviceState &state = link.state();
    // What the test device holds, written out: 14 March 2025 08:05:09 on every stamp.
    const QString stamp = QStringLiteral("2025.03.14 08:05:09");

    const TDataRec &data = state.PDUData;
    EXPECT_EQ(DecoderTestKit::stampText(data.Time), stamp);
    // The array counts from 0 and the record from 1, hence slot - 1 in the loop.
    const qint32 currents[] = {150, 0, 300, 0, 250, 0, 0, 50};
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(data.SlotCurrent[slot], currents[slot - 1]) << slot;
    // The measurement line has no field for the total; it is the sum of the slots: 150 + 300 + 250
    // + 50 = 750.
    EXPECT_EQ(data.PDUCurrent, 750);
    EXPECT_EQ(data.Voltage, 230);
    EXPECT_EQ(data.Temperature, 235);
    EXPECT_EQ(data.Humidity, 450);
    EXPECT_EQ(data.Aux1, 0);
    EXPECT_EQ(data.Aux2, 0);

    const TEventsRec &events = state.PDUEvents;
    EXPECT_EQ(DecoderTestKit::stampText(events.Time), stamp);
    // Multiples of 0x1234, one for each slot. The energy fields travel low byte first, so slot 1
    // would read 0x3412 if the bytes were not swapped.
    const qint32 counters[] = {0x1234, 0x2468, 0x369C, 0x48D0, 0x5B04, 0x6D38, 0x7F6C, 0x91A0};
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(events.kWh[slot], counters[slot - 1]) << slot;
    EXPECT_EQ(events.SlotState, 0xA5);
    EXPECT_EQ(events.HighAlarms, 0);
    EXPECT_EQ(events.LowAlarms, 0);
    EXPECT_EQ(events.SlotHighAlarms, 0);
    EXPECT_EQ(events.SlotLowAlarms, 0);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(events.Inter[i], i) << i;

    const TSettRec &sett = state.PDUSett;
    EXPECT_EQ(DecoderTestKit::stampText(sett.Time), stamp);
    EXPECT_EQ(sett.SlotOnOff, 0xFF);
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(sett.SoftStart[slot], 5 * slot) << slot;
        // Slot 1 is a master switching at 1.50 A (150); the others hold 1, which means no
        // function.
        EXPECT_EQ(sett.MasterSlave[slot], slot == 1 ? 150 : 1) << slot;
        // Temperature limits are set on slot 2 alone and humidity limits on slot 3 alone, so a
        // limit read from a neighbouring slot or from the wrong group shows up.
        EXPECT_EQ(sett.ThermMin[slot], slot == 2 ? 200 : 0) << slot;
        EXPECT_EQ(sett.ThermMax[slot], slot == 2 ? 250 : 0) << slot;
        EXPECT_EQ(sett.HumMin[slot], slot == 3 ? 300 : 0) << slot;
        EXPECT_EQ(sett.HumMax[slot], slot == 3 ? 600 : 0) << slot;
        EXPECT_EQ(sett.CurMin[slot], 10) << slot;
        EXPECT_EQ(sett.CurMax[slot], 1000) << slot;
        // Names keep their padding: five characters and three blanks make the full eight.
        EXPECT_EQ(sett.SlotName[slot].toString(), QStringLiteral("LAMP%1   ").arg(slot)) << slot;
        EXPECT_EQ(sett.OffC[slot], slot) << slot;
    }
    EXPECT_EQ(sett.PDUTempMin, 50);
    EXPECT_EQ(sett.PDUTempMax, 400);
    EXPECT_EQ(sett.PDUHumMin, 100);
    EXPECT_EQ(sett.PDUHumMax, 900);
    EXPECT_EQ(sett.PDUCurMin, 0);
    EXPECT_EQ(sett.PDUCurMax, 1600);
    EXPECT_EQ(sett.PDUVoltMin, 200);
    EXPECT_EQ(sett.PDUVoltMax, 250);
    EXPECT_FALSE(sett.PDUUnits);
    EXPECT_EQ(sett.DeltaTemperature, 10);
    EXPECT_EQ(sett.DeltaHumidity, 20);
    EXPECT_EQ(sett.DeltaMasterSlave, 5);
    EXPECT_EQ(sett.LCDShow, 0xFF);
    EXPECT_EQ(sett.PDUName.toString(), QStringLiteral("PDU-1   "));
    // Nineteen characters of text and five blanks fill the 24 positions of the message.
    EXPECT_EQ(sett.LCDMessage.toString(), QStringLiteral("Hello from the rack     "));
    EXPECT_EQ(sett.Var1, 1);
    EXPECT_EQ(sett.Var2, 2);
    EXPECT_EQ(sett.OffV, 9);
    EXPECT_EQ(sett.Firmware, 10);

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
    // Managers that are not set read as the zero address, which also proves that the prefilled
    // values were overwritten.
    for (int manager = 3; manager <= 6; ++manager)
        EXPECT_EQ(NetAdrToStr(conf.SNMPManager[manager]), QStringLiteral("0.0.0.0"));

    EXPECT_EQ(DecoderTestKit::stampText(state.PDUDateTime), stamp);

    EXPECT_EQ(state.SDFreeKiB, 7654321);
    EXPECT_EQ(state.SDTotalKiB, 15558144);
    // The labels are built from the KiB counts above, with commas between the thousands and the
    // unit appended.
    EXPECT_EQ(sdCardLabelTexts(state).free, QStringLiteral("7,654,321[KiB]"));
    EXPECT_EQ(sdCardLabelTexts(state).total, QStringLiteral("15,558,144[KiB]"));
}

// What each reply asks the window to refresh, in the order of the full read.
TEST_F(GetAllDataEndToEnd, EachReplyReportsItsEffect)
{
    link.GetAllData_();
    ASSERT_TRUE(waitForMonitor(QStringLiteral("End of command get_pdu_date"), 10000));
    QList<ReplyEffect> effects;
    // Kept in step with the effects, so that a failure can name the replies behind them.
    QStringList tags;
    for (const LinkProbe::Decoded &decoded : probe.decoded) {
        // Replies without an effect are dropped, so the expected list holds just those that ask
        // for a refresh.
        if (decoded.effect != ReplyEffect::None) {
            effects.append(decoded.effect);
            tags.append(decoded.tag);
        }
    }
    // Order and length both count in the comparison. The dhcp, sntp and snmp replies give
    // ConfigurationRefresh, while snmp_all gives plain Configuration like the addresses around it.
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
