// The payload encoding of the "set" writes, without a window.
#include "HexPayload.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TextCase
{
    const char *name;
    QString text;
    int length;
    QString hex;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextField : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextField, OneByteACharacterBlankFilledAndShownRangeOnly)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(HexPayload::encode(HexPayload::textField(c.text, c.length)), c.hex);
}

INSTANTIATE_TEST_SUITE_P(
        HexPayload, TextField,
        ::testing::Values(
                TextCase {"Short", QStringLiteral("PDU-1"), 8, QStringLiteral("5044552D31202020")},
                TextCase {"Empty", QString(), 8, QStringLiteral("2020202020202020")},
                TextCase {"CutToLength", QStringLiteral("ABCDEFGHIJ"), 8, QStringLiteral("4142434445464748")},
                // "!" and "z" are the ends of what the device shows; blank, "{" .. "~" and
                // controls are not.
                TextCase {"RangeEnds", QStringLiteral("!z {|}~\t"), 8, QStringLiteral("217A202020202020")},
                // Latin-1 as the names are read, one byte each; beyond it one byte too.
                TextCase {"EightBit", QString::fromUtf8("éЖ€A"), 4, QStringLiteral("20202041")},
                TextCase {"Message", QStringLiteral("Hello world"), 24,
                          QStringLiteral("48656C6C6F20776F726C64") + QStringLiteral("20").repeated(13)}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(PayloadBuffer, WordsHighByteFirstMasksAndTextsInPlace)
{
    PayloadBuffer payload;
    payload.setWord(1, 5999);
    payload.setWord(3, 0xFFFF);
    payload.setByte(5, HexPayload::slotMask({true, false, false, false, false, false, false, true}));
    payload.setText(6, QStringLiteral("ab"), 3);
    EXPECT_EQ(payload.hex(8), QStringLiteral("176FFFFF81616220"));
    EXPECT_EQ(payload.hex(0), QString());
    // Bytes not set are 0.
    EXPECT_EQ(PayloadBuffer().hex(PayloadBuffer::Size), QString(2 * PayloadBuffer::Size, u'0'));
}

TEST(PayloadBuffer, SlotMaskBitSMinusOneIsSlotS)
{
    for (int s = 1; s <= 8; ++s) {
        std::array<bool, 8> on {};
        on[s - 1] = true;
        EXPECT_EQ(HexPayload::slotMask(on), 1 << (s - 1)) << s;
    }
}

} // namespace
