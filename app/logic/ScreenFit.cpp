#include "app/logic/ScreenFit.h"

#include <algorithm>
#include <limits>

namespace {

// The nearest start in [lo, lo + room - size], or lo when it does not fit.
int Clamp1(int v, int lo, int room, int size) {
  const int hi = lo + room - size;
  return hi < lo ? lo : std::clamp(v, lo, hi);
}

}  // namespace

TFitPos FitOnScreen(TFitPos pos, int width, int height, const std::vector<TScreenRect>& areas) {
  TFitPos best = pos;
  long long bestDistance = std::numeric_limits<long long>::max();
  for (const TScreenRect& a : areas) {
    const TFitPos p{Clamp1(pos.Left, a.Left, a.Width, width),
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
