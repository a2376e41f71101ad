// Reals of 15 significant digits or fewer take a shorter way to their text;
// these cases sit on its edges: whole numbers ending in zeros, the smallest
// plain numbers, exactly 15 digits, and values one step away from a short
// decimal, which must still be rounded to 15 digits.
#include <gtest/gtest.h>

#include <string>

#include "common/Numbers.h"

namespace {

struct ShortCase {
  double value;
  std::u16string text;
};

class FloatToTextShortForm : public testing::TestWithParam<ShortCase> {};

TEST_P(FloatToTextShortForm, Writes) { EXPECT_EQ(FloatToText(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Edges, FloatToTextShortForm,
    testing::Values(ShortCase{576231000000000.0, u"576231000000000"},
                    ShortCase{-808697000000000.0, u"-808697000000000"},
                    ShortCase{120000000000000.0, u"120000000000000"},
                    ShortCase{123456789012.345, u"123456789012.345"},
                    ShortCase{1.00000000000001, u"1.00000000000001"},
                    ShortCase{0.000123456789012345, u"0.000123456789012345"},
                    ShortCase{-0.0001, u"-0.0001"}, ShortCase{0.00010000000000000002, u"0.0001"},
                    ShortCase{0.0009999999999999998, u"0.001"}, ShortCase{0.0005, u"0.0005"},
                    ShortCase{12345.678, u"12345.678"}, ShortCase{1234567.1, u"1234567.1"},
                    ShortCase{0.1000000000000001, u"0.1"}, ShortCase{50.000000000000007, u"50"},
                    ShortCase{99999.99999999999, u"100000"},
                    ShortCase{1234.5678901234567, u"1234.56789012346"},
                    ShortCase{314.159265358979, u"314.159265358979"}));

}  // namespace
