#include "picture/PicRender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "picture/PicClip.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr std::size_t kBatch = 16384;  // points per batch handed to the canvas
constexpr int kMaxCurveSegments = 4096;
constexpr int kSamples = 32;        // cells looked at along a long line
constexpr double kSymbolPx = 16.0;  // half the side of a mark's largest symbol
constexpr double kFaintPx = 1.0;    // the faint layer's pen

// Mark symbols on a unit square, by code: plus, circle, cross, square,
// triangle, diamond. Open symbols are pairs of lines.
struct TSymbol {
  bool closed;
  std::size_t n;
  std::array<TPicPt, 12> p;
};

constexpr std::array<TSymbol, 6> kSymbols{{
    {false, 4, {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}}},
    {true,
     12,
     {{{1, 0},
       {0.866, 0.5},
       {0.5, 0.866},
       {0, 1},
       {-0.5, 0.866},
       {-0.866, 0.5},
       {-1, 0},
       {-0.866, -0.5},
       {-0.5, -0.866},
       {0, -1},
       {0.5, -0.866},
       {0.866, -0.5}}}},
    {false, 4, {{{-0.8, -0.8}, {0.8, 0.8}, {-0.8, 0.8}, {0.8, -0.8}}}},
    {true, 4, {{{-0.8, -0.8}, {0.8, -0.8}, {0.8, 0.8}, {-0.8, 0.8}}}},
    {true, 3, {{{0, 1}, {-0.866, -0.5}, {0.866, -0.5}}}},
    {true, 4, {{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}}},
}};

bool Finite(double v) { return std::isfinite(v); }

// Sutherland-Hodgman against one edge: keep where inside(p) holds.
template <class In, class Cut>
void ClipEdge(const std::vector<TPicPt>& src, std::vector<TPicPt>& dst, In inside, Cut cut) {
  dst.clear();
  const std::size_t n = src.size();
  for (std::size_t k = 0; k < n; ++k) {
    const TPicPt& a = src[k];
    const TPicPt& b = src[(k + 1) % n];
    const bool ia = inside(a), ib = inside(b);
    if (ia) dst.push_back(a);
    if (ia != ib) dst.push_back(cut(a, b));
  }
}

}  // namespace

int GroupWidth(const TPicGroup& g, const TSxfTable& widths) {
  if (g.row >= 1 && g.row <= kSxfRows) {
    const int w = widths[static_cast<std::size_t>(g.row)];
    if (w >= 0) return w;
  }
  return g.wid;
}

double PenPixels(int wid, const TPicStyle& style) {
  if (wid <= 0 || wid > kWidthMax) return 1.0;  // the standard width, or a width no pen has
  return std::clamp(wid / 100.0 * style.pxPerMm, 1.0, style.maxPenPx);
}

TPicStats TPicRenderer::Render(const TPicture& pic, const TPicView& view, const TPicStyle& style,
                               TPicCanvas& canvas, const TPicPass& pass) {
  canvas_ = &canvas;
  view_ = &view;
  style_ = &style;
  pass_ = pass;
  stats_ = {};
  cancelled_ = false;
  tick_ = 0;
  if (pass.x2 > pass.x1 && pass.y2 > pass.y1) {
    ax1_ = pass.x1;
    ay1_ = pass.y1;
    ax2_ = pass.x2;
    ay2_ = pass.y2;
  } else {
    ax1_ = ay1_ = 0.0;
    ax2_ = view.width;
    ay2_ = view.height;
  }
  if (style.lod && (stampW_ != view.width || stampH_ != view.height)) {
    stampW_ = view.width;
    stampH_ = view.height;
    // Two cells more on every side: a wide pen's dots lie in cells on the
    // drawing, and a dot off the window may paint into it.
    stamp_.assign(static_cast<std::size_t>(stampW_ + 4) * static_cast<std::size_t>(stampH_ + 4), 0);
    stampNow_ = 0;
  }
  // From the front, what lies under a full picture costs next to nothing:
  // the chosen rows last group first, then the faint ones under them. Each
  // group's own items keep their order, so the pixels and the level of
  // detail come out as from the back.
  // The faint layer alone is one thin pen, whose stamp leaves out as much.
  front_ = style.lod && pass.layer != TPicLayer::Faint && !Readable(pic) && canvas.FromFront();
  if (front_) {
    if (pass.layer != TPicLayer::Faint) RenderChosen(pic);
    if (pass.layer != TPicLayer::Chosen) {
      if (pass.under && !Stop()) {
        if (const std::vector<std::uint32_t>* under = pass.under(FaintReach())) pass_.items = under;
      }
      RenderFaint(pic, TPicTier::Stroke);
      RenderFaint(pic, TPicTier::Fill);
    }
  } else {
    // The faint rows first, as one layer under the chosen ones.
    if (pass.layer != TPicLayer::Chosen) {
      RenderFaint(pic, TPicTier::Fill);
      RenderFaint(pic, TPicTier::Stroke);
    }
    if (pass.layer != TPicLayer::Faint) RenderChosen(pic);
  }
  canvas_ = nullptr;
  return stats_;
}

