// The distance of two points.
#include <cfloat>
#include <cmath>

#include "common/Numbers.h"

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
