#include "picture/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "transfer/JwwGaibu.h"
#include "transfer/SxfColour.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kTurn = 2.0 * std::numbers::pi;

bool Finite(double v) { return std::isfinite(v); }

// An angle in degrees as radians, whole turns taken off first, exactly: the
// sine and cosine of a huge argument differ between the C libraries.
double Radians(double deg) { return std::fmod(deg, 360.0) * kDeg; }

// Sweep of an arc from sa to ea (degrees), counter-clockwise, in (0, 2 pi];
// equal angles give the whole ellipse.
double ArcSweep(double sa, double ea) {
  double d = std::fmod(ea - sa, 360.0);
  if (!Finite(d)) return kTurn;
  if (d <= 1e-9) d += 360.0;
  return d * kDeg;
}

// A sweep given as such (the solids' da): its size, capped at one turn; a
// negative one runs the other way, which the caller folds into the start.
double GivenSweep(double da) {
  const double a = std::fabs(da);
  return !Finite(a) || a >= 360.0 || a <= 1e-9 ? kTurn : a * kDeg;
}

// The width of a text measured in characters: half-width characters count
// half, a surrogate pair once.
double TextEms(std::u16string_view s) {
  double n = 0.0;
  for (char16_t c : s) {
    if (c >= 0xDC00 && c <= 0xDFFF) continue;
    n += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 0.5 : 1.0;
  }
  return std::max(n, 1.0);
}

struct TPenKey {
  int row = 0;
  TPicRgb rgb = 0;
  int wid = 0;
  TPicTier tier = TPicTier::Stroke;
  friend bool operator==(const TPenKey&, const TPenKey&) = default;
};

struct TPenHash {
  std::size_t operator()(const TPenKey& k) const {
    const std::uint64_t a =
        (static_cast<std::uint64_t>(k.rgb) << 32) | static_cast<std::uint32_t>(k.wid);
    const std::uint64_t b =
        static_cast<std::uint64_t>(k.row) * 2u + static_cast<std::uint64_t>(k.tier);
    return std::hash<std::uint64_t>{}(a * 0x9E3779B97F4A7C15ull ^ b);
  }
};

class TBuilder {
 public:
  TBuilder(TPicture& pic, const std::atomic<bool>* stop, bool compact, bool ownTexts)
      : pic_(pic), stop_(stop), compact_(compact), ownTexts_(ownTexts) {}

  void Run(const TJGdata& jg) {
    jg_ = &jg;
    Reserve();
    if (Add(jg)) Finish();
  }

  // The entities of jg after those of the documents added before; false
  // when stopped.
  bool Add(const TJGdata& jg) {
    jg_ = &jg;
    for (int i = 0; i < jg.EntN; ++i) {
      if (stop_ != nullptr && (i & 4095) == 0 && stop_->load(std::memory_order_relaxed))
        return false;
      const TJwwEntNo& e = jg.EntNo[static_cast<std::size_t>(i)];
      const auto no = static_cast<std::size_t>(e.no);
      lastKind_ = thisKind_;
      thisKind_ = e.yn;
      switch (e.yn) {
        case kEntLine:
          Line(jg.EntLine[no]);
          break;
        case kEntCirc:
          Circle(jg.EntCirc[no]);
          break;
        case kEntArc:
          Arc(jg.EntArc[no]);
          break;
        case kEntText: {
          const TJwwEntText& t = jg.EntText[no];
          Text(t, Group(0, Colour(t.att.Col), 0, TPicTier::Stroke));
          break;
        }
        case kEntPnt:
          Point(jg.EntPnt[no]);
          break;
        case kEntMark:
          Mark(jg.EntMark[no]);
          break;
        case kEntDim:
          Dim(jg.EntDim[no]);
          break;
        case kEntSld2:
          Sld2(jg.EntSld2[no]);
          break;
        case kEntSld3: {
          const TJwwEntSld3& s = jg.EntSld3[no];
          Polygon(s.att, s.Color, {{{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}}}, 3);
          break;
        }
        case kEntSld4: {
          const TJwwEntSld4& s = jg.EntSld4[no];
          Polygon(s.att, s.Color, {{{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}, {s.x4, s.y4}}}, 4);
          break;
        }
        case kEntSldC:
          SldC(jg.EntSldC[no], false);
          break;
        case kEntSldE:
          SldC(jg.EntSldE[no], true);
          break;
        case kEntSldO:
          SldD(jg.EntSldO[no]);
          break;
        case kEntSldG:
          SldD(jg.EntSldG[no]);
          break;
        default:
          break;  // block insertions carry no geometry of their own
      }
    }
    return true;
  }

