/*
 * Paints lines, polygons, dots and text by software into a buffer of 32-bit pixels, clipped to one
 * rectangle, and moves or copies whole areas of such buffers. The canvas takes its colour and
 * width from the last BeginGroup, so that call has to come before the shapes it applies to. Shapes
 * normally paint over what is there; after FromFront the first one to reach a pixel keeps it. The
 * cover then records which pixels are taken and counts what is left in blocks of 8 and of 64
 * pixels, and from these counts Covered and CoveredBox tell that a shape would show nowhere and
 * can be skipped.
 */
#include "picture/PicRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "picture/PicClip.h"

namespace {

// Halves up, inline: lround's call showed in every wide line's pixels, and
// halves down differ only below zero, which the clip cuts off anyway.
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

// A size below 1 becomes 1, so there is at least one pixel. The same size again keeps the pixels;
// a new one discards them all, and the caller has to draw the frame anew.
void TPicRaster::Resize(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w == w_ && h == h_) return;
  w_ = w;
  h_ = h;
  px_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFFFFFFFFu);
}

void TPicRaster::Fill(const TPicArea& a, TPicRgb rgb) {
  const std::uint32_t v = Pixel(rgb);
  for (int y = std::max(a.y1, 0); y < std::min(a.y2, h_); ++y) {
    std::uint32_t* row = Row(y);
    std::fill(row + std::max(a.x1, 0), row + std::min(a.x2, w_), v);
  }
}

void TPicRaster::CopyFrom(const TPicRaster& src, const TPicArea& a) {
  const int x1 = std::max(a.x1, 0), x2 = std::min(a.x2, w_);
  // Rows are copied to the same place they came from, so both rasters must have one size;
  // otherwise nothing is copied. An empty width must leave here too, as the byte count below is
  // unsigned.
  if (x2 <= x1 || src.w_ != w_ || src.h_ != h_) return;
  for (int y = std::max(a.y1, 0); y < std::min(a.y2, h_); ++y) {
    std::memcpy(Row(y) + x1, src.Row(y) + x1, static_cast<std::size_t>(x2 - x1) * 4);
  }
}

// Moves the picture right by dx and down by dy. The strips this uncovers keep their old pixels
// until the caller fills them, and a shift by the whole width or height changes nothing.
void TPicRaster::Scroll(int dx, int dy) {
  if (std::abs(dx) >= w_ || std::abs(dy) >= h_) return;
  const int n = w_ - std::abs(dx);
  // For a width of 100 and dx = -30, the 70 pixels from column 30 on go to column 0.
  const int from = dx < 0 ? -dx : 0, to = dx > 0 ? dx : 0;
  auto move = [&](int y) {
    // With dy = 0 source and target overlap within one row, which memcpy would not allow.
    std::memmove(Row(y + dy) + to, Row(y) + from, static_cast<std::size_t>(n) * 4);
  };
  // Moving down starts at the bottom, so that no row is overwritten before it has been read: with
  // 10 rows and dy = 3, row 6 goes to 9 first and row 0 to 3 last. Moving up runs the other way
  // for the same reason.
  if (dy > 0) {
    for (int y = h_ - 1 - dy; y >= 0; --y) move(y);
  } else {
    for (int y = -dy; y < h_; ++y) move(y);
  }
}

