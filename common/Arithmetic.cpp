// Small computations: distance and colour value.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "common/MyFunc.h"

double PointDistance(double x1, double y1, double x2, double y2) {
  if constexpr (LDBL_MANT_DIG > DBL_MANT_DIG && LDBL_MAX_EXP > DBL_MAX_EXP) {
    // The wider exponent also keeps the squares of huge coordinates finite.
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
  } else {
    return std::hypot(x2 - x1, y2 - y1);
  }
}

int RGBValue(int r, int g, int b) {
  // Wraps like the 32-bit sum it is; unsigned arithmetic keeps that defined.
  const std::uint32_t v = static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
                          static_cast<std::uint32_t>(b) * 65536u;
  return static_cast<std::int32_t>(v);
}
