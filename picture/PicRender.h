// Draws a picture through a canvas that a face (or the SVG writer)
// implements: pens per group, lines in batches, curves flattened in pixels,
// symbols for points and marks. Only what a canvas does differently lives in
// the canvas; the shapes, the widths and the level of detail live here, so
// every face shows the same picture.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "picture/PicView.h"
#include "picture/Picture.h"
#include "transfer/SxfWidth.h"

struct TPicPen {
  int row = 0;  // -1: the faint layer of every row not chosen
  TPicRgb rgb = 0;
  double widthPx = 1.0;  // 1: the thinnest line the canvas draws
  bool faint = false;
};

// Coordinates are pixels. entities is what a call stands for in the tally
// of the group's row.
class TPicCanvas {
 public:
  virtual ~TPicCanvas() = default;
  virtual void BeginGroup(const TPicGroup& group, const TPicPen& pen) = 0;
  // Separate lines: p[0]-p[1], p[2]-p[3], ...
  virtual void Lines(const TPicPt* p, std::size_t nPts, std::uint32_t entities) = 0;
  virtual void Polyline(const TPicPt* p, std::size_t n, bool closed, std::uint32_t entities) = 0;
  virtual void Polygon(const TPicPt* p, std::size_t n, std::uint32_t entities) = 0;
  // Filled squares of side sizePx centred on the points.
  virtual void Dots(const TPicPt* p, std::size_t n, double sizePx, std::uint32_t entities) = 0;
  // A text tall enough to read, in its box (baseline p[0]-p[1], top
  // p[3]-p[2]); the outline unless the canvas can write the text.
  virtual void Text(const TPicPt* box, std::u16string_view /*text*/) { Polyline(box, 4, true, 0); }
  virtual void EndGroup() {}

  // Starts painting from the front where the canvas can (true): a pixel
  // once painted keeps its colour, so the groups may come front first.
  // Else each call paints over what is there.
  virtual bool FromFront() { return false; }
  // Every pixel within reach of the lines p (as a polyline) is painted.
  virtual bool Covered(const TPicPt* /*p*/, std::size_t /*n*/, bool /*closed*/, double /*reach*/) {
    return false;
  }
  // Every pixel of the box is painted.
  virtual bool CoveredBox(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {
    return false;
  }
};

inline constexpr TPicRgb kPicBackground = 0xFFFFFF;

struct TPicStyle {
  TSxfTable widths = AllWidths(-1);      // the table's widths; -1 keeps the entities' own
  TPicRows selected = TPicRows().set();  // rows in their colour and width; others faint
  TPicRgb background = kPicBackground;
  TPicRgb faintLine = 0xC8C8C8;  // every row not chosen, in one colour
  TPicRgb faintFill = 0xEDEDED;
  double pxPerMm = 10.0;  // pixels per millimetre of line width
  double maxPenPx = 40.0;
  double tolerance = 0.25;  // largest distance of a flattened curve from the true one, pixels
  // Cull what is outside, draw what is under a pixel as one dot (one per
  // cell of the pen's size), leave out thin lines whose pixels their pen
  // has painted already.
  bool lod = true;
  // Texts lower than this are only their box: no one reads them, and laying
  // them out costs more than everything else on the screen.
  double textPx = 7.0;