namespace {

// How far from its lines an item of g may paint: twice its pen, as a line
// under a pen's width is drawn as a dot at the middle of its box, which may
// lie a pen off its lines.
double GroupReach(const TPicGroup& g, const TPicStyle& style) {
  return 2.0 * PenPixels(GroupWidth(g, style.widths), style) + 2.0;
}

}  // namespace

double TPicRenderer::SymbolReach() { return kSymbolPx; }

double TPicRenderer::FaintReach() { return 2.0 * kFaintPx + 2.0; }

double TPicRenderer::PenReach(const TPicture& pic, const TPicStyle& style) {
  double reach = 2.0 * PenPixels(0, style) + 2.0;
  for (const TPicGroup& g : pic.groups) reach = std::max(reach, GroupReach(g, style));
  return reach;
}

// And a mark's symbol about its point.
double TPicRenderer::NearReach(const TPicture& pic, const TPicStyle& style) {
  return PenReach(pic, style) + kSymbolPx;
}

void TPicRenderer::BeginNear(const TPicture& pic, const TPicView& view, const TPicStyle& style,
                             const TPicPass& pass) {
  near_.lod = style.lod;
  if (!style.lod) return;
  reachPx_.resize(pic.groups.size());
  for (std::size_t g = 0; g < pic.groups.size(); ++g)
    reachPx_[g] = GroupReach(pic.groups[g], style);
  near_.s = view.scale;
  near_.ox = view.width * 0.5 - view.cx * view.scale;
  near_.oy = view.height * 0.5 + view.cy * view.scale;
  near_.x1 = pass.x1;
  near_.y1 = pass.y1;
  near_.x2 = pass.x2;
  near_.y2 = pass.y2;
}

bool TPicRenderer::Near(const TPicture& pic, const TPicItem& it) const {
  if (!near_.lod) return true;
  const double s = near_.s, ox = near_.ox, oy = near_.oy;
  const double m = reachPx_[it.group];
  const double x1 = near_.x1 - m, y1 = near_.y1 - m, x2 = near_.x2 + m, y2 = near_.y2 + m;
  if (it.shape != TPicShape::Run) {
    const TPicBox b = ItemBox(pic, it);
    if (b.Empty()) return true;  // the render's to judge
    // And a mark's largest symbol about its point.
    return !(b.x2 * s + ox < x1 - kSymbolPx || b.x1 * s + ox > x2 + kSymbolPx ||
             oy - b.y1 * s < y1 - kSymbolPx || oy - b.y2 * s > y2 + kSymbolPx);
  }
  const TPicPt p0 = pic.pts[it.first];
  TPicPt b{p0.x * s + ox, oy - p0.y * s};
  for (std::uint32_t k = 1; k < it.n; ++k) {
    TPicPt a = b;
    const TPicPt p = pic.pts[it.first + k];
    b = {p.x * s + ox, oy - p.y * s};
    // Most segments lie wholly on one side of the strip, or end in it.
    if ((a.x < x1 && b.x < x1) || (a.x > x2 && b.x > x2) || (a.y < y1 && b.y < y1) ||
        (a.y > y2 && b.y > y2)) {
      continue;
    }
    if (a.x >= x1 && a.x <= x2 && a.y >= y1 && a.y <= y2) return true;
    TPicPt c = b;
    if (ClipToBox(a, c, x1, y1, x2, y2)) return true;
  }
  return false;
}

