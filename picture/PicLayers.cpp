#include "picture/PicLayers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Everything but the widths and the chosen rows: what the faint layer
// depends on.
bool SameLook(const TPicStyle& a, const TPicStyle& b) {
  return a.background == b.background && a.faintLine == b.faintLine && a.faintFill == b.faintFill &&
         a.pxPerMm == b.pxPerMm && a.maxPenPx == b.maxPenPx && a.tolerance == b.tolerance &&
         a.lod == b.lod && a.textPx == b.textPx;
}

// The share of the area, grown open blocks, over which the index is asked:
// what it hands out is looked at in place of every item left, and asking
// costs a good deal less than looking.
constexpr double kOpenShare = 1.6;

bool Whole(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

// A strip's items lie scattered over the picture: asked for ahead, they are
// in the cache when their turn comes.
void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

}  // namespace

bool TPicLayers::Scrolled(const TPicView& view, std::vector<TPicArea>& strips) const {
  strips.clear();
  if (!frameOk_ || view.scale != view_.scale || view.width != view_.width ||
      view.height != view_.height) {
    return false;
  }
  const double fx = (view_.cx - view.cx) * view.scale, fy = (view.cy - view_.cy) * view.scale;
  if (!Whole(fx) || !Whole(fy)) return false;
  const int dx = static_cast<int>(std::lround(fx)), dy = static_cast<int>(std::lround(fy));
  const int w = view.width, h = view.height;
  if (std::abs(dx) >= w || std::abs(dy) >= h) return false;
  if (dx > 0) strips.push_back({0, 0, dx, h});
  if (dx < 0) strips.push_back({w + dx, 0, w, h});
  const int x1 = std::max(dx, 0), x2 = w + std::min(dx, 0);
  if (dy > 0) strips.push_back({x1, 0, x2, dy});
  if (dy < 0) strips.push_back({x1, h + dy, x2, h});
  return true;
}

bool TPicLayers::Update(const TPicView& view, const TPicStyle& style,
                        const std::atomic<std::uint64_t>* cancel, std::uint64_t generation) {
  const bool done = Redraw(view, style, cancel, generation);
  // Lists of a whole frame's items are not kept between frames: a pan's
  // strips need few, and the preview stays open with the dialog.
  constexpr std::size_t kKept = std::size_t{1} << 16;
  for (std::vector<std::uint32_t>* v : {&items_, &under_, &found_}) {
    if (v->capacity() > kKept) std::vector<std::uint32_t>().swap(*v);
  }
  return done;
}

