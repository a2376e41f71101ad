#include "transfer/DimText.h"

#include <cmath>

#include "common/Numbers.h"

double DimLength(double x1, double y1, double x2, double y2) {
  constexpr double kStep = 1e-10;
  // Truncating in double: a long line divided by the step overflows every
  // integer type, and the distance is never negative.
  return std::trunc(PointDistance(x1, y1, x2, y2) / kStep + 0.5) * kStep;
}

std::u16string DimLengthText(double x1, double y1, double x2, double y2) {
  return FloatToText(DimLength(x1, y1, x2, y2));
}