void TPicRenderer::KeepNear(const TPicture& pic, const TPicView& view, const TPicStyle& style,
                            const TPicPass& pass, std::vector<std::uint32_t>& items) {
  if (!style.lod) return;
  BeginNear(pic, view, style, pass);
  std::size_t at = 0, kept = 0;
  for (const std::uint32_t i : items) {
    if (Near(pic, pic.Item(pic.GroupOf(i, at), i))) items[kept++] = i;
  }
  items.resize(kept);
}

bool TPicRenderer::Drawn(const TPicGroup& g) const {
  return pass_.layer != TPicLayer::Faint && style_->selected[static_cast<std::size_t>(g.row)];
}

bool TPicRenderer::Faint(const TPicGroup& g) const {
  return pass_.layer == TPicLayer::Faint || pass_.layer == TPicLayer::Both ||
         (pass_.layer == TPicLayer::Whole && !style_->selected[static_cast<std::size_t>(g.row)]);
}

bool TPicRenderer::Stop() {
  if (cancelled_) return true;
  if (pass_.cancel == nullptr || (++tick_ & 1023u) != 0) return false;
  cancelled_ = pass_.cancel->load(std::memory_order_relaxed) != pass_.generation;
  return cancelled_;
}

void TPicRenderer::SetPen(double widthPx) {
  penPx_ = widthPx;
  // A thin pen's stamp is its pixels. A wider pen's cells would lie where
  // the window happens to start, so a pan would leave out other lines than
  // a fresh redraw: it leaves out only what is hidden.
  stamped_ = style_->lod && penPx_ <= 1.0;
  // Its dots' cells lie on the drawing, not on the window, so that a pan
  // keeps the same dots as a fresh redraw.
  cell_ = std::max(1.0, std::floor(penPx_));
  cellX_ = cellY_ = 0.0;
  if (cell_ > 1.0) {
    const TPicView& v = *view_;
    const double ox = v.width * 0.5 - v.cx * v.scale, oy = v.height * 0.5 + v.cy * v.scale;
    cellX_ = ox - cell_ * std::floor(ox / cell_);
    cellY_ = oy - cell_ * std::floor(oy / cell_);
  }
  margin_ = penPx_ + 2.0;
  // The pass's pixels and a pen around them: only those get painted, so
  // only those tell whether a line adds anything.
  grid_.x1 = std::max(0.0, ax1_ - margin_);
  grid_.y1 = std::max(0.0, ay1_ - margin_);
  grid_.x2 = std::min(stampW_ - 1 + 0.999, ax2_ + margin_);
  grid_.y2 = std::min(stampH_ - 1 + 0.999, ay2_ + margin_);
}

void TPicRenderer::NewStamp() {
  if (style_->lod && ++stampNow_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), std::uint8_t{0});
    stampNow_ = 1;
  }
}

// One pen for them all: the faint layer only shows where the rest of the
// drawing lies, and one pen lets a line hide under those drawn before it.
void TPicRenderer::RenderFaint(const TPicture& pic, TPicTier tier) {
  bool begun = false;
  auto begin = [&] {
    if (begun) return;
    const TPicRgb rgb = tier == TPicTier::Fill ? style_->faintFill : style_->faintLine;
    SetPen(kFaintPx);
    NewStamp();
    canvas_->BeginGroup(TPicGroup{0, rgb, 0, tier, 0, 0, 0, 0, 0, 0},
                        TPicPen{-1, rgb, kFaintPx, true});
    begun = true;
  };
  if (pass_.items != nullptr) {
    std::size_t at = 0;
    for (const std::uint32_t i : *pass_.items) {
      const TPicGroup& g = pic.GroupOf(i, at);
      if (g.tier != tier || !Faint(g)) continue;
      if (Stop()) break;
      begin();
      Item(pic, pic.Item(g, i));
    }
  } else {
    for (const TPicGroup& g : pic.groups) {
      if (g.tier != tier || !Faint(g)) continue;
      begin();
      GroupItems(pic, g);
    }
  }
  if (!begun) return;
  Flush();
  canvas_->EndGroup();
}

void TPicRenderer::GroupItems(const TPicture& pic, const TPicGroup& g) {
  for (std::uint32_t i = g.begin; i < g.end && !Stop(); ++i) Item(pic, pic.Item(g, i));
}