  // Groups in drawing order, then the items by group, each group keeping
  // file order.
  void Finish() {
    SortGroups();
    const bool lattice = compact_ && LatticeFine();
    Relocate(lattice);
  }

 private:
  void Reserve() {
    const TJGdata& jg = *jg_;
    const auto n = static_cast<std::size_t>(jg.EntN);
    raw_.reserve(n);
    pts_.reserve(2 * static_cast<std::size_t>(jg.EntLineN + jg.EntDimN + jg.EntSld2N) +
                 static_cast<std::size_t>(jg.EntPntN + jg.EntMarkN) +
                 4 * static_cast<std::size_t>(jg.EntTextN + jg.EntDimN + jg.EntSld4N) +
                 3 * static_cast<std::size_t>(jg.EntSld3N));
    pic_.curves.reserve(static_cast<std::size_t>(jg.EntCircN + jg.EntArcN + jg.EntSldCN +
                                                 jg.EntSldEN + jg.EntSldON + jg.EntSldGN));
    pic_.marks.reserve(static_cast<std::size_t>(jg.EntMarkN));
    pic_.texts.reserve(static_cast<std::size_t>(jg.EntTextN + jg.EntDimN));
  }

  // The group of a pen, made on first use. Runs of entities share a pen, so
  // the last one found is tried first.
  std::uint32_t Group(int row, TPicRgb rgb, int wid, TPicTier tier) {
    const TPenKey key{row, rgb, wid, tier};
    if (haveLast_ && key == lastKey_) return lastGroup_;
    // More pens than an item can name: the rest share the last one.
    if (pic_.groups.size() == kPicMaxGroups && !index_.contains(key)) return kPicMaxGroups - 1;
    auto [it, added] = index_.try_emplace(key, static_cast<std::uint32_t>(pic_.groups.size()));
    if (added) pic_.groups.push_back(TPicGroup{row, rgb, wid, tier, 0, 0, 0});
    haveLast_ = true;
    lastKey_ = key;
    lastGroup_ = it->second;
    return lastGroup_;
  }

  // DisplayColour, looked up once per colour number of the table.
  TPicRgb Colour(int col) {
    if (col < 0 || col >= static_cast<int>(colours_.size())) return DisplayColour(*jg_, col);
    TPicRgb& c = colours_[static_cast<std::size_t>(col)];
    if (c == kUnknown) c = DisplayColour(*jg_, col);
    return c;
  }

  std::uint32_t PenOf(const TJwwEntAttr& a) {
    return Group(SxfRow(a.Col), Colour(a.Col), a.Wid, TPicTier::Stroke);
  }

  std::uint32_t SolidPen(const TJwwEntAttr& a, int color, TPicTier tier) {
    return Group(0, a.Col == kSolidOwnColour ? SolidColour(*jg_, a.Col, color) : Colour(a.Col),
                 tier == TPicTier::Fill ? 0 : a.Wid, tier);
  }

  std::uint32_t AddPt(double x, double y) {
    pts_.push_back({x, y});
    pic_.box.Add(x, y);
    return static_cast<std::uint32_t>(pts_.size() - 1);
  }

  void Item(TPicShape shape, std::uint32_t group, std::uint32_t first, std::uint32_t n) {
    raw_.push_back(TPicItem{shape, group & (kPicMaxGroups - 1), first, n});
  }

  void Line(const TJwwEntLine& l) {
    const std::uint32_t g = PenOf(l.att);
    // A line that goes on from the last one of the same polyline and pen
    // extends its run, so the faces draw polylines with joins.
    if (l.CrvNo > 0 && lastKind_ == kEntLine && l.CrvNo == runCrv_ && !raw_.empty()) {
      TPicItem& last = raw_.back();
      const TPicPt& end = pts_.back();
      if (last.shape == TPicShape::Run && last.group == g && end.x == l.x1 && end.y == l.y1) {
        AddPt(l.x2, l.y2);
        ++last.n;
        return;
      }
    }
    runCrv_ = l.CrvNo;
    const std::uint32_t first = AddPt(l.x1, l.y1);
    AddPt(l.x2, l.y2);
    Item(TPicShape::Run, g, first, 2);
  }

