#pragma once
// The records of the device's readings, settings and configuration, and the state that holds them.

#include "Formats.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>

// The records the reply decoders fill and the window shows. Their fields mirror the reply lines of the
// device (units in the comments are those of the wire). Every field starts at zero, so a default or
// value-initialised record is the empty record the display shows after ClearForm.

// Per-slot and per-item arrays are indexed from 1, as the device and the window number slots
// (slot 1..8, Inter1..Inter6, agent 1..6).
template<typename T, int N>
struct OneBasedArray
{
    T values[N] = {};

    static constexpr int Low = 1;
    static constexpr int High = N;

    constexpr T &operator[](int index)
    {
        Q_ASSERT(index >= 1 && index <= N);
        return values[index - 1];
    }
    constexpr const T &operator[](int index) const
    {
        Q_ASSERT(index >= 1 && index <= N);
        return values[index - 1];
    }
    constexpr T *begin() { return values; }
    constexpr T *end() { return values + N; }
    constexpr const T *begin() const { return values; }
    constexpr const T *end() const { return values + N; }
    static constexpr int size() { return N; }

    bool operator==(const OneBasedArray &) const = default;
};

// A text of at most Capacity 8-bit characters held inside the record (records are copied whole by the
// replay and the archive decoders). One character per byte; NUL is a character like any other. As a
// QString every byte is one Latin-1 character.
template<int Capacity>
class ShortString
{
public:
    static constexpr int capacity() { return Capacity; }

    int size() const { return m_length; }
    bool isEmpty() const { return m_length == 0; }
    const char *data() const { return m_chars; }
    char at(int index) const { return m_chars[index]; }

    void clear() { m_length = 0; }
    // Characters beyond the capacity are dropped.
    void append(char c)
    {
        if (m_length < Capacity)
            m_chars[m_length++] = c;
    }
    // The first Capacity bytes of text.
    void assign(QByteArrayView text)
    {
        m_length = static_cast<quint8>(std::min<qsizetype>(text.size(), Capacity));
        std::copy_n(text.data(), m_length, m_chars);
    }

    QByteArray toByteArray() const { return QByteArray(m_chars, m_length); }
    QString toString() const { return QString::fromLatin1(m_chars, m_length); }

    bool operator==(const ShortString &other) const
    {
        return m_length == other.m_length && std::equal(m_chars, m_chars + m_length, other.m_chars);
    }

private:
    static_assert(Capacity > 0 && Capacity < 256);
    char m_chars[Capacity] = {};
    quint8 m_length = 0;
};

// An IPv4 address, octets in address order (192.168.1.10 is {192, 168, 1, 10}).
using TNetAdr = std::array<quint8, 4>;

// One measurement ("get --type mea", archived measurement rows).
struct TDataRec
{
    TDateTime Time = 0;
    OneBasedArray<qint32, 8> SlotCurrent; // 0.01 A
    qint32 PDUCurrent = 0; // sum of the slot currents, 0.01 A; not on the line
    qint32 Voltage = 0; // V
    qint32 Temperature = 0; // 0.1 degC
    qint32 Humidity = 0; // 0.1 %
    quint8 Aux1 = 0;
    quint8 Aux2 = 0;

    bool operator==(const TDataRec &) const = default;
};

// Slot states, alarms and energy counters ("get --type evt", archived events rows).
struct TEventsRec
{
    TDateTime Time = 0;
    OneBasedArray<qint32, 8> kWh; // energy counter per slot
    quint8 SlotState = 0; // bit s-1: slot s on
    // Bit 0 PDU current, 1 voltage, 2 temperature, 3 humidity; bit 7 of LowAlarms: T/H sensor fault.
    quint8 HighAlarms = 0;
    quint8 LowAlarms = 0;
    quint8 SlotHighAlarms = 0; // bit s-1: slot s above its maximum current
    quint8 SlotLowAlarms = 0; // bit s-1: slot s below its minimum current
    OneBasedArray<qint32, 6> Inter;

    bool operator==(const TEventsRec &) const = default;
};

// The settings of the device ("get --type set", archived settings rows, replay).
struct TSettRec
{
    TDateTime Time = 0;
    quint8 SlotOnOff = 0; // bit s-1: slot s switched on
    OneBasedArray<qint32, 8> SoftStart; // s
    OneBasedArray<qint32, 8> MasterSlave; // 0 slave, 1 no function, >= 2 master threshold in 0.01 A
    OneBasedArray<qint32, 8> ThermMin; // 0.1 degC, 0 none
    OneBasedArray<qint32, 8> ThermMax; // 0.1 degC, 0 none
    OneBasedArray<qint32, 8> HumMin; // 0.1 %, 0 none
    OneBasedArray<qint32, 8> HumMax; // 0.1 %, 0 none
    OneBasedArray<qint32, 8> CurMin; // 0.01 A
    OneBasedArray<qint32, 8> CurMax; // 0.01 A
    qint32 PDUCurMin = 0; // 0.01 A
    qint32 PDUCurMax = 0; // 0.01 A
    qint32 PDUVoltMin = 0; // V
    qint32 PDUVoltMax = 0; // V
    qint32 PDUTempMin = 0; // 0.1 degC
    qint32 PDUTempMax = 0; // 0.1 degC
    qint32 PDUHumMin = 0; // 0.1 %
    qint32 PDUHumMax = 0; // 0.1 %
    OneBasedArray<quint8, 8> OffC;
    quint8 OffV = 0;
    bool PDUUnits = false; // true "VoltAmper", false "Amper"
    qint32 DeltaHumidity = 0; // 0.1 %
    qint32 DeltaTemperature = 0; // 0.1 degC
    qint32 DeltaMasterSlave = 0; // s
    qint32 Firmware = 0;
    quint8 LCDShow = 0; // bit s-1: slot s shown on the device's display
    OneBasedArray<ShortString<8>, 8> SlotName;
    ShortString<8> PDUName;
    ShortString<24> LCDMessage;
    qint32 Var1 = 0;
    qint32 Var2 = 0;

    bool operator==(const TSettRec &) const = default;
};

// The network and service configuration as read back, one "configuration <key>" reply at a time.
struct TConfRec
{
    ShortString<15> Login;
    TNetAdr IP = {};
    TNetAdr NetMask = {};
    TNetAdr Gateway = {};
    ShortString<17> MAC;
    bool DHCP = false;
    bool SNTP = false;
    qint32 Cleanup = 0; // days
    QString TimeZone; // as the device writes it
    bool SNMP = false;
    bool SNMPAll = false; // traps: all (true) or alerts only (false)
    OneBasedArray<TNetAdr, 6> SNMPManager;

    bool operator==(const TConfRec &) const = default;
};

// The module state the decoders fill and the window shows.
struct DeviceState
{
    TDataRec PDUData;
    TEventsRec PDUEvents;
    TSettRec PDUSett;
    TConfRec PDUConf;
    TDateTime PDUDateTime = 0; // the device clock of the last "date" reply
    qint32 SDFreeKiB = 0;
    qint32 SDTotalKiB = 0;
    // The octet buffer of StrToNetAdr and NetAdrToStr.
    TNetAdr NetAdrOctets = {};
};
