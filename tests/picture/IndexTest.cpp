// The index of a picture and the layers kept from frame to frame: what a
// part of the view is drawn from must be all that shows in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/PicClip.h"
#include "picture/PicIndex.h"
#include "picture/PicLayers.h"
#include "picture/PicTestSupport.h"
#include "support/Inspector.h"

namespace {

// A drawing of many short lines spread over 0..1000, so the finest cells
// are small, and long lines and a polyline across it whose ends lie far
// from the middle.
void Drawing(TJGdata& jg) {
  TJGdataInspector in(jg);
  in.ParseLine(u"lc101");
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (x >= 15 && x < 25 && y >= 15 && y < 25) continue;  // nothing short in the middle
      in.ParseLine(pictest::LineText(x * 25, y * 25, x * 25 + 3, y * 25 + 2));
    }
  }
  in.ParseLine(u"lc102");
  in.ParseLine(u"0 0 1000 1000");      // through the middle, corner to corner
  in.ParseLine(u"0 1000 1000 0");      // the other diagonal
  in.ParseLine(u"-300 510 1300 490");  // beyond the rest on both sides
  in.ParseLine(u"lc103");
  in.ParseLine(u"pl");
  in.ParseLine(u"0 400 1000 450");
  in.ParseLine(u"1000 450 0 600");
  in.ParseLine(u"#");
}

bool Meets(const TPicture& pic, const TPicItem& it, const TPicBox& box) {
  for (std::uint32_t k = 0; k + 1 < it.n; ++k) {
    TPicPt a = pic.pts[it.first + k], b = pic.pts[it.first + k + 1];
    if (ClipToBox(a, b, box.x1, box.y1, box.x2, box.y2)) return true;
  }
  return false;
}

TEST(PicIndex, EveryLineThatMeetsTheBoxOnceAndFewWhereOnlyLongLinesPass) {
  TJGdata jg;
  Drawing(jg);
  const TPicture pic = BuildPicture(jg);
  const TPicIndex index(pic);
  const std::size_t n = pic.ItemCount();
  struct {
    TPicBox box;
    std::size_t atMost;  // items handed out
  } cases[] = {
      {{495, 495, 505, 505}, 16},    // the middle: both diagonals and the long line
      {{440, 555, 445, 560}, 16},    // on the second diagonal and the polyline, far from ends
      {{470, 420, 471, 421}, 16},    // nothing at all
      {{-250, 500, -240, 520}, 16},  // the long line's end, outside everything else
      {{0, 0, 1000, 1000}, n},       // everything
      {{100, 100, 160, 130}, n / 4}  // a corner of short lines
  };
  std::vector<std::uint32_t> out;
  for (const auto& c : cases) {
    ASSERT_TRUE(index.Query(c.box, SIZE_MAX, out));
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
    EXPECT_EQ(std::adjacent_find(out.begin(), out.end()), out.end()) << "handed out twice";
    EXPECT_LE(out.size(), c.atMost) << c.box.x1 << "," << c.box.y1;
    for (std::uint32_t i = 0; i < n; ++i) {
      if (Meets(pic, pic.Item(i), c.box)) {
        EXPECT_TRUE(std::binary_search(out.begin(), out.end(), i))
            << "item " << i << " missing at " << c.box.x1 << "," << c.box.y1;
      }
    }
  }
  EXPECT_FALSE(index.Query({0, 0, 1000, 1000}, n / 2, out));
  EXPECT_TRUE(out.empty());
}

// Item numbers far apart in one cell: a row of 100000 short lines, then
// a few lines of another row among them, numbered after all of those, and
// a long line of a third.
TEST(PicIndex, ItemsNumberedFarApartInOneCellAreAllHandedOut) {
  TJGdata jg;
  TJGdataInspector in(jg);
  in.ParseLine(u"lc101");
  for (int k = 0; k < 100000; ++k) {
    const int x = k % 400 * 5, y = k / 400 * 5;
    in.ParseLine(pictest::LineText(x, y, x + 2, y + 1));
  }
  in.ParseLine(u"lc102");
  in.ParseLine(u"3 3 4 4");
  in.ParseLine(u"1001 601 1002 602");
  in.ParseLine(u"1996 1246 1997 1247");
  in.ParseLine(u"lc103");
  in.ParseLine(u"0 1250 2000 0");
  const TPicture pic = BuildPicture(jg);
  const TPicIndex index(pic);
  const std::size_t n = pic.ItemCount();
  std::vector<std::uint32_t> out;
  for (const TPicBox box : {TPicBox{2, 2, 6, 6}, TPicBox{1000, 600, 1003, 603},
                            TPicBox{1995, 1245, 2000, 1250}, TPicBox{990, 600, 1010, 640}}) {
    ASSERT_TRUE(index.Query(box, SIZE_MAX, out));
    for (std::uint32_t i = 0; i < n; ++i) {
      if (Meets(pic, pic.Item(i), box)) {
        EXPECT_TRUE(std::binary_search(out.begin(), out.end(), i))
            << "item " << i << " missing at " << box.x1 << "," << box.y1;
      }
    }
    for (const std::uint32_t i : out) ASSERT_LT(i, n);
  }
}

