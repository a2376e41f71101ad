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
