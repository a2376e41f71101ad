// The tolerance tests shared by the writer's entity commands and the append
// interface.
#pragma once

#include <cmath>

inline constexpr double kJwwTol = 1e-10;

// Both coordinate differences strictly below the tolerance.
inline bool PointsCoincide(double xa, double ya, double xb, double yb) {
  return std::fabs(xb - xa) < kJwwTol && std::fabs(yb - ya) < kJwwTol;
}

// A single value that counts as zero: its magnitude is at most the tolerance.
inline bool NearZero(double v) { return std::fabs(v) <= kJwwTol; }

// A radius-like value that must be positive: above the tolerance.
inline bool PositiveSize(double v) { return v > kJwwTol; }
