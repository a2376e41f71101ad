// Painting from the front: the groups last first, onto pixels that keep the
// colour they took first, so that what lies under a full picture is left
// out. Whatever it leaves out, the pixels must be those of painting from
// the back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "picture/PicIndex.h"
#include "picture/PicLayers.h"
#include "picture/PicRaster.h"
#include "picture/PicTestSupport.h"

// Named: the test files are built as one unit.
namespace picfront {

TPicRgb At(const TPicRaster& r, int x, int y) { return r.Row(y)[x] & 0xFFFFFFu; }

int Differ(const TPicRaster& a, const TPicRaster& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int n = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) n += At(a, x, y) != At(b, x, y);
  }
  return n;
}

// One render of layer into a raster of the background, from the front when
// a cover is given.
TPicRaster Paint(const TPicture& pic, const TPicView& view, const TPicStyle& style, TPicLayer layer,
                 TPicCover* cover, TPicStats* stats = nullptr, TPicTextPainter* texts = nullptr) {
  TPicRaster r;
  r.Resize(view.width, view.height);
  r.Fill(r.Whole(), style.background);
  TPicRasterCanvas canvas(r, r.Whole(), texts, cover);
  TPicPass pass;
  pass.layer = layer;
  const TPicStats s = TPicRenderer().Render(pic, view, style, canvas, pass);
  if (stats != nullptr) *stats = s;
  return r;
}

// The frame as the layers make it from the back: every row faint, the
// chosen rows over them.
TPicRaster FaintThenChosen(const TPicture& pic, const TPicView& view, const TPicStyle& style) {
  TPicRaster r = Paint(pic, view, style, TPicLayer::Faint, nullptr);
  TPicRasterCanvas canvas(r, r.Whole());
  TPicPass pass;
  pass.layer = TPicLayer::Chosen;
  TPicRenderer().Render(pic, view, style, canvas, pass);
  return r;
}

// Rows 1 to 4 in many widths, crossing one another: wide lines over thin
// ones and thin over wide, a line that sticks out of a wider one by its
// square end, a polyline, arcs and circles, a solid and filled curves under
// lines and over them, points, marks, small texts (their boxes) and items
// under a pixel.
void Drawing(TJGdata& jg) {
  pictest::Parse(jg, {u"lw50",
                      u"lc101",
                      u"-90 -40 90 40",
                      u"-90 40 90 -40",
                      u"-60 0 60 0",
                      u"lw0",
                      u"lc102",
                      u"-95 -45 95 45",
                      u"0 -48 0 48",
                      u"-60 1 61 1",
                      u"lw35",
                      u"lc103",
                      u"-80 30 80 30",
                      u"-20 -45 -10 45",
                      u"ci 0 0 30",
                      u"ci 40 -20 12 0 180",
                      u"pl",
                      u"-70 -30 -40 -10",
                      u"-40 -10 -50 20",
                      u"#",
                      u"lw100",
                      u"lc104",
                      u"-85 -20 85 -25",
                      u"30 -45 33 45",
                      u"0.1 0.1 0.3 0.2",
                      u"lc10 255",
                      u"sl 10 10 40 10 25 35",
                      u"so 60 20 10 1 0 0 360 0",
                      u"lw25",
                      u"lc101",
                      u"-30 -30 30 30",
                      u"pn102",
                      u"pt -70 35",
                      u"pt 70 -35",
                      u"pn103",
                      u"pt 75 38 1 0 1",
                      u"pt -75 -38 2 0.5 3",
                      u"cn0 2 2 0 101",
                      u"ch -50 -40 10 0 \"ab",
                      u"ch 50 40 10 0 \"cd",
                      u"lc10 200",
                      u"sc 0 0 25 1 0 0 90 0"});
}

TPicView View(double scale, double cx = 0.0, double cy = 0.0) {
  TPicView v;
  v.width = 220;
  v.height = 120;
  v.scale = scale;
  v.cx = cx;
  v.cy = cy;
  return v;
}