void TPicRenderer::BeginPen(const TPicGroup& g) {
  TPicPen pen{g.row, g.rgb, 1.0, false};
  if (g.tier == TPicTier::Stroke) pen.widthPx = PenPixels(GroupWidth(g, style_->widths), *style_);
  SetPen(pen.widthPx);
  NewStamp();
  canvas_->BeginGroup(g, pen);
}

bool TPicRenderer::Readable(const TPicture& pic) const {
  const double s = view_->scale;
  auto tall = [&](const TPicItem& it) {
    if (it.shape != TPicShape::Text) return false;
    const TPicPt& a = pic.pts[it.first];
    const TPicPt& b = pic.pts[it.first + 3];
    return !(std::hypot(b.x - a.x, b.y - a.y) * s < style_->textPx);
  };
  // Lines are no texts: only the picture's own items are looked at.
  if (pass_.items != nullptr) {
    std::size_t at = 0;
    return std::any_of(pass_.items->begin(), pass_.items->end(), [&](std::uint32_t i) {
      const TPicGroup& g = pic.GroupOf(i, at);
      return i - g.begin >= g.lines && tall(pic.Item(g, i));
    });
  }
  return std::any_of(pic.own.begin(), pic.own.end(), tall);
}

// Items of ascending numbers: they run through the groups in their order.
void TPicRenderer::ChosenRun(const TPicture& pic, const std::uint32_t* first,
                             const std::uint32_t* last, std::size_t at) {
  const TPicGroup* open = nullptr;
  for (const std::uint32_t* i = first; i != last; ++i) {
    const TPicGroup& g = pic.GroupOf(*i, at);
    if (&g != open) {
      if (!Drawn(g)) continue;
      if (Stop()) break;
      if (open != nullptr) {
        Flush();
        canvas_->EndGroup();
      }
      open = &g;
      BeginPen(g);
    }
    Item(pic, pic.Item(g, *i));
  }
  if (open != nullptr) {
    Flush();
    canvas_->EndGroup();
  }
}

void TPicRenderer::RenderChosen(const TPicture& pic) {
  const std::vector<std::uint32_t>* list = pass_.items;
  if (!front_) {
    if (list != nullptr) {
      ChosenRun(pic, list->data(), list->data() + list->size());
      return;
    }
    for (const TPicGroup& g : pic.groups) {
      if (!Drawn(g) || Stop()) continue;
      BeginPen(g);
      GroupItems(pic, g);
      Flush();
      canvas_->EndGroup();
    }
    return;
  }
  // Group by group from the last, each in its own order. Once many have
  // been looked at, those under what is painted by then are left out.
  const std::size_t all = list != nullptr ? list->size() : pic.ItemCount();
  const std::uint64_t every = std::max<std::uint64_t>(64, all / 16);
  std::uint64_t asked = 0;
  double reach = -1.0;
  for (std::size_t k = pic.groups.size(); k-- > 0 && !Stop();) {
    const TPicGroup& g = pic.groups[k];
    if (!Drawn(g)) continue;
    if (list != nullptr) {
      const std::uint32_t* begin = list->data();
      const std::uint32_t* first = std::lower_bound(begin, begin + list->size(), g.begin);
      ChosenRun(pic, first, std::lower_bound(first, begin + list->size(), g.end), k);
    } else {
      BeginPen(g);
      GroupItems(pic, g);
      Flush();
      canvas_->EndGroup();
    }
    if (pass_.under && stats_.items - asked >= every) {
      asked = stats_.items;
      if (reach < 0.0) reach = PenReach(pic, *style_);
      if (const std::vector<std::uint32_t>* under = pass_.under(reach)) list = under;
    }
  }
}

bool TPicRenderer::Hidden(const TPicPt* p, std::size_t n, bool closed) {
  if (!front_ || !canvas_->Covered(p, n, closed, penPx_)) return false;
  ++stats_.hidden;
  --stats_.drawn;
  return true;
}

bool TPicRenderer::HiddenBox() {
  if (!front_ || !canvas_->CoveredBox(box_.x1, box_.y1, box_.x2, box_.y2)) return false;
  ++stats_.hidden;
  --stats_.drawn;
  return true;
}