void TPicCover::Reset(int w, int h, const TPicArea& clip) {
  w_ = w;
  h_ = h;
  // 1 means taken, 0 still open. All starts as taken and only the clip is opened below, so pixels
  // outside it never count as left to paint.
  px_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 1);
  for (int k = 0; k < 2; ++k) {
    TLevel& l = level_[k];
    l.shift = k == 0 ? 3 : 6;
    // Rounded up, so that a partial block at the edge has a count too: a width of 100 gives (99 >>
    // 3) + 1 = 13 blocks.
    l.w = ((w - 1) >> l.shift) + 1;
    l.h = ((h - 1) >> l.shift) + 1;
    l.left.assign(static_cast<std::size_t>(l.w) * static_cast<std::size_t>(l.h), 0);
  }
  const int x1 = std::max(clip.x1, 0), x2 = std::min(clip.x2, w);
  const int y1 = std::max(clip.y1, 0), y2 = std::min(clip.y2, h);
  area_ = {x1, y1, x2, y2};
  // With an empty clip the counts stay 0, and everything is taken for covered.
  if (x2 <= x1 || y2 <= y1) return;
  for (int y = y1; y < y2; ++y) {
    std::uint8_t* row = px_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    std::fill(row + x1, row + x2, std::uint8_t{0});
  }
  const TLevel& fine = level_[0];
  TLevel& coarse = level_[1];
  for (int by = y1 / 8; by <= (y2 - 1) / 8; ++by) {
    // Blocks cut by the clip count only their part inside it: for rows 5 to 20 (20 excluded),
    // blocks 0, 1 and 2 have 3, 8 and 4 rows. A full block's 64 fits the byte.
    const int rows = std::min(y2, by * 8 + 8) - std::max(y1, by * 8);
    for (int bx = x1 / 8; bx <= (x2 - 1) / 8; ++bx) {
      const int cols = std::min(x2, bx * 8 + 8) - std::max(x1, bx * 8);
      level_[0].left[static_cast<std::size_t>(by) * static_cast<std::size_t>(fine.w) +
                     static_cast<std::size_t>(bx)] = static_cast<std::uint8_t>(rows * cols);
      // The coarse level counts fine blocks with something left, not pixels: at most 8 x 8 of
      // them.
      ++coarse.left[static_cast<std::size_t>(by >> 3) * static_cast<std::size_t>(coarse.w) +
                    static_cast<std::size_t>(bx >> 3)];
    }
  }
}

// To be called once for a pixel, just as it turns from open to taken; a second call would take the
// count below zero and wrap it. The last pixel of a fine block also takes that block off its
// coarse one.
void TPicCover::Painted(int x, int y) {
  std::uint8_t& l =
      level_[0].left[static_cast<std::size_t>(y >> 3) * static_cast<std::size_t>(level_[0].w) +
                     static_cast<std::size_t>(x >> 3)];
  if (--l != 0) return;
  --level_[1].left[static_cast<std::size_t>(y >> 6) * static_cast<std::size_t>(level_[1].w) +
                   static_cast<std::size_t>(x >> 6)];
}

// Both bx1 and bx2 are included. Nothing is checked against the grid here: callers clamp to the
// area first.
bool TPicCover::Full(const TLevel& l, int bx1, int bx2, int by) const {
  const std::uint8_t* left =
      l.left.data() + static_cast<std::size_t>(by) * static_cast<std::size_t>(l.w);
  for (int bx = bx1; bx <= bx2; ++bx) {
    if (left[bx] != 0) return false;
  }
  return true;
}

// Band by band of the level's blocks, those that the line's pixels within
// reach may fall in. Pixels off the area are never painted: a line across
// a strip is looked at only there.
bool TPicCover::Full(const TLevel& l, TPicPt a, TPicPt b, double reach) const {
  const double top = std::min(a.y, b.y) - reach, bottom = std::max(a.y, b.y) + reach;
  if (area_.Empty() || bottom < area_.y1 || top >= area_.y2) return true;
  // Clamped to the area while still a double, so that a far-off end cannot overflow the int.
  const int by1 = static_cast<int>(std::max(top, static_cast<double>(area_.y1))) >> l.shift;
  const int by2 = static_cast<int>(std::min(bottom, area_.y2 - 1.0)) >> l.shift;
  const double dy = b.y - a.y, dx = b.x - a.x;
  const double side = 1 << l.shift, xmin = area_.x1, xmax = area_.x2 - 1.0;
  const double inv = dy != 0.0 ? 1.0 / dy : 0.0;
  for (int by = by1; by <= by2; ++by) {
    double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    if (dy != 0.0) {
      // Where the line runs within reach of the band's rows.
      const double t1 = std::clamp((by * side - reach - a.y) * inv, 0.0, 1.0);
      const double t2 = std::clamp((by * side + side + reach - a.y) * inv, 0.0, 1.0);
      // For a line from (0, 0) to (100, 50) with reach 2, the fine band of rows 8 to 16 gives t
      // from 0.12 to 0.36, so x from 12 to 36. Grown by the reach, that is 10 to 38: blocks 1 to
      // 4. A line running upwards has t1 above t2, hence the min and max.
      const double xa = a.x + dx * t1, xb = a.x + dx * t2;
      left = std::min(xa, xb);
      right = std::max(xa, xb);
    }
    left -= reach;
    right += reach;
    if (right < xmin || left > xmax) continue;
    if (!Full(l, static_cast<int>(std::max(left, xmin)) >> l.shift,
              static_cast<int>(std::min(right, xmax)) >> l.shift, by)) {
      return false;
    }
  }
  return true;
}

