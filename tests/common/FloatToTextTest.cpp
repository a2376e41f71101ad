#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "common/Numbers.h"

namespace {

struct TextCase {
  double value;
  std::u16string text;
};

class FloatToTextTable : public testing::TestWithParam<TextCase> {};

TEST_P(FloatToTextTable, Writes) { EXPECT_EQ(FloatToText(GetParam().value), GetParam().text); }

TEST_P(FloatToTextTable, AppendKeepsWhatIsThere) {
  std::u16string out = u"ci ";
  AppendFloatText(out, GetParam().value);
  EXPECT_EQ(out, u"ci " + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    DocumentedCases, FloatToTextTable,
    testing::Values(
        TextCase{0, u"0"}, TextCase{1, u"1"}, TextCase{10, u"10"}, TextCase{-2.5, u"-2.5"},
        TextCase{0.1, u"0.1"}, TextCase{0.1 + 0.2, u"0.3"}, TextCase{1.0 / 3, u"0.333333333333333"},
        TextCase{2.0 / 3, u"0.666666666666667"}, TextCase{3.141592653589793, u"3.14159265358979"},
        TextCase{123456.789, u"123456.789"}, TextCase{0.001, u"0.001"}, TextCase{0.0001, u"0.0001"},
        TextCase{0.00001, u"1E-5"}, TextCase{0.000012, u"1.2E-5"}, TextCase{-0.0000001, u"-1E-7"},
        TextCase{1e14, u"100000000000000"}, TextCase{999999999999999, u"999999999999999"},
        TextCase{123456789012345.6, u"123456789012346"}, TextCase{1e15, u"1E15"},
        TextCase{1.5e20, u"1.5E20"}, TextCase{12345678901234567890.0, u"1.23456789012346E19"},
        TextCase{1e100, u"1E100"}, TextCase{99999999999999.98, u"100000000000000"}));

INSTANTIATE_TEST_SUITE_P(
    Special, FloatToTextTable,
    testing::Values(TextCase{-0.0, u"0"}, TextCase{std::numeric_limits<double>::infinity(), u"INF"},
                    TextCase{-std::numeric_limits<double>::infinity(), u"-INF"},
                    TextCase{std::numeric_limits<double>::quiet_NaN(), u"NAN"},
                    TextCase{-std::numeric_limits<double>::quiet_NaN(), u"NAN"},
                    TextCase{std::numeric_limits<double>::max(), u"1.79769313486232E308"},
                    TextCase{-std::numeric_limits<double>::max(), u"-1.79769313486232E308"},
                    TextCase{std::numeric_limits<double>::min(), u"2.2250738585072E-308"},
                    TextCase{std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
                    // Subnormals have short round-trip forms but exact values
                    // with many digits.
                    TextCase{3 * std::numeric_limits<double>::denorm_min(),
                             u"1.48219693752374E-323"},
                    TextCase{-0x1p-1060, u"-8.09477154146298E-320"}));

INSTANTIATE_TEST_SUITE_P(
    Layout, FloatToTextTable,
    testing::Values(TextCase{0.000123, u"0.000123"}, TextCase{-0.000123, u"-0.000123"},
                    TextCase{0.00009, u"9E-5"}, TextCase{1.23e-10, u"1.23E-10"},
                    TextCase{1e-300, u"1E-300"}, TextCase{1e16, u"1E16"}, TextCase{-1e15, u"-1E15"},
                    TextCase{1.25e15, u"1.25E15"},
                    TextCase{123456789012345e1, u"1.23456789012345E15"}, TextCase{100, u"100"},
                    TextCase{-100.5, u"-100.5"}, TextCase{120000, u"120000"}, TextCase{0.5, u"0.5"},
                    TextCase{1.05, u"1.05"}, TextCase{12345.678901234567, u"12345.6789012346"},
                    TextCase{0.012345678901234567, u"0.0123456789012346"}));

// Rounding that changes the number of digits before the point, or the form.
INSTANTIATE_TEST_SUITE_P(
    Carry, FloatToTextTable,
    testing::Values(TextCase{999999999999999.9, u"1E15"}, TextCase{-999999999999999.9, u"-1E15"},
                    TextCase{9.999999999999999e-5, u"0.0001"}, TextCase{0.9999999999999999, u"1"},
                    TextCase{9.999999999999999, u"10"}, TextCase{9.999999999999999e-4, u"0.001"},
                    TextCase{9.999999999999999e99, u"1E100"}));

// Halves are decided on the value rounded to 18 significant digits, and go
// away from zero. The exact binary values are in the comments.
INSTANTIATE_TEST_SUITE_P(
    HalfDecision, FloatToTextTable,
    testing::Values(
        // 0.73551040030872349984...: below the half, but 18 digits make it one.
        TextCase{0x1.7894d1b6633e7p-1, u"0.735510400308724"},
        TextCase{-0x1.7894d1b6633e7p-1, u"-0.735510400308724"},
        // 0.66826686958872449917...: 18 digits still below the half.
        TextCase{0x1.5627133bc48a7p-1, u"0.668266869588724"},
        // 0.24075822663057550032...: above the half.
        TextCase{0x1.ed12a62cf860ap-3, u"0.240758226630576"},
        // 2327628295998045 exactly: a true half goes up, not to even.
        TextCase{0x1.089ee638114bap+51, u"2.32762829599805E15"},
        TextCase{-0x1.089ee638114bap+51, u"-2.32762829599805E15"},
        // 7678657601526134996992: below the half, 18 digits make it one.
        TextCase{0x1.a042c7e551024p+72, u"7.67865760152614E21"},
        // 1017838978211924992: 18 digits still below the half.
        TextCase{0x1.c402e50ddbc98p+59, u"1.01783897821192E18"},
        // Halves that are exact in binary; even would go down.
        TextCase{123456789012344.5, u"123456789012345"},
        TextCase{-123456789012344.5, u"-123456789012345"},
        TextCase{1234567890123445.0, u"1.23456789012345E15"}));

std::u16string Widen(const char* b, const char* e) { return std::u16string(b, e); }

// A decimal with 15 significant digits, correctly rounded from the exact value.
std::u16string Reference15(double x) {
  char buf[48];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  return Widen(buf, res.ptr);
}

// True when the value rounded to 18 digits ends in "500": there the written
// digits may legitimately differ from the exact rounding.
bool EighteenDigitHalf(double x) {
  char buf[48];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
  const char* e = std::find(buf, res.ptr, 'e');
  return std::string(e - 3, e) == "500";
}

double RandomDouble(std::mt19937_64& rng, int kind) {
  std::uint64_t bits = rng();
  switch (kind) {
    case 0:  // any finite pattern
      break;
    case 1:  // subnormals
      bits &= (std::uint64_t{1} << 52) - 1;
      bits |= rng() & (std::uint64_t{1} << 63);
      break;
    case 2:  // huge, near the top of the range
      bits = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{0x7FE} << 52);
      break;
    default:  // the coordinate range of drawings
      return std::ldexp(static_cast<double>(bits >> 11), -53) * 2e6 - 1e6;
  }
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return std::isfinite(x) ? x : 1.0;
}

TEST(FloatToText, RoundTripIsStable) {
  std::mt19937_64 rng(20240531);
  for (int i = 0; i < 40000; ++i) {
    const double x = RandomDouble(rng, i % 4);
    const std::u16string t = FloatToText(x);
    const double back = TextToFloat(t);
    ASSERT_EQ(FloatToText(back), t) << x;
    ASSERT_LE(std::fabs(back - x), 5e-15 * std::fabs(x) + std::numeric_limits<double>::denorm_min())
        << x;
  }
}

// The digits equal the exact 15-digit rounding except where the 18-digit
// form is a half.
TEST(FloatToText, DigitsMatchExactRounding) {
  std::mt19937_64 rng(7);
  int compared = 0;
  for (int i = 0; i < 40000; ++i) {
    const double x = RandomDouble(rng, i % 4);
    if (EighteenDigitHalf(x)) continue;
    ++compared;
    ASSERT_EQ(TextToFloat(FloatToText(x)), TextToFloat(Reference15(x))) << x;
  }
  EXPECT_GT(compared, 39000);
}

// The regional separator must never reach a file: writing and reading stay
// with "." under a comma locale.
TEST(FloatToText, IgnoresCommaLocale) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8",        "fr_FR.utf8",
                         "de_DE",       "nl_NL.UTF-8", "German_Germany.1252"};
  const char* chosen = nullptr;
  for (const char* name : names) {
    if (std::setlocale(LC_ALL, name) != nullptr &&
        std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) {
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  const std::u16string written = FloatToText(-2.5);
  std::u16string appended;
  AppendFloatText(appended, 1.5e-7);
  const double readPoint = TextToFloat(u"2.5");
  const double readComma = TextToFloat(u"2,5");
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(written, u"-2.5") << chosen;
  EXPECT_EQ(appended, u"1.5E-7");
  EXPECT_EQ(readPoint, 2.5);
  EXPECT_EQ(readComma, 0.0);
}

TEST(FloatToText, AppendsManyValuesInOrder) {
  std::u16string out;
  for (double x : {1.0, -0.5, 1e20}) {
    AppendFloatText(out, x);
    out += u' ';
  }
  EXPECT_EQ(out, u"1 -0.5 1E20 ");
}

}  // namespace
