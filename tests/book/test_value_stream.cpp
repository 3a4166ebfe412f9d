/*
 * Checks the tagged format that ValueWriter produces and ValueReader parses: a kind byte, then the
 * payload, with integers and lengths stored low byte first. The writer tests compare exact bytes,
 * and those for integers and texts also read the value back. Two further tables feed hand-written
 * bytes to the reader, one with each accepted text kind and one with malformed input that must end
 * in EReadError. The reader advances as it reads, so AtEnd after a value shows that all its bytes
 * were consumed.
 */
#include "ValueStream.h"

#include "Errors.h"

#include "BookTestHelpers.h"

#include <limits>

using booktest::hex;

namespace {

using BookTestNames::PrintTo;

struct IntegerCase
{
    std::int32_t value;
    // Hex of the whole value, kind byte included: 02, 03 and 04 precede one, two and four bytes.
    // For example 8080 is 0x1F90 and is stored as 03 90 1f.
    const char *bytes;
};

// Without this overload GoogleTest would print a failing row as a raw dump of the struct's bytes.
void PrintTo(const IntegerCase &row, std::ostream *os)
{
    *os << row.value << " as " << row.bytes;
}

class BookIntegerKinds : public ::testing::TestWithParam<IntegerCase>
{
};

// The writer takes the smallest kind that holds the value; the reader sign-extends it back.
TEST_P(BookIntegerKinds, WrittenInTheSmallestKindAndReadBack)
{
    QByteArray out;
    ValueWriter(out).WriteInteger(GetParam().value);
    EXPECT_EQ(out, hex(GetParam().bytes));
    ValueReader reader(out);
    EXPECT_EQ(reader.ReadInteger(), GetParam().value);
    // Catches a reader that returns the right number but leaves part of its payload behind, which
    // would shift every value after it.
    EXPECT_TRUE(reader.AtEnd());
}

// The rows stand on both sides of each width limit. 127 still fits one signed byte (02 7f), but
// 128 would come back from it as -128, so it takes two (03 80 00); likewise 32768 needs four.
INSTANTIATE_TEST_SUITE_P(
        BookValues, BookIntegerKinds,
        ::testing::Values(IntegerCase {0, "0200"}, IntegerCase {23, "0217"}, IntegerCase {127, "027f"},
                          IntegerCase {-1, "02ff"}, IntegerCase {-128, "0280"}, IntegerCase {128, "038000"},
                          IntegerCase {-129, "037fff"}, IntegerCase {8080, "03901f"},
                          IntegerCase {32767, "03ff7f"}, IntegerCase {-32768, "030080"},
                          IntegerCase {32768, "0400800000"}, IntegerCase {50000, "0450c30000"},
                          IntegerCase {-32769, "04ff7fffff"},
                          IntegerCase {std::numeric_limits<std::int32_t>::max(), "04ffffff7f"},
                          IntegerCase {std::numeric_limits<std::int32_t>::min(), "0400000080"}),
        [](const auto &info) {
            // Widened to 64 bits before the sign is dropped, because the smallest 32-bit value has
            // no positive counterpart in 32 bits. Test names cannot hold a minus sign, so -128
            // becomes "minus_128".
            const std::int64_t value = info.param.value;
            return (value < 0 ? "minus_" : "") + std::to_string(value < 0 ? -value : value);
        });

TEST(BookValueWriter, TextsBelow256BytesAreShortTexts)
{
    // 255 is the last length that fits the single length byte of kind 06; 256 moves to kind 0C
    // with a four-byte length. 70000 is 0x11170, stored as 70 11 01 00, so the third length byte
    // is tested with a nonzero value too.
    for (qsizetype length : {0, 1, 255, 256, 70000}) {
        const QByteArray text(length, 'x');
        QByteArray out;
        ValueWriter(out).WriteString(text);
        // The expected head is built by hand rather than by the writer. The fixed zero as top
        // length byte holds only for lengths below 16777216, so a longer case would need it
        // computed.
        const QByteArray head = length < 256 ? QByteArray(1, 0x06) + char(length)
                                             : QByteArray(1, 0x0C) + char(length & 0xFF)
                        + char((length >> 8) & 0xFF) + char((length >> 16) & 0xFF) + char(0);
        EXPECT_EQ(out, head + text) << length;
        ValueReader reader(out);
        EXPECT_EQ(reader.ReadString(), text);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(BookValueWriter, ListMarks)
{
    QByteArray out;
    ValueWriter writer(out);
    writer.WriteListBegin();
    writer.WriteListEnd();
    // A list carries no count: it is just the bytes between a 01 and its closing 00, here none.
    EXPECT_EQ(out, hex("0100"));
}

struct TextCase
{
    const char *name;
    const char *bytes;
    QByteArray text;
};

class BookTextKinds : public ::testing::TestWithParam<TextCase>
{
};

// Every text kind the reader accepts, the 16-bit and UTF-8 ones converted to the book's 8-bit text
// (ISO 8859-1; other characters read as "?").
TEST_P(BookTextKinds, AreRead)
{
    const QByteArray data = hex(GetParam().bytes);
    ValueReader reader(data);
    EXPECT_EQ(reader.ReadString(), GetParam().text);
    EXPECT_TRUE(reader.AtEnd());
}

// The length counts 16-bit units for kinds 12 and 15 but bytes for kind 14. So "wide12" announces
// 2 and has four bytes following, while "utf8" announces 3 for 41 c3 a9, which become two
// characters. A character beyond ISO 8859-1 turns into one "?", however many bytes it took.
INSTANTIATE_TEST_SUITE_P(BookKinds, BookTextKinds,
                         ::testing::Values(TextCase {"short", "0603616263", "abc"},
                                           TextCase {"short_empty", "0600", ""},
                                           TextCase {"long", "0c03000000616263", "abc"},
                                           TextCase {"long_empty", "0c00000000", ""},
                                           TextCase {"wide12", "12020000004100e900", QByteArray("A\xe9")},
                                           TextCase {"wide15", "15020000004100e900", QByteArray("A\xe9")},
                                           TextCase {"wide_outside_latin1", "15010000004201", "?"},
                                           TextCase {"utf8", "140300000041c3a9", QByteArray("A\xe9")},
                                           TextCase {"utf8_outside_latin1", "1402000000c582", "?"}),
                         BookTestNames::RowName);

// Selects the reader call a bad row is given to, since the same bytes can be valid for one call
// and wrong for another: 01 opens a list but cannot end one.
enum class Read { ListBegin, ListEnd, Integer, Text };

struct BadCase
{
    const char *name;
    const char *bytes;
    Read read;
    const char *message;
};

class BookBadValues : public ::testing::TestWithParam<BadCase>
{
};

// A kind byte not accepted where it stands, and data that runs out, are the two reader errors. Lengths
// beyond the data never allocate: they run out first.
TEST_P(BookBadValues, RaiseReadErrors)
{
    const QByteArray data = hex(GetParam().bytes);
    ValueReader reader(data);
    try {
        // The results are dropped on purpose; a call that returns at all falls through to
        // ADD_FAILURE.
        switch (GetParam().read) {
        case Read::ListBegin:
            reader.ReadListBegin();
            break;
        case Read::ListEnd:
            reader.ReadListEnd();
            break;
        case Read::Integer:
            reader.ReadInteger();
            break;
        case Read::Text:
            reader.ReadString();
            break;
        }
        ADD_FAILURE() << "no exception";
    } catch (const EReadError &error) {
        EXPECT_EQ(error.ClassName(), QStringLiteral("EReadError"));
        EXPECT_EQ(error.Message(), QString::fromLatin1(GetParam().message));
    }
}

constexpr const char *Invalid = "Invalid value for property";
constexpr const char *RunsOut = "Stream read error";

// An empty input counts as running out, not as a wrong kind. "integer_kind_05" has nine bytes
// after its kind and still reports the invalid value, so the kind is what decides. "wide_odd"
// announces one 16-bit unit but holds a single byte, and "long_huge" claims 4294967295 bytes with
// one present; both run out.
INSTANTIATE_TEST_SUITE_P(BookCases, BookBadValues,
                         ::testing::Values(BadCase {"begin_is_end", "00", Read::ListBegin, Invalid},
                                           BadCase {"begin_is_text", "0600", Read::ListBegin, Invalid},
                                           BadCase {"begin_missing", "", Read::ListBegin, RunsOut},
                                           BadCase {"end_is_begin", "01", Read::ListEnd, Invalid},
                                           BadCase {"end_missing", "", Read::ListEnd, RunsOut},
                                           BadCase {"integer_is_text", "0600", Read::Integer, Invalid},
                                           BadCase {"integer_kind_05", "05000000000000000000", Read::Integer,
                                                    Invalid},
                                           BadCase {"integer_missing", "", Read::Integer, RunsOut},
                                           BadCase {"int16_cut", "0301", Read::Integer, RunsOut},
                                           BadCase {"int32_cut", "04010203", Read::Integer, RunsOut},
                                           BadCase {"text_is_integer", "0201", Read::Text, Invalid},
                                           BadCase {"text_is_list", "01", Read::Text, Invalid},
                                           BadCase {"short_cut", "060561", Read::Text, RunsOut},
                                           BadCase {"short_no_length", "06", Read::Text, RunsOut},
                                           BadCase {"long_huge", "0cffffffff61", Read::Text, RunsOut},
                                           BadCase {"long_cut_length", "0c0100", Read::Text, RunsOut},
                                           BadCase {"wide_huge", "12ffffffff6100", Read::Text, RunsOut},
                                           BadCase {"wide_odd", "150100000041", Read::Text, RunsOut},
                                           BadCase {"utf8_huge", "14ffffff7f", Read::Text, RunsOut}),
                         BookTestNames::RowName);

} // namespace
