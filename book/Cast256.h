#pragma once
// The CAST-256 block cipher that enciphers the book files.

#include "DcpCipher.h"

#include <cstdint>

// CAST-256 as published in RFC 2612: 128-bit blocks, keys of 128 to 256 bits (shorter keys are padded
// with zero bytes to 256 bits), 48 rounds in twelve quad-rounds.
class TDCP_cast256 : public TDCP_blockcipher128
{
public:
    TDCP_cast256();
    ~TDCP_cast256() override;

    int ClassId() const override { return 15; }
    QString ClassAlgorithm() const override { return QStringLiteral("Cast256"); }
    int ClassMaxKeySize() const override { return 256; }
    bool ClassSelfTest() override;

    void EncipherBlock(const void *in, void *out) override;
    void DecipherBlock(const void *in, void *out) override;
    void WipeKey() override;

protected:
    void ExpandKey(const void *key, std::uint32_t size) override;
    void encipherBlockRaw(const std::uint8_t *in, std::uint8_t *out) const override;
    void decipherBlockRaw(const std::uint8_t *in, std::uint8_t *out) const override;

private:
    std::uint32_t m_kr[48]; // rotation amounts (5 bits each), four per quad-round
    std::uint32_t m_km[48]; // masking keys
};

extern const std::uint32_t Cast256SBox[4][256];

std::uint32_t Cast256Rol(std::uint32_t value, std::uint32_t bits);
std::uint32_t Cast256Swap(std::uint32_t value);
std::uint32_t Cast256F1(std::uint32_t data, std::uint32_t rotation, std::uint32_t mask);
std::uint32_t Cast256F2(std::uint32_t data, std::uint32_t rotation, std::uint32_t mask);
std::uint32_t Cast256F3(std::uint32_t data, std::uint32_t rotation, std::uint32_t mask);
