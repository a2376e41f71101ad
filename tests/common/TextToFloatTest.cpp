/*
 * Pins down how TextToFloat turns UTF-16 text into a double: which spellings count as a number,
 * how digits round, and what happens outside the range of a double. Three tables of text and
 * expected value feed one parameterized check, while two plain tests cover what a table row cannot
 * show well, the sign of a zero and texts about a megabyte long. A text that is not a number from
 * end to end is expected to give 0, not the number it starts with. Just past the largest double a
 * narrow band, up to 1.79769313486232e308, still reads as the largest; above it the result is 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/Numbers.h"

namespace {

// A value of 0 stands both for a refused text and for a text that really means zero; the tables
// cannot tell the two apart.
struct FloatCase {
  std::u16string text;
  double value;
};

class TextToFloatTable : public testing::TestWithParam<FloatCase> {};

// Exact comparison: the reading is correctly rounded, so the nearest double
// is the only right answer.
TEST_P(TextToFloatTable, ReadsWholeTextOrZero) {
  // Since -0.0 == 0.0, a zero of the wrong sign passes here; ZeroKeepsItsSign looks at that bit.
  EXPECT_EQ(TextToFloat(GetParam().text), GetParam().value)
      << "text length " << GetParam().text.size();
}

// Leading U+0020 is skipped, but a tab, U+3000 or any trailing blank spoils the text. The last row
// gives its length, 2, because a string built from the bare literal would end before the NUL and
// read as a plain 1.
INSTANTIATE_TEST_SUITE_P(
    Syntax, TextToFloatTable,
    testing::Values(
        FloatCase{u"", 0}, FloatCase{u"5.", 5}, FloatCase{u".5", 0.5}, FloatCase{u".", 0},
        FloatCase{u"E5", 0}, FloatCase{u"e5", 0}, FloatCase{u".e1", 0}, FloatCase{u"-.5", -0.5},
        FloatCase{u"+.5", 0.5}, FloatCase{u"1e", 0}, FloatCase{u"1e+", 0}, FloatCase{u"1e-", 0},
        FloatCase{u"1,5", 0}, FloatCase{u"1.5 ", 0}, FloatCase{u"  1.5", 1.5},
        FloatCase{u"  -1.5e3", -1500}, FloatCase{u"+2.5E-2", 0.025}, FloatCase{u"1E+2", 100},
        FloatCase{u"1e-2", 0.01}, FloatCase{u"12", 12}, FloatCase{u"1..2", 0},
        FloatCase{u"1.2.3", 0}, FloatCase{u"--1", 0}, FloatCase{u"+-1", 0}, FloatCase{u"+", 0},
        FloatCase{u"-", 0}, FloatCase{u"   ", 0}, FloatCase{u" - 1", 0}, FloatCase{u"\t1", 0},
        FloatCase{u"\u30001", 0}, FloatCase{u"inf", 0}, FloatCase{u"INF", 0}, FloatCase{u"nan", 0},
        FloatCase{u"NAN", 0}, FloatCase{u"0x10", 0}, FloatCase{u"1e5.0", 0}, FloatCase{u"1e2e3", 0},
        FloatCase{u"1 000", 0}, FloatCase{u"1d5", 0}, FloatCase{u"e", 0}, FloatCase{u"1e+-2", 0},
        FloatCase{u"\uFF11.5", 0}, FloatCase{u"1\uFF0E5", 0},
        FloatCase{std::u16string(u"1\0", 2), 0}));

// 9007199254740993 is 2^53 + 1, midway between the doubles 2^53 and 2^53 + 2, so a reader that
// drops far digits fails the row after it. At the small end 3e-324 is more than half of the
// smallest denormal (about 4.94e-324) and rounds up to it, whereas 2e-324 in the next table rounds
// down to 0.
INSTANTIATE_TEST_SUITE_P(
    Rounding, TextToFloatTable,
    testing::Values(FloatCase{u"0.30000000000000004", 0.1 + 0.2}, FloatCase{u"0.1", 0.1},
                    FloatCase{u"123456789012345678901234567890", 1.2345678901234568e29},
                    // Halfway between two doubles: ties to even, but any further digit
                    // decides upwards.
                    FloatCase{u"9007199254740993", 9007199254740992.0},
                    FloatCase{u"9007199254740993.0000000000000000000001", 9007199254740994.0},
                    FloatCase{u"2.2250738585072011e-308", 2.225073858507201e-308},
                    FloatCase{u"1.7976931348623157e308", std::numeric_limits<double>::max()},
                    FloatCase{u"2.2250738585072014e-308", std::numeric_limits<double>::min()},
                    FloatCase{u"4.9406564584124654e-324",
                              std::numeric_limits<double>::denorm_min()},
                    FloatCase{u"3e-324", std::numeric_limits<double>::denorm_min()},
                    FloatCase{u"1e-320", 1e-320}));

// A value too large for a double is no number; one too small is a zero.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, TextToFloatTable,
    testing::Values(FloatCase{u"1e400", 0}, FloatCase{u"-1e400", 0},
                    FloatCase{u"1.7976931348623159e308", 1.7976931348623157e308},
                    FloatCase{u"-1.79769313486232E308", -1.7976931348623157e308},
                    FloatCase{u"1.79769313486233e308", 0},
                    FloatCase{u"1.797693134862320000001e308", 0},
                    FloatCase{u"1.797693134862320e308", 1.7976931348623157e308},
                    FloatCase{u"179769313486232e294", 1.7976931348623157e308},
                    FloatCase{u"0.00179769313486232e311", 1.7976931348623157e308},
                    FloatCase{u"0.0018e311", 0}, FloatCase{u"1e-400", 0}, FloatCase{u"2e-324", 0},
                    FloatCase{u"1e99999999999999999999999999999", 0},
                    FloatCase{u"1e-99999999999999999999999999999", 0},
                    FloatCase{u"0e99999999999999999999999999999", 0}));

// Underflow is a number that rounded to zero, so -1e-400 keeps its minus. Overflow and bad syntax
// are refusals and give a plain +0, even after a minus sign.
TEST(TextToFloat, ZeroKeepsItsSign) {
  EXPECT_TRUE(std::signbit(TextToFloat(u"-0")));
  EXPECT_TRUE(std::signbit(TextToFloat(u"-1e-400")));
  EXPECT_FALSE(std::signbit(TextToFloat(u"1e-400")));
  EXPECT_FALSE(std::signbit(TextToFloat(u"-1e400")));
  EXPECT_FALSE(std::signbit(TextToFloat(u"-x")));
}

// Any length is valid syntax; none may overrun a buffer.
TEST(TextToFloat, MegabyteTexts) {
  const std::size_t mb = 1 << 20;
  const std::u16string zeros(mb, u'0');
  const std::u16string nines(mb, u'9');
  EXPECT_EQ(TextToFloat(zeros + u"1.5"), 1.5);
  // The final 1 is far below half a unit in the last place of 1.0, so it must not change the
  // result.
  EXPECT_EQ(TextToFloat(u"1." + zeros + u"1"), 1.0);
  EXPECT_EQ(TextToFloat(u"0." + nines), 1.0);
  // The text is 10^1048576 with an exponent that cancels it exactly. Judging the range by the
  // exponent alone, or clamping the exponent early, would give 0 here; the next line is the mirror
  // case, 10^-1048577 scaled back up to 1.
  EXPECT_EQ(TextToFloat(u"1" + zeros + u"e-1048576"), 1.0);
  EXPECT_EQ(TextToFloat(u"0." + zeros + u"1e1048577"), 1.0);
  EXPECT_EQ(TextToFloat(u"1e" + zeros + u"5"), 1e5);
  EXPECT_EQ(TextToFloat(u"-" + nines), 0.0);          // overflow
  EXPECT_EQ(TextToFloat(u"0." + zeros + u"1"), 0.0);  // underflow
  EXPECT_EQ(TextToFloat(std::u16string(mb, u' ') + u"2"), 2.0);
  // The fault comes only after a megabyte of good digits, and the whole text must still be
  // refused.
  EXPECT_EQ(TextToFloat(nines + u"x"), 0.0);
  EXPECT_EQ(TextToFloat(std::u16string(mb, u'.')), 0.0);
}

}  // namespace
