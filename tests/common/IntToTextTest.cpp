/*
 * Runs one table of int values through three checks: the text IntToText returns, the text
 * AppendIntText adds after existing content, and the value TextToInt reads back from IntToText's
 * result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/Numbers.h"

namespace {

struct IntTextCase {
  int value;
  std::u16string text;
};

class IntToTextTable : public testing::TestWithParam<IntTextCase> {};

TEST_P(IntToTextTable, PlainDecimal) { EXPECT_EQ(IntToText(GetParam().value), GetParam().text); }

TEST_P(IntToTextTable, AppendKeepsWhatIsThere) {
  std::u16string out = u"lw";
  AppendIntText(out, GetParam().value);
  EXPECT_EQ(out, u"lw" + GetParam().text);
}

TEST_P(IntToTextTable, ReadsBack) {
  EXPECT_EQ(TextToInt(IntToText(GetParam().value)), GetParam().value);
}

// INT_MIN has no positive counterpart in int, so its row catches a conversion that negates the
// value before taking its digits.
INSTANTIATE_TEST_SUITE_P(Cases, IntToTextTable,
                         testing::Values(IntTextCase{0, u"0"}, IntTextCase{7, u"7"},
                                         IntTextCase{-1, u"-1"}, IntTextCase{1000000, u"1000000"},
                                         IntTextCase{-256, u"-256"},
                                         IntTextCase{INT_MAX, u"2147483647"},
                                         IntTextCase{INT_MIN, u"-2147483648"}));

}  // namespace
