// The short decimals read sixteen bytes at a time take exactly the numbers
// the byte-by-byte way takes, with the same parts, and their values are the
// standard library's, bit for bit; the bytes after a number never count.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "common/Numbers.h"
#include "common/ShortDecimal.h"

namespace {

using short_decimal::TParts;

// The value the standard library reads, bit for bit.
std::uint64_t LibraryBits(std::string_view s) {
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << s;
  return std::bit_cast<std::uint64_t>(v);
}

#ifdef TQ58_SSE2
bool SameParts(const TParts& a, const TParts& b) {
  return a.m == b.m && a.frac == b.frac && a.digits == b.digits && a.negative == b.negative &&
         a.point == b.point;
}

// Token s at the start of exactly sixteen readable bytes, `after` filling
// the rest, so that a read beyond them shows under the address sanitizer.
void CheckWindow(std::string_view s, std::string_view after) {
  ASSERT_GE(s.size(), 1u);
  ASSERT_LE(s.size(), 16u);
  auto* window = new std::array<char, 16>;
  for (std::size_t k = 0; k < 16; ++k) {
    (*window)[k] = k < s.size() ? s[k] : after[(k - s.size()) % after.size()];
  }
  TParts fast, slow;
  const bool fastOk = short_decimal::ReadWindow(window->data(), s.size(), fast);
  delete window;
  const bool slowOk = short_decimal::ReadParts(s, slow);
  ASSERT_EQ(fastOk, slowOk) << "'" << s << "' before '" << after << "'";
  if (!fastOk) return;
  EXPECT_TRUE(SameParts(fast, slow)) << s;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(short_decimal::Value(fast.m, fast.frac, fast.negative)),
            LibraryBits(s))
      << s;
}

const std::string_view kAfter[] = {
    " ", "9", ".", "-", "\r\n", "0.5 12", std::string_view("\0", 1), "\xFF"};

TEST(ShortDecimal, WindowTakesTheShapesTheBytewiseWayTakes) {
  const std::string_view cases[] = {"0",
                                    "7",
                                    "-0",
                                    "-7",
                                    "12.5",
                                    "-12.5",
                                    "0.000001",
                                    "123456789012345",
                                    "-123456789012345",
                                    "1234567890123456",
                                    "12345678901234.5",
                                    "-123456789012.45",
                                    "99999.999999999",
                                    "0.5",
                                    ".5",
                                    "5.",
                                    "-.5",
                                    "-",
                                    ".",
                                    "--1",
                                    "1-2",
                                    "1..2",
                                    "1.2.3",
                                    "+1",
                                    "1e5",
                                    "1 2",
                                    "１",
                                    "0x1F",
                                    "$F",
                                    " 1",
                                    "1 ",
                                    "9007199254740993",
                                    "000000000000001",
                                    "00000000000000.1"};
  for (const std::string_view s : cases) {
    for (const std::string_view after : kAfter) CheckWindow(s, after);
  }
}

// Every length, with the point at every place and either sign.
TEST(ShortDecimal, WindowReadsEveryLengthAndPointPlace) {
  for (std::size_t n = 1; n <= 16; ++n) {
    for (std::size_t point = 0; point <= n; ++point) {
      for (const bool negative : {false, true}) {
        std::string s = negative ? "-" : "";
        for (std::size_t k = 0; s.size() < n; ++k) {
          s += (s.size() == point && point != 0) ? '.' : static_cast<char>('1' + (k * 7) % 9);
        }
        for (const std::string_view after : kAfter) CheckWindow(s, after);
      }
    }
  }
}

TEST(ShortDecimal, WindowAgreesOnRandomTokens) {
  std::mt19937_64 rng(20261218);
  static constexpr std::string_view kBytes = "0123456789012345678901234567890123456789.-+e x";
  for (int round = 0; round < 200000; ++round) {
    const std::size_t n = 1 + rng() % 16;
    std::string s;
    for (std::size_t k = 0; k < n; ++k) s += kBytes[rng() % kBytes.size()];
    CheckWindow(s, kAfter[rng() % std::size(kAfter)]);
  }
}
#endif

// A short decimal is taken for copying exactly when FormatFloat writes its
// value back as the same bytes.
bool WrittenBack(std::string_view s) {
  char buf[kNumTextMax];
  const double v = TextToFloat(s);
  return std::string_view(buf, static_cast<std::size_t>(FormatFloat(v, buf) - buf)) == s;
}

TEST(ShortDecimal, WritesBackExactlyTheFormattersOwnText) {
  const std::pair<std::string_view, bool> cases[] = {
      {"0", true},
      {"-0", false},
      {"7", true},
      {"-7", true},
      {"10", true},
      {"1000", true},
      {"010", false},
      {"00", false},
      {"0.5", true},
      {"-0.5", true},
      {"00.5", false},
      {"0.50", false},
      {"5.0", false},
      {"1.000", false},
      {"0.0", false},
      {"-0.0", false},
      {"0.0001", true},
      {"0.00010", false},
      {"0.00001", false},
      {"-0.00012", true},
      {"0.000012", false},
      {"0.0009", true},
      {"123456789012345", true},
      {"12345678901234.5", true},
      {"-1234567890.123456", false},  // 16 digits: not a short decimal
      {"99999.999999999", true},
      {"2.9252148", true},
      {"-123.456", true},
  };
  for (const auto& [s, expected] : cases) {
    TParts p;
    if (!short_decimal::ReadParts(s, p)) {
      EXPECT_FALSE(expected) << s;
      continue;
    }
    EXPECT_EQ(short_decimal::WritesBack(s, p), expected) << s;
    EXPECT_EQ(WrittenBack(s), expected) << s;
  }
}

// Every shape a short decimal can take, leading and trailing zeros included:
// taken for copying if and only if the formatter gives the same bytes.
TEST(ShortDecimal, WritesBackAgreesWithTheFormatterOnRandomDecimals) {
  std::mt19937_64 rng(58);
  for (int round = 0; round < 300000; ++round) {
    std::string s = rng() % 3 == 0 ? "-" : "";
    const std::size_t whole = 1 + rng() % 15;
    // Zeros are common at both ends, where the shapes differ.
    const auto digit = [&rng] {
      return static_cast<char>(rng() % 3 == 0 ? '0' : '0' + rng() % 10);
    };
    for (std::size_t k = 0; k < whole; ++k) s += digit();
    if (rng() % 4 != 0) {
      s += '.';
      const std::size_t frac = 1 + rng() % (16 - whole);
      for (std::size_t k = 0; k < frac; ++k) s += digit();
    }
    TParts p;
    if (!short_decimal::ReadParts(std::string_view(s), p)) continue;
    ASSERT_EQ(short_decimal::WritesBack(s, p), WrittenBack(s)) << s;
  }
}

// The byte-by-byte way is the one systems without SSE2 take: the same value
// as the general reading of the text.
TEST(ShortDecimal, BytewiseValueIsTheGeneralOne) {
  for (const std::string_view s : {"0", "-0", "12.5", "-0.000001", "123456789012345",
                                   "99999.999999999", "40723", "-1111", "2.9252148"}) {
    TParts p;
    ASSERT_TRUE(short_decimal::ReadParts(s, p)) << s;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(short_decimal::Value(p.m, p.frac, p.negative)),
              LibraryBits(s))
        << s;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(short_decimal::Value(p.m, p.frac, p.negative)),
              std::bit_cast<std::uint64_t>(TextToFloat(std::u16string(s.begin(), s.end()))))
        << s;
  }
}

}  // namespace