  static TSxfTable AllWidths(int w) {
    TSxfTable t;
    t.fill(w);
    return t;
  }
};

// The width a group is drawn with, 1/100 mm: the table's for its row when
// that is 0 or more, else the entities' own. 0 is the standard width.
int GroupWidth(const TPicGroup& g, const TSxfTable& widths);
// The pen's pixels for a width in 1/100 mm: the standard width is the
// thinnest line, others in proportion to their millimetres.
double PenPixels(int wid, const TPicStyle& style);

struct TPicStats {
  std::uint64_t items = 0;    // looked at
  std::uint64_t drawn = 0;    // drawn as their shape
  std::uint64_t dots = 0;     // drawn as one dot, being under a pixel
  std::uint64_t culled = 0;   // outside the window
  std::uint64_t covered = 0;  // on pixels that its pen had painted already
  std::uint64_t hidden = 0;   // under what lies in front of it
};

// What one render draws. A picture kept in layers draws every row faint
// once, then the chosen rows over a copy of it; a pan draws only the strip
// that came into view.
enum class TPicLayer : std::uint8_t {
  Whole,   // the rows not chosen faint, the chosen ones over them
  Faint,   // every row faint
  Chosen,  // the chosen rows alone
  Both,    // every row faint, the chosen ones over them: both layers at once
};

struct TPicPass {
  TPicLayer layer = TPicLayer::Whole;
  // The pixels to draw, within the window; empty: the whole window.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The items that may meet them, ascending (from TPicIndex); null: all.
  const std::vector<std::uint32_t>* items = nullptr;
  // From the front, now and then: the items that may paint within reach
  // (pixels) of what is not painted yet, and every mark (whose symbol may
  // reach further), ascending; the render looks only at those from then on
  // (null: as before).
  std::function<const std::vector<std::uint32_t>*(double reach)> under;
  // The render gives up as soon as *cancel differs from generation.
  const std::atomic<std::uint64_t>* cancel = nullptr;
  std::uint64_t generation = 0;
};

// Keeps its buffers from one render to the next, so a redraw allocates
// nothing once the first has run.
class TPicRenderer {
 public:
  TPicStats Render(const TPicture& pic, const TPicView& view, const TPicStyle& style,
                   TPicCanvas& canvas, const TPicPass& pass = {});
  // Leaves out of items those that paint nothing into the pass's pixels
  // under view and style (lines by their segments, the rest by their box):
  // what the index hands out for a strip, looked at once for both layers.
  void KeepNear(const TPicture& pic, const TPicView& view, const TPicStyle& style,
                const TPicPass& pass, std::vector<std::uint32_t>& items);
  // KeepNear's test one item at a time: BeginNear, then Near for each.
  void BeginNear(const TPicture& pic, const TPicView& view, const TPicStyle& style,
                 const TPicPass& pass);
  bool Near(const TPicture& pic, const TPicItem& it) const;
  // How far from the pass's pixels KeepNear may keep an item under style:
  // what the index must hand out around them.
  static double NearReach(const TPicture& pic, const TPicStyle& style);
  // As NearReach, marks' symbols aside: what the pens alone may reach.
  static double PenReach(const TPicture& pic, const TPicStyle& style);
  // How far a mark's symbol reaches about its point.
  static double SymbolReach();
  // As PenReach, for the faint layer.
  static double FaintReach();
  // The last render gave up, being cancelled.
  bool Cancelled() const { return cancelled_; }
  // What its buffers hold, the stamp grid most.
  std::size_t Bytes() const {
    return stamp_.capacity() + reachPx_.capacity() * sizeof(double) +
           (pts_.capacity() + clip_.capacity() + segs_.capacity() + dots_.capacity() +
            points_.capacity()) *
               sizeof(TPicPt);
  }

