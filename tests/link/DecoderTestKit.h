#pragma once

// Helpers shared by the tests of the value conversions and the reply decoders.
#include "Decoders.h"
#include "Errors.h"
#include "Formats.h"

#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace DecoderTestKit {

inline QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The message of the EConvertError that f throws, or a marker when it throws none.
inline QString convertErrorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EConvertError &error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}

// The message of the run time's integer reading for text.
inline QString invalidInteger(const QString &text)
{
    return QStringLiteral("\"%1\" is an invalid integer").arg(text);
}
inline QString invalidInteger(const char *text)
{
    return invalidInteger(QString::fromLatin1(text));
}

// "yyyy.mm.dd hh:nn:ss", the process formats.
inline QString stampText(TDateTime value)
{
    return Formats::DateToStr(value) + QLatin1Char(' ') + Formats::TimeToStr(value);
}

// The two-digit years of the stamps are placed around the workstation's year; these tests pin it to
// 2025, so that "25" is 2025 and "75" is 1975 whatever the clock says.
class PinnedYear : public ::testing::Test
{
protected:
    void SetUp() override { setWorkstationYearOverride(2025); }
    void TearDown() override { setWorkstationYearOverride(0); }
};

// Bytes of a reply field as a C-like literal, for test names and parameter values: "12\0\0" shows its
// NULs, a blank shows as a blank.
inline std::string printable(std::string_view text)
{
    return ::testing::PrintToString(std::string(text));
}

// A test name made of the case's index and its description, every run of characters that GoogleTest
// does not allow in a name (anything but letters and digits) turned into one "_".
inline std::string caseName(size_t index, std::string_view description)
{
    std::string name = std::to_string(index);
    bool gap = true;
    for (char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap)
                name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

// The name generator of a parameterised suite: the index and the case as its PrintTo shows it.
struct CaseNames
{
    template<typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return caseName(info.index, ::testing::PrintToString(info.param));
    }
};

// Records with every field set to a value no test line carries, so that a field a decoder writes, or
// leaves alone, shows.
inline TDataRec filledData()
{
    TDataRec data;
    data.Time = 1;
    for (int slot = 1; slot <= 8; ++slot)
        data.SlotCurrent[slot] = 7777;
    data.PDUCurrent = 7777;
    data.Voltage = data.Temperature = data.Humidity = 7777;
    data.Aux1 = data.Aux2 = 77;
    return data;
}

inline TEventsRec filledEvents()
{
    TEventsRec events;
    events.Time = 1;
    for (int slot = 1; slot <= 8; ++slot)
        events.kWh[slot] = 7777;
    events.SlotState = events.HighAlarms = events.LowAlarms = 77;
    events.SlotHighAlarms = events.SlotLowAlarms = 77;
    for (int i = 1; i <= 6; ++i)
        events.Inter[i] = 7777;
    return events;
}

inline TSettRec filledSettings()
{
    TSettRec sett;
    sett.Time = 1;
    sett.SlotOnOff = sett.OffV = sett.LCDShow = 77;
    sett.PDUUnits = true;
    for (int s = 1; s <= 8; ++s) {
        sett.SoftStart[s] = sett.MasterSlave[s] = sett.ThermMin[s] = sett.ThermMax[s] = 7777;
        sett.HumMin[s] = sett.HumMax[s] = sett.CurMin[s] = sett.CurMax[s] = 7777;
        sett.OffC[s] = 77;
        sett.SlotName[s].assign("previous");
    }
    sett.PDUCurMin = sett.PDUCurMax = sett.PDUVoltMin = sett.PDUVoltMax = 7777;
    sett.PDUTempMin = sett.PDUTempMax = sett.PDUHumMin = sett.PDUHumMax = 7777;
    sett.DeltaHumidity = sett.DeltaTemperature = sett.DeltaMasterSlave = 7777;
    sett.Firmware = sett.Var1 = sett.Var2 = 7777;
    sett.PDUName.assign("previous");
    sett.LCDMessage.assign("previous message");
    return sett;
}

inline constexpr TNetAdr Marker = {9, 9, 9, 9};

// A configuration record with every field set, so that a change shows.
inline TConfRec filledConf()
{
    TConfRec conf;
    conf.Login.assign("previous");
    conf.IP = conf.NetMask = conf.Gateway = Marker;
    conf.MAC.assign("previous");
    conf.DHCP = conf.SNTP = conf.SNMP = conf.SNMPAll = false;
    conf.Cleanup = 77;
    conf.TimeZone = QStringLiteral("previous");
    for (TNetAdr &manager : conf.SNMPManager)
        manager = Marker;
    return conf;
}

} // namespace DecoderTestKit