bool TPicLayers::Redraw(const TPicView& view, const TPicStyle& style,
                        const std::atomic<std::uint64_t>* cancel, std::uint64_t generation) {
  cancel_ = cancel;
  generation_ = generation;
  stats_ = {};
  if (!SameLook(style, style_)) faintOk_ = frameOk_ = false;
  std::vector<TPicArea> strips;
  if (Scrolled(view, strips)) {
    const int dx = static_cast<int>(std::lround((view_.cx - view.cx) * view.scale));
    const int dy = static_cast<int>(std::lround((view.cy - view_.cy) * view.scale));
    if (faintOk_) faint_.Scroll(dx, dy);
    frame_.Scroll(dx, dy);
    view_ = view;
    // The strips in the chosen rows of the frame as it was; a new choice
    // follows below.
    for (const TPicArea& a : strips) {
      const bool near = Near(a, view_, style_, true);
      const TPicture& from = near ? strip_ : pic_;
      if (!faintOk_) {
        frame_.Fill(a, style_.background);
        if (!Draw(frame_, TPicLayer::Both, a, view_, style_, false, from, true)) return false;
        continue;
      }
      faint_.Fill(a, style_.background);
      if (!Draw(faint_, TPicLayer::Faint, a, view_, style_, false, from)) return false;
      frame_.CopyFrom(faint_, a);
      if (!Draw(frame_, TPicLayer::Chosen, a, view_, style_, false, from)) {
        faintOk_ = false;  // the later strips' faint rows are not drawn yet
        return false;
      }
    }
  } else if (view.scale != view_.scale || view.cx != view_.cx || view.cy != view_.cy ||
             view.width != view_.width || view.height != view_.height ||
             frame_.Width() != view.width || frame_.Height() != view.height) {
    // A new view; an unfinished frame of the same view keeps its faint layer.
    faintOk_ = frameOk_ = false;
    view_ = view;
    faint_.Resize(view.width, view.height);
    frame_.Resize(view.width, view.height);
  }
  if (frameOk_ && style.widths == style_.widths && style.selected == style_.selected) return true;
  frameOk_ = false;
  style_ = style;
  const bool near = Near(frame_.Whole(), view_, style);
  if (!faintOk_ && style.selected.all()) {
    // Every row chosen leaves little of the faint layer in sight: both are
    // drawn at once, the chosen rows first, and the faint layer alone only
    // once a row is left out.
    frame_.Fill(frame_.Whole(), style.background);
    if (!Draw(frame_, TPicLayer::Both, frame_.Whole(), view_, style, near, pic_, true)) {
      return false;
    }
    frameOk_ = true;
    return true;
  }
  if (!faintOk_) {
    faint_.Fill(faint_.Whole(), style.background);
    if (!Draw(faint_, TPicLayer::Faint, faint_.Whole(), view_, style, near, pic_)) return false;
    faintOk_ = true;
  }
  frame_.CopyFrom(faint_, frame_.Whole());
  if (!Draw(frame_, TPicLayer::Chosen, frame_.Whole(), view_, style, near, pic_, true)) {
    return false;
  }
  frameOk_ = true;
  return true;
}

bool TPicLayers::Near(const TPicArea& area, const TPicView& view, const TPicStyle& style,
                      bool gather) {
  // Under the pens in use, not the widest a style allows: a strip grown by
  // that looks at several times the items.
  const double reach = TPicRenderer::NearReach(pic_, style);
  const TPicPt a = view.ToDrawing(area.x1 - reach, area.y2 + reach);
  const TPicPt b = view.ToDrawing(area.x2 + reach, area.y1 - reach);
  const TPicBox box{a.x, a.y, b.x, b.y};
  // The whole drawing in view: the index would hand out every item.
  if (!gather && box.x1 <= pic_.box.x1 && box.y1 <= pic_.box.y1 && box.x2 >= pic_.box.x2 &&
      box.y2 >= pic_.box.y2) {
    return false;
  }
  // Up to as many as there are items: culled once here, they cost both
  // layers' renders less than all of them would.
  if (!index_.Query(box, pic_.ItemCount(), items_)) return false;
  TPicPass pass;
  pass.x1 = area.x1;
  pass.y1 = area.y1;
  pass.x2 = area.x2;
  pass.y2 = area.y2;
  if (!gather) {
    renderer_.KeepNear(pic_, view, style, pass, items_);
    return true;
  }
  // Each item tested and copied while it is in the cache.
  TPicture& s = strip_;
  s.groups.clear();
  s.own.clear();
  s.pts.ClearLike(pic_.pts);
  s.curves.ClearLike(pic_.curves);
  s.marks.clear();
  s.texts.ClearLike(pic_.texts);
  s.box = pic_.box;
  renderer_.BeginNear(pic_, view, style, pass);
  constexpr std::size_t kPointsAhead = 8;
  const std::size_t n = items_.size();
  std::size_t at = 0, atAhead = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kPointsAhead < n) {
      const std::uint32_t i = items_[k + kPointsAhead];
      const TPicItem ahead = pic_.Item(pic_.GroupOf(i, atAhead), i);
      if (ahead.shape != TPicShape::Curve && ahead.shape != TPicShape::CurveFill &&
          ahead.first < pic_.pts.size()) {
        Prefetch(pic_.pts.Address(ahead.first));
      }
    }
    const std::uint32_t i = items_[k];
    const TPicItem it = pic_.Item(pic_.GroupOf(i, at), i);
    if (renderer_.Near(pic_, it)) Gather(it);
  }
  return true;
}

