#pragma once
// The typed value stream that book files are made of.

#include <QByteArray>
#include <QString>

#include <cstdint>

// The value stream of book files: every value starts with one kind byte.
//   0x01 list begin, 0x00 list end
//   0x02 / 0x03 / 0x04  integer of 8 / 16 / 32 bits, two's complement, little-endian
//   0x06  short text: length byte n, n bytes
//   0x0C  long text: n as uint32 little-endian, n bytes
//   0x12, 0x15  16-bit text: n as uint32 little-endian, n UTF-16 code units little-endian
//   0x14  UTF-8 text: n as uint32 little-endian, n bytes
namespace ValueKind {
inline constexpr std::uint8_t Null = 0x00; // list end
inline constexpr std::uint8_t List = 0x01;
inline constexpr std::uint8_t Int8 = 0x02;
inline constexpr std::uint8_t Int16 = 0x03;
inline constexpr std::uint8_t Int32 = 0x04;
inline constexpr std::uint8_t String = 0x06;
inline constexpr std::uint8_t LString = 0x0C;
inline constexpr std::uint8_t WString = 0x12;
inline constexpr std::uint8_t Utf8String = 0x14;
inline constexpr std::uint8_t UString = 0x15;
} // namespace ValueKind

// Appends values to a byte buffer: integers in the smallest kind that holds them, texts (8-bit bytes)
// as 0x06 below 256 bytes, else 0x0C.
class ValueWriter
{
public:
    explicit ValueWriter(QByteArray &out)
        : m_out(out)
    {
    }

    void WriteListBegin();
    void WriteListEnd();
    void WriteInteger(std::int32_t value);
    void WriteString(const QByteArray &text);

private:
    QByteArray &m_out;
};

// Reads values from a byte buffer. A kind byte that is not accepted where it stands raises EReadError
// "Invalid value for property"; data that runs out raises EReadError "Stream read error". Texts come
// back as 8-bit bytes (the 16-bit and UTF-8 kinds converted, see BookText).
class ValueReader
{
public:
    explicit ValueReader(const QByteArray &data)
        : m_data(data)
    {
    }

    void ReadListBegin();
    void ReadListEnd();
    std::int32_t ReadInteger();
    QByteArray ReadString();

    qsizetype Position() const { return m_position; }
    bool AtEnd() const { return m_position >= m_data.size(); }

private:
    std::uint8_t readKind();
    const char *take(qint64 count);
    std::uint32_t readUInt32();

    const QByteArray &m_data;
    qsizetype m_position = 0;
};
