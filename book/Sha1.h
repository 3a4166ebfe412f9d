#pragma once
// The SHA-1 digest that turns a book password into the cipher key.

#include "DcpHash.h"

// SHA-1 as published in FIPS 180-1: 160-bit digest, 64-byte blocks, big-endian message words.
class TDCP_sha1 : public TDCP_hash
{
public:
    static constexpr int DigestBytes = 20;

    TDCP_sha1();
    ~TDCP_sha1() override;

    int ClassId() const override { return 2; }
    QString ClassAlgorithm() const override { return QStringLiteral("SHA1"); }
    int ClassHashSize() const override { return 160; }
    bool ClassSelfTest() override;

    void StartDigest() override;
    void FinishDigest(void *digest) override;
    void WipeState() override;
    void HashBytes(const void *bytes, std::uint32_t count) override;

    // One whole digest of a byte string.
    static QByteArray digest(const QByteArray &bytes);

private:
    void CompressBlock();

    std::uint32_t m_chain[5] = {};
    std::uint32_t m_lengthHigh = 0; // message length in bits, high and low 32-bit halves
    std::uint32_t m_lengthLow = 0;
    std::uint8_t m_block[64] = {};
    std::uint32_t m_index = 0;
};

std::uint32_t Sha1Swap(std::uint32_t value);