namespace {

// i / steps for every i <= steps <= kSamples, as the samples along a line
// take them: a division per sample showed in every render.
struct TSampleSteps {
  std::array<std::array<double, kSamples + 1>, kSamples + 1> t{};
  TSampleSteps() {
    for (int steps = 1; steps <= kSamples; ++steps) {
      for (int i = 0; i <= steps; ++i) {
        t[static_cast<std::size_t>(steps)][static_cast<std::size_t>(i)] =
            static_cast<double>(i) / steps;
      }
    }
  }
};
const TSampleSteps kSampleSteps;

}  // namespace

bool TPicRenderer::Fresh(const TPicPt* p, std::size_t n, bool closed) {
  if (!stamped_ || n == 0) return true;
  const double gx1 = grid_.x1, gy1 = grid_.y1, gx = grid_.x2, gy = grid_.y2;
  bool fresh = false;
  const std::size_t segs = closed ? n : n - 1;
  for (std::size_t k = 0; k < std::max<std::size_t>(segs, 1); ++k) {
    TPicPt a = p[k], b = p[(k + 1) % n];
    const bool inGrid = a.x >= gx1 && a.y >= gy1 && b.x >= gx1 && b.y >= gy1 && a.x <= gx &&
                        b.x <= gx && a.y <= gy && b.y <= gy;
    if (!inGrid && !ClipToBox(a, b, gx1, gy1, gx, gy)) continue;
    // The cells along the segment: each one while it is short, a sample of
    // kSamples + 1 of them when it is long (a long line that adds nothing
    // lies along others, and their samples fall on its cells).
    const double dx = b.x - a.x, dy = b.y - a.y;
    const int along = static_cast<int>(std::max(std::fabs(dx), std::fabs(dy)));
    const int steps = std::min(along, kSamples);
    const double* ts = kSampleSteps.t[static_cast<std::size_t>(steps)].data();
    for (int i = 0; i <= steps; ++i) {
      const double t = ts[i];
      std::uint8_t& s = Stamp(static_cast<std::size_t>(a.x + dx * t) + 2,
                              static_cast<std::size_t>(a.y + dy * t) + 2);
      if (s != stampNow_) {
        s = stampNow_;
        fresh = true;
      }
    }
  }
  if (!fresh) {
    ++stats_.covered;
    --stats_.drawn;
  }
  return fresh;
}

void TPicRenderer::Item(const TPicture& pic, const TPicItem& it) {
  ++stats_.items;
  switch (it.shape) {
    case TPicShape::Run:
      RunItem(pic, it);
      break;
    case TPicShape::Polygon:
      PolygonItem(pic, it);
      break;
    case TPicShape::Curve:
    case TPicShape::CurveFill:
      CurveItem(pic, it);
      break;
    case TPicShape::Point: {
      TransformInto(pic, it.first, 1);
      if (!Finite(box_.x1) || !Finite(box_.y1) || (style_->lod && Outside())) {
        ++stats_.culled;
        break;
      }
      ++stats_.drawn;
      Dot(box_.x1, box_.y1, true);
      break;
    }
    case TPicShape::Mark:
      MarkItem(pic, it);
      break;
    case TPicShape::Text:
      TextItem(pic, it);
      break;
  }
}

void TPicRenderer::TransformInto(const TPicture& pic, std::uint32_t first, std::uint32_t n) {
  pts_.resize(n);
  const TPicView& v = *view_;
  const double s = v.scale, ox = v.width * 0.5 - v.cx * s, oy = v.height * 0.5 + v.cy * s;
  box_ = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (std::uint32_t k = 0; k < n; ++k) {
    const TPicPt& p = pic.pts[first + k];
    const TPicPt q{p.x * s + ox, oy - p.y * s};
    pts_[k] = q;
    box_.x1 = std::min(box_.x1, q.x);
    box_.x2 = std::max(box_.x2, q.x);
    box_.y1 = std::min(box_.y1, q.y);
    box_.y2 = std::max(box_.y2, q.y);
  }
}

bool TPicRenderer::Outside() const {
  return box_.x2 < ax1_ - margin_ || box_.y2 < ay1_ - margin_ || box_.x1 > ax2_ + margin_ ||
         box_.y1 > ay2_ + margin_;
}