void TPicLayers::Gather(const TPicItem& item) {
  TPicture& s = strip_;
  auto pts = [&](std::uint32_t first, std::uint32_t n) {
    const auto at = static_cast<std::uint32_t>(s.pts.size());
    s.pts.AppendFrom(pic_.pts, first, n);
    return at;
  };
  // Ascending item numbers run through the groups in their order: the
  // strip's groups keep it, and hold only what is near.
  TPicItem it = item;
  if (s.groups.empty() || stripGroup_ != it.group) {
    stripGroup_ = it.group;
    TPicGroup g = pic_.groups[it.group];
    g.begin = g.end = static_cast<std::uint32_t>(s.own.size());
    g.entities = 0;
    g.lines = 0;  // the strip keeps every item as its own
    g.own = g.begin;
    s.groups.push_back(g);
  }
  switch (it.shape) {
    case TPicShape::Run:
    case TPicShape::Polygon:
      it.first = pts(it.first, it.n);
      break;
    case TPicShape::Curve:
    case TPicShape::CurveFill:
      s.curves.push_back(pic_.curves[it.first]);
      it.first = static_cast<std::uint32_t>(s.curves.size() - 1);
      break;
    case TPicShape::Point:
      it.first = pts(it.first, 1);
      break;
    case TPicShape::Mark:
      it.first = pts(it.first, 1);
      s.marks.push_back(pic_.marks[it.n]);
      it.n = static_cast<std::uint32_t>(s.marks.size() - 1);
      break;
    case TPicShape::Text:
      it.first = pts(it.first, 4);
      s.texts.push_back(pic_.texts[it.n]);
      it.n = static_cast<std::uint32_t>(s.texts.size() - 1);
      break;
  }
  it.group = static_cast<std::uint32_t>(s.groups.size() - 1) & (kPicMaxGroups - 1);
  TPicGroup& g = s.groups.back();
  ++g.end;
  g.entities += it.Entities();
  s.own.push_back(it);
}

bool TPicLayers::Draw(TPicRaster& into, TPicLayer layer, const TPicArea& area, const TPicView& view,
                      const TPicStyle& style, bool indexed, const TPicture& from, bool under) {
  TPicPass pass;
  pass.layer = layer;
  pass.x1 = area.x1;
  pass.y1 = area.y1;
  pass.x2 = area.x2;
  pass.y2 = area.y2;
  pass.items = indexed ? &items_ : nullptr;
  if (under) {
    const std::size_t limit = indexed ? items_.size() : pic_.ItemCount();
    const bool ours = &from == &pic_;
    pass.under = [this, &view, &area, limit, ours](double reach) {
      return Under(view, area, reach, limit, ours);
    };
  }
  pass.cancel = cancel_;
  pass.generation = generation_;
  TPicRasterCanvas canvas(into, area, texts_, &cover_);
  const TPicStats s = renderer_.Render(from, view, style, canvas, pass);
  stats_.items += s.items;
  stats_.drawn += s.drawn;
  stats_.dots += s.dots;
  stats_.culled += s.culled;
  stats_.covered += s.covered;
  stats_.hidden += s.hidden;
  if (renderer_.Cancelled()) {
    // A faint layer drawn whole stays for the next update.
    if (&into == &faint_) faintOk_ = false;
    frameOk_ = false;
    return false;
  }
  return true;
}