// A yes from the coarse level is final, since its blocks count as full only when all their fine
// blocks are. A no may come from a gap far from the line, so the fine level then decides.
// Coordinates that are not finite are never reported as covered.
bool TPicCover::Full(TPicPt a, TPicPt b, double reach) const {
  if (!std::isfinite(a.x + a.y + b.x + b.y)) return false;
  // Over full blocks of blocks, a few looks decide a long line.
  return Full(level_[1], a, b, reach) || Full(level_[0], a, b, reach);
}

// As for lines, whatever lies wholly off the area counts as covered. Only the fine level is asked.
bool TPicCover::Full(double x1, double y1, double x2, double y2) const {
  if (!std::isfinite(x1 + y1 + x2 + y2)) return false;
  if (area_.Empty() || x2 < area_.x1 || y2 < area_.y1 || x1 >= area_.x2 || y1 >= area_.y2) {
    return true;
  }
  const TLevel& l = level_[0];
  const int bx1 = static_cast<int>(std::max(x1, static_cast<double>(area_.x1))) >> l.shift;
  const int bx2 = static_cast<int>(std::min(x2, area_.x2 - 1.0)) >> l.shift;
  const int by1 = static_cast<int>(std::max(y1, static_cast<double>(area_.y1))) >> l.shift;
  const int by2 = static_cast<int>(std::min(y2, area_.y2 - 1.0)) >> l.shift;
  for (int by = by1; by <= by2; ++by) {
    if (!Full(l, bx1, bx2, by)) return false;
  }
  return true;
}

// The cover is only put by in keep_; cover_ stays null, and shapes paint over each other, until
// FromFront is called. Cutting the clip to the raster here is what lets the drawing below write
// without further bounds checks.
TPicRasterCanvas::TPicRasterCanvas(TPicRaster& raster, const TPicArea& clip, TPicTextPainter* texts,
                                   TPicCover* cover)
    : r_(raster),
      clip_{std::max(clip.x1, 0), std::max(clip.y1, 0), std::min(clip.x2, raster.Width()),
            std::min(clip.y2, raster.Height())},
      texts_(texts),
      cover_(nullptr),
      keep_(cover) {}

// Opens the whole clip again, so it belongs before the first shape of a pass. False when there is
// no cover: later shapes then still paint over earlier ones.
bool TPicRasterCanvas::FromFront() {
  if (keep_ == nullptr) return false;
  cover_ = keep_;
  cover_->Reset(r_.Width(), r_.Height(), clip_);
  return true;
}

void TPicRasterCanvas::BeginGroup(const TPicGroup&, const TPicPen& pen) {
  rgb_ = pen.rgb;
  colour_ = TPicRaster::Pixel(pen.rgb);
  width_ = pen.widthPx;
}

// Paints x1 up to but not including x2. Callers may pass rows and ends outside the clip.
void TPicRasterCanvas::Span(int y, int x1, int x2) {
  if (y < clip_.y1 || y >= clip_.y2) return;
  x1 = std::max(x1, clip_.x1);
  x2 = std::min(x2, clip_.x2);
  if (x1 >= x2) return;
  if (cover_ != nullptr) {
    UnderSpan(y, x1, x2);
    return;
  }
  std::uint32_t* row = r_.Row(y);
  std::fill(row + x1, row + x2, colour_);
}