bool TPicRenderer::Misses() {
  // A long line's box meets much that the line does not: a diagonal across
  // the drawing and a strip along the window's edge.
  if (!style_->lod) return false;
  const double m = margin_;
  if (pts_.size() >= 2 && box_.x1 >= ax1_ - m && box_.y1 >= ay1_ - m && box_.x2 <= ax2_ + m &&
      box_.y2 <= ay2_ + m) {
    return false;  // within the pixels: every line of it meets them
  }
  const double x1 = ax1_ - m, y1 = ay1_ - m, x2 = ax2_ + m, y2 = ay2_ + m;
  for (std::size_t k = 1; k < pts_.size(); ++k) {
    TPicPt a = pts_[k - 1], b = pts_[k];
    // Most lines lie wholly on one side of the pixels, or end in them.
    if ((a.x < x1 && b.x < x1) || (a.x > x2 && b.x > x2) || (a.y < y1 && b.y < y1) ||
        (a.y > y2 && b.y > y2)) {
      continue;
    }
    if (a.x >= x1 && a.x <= x2 && a.y >= y1 && a.y <= y2) return false;
    if (ClipToBox(a, b, x1, y1, x2, y2)) return false;
  }
  --stats_.drawn;
  ++stats_.culled;
  return true;
}

bool TPicRenderer::Inside() const {
  // Within a window's width of the window: near enough for any canvas to
  // draw without clipping first.
  const double far = std::max(view_->width, view_->height) + margin_;
  return box_.x1 >= -far && box_.y1 >= -far && box_.x2 <= view_->width + far &&
         box_.y2 <= view_->height + far;
}

// Under a pixel, or under the pen's width: a wide pen draws such an item as
// a blot of its own width anyway.
bool TPicRenderer::Tiny() const {
  const double d = std::max(1.0, penPx_);
  return box_.x2 - box_.x1 < d && box_.y2 - box_.y1 < d;
}

// Whether the item is drawn as its shape: not when it is not finite or off
// the window (culled), nor when it is under a pixel (one dot instead).
bool TPicRenderer::OnScreen(const TPicItem& it) {
  if (!Finite(box_.x1 + box_.x2 + box_.y1 + box_.y2)) {
    ++stats_.culled;
    return false;
  }
  if (style_->lod) {
    if (Outside()) {
      // Its cell still takes the dot: whether a later one in it shows must
      // not depend on where the pass's pixels lie.
      if (Tiny()) DotCell((box_.x1 + box_.x2) * 0.5, (box_.y1 + box_.y2) * 0.5);
      ++stats_.culled;
      return false;
    }
    if (Tiny()) {
      ++stats_.dots;
      Dot((box_.x1 + box_.x2) * 0.5, (box_.y1 + box_.y2) * 0.5, false);
      dotEntities_ += it.Entities();
      return false;
    }
  }
  ++stats_.drawn;
  return true;
}

bool TPicRenderer::DotCell(double x, double y) {
  // One dot per cell of the pen's size: more would cover much the same
  // pixels (a thin pen's, the same).
  const double fx = std::floor((x - cellX_) / cell_) + 2.0;
  const double fy = std::floor((y - cellY_) / cell_) + 2.0;
  if (!(fx >= 0 && fy >= 0 && fx < stampW_ + 4 && fy < stampH_ + 4)) return false;
  std::uint8_t& s = Stamp(static_cast<std::size_t>(fx), static_cast<std::size_t>(fy));
  if (s == stampNow_) return true;
  s = stampNow_;
  return false;
}

void TPicRenderer::Dot(double x, double y, bool point) {
  if (style_->lod && DotCell(x, y)) {
    if (point) ++pointEntities_;
    return;
  }
  if (front_) {
    const double h = (point ? std::max(3.0, penPx_ + 1.0) : penPx_) * 0.5;
    if (canvas_->CoveredBox(x - h, y - h, x + h, y + h)) {
      ++stats_.hidden;
      if (point) ++pointEntities_;
      return;
    }
  }
  if (point) {
    points_.push_back({x, y});
    ++pointEntities_;
  } else {
    dots_.push_back({x, y});
  }
  if (dots_.size() >= kBatch || points_.size() >= kBatch) Flush();
}

void TPicRenderer::AddSegment(TPicPt a, TPicPt b) {
  if (style_->lod && !Inside()) {
    const double m = margin_;
    if (!ClipToBox(a, b, -m, -m, view_->width + m, view_->height + m)) return;
  }
  segs_.push_back(a);
  segs_.push_back(b);
  if (segs_.size() >= kBatch) Flush();
}

