#include "picture/PicView.h"

#include <algorithm>
#include <cmath>

namespace {

// Far enough apart for any drawing, near enough that the arithmetic of a
// transform stays finite.
constexpr double kMinScale = 1e-200;
constexpr double kMaxScale = 1e200;

}  // namespace

TPicPt TPicView::ToDrawing(double px, double py) const {
  return {(px - width * 0.5) / scale + cx, (height * 0.5 - py) / scale + cy};
}

void TPicView::Fit(const TPicBox& box, int w, int h, double margin) {
  Resize(w, h);
  if (box.Empty()) {
    scale = 1.0;
    cx = cy = 0.0;
    return;
  }
  cx = box.x1 / 2 + box.x2 / 2;  // halves first: no overflow at the double's limits
  cy = box.y1 / 2 + box.y2 / 2;
  const double bw = box.x2 / 2 - box.x1 / 2;
  const double bh = box.y2 / 2 - box.y1 / 2;
  const double aw = std::max(width / 2.0 - margin, 1.0);
  const double ah = std::max(height / 2.0 - margin, 1.0);
  double s = std::min(bw > 0.0 ? aw / bw : HUGE_VAL, bh > 0.0 ? ah / bh : HUGE_VAL);
  if (!std::isfinite(s)) s = 1.0;  // a single point
  scale = std::clamp(s, kMinScale, kMaxScale);
}

void TPicView::ZoomAbout(double px, double py, double factor, double maxScale) {
  if (!(factor > 0.0) || !std::isfinite(factor)) return;
  const TPicPt before = ToDrawing(px, py);
  const double most = std::clamp(maxScale, kMinScale, kMaxScale);  // NaN: kMaxScale below
  scale = std::clamp(scale * factor, kMinScale, most >= kMinScale ? most : kMaxScale);
  const TPicPt after = ToDrawing(px, py);
  cx += before.x - after.x;
  cy += before.y - after.y;
}

void TPicView::PanBy(double dx, double dy) {
  cx -= dx / scale;
  cy += dy / scale;
}

void TPicView::Resize(int w, int h) {
  width = std::max(w, 1);
  height = std::max(h, 1);
}
