/*
 * Checks the CAST-256 block cipher against published vectors and against Crypto++, then its
 * handling of keys and state. The comparisons encipher 16-byte blocks and decipher them again, so
 * both directions are covered. The remaining tests follow one object through its states: unkeyed,
 * keyed by SetKey, and unkeyed again after WipeKey or a refused key size. Using it without a key
 * must raise an error.
 */
#include "Cast256.h"

#include "BookTestHelpers.h"

using booktest::hex;

namespace {

using BookTestNames::PrintTo;

// Key and cipher text are hex strings; the key size follows from the string's length, so 32 digits
// make a 128-bit key.
struct BlockVector
{
    const char *name;
    const char *key;
    const char *cipherText; // of the zero block
};

class BookCast256Vectors : public ::testing::TestWithParam<BlockVector>
{
};

// RFC 2612, appendix B.
TEST_P(BookCast256Vectors, EnciphersAndDeciphersAsPublished)
{
    const QByteArray key = hex(GetParam().key);
    TDCP_cast256 cipher;
    // SetKey takes its size in bits, hence the multiplication: 16 bytes become 128.
    cipher.SetKey(key.constData(), std::uint32_t(key.size() * 8));
    QByteArray block(16, 0);
    // Input and output are the same buffer, so this also checks that the cipher can work in place.
    // The decipher step below starts from this result and must return to the zero block.
    cipher.EncipherBlock(block.constData(), block.data());
    EXPECT_EQ(block, hex(GetParam().cipherText));
    cipher.DecipherBlock(block.constData(), block.data());
    EXPECT_EQ(block, QByteArray(16, 0));
}

INSTANTIATE_TEST_SUITE_P(
        BookRfc2612, BookCast256Vectors,
        ::testing::Values(BlockVector {"key128", "2342bb9efa38542c0af75647f29f615d",
                                       "c842a08972b43d20836c91d1b7530f6b"},
                          BlockVector {"key192", "2342bb9efa38542cbed0ac83940ac298bac77a7717942863",
                                       "1b386c0210dcadcbdd0e41aa08a7a7e8"},
                          BlockVector {"key256",
                                       "2342bb9efa38542cbed0ac83940ac2988d7c47ce264908461cc1b5137ae6b604",
                                       "4f6a2038286897b9c9870136553317fa"}),
        BookTestNames::RowName);

// Every key length from 32 to 256 bits: shorter keys are zero-padded to 256 bits, so Crypto++ (which
// takes 128 bits and up) gets the same key padded to at least 16 bytes.
TEST(BookCast256, MatchesCryptoppOnRandomKeysAndBlocks)
{
    // A fixed seed yields the same keys and blocks on each run, so a mismatch can be reproduced.
    QRandomGenerator random(2612);
    for (int round = 0; round < 400; ++round) {
        // Cycles through eight lengths: round 0 gives 4 bytes, round 7 gives 32, and round 8
        // starts again at 4. In 400 rounds each length comes up 50 times.
        const int keyBytes = 4 * (1 + round % 8);
        const QByteArray key = booktest::randomBytes(random, keyBytes);
        QByteArray paddedKey = key;
        // A 4-byte key gets 12 zero bytes and a 12-byte key gets 4; from 16 bytes up, max gives 0
        // and the key stays as it is.
        paddedKey.append(QByteArray(std::max(0, 16 - keyBytes), 0));
        CryptoPP::CAST256::Encryption encryption(
                reinterpret_cast<const CryptoPP::byte *>(paddedKey.constData()), size_t(paddedKey.size()));
        CryptoPP::CAST256::Decryption decryption(
                reinterpret_cast<const CryptoPP::byte *>(paddedKey.constData()), size_t(paddedKey.size()));
        TDCP_cast256 cipher;
        cipher.SetKey(key.constData(), std::uint32_t(keyBytes * 8));
        for (int block = 0; block < 8; ++block) {
            const QByteArray plain = booktest::randomBytes(random, 16);
            QByteArray expected(16, 0);
            encryption.ProcessBlock(reinterpret_cast<const CryptoPP::byte *>(plain.constData()),
                                    reinterpret_cast<CryptoPP::byte *>(expected.data()));
            QByteArray ours(16, 0);
            cipher.EncipherBlock(plain.constData(), ours.data());
            // Stops at the first mismatch and prints the key, which would otherwise be lost among
            // the random rounds.
            ASSERT_EQ(ours, expected) << "key " << key.toHex().toStdString();

            QByteArray back(16, 0);
            cipher.DecipherBlock(ours.constData(), back.data());
            ASSERT_EQ(back, plain);
            // Deciphers in place, so expected holds the plain text afterwards and no longer the
            // cipher text.
            decryption.ProcessBlock(reinterpret_cast<CryptoPP::byte *>(expected.data()));
            ASSERT_EQ(expected, plain);
        }
    }
}

TEST(BookCast256, ShortKeyIsTheSameKeyPaddedWithZeros)
{
    const QByteArray key = hex("0123456789abcdef0123456789abcdef01234567"); // 160 bits, as the book uses
    // 20 bytes plus 12 zero bytes make 32, the full 256 bits.
    const QByteArray padded = key + QByteArray(12, 0);
    // The trailing underscores are needed because short and long are keywords.
    TDCP_cast256 short_, long_;
    short_.SetKey(key.constData(), 160);
    long_.SetKey(padded.constData(), 256);
    QByteArray a(16, 0x5A), b(16, 0x5A);
    short_.EncipherBlock(a.constData(), a.data());
    long_.EncipherBlock(b.constData(), b.data());
    EXPECT_EQ(a, b);
}

TEST(BookCast256, ClassOperationsAndSelfTest)
{
    TDCP_cast256 cipher;
    EXPECT_EQ(cipher.Id(), 15);
    EXPECT_EQ(cipher.Algorithm(), QStringLiteral("Cast256"));
    EXPECT_EQ(cipher.MaxKeySize(), 256);
    // Sizes are reported in bits, so 128 is the 16-byte block used throughout these tests.
    EXPECT_EQ(cipher.BlockSize(), 128);
    EXPECT_EQ(cipher.CipherMode(), cmCBC);
    EXPECT_FALSE(cipher.Initialized());
    EXPECT_TRUE(cipher.ClassSelfTest());
}

// Runs the operation and checks the exact class name as well as the text, since the catch clause
// would also accept a derived class. An exception of another type passes through and fails the
// calling test.
void expectNotInitialized(const std::function<void()> &operation)
{
    try {
        operation();
        ADD_FAILURE() << "no exception";
    } catch (const EDCP_blockcipher &error) {
        EXPECT_EQ(error.ClassName(), QStringLiteral("EDCP_blockcipher"));
        EXPECT_EQ(error.Message(), QStringLiteral("Cipher not initialized"));
    }
}

// Block, chain and mode operations refuse an unkeyed cipher, before keying and after WipeKey.
TEST(BookCast256, OperationsOnAnUnkeyedCipherFail)
{
    std::uint8_t block[16] = {};
    TDCP_cast256 cipher;
    const auto all = [&] {
        expectNotInitialized([&] { cipher.EncipherBlock(block, block); });
        expectNotInitialized([&] { cipher.DecipherBlock(block, block); });
        expectNotInitialized([&] { cipher.EncipherBytes(block, block, 16); });
        // Five bytes are less than a block, yet the missing key is still the error reported.
        expectNotInitialized([&] { cipher.DecipherBytes(block, block, 5); });
        expectNotInitialized([&] { cipher.ResetChain(); });
    };
    all();
    cipher.SetKey(hex("2342bb9efa38542c0af75647f29f615d").constData(), 128);
    EXPECT_TRUE(cipher.Initialized());
    cipher.WipeKey();
    EXPECT_FALSE(cipher.Initialized());
    all();
}

class BookInvalidKeySize : public ::testing::TestWithParam<std::uint32_t>
{
};

TEST_P(BookInvalidKeySize, IsRefused)
{
    // 64 bytes cover the largest size tried, 512 bits, so the buffer is never shorter than the
    // size claimed for it.
    const std::uint8_t key[64] = {};
    TDCP_cast256 cipher;
    cipher.SetKey(key, 128); // a refused key also wipes the one before
    try {
        cipher.SetKey(key, GetParam());
        ADD_FAILURE() << "no exception";
    } catch (const EDCP_cipher &error) {
        EXPECT_EQ(error.ClassName(), QStringLiteral("EDCP_cipher"));
        EXPECT_EQ(error.Message(), QStringLiteral("Invalid key size"));
    }
    EXPECT_FALSE(cipher.Initialized());
}

// The values cover zero, sizes that are not whole bytes (6, 130, 257, 260) and sizes above the
// 256-bit maximum (257, 260, 512). Of these, 512 is a whole number of bytes, so only the upper
// limit can refuse it. The "bits_" prefix makes readable test names such as bits_130.
INSTANTIATE_TEST_SUITE_P(BookSizes, BookInvalidKeySize, ::testing::Values(0u, 6u, 130u, 257u, 260u, 512u),
                         [](const auto &info) { return "bits_" + std::to_string(info.param); });

} // namespace
