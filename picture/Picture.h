// The picture of a transfer-file document: every drawable entity as a
// primitive in drawing coordinates, grouped by pen (width-table row, display
// colour, the entity's own width). Built once per document; a width or a
// selection change needs no rebuild, only a new render (PicRender.h).
#pragma once

#include <atomic>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "picture/PicColour.h"

class TJGdata;

struct TPicPt {
  double x = 0.0;
  double y = 0.0;
};

struct TPicBox {
  double x1 = 0.0, y1 = 0.0, x2 = -1.0, y2 = -1.0;  // empty while x2 < x1
  bool Empty() const { return x2 < x1; }
  void Add(double x, double y);
  void Add(const TPicBox& b);
};

// The picture's points: exact, or in half the memory as steps of a lattice
// of 2^32 steps across the box. On the lattice equal points stay equal and
// every point lies within half a step of its place, so a view that keeps a
// step under 1/8 pixel (MaxScale) shows what the exact points would.
class TPicPts {
 public:
  TPicPt operator[](std::size_t k) const {
    if (steps_.empty()) return exact_[k];
    const TStep q = steps_[k];
    if (q.x == kNone) return {NAN, NAN};
    return {ox_ + q.x * step_, oy_ + q.y * step_};
  }
  std::size_t size() const { return steps_.empty() ? exact_.size() : steps_.size(); }
  std::size_t Bytes() const {
    return exact_.capacity() * sizeof(TPicPt) + steps_.capacity() * sizeof(TStep);
  }
  bool OnLattice() const { return lattice_; }
  // The largest scale (pixels per unit) at which a step stays under 1/8 pixel.
  double MaxScale() const { return lattice_ && step_ > 0.0 ? 0.125 / step_ : HUGE_VAL; }

  // Made by the build: n points to come, on the lattice over box or exact.
  void Start(std::size_t n, const TPicBox& box, bool lattice);
  void Append(const TPicPt* p, std::size_t n);
  // A part of another picture's points: emptied, kept as those are, then
  // n of them from first appended as they are kept.
  void ClearLike(const TPicPts& from);
  void AppendFrom(const TPicPts& from, std::size_t first, std::size_t n) {
    if (lattice_) {
      steps_.insert(steps_.end(), from.steps_.begin() + static_cast<std::ptrdiff_t>(first),
                    from.steps_.begin() + static_cast<std::ptrdiff_t>(first + n));
    } else {
      exact_.insert(exact_.end(), from.exact_.begin() + static_cast<std::ptrdiff_t>(first),
                    from.exact_.begin() + static_cast<std::ptrdiff_t>(first + n));
    }
  }
  // Where point k is kept, to fetch it ahead.
  const void* Address(std::size_t k) const {
    return steps_.empty() ? static_cast<const void*>(&exact_[k]) : &steps_[k];
  }
  // The lattice's step over box.
  static double LatticeStep(const TPicBox& box);

 private:
  friend class TPicCurves;  // whose centres lie on the same lattice
  // v's step from o, inv the steps per unit.
  static std::int32_t Step(double v, double o, double inv);
  static constexpr double kMost = 2147483646.0;  // steps either side of the centre
  struct TStep {
    std::int32_t x = 0, y = 0;
  };
  static constexpr std::int32_t kNone = INT32_MIN;  // not finite
  std::vector<TPicPt> exact_;
  std::vector<TStep> steps_;
  bool lattice_ = false;
  double ox_ = 0.0, oy_ = 0.0, step_ = 0.0;
};

enum class TPicShape : std::uint32_t {
  Run,        // pts[first .. first + n): a line (n = 2) or a polyline run of n - 1 lines
  Polygon,    // pts[first .. first + n), filled
  Curve,      // curves[first], stroked
  CurveFill,  // curves[first], filled (sector, segment, whole ellipse or ring)
  Point,      // pts[first]
  Mark,       // pts[first] with marks[n]
  Text,       // pts[first .. first + 4): the box, baseline first; texts[n]
};

// How a filled curve closes.
enum class TPicFill : std::uint8_t { None, Sector, Segment, Ring };

