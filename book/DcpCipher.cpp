// The cipher family: keying from a digest, CBC chaining and the stream helpers.
#include "DcpCipher.h"

#include <QIODevice>
#include <QScopeGuard>

#include <cstring>
#include <vector>

namespace {

const QString CipherNotInitialized = QStringLiteral("Cipher not initialized");
const QString InvalidKeySize = QStringLiteral("Invalid key size");
const QString InvalidCipherMode = QStringLiteral("Invalid cipher mode");
const QString DigestAllocation = QStringLiteral("Unable to allocate sufficient memory for hash digest");

// A multiple of the 16-byte block (512 blocks), so a full chunk ends on a block boundary and the
// chain carries on into the next chunk as if the data were one piece.
constexpr std::uint32_t StreamBufferSize = 8192;

} // namespace

// ---- TDCP_cipher ----

void TDCP_cipher::SetKey(const void *key, std::uint32_t size, const void *iv)
{
    (void)key;
    (void)iv;
    // The old key goes before the new size is checked, so a refused size leaves the object
    // unkeyed.
    if (m_initialized)
        WipeKey();
    // The size is in bits. With a 256-bit maximum 160 passes, while 0, 130 and 288 are refused.
    if (size == 0 || size % 4 != 0 || size > std::uint32_t(ClassMaxKeySize()))
        throw EDCP_cipher(InvalidKeySize);
    m_initialized = true;
}

// Only drops the flag; derived classes overwrite their own key material and then call down to
// here.
void TDCP_cipher::WipeKey()
{
    m_initialized = false;
}

// Does nothing at this level, so out keeps its content; the block ciphers override it with CBC.
void TDCP_cipher::EncipherBytes(const void *in, void *out, std::uint32_t count)
{
    (void)in;
    (void)out;
    (void)count;
}

void TDCP_cipher::DecipherBytes(const void *in, void *out, std::uint32_t count)
{
    (void)in;
    (void)out;
    (void)count;
}

void TDCP_cipher::SetKeyFromDigest(const QByteArray &text, HashFactory makeHash)
{
    // Dropped before hashing starts, so a failure in the digest does not leave the previous key in
    // use.
    if (m_initialized)
        WipeKey();
    // A failure anywhere inside, in the hash or in SetKey, reaches the caller as one EDCP_cipher
    // with the digest message.
    try {
        std::unique_ptr<TDCP_hash> hash = makeHash();
        // A negative size is a digest no buffer can hold; it is refused before anything is allocated.
        const int hashBits = hash->ClassHashSize();
        if (hashBits < 0)
            throw EDCP_cipher(DigestAllocation);
        std::vector<std::uint8_t> digest(std::size_t(hashBits) / 8);
        hash->StartDigest();
        hash->HashText(text);
        hash->FinishDigest(digest.data());
        // The hash object has worked on the password text, so it is released before keying.
        hash.reset();
        // The digest is cut to the cipher's largest key when it is longer (not so for SHA-1 and
        // CAST-256: 160 of 256 bits).
        const int size = std::min(int(digest.size()) * 8, MaxKeySize());
        // The inner block exists to overwrite the digest, which is the key, on the failing path
        // too; the vector's destructor frees memory without clearing it.
        try {
            SetKey(digest.data(), std::uint32_t(size));
        } catch (...) {
            DcpBytes::FillBytes(digest.data(), digest.size(), 0xFF);
            throw;
        }
        DcpBytes::FillBytes(digest.data(), digest.size(), 0xFF);
    } catch (...) {
        throw EDCP_cipher(DigestAllocation);
    }
}

// The direction is a template argument, so both streams share the same chunking.
template<bool Encipher>
std::uint32_t TDCP_cipher::RunStream(QIODevice &source, QIODevice &destination, std::uint32_t count)
{
    std::vector<char> buffer(StreamBufferSize, 0);
    // The buffer holds plaintext, one way or the other: overwritten before it is released.
    const auto wipe = qScopeGuard([&buffer] { DcpBytes::FillBytes(buffer.data(), buffer.size(), 0); });
    std::uint32_t total = 0;
    auto chunk = [&](std::uint32_t size) {
        const qint64 read = source.read(buffer.data(), size);
        // A read error (-1) counts as no bytes, so total holds what was really read and can be
        // less than count.
        const std::uint32_t n = read > 0 ? std::uint32_t(read) : 0;
        total += n;
        if (Encipher)
            EncipherBytes(buffer.data(), buffer.data(), n);
        else
            DecipherBytes(buffer.data(), buffer.data(), n);
        if (n > 0)
            destination.write(buffer.data(), n);
    };
    // Whole chunks first, then the rest: 20000 bytes go as 8192, 8192 and 3616.
    for (std::uint32_t i = 0; i < count / StreamBufferSize; ++i)
        chunk(StreamBufferSize);
    if (count % StreamBufferSize != 0)
        chunk(count % StreamBufferSize);
    return total;
}

std::uint32_t TDCP_cipher::EncipherStream(QIODevice &source, QIODevice &destination, std::uint32_t count)
{
    return RunStream<true>(source, destination, count);
}