  void AddCurve(std::uint32_t group, TPicShape shape, const TPicCurve& c) {
    pic_.curves.push_back(c);
    pic_.curves.back().Measure();
    pic_.box.Add(pic_.curves.back().Box());
    Item(shape, group, static_cast<std::uint32_t>(pic_.curves.size() - 1), 1);
  }

  void Circle(const TJwwEntCircle& c) {
    AddCurve(PenOf(c.att), TPicShape::Curve,
             TPicCurve{c.cx, c.cy, c.cr, 1.0, 0.0, 0.0, kTurn, 0.0, TPicFill::None});
  }

  void Arc(const TJwwEntArc& a) {
    AddCurve(PenOf(a.att), TPicShape::Curve,
             TPicCurve{a.cx, a.cy, a.cr, a.he, Radians(a.ka), Radians(a.sa), ArcSweep(a.sa, a.ea),
                       0.0, TPicFill::None});
  }

  void Point(const TJwwEntPnt& p) { Item(TPicShape::Point, PenOf(p.att), AddPt(p.px, p.py), 1); }

  void Mark(const TJwwEntMark& m) {
    pic_.marks.push_back(TPicMark{m.bai, Radians(m.ang), m.cod});
    Item(TPicShape::Mark, PenOf(m.att), AddPt(m.px, m.py),
         static_cast<std::uint32_t>(pic_.marks.size() - 1));
  }

  // The box on the baseline from (x1, y1) along (x2, y2), as high as the
  // text's size makes it for that length.
  void Text(const TJwwEntText& t, std::uint32_t group) {
    const double len = std::hypot(t.x2, t.y2);
    const double aspect = t.mw > 0.0 && t.mh > 0.0 ? t.mh / t.mw : 1.0;
    const double h = len * aspect / TextEms(t.st);
    const double ux = len > 0.0 ? -t.y2 / len * h : 0.0;
    const double uy = len > 0.0 ? t.x2 / len * h : 0.0;
    const std::uint32_t first = AddPt(t.x1, t.y1);
    AddPt(t.x1 + t.x2, t.y1 + t.y2);
    AddPt(t.x1 + t.x2 + ux, t.y1 + t.y2 + uy);
    AddPt(t.x1 + ux, t.y1 + uy);
    pic_.texts.push_back(ownTexts_ ? Kept(t.st) : std::u16string_view(t.st));
    Item(TPicShape::Text, group, first, static_cast<std::uint32_t>(pic_.texts.size() - 1));
  }

  // A dimension: its line counts in the row of its line's colour, its text
  // is drawn in the text's colour and belongs to no row.
  void Dim(const TJwwEntDim& d) {
    const std::uint32_t first = AddPt(d.lin.x1, d.lin.y1);
    AddPt(d.lin.x2, d.lin.y2);
    Item(TPicShape::Run, PenOf(d.lin.att), first, 2);
    Text(d.txt, Group(0, Colour(d.txt.att.Col), 0, TPicTier::Stroke));
  }

  // A two-point solid is a band: a line of its own width in its colour.
  void Sld2(const TJwwEntSld2& s) {
    const std::uint32_t first = AddPt(s.x1, s.y1);
    AddPt(s.x2, s.y2);
    Item(TPicShape::Run, SolidPen(s.att, s.Color, TPicTier::Stroke), first, 2);
  }

  void Polygon(const TJwwEntAttr& att, int color, const std::array<TPicPt, 4>& p, int n) {
    const std::uint32_t first = AddPt(p[0].x, p[0].y);
    for (int k = 1; k < n; ++k)
      AddPt(p[static_cast<std::size_t>(k)].x, p[static_cast<std::size_t>(k)].y);
    Item(TPicShape::Polygon, SolidPen(att, color, TPicTier::Fill), first,
         static_cast<std::uint32_t>(n));
  }

  // "sc" fills a sector (a segment with code 5), "se" draws its arc as a
  // band of its own width.
  void SldC(const TJwwEntSldC& s, bool band) {
    TPicCurve c{s.cx, s.cy,          s.cr, s.he, Radians(s.ka), Radians(s.sa), GivenSweep(s.da),
                0.0,  TPicFill::None};
    if (s.da < 0.0 && c.sweep < kTurn) c.t0 -= c.sweep;
    if (band) {
      AddCurve(SolidPen(s.att, s.Color, TPicTier::Stroke), TPicShape::Curve, c);
      return;
    }
    c.fill = s.fl == 5 ? TPicFill::Segment : TPicFill::Sector;
    AddCurve(SolidPen(s.att, s.Color, TPicTier::Fill), TPicShape::CurveFill, c);
  }