void TPicRenderer::Flush() {
  if (!segs_.empty()) canvas_->Lines(segs_.data(), segs_.size(), segEntities_);
  if (!dots_.empty()) canvas_->Dots(dots_.data(), dots_.size(), penPx_, dotEntities_);
  if (!points_.empty()) {
    canvas_->Dots(points_.data(), points_.size(), std::max(3.0, penPx_ + 1.0), pointEntities_);
  }
  segs_.clear();
  dots_.clear();
  points_.clear();
  segEntities_ = dotEntities_ = pointEntities_ = 0;
}

void TPicRenderer::RunItem(const TPicture& pic, const TPicItem& it) {
  TransformInto(pic, it.first, it.n);
  if (!OnScreen(it) || Misses() || Hidden(pts_.data(), pts_.size(), false) ||
      !Fresh(pts_.data(), pts_.size(), false)) {
    return;
  }
  if (it.n == 2) {
    AddSegment(pts_[0], pts_[1]);
    segEntities_ += 1;
    return;
  }
  if (style_->lod && !Inside()) {
    for (std::size_t k = 1; k < pts_.size(); ++k) AddSegment(pts_[k - 1], pts_[k]);
    segEntities_ += it.Entities();
    return;
  }
  std::size_t m = pts_.size();
  if (style_->lod) {
    // Points within half a pixel of the last one kept add nothing.
    m = 1;
    for (std::size_t k = 1; k < pts_.size(); ++k) {
      const TPicPt& last = pts_[m - 1];
      if (k + 1 == pts_.size() || std::fabs(pts_[k].x - last.x) >= 0.5 ||
          std::fabs(pts_[k].y - last.y) >= 0.5) {
        pts_[m++] = pts_[k];
      }
    }
  }
  canvas_->Polyline(pts_.data(), m, false, it.Entities());
}