// Level lines of an 8-pixel pen (at 8 pixels a unit), a pen apart so that
// no stamp cell holds two of one row: row 2 packed over a band of whole
// blocks, row 1 short within it and along its edge, row 3 across its
// middle.
void Packed(TJGdata& jg) {
  TJGdataInspector in(jg);
  in.ParseLine(u"lw80");
  auto lines = [&](const char16_t* row, int x, int y1, int y2) {
    in.ParseLine(row);
    for (int y = y1; y <= y2; ++y) {
      in.ParseLine(pictest::LineText(-x, y, x, y));
    }
  };
  lines(u"lc101", 5, -2, 2);
  // Its middle over the band's last full blocks, its edge a pixel past it.
  in.ParseLine(u"-5 -4.125 5 -4.125");
  lines(u"lc102", 10, -4, 4);
  lines(u"lc103", 12, 0, 0);
}

TEST(PicFront, PixelsAsFromTheBack) {
  TJGdata jg;
  Drawing(jg);
  const TPicture pic = BuildPicture(jg);
  TPicStyle all;
  TPicStyle some;
  some.selected.reset().set(1).set(3);
  some.widths[3] = 0;
  TPicStyle wide;
  wide.pxPerMm = 14.0;
  wide.widths[2] = 60;
  struct {
    const char* what;
    TPicView view;
    TPicStyle style;
  } cases[] = {
      {"all, 1:1", View(1.0), all},
      {"all, zoomed in off centre", View(2.5, 20.0, -10.0), all},
      {"rows 1 and 3, row 3 standard", View(1.0), some},
      {"wider pens, zoomed out", View(0.6), wide},
  };
  for (const auto& c : cases) {
    for (const TPicLayer layer : {TPicLayer::Whole, TPicLayer::Chosen, TPicLayer::Both}) {
      TPicStats back;
      const TPicRaster want = Paint(pic, c.view, c.style, layer, nullptr, &back);
      // The stamp of a pen is looked at after the cover, so it may leave
      // out other lines: here it leaves out none.
      ASSERT_EQ(back.covered, 0u) << c.what;
      TPicCover cover;
      const TPicRaster got = Paint(pic, c.view, c.style, layer, &cover);
      EXPECT_EQ(Differ(got, want), 0) << c.what << ", layer " << static_cast<int>(layer);
    }
    EXPECT_EQ(Differ(Paint(pic, c.view, c.style, TPicLayer::Both, nullptr),
                     FaintThenChosen(pic, c.view, c.style)),
              0)
        << c.what << ": both layers at once";
  }
}

TEST(PicFront, WhatLiesUnderIsLeftOutAndWhatShowsIsNot) {
  TJGdata jg;
  Packed(jg);
  const TPicture pic = BuildPicture(jg);
  TPicStyle style;
  style.pxPerMm = 10.0;  // lw80: 8 pixels
  for (const TPicLayer layer : {TPicLayer::Whole, TPicLayer::Chosen, TPicLayer::Both}) {
    TPicStats back, front;
    const TPicRaster want = Paint(pic, View(8.0), style, layer, nullptr, &back);
    ASSERT_EQ(back.covered, 0u);
    TPicCover cover;
    const TPicRaster got = Paint(pic, View(8.0), style, layer, &cover, &front);
    EXPECT_EQ(Differ(got, want), 0) << static_cast<int>(layer);
    // Row 1 under row 2, and with it the faint layer under row 1.
    EXPECT_GE(front.hidden, layer == TPicLayer::Both ? 10u : 5u) << static_cast<int>(layer);
    EXPECT_EQ(front.drawn + front.hidden, back.drawn) << static_cast<int>(layer);
  }
}

// A face writes a readable text's glyphs over what is there, whatever was
// painted first: with such a text in the pass nothing is painted from the
// front.
class TBoxTexts : public TPicTextPainter {
 public:
  void Text(TPicRaster& raster, const TPicArea& clip, const TPicPt* box, std::u16string_view,
            TPicRgb rgb) override {
    double x1 = box[0].x, x2 = box[0].x, y1 = box[0].y, y2 = box[0].y;
    for (int k = 1; k < 4; ++k) {
      x1 = std::min(x1, box[k].x), x2 = std::max(x2, box[k].x);
      y1 = std::min(y1, box[k].y), y2 = std::max(y2, box[k].y);
    }
    const TPicArea a{
        std::max(clip.x1, static_cast<int>(x1)), std::max(clip.y1, static_cast<int>(y1)),
        std::min(clip.x2, static_cast<int>(x2)), std::min(clip.y2, static_cast<int>(y2))};
    if (!a.Empty()) raster.Fill(a, rgb);
  }
};

