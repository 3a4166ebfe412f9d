// CAST-256: the key schedule, the block transforms and the self-test.
#include "Cast256.h"

#include <algorithm>
#include <cstring>

namespace {

const QString CipherNotInitialized = QStringLiteral("Cipher not initialized");

// The largest key, 256 bits; ExpandKey fills a buffer of this size however short the key is.
constexpr std::uint32_t KeyBufferBytes = 32;

// Rotates left by bits modulo 32: 0x80000001 by 1 gives 0x00000003.
inline std::uint32_t rol(std::uint32_t value, std::uint32_t bits)
{
    bits &= 31;
    // The second mask turns a right shift by 32, which C++ leaves undefined, into a shift by 0. A
    // rotation by 0 then gives value | value, the value itself.
    return (value << bits) | (value >> ((32 - bits) & 31));
}

using DcpBytes::LoadBigEndian;
using DcpBytes::StoreBigEndian;

// The round functions: I's most significant byte indexes S1, the least significant S4.

inline std::uint32_t f1(std::uint32_t d, std::uint32_t kr, std::uint32_t km)
{
    // The three round functions differ in how the masking key is joined to the data and in the
    // order of the operators between the S-box words. Sums and differences wrap modulo 2^32, which
    // the cipher relies on, so the operands must stay unsigned 32-bit.
    const std::uint32_t i = rol(km + d, kr);
    return ((Cast256SBox[0][i >> 24] ^ Cast256SBox[1][(i >> 16) & 0xFF]) - Cast256SBox[2][(i >> 8) & 0xFF])
            + Cast256SBox[3][i & 0xFF];
}

inline std::uint32_t f2(std::uint32_t d, std::uint32_t kr, std::uint32_t km)
{
    // Here the key is joined by XOR, and the S-box words by minus, plus, XOR.
    const std::uint32_t i = rol(km ^ d, kr);
    return ((Cast256SBox[0][i >> 24] - Cast256SBox[1][(i >> 16) & 0xFF]) + Cast256SBox[2][(i >> 8) & 0xFF])
            ^ Cast256SBox[3][i & 0xFF];
}

inline std::uint32_t f3(std::uint32_t d, std::uint32_t kr, std::uint32_t km)
{
    // The data is subtracted from the key, not the key from the data; swapping the two would
    // change the cipher.
    const std::uint32_t i = rol(km - d, kr);
    return ((Cast256SBox[0][i >> 24] + Cast256SBox[1][(i >> 16) & 0xFF]) ^ Cast256SBox[2][(i >> 8) & 0xFF])
            - Cast256SBox[3][i & 0xFF];
}

// The key schedule's masking and rotation constants Tm and Tr, 24 octaves of eight.
struct ScheduleConstants
{
    // The first index is the octave, the second the step within it.
    std::uint32_t tm[24][8];
    std::uint32_t tr[24][8];
};

// Evaluated at compile time, so the table is ready before any cipher object is keyed.
constexpr ScheduleConstants makeScheduleConstants()
{
    ScheduleConstants t {};
    std::uint32_t cm = 0x5A827999u; // 2^30 * sqrt(2)
    const std::uint32_t mm = 0x6ED9EBA1u; // 2^30 * sqrt(3)
    std::uint32_t cr = 19;
    const std::uint32_t mr = 17;
    // cm and cr run on from one octave to the next and are not reset. The rotations start 19, 4,
    // 21, 6, 23, 8, 25, 10, and the second octave goes on with 27; the masks start 0x5A827999,
    // 0xC95C653A and wrap at 2^32.
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 8; ++j) {
            t.tm[i][j] = cm;
            cm += mm;
            t.tr[i][j] = cr;
            cr = (cr + mr) % 32;
        }
    }
    return t;
}

constexpr ScheduleConstants Schedule = makeScheduleConstants();

} // namespace

std::uint32_t Cast256Rol(std::uint32_t value, std::uint32_t bits)
{
    return rol(value, bits);
}

