// FormatFloat takes a short way for most reals (exact integer rounding) and
// the general way (a printing routine's shortest and 18-digit forms) for the
// rest. The two must agree on every double; seeded random doubles of several
// kinds, the neighbours of 15-digit halves and the edges of the short way's
// range are compared here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "FloatWays.h"
#include "common/FloatTextGeneral.h"
#include "common/Numbers.h"

namespace {

using floatways::Fast;
using floatways::General;

double FromBits(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// The double read from a decimal text, and its two neighbours.
void ExpectNeighboursAgree(double x) {
  for (double v : {std::nextafter(x, -INFINITY), x, std::nextafter(x, INFINITY)}) {
    ASSERT_EQ(Fast(v), General(v)) << std::hexfloat << v;
    ASSERT_EQ(Fast(-v), General(-v)) << std::hexfloat << -v;
  }
}

TEST(FloatToTextShortWay, AgreesOnRandomBitPatterns) {
  std::mt19937_64 rng(0x7158);
  for (int i = 0; i < 300000; ++i) {
    const double x = FromBits(rng());
    ASSERT_EQ(Fast(x), General(x)) << std::hexfloat << x;
  }
}

TEST(FloatToTextShortWay, AgreesAcrossItsRangeLogUniform) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> exponent(-7.0, 18.0);
  for (int i = 0; i < 300000; ++i) {
    const double x = std::pow(10.0, exponent(rng));
    ASSERT_EQ(Fast(x), General(x)) << std::hexfloat << x;
    ASSERT_EQ(Fast(-x), General(-x)) << std::hexfloat << -x;
  }
}

// Drawing coordinates: thousandths of a millimetre, and computed points
// (rotated, scaled) whose shortest form takes 16 or 17 digits.
TEST(FloatToTextShortWay, AgreesOnDrawingCoordinates) {
  std::mt19937_64 rng(2026);
  std::uniform_int_distribution<std::int64_t> milli(-5000000, 60000000);
  std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
  for (int i = 0; i < 200000; ++i) {
    const double c = static_cast<double>(milli(rng)) / 1000.0;
    const double computed = c + 1234.5678 * std::cos(turn(rng)) / 3.0;
    ASSERT_EQ(Fast(c), General(c)) << std::hexfloat << c;
    ASSERT_EQ(Fast(computed), General(computed)) << std::hexfloat << computed;
  }
}

// A 15-digit value plus half a unit of its last digit: the decimal that the
// rounding must decide on, and the doubles on either side of it.
TEST(FloatToTextShortWay, AgreesNextToFifteenDigitHalves) {
  std::mt19937_64 rng(15);
  std::uniform_int_distribution<std::int64_t> digits(100000000000000, 999999999999999);
  std::uniform_int_distribution<int> exponent(-6, 17);
  for (int i = 0; i < 40000; ++i) {
    const std::string text = std::to_string(digits(rng)) + "5e" + std::to_string(exponent(rng));
    ExpectNeighboursAgree(std::strtod(text.c_str(), nullptr));
  }
}

// Powers of ten and their neighbours: where E changes and where the short
// way's range starts and ends.
TEST(FloatToTextShortWay, AgreesAtPowersOfTen) {
  for (int k = -8; k <= 20; ++k) {
    const std::string text = "1e" + std::to_string(k);
    ExpectNeighboursAgree(std::strtod(text.c_str(), nullptr));
    ExpectNeighboursAgree(
        std::strtod(("9.99999999999999" + std::string("5e") + std::to_string(k)).c_str(), nullptr));
  }
}

struct EdgeCase {
  double value;
  const char* text;
};

class FloatToTextShortWayEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(FloatToTextShortWayEdge, Writes) {
  EXPECT_EQ(Fast(GetParam().value), GetParam().text);
  EXPECT_EQ(General(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, FloatToTextShortWayEdge,
    testing::Values(
        // A carry through every digit raises E, into the scientific form.
        EdgeCase{999999999999999.9, "1E15"}, EdgeCase{99999999999999.98, "100000000000000"},
        EdgeCase{0.00009999999999999999, "0.0001"},
        // Just inside and outside the plain form.
        EdgeCase{0.0001, "0.0001"}, EdgeCase{0.00001, "1E-5"},
        EdgeCase{0.000012345678901234567, "1.23456789012346E-5"},
        EdgeCase{9999999999999998.0, "1E16"}, EdgeCase{1e16, "1E16"},
        EdgeCase{12345678901234567.0, "1.23456789012346E16"},
        // 16 and 17 digits rounded; halves away from zero.
        EdgeCase{0.1 + 0.2, "0.3"}, EdgeCase{2.0 / 3.0, "0.666666666666667"},
        EdgeCase{-2.0 / 3.0, "-0.666666666666667"},
        EdgeCase{1.0000000000000051, "1.00000000000001"}, EdgeCase{1.0000000000000049, "1"},
        EdgeCase{39123.45678901234, "39123.4567890123"},
        // Exactly a 19-digit decimal ending in 5 (1 + 2^-18).
        EdgeCase{1.000003814697265625, "1.00000381469727"},
        // Outside the short way: subnormal, largest, smallest normal.
        EdgeCase{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        EdgeCase{std::numeric_limits<double>::max(), "1.79769313486232E308"},
        EdgeCase{std::numeric_limits<double>::min(), "2.2250738585072E-308"}));

}  // namespace
