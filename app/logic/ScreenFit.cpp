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

// The area that shows the window's title bar, else the one nearest to pos
// (where FitOnScreen would move it); null without areas.
const TScreenRect* HomeArea(TWindowPos pos, int width, int height,
                            const std::vector<TScreenRect>& areas, TWindowPos* moved) {
  for (const TScreenRect& a : areas) {
    if (TitleBarShown(pos, width, height, a)) {
      *moved = pos;
      return &a;
    }
  }
  const TScreenRect* home = nullptr;
  long long bestDistance = std::numeric_limits<long long>::max();
  for (const TScreenRect& a : areas) {
    const TWindowPos p{Clamp1(pos.Left, a.Left, a.Width, width),
                       Clamp1(pos.Top, a.Top, a.Height, height)};
    const long long dx = p.Left - pos.Left;
    const long long dy = p.Top - pos.Top;
    const long long d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      home = &a;
      *moved = p;
    }
  }
  return home;
}

}  // namespace

TWindowPos FitOnScreen(TWindowPos pos, int width, int height,
                       const std::vector<TScreenRect>& areas) {
  TWindowPos moved = pos;
  HomeArea(pos, width, height, areas, &moved);
  return moved;
}

TScreenRect FitBoundsOnScreen(TWindowPos pos, TWindowSize size, TWindowSize least,
                              const std::vector<TScreenRect>& areas) {
  TWindowPos moved = pos;
  const TScreenRect* home = HomeArea(pos, size.Width, size.Height, areas, &moved);
  if (home == nullptr) return {pos.Left, pos.Top, size.Width, size.Height};
  const TWindowSize fit{std::max(least.Width, std::min(size.Width, home->Width)),
                        std::max(least.Height, std::min(size.Height, home->Height))};
  if (fit.Width == size.Width && fit.Height == size.Height) {
    moved = FitOnScreen(pos, size.Width, size.Height, areas);
  } else {
    // Shrunk to its screen, the window was whole on a larger one: whole
    // here too.
    moved = {Clamp1(pos.Left, home->Left, home->Width, fit.Width),
             Clamp1(pos.Top, home->Top, home->Height, fit.Height)};
  }
  return {moved.Left, moved.Top, fit.Width, fit.Height};
}
