// The payload encoding of the device's "set" writes.
#include "HexPayload.h"

#include <QtGlobal>

namespace {

constexpr char Blank = ' ';
// The characters the device's display can show, "!" to "z".
constexpr int FirstShown = 33;
constexpr int LastShown = 122;

} // namespace

void PayloadBuffer::setByte(int index, quint8 value)
{
    Q_ASSERT(index >= 1 && index <= Size);
    m_bytes[index - 1] = value;
}

// For example 1000 (0x03E8) at index 5 puts 3 in byte 5 and 232 in byte 6, which hex() shows as
// "03E8". The last usable index is 63, since the low byte needs a place too.
void PayloadBuffer::setWord(int index, qint32 value)
{
    Q_ASSERT(value >= 0 && value <= 0xFFFF);
    setByte(index, quint8(value >> 8));
    setByte(index + 1, quint8(value & 0xFF));
}

void PayloadBuffer::setText(int index, const QString &text, int length)
{
    const QByteArray field = HexPayload::textField(text, length);
    // The field always has exactly length bytes, so a shorter text also overwrites the tail of a
    // longer one set before.
    for (int i = 0; i < length; ++i)
        setByte(index + i, quint8(field[i]));
}

QString PayloadBuffer::hex(int count) const
{
    Q_ASSERT(count >= 0 && count <= Size);
    // Bytes that were never set are still zero and come out as "00".
    return HexPayload::encode(QByteArray(reinterpret_cast<const char *>(m_bytes.data()), count));
}

namespace HexPayload {

QString encode(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

quint8 slotMask(const std::array<bool, 8> &on)
{
    quint8 mask = 0;
    for (int s = 1; s <= 8; ++s) {
        // Slots 1 and 3 on give 1 + 4 = 5.
        if (on[s - 1])
            mask |= quint8(1u << (s - 1));
    }
    return mask;
}

QByteArray textField(const QString &text, int length)
{
    QByteArray field(length, Blank);
    for (int i = 0; i < length && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Compared at full 16-bit width before narrowing: U+0141 stays a blank instead of turning
        // into "A" (0x41).
        if (c >= FirstShown && c <= LastShown)
            field[i] = char(c);
    }
    return field;
}

} // namespace HexPayload
