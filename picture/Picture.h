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
struct TPicGroup {
  int row = 0;
  TPicRgb rgb = 0;
  int wid = 0;  // the entities' own width, 1/100 mm
  TPicTier tier = TPicTier::Stroke;
  std::uint32_t begin = 0, end = 0;  // items[begin .. end)
  std::uint32_t entities = 0;        // sum of the items' Entities()
};

struct TPicture {
  std::vector<TPicGroup> groups;  // ordered by row, colour, tier, width
  std::vector<TPicItem> items;    // by group, each group in file order
  TPicPts pts;
  std::vector<TPicCurve> curves;
  std::vector<TPicMark> marks;
  std::vector<std::u16string_view> texts;  // views into the document's texts, or textStore
  TPicBox box;                             // of all geometry, marks and texts included
  // The texts of a picture built in batches (TPicBuild), whose documents go.
  std::vector<std::vector<char16_t>> textStore;
};

// How the picture keeps its points. Compact puts them on the lattice when
// the drawing's typical item spans at least 2^16 steps, else keeps them
// exact (a stray entity far away makes the steps too coarse).
enum class TPicPrecision : std::uint8_t { Exact, Compact };

// The picture of jg. Texts refer to jg's strings: jg must outlive it. Once
// *stop is set the build gives up, leaving the picture unfinished.
TPicture BuildPicture(const TJGdata& jg, const std::atomic<bool>* stop = nullptr,
                      TPicPrecision precision = TPicPrecision::Exact);

// The same picture built from a file read a batch of entities at a time,
// for a run that keeps no records: each Add takes a document that holds the
// next entities of the file (their texts are copied, as it goes), Finish
// gives the picture of them all, as BuildPicture of the whole would.
class TPicBuild {
 public:
  explicit TPicBuild(TPicPrecision precision = TPicPrecision::Exact);
  ~TPicBuild();
  TPicBuild(const TPicBuild&) = delete;
  TPicBuild& operator=(const TPicBuild&) = delete;
  void Add(const TJGdata& batch);
  TPicture Finish();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// A set of width-table rows, index 1..256 (index 0: the items of no row).
using TPicRows = std::bitset<257>;

// The box of the items in the rows of rows.
TPicBox RowsBox(const TPicture& pic, const TPicRows& rows);

// The box that one item covers in drawing coordinates (a mark's position).
TPicBox ItemBox(const TPicture& pic, const TPicItem& it);

// The memory the picture holds (the document's texts it refers to aside).
std::size_t PictureBytes(const TPicture& pic);
