#include "app/logic/ScreenFit.h"

#include <algorithm>
#include <limits>

namespace {

// The nearest start in [lo, lo + room - size], or lo when it does not fit.
int Clamp1(int v, int lo, int room, int size) {
  const int hi = lo + room - size;
  return hi < lo ? lo : std::clamp(v, lo, hi);
}

// The length of [a, a + n) within [b, b + m).
int Overlap(int a, int n, int b, int m) {
  return std::max(0, std::min(a + n, b + m) - std::max(a, b));
}

bool TitleBarShown(TWindowPos pos, int width, int height, const TScreenRect& a) {
  const int title = std::min(height, kTitleHeight);
  return Overlap(pos.Left, width, a.Left, a.Width) >= std::min(width, kGrabWidth) &&
         2 * Overlap(pos.Top, title, a.Top, a.Height) >= title;
}

}  // namespace

TWindowPos FitOnScreen(TWindowPos pos, int width, int height,
                       const std::vector<TScreenRect>& areas) {
  for (const TScreenRect& a : areas) {
    if (TitleBarShown(pos, width, height, a)) return pos;
  }
  TWindowPos best = pos;
  long long bestDistance = std::numeric_limits<long long>::max();
  for (const TScreenRect& a : areas) {
    const TWindowPos p{Clamp1(pos.Left, a.Left, a.Width, width),
                       Clamp1(pos.Top, a.Top, a.Height, height)};
    const long long dx = p.Left - pos.Left;
    const long long dy = p.Top - pos.Top;
    const long long d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}
