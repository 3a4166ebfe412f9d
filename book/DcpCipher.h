#pragma once
// The cipher family: the cipher base, the block cipher with its CBC mode, and the 128-bit block base.

#include "DcpHash.h"

#include <QString>

#include <cstdint>
#include <memory>

class QIODevice;

// "Invalid key size", "Unable to allocate sufficient memory for hash digest".
KELTA_DECLARE_ERROR(EDCP_cipher, KeltaError)
// "Cipher not initialized".
KELTA_DECLARE_ERROR(EDCP_blockcipher, EDCP_cipher)

// Chaining modes of the block ciphers. The book uses CBC alone; the others are not built here.
enum TDCP_ciphermode { cmCBC = 0, cmCFB8bit = 1, cmCFBblock = 2, cmOFB = 3, cmCTR = 4 };

// Base of the ciphers. Uninitialized after construction, initialized by SetKey (directly or through
// SetKeyFromText), uninitialized again after WipeKey; keying an initialized object wipes it first.
class TDCP_cipher
{
public:
    TDCP_cipher() = default;
    TDCP_cipher(const TDCP_cipher &) = delete;
    TDCP_cipher &operator=(const TDCP_cipher &) = delete;
    virtual ~TDCP_cipher() = default;

    virtual int ClassId() const { return -1; }
    virtual QString ClassAlgorithm() const { return {}; }
    virtual int ClassMaxKeySize() const { return -1; } // bits
    virtual bool ClassSelfTest() { return false; }

    // key: size / 8 bytes; iv: one block, or nullptr for the enciphered zero block.
    virtual void SetKey(const void *key, std::uint32_t size, const void *iv = nullptr);
    virtual void WipeKey();
    virtual void ResetChain() { }
    virtual void EncipherBytes(const void *in, void *out, std::uint32_t count);
    virtual void DecipherBytes(const void *in, void *out, std::uint32_t count);

    // Keys the cipher with the digest of the text's bytes under a fresh Hash.
    template<class Hash>
    void SetKeyFromText(const QByteArray &text)
    {
        SetKeyFromDigest(text, [] { return std::unique_ptr<TDCP_hash>(new Hash); });
    }

    // Runs count bytes from source to destination through an 8192-byte buffer; the chain runs on from
    // chunk to chunk. Returns the number of bytes read. A short write is not reported: the book writes only
    // into memory buffers reserved for the whole count and into QSaveFiles, which its writer flushes and
    // commits only when every byte went out.
    std::uint32_t EncipherStream(QIODevice &source, QIODevice &destination, std::uint32_t count);
    std::uint32_t DecipherStream(QIODevice &source, QIODevice &destination, std::uint32_t count);

    int Id() const { return ClassId(); }
    QString Algorithm() const { return ClassAlgorithm(); }
    int MaxKeySize() const { return ClassMaxKeySize(); }
    bool Initialized() const { return m_initialized; }

protected:
    bool m_initialized = false;

private:
    using HashFactory = std::unique_ptr<TDCP_hash> (*)();
    void SetKeyFromDigest(const QByteArray &text, HashFactory makeHash);
    template<bool Encipher>
    std::uint32_t RunStream(QIODevice &source, QIODevice &destination, std::uint32_t count);
};

// Block ciphers: the mode selects what EncipherBytes and DecipherBytes do.
class TDCP_blockcipher : public TDCP_cipher
{
public:
    TDCP_blockcipher() = default;

    virtual int ClassBlockSize() const { return -1; } // bits

    virtual void EncipherBlock(const void *in, void *out) = 0;
    virtual void DecipherBlock(const void *in, void *out) = 0;
    virtual void EncipherCBC(const void *in, void *out, std::uint32_t count) = 0;
    virtual void DecipherCBC(const void *in, void *out, std::uint32_t count) = 0;

    void EncipherBytes(const void *in, void *out, std::uint32_t count) override;
    void DecipherBytes(const void *in, void *out, std::uint32_t count) override;

    int BlockSize() const { return ClassBlockSize(); }
    TDCP_ciphermode CipherMode() const { return m_cipherMode; }
    void setCipherMode(TDCP_ciphermode mode) { m_cipherMode = mode; }

protected:
    virtual void ExpandKey(const void *key, std::uint32_t size) = 0;

private:
    TDCP_ciphermode m_cipherMode = cmCBC;
};

// 128-bit block layer: the initial vector and the chaining value, CBC over whole blocks, and a final
// partial block XORed with the encipherment of the chaining value, so the ciphertext is exactly as
// long as the plaintext.
class TDCP_blockcipher128 : public TDCP_blockcipher
{
public:
    static constexpr int BlockBytes = 16;

    int ClassBlockSize() const override { return 128; }

    void SetKey(const void *key, std::uint32_t size, const void *iv = nullptr) override;
    void WipeKey() override;
    void ResetChain() override;
    void EncipherCBC(const void *in, void *out, std::uint32_t count) override;
    void DecipherCBC(const void *in, void *out, std::uint32_t count) override;

protected:
    // The block operations without the initialization check, for the chaining loops.
    virtual void encipherBlockRaw(const std::uint8_t *in, std::uint8_t *out) const = 0;
    virtual void decipherBlockRaw(const std::uint8_t *in, std::uint8_t *out) const = 0;
    void checkInitialized() const;
    void maskTail(const std::uint8_t *src, std::uint8_t *dst, std::uint32_t tail);

    std::uint8_t m_iv[BlockBytes] = {};
    std::uint8_t m_cv[BlockBytes] = {};
};