// An elliptic arc: the point at angle t (radians) is the centre plus the
// vector (r cos t, r ratio sin t) turned by tilt. A negative ratio mirrors
// the ellipse, which runs the arc the other way round. Angles are the
// parameter of the ellipse, as the entity holds them (degrees there).
struct TPicCurve {
  double cx = 0.0, cy = 0.0, r = 0.0, ratio = 1.0, tilt = 0.0;
  double t0 = 0.0, sweep = 0.0;  // sweep > 0; 2 pi for a whole ellipse
  double rIn = 0.0;              // inner radius of a ring
  TPicFill fill = TPicFill::None;
  double hx = 0.0, hy = 0.0;  // half the box of the whole ellipse, set by Measure
  void Measure();
  TPicPt At(double t) const;
  TPicBox Box() const;
};

// The picture's curves: as they are, or with their centre on the points'
// lattice and the box of the whole ellipse worked out when asked, in less
// than two thirds of the memory. Centres move as points do; the rest is
// kept exact.
class TPicCurves {
 public:
  TPicCurve operator[](std::size_t k) const;
  std::size_t size() const { return lattice_ ? steps_.size() : exact_.size(); }
  std::size_t Bytes() const {
    return exact_.capacity() * sizeof(TPicCurve) + steps_.capacity() * sizeof(TStepCurve) +
           rIn_.capacity() * sizeof(double);
  }
  // Emptied, to hold n curves, on the lattice of pts when they are on one.
  void Start(std::size_t n, const TPicPts& pts);
  void ClearLike(const TPicCurves& from);
  void push_back(const TPicCurve& c);

 private:
  struct TStepCurve {
    std::int32_t cx = 0, cy = 0;
    double r = 0.0, ratio = 1.0, tilt = 0.0, t0 = 0.0, sweep = 0.0;
    std::uint32_t fill : 2 = 0;
    std::uint32_t ring : 30 = 0;  // rIn_[ring] for a ring
  };
  std::vector<TPicCurve> exact_;
  std::vector<TStepCurve> steps_;
  std::vector<double> rIn_;  // the inner radii of the rings
  bool lattice_ = false;
  double ox_ = 0.0, oy_ = 0.0, step_ = 0.0;
};

struct TPicMark {
  double size = 1.0;   // the mark's scale factor
  double angle = 0.0;  // radians
  int code = 0;
};

// Shape and group share a word: an item is most of a line's memory.
inline constexpr std::uint32_t kPicMaxGroups = 1u << 24;

struct TPicItem {
  TPicShape shape : 8 = TPicShape::Run;
  std::uint32_t group : 24 = 0;
  std::uint32_t first = 0;
  std::uint32_t n = 0;
  // The entities it stands for in the tally of its row.
  std::uint32_t Entities() const {
    return shape == TPicShape::Run ? n - 1 : shape == TPicShape::Text ? 0 : 1;
  }
};

static_assert(sizeof(TPicItem) == 12);

// Filled shapes first, so that lines stay visible on top of them.
enum class TPicTier : std::uint8_t { Fill, Stroke };

// One pen: everything drawn alike. row is the width-table row (1..256) of
// the kinds whose width the table changes, 0 for the rest (texts, solids,
// other colours, a dimension's text).
// Its items are numbered begin .. end: first its lines of two points, which
// have no item of their own (most of a drawing: their points alone), then
// the rest.
struct TPicGroup {
  int row = 0;
  TPicRgb rgb = 0;
  int wid = 0;  // the entities' own width, 1/100 mm
  TPicTier tier = TPicTier::Stroke;
  std::uint32_t begin = 0, end = 0;  // items begin .. end - 1
  std::uint32_t entities = 0;        // sum of the items' Entities()
  std::uint32_t lines = 0;           // items begin .. begin + lines - 1: two-point lines
  std::uint32_t linePts = 0;         // pts of the first line; the others follow
  std::uint32_t own = 0;             // the picture's own item of the first of the rest
};