TEST(PicFront, ReadableTextsArePaintedFromTheBack) {
  TJGdata jg;
  pictest::Parse(jg,
                 {u"cn0 3 3 0 101", u"ch -20 -5 40 0 \"text", u"lw50", u"lc102", u"-30 0 30 0"});
  const TPicture pic = BuildPicture(jg);
  TPicStyle style;
  TBoxTexts texts;
  for (const double scale : {1.0, 4.0}) {  // the text's box, then its glyphs
    const TPicView view = View(scale);
    const TPicRaster want = Paint(pic, view, style, TPicLayer::Whole, nullptr, nullptr, &texts);
    TPicCover cover;
    const TPicRaster got = Paint(pic, view, style, TPicLayer::Whole, &cover, nullptr, &texts);
    EXPECT_EQ(Differ(got, want), 0) << scale;
    // The line lies over the text.
    EXPECT_EQ(At(got, 110, 60), TPicRaster::Pixel(0x0000FF) & 0xFFFFFFu) << scale;
  }
}

TEST(PicFront, LayersWithEveryRowChosenDrawTheFaintOneOnlyOnceARowIsLeftOut) {
  TJGdata jg;
  Drawing(jg);
  const TPicture pic = BuildPicture(jg);
  const TPicIndex index(pic);
  TPicStyle all;
  TPicStyle some;
  some.selected.reset().set(2).set(4);
  TPicLayers layers(pic, index);
  const TPicView view = View(1.0);
  struct {
    const char* what;
    const TPicStyle& style;
    double panX, panY;
  } steps[] = {
      {"every row", all, 0, 0},
      {"panned: the strips drawn as both layers", all, 17, -9},
      {"rows 2 and 4: the faint layer now", some, 0, 0},
      {"every row again: over the faint layer", all, 0, 0},
  };
  TPicView at = view;
  for (const auto& s : steps) {
    at.PanBy(s.panX, s.panY);
    ASSERT_TRUE(layers.Update(at, s.style)) << s.what;
    EXPECT_EQ(Differ(layers.Pixels(), FaintThenChosen(pic, at, s.style)), 0) << s.what;
  }
}

}  // namespace picfront

namespace picfront {

// With every row chosen the faint layer is looked for only near blocks
// that the chosen rows left open: an item under full blocks whose paint
// reaches past them must still be found. Row 2's wide lines fill the
// blocks left of x = 104 (pixels, at 1:1) from the top; two points of
// row 1 share a stamp cell there (the cells lie on the drawing), so the
// chosen rows paint only the first (under the lines), and the faint layer
// shows the second's square, whose point lies a pixel short of the open
// blocks. Drawn whole, and in a strip that a pan brings into view.
TEST(PicFront, FaintItemsUnderFullBlocksThatPaintPastThemAreFound) {
  TJGdata jg;
  pictest::Parse(jg,
                 {u"lw80", u"pn101", u"pt -15.5 39.5", u"pt -8.4 39.5", u"lc102", u"-108 56 -12 56",
                  u"-108 48 -12 48", u"-108 40 -12 40", u"-108 32 -12 32", u"-108 24 -12 24"});
  // Far off, so many that a strip's items are gathered apart.
  TJGdataInspector in(jg);
  in.ParseLine(u"lc103");
  for (int k = 0; k < 200; ++k) in.ParseLine(pictest::LineText(1000 + k, 0, 1000 + k, 1));
  const TPicture pic = BuildPicture(jg);
  const TPicIndex index(pic);
  TPicStyle style;
  style.pxPerMm = 10.0;
  struct {
    const char* what;
    double fromX, toX;  // the view's centre before the pan and after
    int faintX;         // the second point's square, in pixels
  } cases[] = {
      {"drawn whole", -2.0, -2.0, 104},
      {"a pan to the left", -126.0, -106.0, 208},
      {"a pan to the right", 118.0, 38.0, 64},
  };
  for (const auto& c : cases) {
    TPicLayers layers(pic, index);
    ASSERT_TRUE(layers.Update(View(1.0, c.fromX), style)) << c.what;
    ASSERT_TRUE(layers.Update(View(1.0, c.toX), style)) << c.what;
    const TPicRaster want = FaintThenChosen(pic, View(1.0, c.toX), style);
    ASSERT_EQ(At(want, c.faintX, 20), TPicRaster::Pixel(style.faintLine) & 0xFFFFFFu) << c.what;
    EXPECT_EQ(Differ(layers.Pixels(), want), 0) << c.what;
  }
}

}  // namespace picfront

