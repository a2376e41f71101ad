/*
 * Checks the distance between two points and the packing of red, green and blue into one int. Both
 * functions are run through tables of inputs with known results, chosen mostly at the limits of
 * double and of 32-bit int. Separate distance tests cover a result too large for a double and
 * results that must be exact. No state is shared, so the cases can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "common/Colour.h"
#include "common/Numbers.h"

namespace {

struct DistanceCase {
  double x1, y1, x2, y2, d;
};

class PointDistanceTable : public testing::TestWithParam<DistanceCase> {};

TEST_P(PointDistanceTable, EuclideanEitherWay) {
  const auto& c = GetParam();
  EXPECT_DOUBLE_EQ(PointDistance(c.x1, c.y1, c.x2, c.y2), c.d);
  EXPECT_DOUBLE_EQ(PointDistance(c.x2, c.y2, c.x1, c.y1), c.d);
}

// Squaring the differences directly would fail at both ends: 3e200 squared is 9e400, above the
// double range, and 3e-200 squared is 9e-400, which becomes 0. Near 1e16 doubles are 2 apart, so
// 1e16 + 2 is held exactly and the distance is 2.
INSTANTIATE_TEST_SUITE_P(Cases, PointDistanceTable,
                         testing::Values(DistanceCase{0, 0, 3, 4, 5}, DistanceCase{1, 1, 1, 1, 0},
                                         DistanceCase{-1, -1, 2, 3, 5},
                                         DistanceCase{0, 0, 0, -7, 7},
                                         DistanceCase{1e16, 0, 1e16 + 2, 0, 2},
                                         // Squares beyond the double range must not overflow.
                                         DistanceCase{0, 0, 3e200, 4e200, 5e200},
                                         DistanceCase{0, 0, 1e308, 1e308, 1.4142135623730951e308},
                                         // nor vanish below it.
                                         DistanceCase{0, 0, 3e-200, 4e-200, 5e-200}));

// The difference alone is 2e308, past the largest double of about 1.8e308, so infinity is the
// expected result.
TEST(PointDistance, BeyondDoubleRangeIsInfinite) {
  EXPECT_EQ(PointDistance(-1e308, 0, 1e308, 0), HUGE_VAL);
}

// EXPECT_EQ allows no rounding error, while EXPECT_DOUBLE_EQ in the table accepts up to 4 units in
// the last place.
TEST(PointDistance, Exact) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(PointDistance(0.5, 0, 0.5, 0), 0.0);
}

struct RgbCase {
  int r, g, b, value;
};

class RGBValueTable : public testing::TestWithParam<RgbCase> {};

TEST_P(RGBValueTable, RedInLowestByte) {
  EXPECT_EQ(RGBValue(GetParam().r, GetParam().g, GetParam().b), GetParam().value);
}

// The value is r + 256 g + 65536 b, so 1, 1, 1 gives 1 + 256 + 65536 = 65793. Blue 32768 gives
// 2^31, which wraps to INT_MIN, and INT_MAX + 256 wraps to INT_MIN + 255.
INSTANTIATE_TEST_SUITE_P(Cases, RGBValueTable,
                         testing::Values(RgbCase{0, 0, 0, 0}, RgbCase{255, 0, 0, 255},
                                         RgbCase{0, 255, 0, 65280}, RgbCase{0, 0, 255, 16711680},
                                         RgbCase{255, 255, 255, 16777215}, RgbCase{1, 1, 1, 65793},
                                         // Components are not masked; the sum wraps in 32 bits.
                                         RgbCase{256, 0, 0, 256}, RgbCase{0, 256, 0, 65536},
                                         RgbCase{-1, 0, 0, -1}, RgbCase{0, 0, -1, -65536},
                                         RgbCase{0, 0, 32768, INT_MIN}, RgbCase{0, 0, 65536, 0},
                                         RgbCase{INT_MAX, 1, 0, INT_MIN + 255},
                                         RgbCase{INT_MIN, INT_MIN, INT_MIN, INT_MIN}));

}  // namespace
