// Painting from the front: the groups last first, onto pixels that keep the
// colour they took first, so that what lies under a full picture is left
// out. Whatever it leaves out, the pixels must be those of painting from
// the back.
#include <gtest/gtest.h>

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
      const std::string s = std::to_string(-x) + " " + std::to_string(y) + " " + std::to_string(x) +
                            " " + std::to_string(y);
      in.ParseLine(std::u16string(s.begin(), s.end()));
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
