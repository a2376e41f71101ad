#include "picture/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "transfer/EntKinds.h"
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

}  // namespace

class TPicBuilder::TBuilder {
 public:
  explicit TBuilder(bool compact) : compact_(compact) {}

  bool Add(const TJGdata& jg, const std::atomic<bool>* stop);
  TPicture Finish() {
    Sort();
    return std::move(pic_);
  }

  // Any kind's record; code tells the kinds that share a record apart.
  void Entity(const TJwwEntLine& l, int) { Line(l); }
  void Entity(const TJwwEntCircle& c, int) { Circle(c); }
  void Entity(const TJwwEntArc& a, int) { Arc(a); }
  void Entity(const TJwwEntText& t, int) {
    Text(t, Group(0, Colour(t.att.Col), 0, TPicTier::Stroke));
  }
  void Entity(const TJwwEntPnt& p, int) { Point(p); }
  void Entity(const TJwwEntMark& m, int) { Mark(m); }
  void Entity(const TJwwEntDim& d, int) { Dim(d); }
  void Entity(const TJwwEntBlk&, int) {}  // block insertions carry no geometry of their own
  void Entity(const TJwwEntSld2& s, int) { Sld2(s); }
  void Entity(const TJwwEntSld3& s, int) {
    Polygon(s.att, s.Color, {{{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}}}, 3);
  }
  void Entity(const TJwwEntSld4& s, int) {
    Polygon(s.att, s.Color, {{{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}, {s.x4, s.y4}}}, 4);
  }
  void Entity(const TJwwEntSldC& s, int code) { SldC(s, code == kEntSldE); }
  void Entity(const TJwwEntSldD& s, int) { SldD(s); }