namespace picfront {

// The open rectangles are the blocks of 8 x 8 of the clip that hold a
// pixel not painted, each pixel in one at most: a block left out hides
// what shows there, one too many only costs time.
TEST(PicFront, OpenRectanglesAreTheBlocksNotFull) {
  struct {
    const char* what;
    TPicArea clip;
    std::vector<TPicPt> dots;  // squares of 8 pixels
  } cases[] = {
      {"nothing painted", {0, 0, 40, 24}, {}},
      {"a full band of blocks", {0, 0, 40, 24}, {{4, 12}, {12, 12}, {20, 12}, {28, 12}, {36, 12}}},
      {"full blocks in a column and a hole",
       {0, 0, 40, 24},
       {{12, 4}, {12, 12}, {12, 20}, {28, 4}, {28, 20}}},
      {"a clip off the blocks' edges", {3, 5, 37, 21}, {{12, 8}, {20, 8}, {12, 16}, {28, 16}}},
      {"a square off the blocks", {0, 0, 40, 24}, {{13, 13}}},
  };
  for (const auto& c : cases) {
    TPicRaster r;
    r.Resize(40, 24);
    r.Fill(r.Whole(), kPicBackground);
    TPicCover cover;
    TPicRasterCanvas canvas(r, c.clip, nullptr, &cover);
    ASSERT_TRUE(canvas.FromFront());
    canvas.BeginGroup(TPicGroup{}, TPicPen{1, 0x000000, 1.0, false});
    if (!c.dots.empty()) canvas.Dots(c.dots.data(), c.dots.size(), 8.0, 0);
    std::vector<TPicArea> open;
    cover.Open(open);
    for (int y = c.clip.y1; y < c.clip.y2; ++y) {
      for (int x = c.clip.x1; x < c.clip.x2; ++x) {
        bool full = true;
        for (int v = std::max(c.clip.y1, y / 8 * 8); v < std::min(c.clip.y2, y / 8 * 8 + 8); ++v) {
          for (int u = std::max(c.clip.x1, x / 8 * 8); u < std::min(c.clip.x2, x / 8 * 8 + 8);
               ++u) {
            full = full && At(r, u, v) != kPicBackground;
          }
        }
        const auto in = std::count_if(open.begin(), open.end(), [&](const TPicArea& a) {
          return x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2;
        });
        ASSERT_EQ(in, full ? 0 : 1) << c.what << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace picfront

namespace picfront {

// A line is hidden when every pixel within reach of it is painted, judged
// by blocks: here every block of 48 x 32 but the one at (32, 0) is full.
TEST(PicFront, CoverJudgesTheLinesNotTheirBox) {
  TPicRaster r;
  r.Resize(64, 32);
  r.Fill(r.Whole(), kPicBackground);
  TPicCover cover;
  TPicRasterCanvas canvas(r, r.Whole(), nullptr, &cover);
  ASSERT_TRUE(canvas.FromFront());
  canvas.BeginGroup(TPicGroup{}, TPicPen{1, 0x000000, 1.0, false});
  std::vector<TPicPt> dots;
  for (int y = 4; y < 32; y += 8) {
    for (int x = 4; x < 48; x += 8) {
      if (x != 36 || y != 4) dots.push_back({static_cast<double>(x), static_cast<double>(y)});
    }
  }
  canvas.Dots(dots.data(), dots.size(), 8.0, 0);
  struct {
    const char* what;
    std::vector<TPicPt> p;
    bool closed;
    bool full;
  } cases[] = {
      {"within full blocks", {{10, 10}, {30, 20}}, false, true},
      {"its reach into the open ones", {{30, 20}, {46.5, 20}}, false, false},
      {"ending in an open one", {{10, 20}, {50, 20}}, false, false},
      {"starting in one", {{50, 20}, {10, 20}}, false, false},
      {"its box over an open one, its lines not", {{8, 4}, {8, 28}, {38, 28}}, false, true},
      {"open, the side that would close it passes one", {{28, 4}, {28, 20}, {44, 12}}, false, true},
      {"closed by that side", {{28, 4}, {28, 20}, {44, 12}}, true, false},
      {"a point in full blocks", {{20, 20}}, false, true},
      {"a point by the open one", {{30, 4}}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cover.Full(c.p.data(), c.p.size(), c.closed, 2.0), c.full) << c.what;
  }
}

}  // namespace picfront

namespace picfront {

// Once the chosen rows have filled most blocks, the rest of them is looked
// for only near the blocks left open, as far as the widest pen reaches: a
// wide point under full blocks whose square reaches into the one open
// block must still be painted. From the front: row 3 fills the window but
// for the block at (104, 16), row 2's many small lines under it come next,
// row 1's point last.
TEST(PicFront, ChosenItemsUnderFullBlocksThatPaintPastThemAreFound) {
  TJGdata jg;
  TJGdataInspector in(jg);
  auto line = [&](double x1, double y1, double x2, double y2) {
    in.ParseLine(pictest::LineText(x1, y1, x2, y2));
  };
  // Pixels (x, y) of a 400 x 300 window at 1:1 are (x - 200, 150 - y).
  in.ParseLine(u"lw80");
  in.ParseLine(u"pn101");
  in.ParseLine(u"pt -99.5 129.5");
  in.ParseLine(u"lw0");
  in.ParseLine(u"lc102");
  for (int k = 0; k < 200; ++k) line(k - 180, 0, k - 180, 1);
  in.ParseLine(u"lw80");
  in.ParseLine(u"lc103");
  for (int y = 4; y < 304; y += 8) {
    if (y == 20) {
      line(-196, 130, -100, 130);
      line(-84, 130, 196, 130);
      continue;
    }
    line(-196, 150 - y, 196, 150 - y);
  }
  const TPicture pic = BuildPicture(jg);
  const TPicIndex index(pic);
  TPicStyle style;
  style.pxPerMm = 10.0;
  TPicView view;
  view.width = 400;
  view.height = 300;
  view.scale = 1.0;
  TPicLayers layers(pic, index);
  ASSERT_TRUE(layers.Update(view, style));
  const TPicRaster want = FaintThenChosen(pic, view, style);
  // The point's square shows there alone.
  ASSERT_NE(At(want, 104, 20), At(want, 100, 20));
  ASSERT_NE(At(want, 104, 20), kPicBackground);
  EXPECT_EQ(Differ(layers.Pixels(), want), 0);
}

}  // namespace picfront

namespace picfront {

// A mark's symbol reaches further than any pen: under full blocks, a mark
// whose symbol reaches into the one open block must still be painted,
// however thin every pen is. Row 3's short thin lines fill the window but
// for a gap at (105..111, 20) (so many that the index's cells are a few
// pixels); row 1's plus sign (code 6, as 0), its point at x = 89.5, more
// than the pens' reach short of the open block, reaches 16 pixels to 105.
TEST(PicFront, MarksUnderFullBlocksWhoseSymbolsReachPastThemAreFound) {
  TJGdata jg;
  TJGdataInspector in(jg);
  // Pixels (x, y) of a 400 x 300 window at 1:1 are (x - 200, 150 - y).
  in.ParseLine(u"pn101");
  in.ParseLine(u"pt -110.5 129.5 4 0 6");
  in.ParseLine(u"lc103");
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; x += 8) {
      if (y == 20 && x == 104) continue;
      in.ParseLine(pictest::LineText(x - 200, 149.5 - y, x - 192, 149.5 - y));
    }
  }
  const TPicture pic = BuildPicture(jg);
  const TPicIndex index(pic);
  TPicView view;
  view.width = 400;
  view.height = 300;
  view.scale = 1.0;
  for (const bool everyRow : {true, false}) {
    TPicStyle style;
    if (!everyRow) style.selected.reset().set(1).set(3);
    TPicLayers layers(pic, index);
    ASSERT_TRUE(layers.Update(view, style));
    const TPicRaster want = FaintThenChosen(pic, view, style);
    // The symbol in row 1's black shows in the gap, row 3's green beside it.
    ASSERT_EQ(At(want, 105, 20), 0x000000u) << everyRow;
    ASSERT_EQ(At(want, 100, 20), 0x00FF00u) << everyRow;
    EXPECT_EQ(Differ(layers.Pixels(), want), 0) << everyRow;
  }
}

}  // namespace picfront
