// The digest base's text hashing and the byte helpers of the ciphers and digests.
#include "DcpHash.h"

void TDCP_hash::HashText(const QByteArray &text)
{
    HashBytes(text.constData(), static_cast<std::uint32_t>(text.size()));
}

namespace DcpBytes {

void XorBytes(void *first, const void *second, std::size_t count)
{
    auto *out = static_cast<std::uint8_t *>(first);
    const auto *in = static_cast<const std::uint8_t *>(second);
    for (std::size_t i = 0; i < count; ++i)
        out[i] ^= in[i];
}

void FillBytes(void *buffer, std::size_t count, std::uint8_t value)
{
    // Volatile writes may not be dropped by the compiler as dead stores.
    volatile auto *out = static_cast<volatile std::uint8_t *>(buffer);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = value;
}

} // namespace DcpBytes