// Expects a span already clipped. One offset serves both buffers, which relies on the raster's
// stride being the width the cover was reset with.
void TPicRasterCanvas::UnderSpan(int y, int x1, int x2) {
  const std::size_t at = static_cast<std::size_t>(y) * r_.Stride();
  std::uint8_t* done = cover_->px_.data() + at;
  std::uint32_t* row = r_.Data() + at;
  for (int x = x1; x < x2; ++x) {
    if (done[x] != 0) continue;
    done[x] = 1;
    row[x] = colour_;
    cover_->Painted(x, y);
  }
}

// Does no clipping: x and y must lie inside the clip.
void TPicRasterCanvas::Plot(int x, int y) {
  const std::size_t at = static_cast<std::size_t>(y) * r_.Stride() + static_cast<std::size_t>(x);
  if (cover_ != nullptr) {
    if (cover_->px_[at] != 0) return;
    cover_->px_[at] = 1;
    cover_->Painted(x, y);
  }
  r_.Data()[at] = colour_;
}

// False only means that the shape has to be drawn. The margin takes reach as the full pen width: a
// pen of 4 gives 5, where half its diagonal is 2.83.
bool TPicRasterCanvas::Covered(const TPicPt* p, std::size_t n, bool closed, double reach) {
  if (cover_ == nullptr || n == 0) return false;
  // Square ends and corners reach past the line by half the pen's
  // diagonal; rounding, a pixel more.
  const double m = reach * 0.75 + 2.0;
  if (n == 1) return cover_->Full(p[0], p[0], m);
  for (std::size_t k = 1; k < n; ++k) {
    if (!cover_->Full(p[k - 1], p[k], m)) return false;
  }
  return !closed || cover_->Full(p[n - 1], p[0], m);
}

bool TPicRasterCanvas::CoveredBox(double x1, double y1, double x2, double y2) {
  return cover_ != nullptr && cover_->Full(x1 - 1.0, y1 - 1.0, x2 + 1.0, y2 + 1.0);
}

void TPicRasterCanvas::ThinSegment(TPicPt a, TPicPt b) {
  // Pixel (x, y) covers [x, x + 1) x [y, y + 1). Each column (each row of a
  // steep line) takes the pixel that the line crosses at its centre, found
  // from the line itself and never from where a clip cut it: a strip drawn
  // on its own then matches the same strip of a whole redraw.
  const bool flat = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y);
  auto major = [flat](const TPicPt& p) { return flat ? p.x : p.y; };
  auto minor = [flat](const TPicPt& p) { return flat ? p.y : p.x; };
  // Ordered along the major axis, so that u0 <= u1 holds for the clamp below.
  if (major(a) > major(b)) std::swap(a, b);
  const double u0 = major(a), u1 = major(b), v0 = minor(a);
  const double slope = u1 > u0 ? (minor(b) - v0) / (u1 - u0) : 0.0;
  // The columns where the line is within a pixel of the clip's rows.
  TPicPt c0 = a, c1 = b;
  // Only the copies are cut, and they merely bound the loop; positions still come from a and the
  // slope. The extra pixel across the line keeps columns whose centre is inside though the line
  // enters the clip beside it.
  if (!ClipToBox(c0, c1, clip_.x1 - (flat ? 0.0 : 1.0), clip_.y1 - (flat ? 1.0 : 0.0),
                 clip_.x2 + (flat ? 0.0 : 1.0), clip_.y2 + (flat ? 1.0 : 0.0))) {
    return;
  }
  const int lo = flat ? clip_.x1 : clip_.y1, hi = flat ? clip_.x2 : clip_.y2;
  const int vlo = flat ? clip_.y1 : clip_.x1, vhi = flat ? clip_.y2 : clip_.x2;
  const int k1 = std::max(lo, static_cast<int>(std::floor(std::min(major(c0), major(c1)))));
  const int k2 = std::min(hi - 1, static_cast<int>(std::floor(std::max(major(c0), major(c1)))));
  const std::size_t stride = r_.Stride();
  std::uint32_t* px = r_.Data();
  for (int k = k1; k <= k2; ++k) {
    // Clamped so that the end pixels use the line's own ends rather than run past them. From (2.8,
    // 1.0) to (6.2, 2.7) the slope is 0.5, and columns 2 to 6 take rows 1, 1, 1, 2, 2.
    const double u = std::clamp(k + 0.5, u0, u1);
    const double v = std::floor(v0 + (u - u0) * slope);
    // Written as a negation so that a NaN is skipped as well.
    if (!(v >= vlo && v < vhi)) continue;
    const int m = static_cast<int>(v);
    const int x = flat ? k : m, y = flat ? m : k;
    if (cover_ != nullptr) {
      Plot(x, y);
      continue;
    }
    px[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] = colour_;
  }
}

