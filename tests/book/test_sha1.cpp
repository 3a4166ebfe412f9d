/*
 * Checks TDCP_sha1 against fixed digests and against Crypto++, then the span in which a hash
 * object may be used. The fixed vectors go through the one-call digest(), while the random test
 * makes the StartDigest, HashBytes and FinishDigest calls itself, so both routes meet an outside
 * result. The last test shows that calls outside a started digest raise EDCP_hash.
 */
#include "Sha1.h"

#include "BookTestHelpers.h"

using booktest::hex;

namespace {

using BookTestNames::PrintTo;

struct DigestVector
{
    const char *name;
    QByteArray message;
    // Hex text of the 20 digest bytes; the test decodes it before comparing.
    const char *digest;
};

class BookSha1Vectors : public ::testing::TestWithParam<DigestVector>
{
};

TEST_P(BookSha1Vectors, PublishedDigest)
{
    EXPECT_EQ(TDCP_sha1::digest(GetParam().message), hex(GetParam().digest));
}

// The million-byte row is exactly 15625 blocks of 64 bytes, so its padding and length fill one
// further block of their own.
INSTANTIATE_TEST_SUITE_P(
        BookFips180, BookSha1Vectors,
        ::testing::Values(
                DigestVector {"empty", QByteArray(), "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
                DigestVector {"abc", QByteArray("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
                // 56 bytes: the length no longer fits after the 0x80, so one more block is compressed.
                DigestVector {"two_blocks",
                              QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
                              "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
                DigestVector {"million_a", QByteArray(1000000, 'a'),
                              "34aa973cd4c4daa4f61eeb2bdbad27316534016f"}),
        BookTestNames::RowName);

// Lengths around every padding boundary and messages fed in random chunks give Crypto++'s digest.
TEST(BookSha1, MatchesCryptoppOnRandomMessages)
{
    QRandomGenerator random(1801);
    for (int round = 0; round < 600; ++round) {
        // The first 200 rounds take each length from 0 to 199, which meets every remainder of the
        // 64-byte block at least three times; later rounds draw lengths below 5000.
        const qsizetype length = round < 200 ? round : random.bounded(5000);
        const QByteArray message = booktest::randomBytes(random, length);

        TDCP_sha1 hash;
        hash.StartDigest();
        qsizetype at = 0;
        while (at < length) {
            // The upper bound is exclusive, so a draw is 1 to 149 bytes: never zero, which keeps
            // the loop advancing, and sometimes longer than two blocks. The minimum trims the last
            // chunk to what is left.
            const qsizetype chunk = std::min<qsizetype>(length - at, random.bounded(1, 150));
            hash.HashBytes(message.constData() + at, std::uint32_t(chunk));
            at += chunk;
        }
        QByteArray ours(20, 0);
        hash.FinishDigest(ours.data());

        QByteArray expected(20, 0);
        CryptoPP::SHA1().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(expected.data()),
                                         reinterpret_cast<const CryptoPP::byte *>(message.constData()),
                                         size_t(message.size()));
        ASSERT_EQ(ours, expected) << "length " << length;
    }
}

TEST(BookSha1, ClassOperationsAndSelfTest)
{
    TDCP_sha1 hash;
    EXPECT_EQ(hash.Id(), 2);
    EXPECT_EQ(hash.Algorithm(), QStringLiteral("SHA1"));
    EXPECT_EQ(hash.HashSize(), 160);
    EXPECT_TRUE(hash.ClassSelfTest());

    TDCP_hash base;
    EXPECT_EQ(base.ClassId(), -1);
    EXPECT_TRUE(base.ClassAlgorithm().isEmpty());
    EXPECT_EQ(base.ClassHashSize(), -1);
    EXPECT_FALSE(base.ClassSelfTest());
}

// A digest is started by StartDigest and wiped by FinishDigest; using it outside that span fails.
TEST(BookSha1, DigestOperationsNeedAStartedHash)
{
    std::uint8_t out[20];
    TDCP_sha1 hash;
    // Reaching ADD_FAILURE means the operation returned normally; an exception of another type is
    // not caught here and fails the test.
    auto expectNotInitialized = [](auto &&operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const EDCP_hash &error) {
            EXPECT_EQ(error.ClassName(), QStringLiteral("EDCP_hash"));
            EXPECT_EQ(error.Message(), QStringLiteral("Hash not initialized"));
        }
    };
    expectNotInitialized([&] { hash.HashBytes("a", 1); });
    expectNotInitialized([&] { hash.FinishDigest(out); });

    hash.StartDigest();
    EXPECT_TRUE(hash.Initialized());
    hash.HashText("abc");
    hash.FinishDigest(out);
    EXPECT_FALSE(hash.Initialized());
    // The FinishDigest above ended the span, so a second one throws just as it does on a hash
    // never started.
    expectNotInitialized([&] { hash.FinishDigest(out); });

    // A restarted hash forgets what it had seen.
    hash.StartDigest();
    hash.HashText("abc");
    hash.FinishDigest(out);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(out), 20), hex("a9993e364706816aba3e25717850c26c9cd0d89d"));
}

} // namespace