void TPicRenderer::FillClipped(std::uint32_t entities) {
  if (!style_->lod || Inside()) {
    canvas_->Polygon(pts_.data(), pts_.size(), entities);
    return;
  }
  const double lo = -margin_, hx = view_->width + margin_, hy = view_->height + margin_;
  auto cutX = [](double x) {
    return [x](const TPicPt& a, const TPicPt& b) {
      return TPicPt{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
  };
  auto cutY = [](double y) {
    return [y](const TPicPt& a, const TPicPt& b) {
      return TPicPt{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
  };
  ClipEdge(
      pts_, clip_, [lo](const TPicPt& p) { return p.x >= lo; }, cutX(lo));
  ClipEdge(
      clip_, pts_, [hx](const TPicPt& p) { return p.x <= hx; }, cutX(hx));
  ClipEdge(
      pts_, clip_, [lo](const TPicPt& p) { return p.y >= lo; }, cutY(lo));
  ClipEdge(
      clip_, pts_, [hy](const TPicPt& p) { return p.y <= hy; }, cutY(hy));
  if (pts_.size() >= 3) canvas_->Polygon(pts_.data(), pts_.size(), entities);
}

void TPicRenderer::PolygonItem(const TPicture& pic, const TPicItem& it) {
  TransformInto(pic, it.first, it.n);
  if (!OnScreen(it) || HiddenBox()) return;
  FillClipped(it.Entities());
}

void TPicRenderer::FlattenCurve(const TPicCurve& c, double r, bool reverse) {
  const TPicView& v = *view_;
  const double rpx = std::fabs(r) * std::max(1.0, std::fabs(c.ratio)) * v.scale;
  const bool whole = c.sweep >= kTurn;
  // Chord error r (1 - cos(d/2)) ~ r d^2 / 8 kept under the tolerance.
  const double step = std::sqrt(8.0 * style_->tolerance / std::max(rpx, 1e-9));
  int n = static_cast<int>(std::ceil(c.sweep / std::max(step, 1e-6)));
  n = std::clamp(n, whole ? 8 : 2, kMaxCurveSegments);
  const double dt = (reverse ? -c.sweep : c.sweep) / n;
  const double t = reverse ? c.t0 + c.sweep : c.t0;
  double cs = std::cos(t), sn = std::sin(t);
  const double cd = std::cos(dt), sd = std::sin(dt);
  const double ct = std::cos(c.tilt), st = std::sin(c.tilt);
  const double s = v.scale, ox = v.width * 0.5 - v.cx * s, oy = v.height * 0.5 + v.cy * s;
  const double a = r, b = r * c.ratio;
  const int count = whole ? n : n + 1;
  for (int k = 0; k < count; ++k) {
    const double lx = a * cs, ly = b * sn;
    const double x = c.cx + lx * ct - ly * st;
    const double y = c.cy + lx * st + ly * ct;
    pts_.push_back({x * s + ox, oy - y * s});
    const double ncs = cs * cd - sn * sd;
    sn = sn * cd + cs * sd;
    cs = ncs;
  }
}

void TPicRenderer::CurveItem(const TPicture& pic, const TPicItem& it) {
  const TPicCurve& c = pic.curves[it.first];
  const TPicBox b = c.Box();
  const TPicView& v = *view_;
  box_ = {v.ScreenX(b.x1), v.ScreenY(b.y2), v.ScreenX(b.x2), v.ScreenY(b.y1)};
  if (b.Empty()) box_ = {NAN, NAN, NAN, NAN};
  if (!OnScreen(it) || (it.shape == TPicShape::CurveFill && HiddenBox())) return;
  pts_.clear();
  FlattenCurve(c, c.r, false);
  const bool whole = c.sweep >= kTurn;
  if (it.shape == TPicShape::Curve) {
    if (Hidden(pts_.data(), pts_.size(), whole) || !Fresh(pts_.data(), pts_.size(), whole)) return;
    if (style_->lod && !Inside()) {
      for (std::size_t k = 1; k < pts_.size(); ++k) AddSegment(pts_[k - 1], pts_[k]);
      if (whole) AddSegment(pts_.back(), pts_.front());
      segEntities_ += 1;
      return;
    }
    canvas_->Polyline(pts_.data(), pts_.size(), whole, 1);
    return;
  }
  if (c.fill == TPicFill::Ring) {
    if (whole) pts_.push_back(pts_.front());  // the seam: out along it, back along it
    const std::size_t outer = pts_.size();
    FlattenCurve(c, c.rIn, true);
    if (whole) pts_.push_back(pts_[outer]);
  } else if (c.fill == TPicFill::Sector && !whole) {
    pts_.push_back({v.ScreenX(c.cx), v.ScreenY(c.cy)});
  }
  FillClipped(1);
}

void TPicRenderer::MarkItem(const TPicture& pic, const TPicItem& it) {
  TransformInto(pic, it.first, 1);
  const TPicPt at = pts_[0];
  const TPicMark& m = pic.marks[it.n];
  const double size = std::clamp(4.0 * std::fabs(Finite(m.size) ? m.size : 1.0), 2.0, kSymbolPx);
  box_ = {at.x - size, at.y - size, at.x + size, at.y + size};
  if (!Finite(at.x) || !Finite(at.y) || (style_->lod && Outside())) {
    ++stats_.culled;
    return;
  }
  ++stats_.drawn;
  const TSymbol& sym = kSymbols[static_cast<std::size_t>(((m.code % 6) + 6) % 6)];
  // Pixels run downwards: the mark turns the other way round on screen.
  const double c = std::cos(-m.angle) * size, s = std::sin(-m.angle) * size;
  pts_.clear();
  for (std::size_t k = 0; k < sym.n; ++k) {
    const TPicPt& p = sym.p[k];
    pts_.push_back({at.x + p.x * c - p.y * s, at.y - (p.x * s + p.y * c)});
  }
  if (Hidden(pts_.data(), pts_.size(), sym.closed)) return;
  if (sym.closed) {
    canvas_->Polyline(pts_.data(), pts_.size(), true, 1);
    return;
  }
  for (std::size_t k = 0; k + 1 < pts_.size(); k += 2) AddSegment(pts_[k], pts_[k + 1]);
  segEntities_ += 1;
}

void TPicRenderer::TextItem(const TPicture& pic, const TPicItem& it) {
  TransformInto(pic, it.first, 4);
  if (!OnScreen(it)) return;
  const TPicPt* b = pts_.data();
  const double h = std::hypot(b[3].x - b[0].x, b[3].y - b[0].y);
  const double len = std::hypot(b[1].x - b[0].x, b[1].y - b[0].y);
  if (h < style_->textPx || !(len > 0.0)) {
    if (Hidden(b, 4, true)) return;
    canvas_->Polyline(b, 4, true, 0);
    return;
  }
  canvas_->Text(b, pic.texts[it.n]);
}
