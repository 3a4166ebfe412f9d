#include "BookText.h"
#include "Cast256.h"
#include "Sha1.h"

#include "BookTestHelpers.h"

#include <QBuffer>

using booktest::hex;

namespace {

// Runs one whole stream through a fresh cipher keyed from the password, as every load and save does.
QByteArray runStream(const QByteArray &input, const QByteArray &password, bool encipher,
                     std::uint32_t *total = nullptr)
{
    QByteArray in = input, out;
    QBuffer source(&in), destination(&out);
    source.open(QIODevice::ReadOnly);
    destination.open(QIODevice::WriteOnly);
    TDCP_cast256 cipher;
    cipher.SetKeyFromText<TDCP_sha1>(password);
    const std::uint32_t n = encipher ? cipher.EncipherStream(source, destination, std::uint32_t(in.size()))
                                     : cipher.DecipherStream(source, destination, std::uint32_t(in.size()));
    if (total)
        *total = n;
    cipher.WipeKey();
    return out;
}

// Lengths around the block and chunk boundaries, and random ones, agree with Crypto++'s CAST-256 in CBC
// with the enciphered zero block as IV and the partial tail XORed with E(CV); deciphering restores.
TEST(BookCipher, MatchesCryptoppCbcOnRandomPasswordsAndStreams)
{
    QRandomGenerator random(2302);
    QList<qsizetype> lengths = {0,  1,  5,    15,   16,   17,        31,    32,
                                33, 37, 8191, 8192, 8193, 8192 + 37, 16384, 20000};
    for (int i = 0; i < 150; ++i)
        lengths.append(random.bounded(30000));
    for (qsizetype length : lengths) {
        const QByteArray password = booktest::randomBytes(random, random.bounded(0, 16));
        const QByteArray plain = booktest::randomBytes(random, length);
        std::uint32_t total = 0;
        const QByteArray cipherText = runStream(plain, password, true, &total);
        EXPECT_EQ(total, std::uint32_t(length));
        ASSERT_EQ(cipherText.size(), length);
        ASSERT_EQ(cipherText, booktest::oracleBookCipher(plain, password, true)) << "length " << length;
        ASSERT_EQ(runStream(cipherText, password, false), plain) << "length " << length;
        ASSERT_EQ(booktest::oracleBookCipher(cipherText, password, false), plain);
    }
}

// The stream runs in 8192-byte chunks and the chain runs on across them: the result is one CBC pass.
TEST(BookCipher, ChunkedStreamIsOneChain)
{
    QRandomGenerator random(8192);
    const QByteArray plain = booktest::randomBytes(random, 3 * 8192 + 21);
    QByteArray whole = plain;
    TDCP_cast256 cipher;
    cipher.SetKeyFromText<TDCP_sha1>("secret");
    cipher.EncipherBytes(whole.constData(), whole.data(), std::uint32_t(whole.size()));
    EXPECT_EQ(runStream(plain, "secret", true), whole);
}

// Below one block there is no CBC step at all: the bytes are XORed with E(E(0)).
TEST(BookCipher, ShortStreamIsXoredWithTheEncipheredIv)
{
    const QByteArray password = "vezed";
    const QByteArray key = TDCP_sha1::digest(password);
    TDCP_cast256 cipher;
    cipher.SetKey(key.constData(), 160);
    QByteArray pad(16, 0);
    cipher.EncipherBlock(pad.constData(), pad.data());
    cipher.EncipherBlock(pad.constData(), pad.data());

    const QByteArray plain = "config.dat";
    QByteArray expected = plain;
    for (qsizetype i = 0; i < expected.size(); ++i)
        expected[i] = char(expected[i] ^ pad[i]);
    EXPECT_EQ(runStream(plain, password, true), expected);
}

// The 37-byte marker list: two whole blocks and a 5-byte tail; the same input always gives the same bytes.
TEST(BookCipher, SameInputSamePasswordSameBytes)
{
    const QByteArray plain = QByteArray("\x01\x06\x21", 3) + BookFile::BookFileMarker + QByteArray(1, 0);
    ASSERT_EQ(plain.size(), 37);
    const QByteArray first = runStream(plain, "vezed", true);
    EXPECT_EQ(first.size(), 37);
    EXPECT_EQ(runStream(plain, "vezed", true), first);
    EXPECT_NE(runStream(plain, "Vezed", true), first);
    EXPECT_EQ(first, booktest::oracleBookCipher(plain, "vezed", true));
}

TEST(BookCipher, ZeroCountReadsAndWritesNothing)
{
    QByteArray in = "untouched", out;
    QBuffer source(&in), destination(&out);
    source.open(QIODevice::ReadOnly);
    destination.open(QIODevice::WriteOnly);
    TDCP_cast256 cipher;
    cipher.SetKeyFromText<TDCP_sha1>("x");
    EXPECT_EQ(cipher.EncipherStream(source, destination, 0), 0u);
    EXPECT_EQ(source.pos(), 0);
    EXPECT_TRUE(out.isEmpty());
}

// The key is the SHA-1 digest of the text's bytes, 160 bits; the empty text keys with the empty digest.
TEST(BookCipher, KeyFromTextIsTheDigest)
{
    for (const QByteArray &text : {QByteArray(), QByteArray("vezed"), QByteArray("\xe9t\xe9", 3)}) {
        TDCP_cast256 fromText, fromDigest;
        fromText.SetKeyFromText<TDCP_sha1>(text);
        const QByteArray digest = TDCP_sha1::digest(text);
        fromDigest.SetKey(digest.constData(), 160);
        QByteArray a(16, 1), b(16, 1);
        fromText.EncipherBlock(a.constData(), a.data());
        fromDigest.EncipherBlock(b.constData(), b.data());
        EXPECT_EQ(a, b);
    }
    // The book keys with ISO 8859-1 bytes of the password.
    EXPECT_EQ(BookText::toBytes(QString::fromUtf8("\xc3\xa9t\xc3\xa9")), QByteArray("\xe9t\xe9", 3));
}

// An explicit IV replaces the enciphered zero block; ResetChain returns to it.
TEST(BookCipher, ExplicitIvAndResetChain)
{
    const QByteArray key = hex("00112233445566778899aabbccddeeff");
    const QByteArray iv = hex("0f0e0d0c0b0a09080706050403020100");
    TDCP_cast256 cipher;
    cipher.SetKey(key.constData(), 128, iv.constData());
    QByteArray first(32, 7);
    cipher.EncipherBytes(first.constData(), first.data(), 32);

    CryptoPP::CBC_Mode<CryptoPP::CAST256>::Encryption cbc(
            reinterpret_cast<const CryptoPP::byte *>(key.constData()), 16,
            reinterpret_cast<const CryptoPP::byte *>(iv.constData()));
    QByteArray expected(32, 7);
    cbc.ProcessData(reinterpret_cast<CryptoPP::byte *>(expected.data()),
                    reinterpret_cast<const CryptoPP::byte *>(expected.constData()), 32);
    EXPECT_EQ(first, expected);

    cipher.ResetChain();
    QByteArray again(32, 7);
    cipher.EncipherBytes(again.constData(), again.data(), 32);
    EXPECT_EQ(again, first);
}

// Any failure while deriving the key is reported as the digest-allocation error of the cipher: here a
// digest size no buffer can hold, and a digest that gives no key at all.
class EmptyDigest : public TDCP_hash
{
public:
    int ClassHashSize() const override { return 0; }
    void StartDigest() override { m_initialized = true; }
};

template<class Hash>
void expectDerivationFailure()
{
    TDCP_cast256 cipher;
    try {
        cipher.SetKeyFromText<Hash>("x");
        ADD_FAILURE() << "no exception";
    } catch (const EDCP_cipher &error) {
        EXPECT_EQ(error.ClassName(), QStringLiteral("EDCP_cipher"));
        EXPECT_EQ(error.Message(), QStringLiteral("Unable to allocate sufficient memory for hash digest"));
    }
    EXPECT_FALSE(cipher.Initialized());
}

TEST(BookCipher, KeyDerivationFailureIsOneError)
{
    expectDerivationFailure<TDCP_hash>(); // hash size -1
    expectDerivationFailure<EmptyDigest>();
}

TEST(BookCipher, OnlyCbcIsBuilt)
{
    TDCP_cast256 cipher;
    cipher.SetKeyFromText<TDCP_sha1>("x");
    cipher.setCipherMode(cmOFB);
    std::uint8_t block[16] = {};
    EXPECT_THROW(cipher.EncipherBytes(block, block, 16), EDCP_blockcipher);
}

} // namespace
