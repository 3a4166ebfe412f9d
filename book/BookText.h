#pragma once
// The 8-bit texts of the address book and the wiping of plaintext buffers.

#include <QByteArray>
#include <QString>

// The book keeps its texts (names, addresses, logins, passwords, the password a file is keyed with) as
// 8-bit text. Every build reads and writes them as ISO 8859-1, whatever the workstation's locale, so a
// book file opens the same everywhere and one character is always one byte; a character outside that
// set becomes "?".
namespace BookText {

QByteArray toBytes(const QString &text);
QString fromBytes(const QByteArray &bytes);

// The text as an 8-bit text field of the given width keeps it: unrepresentable characters replaced,
// cut to its first `width` characters.
QString fit(const QString &text, int width);

// Whether every character of the text lies in that set, so that it is stored, and keys a cipher, as
// itself. A password outside it would key as "?" and open a book made under any other such password.
bool isEightBit(const QString &text);

// Overwrites a plaintext buffer and releases it. A buffer still shared with another owner is only
// released: its last owner overwrites it.
void wipe(QByteArray &bytes);

// Wipes a buffer when the scope ends, however it ends.
class WipedOnExit
{
public:
    explicit WipedOnExit(QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    ~WipedOnExit() { wipe(m_bytes); }
    WipedOnExit(const WipedOnExit &) = delete;
    WipedOnExit &operator=(const WipedOnExit &) = delete;

private:
    QByteArray &m_bytes;
};

// The text in single quotes with embedded single quotes doubled: 'config.dat'.
QString quoted(const QString &text);

} // namespace BookText
