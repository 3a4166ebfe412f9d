// Throughput of the book cipher beside Crypto++'s CAST-256 in CBC on the same data in the same run, and
// the load and save of a large address book.
#include "BookFile.h"
#include "Cast256.h"
#include "Sha1.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cryptopp/cast.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>

#include <cstring>
#include <vector>

namespace {

// 1 MiB is 65536 whole 16-byte cipher blocks, so CBC runs over it without padding.
constexpr std::size_t DataBytes = 1 << 20;

// Built on the first call and shared afterwards. The fixed seed gives the same bytes in each run,
// so both ciphers work on equal data.
const std::vector<std::uint8_t> &data()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> v(DataBytes);
        QRandomGenerator random(256);
        for (auto &b : v)
            b = std::uint8_t(random.bounded(256));
        return v;
    }();
    return bytes;
}

// The book's key: the SHA-1 digest of a password, 160 bits; the IV is the enciphered zero block.
struct BookKey
{
    std::uint8_t key[20];
    // Starts as sixteen zero bytes; the constructor replaces them with their own ciphertext.
    std::uint8_t iv[16] = {};
    BookKey()
    {
        const QByteArray digest = TDCP_sha1::digest("benchmark password");
        std::memcpy(key, digest.constData(), sizeof key);
        // ProcessBlock with one argument works in place. This needs the key filled in first and
        // the IV still zero.
        CryptoPP::CAST256::Encryption(key, sizeof key).ProcessBlock(iv);
    }
};

void ours(benchmark::State &state, bool encipher)
{
    // A private copy, because the loop overwrites the buffer in place and data() must stay the
    // same for the other benchmarks.
    std::vector<std::uint8_t> buffer = data();
    TDCP_cast256 cipher;
    // The key is set up once before the loop, so only the bulk work is timed.
    cipher.SetKeyFromText<TDCP_sha1>("benchmark password");
    for (auto _ : state) {
        if (encipher)
            cipher.EncipherBytes(buffer.data(), buffer.data(), std::uint32_t(buffer.size()));
        else
            cipher.DecipherBytes(buffer.data(), buffer.data(), std::uint32_t(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(buffer.size()));
}

void cryptopp(benchmark::State &state, bool encipher)
{
    std::vector<std::uint8_t> buffer = data();
    const BookKey k;
    // Both directions get their key schedule here, outside the timing, although one run uses only
    // one of them.
    CryptoPP::CBC_Mode<CryptoPP::CAST256>::Encryption enc(k.key, sizeof k.key, k.iv);
    CryptoPP::CBC_Mode<CryptoPP::CAST256>::Decryption dec(k.key, sizeof k.key, k.iv);
    // ProcessData takes whole blocks only and carries the chaining value on, so each pass
    // continues from the one before, on that pass's output. The IV applies to the first block of
    // the first pass alone.
    for (auto _ : state) {
        if (encipher)
            enc.ProcessData(buffer.data(), buffer.data(), buffer.size());
        else
            dec.ProcessData(buffer.data(), buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(buffer.size()));
}

void BM_Cast256Cbc_Encipher_Ours(benchmark::State &state)
{
    ours(state, true);
}
void BM_Cast256Cbc_Encipher_Cryptopp(benchmark::State &state)
{
    cryptopp(state, true);
}
void BM_Cast256Cbc_Decipher_Ours(benchmark::State &state)
{
    ours(state, false);
}
void BM_Cast256Cbc_Decipher_Cryptopp(benchmark::State &state)
{
    cryptopp(state, false);
}

// The whole sequence a save runs: key from the password, the stream through 8192-byte chunks.
void BM_BookEncipherStream(benchmark::State &state)
{
    // The copy into a QByteArray is made before the loop and stays out of the timing.
    const QByteArray plain(reinterpret_cast<const char *>(data().data()), qsizetype(DataBytes));
    for (auto _ : state)
        benchmark::DoNotOptimize(BookEncipher(plain, "benchmark password"));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(DataBytes));
}

// Adds the 100 groups under the root first, then deals the devices out among parents picked by
// position.
TAddrBookList largeBook(int devices)
{
    TAddrBookList book;
    for (int g = 0; g < 100; ++g) {
        TAddrBookRec &group = book.appendChild(book.root());
        group.setName(QStringLiteral("Room %1").arg(g));
        group.setKind("D");
    }
    for (int i = 0; i < devices; ++i) {
        // The offset runs from 1 to 100 and wraps: i = 99 gives 100, i = 100 gives 1 again. Offset
        // 0 is never a parent here.
        TAddrBookRec &device = book.appendChild(*std::next(book.begin(), 1 + i % 100));
        device.setName(QStringLiteral("PDU %1").arg(i));
        device.setKind("F");
        // The last three numbers are the bytes of i, so devices differ up to 2^24 of them; i =
        // 9999 gives 0, 39 and 15.
        device.setAddress(QStringLiteral("10.%1.%2.%3").arg(i >> 16).arg((i >> 8) & 255).arg(i & 255));
        // The remainder is taken first, so the ports cycle through 23, 4023 and 8023.
        device.Port = 23 + i % 3 * 4000;
        device.setLogin("admin");
        device.setPassword(QStringLiteral("secret%1").arg(i));
    }
    return book;
}

void BM_Book10000_SaveAndLoad(benchmark::State &state)
{
    // The directory and the saved book are deleted when this object goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath("config.dat");
    const TAddrBookList book = largeBook(int(state.range(0)));
    // Drops the messages of the load; a failure shows in the result checked below.
    const BookMessageSink ignore = [](const QString &, int) {
    };
    std::int64_t bytes = 0;
    for (auto _ : state) {
        SaveTree(book, "benchmark password", file);
        // Made anew in each pass, so every load starts from the same text whatever the call does
        // with its argument.
        QString password = "benchmark password";
        BookLoadResult loaded = LoadTree(password, file, ignore);
        // Compares the number of entries, not their contents.
        if (!loaded.BookLoaded || loaded.book.size() != book.size())
            state.SkipWithError("the book did not come back");
        bytes = QFileInfo(file).size();
    }
    state.counters["file_bytes"] = double(bytes);
}

} // namespace

BENCHMARK(BM_Cast256Cbc_Encipher_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cast256Cbc_Encipher_Cryptopp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cast256Cbc_Decipher_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cast256Cbc_Decipher_Cryptopp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookEncipherStream)->Unit(benchmark::kMillisecond);
// The argument arrives as range(0), the number of devices; the 100 groups come on top.
BENCHMARK(BM_Book10000_SaveAndLoad)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