// Reverses the byte order: 0x11223344 becomes 0x44332211.
std::uint32_t Cast256Swap(std::uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

std::uint32_t Cast256F1(std::uint32_t data, std::uint32_t rotation, std::uint32_t mask)
{
    return f1(data, rotation, mask);
}

std::uint32_t Cast256F2(std::uint32_t data, std::uint32_t rotation, std::uint32_t mask)
{
    return f2(data, rotation, mask);
}

std::uint32_t Cast256F3(std::uint32_t data, std::uint32_t rotation, std::uint32_t mask)
{
    return f3(data, rotation, mask);
}

// Gives the round keys, the IV and the chaining value a defined content and leaves the object
// unkeyed until SetKey.
TDCP_cast256::TDCP_cast256()
{
    WipeKey();
}

// An unkeyed object was already overwritten by WipeKey, so only a keyed one needs it here.
TDCP_cast256::~TDCP_cast256()
{
    if (m_initialized)
        WipeKey();
}

// Works on its own cipher objects, so the key and chain of the object it is called on stay as they
// are.
bool TDCP_cast256::ClassSelfTest()
{
    // RFC 2612, appendix B: the zero block under a 128-, a 192- and a 256-bit key.
    struct Vector
    {
        std::uint32_t keyBits;
        // Shorter keys leave the rest of the array zero; keyBits tells ExpandKey how many bytes to
        // take.
        std::uint8_t key[32];
        std::uint8_t cipherText[16];
    };
    static const Vector vectors[] = {
            {128,
             {0x23, 0x42, 0xbb, 0x9e, 0xfa, 0x38, 0x54, 0x2c, 0x0a, 0xf7, 0x56, 0x47, 0xf2, 0x9f, 0x61, 0x5d},
             {0xc8, 0x42, 0xa0, 0x89, 0x72, 0xb4, 0x3d, 0x20, 0x83, 0x6c, 0x91, 0xd1, 0xb7, 0x53, 0x0f,
              0x6b}},
            {192,
             {0x23, 0x42, 0xbb, 0x9e, 0xfa, 0x38, 0x54, 0x2c, 0xbe, 0xd0, 0xac, 0x83,
              0x94, 0x0a, 0xc2, 0x98, 0xba, 0xc7, 0x7a, 0x77, 0x17, 0x94, 0x28, 0x63},
             {0x1b, 0x38, 0x6c, 0x02, 0x10, 0xdc, 0xad, 0xcb, 0xdd, 0x0e, 0x41, 0xaa, 0x08, 0xa7, 0xa7,
              0xe8}},
            {256,
             {0x23, 0x42, 0xbb, 0x9e, 0xfa, 0x38, 0x54, 0x2c, 0xbe, 0xd0, 0xac, 0x83, 0x94, 0x0a, 0xc2, 0x98,
              0x8d, 0x7c, 0x47, 0xce, 0x26, 0x49, 0x08, 0x46, 0x1c, 0xc1, 0xb5, 0x13, 0x7a, 0xe6, 0xb6, 0x04},
             {0x4f, 0x6a, 0x20, 0x38, 0x28, 0x68, 0x97, 0xb9, 0xc9, 0x87, 0x01, 0x36, 0x55, 0x33, 0x17,
              0xfa}},
    };
    bool ok = true;
    for (const Vector &vector : vectors) {
        const std::uint8_t plainText[16] = {};
        std::uint8_t block[16];
        TDCP_cast256 cipher;
        cipher.SetKey(vector.key, vector.keyBits);
        cipher.EncipherBlock(plainText, block);
        ok = ok && std::memcmp(block, vector.cipherText, 8) == 0;
        // Deciphers in place, which works because a block is loaded whole before its result is
        // stored.
        cipher.DecipherBlock(block, block);
        ok = ok && std::memcmp(block, plainText, 16) == 0;
    }
    return ok;
}

// Turns a key of size bits into the 48 rotations and 48 masking keys. SetKey has checked the size
// before this runs.
void TDCP_cast256::ExpandKey(const void *key, std::uint32_t size)
{
    // The zero fill is the padding of short keys. A 160-bit key supplies 20 bytes, the words a to
    // e, and leaves f, g and h zero.
    std::uint8_t buffer[KeyBufferBytes] = {};
    std::memcpy(buffer, key, std::min<std::uint32_t>(size / 8, KeyBufferBytes));
    std::uint32_t a = LoadBigEndian(buffer), b = LoadBigEndian(buffer + 4), c = LoadBigEndian(buffer + 8),
                  d = LoadBigEndian(buffer + 12), e = LoadBigEndian(buffer + 16),
                  f = LoadBigEndian(buffer + 20), g = LoadBigEndian(buffer + 24),
                  h = LoadBigEndian(buffer + 28);

    // One octave changes all eight words in turn, each step using the word changed just before it,
    // so the steps cannot be reordered. The last one feeds a back into h.
    auto octave = [&](int j) {
        const std::uint32_t *tm = Schedule.tm[j];
        const std::uint32_t *tr = Schedule.tr[j];
        g ^= f1(h, tr[0], tm[0]);
        f ^= f2(g, tr[1], tm[1]);
        e ^= f3(f, tr[2], tm[2]);
        d ^= f1(e, tr[3], tm[3]);
        c ^= f2(d, tr[4], tm[4]);
        b ^= f3(c, tr[5], tm[5]);
        a ^= f1(b, tr[6], tm[6]);
        h ^= f2(a, tr[7], tm[7]);
    };
    // Each quad-round takes two octaves and then four key pairs: i = 11 runs octaves 22 and 23 and
    // fills entries 44 to 47.
    for (int i = 0; i < 12; ++i) {
        octave(2 * i);
        octave(2 * i + 1);
        // Rotations come from the low five bits of a, c, e and g; the masking keys are the whole
        // words h, f, d and b, in that order.
        m_kr[4 * i + 0] = a & 31;
        m_kr[4 * i + 1] = c & 31;
        m_kr[4 * i + 2] = e & 31;
        m_kr[4 * i + 3] = g & 31;
        m_km[4 * i + 0] = h;
        m_km[4 * i + 1] = f;
        m_km[4 * i + 2] = d;
        m_km[4 * i + 3] = b;
    }
    // The buffer held the key itself, so it is overwritten before the stack space is given up.
    DcpBytes::FillBytes(buffer, sizeof buffer, 0xFF);
}

void TDCP_cast256::EncipherBlock(const void *in, void *out)
{
    // Without a key the block would run through the 0xFF filling that WipeKey leaves in the round
    // keys. The raw transform has no such check; the CBC methods make it once per call.
    if (!m_initialized)
        throw EDCP_blockcipher(CipherNotInitialized);
    encipherBlockRaw(static_cast<const std::uint8_t *>(in), static_cast<std::uint8_t *>(out));
}

void TDCP_cast256::DecipherBlock(const void *in, void *out)
{
    if (!m_initialized)
        throw EDCP_blockcipher(CipherNotInitialized);
    decipherBlockRaw(static_cast<const std::uint8_t *>(in), static_cast<std::uint8_t *>(out));
}

void TDCP_cast256::WipeKey()
{
    // This class clears its round keys, then the base clears the IV, the chaining value and the
    // initialized flag.
    DcpBytes::FillBytes(m_kr, sizeof m_kr, 0xFF);
    DcpBytes::FillBytes(m_km, sizeof m_km, 0xFF);
    TDCP_blockcipher128::WipeKey();
}

// Quad-round Q(i) and its reverse QBAR(i) with the four round keys of quad-round i.
#define CAST256_Q(i) \
    c ^= f1(d, m_kr[4 * (i) + 0], m_km[4 * (i) + 0]); \
    b ^= f2(c, m_kr[4 * (i) + 1], m_km[4 * (i) + 1]); \
    a ^= f3(b, m_kr[4 * (i) + 2], m_km[4 * (i) + 2]); \
    d ^= f1(a, m_kr[4 * (i) + 3], m_km[4 * (i) + 3]);
// Takes the steps of Q in reverse order. Each step XORs one word with a function of another that
// is unchanged at that point, so repeating it with the same keys undoes it.
#define CAST256_QBAR(i) \
    d ^= f1(a, m_kr[4 * (i) + 3], m_km[4 * (i) + 3]); \
    a ^= f3(b, m_kr[4 * (i) + 2], m_km[4 * (i) + 2]); \
    b ^= f2(c, m_kr[4 * (i) + 1], m_km[4 * (i) + 1]); \
    c ^= f1(d, m_kr[4 * (i) + 0], m_km[4 * (i) + 0]);

namespace {

// A block as the four big-endian words A, B, C, D of the quad-rounds.
struct Cast256Block
{
    // The declaration order matters: the structured bindings in the two transforms name the
    // members by position.
    std::uint32_t a, b, c, d;

    // Copies the whole input into words, so in and out may be the same buffer.
    explicit Cast256Block(const std::uint8_t *in)
        : a(LoadBigEndian(in))
        , b(LoadBigEndian(in + 4))
        , c(LoadBigEndian(in + 8))
        , d(LoadBigEndian(in + 12))
    {
    }

    void store(std::uint8_t *out) const
    {
        StoreBigEndian(out, a);
        StoreBigEndian(out + 4, b);
        StoreBigEndian(out + 8, c);
        StoreBigEndian(out + 12, d);
    }
};

} // namespace

void TDCP_cast256::encipherBlockRaw(const std::uint8_t *in, std::uint8_t *out) const
{
    Cast256Block block(in);
    auto &[a, b, c, d] = block;
    // Six forward quad-rounds, then six reverse ones; both macros work on the local names a, b, c
    // and d.
    CAST256_Q(0) CAST256_Q(1) CAST256_Q(2) CAST256_Q(3) CAST256_Q(4) CAST256_Q(5);
    CAST256_QBAR(6) CAST256_QBAR(7) CAST256_QBAR(8) CAST256_QBAR(9) CAST256_QBAR(10) CAST256_QBAR(11);
    block.store(out);
}

void TDCP_cast256::decipherBlockRaw(const std::uint8_t *in, std::uint8_t *out) const
{
    Cast256Block block(in);
    auto &[a, b, c, d] = block;
    // Undoes encipherment from its end: Q(11) cancels the final QBAR(11), and so on down to
    // QBAR(0), which cancels the first Q(0).
    CAST256_Q(11) CAST256_Q(10) CAST256_Q(9) CAST256_Q(8) CAST256_Q(7) CAST256_Q(6);
    CAST256_QBAR(5) CAST256_QBAR(4) CAST256_QBAR(3) CAST256_QBAR(2) CAST256_QBAR(1) CAST256_QBAR(0);
    block.store(out);
}

#undef CAST256_Q
#undef CAST256_QBAR