TPicRgb At(const TPicRaster& r, int x, int y) { return r.Row(y)[x] & 0xFFFFFFu; }

// The pixels of layers brought to view from scratch.
TPicRaster Fresh(const TPicture& pic, const TPicIndex& index, const TPicView& view,
                 const TPicStyle& style) {
  TPicLayers layers(pic, index);
  EXPECT_TRUE(layers.Update(view, style));
  return layers.Pixels();
}

void ExpectSamePixels(const TPicRaster& a, const TPicRaster& b, const char* what) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  int differ = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) differ += At(a, x, y) != At(b, x, y);
  }
  EXPECT_EQ(differ, 0) << what;
}

TEST(PicLayers, LongLineCrossingAZoomedInViewIsDrawnAsAWholeRenderDrawsIt) {
  TJGdata jg;
  Drawing(jg);
  const TPicture pic = BuildPicture(jg);
  const TPicIndex index(pic);
  TPicStyle style;
  style.selected.reset().set(2);
  TPicView view;
  view.width = 120;
  view.height = 80;
  view.scale = 8.0;  // 15 x 10 units about (450, 550): no end of any line in view
  view.cx = 450.0;
  view.cy = 550.0;
  const TPicRaster pixels = Fresh(pic, index, view, style);
  // The second diagonal passes through the centre.
  EXPECT_NE(At(pixels, 60, 40), style.background & 0xFFFFFFu);
  TPicRaster whole;
  whole.Resize(view.width, view.height);
  whole.Fill(whole.Whole(), style.background);
  TPicRasterCanvas canvas(whole, whole.Whole());
  TPicRenderer().Render(pic, view, style, canvas);
  ExpectSamePixels(pixels, whole, "indexed against every item");
}

TEST(PicLayers, PanDrawsTheStripsAsAFullRedrawWould) {
  TJGdata jg;
  Drawing(jg);
  TJGdataInspector in(jg);
  in.ParseLine(u"lc104");
  in.ParseLine(u"ci 500 520 30");
  in.ParseLine(u"lc10 255");
  in.ParseLine(u"sl 420 470 480 470 450 500");
  const TPicture pic = BuildPicture(jg);
  const TPicIndex index(pic);
  TPicStyle style;
  style.selected.reset().set(2).set(4);
  TPicView start;
  start.width = 160;
  start.height = 100;
  start.scale = 2.0;
  start.cx = 500.0;
  start.cy = 500.0;
  struct {
    double dx, dy;
  } pans[] = {{20, 0}, {-20, 7}, {0, -33}, {13, 41}, {-150, 90}, {2.5, 0}};
  for (const auto& p : pans) {
    TPicLayers layers(pic, index);
    ASSERT_TRUE(layers.Update(start, style));
    TPicView moved = start;
    for (int k = 0; k < 3; ++k) {
      moved.PanBy(p.dx, p.dy);
      ASSERT_TRUE(layers.Update(moved, style));
    }
    const std::string what = "pan " + std::to_string(p.dx) + "," + std::to_string(p.dy);
    ExpectSamePixels(layers.Pixels(), Fresh(pic, index, moved, style), what.c_str());
  }
}