 private:
  // The group of a pen, made on first use. Runs of entities share a pen, so
  // the last one found is tried first.
  std::uint32_t Group(int row, TPicRgb rgb, int wid, TPicTier tier) {
    const TPenKey key{row, rgb, wid, tier};
    if (haveLast_ && key == lastKey_) return lastGroup_;
    // More pens than an item can name: the rest share the last one.
    if (pic_.groups.size() == kPicMaxGroups && !index_.contains(key)) return kPicMaxGroups - 1;
    auto [it, added] = index_.try_emplace(key, static_cast<std::uint32_t>(pic_.groups.size()));
    if (added) {
      pic_.groups.push_back(TPicGroup{row, rgb, wid, tier, 0, 0, 0, 0, 0, 0});
      bins_.emplace_back();
    }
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

  // A point of the group's next item, in its bin.
  std::uint32_t AddPt(std::uint32_t group, double x, double y) {
    std::vector<TPicPt>& pts = bins_[group].pts;
    pts.push_back({x, y});
    pic_.box.Add(x, y);
    return static_cast<std::uint32_t>(pts.size() - 1);
  }

  void Item(TPicShape shape, std::uint32_t group, std::uint32_t first, std::uint32_t n) {
    bins_[group].items.push_back(TPicItem{shape, 0, first, n});
    lastItemGroup_ = group;
  }

  void Line(const TJwwEntLine& l) {
    const std::uint32_t g = PenOf(l.att);
    // A line that goes on from the last one of the same polyline and pen
    // extends its run, so the faces draw polylines with joins.
    if (l.CrvNo > 0 && lastKind_ == kEntLine && l.CrvNo == runCrv_ && lastItemGroup_ == g) {
      // The last item of all is the last of its bin, its points last there.
      TPicItem& last = bins_[g].items.back();
      const TPicPt& end = bins_[g].pts.back();
      if (last.shape == TPicShape::Run && end.x == l.x1 && end.y == l.y1) {
        AddPt(g, l.x2, l.y2);
        ++last.n;
        return;
      }
    }
    runCrv_ = l.CrvNo;
    const std::uint32_t first = AddPt(g, l.x1, l.y1);
    AddPt(g, l.x2, l.y2);
    Item(TPicShape::Run, g, first, 2);
  }

  void AddCurve(std::uint32_t group, TPicShape shape, const TPicCurve& c) {
    std::vector<TPicCurve>& curves = bins_[group].curves;
    curves.push_back(c);
    curves.back().Measure();
    pic_.box.Add(curves.back().Box());
    Item(shape, group, static_cast<std::uint32_t>(curves.size() - 1), 1);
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

  void Point(const TJwwEntPnt& p) {
    const std::uint32_t g = PenOf(p.att);
    Item(TPicShape::Point, g, AddPt(g, p.px, p.py), 1);
  }

  void Mark(const TJwwEntMark& m) {
    const std::uint32_t g = PenOf(m.att);
    std::vector<TPicMark>& marks = bins_[g].marks;
    marks.push_back(TPicMark{m.bai, Radians(m.ang), m.cod});
    Item(TPicShape::Mark, g, AddPt(g, m.px, m.py), static_cast<std::uint32_t>(marks.size() - 1));
  }

  // The box on the baseline from (x1, y1) along (x2, y2), as high as the
  // text's size makes it for that length.
  void Text(const TJwwEntText& t, std::uint32_t group) {
    const double len = std::hypot(t.x2, t.y2);
    const double aspect = t.mw > 0.0 && t.mh > 0.0 ? t.mh / t.mw : 1.0;
    const double h = len * aspect / TextEms(t.st);
    const double ux = len > 0.0 ? -t.y2 / len * h : 0.0;
    const double uy = len > 0.0 ? t.x2 / len * h : 0.0;
    const std::uint32_t first = AddPt(group, t.x1, t.y1);
    AddPt(group, t.x1 + t.x2, t.y1 + t.y2);
    AddPt(group, t.x1 + t.x2 + ux, t.y1 + t.y2 + uy);
    AddPt(group, t.x1 + ux, t.y1 + uy);
    std::vector<TText>& texts = bins_[group].texts;
    texts.push_back({chars_.size(), t.st.size()});
    chars_.insert(chars_.end(), t.st.begin(), t.st.end());
    Item(TPicShape::Text, group, first, static_cast<std::uint32_t>(texts.size() - 1));
  }

  // A dimension: its line counts in the row of its line's colour, its text
  // is drawn in the text's colour and belongs to no row.
  void Dim(const TJwwEntDim& d) {
    const std::uint32_t g = PenOf(d.lin.att);
    const std::uint32_t first = AddPt(g, d.lin.x1, d.lin.y1);
    AddPt(g, d.lin.x2, d.lin.y2);
    Item(TPicShape::Run, g, first, 2);
    Text(d.txt, Group(0, Colour(d.txt.att.Col), 0, TPicTier::Stroke));
  }

  // A two-point solid is a band: a line of its own width in its colour.
  void Sld2(const TJwwEntSld2& s) {
    const std::uint32_t g = SolidPen(s.att, s.Color, TPicTier::Stroke);
    const std::uint32_t first = AddPt(g, s.x1, s.y1);
    AddPt(g, s.x2, s.y2);
    Item(TPicShape::Run, g, first, 2);
  }

  void Polygon(const TJwwEntAttr& att, int color, const std::array<TPicPt, 4>& p, int n) {
    const std::uint32_t g = SolidPen(att, color, TPicTier::Fill);
    const std::uint32_t first = AddPt(g, p[0].x, p[0].y);
    for (int k = 1; k < n; ++k)
      AddPt(g, p[static_cast<std::size_t>(k)].x, p[static_cast<std::size_t>(k)].y);
    Item(TPicShape::Polygon, g, first, static_cast<std::uint32_t>(n));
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

  // Groups in drawing order, then the items by group, each group keeping
  // file order, with their geometry in the items' order: a render reads it
  // straight through instead of jumping about the file's order. Each bin is
  // let go once moved, so that the exact points and the kept ones are not
  // both held whole.
  void Sort() {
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
    std::vector<TPicGroup> sorted(order.size());
    std::size_t items = 0, pts = 0, curves = 0, marks = 0, texts = 0;
    for (std::uint32_t k = 0; k < order.size(); ++k) {
      const TBin& b = bins_[order[k]];
      TPicGroup& g = sorted[k];
      g = gs[order[k]];
      g.begin = static_cast<std::uint32_t>(items);
      items += b.items.size();
      g.end = static_cast<std::uint32_t>(items);
      g.entities = 0;
      for (const TPicItem& it : b.items) g.entities += it.Entities();
      pts += b.pts.size();
      curves += b.curves.size();
      marks += b.marks.size();
      texts += b.texts.size();
    }
    const bool lattice = compact_ && LatticeFine(order, items);
    std::size_t lines = 0;
    for (const TBin& b : bins_) {
      for (const TPicItem& it : b.items) lines += TwoPoint(it);
    }
    pic_.pts.Start(pts, pic_.box, lattice);
    pic_.curves.Start(curves, pic_.pts);
    pic_.own.reserve(items - lines);

    pic_.marks.reserve(marks);
    pic_.texts.reserve(texts);
    pic_.textChars = std::move(chars_);
    chars_ = {};
    pic_.textChars.shrink_to_fit();
    pic_.texts.Clear(pic_.textChars.data());
    for (std::uint32_t k = 0; k < order.size(); ++k) {
      TBin& b = bins_[order[k]];
      TPicGroup& g = sorted[k];
      // Its two-point lines first, as points alone.
      g.linePts = static_cast<std::uint32_t>(pic_.pts.size());
      for (const TPicItem& it : b.items) {
        if (!TwoPoint(it)) continue;
        pic_.pts.Append(b.pts.data() + it.first, 2);
        ++g.lines;
      }
      g.own = static_cast<std::uint32_t>(pic_.own.size());
      for (TPicItem it : b.items) {
        if (TwoPoint(it)) continue;
        it.group = k & (kPicMaxGroups - 1);
        const std::uint32_t from = it.first;
        auto movePts = [&](std::uint32_t n) {
          it.first = static_cast<std::uint32_t>(pic_.pts.size());
          pic_.pts.Append(b.pts.data() + from, n);
        };
        switch (it.shape) {
          case TPicShape::Run:
          case TPicShape::Polygon:
            movePts(it.n);
            break;
          case TPicShape::Point:
            movePts(1);
            break;
          case TPicShape::Mark:
            movePts(1);
            pic_.marks.push_back(b.marks[it.n]);
            it.n = static_cast<std::uint32_t>(pic_.marks.size() - 1);
            break;
          case TPicShape::Text:
            movePts(4);
            pic_.texts.push_back({pic_.textChars.data() + b.texts[it.n].at, b.texts[it.n].n});
            it.n = static_cast<std::uint32_t>(pic_.texts.size() - 1);
            break;
          case TPicShape::Curve:
          case TPicShape::CurveFill:
            pic_.curves.push_back(b.curves[from]);
            it.first = static_cast<std::uint32_t>(pic_.curves.size() - 1);
            break;
        }
        pic_.own.push_back(it);
      }
      b = TBin();
    }
    std::vector<TBin>().swap(bins_);
    pic_.groups = std::move(sorted);
  }

  static bool TwoPoint(const TPicItem& it) { return it.shape == TPicShape::Run && it.n == 2; }

  // Whether the lattice's steps are fine enough for this drawing: the
  // median item at least 2^16 steps across, so that at the deepest zoom
  // (a step 1/8 pixel) it is thousands of pixels across. items: how many
  // the bins hold, taken in the groups' order.
  bool LatticeFine(const std::vector<std::uint32_t>& order, std::size_t items) const {
    const TPicBox& b = pic_.box;
    if (b.Empty() || !std::isfinite(b.x2 - b.x1) || !std::isfinite(b.y2 - b.y1)) return false;
    // A sample of the items tells the median well enough.
    const std::size_t every = std::max<std::size_t>(1, items / 65536);
    std::vector<float> extents;
    extents.reserve(items / every + 1);
    std::size_t i = 0, next = 0;
    for (const std::uint32_t g : order) {
      const TBin& bin = bins_[g];
      for (const TPicItem& it : bin.items) {
        if (i++ != next) continue;
        next += every;
        TPicBox ib;
        switch (it.shape) {
          case TPicShape::Curve:
          case TPicShape::CurveFill:
            ib = bin.curves[it.first].Box();
            break;
          case TPicShape::Run:
          case TPicShape::Polygon:
          case TPicShape::Text:
            for (std::uint32_t k = 0; k < (it.shape == TPicShape::Text ? 4 : it.n); ++k)
              ib.Add(bin.pts[it.first + k].x, bin.pts[it.first + k].y);
            break;
          case TPicShape::Point:
          case TPicShape::Mark:
            continue;
        }
        if (!ib.Empty())
          extents.push_back(static_cast<float>(std::max(ib.x2 - ib.x1, ib.y2 - ib.y1)));
      }
    }
    if (extents.empty()) return true;
    auto mid = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), mid, extents.end());
    return TPicPts::LatticeStep(b) * 65536.0 <= *mid;
  }

  const TJGdata* jg_ = nullptr;  // of the entities being added: its colour table
  TPicture pic_;
  bool compact_;
  struct TText {
    std::size_t at, n;
  };
  std::vector<char16_t> chars_;  // the texts' characters, one after another
  // A group's items in file order and what they refer to (points exact),
  // until sorted; first and n count within the bin.
  struct TBin {
    std::vector<TPicItem> items;
    std::vector<TPicPt> pts;
    std::vector<TPicCurve> curves;
    std::vector<TPicMark> marks;
    std::vector<TText> texts;
  };
  std::vector<TBin> bins_;  // by the order the groups were made
  std::uint32_t lastItemGroup_ = UINT32_MAX;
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

bool TPicBuilder::TBuilder::Add(const TJGdata& jg, const std::atomic<bool>* stop) {
  // The entry for each code, from the kind table: one indexed call per
  // entity.
  using TAdd = void (*)(TBuilder&, const TJGdata&, int);
  static constexpr auto kAdders = [] {
    return []<class... K>(TEntKindList<K...>) {
      std::array<TAdd, static_cast<std::size_t>(std::max({K::kCode...})) + 1> t{};
      ((t[static_cast<std::size_t>(K::kCode)] =
            [](TBuilder& b, const TJGdata& doc, int no) {
              b.Entity(K::Array(doc)[static_cast<std::size_t>(no)], K::kCode);
            }),
       ...);
      return t;
    }(TJwwKinds::All{});
  }();
  jg_ = &jg;
  const std::size_t n = std::min(jg.EntNo.Length(), static_cast<std::size_t>(std::max(jg.EntN, 0)));
  for (std::size_t i = 0; i < n; ++i) {
    if (stop != nullptr && (i & 4095) == 0 && stop->load(std::memory_order_relaxed)) return false;
    const TJwwEntNo& e = jg.EntNo[i];
    lastKind_ = thisKind_;
    thisKind_ = e.yn;
    if (e.yn >= 0 && static_cast<std::size_t>(e.yn) < kAdders.size()) {
      if (const TAdd add = kAdders[static_cast<std::size_t>(e.yn)]) add(*this, jg, e.no);
    }
  }
  return true;
}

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

TPicBuilder::TPicBuilder(TPicPrecision precision)
    : compact_(precision == TPicPrecision::Compact), b_(std::make_unique<TBuilder>(compact_)) {}

TPicBuilder::~TPicBuilder() = default;

bool TPicBuilder::Add(const TJGdata& jg, const std::atomic<bool>* stop) {
  return b_->Add(jg, stop);
}

TPicture TPicBuilder::Finish() {
  TPicture pic = b_->Finish();
  b_ = std::make_unique<TBuilder>(compact_);
  return pic;
}

TPicture BuildPicture(const TJGdata& jg, const std::atomic<bool>* stop, TPicPrecision precision) {
  TPicBuilder b(precision);
  if (!b.Add(jg, stop)) return {};
  return b.Finish();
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
  for (std::size_t k = 0; k < n; ++k) {
    // The box holds every finite point; a point with a coordinate that is
    // not finite draws nothing either way.
    if (!std::isfinite(p[k].x) || !std::isfinite(p[k].y)) {
      steps_.push_back({kNone, kNone});
    } else {
      steps_.push_back({Step(p[k].x, ox_, inv), Step(p[k].y, oy_, inv)});
    }
  }
}

std::int32_t TPicPts::Step(double v, double o, double inv) {
  const double q = std::clamp((v - o) * inv, -kMost, kMost);
  return static_cast<std::int32_t>(q < 0.0 ? q - 0.5 : q + 0.5);
}

TPicCurve TPicCurves::operator[](std::size_t k) const {
  if (!lattice_) return exact_[k];
  const TStepCurve& s = steps_[k];
  TPicCurve c;
  if (s.cx == TPicPts::kNone) {
    c.cx = c.cy = NAN;
  } else {
    c.cx = ox_ + s.cx * step_;
    c.cy = oy_ + s.cy * step_;
  }
  c.r = s.r;
  c.ratio = s.ratio;
  c.tilt = s.tilt;
  c.t0 = s.t0;
  c.sweep = s.sweep;
  c.fill = static_cast<TPicFill>(s.fill);
  c.rIn = c.fill == TPicFill::Ring ? rIn_[s.ring] : 0.0;
  c.Measure();
  return c;
}

void TPicCurves::Start(std::size_t n, const TPicPts& pts) {
  exact_.clear();
  steps_.clear();
  rIn_.clear();
  lattice_ = pts.lattice_;
  ox_ = pts.ox_;
  oy_ = pts.oy_;
  step_ = pts.step_;
  if (lattice_) {
    steps_.reserve(n);
  } else {
    exact_.reserve(n);
  }
}

void TPicCurves::ClearLike(const TPicCurves& from) {
  exact_.clear();
  steps_.clear();
  rIn_.clear();
  lattice_ = from.lattice_;
  ox_ = from.ox_;
  oy_ = from.oy_;
  step_ = from.step_;
}

void TPicCurves::push_back(const TPicCurve& c) {
  if (!lattice_) {
    exact_.push_back(c);
    return;
  }
  TStepCurve s;
  // As a point: a centre not finite draws nothing either way.
  if (!std::isfinite(c.cx) || !std::isfinite(c.cy)) {
    s.cx = s.cy = TPicPts::kNone;
  } else {
    const double inv = step_ > 0.0 ? 1.0 / step_ : 0.0;
    s.cx = TPicPts::Step(c.cx, ox_, inv);
    s.cy = TPicPts::Step(c.cy, oy_, inv);
  }
  s.r = c.r;
  s.ratio = c.ratio;
  s.tilt = c.tilt;
  s.t0 = c.t0;
  s.sweep = c.sweep;
  s.fill = static_cast<std::uint32_t>(c.fill) & 3u;
  if (c.fill == TPicFill::Ring) {
    s.ring = static_cast<std::uint32_t>(rIn_.size()) & ((1u << 30) - 1);
    rIn_.push_back(c.rIn);
  }
  steps_.push_back(s);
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

TPicItem TPicture::Item(std::uint32_t i) const {
  const auto g = std::upper_bound(groups.begin(), groups.end(), i,
                                  [](std::uint32_t v, const TPicGroup& x) { return v < x.end; });
  return Item(*g, i);
}

TPicBox RowsBox(const TPicture& pic, const TPicRows& rows) {
  TPicBox box;
  for (const TPicGroup& g : pic.groups) {
    if (!rows[static_cast<std::size_t>(g.row)]) continue;
    for (std::uint32_t i = g.begin; i < g.end; ++i) box.Add(ItemBox(pic, pic.Item(g, i)));
  }
  return box;
}

std::size_t PictureBytes(const TPicture& pic) {
  return pic.own.capacity() * sizeof(TPicItem) + pic.pts.Bytes() + pic.curves.Bytes() +
         pic.marks.capacity() * sizeof(TPicMark) + pic.texts.Bytes() +
         pic.textChars.capacity() * 2 + pic.groups.capacity() * sizeof(TPicGroup);
}