void TPicRasterCanvas::Segment(TPicPt a, TPicPt b) {
  if (width_ <= 1.0) {
    ThinSegment(a, b);
    return;
  }
  // Square ends: the line grows by half the pen at both ends. Along its
  // major axis, each step paints a run across it as long as the pen is
  // thick measured along the minor axis.
  const double h = width_ * 0.5;
  double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  // A line without length is given a horizontal direction, so a single point comes out as a
  // square: width 4 at (10, 10) paints pixels 8 to 11 both ways.
  const double ux = len > 0.0 ? dx / len : 1.0, uy = len > 0.0 ? dy / len : 0.0;
  a = {a.x - ux * h, a.y - uy * h};
  b = {b.x + ux * h, b.y + uy * h};
  dx = b.x - a.x;
  dy = b.y - a.y;
  const bool flat = std::fabs(dx) >= std::fabs(dy);
  const double major = flat ? std::fabs(dx) : std::fabs(dy);
  // A slanted line needs a longer run to look as thick: at 45 degrees a pen of 4 gives 4 x 1.41,
  // about 5.7 pixels. The lower bound on major avoids a division by zero.
  const double run = width_ * std::hypot(dx, dy) / std::max(major, 1e-9);  // across the line
  const double m = run * 0.5 + 1.0;
  // The runs follow the line itself, never where the clip cut it: a strip
  // drawn on its own then matches the same strip of a whole redraw.
  if (flat ? a.x > b.x : a.y > b.y) std::swap(a, b);
  TPicPt c0 = a, c1 = b;
  if (!ClipToBox(c0, c1, clip_.x1 - (flat ? 0.0 : m), clip_.y1 - (flat ? m : 0.0),
                 clip_.x2 + (flat ? 0.0 : m), clip_.y2 + (flat ? m : 0.0))) {
    return;
  }
  if (flat) {
    const double slope = (b.x - a.x) > 0.0 ? (b.y - a.y) / (b.x - a.x) : 0.0;
    const int x1 = std::max(clip_.x1, Round(std::min(c0.x, c1.x)));
    const int x2 = std::min(clip_.x2, Round(std::max(c0.x, c1.x)));
    for (int x = x1; x < x2; ++x) {
      const double cy = a.y + (x + 0.5 - a.x) * slope;
      const int y1 = std::max(clip_.y1, Round(cy - run * 0.5));
      const int y2 = std::min(clip_.y2, Round(cy + run * 0.5));
      // The run is upright here, so it goes pixel by pixel; the bounds above have already been
      // clipped, as Plot requires.
      for (int y = y1; y < y2; ++y) Plot(x, y);
    }
    return;
  }
  const double slope = (b.y - a.y) > 0.0 ? (b.x - a.x) / (b.y - a.y) : 0.0;
  const int y1 = std::max(clip_.y1, Round(std::min(c0.y, c1.y)));
  const int y2 = std::min(clip_.y2, Round(std::max(c0.y, c1.y)));
  for (int y = y1; y < y2; ++y) {
    const double cx = a.x + (y + 0.5 - a.y) * slope;
    Span(y, Round(cx - run * 0.5), Round(cx + run * 0.5));
  }
}

// Points are taken in pairs, one separate line each; an odd last point is ignored.
void TPicRasterCanvas::Lines(const TPicPt* p, std::size_t nPts, std::uint32_t) {
  for (std::size_t k = 0; k + 1 < nPts; k += 2) Segment(p[k], p[k + 1]);
}

