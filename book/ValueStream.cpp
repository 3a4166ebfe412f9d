// Writing and reading the typed values of book files.
#include "ValueStream.h"

#include "BookText.h"
#include "Errors.h"

#include <limits>

namespace {

// Encodes integers, texts and list marks as a kind byte followed by a little-endian payload, and
// decodes them again. On the reading side, bytes are obtained through take, which checks the
// remaining length and advances the position. A failed read does not rewind: a kind or length byte
// already taken stays consumed.
const QString InvalidPropertyValue = QStringLiteral("Invalid value for property");
const QString StreamReadError = QStringLiteral("Stream read error");

void appendLittleEndian(QByteArray &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

std::uint32_t littleEndian(const char *p, int bytes)
{
    std::uint32_t value = 0;
    // Going through uint8_t first keeps a byte such as 0xFE from being sign-extended over the
    // higher bytes where char is signed.
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(std::uint8_t(p[i])) << (8 * i);
    return value;
}

} // namespace

// ---- ValueWriter ----

void ValueWriter::WriteListBegin()
{
    m_out.append(char(ValueKind::List));
}

void ValueWriter::WriteListEnd()
{
    m_out.append(char(ValueKind::Null));
}

void ValueWriter::WriteInteger(std::int32_t value)
{
    // The smallest fitting kind is chosen by signed range: -2 becomes 02 FE, while 200 exceeds 127
    // and becomes 03 C8 00.
    if (value >= std::numeric_limits<std::int8_t>::min()
        && value <= std::numeric_limits<std::int8_t>::max()) {
        m_out.append(char(ValueKind::Int8));
        appendLittleEndian(m_out, std::uint32_t(value), 1);
    } else if (value >= std::numeric_limits<std::int16_t>::min()
               && value <= std::numeric_limits<std::int16_t>::max()) {
        m_out.append(char(ValueKind::Int16));
        appendLittleEndian(m_out, std::uint32_t(value), 2);
    } else {
        m_out.append(char(ValueKind::Int32));
        appendLittleEndian(m_out, std::uint32_t(value), 4);
    }
}

void ValueWriter::WriteString(const QByteArray &text)
{
    // The short form's length is a single byte, so 255 is its limit: 255 bytes start with 06 FF,
    // 256 bytes with 0C 00 01 00 00.
    if (text.size() < 256) {
        m_out.append(char(ValueKind::String));
        m_out.append(char(text.size()));
    } else {
        m_out.append(char(ValueKind::LString));
        appendLittleEndian(m_out, std::uint32_t(text.size()), 4);
    }
    m_out.append(text);
}

// ---- ValueReader ----

const char *ValueReader::take(qint64 count)
{
    // Comparing with the remainder avoids overflowing a sum of position and count. The check
    // precedes the move, so a refused count leaves the position alone. The returned pointer refers
    // into m_data and holds only while that buffer is unchanged.
    if (count < 0 || count > m_data.size() - m_position)
        throw EReadError(StreamReadError);
    const char *p = m_data.constData() + m_position;
    m_position += qsizetype(count);
    return p;
}

std::uint8_t ValueReader::readKind()
{
    return std::uint8_t(*take(1));
}

std::uint32_t ValueReader::readUInt32()
{
    return littleEndian(take(4), 4);
}

void ValueReader::ReadListBegin()
{
    if (readKind() != ValueKind::List)
        throw EReadError(InvalidPropertyValue);
}

void ValueReader::ReadListEnd()
{
    // The byte is consumed even when it is not the end mark, so this cannot be used to probe
    // whether a list has more items.
    if (readKind() != ValueKind::Null)
        throw EReadError(InvalidPropertyValue);
}

std::int32_t ValueReader::ReadInteger()
{
    switch (readKind()) {
    case ValueKind::Int8:
        // The narrow signed cast restores the sign: payload FE reads as 254 and becomes -2.
        return std::int8_t(littleEndian(take(1), 1));
    case ValueKind::Int16:
        return std::int16_t(littleEndian(take(2), 2));
    case ValueKind::Int32:
        return std::int32_t(littleEndian(take(4), 4));
    default:
        throw EReadError(InvalidPropertyValue);
    }
}

QByteArray ValueReader::ReadString()
{
    switch (readKind()) {
    case ValueKind::String: {
        const std::uint8_t n = std::uint8_t(*take(1));
        return QByteArray(take(n), n);
    }
    case ValueKind::LString: {
        const std::uint32_t n = readUInt32();
        const char *p = take(n);
        return QByteArray(p, qsizetype(n));
    }
    case ValueKind::WString:
    case ValueKind::UString: {
        const std::uint32_t n = readUInt32();
        // n counts 16-bit units, so 3 units take 6 bytes; widening before doubling prevents a
        // 32-bit wrap. Taking the bytes before creating the string means an oversized length
        // throws without allocating for it.
        const char *p = take(qint64(n) * 2);
        QString text(qsizetype(n), Qt::Uninitialized);
        for (std::uint32_t i = 0; i < n; ++i)
            text[qsizetype(i)] = QChar(char16_t(littleEndian(p + 2 * qsizetype(i), 2)));
        return BookText::toBytes(text);
    }
    case ValueKind::Utf8String: {
        const std::uint32_t n = readUInt32();
        const char *p = take(n);
        return BookText::toBytes(QString::fromUtf8(p, qsizetype(n)));
    }
    default:
        throw EReadError(InvalidPropertyValue);
    }
}
