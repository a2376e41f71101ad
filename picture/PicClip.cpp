/*
 * Narrows the range t0..t1 along the segment side by side, then moves both ends to it.
 */
#include "picture/PicClip.h"

#include <algorithm>

bool ClipToBox(TPicPt& a, TPicPt& b, double x1, double y1, double x2, double y2) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - x1, x2 - a.x, a.y - y1, y2 - a.y};
  for (int k = 0; k < 4; ++k) {
    // Parallel to this side: wholly outside it, or not limited by it.
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  // Both new ends are measured from the old a.
  const TPicPt a0 = a;
  a = {a0.x + t0 * dx, a0.y + t0 * dy};
  b = {a0.x + t1 * dx, a0.y + t1 * dy};
  return true;
}