void TPicRasterCanvas::Polyline(const TPicPt* p, std::size_t n, bool closed, std::uint32_t) {
  if (n == 0) return;
  if (n == 1) Segment(p[0], p[0]);
  for (std::size_t k = 1; k < n; ++k) Segment(p[k - 1], p[k]);
  // With two points the closing line would only repeat the first.
  if (closed && n > 2) Segment(p[n - 1], p[0]);
}

void TPicRasterCanvas::Polygon(const TPicPt* p, std::size_t n, std::uint32_t) {
  if (n >= 3) FillPolygon(p, n);
}

// Even-odd, sampled at the pixels' centres.
void TPicRasterCanvas::FillPolygon(const TPicPt* p, std::size_t n) {
  edges_.clear();
  double top = HUGE_VAL, bottom = -HUGE_VAL;
  for (std::size_t k = 0; k < n; ++k) {
    TPicPt a = p[k], b = p[(k + 1) % n];
    // Level edges cross no row of centres and would divide by zero in the slope.
    if (a.y == b.y || !std::isfinite(a.y + b.y + a.x + b.x)) continue;
    if (a.y > b.y) std::swap(a, b);
    edges_.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
    top = std::min(top, a.y);
    bottom = std::max(bottom, b.y);
  }
  if (edges_.empty()) return;
  const int y1 = std::max(clip_.y1, static_cast<int>(std::floor(top - 0.5)));
  const int y2 = std::min(clip_.y2, static_cast<int>(std::ceil(bottom - 0.5)) + 1);
  for (int y = y1; y < y2; ++y) {
    const double cy = y + 0.5;
    xs_.clear();
    for (const TEdge& e : edges_) {
      // The lower end counts and the upper does not, so a corner where one edge ends and the next
      // goes on is met once: at cy = 5.5, edges over 2 to 5.5 and 5.5 to 9 give one crossing, and
      // the pairs below stay right.
      if (cy >= e.y1 && cy < e.y2) xs_.push_back(e.x + (cy - e.y1) * e.dxdy);
    }
    if (xs_.size() < 2) continue;
    std::sort(xs_.begin(), xs_.end());
    for (std::size_t k = 0; k + 1 < xs_.size(); k += 2) {
      // Pixels whose centre lies inside; at least the one under a thin sliver.
      const double l = std::max(xs_[k], static_cast<double>(clip_.x1) - 1.0);
      const double r = std::min(xs_[k + 1], static_cast<double>(clip_.x2) + 1.0);
      // From 2.3 to 5.7 this gives 2 up to 6, the pixels with centres 2.5 to 5.5. From 3.6 to 3.9
      // no centre lies inside and both ends are 4, so the pixel under the middle, 3, is painted
      // instead.
      int a = static_cast<int>(std::ceil(l - 0.5)), b = static_cast<int>(std::ceil(r - 0.5));
      if (b <= a) {
        a = static_cast<int>(std::floor((l + r) * 0.5));
        b = a + 1;
      }
      Span(y, a, b);
    }
  }
}

void TPicRasterCanvas::Dots(const TPicPt* p, std::size_t n, double sizePx, std::uint32_t) {
  const int side = std::max(1, static_cast<int>(std::lround(sizePx)));
  const double h = side * 0.5;
  for (std::size_t k = 0; k < n; ++k) {
    if (!std::isfinite(p[k].x + p[k].y)) continue;
    // A dot of side 3 at 10.5 starts at 9 and covers 9 to 11. The clip test is made on doubles, so
    // dots far outside are dropped before the cast to int.
    const double fx = std::floor(p[k].x - h + 0.5), fy = std::floor(p[k].y - h + 0.5);
    if (fx >= clip_.x2 || fy >= clip_.y2 || fx + side <= clip_.x1 || fy + side <= clip_.y1) {
      continue;
    }
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    for (int r = y; r < y + side; ++r) Span(r, x, x + side);
  }
}

void TPicRasterCanvas::Text(const TPicPt* box, std::u16string_view text) {
  if (texts_ == nullptr || text.empty()) {
    TPicCanvas::Text(box, text);
    return;
  }
  // The painter writes to the raster itself, so keeping to the clip it is handed is up to it. The
  // colour is that of the last BeginGroup.
  texts_->Text(r_, clip_, box, text, rgb_);
}
