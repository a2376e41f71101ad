#include "app/logic/PreviewPlace.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/logic/FormLayout.h"

namespace {

// Drawing areas at 96 dpi: preferred, and the smallest that still shows
// the picture; the gap between the two windows.
constexpr TWindowSize kWant{640, 480};
constexpr TWindowSize kLeast{240, 180};
constexpr int kGap = 8;
// What lies under the table: the notes and the buttons, kept at the
// dialog's bottom edge.
constexpr int kBelowTable =
    layout::kClientHeight -
    (layout::kPanel1.Top + layout::kStringGrid1.Top + layout::kStringGrid1.Height);

long long Overlap(const TScreenRect& a, const TScreenRect& b) {
  const long long w = std::min(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
  const long long h = std::min(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
  return w > 0 && h > 0 ? w * h : 0;
}

enum class TSide { Right, Left, Below, Above };

struct TRoom {
  TSide side;
  TScreenRect r;
};

// The free rooms of the area beside the obstacle, in the order a reader
// looks: right, left, below, above. Together they are every rectangle of
// the area that misses it.
std::array<TRoom, 4> Rooms(const TScreenRect& a, const TScreenRect& o, int gap) {
  const int ar = a.Left + a.Width, ab = a.Top + a.Height;
  const int right = o.Left + o.Width + gap, below = o.Top + o.Height + gap;
  return {{{TSide::Right, {right, a.Top, ar - right, a.Height}},
           {TSide::Left, {a.Left, a.Top, o.Left - gap - a.Left, a.Height}},
           {TSide::Below, {a.Left, below, a.Width, ab - below}},
           {TSide::Above, {a.Left, a.Top, a.Width, o.Top - gap - a.Top}}}};
}

// A window of w x h in the room, against the dialog's side, level with the
// dialog where the room allows.
TScreenRect Put(const TRoom& room, const TScreenRect& dialog, int w, int h) {
  const TScreenRect& r = room.r;
  auto clampTo = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
  switch (room.side) {
    case TSide::Right:
      return {r.Left, clampTo(dialog.Top, r.Top, r.Top + r.Height - h), w, h};
    case TSide::Left:
      return {r.Left + r.Width - w, clampTo(dialog.Top, r.Top, r.Top + r.Height - h), w, h};
    case TSide::Below:
      return {clampTo(dialog.Left, r.Left, r.Left + r.Width - w), r.Top, w, h};
    case TSide::Above:
      return {clampTo(dialog.Left, r.Left, r.Left + r.Width - w), r.Top + r.Height - h, w, h};
  }
  return {r.Left, r.Top, w, h};
}

// The room that takes the largest window up to want, at least least; null
// when none holds least.
const TRoom* Largest(const std::array<TRoom, 4>& rooms, TWindowSize want, TWindowSize least) {
  const TRoom* best = nullptr;
  long long most = 0;
  for (const TRoom& room : rooms) {
    if (room.r.Width < least.Width || room.r.Height < least.Height) continue;
    const long long a = static_cast<long long>(std::min(want.Width, room.r.Width)) *
                        std::min(want.Height, room.r.Height);
    if (a > most) {
      most = a;
      best = &room;
    }
  }
  return best;
}

}  // namespace

TScreenRect PlacePreview(const TScreenRect& dialog, TWindowSize frame, double dpi,
                         const std::vector<TScreenRect>& areas) {
  auto px = [dpi](int v) { return static_cast<int>(std::lround(v * dpi)); };
  const TWindowSize want{px(kWant.Width) + frame.Width, px(kWant.Height) + frame.Height};
  const TWindowSize least{px(kLeast.Width) + frame.Width, px(kLeast.Height) + frame.Height};
  const int gap = px(kGap);
  if (areas.empty()) {
    return {dialog.Left + dialog.Width + gap, dialog.Top, want.Width, want.Height};
  }
  // The dialog's screen: the one that shows most of it.
  const TScreenRect* area = &areas.front();
  for (const TScreenRect& a : areas) {
    if (Overlap(a, dialog) > Overlap(*area, dialog)) area = &a;
  }
  auto sized = [&](const TRoom& room) {
    return Put(room, dialog, std::min(want.Width, room.r.Width),
               std::min(want.Height, room.r.Height));
  };
  const std::array<TRoom, 4> beside = Rooms(*area, dialog, gap);
  for (const TRoom& room : beside) {
    if (room.r.Width >= want.Width && room.r.Height >= want.Height) return sized(room);
  }
  if (const TRoom* room = Largest(beside, want, least)) return sized(*room);
  // No room beside it: over the dialog's notes and buttons at most.
  TScreenRect keep = dialog;
  keep.Height = std::max(0, dialog.Height - px(kBelowTable));
  const std::array<TRoom, 4> past = Rooms(*area, keep, gap);
  if (const TRoom* room = Largest(past, want, least)) return sized(*room);
  // Not even that: smaller, rather than over the table, in what room there
  // is; with none at all, the smallest size on the screen.
  if (const TRoom* room = Largest(past, want, {1, 1})) return sized(*room);
  const int w = std::min(least.Width, area->Width), h = std::min(least.Height, area->Height);
  return {area->Left + area->Width - w,
          std::clamp(dialog.Top, area->Top, area->Top + area->Height - h), w, h};
}