  // "so" and "sg": the ring between the inner radius and the outer one.
  void SldD(const TJwwEntSldD& s) {
    TPicCurve c{s.cx, s.cy,          s.cr, s.he, Radians(s.ka), Radians(s.sa), GivenSweep(s.da),
                s.ri, TPicFill::Ring};
    if (s.da < 0.0 && c.sweep < kTurn) c.t0 -= c.sweep;
    AddCurve(SolidPen(s.att, s.Color, TPicTier::Fill), TPicShape::CurveFill, c);
  }

  // A copy of s in the picture's own store, where it never moves.
  std::u16string_view Kept(std::u16string_view s) {
    auto& store = pic_.textStore;
    if (store.empty() || store.back().capacity() - store.back().size() < s.size()) {
      store.emplace_back().reserve(std::max<std::size_t>(s.size(), std::size_t{1} << 15));
    }
    std::vector<char16_t>& chunk = store.back();
    const std::size_t at = chunk.size();
    chunk.insert(chunk.end(), s.begin(), s.end());
    return {chunk.data() + at, s.size()};
  }

  void SortGroups() {
    std::vector<std::uint32_t> order(pic_.groups.size());
    for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    const auto& gs = pic_.groups;
    std::sort(order.begin(), order.end(), [&gs](std::uint32_t a, std::uint32_t b) {
      const TPicGroup& x = gs[a];
      const TPicGroup& y = gs[b];
      if (x.row != y.row) return x.row < y.row;
      if (x.rgb != y.rgb) return x.rgb < y.rgb;
      if (x.tier != y.tier) return x.tier < y.tier;
      return x.wid < y.wid;
    });
    std::vector<std::uint32_t> newIndex(order.size());
    std::vector<TPicGroup> sorted(order.size());
    for (std::uint32_t k = 0; k < order.size(); ++k) {
      newIndex[order[k]] = k;
      sorted[k] = gs[order[k]];
    }
    for (TPicItem& it : raw_) {
      it.group = newIndex[it.group] & (kPicMaxGroups - 1);
      ++sorted[it.group].end;  // the count for now
      sorted[it.group].entities += it.Entities();
    }
    std::uint32_t at = 0;
    for (TPicGroup& g : sorted) {
      g.begin = at;
      at += g.end;
      g.end = g.begin;
    }
    pic_.items.resize(raw_.size());
    for (const TPicItem& it : raw_) pic_.items[sorted[it.group].end++] = it;
    pic_.groups = std::move(sorted);
    std::vector<TPicItem>().swap(raw_);
  }

