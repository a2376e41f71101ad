// Lines of plain numbers are split and read in one pass. Where that pass
// takes a line, the tokens, their count and every value, bit for bit, must
// be those of the general split; every other line must be left to it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "transfer/LineTokens.h"

namespace {

struct PlainCase {
  std::string line;
  bool plain;  // the one-pass split takes it
};

std::string ManyNumbers(int n) {
  std::string s = "1";
  for (int k = 1; k < n; ++k) s += " " + std::to_string(k);
  return s;
}

const PlainCase kPlainCases[] = {
    {"13688 28002 20220 28002", true},
    {"-689 11614.268 0.5 -0", true},
    {"20131.657\t27865.431\t-0.000001\t2", true},
    {"7", true},
    {"0.1 0.2 0.3 0.7", true},
    // More than 15 digits: taken, the value read the general way.
    {"123456789012345.6 1 2 3", true},
    {"99999999999999999999999 -1234567890.123456789 2 3", true},
    {"000000000000000000001.5 0 0 0", true},
    {ManyNumbers(32), true},
    // Anything else goes to the general split.
    {ManyNumbers(33), false},
    {"1  2 3 4", false},
    {"1 2 3 4 ", false},
    {"1 2 3 4\t", false},
    {"1e3 2 3 4", false},
    {"1. 2 3 4", false},
    {"-.5 2 3 4", false},
    {"- 2 3 4", false},
    {"1-2 3 4 5", false},
    {"+1 2 3 4", false},
    {"1 2 3 \"4", false},
    {"1file=x 2", false},
    {"1 2 3 4\x82\xA0", false},
};

TEST(PlainNumbers, TakenLinesReadAsTheGeneralSplitReadsThem) {
  for (const PlainCase& c : kPlainCases) {
    SCOPED_TRACE(c.line);
    TLineTokens plain(platform::TextEncoding::Ansi);
    TLineTokens general(platform::TextEncoding::Ansi);
    ASSERT_EQ(plain.SplitPlainNumbers(c.line), c.plain);
    if (!c.plain) continue;
    general.Split(c.line);
    ASSERT_EQ(plain.Count(), general.Count());
    EXPECT_EQ(plain.Word(), general.Word());
    for (int k = 0; k < general.Count(); ++k) {
      std::u16string a, b;
      plain.AppendText(k, 0, a);
      general.AppendText(k, 0, b);
      EXPECT_EQ(a, b) << "token " << k;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(plain.Float(k)),
                std::bit_cast<std::uint64_t>(general.Float(k)))
          << "token " << k;
      EXPECT_EQ(plain.Int(k), general.Int(k)) << "token " << k;
    }
  }
}

// A general split after a plain one must not keep the plain values.
TEST(PlainNumbers, AGeneralSplitForgetsThePlainValues) {
  TLineTokens t(platform::TextEncoding::Ansi);
  ASSERT_TRUE(t.SplitPlainNumbers("1 2 3 4"));
  t.Split("5 6 7 8");
  EXPECT_EQ(t.Float(0), 5.0);
  EXPECT_EQ(t.Float(3), 8.0);
}

}  // namespace
