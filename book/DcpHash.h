#pragma once
// The digest base class and the byte helpers shared by the ciphers and digests.

#include "Errors.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Digest operation on a hash that was not started: "Hash not initialized".
KELTA_DECLARE_ERROR(EDCP_hash, KeltaError)

// Base of the message digests. The Class* operations describe the algorithm; Id, Algorithm and HashSize
// read them. A hash is initialized by StartDigest and wiped (uninitialized) by FinishDigest.
class TDCP_hash
{
public:
    TDCP_hash() = default;
    TDCP_hash(const TDCP_hash &) = delete;
    TDCP_hash &operator=(const TDCP_hash &) = delete;
    virtual ~TDCP_hash() = default;

    virtual int ClassId() const { return -1; }
    virtual QString ClassAlgorithm() const { return {}; }
    virtual int ClassHashSize() const { return -1; } // bits
    virtual bool ClassSelfTest() { return false; }

    virtual void StartDigest() { }
    virtual void FinishDigest(void *digest) { (void)digest; }
    virtual void WipeState() { }
    virtual void HashBytes(const void *bytes, std::uint32_t count)
    {
        (void)bytes;
        (void)count;
    }

    // The text's bytes alone: no terminator, no length.
    void HashText(const QByteArray &text);

    int Id() const { return ClassId(); }
    QString Algorithm() const { return ClassAlgorithm(); }
    int HashSize() const { return ClassHashSize(); }
    bool Initialized() const { return m_initialized; }

protected:
    bool m_initialized = false;
};

namespace DcpBytes {
// first := first xor second, over count bytes.
void XorBytes(void *first, const void *second, std::size_t count);
// Fills a buffer with one byte value; the stores are kept even when the buffer is never read again,
// since this is how key material is wiped.
void FillBytes(void *buffer, std::size_t count, std::uint8_t value);

// The 32-bit words of CAST-256 and SHA-1 are big-endian: first byte most significant.
inline std::uint32_t LoadBigEndian(const std::uint8_t *p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

inline void StoreBigEndian(std::uint8_t *p, std::uint32_t value)
{
    p[0] = std::uint8_t(value >> 24);
    p[1] = std::uint8_t(value >> 16);
    p[2] = std::uint8_t(value >> 8);
    p[3] = std::uint8_t(value);
}
} // namespace DcpBytes