  // Whether the lattice's steps are fine enough for this drawing: the
  // median item at least 2^16 steps across, so that at the deepest zoom
  // (a step 1/8 pixel) it is thousands of pixels across.
  bool LatticeFine() const {
    const TPicBox& b = pic_.box;
    if (b.Empty() || !std::isfinite(b.x2 - b.x1) || !std::isfinite(b.y2 - b.y1)) return false;
    // A sample of the items tells the median well enough.
    const std::size_t every = std::max<std::size_t>(1, pic_.items.size() / 65536);
    std::vector<float> extents;
    extents.reserve(pic_.items.size() / every + 1);
    for (std::size_t i = 0; i < pic_.items.size(); i += every) {
      const TPicItem& it = pic_.items[i];
      TPicBox ib;
      switch (it.shape) {
        case TPicShape::Curve:
        case TPicShape::CurveFill:
          ib = pic_.curves[it.first].Box();
          break;
        case TPicShape::Run:
        case TPicShape::Polygon:
        case TPicShape::Text:
          for (std::uint32_t k = 0; k < (it.shape == TPicShape::Text ? 4 : it.n); ++k)
            ib.Add(pts_[it.first + k].x, pts_[it.first + k].y);
          break;
        case TPicShape::Point:
        case TPicShape::Mark:
          continue;
      }
      if (!ib.Empty())
        extents.push_back(static_cast<float>(std::max(ib.x2 - ib.x1, ib.y2 - ib.y1)));
    }
    if (extents.empty()) return true;
    auto mid = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), mid, extents.end());
    return TPicPts::LatticeStep(b) * 65536.0 <= *mid;
  }

  // The geometry in the items' order, so that a render reads it straight
  // through instead of jumping about the file's order.
  void Relocate(bool lattice) {
    TPicPts& pts = pic_.pts;
    pts.Start(pts_.size(), pic_.box, lattice);
    std::vector<TPicCurve> curves;
    curves.reserve(pic_.curves.size());
    std::vector<TPicMark> marks;
    marks.reserve(pic_.marks.size());
    std::vector<std::u16string_view> texts;
    texts.reserve(pic_.texts.size());
    auto movePts = [&](TPicItem& it, std::uint32_t n) {
      const std::uint32_t from = it.first;
      it.first = static_cast<std::uint32_t>(pts.size());
      pts.Append(pts_.data() + from, n);
    };
    for (TPicItem& it : pic_.items) {
      switch (it.shape) {
        case TPicShape::Run:
        case TPicShape::Polygon:
          movePts(it, it.n);
          break;
        case TPicShape::Point:
          movePts(it, 1);
          break;
        case TPicShape::Mark:
          movePts(it, 1);
          marks.push_back(pic_.marks[it.n]);
          it.n = static_cast<std::uint32_t>(marks.size() - 1);
          break;
        case TPicShape::Text:
          movePts(it, 4);
          texts.push_back(pic_.texts[it.n]);
          it.n = static_cast<std::uint32_t>(texts.size() - 1);
          break;
        case TPicShape::Curve:
        case TPicShape::CurveFill:
          curves.push_back(pic_.curves[it.first]);
          it.first = static_cast<std::uint32_t>(curves.size() - 1);
          break;
      }
    }
    std::vector<TPicPt>().swap(pts_);
    pic_.curves = std::move(curves);
    pic_.marks = std::move(marks);
    pic_.texts = std::move(texts);
  }

  const TJGdata* jg_ = nullptr;  // the document being added
  TPicture& pic_;
  const std::atomic<bool>* stop_;
  bool compact_;
  bool ownTexts_;
  std::vector<TPicPt> pts_;    // exact, in file order, until relocated
  std::vector<TPicItem> raw_;  // in file order, before sorting by group
  std::unordered_map<TPenKey, std::uint32_t, TPenHash> index_;
  bool haveLast_ = false;
  TPenKey lastKey_;
  std::uint32_t lastGroup_ = 0;
  int lastKind_ = 0;
  int thisKind_ = 0;
  int runCrv_ = 0;
  static constexpr TPicRgb kUnknown = 0xFFFFFFFFu;
  std::array<TPicRgb, 357> colours_ = [] {
    std::array<TPicRgb, 357> a{};
    a.fill(kUnknown);
    return a;
  }();
};

}  // namespace

void TPicBox::Add(double x, double y) {
  if (!Finite(x) || !Finite(y)) return;  // nothing to show at infinity
  if (Empty()) {
    x1 = x2 = x;
    y1 = y2 = y;
    return;
  }
  x1 = std::min(x1, x);
  x2 = std::max(x2, x);
  y1 = std::min(y1, y);
  y2 = std::max(y2, y);
}

void TPicBox::Add(const TPicBox& b) {
  if (b.Empty()) return;
  Add(b.x1, b.y1);
  Add(b.x2, b.y2);
}

TPicPt TPicCurve::At(double t) const {
  const double lx = r * std::cos(t);
  const double ly = r * ratio * std::sin(t);
  const double c = std::cos(tilt);
  const double s = std::sin(tilt);
  return {cx + lx * c - ly * s, cy + lx * s + ly * c};
}

void TPicCurve::Measure() {
  // The whole ellipse's box: exact for the tilted ellipse, a little large
  // for an arc, which only costs a later cull.
  const double a = std::fabs(r);
  const double b = std::fabs(r * ratio);
  const double c = std::cos(tilt);
  const double s = std::sin(tilt);
  hx = std::sqrt(a * a * c * c + b * b * s * s);
  hy = std::sqrt(a * a * s * s + b * b * c * c);
}

TPicBox TPicCurve::Box() const {
  TPicBox box;
  if (!Finite(cx) || !Finite(cy) || !Finite(hx) || !Finite(hy)) return box;
  box.Add(cx - hx, cy - hy);
  box.Add(cx + hx, cy + hy);
  return box;
}

TPicture BuildPicture(const TJGdata& jg, const std::atomic<bool>* stop, TPicPrecision precision) {
  TPicture pic;
  TBuilder(pic, stop, precision == TPicPrecision::Compact, false).Run(jg);
  return pic;
}