// The picture's texts: each a span of the characters that one buffer
// holds (the picture's own, or another picture's for a part of it), kept as
// its place there rather than as a view, in half the memory.
class TPicTexts {
 public:
  std::u16string_view operator[](std::size_t k) const {
    const TSpan s = spans_[k];
    return {base_ + s.at, s.n};
  }
  std::size_t size() const { return spans_.size(); }
  void reserve(std::size_t n) { spans_.reserve(n); }
  std::size_t Bytes() const { return spans_.capacity() * sizeof(TSpan); }
  // Emptied; the texts to come lie in the characters from base on.
  void Clear(const char16_t* base) {
    spans_.clear();
    base_ = base;
  }
  void ClearLike(const TPicTexts& from) { Clear(from.base_); }
  // The same texts, wherever their characters lie.
  friend bool operator==(const TPicTexts& a, const TPicTexts& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
      if (a[k] != b[k]) return false;
    }
    return true;
  }
  // t lies within the characters given to Clear.
  void push_back(std::u16string_view t) {
    spans_.push_back(
        {static_cast<std::uint32_t>(t.data() - base_), static_cast<std::uint32_t>(t.size())});
  }

 private:
  struct TSpan {
    std::uint32_t at = 0, n = 0;
  };
  const char16_t* base_ = nullptr;
  std::vector<TSpan> spans_;
};

struct TPicture {
  TPicture() = default;
  TPicture(TPicture&&) = default;
  TPicture& operator=(TPicture&&) = default;
  TPicture(const TPicture&) = delete;  // texts would view the other's characters
  TPicture& operator=(const TPicture&) = delete;

  std::vector<TPicGroup> groups;  // ordered by row, colour, tier, width
  // The items that are not a group's two-point lines, by group, each group
  // in file order.
  std::vector<TPicItem> own;
  TPicPts pts;
  TPicCurves curves;
  std::vector<TPicMark> marks;
  TPicTexts texts;  // in textChars, or another picture's
  std::vector<char16_t> textChars;
  TPicBox box;  // of all geometry, marks and texts included

  // How many items there are, lines included.
  std::uint32_t ItemCount() const { return groups.empty() ? 0 : groups.back().end; }
  // Item i of group g.
  TPicItem Item(const TPicGroup& g, std::uint32_t i) const {
    const std::uint32_t k = i - g.begin;
    if (k < g.lines) {
      return TPicItem{TPicShape::Run,
                      static_cast<std::uint32_t>(&g - groups.data()) & (kPicMaxGroups - 1),
                      g.linePts + 2 * k, 2};
    }
    return own[g.own + (k - g.lines)];
  }
  // Item i, wherever it is (a search through the groups).
  TPicItem Item(std::uint32_t i) const;
  // The group of item i, from group *at on (items taken in ascending order
  // move *at along).
  const TPicGroup& GroupOf(std::uint32_t i, std::size_t& at) const {
    while (groups[at].end <= i) ++at;
    return groups[at];
  }
};

// How the picture keeps its points. Compact puts them on the lattice when
// the drawing's typical item spans at least 2^16 steps, else keeps them
// exact (a stray entity far away makes the steps too coarse).
enum class TPicPrecision : std::uint8_t { Exact, Compact };

// Builds a picture entity by entity in the file's order: the whole of a
// document, or the batches of a read that drops each batch once added. It
// keeps what it needs of them, texts included.
class TPicBuilder {
 public:
  explicit TPicBuilder(TPicPrecision precision = TPicPrecision::Exact);
  ~TPicBuilder();
  TPicBuilder(const TPicBuilder&) = delete;
  TPicBuilder& operator=(const TPicBuilder&) = delete;
  // The entities of jg's order list; colours from jg's table (one
  // document's batches share it). False once *stop is set: the rest is left.
  bool Add(const TJGdata& jg, const std::atomic<bool>* stop = nullptr);
  // The picture of everything added; the builder starts anew.
  TPicture Finish();

 private:
  class TBuilder;
  friend class TBuilder;
  bool compact_;
  std::unique_ptr<TBuilder> b_;
};

// The picture of jg, at once. Once *stop is set the build gives up: the
// picture is empty.
TPicture BuildPicture(const TJGdata& jg, const std::atomic<bool>* stop = nullptr,
                      TPicPrecision precision = TPicPrecision::Exact);

// A set of width-table rows, index 1..256 (index 0: the items of no row).
using TPicRows = std::bitset<257>;

// The box of the items in the rows of rows.
TPicBox RowsBox(const TPicture& pic, const TPicRows& rows);

// The box that one item covers in drawing coordinates (a mark's position).
TPicBox ItemBox(const TPicture& pic, const TPicItem& it);

// The memory the picture holds (the document's texts it refers to aside).
std::size_t PictureBytes(const TPicture& pic);
