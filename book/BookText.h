#pragma once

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

// The text in single quotes with embedded single quotes doubled: 'config.dat'.
QString quoted(const QString &text);

} // namespace BookText