struct TPicBuild::TImpl {
  explicit TImpl(bool compact) : builder(pic, nullptr, compact, true) {}
  TPicture pic;
  TBuilder builder;
};

TPicBuild::TPicBuild(TPicPrecision precision)
    : impl_(std::make_unique<TImpl>(precision == TPicPrecision::Compact)) {}

TPicBuild::~TPicBuild() = default;

void TPicBuild::Add(const TJGdata& batch) { impl_->builder.Add(batch); }

TPicture TPicBuild::Finish() {
  impl_->builder.Finish();
  return std::move(impl_->pic);
}

double TPicPts::LatticeStep(const TPicBox& box) {
  // Halves first: no overflow at the double's limits.
  const double half = std::max(box.x2 / 2 - box.x1 / 2, box.y2 / 2 - box.y1 / 2);
  return half / kMost;
}

void TPicPts::Start(std::size_t n, const TPicBox& box, bool lattice) {
  exact_.clear();
  steps_.clear();
  lattice_ = lattice && !box.Empty();
  if (!lattice_) {
    exact_.reserve(n);
    return;
  }
  ox_ = box.x1 / 2 + box.x2 / 2;
  oy_ = box.y1 / 2 + box.y2 / 2;
  step_ = LatticeStep(box);
  steps_.reserve(n);
}

void TPicPts::ClearLike(const TPicPts& from) {
  exact_.clear();
  steps_.clear();
  lattice_ = from.lattice_;
  ox_ = from.ox_;
  oy_ = from.oy_;
  step_ = from.step_;
}

void TPicPts::Append(const TPicPt* p, std::size_t n) {
  if (!lattice_) {
    exact_.insert(exact_.end(), p, p + n);
    return;
  }
  const double inv = step_ > 0.0 ? 1.0 / step_ : 0.0;
  auto on = [inv](double v, double o) {
    const double q = std::clamp((v - o) * inv, -kMost, kMost);
    return static_cast<std::int32_t>(q < 0.0 ? q - 0.5 : q + 0.5);
  };
  for (std::size_t k = 0; k < n; ++k) {
    // The box holds every finite point; a point with a coordinate that is
    // not finite draws nothing either way.
    if (!std::isfinite(p[k].x) || !std::isfinite(p[k].y)) {
      steps_.push_back({kNone, kNone});
    } else {
      steps_.push_back({on(p[k].x, ox_), on(p[k].y, oy_)});
    }
  }
}

TPicBox ItemBox(const TPicture& pic, const TPicItem& it) {
  TPicBox b;
  switch (it.shape) {
    case TPicShape::Curve:
    case TPicShape::CurveFill:
      return pic.curves[it.first].Box();
    case TPicShape::Point:
    case TPicShape::Mark: {
      const TPicPt& p = pic.pts[it.first];
      b.Add(p.x, p.y);
      return b;
    }
    case TPicShape::Text:
      for (std::uint32_t k = 0; k < 4; ++k) {
        const TPicPt p = pic.pts[it.first + k];
        b.Add(p.x, p.y);
      }
      return b;
    case TPicShape::Run:
    case TPicShape::Polygon:
      for (std::uint32_t k = 0; k < it.n; ++k) {
        const TPicPt p = pic.pts[it.first + k];
        b.Add(p.x, p.y);
      }
      return b;
  }
  return b;
}

TPicBox RowsBox(const TPicture& pic, const TPicRows& rows) {
  TPicBox box;
  for (const TPicGroup& g : pic.groups) {
    if (!rows[static_cast<std::size_t>(g.row)]) continue;
    for (std::uint32_t i = g.begin; i < g.end; ++i) box.Add(ItemBox(pic, pic.items[i]));
  }
  return box;
}

namespace {

std::size_t TextStoreBytes(const TPicture& pic) {
  std::size_t n = pic.textStore.capacity() * sizeof(std::vector<char16_t>);
  for (const auto& chunk : pic.textStore) n += chunk.capacity() * sizeof(char16_t);
  return n;
}

}  // namespace

std::size_t PictureBytes(const TPicture& pic) {
  return pic.items.capacity() * sizeof(TPicItem) + pic.pts.Bytes() +
         pic.curves.capacity() * sizeof(TPicCurve) + pic.marks.capacity() * sizeof(TPicMark) +
         pic.texts.capacity() * sizeof(std::u16string_view) +
         pic.groups.capacity() * sizeof(TPicGroup) + TextStoreBytes(pic);
}
