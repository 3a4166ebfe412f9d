#pragma once

#include "BookFile.h"
#include "support/RowNames.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <cryptopp/cast.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

namespace BookTestNames = RowNames;

// Readable failures for the Qt types the book tests compare.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toHex(' ').toStdString() << '"';
}
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace booktest {

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

inline QByteArray randomBytes(QRandomGenerator &random, qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = char(random.bounded(256));
    return bytes;
}

// The book cipher computed with Crypto++: key = SHA-1 of the password's bytes, IV = E(0), CBC over the
// whole blocks, and a final partial block XORed with E(last chaining value).
inline QByteArray oracleBookCipher(const QByteArray &input, const QByteArray &passwordBytes, bool encipher)
{
    std::uint8_t key[CryptoPP::SHA1::DIGESTSIZE];
    CryptoPP::SHA1().CalculateDigest(key, reinterpret_cast<const CryptoPP::byte *>(passwordBytes.constData()),
                                     size_t(passwordBytes.size()));
    CryptoPP::CAST256::Encryption block(key, sizeof key);
    std::uint8_t iv[16] = {};
    block.ProcessBlock(iv);

    QByteArray out = input;
    const size_t whole = size_t(input.size()) / 16 * 16;
    auto *bytes = reinterpret_cast<CryptoPP::byte *>(out.data());
    std::uint8_t cv[16];
    if (whole > 0 && encipher) {
        CryptoPP::CBC_Mode<CryptoPP::CAST256>::Encryption cbc(key, sizeof key, iv);
        cbc.ProcessData(bytes, bytes, whole);
        std::memcpy(cv, bytes + whole - 16, 16); // the chaining value is the last ciphertext block
    } else if (whole > 0) {
        std::memcpy(cv, bytes + whole - 16, 16);
        CryptoPP::CBC_Mode<CryptoPP::CAST256>::Decryption cbc(key, sizeof key, iv);
        cbc.ProcessData(bytes, bytes, whole);
    } else {
        std::memcpy(cv, iv, 16);
    }
    if (whole < size_t(input.size())) {
        block.ProcessBlock(cv);
        for (size_t i = whole; i < size_t(input.size()); ++i)
            bytes[i] ^= cv[i - whole];
    }
    return out;
}

// Records what the operator would be shown.
struct MessageLog
{
    QList<QPair<QString, int>> shown;
    BookMessageSink sink()
    {
        return [this](const QString &text, int kind) {
            shown.append({text, kind});
        };
    }
};

// Runs each test in a fresh working folder, so "config.dat" is the test's own.
class WorkingFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace booktest