std::uint32_t TDCP_cipher::DecipherStream(QIODevice &source, QIODevice &destination, std::uint32_t count)
{
    return RunStream<false>(source, destination, count);
}

// ---- TDCP_blockcipher ----

void TDCP_blockcipher::EncipherBytes(const void *in, void *out, std::uint32_t count)
{
    // Any mode but CBC is refused before a byte of out is written.
    if (m_cipherMode != cmCBC)
        throw EDCP_blockcipher(InvalidCipherMode);
    EncipherCBC(in, out, count);
}

void TDCP_blockcipher::DecipherBytes(const void *in, void *out, std::uint32_t count)
{
    if (m_cipherMode != cmCBC)
        throw EDCP_blockcipher(InvalidCipherMode);
    DecipherCBC(in, out, count);
}

// ---- TDCP_blockcipher128 ----

void TDCP_blockcipher128::checkInitialized() const
{
    if (!m_initialized)
        throw EDCP_blockcipher(CipherNotInitialized);
}

void TDCP_blockcipher128::SetKey(const void *key, std::uint32_t size, const void *iv)
{
    // Comes first because it wipes the old state, rejects bad sizes before ExpandKey sees them and
    // sets the flag that ResetChain checks.
    TDCP_cipher::SetKey(key, size, iv);
    ExpandKey(key, size);
    if (iv) {
        std::memcpy(m_iv, iv, BlockBytes);
    } else {
        // With no IV given, the IV is the zero block enciphered under the new key, so ExpandKey
        // must have run. The same key gives the same IV, and the deciphering side can derive it
        // without being handed one.
        std::memset(m_iv, 0, BlockBytes);
        encipherBlockRaw(m_iv, m_iv);
    }
    ResetChain();
}

void TDCP_blockcipher128::WipeKey()
{
    // The base call comes last and clears the initialized flag, after which checkInitialized
    // throws until the next SetKey.
    DcpBytes::FillBytes(m_iv, BlockBytes, 0xFF);
    DcpBytes::FillBytes(m_cv, BlockBytes, 0xFF);
    TDCP_blockcipher::WipeKey();
}

// Starts a new message under the same key. Without it, the next call continues the chain where the
// last one stopped.
void TDCP_blockcipher128::ResetChain()
{
    checkInitialized();
    std::memcpy(m_cv, m_iv, BlockBytes);
}

void TDCP_blockcipher128::maskTail(const std::uint8_t *src, std::uint8_t *dst, std::uint32_t tail)
{
    // A final partial block, either way: CV := E(CV), whose first bytes mask the tail.
    if (tail == 0)
        return;
    // Both directions encipher here: each holds the last ciphertext block in m_cv at this point,
    // so they get the same mask and XOR undoes itself. A 37-byte message is two blocks and a
    // 5-byte tail, and its length is kept.
    encipherBlockRaw(m_cv, m_cv);
    for (std::uint32_t j = 0; j < tail; ++j)
        dst[j] = src[j] ^ m_cv[j];
}

void TDCP_blockcipher128::EncipherCBC(const void *in, void *out, std::uint32_t count)
{
    checkInitialized();
    const auto *src = static_cast<const std::uint8_t *>(in);
    auto *dst = static_cast<std::uint8_t *>(out);
    for (std::uint32_t i = 0; i < count / BlockBytes; ++i) {
        std::uint8_t block[BlockBytes];
        for (int j = 0; j < BlockBytes; ++j)
            block[j] = src[j] ^ m_cv[j];
        // The ciphertext goes straight into m_cv, which makes it the chaining value for the next
        // block. The input was already copied into block, so dst may overlay src.
        encipherBlockRaw(block, m_cv);
        std::memcpy(dst, m_cv, BlockBytes);
        src += BlockBytes;
        dst += BlockBytes;
    }
    maskTail(src, dst, count % BlockBytes);
}

void TDCP_blockcipher128::DecipherCBC(const void *in, void *out, std::uint32_t count)
{
    checkInitialized();
    const auto *src = static_cast<const std::uint8_t *>(in);
    auto *dst = static_cast<std::uint8_t *>(out);
    for (std::uint32_t i = 0; i < count / BlockBytes; ++i) {
        std::uint8_t cipherText[BlockBytes];
        std::memcpy(cipherText, src, BlockBytes); // in and out may be the same buffer
        // dst now holds the plaintext still XORed with the previous ciphertext block, which the
        // loop below removes.
        decipherBlockRaw(cipherText, dst);
        for (int j = 0; j < BlockBytes; ++j)
            dst[j] ^= m_cv[j];
        // Must follow the XOR, which needs the previous ciphertext block in m_cv, not this one.
        std::memcpy(m_cv, cipherText, BlockBytes);
        src += BlockBytes;
        dst += BlockBytes;
    }
    // src and dst now stand just past the whole blocks; with no tail, m_cv stays the last
    // ciphertext block for a following call.
    maskTail(src, dst, count % BlockBytes);
}