// Beyond both edges of the strip a pan uncovers, and off its ends: a wide
// pen's line, a mark's symbol and a point's square whose anchors lie
// outside the strip but which paint into it.
TEST(PicLayers, PanDrawsWhatPaintsIntoTheStripFromOutsideIt) {
  struct {
    const char* what;
    TSxfTable widths;
    bool chosen;
  } styles[] = {
      {"the entities' widths", TPicStyle::AllWidths(-1), true},
      {"every row faint", TPicStyle::AllWidths(-1), false},
  };
  struct {
    int dx, dy;
  } pans[] = {{-20, 0}, {20, 0}, {0, -20}, {0, 20}};
  for (const auto& st : styles) {
    for (const auto& p : pans) {
      TPicView start;
      start.width = 160;
      start.height = 100;
      start.scale = 2.0;
      start.cx = 500.0;
      start.cy = 500.0;
      TPicView moved = start;
      moved.PanBy(p.dx, p.dy);
      // The strip: along its length (u) and across it (v), in pixels.
      const bool across = p.dx != 0;
      const int len = across ? start.height : start.width;
      const int lo = p.dx + p.dy > 0 ? 0 : (across ? start.width : start.height) - 20;
      auto at = [&](double u, double v) {
        const TPicPt d = across ? moved.ToDrawing(v, u) : moved.ToDrawing(u, v);
        return std::to_string(d.x) + " " + std::to_string(d.y);
      };
      TJGdata jg;
      TJGdataInspector in(jg);
      auto line = [&](const std::string& s) { in.ParseLine(std::u16string(s.begin(), s.end())); };
      for (const double edge : {static_cast<double>(lo), lo + 20.0}) {
        const double out = edge == lo ? -1.0 : 1.0;  // away from the strip
        line("lc101");
        line("lw140");  // 14 pixels: 7 on either side of the line
        line(at(0.1 * len, edge + out * 5.0) + " " + at(0.4 * len, edge + out * 5.0));
        line("pn106");
        line("lw0");
        line("pt " + at(0.6 * len, edge + out * 10.0) + " 4 0 1");  // a circle of 16 pixels
        line("pn105");
        line("pt " + at(0.85 * len, edge + out * 0.8));
      }
      // Off both ends of the strip, along it.
      line("lc102");
      line("lw140");
      line(at(-5.0, lo + 5.0) + " " + at(-5.0, lo + 15.0));
      line(at(len + 5.0, lo + 5.0) + " " + at(len + 5.0, lo + 15.0));
      const TPicture pic = BuildPicture(jg);
      const TPicIndex index(pic);
      TPicStyle style;
      style.widths = st.widths;
      if (!st.chosen) style.selected.reset();
      TPicLayers layers(pic, index);
      ASSERT_TRUE(layers.Update(start, style));
      ASSERT_TRUE(layers.Update(moved, style));
      const std::string what =
          std::string(st.what) + ", pan " + std::to_string(p.dx) + "," + std::to_string(p.dy);
      const TPicRaster fresh = Fresh(pic, index, moved, style);
      int painted = 0;
      for (int v = lo; v < lo + 20; ++v) {
        for (int u = 0; u < len; ++u) {
          painted += (across ? At(fresh, v, u) : At(fresh, u, v)) != (style.background & 0xFFFFFFu);
        }
      }
      EXPECT_GT(painted, 0) << what << ": nothing reaches into the strip";
      ExpectSamePixels(layers.Pixels(), fresh, what.c_str());
    }
  }
}

// Wide pens over many crossing, parallel and tiny lines: what a pen has
// painted already decides nothing that a pan could change, so after one
// pan or several the pixels are those of a fresh redraw.
TEST(PicLayers, PansWithTheWidestPensEqualAFreshRedraw) {
  TJGdata jg;
  TJGdataInspector in(jg);
  auto line = [&](double x1, double y1, double x2, double y2) {
    in.ParseLine(pictest::LineText(x1, y1, x2, y2));
  };
  std::uint32_t seed = 12345;
  auto next = [&seed](double lo, double hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<double>(seed >> 8) / 16777216.0;
  };
  for (const char16_t* colour : {u"lc101", u"lc102", u"lc103"}) {
    in.ParseLine(colour);
    for (int k = 0; k < 150; ++k) {
      const double x = next(380, 620), y = next(400, 600), a = next(0, 6.3), l = next(2, 60);
      line(x, y, x + l * std::cos(a), y + l * std::sin(a));
      // Beside it, 4 pixels off: the two share most of their pixels.
      line(x + 2.0 * std::sin(a), y - 2.0 * std::cos(a), x + l * std::cos(a) + 2.0 * std::sin(a),
           y + l * std::sin(a) - 2.0 * std::cos(a));
    }
    for (int k = 0; k < 60; ++k) {  // under the pen's width: drawn as blots
      const double x = next(380, 620), y = next(400, 600);
      line(x, y, x + next(-3, 3), y + next(-3, 3));
    }
  }
  in.ParseLine(u"ci 500 500 27");
  in.ParseLine(u"pl");
  in.ParseLine(u"440 470 560 480");
  in.ParseLine(u"560 480 470 530");
  in.ParseLine(u"#");
  const TPicture pic = BuildPicture(jg);
  const TPicIndex index(pic);
  struct {
    int dx, dy, times;
  } pans[] = {{7, 0, 1}, {0, -9, 1}, {-13, 5, 1}, {31, -17, 1}, {5, 3, 4}, {-11, 0, 6}, {3, 22, 3}};
  for (const int wid : {0, 50, 200, 400}) {  // 2.0 mm: 20 pixels; 4.0 mm: the widest pen
    for (const bool all : {true, false}) {
      TPicStyle style;
      style.widths = TPicStyle::AllWidths(wid);
      if (!all) style.selected.reset().set(1).set(3);
      TPicView start;
      start.width = 200;
      start.height = 150;
      start.scale = 2.0;
      start.cx = 500.0;
      start.cy = 500.0;
      for (const auto& p : pans) {
        TPicLayers layers(pic, index);
        ASSERT_TRUE(layers.Update(start, style));
        TPicView moved = start;
        for (int k = 0; k < p.times; ++k) {
          moved.PanBy(p.dx, p.dy);
          ASSERT_TRUE(layers.Update(moved, style));
        }
        const std::string what = "width " + std::to_string(wid) + (all ? " all" : " some") +
                                 ", pan " + std::to_string(p.dx) + "," + std::to_string(p.dy) +
                                 " x" + std::to_string(p.times);
        ExpectSamePixels(layers.Pixels(), Fresh(pic, index, moved, style), what.c_str());
      }
    }
  }
}

}  // namespace