double TPicLayers::Within(const std::vector<TPicArea>& open, double reach, const TPicArea& area) {
  // Counted in blocks of 8 x 8 pixels: the open blocks lie side by side,
  // and grown, much of them overlaps.
  const int bw = (area.x2 - area.x1 + 7) / 8, bh = (area.y2 - area.y1 + 7) / 8;
  if (bw <= 0 || bh <= 0) return 0.0;
  within_.assign(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
  const int r = static_cast<int>(std::ceil(reach));
  std::size_t n = 0;
  for (const TPicArea& a : open) {
    const int x1 = std::max(0, (a.x1 - r - area.x1) / 8),
              x2 = std::min(bw - 1, (a.x2 + r - area.x1) / 8);
    const int y1 = std::max(0, (a.y1 - r - area.y1) / 8),
              y2 = std::min(bh - 1, (a.y2 + r - area.y1) / 8);
    for (int y = y1; y <= y2; ++y) {
      std::uint8_t* row =
          within_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bw);
      for (int x = x1; x <= x2; ++x) {
        n += row[x] == 0 ? 1 : 0;
        row[x] = 1;
      }
    }
  }
  return static_cast<double>(n) / (static_cast<double>(bw) * bh);
}

const std::vector<std::uint32_t>* TPicLayers::Under(const TPicView& view, const TPicArea& area,
                                                    double reach, std::size_t limit, bool indexed) {
  // Whatever lies under full blocks alone is hidden: the index hands out
  // the rest, the open blocks grown by all that a faint item may paint.
  cover_.Open(open_);
  under_.clear();
  // The marks, whose symbols reach further than their pens, are handed out
  // whatever is open.
  if (!marksKnown_) {
    marksKnown_ = true;
    for (const TPicGroup& g : pic_.groups) {
      for (std::uint32_t i = g.begin + g.lines; i < g.end; ++i) {
        if (pic_.own[g.own + (i - g.begin - g.lines)].shape == TPicShape::Mark) marks_.push_back(i);
      }
    }
  }
  // Only what lies within reach of the drawing can be painted: the margins
  // about it stay open whatever is drawn, and would count against the rest.
  const double edge = reach + (marks_.empty() ? 0.0 : TPicRenderer::SymbolReach());
  const double bx1 = view.ScreenX(pic_.box.x1) - edge, bx2 = view.ScreenX(pic_.box.x2) + edge;
  const double by1 = view.ScreenY(pic_.box.y2) - edge, by2 = view.ScreenY(pic_.box.y1) + edge;
  auto low = [](double v) {
    return v > -1e9 ? static_cast<int>(std::floor(std::min(v, 1e9))) : -1000000000;
  };
  auto high = [](double v) {
    return v < 1e9 ? static_cast<int>(std::ceil(std::max(v, -1e9))) : 1000000000;
  };
  std::erase_if(open_, [&](TPicArea& a) {
    if (pic_.box.Empty()) return true;
    a.x1 = std::max(a.x1, low(bx1));
    a.y1 = std::max(a.y1, low(by1));
    a.x2 = std::min(a.x2, high(bx2));
    a.y2 = std::min(a.y2, high(by2));
    return a.Empty();
  });
  if (open_.empty()) return &under_;
  if (!indexed) return nullptr;
  // Over much of the area the index hands out about as much as is left.
  if (Within(open_, reach, area) * kOpenShare > 1.0) return nullptr;
  boxes_.clear();
  for (const TPicArea& a : open_) {
    const TPicPt lo = view.ToDrawing(a.x1 - reach, a.y2 + reach);
    const TPicPt hi = view.ToDrawing(a.x2 + reach, a.y1 - reach);
    boxes_.push_back({lo.x, lo.y, hi.x, hi.y});
  }
  if (!index_.Query(boxes_, limit, under_)) return nullptr;
  if (!marks_.empty()) {
    found_.clear();
    std::set_union(under_.begin(), under_.end(), marks_.begin(), marks_.end(),
                   std::back_inserter(found_));
    under_.swap(found_);
  }
  if (under_.size() > limit) return nullptr;
  return &under_;
}
