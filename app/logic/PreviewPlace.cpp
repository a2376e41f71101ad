#include "app/logic/PreviewPlace.h"

#include <algorithm>

namespace {

long long Overlap(const TScreenRect& a, const TScreenRect& b) {
  const long long w = std::min(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
  const long long h = std::min(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

TScreenRect PlacePreview(const TScreenRect& dialog, TWindowSize preferred, TWindowSize smallest,
                         int gap, const std::vector<TScreenRect>& areas) {
  if (areas.empty()) {
    return {dialog.Left + dialog.Width + gap, dialog.Top, preferred.Width, preferred.Height};
  }
  // The dialog's screen: the one that shows most of it.
  const TScreenRect* area = &areas.front();
  for (const TScreenRect& a : areas) {
    if (Overlap(a, dialog) > Overlap(*area, dialog)) area = &a;
  }
  const int ax = area->Left, ay = area->Top, ar = area->Left + area->Width;
  const int ab = area->Top + area->Height;
  // The rooms beside the dialog, in the order a reader looks: right, left,
  // below, above.
  const TScreenRect rooms[] = {
      {dialog.Left + dialog.Width + gap, ay, ar - (dialog.Left + dialog.Width + gap), ab - ay},
      {ax, ay, dialog.Left - gap - ax, ab - ay},
      {ax, dialog.Top + dialog.Height + gap, ar - ax, ab - (dialog.Top + dialog.Height + gap)},
      {ax, ay, ar - ax, dialog.Top - gap - ay},
  };
  auto fits = [&](const TScreenRect& r, TWindowSize s) {
    return r.Width >= s.Width && r.Height >= s.Height;
  };
  // Beside the dialog, its top level with the dialog's where there is room.
  auto put = [&](const TScreenRect& r, int w, int h) {
    const bool side = r.Top == ay && r.Height == ab - ay;
    int left = side ? r.Left : std::clamp(dialog.Left, r.Left, r.Left + r.Width - w);
    if (side && r.Left == ax) left = r.Left + r.Width - w;  // against the dialog's left
    const int top = side ? std::clamp(dialog.Top, r.Top, r.Top + r.Height - h)
                         : (r.Top == ay ? r.Top + r.Height - h : r.Top);
    return TScreenRect{left, top, w, h};
  };
  for (const TScreenRect& r : rooms) {
    if (fits(r, preferred)) return put(r, preferred.Width, preferred.Height);
  }
  // No room for the preferred size: the largest picture that fits, kept in
  // the preferred proportions.
  const TScreenRect* best = nullptr;
  double bestScale = 0.0;
  for (const TScreenRect& r : rooms) {
    if (!fits(r, smallest)) continue;
    const double s = std::min(static_cast<double>(r.Width) / preferred.Width,
                              static_cast<double>(r.Height) / preferred.Height);
    if (s > bestScale) {
      bestScale = s;
      best = &r;
    }
  }
  if (best != nullptr) {
    const int w = std::max(smallest.Width, static_cast<int>(preferred.Width * bestScale));
    const int h = std::max(smallest.Height, static_cast<int>(preferred.Height * bestScale));
    return put(*best, std::min(w, best->Width), std::min(h, best->Height));
  }
  // No room anywhere beside it: the smallest size, against the area's right
  // edge, within the screen.
  const int w = std::min(smallest.Width, area->Width), h = std::min(smallest.Height, area->Height);
  return {ar - w, std::clamp(dialog.Top, ay, ab - h), w, h};
}
