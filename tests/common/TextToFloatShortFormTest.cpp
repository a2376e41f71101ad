// Plain decimals of 15 digits or fewer take a shorter way to their value;
// these cases sit on its edges: 15 and 16 digits (leading zeros counted),
// every power of ten a fraction can need, signs, and forms it must leave to
// the general reading.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/Numbers.h"

namespace {

struct ShortCase {
  std::u16string text;
  double value;
};

class TextToFloatShortForm : public testing::TestWithParam<ShortCase> {};

TEST_P(TextToFloatShortForm, Reads) {
  const double got = TextToFloat(GetParam().text);
  EXPECT_EQ(got, GetParam().value);
  EXPECT_EQ(std::signbit(got), std::signbit(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TextToFloatShortForm,
    testing::Values(ShortCase{u"12345.678", 12345.678}, ShortCase{u"-12345.678", -12345.678},
                    ShortCase{u"123456789012345", 123456789012345.0},
                    ShortCase{u"1234567890123456", 1234567890123456.0},
                    ShortCase{u"99999999999999.9", 99999999999999.9},
                    ShortCase{u"0.00000000000001", 1e-14}, ShortCase{u"0.000000000000001", 1e-15},
                    ShortCase{u"0.1234567890123456789", 0.1234567890123456789},
                    ShortCase{u"000000000000012", 12.0}, ShortCase{u"0000000000000012", 12.0},
                    ShortCase{u"0.30000000000000004", 0.30000000000000004}, ShortCase{u"-0", -0.0},
                    ShortCase{u"-0.000", -0.0}, ShortCase{u"0.0", 0.0}, ShortCase{u"5.", 5.0},
                    ShortCase{u"-.5", -0.5}, ShortCase{u"+7.25", 7.25}, ShortCase{u"7.25 ", 0.0},
                    ShortCase{u"1.5e2", 150.0}, ShortCase{u"1-2", 0.0}));

}  // namespace
