// SHA-1: the compression, the padding and the self-test.
#include "Sha1.h"

#include <algorithm>
#include <cstring>

namespace {

// Computes SHA-1 incrementally: StartDigest loads the chain, HashBytes gathers input in the
// 64-byte block and compresses it whenever it fills, and FinishDigest pads, emits the digest and
// wipes the state. The block index stays below 64 between calls, and the padding relies on that.
// Hashing or finishing without a preceding StartDigest throws EDCP_hash, so a finished object has
// to be started again before reuse.
const QString HashNotInitialized = QStringLiteral("Hash not initialized");

// bits must lie in 1..31: a count of 0 would shift right by 32, which is undefined for a 32-bit
// value. The calls here pass 1, 5 and 30.
inline std::uint32_t rol(std::uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

using DcpBytes::LoadBigEndian;
using DcpBytes::StoreBigEndian;

} // namespace

// Reverses the byte order: 0x11223344 becomes 0x44332211.
std::uint32_t Sha1Swap(std::uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

TDCP_sha1::TDCP_sha1() = default;

TDCP_sha1::~TDCP_sha1()
{
    if (m_initialized)
        WipeState();
}

bool TDCP_sha1::ClassSelfTest()
{
    struct Vector
    {
        const char *message;
        std::uint8_t digest[DigestBytes];
    };
    // The second message is 56 bytes long, so its padding spills into a second block and exercises
    // that branch of FinishDigest.
    static const Vector vectors[] = {
            {"abc", {0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81, 0x6a, 0xba, 0x3e,
                     0x25, 0x71, 0x78, 0x50, 0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d}},
            {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
             {0x84, 0x98, 0x3e, 0x44, 0x1c, 0x3b, 0xd2, 0x6e, 0xba, 0xae,
              0x4a, 0xa1, 0xf9, 0x51, 0x29, 0xe5, 0xe5, 0x46, 0x70, 0xf1}},
    };
    bool ok = true;
    for (const Vector &vector : vectors) {
        std::uint8_t out[DigestBytes];
        TDCP_sha1 hash;
        hash.StartDigest();
        hash.HashText(QByteArray(vector.message));
        hash.FinishDigest(out);
        ok = ok && std::memcmp(out, vector.digest, DigestBytes) == 0;
    }
    return ok;
}

void TDCP_sha1::StartDigest()
{
    // Drops a digest still in progress. It also clears m_initialized, so the flag can only be set
    // after this call.
    WipeState();
    m_chain[0] = 0x67452301u;
    m_chain[1] = 0xEFCDAB89u;
    m_chain[2] = 0x98BADCFEu;
    m_chain[3] = 0x10325476u;
    m_chain[4] = 0xC3D2E1F0u;
    m_initialized = true;
}

void TDCP_sha1::WipeState()
{
    DcpBytes::FillBytes(m_chain, sizeof m_chain, 0);
    DcpBytes::FillBytes(m_block, sizeof m_block, 0);
    m_lengthHigh = 0;
    m_lengthLow = 0;
    m_index = 0;
    m_initialized = false;
}

void TDCP_sha1::HashBytes(const void *bytes, std::uint32_t count)
{
    if (!m_initialized)
        throw EDCP_hash(HashNotInitialized);
    // Adding in 64 bits carries an overflow of the low half into the high half.
    const std::uint64_t bits = (std::uint64_t(m_lengthHigh) << 32 | m_lengthLow) + std::uint64_t(count) * 8;
    m_lengthHigh = std::uint32_t(bits >> 32);
    m_lengthLow = std::uint32_t(bits);

    const auto *in = static_cast<const std::uint8_t *>(bytes);
    while (count > 0) {
        const std::uint32_t take = std::min<std::uint32_t>(count, sizeof m_block - m_index);
        std::memcpy(m_block + m_index, in, take);
        m_index += take;
        in += take;
        count -= take;
        if (m_index == sizeof m_block) {
            CompressBlock();
            m_index = 0;
        }
    }
}

void TDCP_sha1::FinishDigest(void *digest)
{
    if (!m_initialized)
        throw EDCP_hash(HashNotInitialized);
    m_block[m_index++] = 0x80;
    // The bit length occupies bytes 56 to 63. With 55 bytes pending, the marker moves the index to
    // 56 and one block is enough; with 56 it moves to 57, so this block is zero-filled and
    // compressed, and the length goes into another.
    if (m_index > 56) {
        std::memset(m_block + m_index, 0, sizeof m_block - m_index);
        CompressBlock();
        m_index = 0;
    }
    std::memset(m_block + m_index, 0, 56 - m_index);
    StoreBigEndian(m_block + 56, m_lengthHigh);
    StoreBigEndian(m_block + 60, m_lengthLow);
    CompressBlock();

    auto *out = static_cast<std::uint8_t *>(digest);
    for (int i = 0; i < 5; ++i)
        StoreBigEndian(out + 4 * i, m_chain[i]);
    // Must follow the output loop, because it clears the chain the digest is read from.
    WipeState();
}

QByteArray TDCP_sha1::digest(const QByteArray &bytes)
{
    QByteArray out(DigestBytes, Qt::Uninitialized);
    TDCP_sha1 hash;
    hash.StartDigest();
    hash.HashText(bytes);
    hash.FinishDigest(out.data());
    return out;
}

void TDCP_sha1::CompressBlock()
{
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = LoadBigEndian(m_block + 4 * i);
    for (int i = 16; i < 80; ++i)
        w[i] = rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    std::uint32_t a = m_chain[0], b = m_chain[1], c = m_chain[2], d = m_chain[3], e = m_chain[4];
    // t is computed first because it needs the old a and e; the shifts then run from e up to a, so
    // each variable is copied before it is overwritten.
    auto step = [&](std::uint32_t f, std::uint32_t k, std::uint32_t word) {
        const std::uint32_t t = rol(a, 5) + f + e + k + word;
        e = d;
        d = c;
        c = rol(b, 30);
        b = a;
        a = t;
    };
    for (int i = 0; i < 20; ++i)
        step((b & c) | (~b & d), 0x5A827999u, w[i]);
    for (int i = 20; i < 40; ++i)
        step(b ^ c ^ d, 0x6ED9EBA1u, w[i]);
    for (int i = 40; i < 60; ++i)
        step((b & c) | (b & d) | (c & d), 0x8F1BBCDCu, w[i]);
    for (int i = 60; i < 80; ++i)
        step(b ^ c ^ d, 0xCA62C1D6u, w[i]);

    m_chain[0] += a;
    m_chain[1] += b;
    m_chain[2] += c;
    m_chain[3] += d;
    m_chain[4] += e;
    // The first 16 schedule words are the message block itself, so they are wiped from the stack
    // as well.
    DcpBytes::FillBytes(w, sizeof w, 0);
}
