/*
 * Pins down how TextToInt reads UTF-16 text as a 32-bit int, in decimal or, after $, x or 0x, in
 * hexadecimal. Each table groups one concern and runs through the same parameterized check; two
 * plain tests add a loop over the hexadecimal digits and very long texts. Leading spaces and one
 * sign are accepted, and anything left over after the digits makes the whole text 0. Decimal is
 * limited by value, while hexadecimal is limited to 32 bits and read as a two's complement
 * pattern.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/Numbers.h"

namespace {

struct IntCase {
  std::u16string text;
  int value;
};

class TextToIntTable : public testing::TestWithParam<IntCase> {};

TEST_P(TextToIntTable, ReadsWholeTextOrZero) {
  EXPECT_EQ(TextToInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    DocumentedCases, TextToIntTable,
    testing::Values(IntCase{u"", 0}, IntCase{u"12", 12}, IntCase{u"   -12", -12}, IntCase{u"+5", 5},
                    IntCase{u"12 ", 0}, IntCase{u"1.5", 0}, IntCase{u"-", 0}, IntCase{u"$1F", 31},
                    IntCase{u"x1F", 31}, IntCase{u"0X1f", 31}, IntCase{u"-0x10", -16},
                    IntCase{u"2147483647", 2147483647}, IntCase{u"2147483648", 0},
                    IntCase{u"-2147483648", INT_MIN}, IntCase{u"\uFF11\uFF12", 0},
                    IntCase{u" 12", 12}, IntCase{u"x10", 16}));

// Blanks are accepted only before the sign and only as U+0020. The explicit length 3 keeps the
// trailing NUL in the text, which must then be refused.
INSTANTIATE_TEST_SUITE_P(Blanks, TextToIntTable,
                         testing::Values(IntCase{u"   ", 0}, IntCase{u"\t12", 0},
                                         IntCase{u"\u300012", 0}, IntCase{u"12\t", 0},
                                         IntCase{u"1 2", 0}, IntCase{u"- 1", 0}, IntCase{u"+ 1", 0},
                                         IntCase{std::u16string(u"12\0", 3), 0}));

INSTANTIATE_TEST_SUITE_P(Signs, TextToIntTable,
                         testing::Values(IntCase{u"+", 0}, IntCase{u"--1", 0}, IntCase{u"+-1", 0},
                                         IntCase{u"-+1", 0}, IntCase{u"1-", 0}, IntCase{u"-0", 0},
                                         IntCase{u"+0", 0}, IntCase{u"  +007", 7}));

// The rows around 2^32 catch wrapping: cut to 32 bits, 4294967295 would come out as -1 and
// 4294967297 as 1 instead of 0. Leading zeros do not count towards the range.
INSTANTIATE_TEST_SUITE_P(
    DecimalRange, TextToIntTable,
    testing::Values(IntCase{u"007", 7}, IntCase{u"0000000000002147483647", 2147483647},
                    IntCase{u"-00000000002147483648", INT_MIN}, IntCase{u"-2147483649", 0},
                    IntCase{u"4294967295", 0}, IntCase{u"4294967296", 0}, IntCase{u"4294967297", 0},
                    IntCase{u"99999999999999999999", 0}, IntCase{u"1e3", 0}, IntCase{u"1,000", 0},
                    IntCase{u"12a", 0}, IntCase{u"\uFF11", 0}, IntCase{u"\u0661", 0}));

// The sign is applied after the 32-bit pattern is read: $FFFFFFFF is -1, so -$FFFFFFFF is 1, and
// -$80000000 wraps back to INT_MIN. $100000000 needs a 33rd bit and gives 0, but zeros in front of
// eight digits are harmless.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, TextToIntTable,
    testing::Values(
        IntCase{u"$", 0}, IntCase{u"x", 0}, IntCase{u"0x", 0}, IntCase{u"-$", 0},
        IntCase{u"$aBcDeF", 0xABCDEF}, IntCase{u"X7fffffff", INT_MAX}, IntCase{u"$FFFFFFFF", -1},
        IntCase{u"$80000000", INT_MIN}, IntCase{u"-$80000000", INT_MIN}, IntCase{u"-$FFFFFFFF", 1},
        IntCase{u"$100000000", 0}, IntCase{u"$0000000000FFFFFFFF", -1},
        IntCase{u"$000000001FFFFFFFF", 0}, IntCase{u"$00000000000", 0}, IntCase{u"$1G", 0},
        IntCase{u"$ 1", 0}, IntCase{u"$1 ", 0}, IntCase{u"0x0x1", 0}, IntCase{u"$$1", 0},
        IntCase{u"00x10", 0}, IntCase{u"-x10", -16}, IntCase{u"+$A", 10}, IntCase{u"  $F", 15},
        IntCase{u"$-1", 0}, IntCase{u"$\uFF11", 0}, IntCase{u"h10", 0}, IntCase{u"10h", 0}));

// Every layer digit is read as "$" + one hexadecimal digit.
TEST(TextToInt, EverySingleHexDigitAfterDollar) {
  // Each digit's index is its value, so the A at index 10 must read as 10.
  const std::u16string digits = u"0123456789ABCDEF";
  for (int d = 0; d < 16; ++d) {
    EXPECT_EQ(TextToInt(std::u16string(u"$") + digits[static_cast<std::size_t>(d)]), d);
  }
}

TEST(TextToInt, VeryLongTexts) {
  // Leading zeros never overflow, however many there are.
  EXPECT_EQ(TextToInt(std::u16string(100000, u'0') + u"42"), 42);
  // 2A is 2 * 16 + 10 = 42, so a limit on the number of digits rather than on the value would fail
  // here.
  EXPECT_EQ(TextToInt(u"$" + std::u16string(100000, u'0') + u"2A"), 42);
  EXPECT_EQ(TextToInt(std::u16string(100000, u'9')), 0);
  EXPECT_EQ(TextToInt(std::u16string(100000, u' ') + u"1"), 1);
}

}  // namespace
