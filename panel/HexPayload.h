#pragma once
// The argument encoding of the "set <keyword> " writes: payload bytes as uppercase hexadecimal digits.

#include <QByteArray>
#include <QString>

#include <array>

// Payload bytes, numbered from 1 as the write layouts count them. Every payload has the layout of the
// settings-line characters that carry the same fields, so a read-back shows a written value in place.
class PayloadBuffer
{
public:
    // The largest payload: eight slot names of eight bytes.
    static constexpr int Size = 64;

    void setByte(int index, quint8 value);
    // A 16-bit number in bytes index (high) and index + 1 (low). The caller keeps it within 0..65535.
    void setWord(int index, qint32 value);
    // A text field of length bytes from index on (see HexPayload::textField).
    void setText(int index, const QString &text, int length);

    // The first count bytes, two digits each.
    QString hex(int count) const;

private:
    std::array<quint8, Size> m_bytes {};
};

namespace HexPayload {

// Two uppercase hexadecimal digits per byte, in order, without separators.
QString encode(const QByteArray &bytes);

// A slot mask: bit s-1 for each slot s whose flag is set (flags[0] is slot 1).
quint8 slotMask(const std::array<bool, 8> &on);

// The device's fixed-length text: one byte per character, as the settings line carries texts (a
// character beyond the 8-bit range counts as one byte too), cut to length, filled up with blanks, and
// every byte outside 33..122 sent as a blank.
QByteArray textField(const QString &text, int length);

} // namespace HexPayload
