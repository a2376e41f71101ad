// A real read from a decimal of at most 15 significant digits is written
// back as that decimal's own digits, and FormatFloat's short ways agree with
// the general way on every such value. Seeded random decimals of every
// exponent the reader takes, and every number of the sample transfer files.
//
// TQ58_FLOAT_PROOF_COUNT sets the number of random decimals (default 10^6;
// 100000000 for the long run); TQ58_FLOAT_PROOF_FILE names one more transfer
// file, such as one made by bench/run.sh, whose numbers are all compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FloatWays.h"
#include "common/FloatTextGeneral.h"
#include "common/Numbers.h"

namespace {

using floatways::Fast;
using floatways::General;

// A decimal as digits d1..dn (no leading or trailing zeros) and E with
// value 0.d1..dn * 10^E, laid out by the writing rule for reals.
std::string Expected(bool negative, const std::string& d, int e) {
  std::string s = negative ? "-" : "";
  const int n = static_cast<int>(d.size());
  if (e > 15 || e < -3) {
    s += d[0];
    if (n > 1) s += "." + d.substr(1);
    s += "E" + std::to_string(e - 1);
  } else if (e <= 0) {
    s += "0." + std::string(static_cast<std::size_t>(-e), '0') + d;
  } else {
    s += n >= e ? d.substr(0, static_cast<std::size_t>(e))
                : d + std::string(static_cast<std::size_t>(e - n), '0');
    if (n > e) s += "." + d.substr(static_cast<std::size_t>(e));
  }
  return s;
}

struct Decimal {
  std::string text;  // as a transfer file holds it
  bool negative;
  std::string digits;  // significant, trailing zeros dropped; empty for zero
  int e;
};

// 1 to 15 significant digits, with zeros inside and at the end as often as
// drawings have them, in the plain form the host writes or with an exponent.
Decimal RandomDecimal(std::mt19937_64& rng) {
  Decimal r;
  r.negative = rng() % 2 == 0;
  const int n = 1 + static_cast<int>(rng() % 15);
  std::string d;
  for (int k = 0; k < n; ++k) {
    const auto pick = rng() % 10;
    d += k == 0 ? static_cast<char>('1' + rng() % 9)
                : static_cast<char>(pick < 3   ? '0'
                                    : pick < 5 ? '9'
                                               : '0' + rng() % 10);
  }
  std::string sig = d;
  while (!sig.empty() && sig.back() == '0') sig.pop_back();
  r.digits = sig;
  const std::string sign = r.negative ? "-" : "";
  if (rng() % 2 == 0) {
    // Plain: E from -20 to 15, the drawing's range and a little past it.
    r.e = static_cast<int>(rng() % 36) - 20;
    if (r.e <= 0) {
      r.text = sign + "0." + std::string(static_cast<std::size_t>(-r.e), '0') + d;
    } else if (r.e >= n) {
      r.text = sign + d + std::string(static_cast<std::size_t>(r.e - n), '0');
    } else {
      r.text = sign + d.substr(0, static_cast<std::size_t>(r.e)) + "." +
               d.substr(static_cast<std::size_t>(r.e));
    }
  } else {
    // d1.d2..dn E x, over the whole range of doubles and past both ends.
    r.e = static_cast<int>(rng() % 660) - 330;
    r.text =
        sign + d.substr(0, 1) + (n > 1 ? "." + d.substr(1) : "") + "E" + std::to_string(r.e - 1);
  }
  return r;
}

long long ProofCount() {
  const char* v = std::getenv("TQ58_FLOAT_PROOF_COUNT");
  if (v == nullptr || *v == '\0') return 1000000;
  return std::strtoll(v, nullptr, 10);
}

TEST(FloatToTextReadDigits, RandomShortDecimalsKeepTheirDigits) {
  std::mt19937_64 rng(0x15d1);
  const long long count = ProofCount();
  long long kept = 0;
  for (long long i = 0; i < count; ++i) {
    const Decimal d = RandomDecimal(rng);
    const double x = TextToFloat(std::string_view(d.text));
    const std::string fast = Fast(x);
    ASSERT_EQ(fast, General(x)) << d.text;
    // Subnormals have too few bits to hold 15 digits; outside the range of
    // doubles the reader gives 0.
    if (std::fabs(x) >= std::numeric_limits<double>::min() && std::isfinite(x)) {
      ASSERT_EQ(fast, Expected(d.negative, d.digits, d.e)) << d.text;
      ++kept;
    }
  }
  // Most of them lie in the range of normal doubles.
  EXPECT_GT(kept, count / 2);
}

// The edges: both zeros, the ends of the double range, the ends of the plain
// form and of the short ways' ranges, each as the reader reads it.
TEST(FloatToTextReadDigits, EdgeDecimals) {
  struct Case {
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {"0", "0"},
      {"-0", "0"},
      {"-0.000", "0"},
      {"0.0000000000000000000000000000000000000000000000001E-400", "0"},
      {"1E-400", "0"},
      {"-1E-400", "0"},
      {"1E400", "0"},
      {"1.79769313486231E308", "1.79769313486231E308"},
      {"-1.79769313486231E308", "-1.79769313486231E308"},
      {"2.2250738585073E-308", "2.2250738585073E-308"},
      {"0.001", "0.001"},
      {"0.0009", "0.0009"},
      {"0.0001", "0.0001"},
      {"0.00001", "1E-5"},
      {"999999999999.999", "999999999999.999"},
      {"1000000000000", "1000000000000"},
      {"999999999999999", "999999999999999"},
      {"1000000000000000", "1E15"},
      {"-123456789012.345", "-123456789012.345"},
      {"12345678.9", "12345678.9"},
      {"00012.5000", "12.5"},
      {"-0.5", "-0.5"},
  };
  for (const Case& c : cases) {
    const double x = TextToFloat(std::string_view(c.text));
    EXPECT_EQ(Fast(x), c.written) << c.text;
    EXPECT_EQ(General(x), c.written) << c.text;
  }
}

// Every token of a file that reads as a number other than 0.
void CompareNumbersOf(const std::string& path, long long& compared) {
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t end = bytes.find_first_of(" \t\r\n\"", i);
    const std::string_view tok(bytes.data() + i,
                               (end == std::string::npos ? bytes.size() : end) - i);
    i = end == std::string::npos ? bytes.size() : end + 1;
    const double x = TextToFloat(tok);
    if (x == 0) continue;
    ASSERT_EQ(Fast(x), General(x)) << path << ": " << tok;
    ++compared;
  }
}

TEST(FloatToTextReadDigits, EveryNumberOfTheSampleFiles) {
  std::vector<std::string> files = {TQ58_TEST_DATA_DIR "/../../examples/JWC_TEMP.TXT"};
  for (const char* name : {"cp932.txt", "mixed-eol.txt", "no-final-eol.txt", "utf8-bom.txt"}) {
    files.push_back(std::string(TQ58_TEST_DATA_DIR "/transfer/") + name);
  }
  if (const char* extra = std::getenv("TQ58_FLOAT_PROOF_FILE"); extra != nullptr && *extra) {
    files.push_back(extra);
  }
  long long compared = 0;
  for (const std::string& f : files) CompareNumbersOf(f, compared);
  EXPECT_GT(compared, 100);
}

}  // namespace