 private:
  bool Drawn(const TPicGroup& g) const;  // in this pass, in colour
  bool Faint(const TPicGroup& g) const;  // in this pass, faint
  bool Stop();
  // A text of this pass is tall enough for its glyphs, which a face writes
  // over whatever is there: no painting from the front then.
  bool Readable(const TPicture& pic) const;
  void RenderFaint(const TPicture& pic, TPicTier tier);
  void RenderChosen(const TPicture& pic);
  void GroupItems(const TPicture& pic, const TPicGroup& g);  // every item of g, in order
  // Items of ascending numbers, in groups at and after group at.
  void ChosenRun(const TPicture& pic, const std::uint32_t* first, const std::uint32_t* last,
                 std::size_t at = 0);
  // Everything the item paints lies under what is in front of it already.
  bool Hidden(const TPicPt* p, std::size_t n, bool closed);
  bool HiddenBox();
  void BeginPen(const TPicGroup& g);
  void SetPen(double widthPx);
  void NewStamp();
  // Marks the cells of the polyline in the stamp grid; false when every one
  // was marked already, so drawing it would change nothing.
  bool Fresh(const TPicPt* p, std::size_t n, bool closed);
  void Item(const TPicture& pic, const TPicItem& it);
  void RunItem(const TPicture& pic, const TPicItem& it);
  void PolygonItem(const TPicture& pic, const TPicItem& it);
  void CurveItem(const TPicture& pic, const TPicItem& it);
  void MarkItem(const TPicture& pic, const TPicItem& it);
  void TextItem(const TPicture& pic, const TPicItem& it);

  // Pixels of the curve's arc (and of its fill's closing) into pts_.
  void FlattenCurve(const TPicCurve& c, double r, bool reverse);
  void TransformInto(const TPicture& pic, std::uint32_t first, std::uint32_t n);
  bool Outside() const;  // box_ misses the window
  bool Misses();         // no line of pts_ comes near the pass's pixels: culled
  bool Inside() const;   // box_ lies within the window's margin
  bool Tiny() const;     // box_ within one pixel or the pen's width
  bool OnScreen(const TPicItem& it);
  // Marks the cell of a dot at (x, y); true when one was there already.
  bool DotCell(double x, double y);
  void Dot(double x, double y, bool point);
  void AddSegment(TPicPt a, TPicPt b);
  void FillClipped(std::uint32_t entities);
  void Flush();

  TPicCanvas* canvas_ = nullptr;
  const TPicView* view_ = nullptr;
  const TPicStyle* style_ = nullptr;
  TPicPass pass_;
  double ax1_ = 0.0, ay1_ = 0.0, ax2_ = 0.0, ay2_ = 0.0;  // the pass's pixels
  std::uint32_t tick_ = 0;
  bool cancelled_ = false;
  bool front_ = false;  // the groups front first, onto a canvas that keeps what it painted
  TPicStats stats_;
  double penPx_ = 1.0;
  bool stamped_ = false;          // the pen's lines are left out where it has painted
  double cell_ = 1.0;             // the side of a dot's cell in the stamp grid
  double cellX_ = 0, cellY_ = 0;  // where the cells start, in pixels
  double margin_ = 0.0;
  struct {
    double x1, y1, x2, y2;
  } box_{}, grid_{};             // the item's pixels; the stamp cells that the pass may paint
  std::vector<double> reachPx_;  // KeepNear's, by group
  struct {
    bool lod = true;
    double s = 1.0, ox = 0.0, oy = 0.0;  // drawing to pixels
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  } near_;                    // BeginNear's
  std::vector<TPicPt> pts_;   // the item in pixels
  std::vector<TPicPt> clip_;  // scratch of the polygon clip
  std::vector<TPicPt> segs_;  // pending separate lines
  std::uint32_t segEntities_ = 0;
  std::vector<TPicPt> dots_;  // pending dots under a pixel
  std::uint32_t dotEntities_ = 0;
  std::vector<TPicPt> points_;  // pending point symbols
  std::uint32_t pointEntities_ = 0;
  // What a pen has painted since its group began: a thin pen's pixels, a
  // wide pen's dots per cell of its size.
  // A byte each, so that the grid stays in the cache: the look-ups along
  // the lines are most of a render's time otherwise.
  std::vector<std::uint8_t> stamp_;
  // The stamp of cell (cx - 2, cy - 2): two cells more on every side.
  std::uint8_t& Stamp(std::size_t cx, std::size_t cy) {
    return stamp_[cy * (static_cast<std::size_t>(stampW_) + 4) + cx];
  }
  std::uint8_t stampNow_ = 0;
  int stampW_ = 0, stampH_ = 0;
};
