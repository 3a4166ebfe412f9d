// The decoders of the configuration replies, the device clock and the SD-card status.
#include "Decoders.h"

#include "Conversions.h"
#include "ReplyFields.h"

#include <QByteArray>

#include <limits>

namespace {

enum class ConfField {
    Login,
    IP,
    NetMask,
    Gateway,
    MAC,
    DHCP,
    SNTP,
    Cleanup,
    TimeZone,
    SNMP,
    SNMPAll,
    Manager
};

// The keys of the "configuration <item>" replies, compared exactly (letter case included).
struct ConfKey
{
    const char *key;
    ConfField field;
    int manager; // 1..6 for the SNMP managers
};

constexpr ConfKey ConfKeys[] = {
        {"login", ConfField::Login, 0},
        {"ip", ConfField::IP, 0},
        {"netmask", ConfField::NetMask, 0},
        {"gateway", ConfField::Gateway, 0},
        {"mac", ConfField::MAC, 0},
        {"dhcp", ConfField::DHCP, 0},
        {"sntp", ConfField::SNTP, 0},
        {"cleanup", ConfField::Cleanup, 0},
        {"timezone", ConfField::TimeZone, 0},
        {"snmp", ConfField::SNMP, 0},
        {"snmp_all", ConfField::SNMPAll, 0},
        {"snmp_manager1", ConfField::Manager, 1},
        {"snmp_manager2", ConfField::Manager, 2},
        {"snmp_manager3", ConfField::Manager, 3},
        {"snmp_manager4", ConfField::Manager, 4},
        {"snmp_manager5", ConfField::Manager, 5},
        {"snmp_manager6", ConfField::Manager, 6},
};

const ConfKey *findKey(QByteArrayView key)
{
    for (const ConfKey &entry : ConfKeys) {
        if (key == QByteArrayView(entry.key))
            return &entry;
    }
    return nullptr;
}

// "0" is off; anything else, the empty value included, is on.
bool readFlag(QByteArrayView value)
{
    return value != QByteArrayView("0");
}

// An address that does not convert is stored as 0.0.0.0; one whose part does not read as an integer
// throws and leaves the field as it was.
void readAddress(QByteArrayView value, TNetAdr &field, TNetAdr &netAdrOctets)
{
    StrToNetAdr(QString::fromLatin1(value), netAdrOctets);
    field = netAdrOctets;
}

// The "date" reply: yy, mm, dd, hh, nn, ss with one separator of any kind between them.
constexpr std::array<qsizetype, 6> ClockFields = {0, 3, 6, 9, 12, 15};

// The number of leading characters of text[from..end) that read as an integer when the run is grown
// one character at a time, stopping at the first prefix that does not read: a lone blank or sign does
// not read, so the run is the leading decimal digits while their value stays within 32 bits. Counted in
// one pass, so a long reply costs no more than its length.
qsizetype integerRun(QByteArrayView text, qsizetype from, qsizetype end)
{
    constexpr qint64 Limit = std::numeric_limits<qint32>::max();
    qint64 value = 0;
    qsizetype length = 0;
    while (from + length < end) {
        const char c = text[from + length];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > Limit)
            break;
        ++length;
    }
    return length;
}

// Between the free size and the total size of the "getfree" reply.
constexpr qsizetype SdGap = 11;

} // namespace

ConfigurationReply configurationReply(QByteArrayView line)
{
    // "key" "value": the first quoted text is the key, the second the value; there is no escape, and
    // everything outside the quotes or in later quoted texts is dropped.
    ConfigurationReply reply;
    int quotes = 0;
    bool inside = false;
    for (char c : line) {
        if (c == '"') {
            inside = !inside;
            ++quotes;
        } else if (inside && quotes == 1) {
            reply.key.append(c);
        } else if (inside && quotes == 3) {
            reply.value.append(c);
        }
    }
    return reply;
}

ReplyEffect IdTelnetGetPDUConfiguration(QByteArrayView line, TConfRec &target, TNetAdr &netAdrOctets)
{
    const auto [key, value] = configurationReply(line);
    const ConfKey *entry = findKey(key);
    if (!entry)
        return ReplyEffect::None;
    switch (entry->field) {
    case ConfField::Login:
        target.Login.assign(value);
        break;
    case ConfField::IP:
        readAddress(value, target.IP, netAdrOctets);
        break;
    case ConfField::NetMask:
        readAddress(value, target.NetMask, netAdrOctets);
        break;
    case ConfField::Gateway:
        readAddress(value, target.Gateway, netAdrOctets);
        break;
    case ConfField::MAC:
        target.MAC.assign(value);
        break;
    case ConfField::DHCP:
        target.DHCP = readFlag(value);
        return ReplyEffect::ConfigurationRefresh;
    case ConfField::SNTP:
        target.SNTP = readFlag(value);
        return ReplyEffect::ConfigurationRefresh;
    case ConfField::Cleanup:
        target.Cleanup = StrToInt(QString::fromLatin1(value));
        break;
    case ConfField::TimeZone:
        target.TimeZone = QString::fromLatin1(value);
        break;
    case ConfField::SNMP:
        target.SNMP = readFlag(value);
        return ReplyEffect::ConfigurationRefresh;
    case ConfField::SNMPAll:
        target.SNMPAll = readFlag(value);
        break;
    case ConfField::Manager:
        readAddress(value, target.SNMPManager[entry->manager], netAdrOctets);
        break;
    }
    return ReplyEffect::Configuration;
}

void IdTelnetGetPDUDate(QByteArrayView line, DeviceState &state)
{
    state.PDUDateTime = ReplyFields::readTimeStamp(ReplyFields::FieldReader(line), ClockFields);
}

void IdTelnetGetSDStatus(QByteArrayView line, DeviceState &state)
{
    const qsizetype n = line.size();
    // The free size never takes the line's last character.
    const qsizetype freeLength = integerRun(line, 0, n - 1);
    state.SDFreeKiB = StrToInt(QString::fromLatin1(line.first(freeLength)));
    const qsizetype totalStart = freeLength + SdGap;
    const qsizetype totalLength = totalStart < n ? integerRun(line, totalStart, n) : 0;
    state.SDTotalKiB =
            StrToInt(totalStart < n ? QString::fromLatin1(line.sliced(totalStart, totalLength)) : QString());
}

SdCardLabels sdCardLabelTexts(const DeviceState &state)
{
    const QString unit = QStringLiteral("[KiB]");
    return {Formats::FormatThousands(state.SDFreeKiB) + unit,
            Formats::FormatThousands(state.SDTotalKiB) + unit};
}
