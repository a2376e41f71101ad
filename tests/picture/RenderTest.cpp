// What the renderer hands a canvas: pens after the widths and the chosen
// rows, curves within the tolerance, culling, clipping and the dot for what
// is under a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "picture/PicRender.h"
#include "picture/PicTestSupport.h"

namespace {

using pictest::TCall;
using pictest::TRecordingCanvas;

// A 200 x 100 window showing drawing units 1:1 with the origin at the centre.
TPicView View() {
  // Scale and centre stay at their defaults, on which the expected pixels rest: drawing (x, y)
  // falls on pixel (100 + x, 50 - y).
  TPicView v;
  v.width = 200;
  v.height = 100;
  return v;
}

TRecordingCanvas Render(const TPicture& pic, const TPicStyle& style,
                        const TPicView& view = View()) {
  // A new canvas and a new renderer for each call, so neither recorded calls nor painted pixels
  // carry over from one render to the next.
  TRecordingCanvas canvas;
  TPicRenderer().Render(pic, view, style, canvas);
  return canvas;
}

TPicture Picture(std::initializer_list<std::u16string_view> lines, TJGdata& jg) {
  pictest::Parse(jg, lines);
  return BuildPicture(jg);
}

TEST(PicWidth, TableWidthOverridesTheEntitiesOwnUnlessMinusOne) {
  // The first member is the row and the third the group's own width: row 3 with 25 here, and below
  // row 0, which stands for no row.
  const TPicGroup g{3, 0, 25, TPicTier::Stroke, 0, 0, 0};
  const TPicGroup none{0, 0, 25, TPicTier::Stroke, 0, 0, 0};
  struct {
    int table;
    int want;
  } cases[] = {{-1, 25}, {0, 0}, {18, 18}, {30000, 30000}};
  for (const auto& c : cases) {
    TSxfTable w = TPicStyle::AllWidths(-1);
    w[3] = c.table;
    EXPECT_EQ(GroupWidth(g, w), c.want) << c.table;
    // With the whole table filled, a group of no row would show a wrong width if it took any
    // entry; it must keep its 25.
    w.fill(c.table);
    EXPECT_EQ(GroupWidth(none, w), 25) << "no row, table " << c.table;
  }
}

TEST(PicWidth, PixelsInProportionStandardIsThinnest) {
  TPicStyle s;
  EXPECT_EQ(PenPixels(0, s), 1.0);
  EXPECT_EQ(PenPixels(-5, s), 1.0);
  // The quotient drops the factor from width to pixels, so the test needn't know it. It holds only
  // while both widths lie above the one-pixel minimum and below maxPenPx.
  EXPECT_DOUBLE_EQ(PenPixels(35, s) / PenPixels(18, s), 35.0 / 18.0);
  EXPECT_EQ(PenPixels(1, s), 1.0);  // never thinner than the standard width
  EXPECT_EQ(PenPixels(30000, s), s.maxPenPx);
}

TEST(PicRender, ChosenRowsInColourAndWidthOthersFaintAndUnder) {
  TJGdata jg;
  const TPicture pic = Picture({u"lw18", u"lc101", u"0 0 10 0", u"lc102", u"0 5 10 5"}, jg);
  TPicStyle style;
  style.selected.reset().set(2);
  style.widths[2] = 50;
  // Row 1 isn't chosen, so this width must have no effect: its line is expected 1 pixel wide
  // below.
  style.widths[1] = 100;
  const TRecordingCanvas c = Render(pic, style);
  ASSERT_EQ(c.calls.size(), 2u);
  // The faint call comes first, so the chosen row is painted over it. Its row is -1 whatever row
  // the entities have, which is why the line is told by its height.
  EXPECT_EQ(c.calls[0].row, -1);
  EXPECT_TRUE(c.calls[0].faint);
  EXPECT_EQ(c.calls[0].widthPx, 1.0);
  EXPECT_EQ(c.calls[0].rgb, style.faintLine);
  EXPECT_DOUBLE_EQ(c.calls[0].pts[0].y, 50.0);  // the line of row 1
  EXPECT_EQ(c.calls[1].row, 2);
  EXPECT_FALSE(c.calls[1].faint);
  EXPECT_EQ(c.calls[1].rgb, 0x0000FFu);  // red in the document's layout
  EXPECT_EQ(c.calls[1].widthPx, PenPixels(50, style));
}

TEST(PicRender, WidthChangeNeedsNoRebuild) {
  TJGdata jg;
  const TPicture pic = Picture({u"lw18", u"lc101", u"0 0 10 0"}, jg);
  TPicStyle style;
  // The table starts at -1 for this row, so the line's own 18 counts. The later renders use the
  // same picture: widths are looked up while rendering and not stored in it. A 0 in the table is a
  // width too and replaces the 18.
  EXPECT_EQ(Render(pic, style).calls.at(0).widthPx, PenPixels(18, style));
  style.widths[1] = 70;
  EXPECT_EQ(Render(pic, style).calls.at(0).widthPx, PenPixels(70, style));
  style.widths[1] = 0;
  EXPECT_EQ(Render(pic, style).calls.at(0).widthPx, 1.0);
}

TEST(PicRender, LinesInPixelsYUp) {
  TJGdata jg;
  const TPicture pic = Picture({u"lc101", u"0 0 10 20"}, jg);
  const TRecordingCanvas c = Render(pic, TPicStyle());
  ASSERT_EQ(c.calls.size(), 1u);
  EXPECT_EQ(c.calls[0].kind, TCall::Lines);
  ASSERT_EQ(c.calls[0].pts.size(), 2u);
  EXPECT_DOUBLE_EQ(c.calls[0].pts[0].x, 100.0);
  EXPECT_DOUBLE_EQ(c.calls[0].pts[0].y, 50.0);
  EXPECT_DOUBLE_EQ(c.calls[0].pts[1].x, 110.0);
  EXPECT_DOUBLE_EQ(c.calls[0].pts[1].y, 30.0);
  EXPECT_EQ(c.calls[0].entities, 1u);
}

TEST(PicRender, CurvesStayWithinTheTolerance) {
  // The fields after the line restate the entity for the check. The sweep runs from the start
  // angle to the end angle, past zero if need be: 350 to 10 is 20 degrees. A negative ratio
  // mirrors the curve across its own long axis.
  struct {
    const char16_t* line;
    double cx, cy, r, ratio, tiltDeg, fromDeg, sweepDeg;
  } cases[] = {
      {u"ci 0 0 40", 0, 0, 40, 1, 0, 0, 360},
      {u"ci 10 -5 30 270 360 1 0", 10, -5, 30, 1, 0, 270, 90},
      {u"ci 0 0 45 0 180 0.5 30", 0, 0, 45, 0.5, 30, 0, 180},
      {u"ci 0 0 45 350 10 -0.4 0", 0, 0, 45, -0.4, 0, 350, 20},
  };
  for (const auto& k : cases) {
    TJGdata jg;
    const TPicture pic = Picture({u"lc101", k.line}, jg);
    TPicStyle style;
    const TRecordingCanvas c = Render(pic, style);
    ASSERT_EQ(c.calls.size(), 1u);
    const std::vector<TPicPt>& p = c.calls[0].pts;
    ASSERT_GE(p.size(), k.sweepDeg < 360 ? 2u : 8u);
    const double d = std::numbers::pi / 180.0;
    // The true curve in pixels: a point on the untilted ellipse, turned by the tilt, moved to the
    // centre, then flipped to y down. For the second case at 270 degrees, (0, -30) becomes (10,
    // -35) and so pixel (110, 85).
    auto at = [&](double t) {
      const double lx = k.r * std::cos(t), ly = k.r * k.ratio * std::sin(t);
      const double x = k.cx + lx * std::cos(k.tiltDeg * d) - ly * std::sin(k.tiltDeg * d);
      const double y = k.cy + lx * std::sin(k.tiltDeg * d) + ly * std::cos(k.tiltDeg * d);
      return TPicPt{x + 100.0, 50.0 - y};
    };
    // Both ends where the entity puts them, and every chord's midpoint near
    // the true curve (sampled densely).
    if (k.sweepDeg < 360) {
      EXPECT_NEAR(p.front().x, at(k.fromDeg * d).x, 1e-9);
      EXPECT_NEAR(p.front().y, at(k.fromDeg * d).y, 1e-9);
      EXPECT_NEAR(p.back().x, at((k.fromDeg + k.sweepDeg) * d).x, 1e-9);
      EXPECT_NEAR(p.back().y, at((k.fromDeg + k.sweepDeg) * d).y, 1e-9);
    }
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      const TPicPt m{(p[i].x + p[i + 1].x) / 2, (p[i].y + p[i + 1].y) / 2};
      double best = 1e9;
      // On the full circle of radius 40 the samples lie about 0.013 pixel apart, fine enough for
      // the nearest one to stand for the distance to the curve.
      for (int s = 0; s <= 20000; ++s) {
        const TPicPt q = at((k.fromDeg + k.sweepDeg * s / 20000.0) * d);
        best = std::min(best, std::hypot(q.x - m.x, q.y - m.y));
      }
      EXPECT_LE(best, style.tolerance + 1e-6) << "chord " << i;
    }
  }
}

TEST(PicRender, FilledShapes) {
  TJGdata jg;
  const TPicture pic = Picture(
      {u"lc10 255", u"sc 0 0 20 1 0 0 90 0", u"sc 0 0 20 1 0 0 90 5", u"so 0 0 20 1 0 0 360 10"},
      jg);
  const TRecordingCanvas c = Render(pic, TPicStyle());
  ASSERT_EQ(c.calls.size(), 3u);
  for (const TCall& k : c.calls) EXPECT_EQ(k.kind, TCall::Polygon);
  // The sector closes at the centre; the segment closes on its chord.
  EXPECT_DOUBLE_EQ(c.calls[0].pts.back().x, 100.0);
  EXPECT_DOUBLE_EQ(c.calls[0].pts.back().y, 50.0);
  // The segment's last point is the end of its arc: 90 degrees on a radius of 20 is (0, 20), pixel
  // (100, 30).
  EXPECT_NEAR(c.calls[1].pts.back().x, 100.0, 1e-9);
  EXPECT_NEAR(c.calls[1].pts.back().y, 30.0, 1e-9);
  // The ring runs out on the outer circle and back on the inner one.
  double rmin = 1e9, rmax = 0;
  for (const TPicPt& p : c.calls[2].pts) {
    const double r = std::hypot(p.x - 100.0, p.y - 50.0);
    rmin = std::min(rmin, r);
    rmax = std::max(rmax, r);
  }
  // A run through the centre, as the sector's, would bring rmin down to 0.
  EXPECT_NEAR(rmin, 10.0, 1e-9);
  EXPECT_NEAR(rmax, 20.0, 1e-9);
}

TEST(PicRender, PointsMarksAndTexts) {
  TJGdata jg;
  const TPicture pic = Picture({u"pn101", u"pt 1 1", u"pt 5 5 1 0 1", u"pt 9 9 1 0 0",
                                u"cn0 2 2 0 101", u"ch 0 0 10 0 \"ab"},
                               jg);
  const TRecordingCanvas c = Render(pic, TPicStyle());
  EXPECT_EQ(c.Count(TCall::Dots), 1u);
  EXPECT_EQ(c.Count(TCall::Text), 1u);
  // Entities are summed rather than calls, since one call may carry several entities and the marks
  // aren't recorded as Dots.
  std::uint32_t row1 = 0;
  for (const TCall& k : c.calls) {
    if (k.row == 1) row1 += k.entities;
  }
  EXPECT_EQ(row1, 3u);  // the point and the two marks; the text is in no row
  for (const TCall& k : c.calls) {
    if (k.kind == TCall::Dots) {
      EXPECT_GE(k.dotSize, 3.0);
    }
  }
}

TEST(PicRender, WhatIsUnderAPixelIsOneDotPerPixel) {
  TJGdata jg;
  pictest::Parse(jg, {u"lc101"});
  TJGdataInspector in(jg);
  // Each of these lies within 100.1 to 100.3 across and 49.8 to 49.9 down, so all thousand share
  // one pixel. The circle, 0.4 pixel wide at x = 130, gives the second dot.
  for (int i = 0; i < 1000; ++i) in.ParseLine(u"0.1 0.1 0.3 0.2");
  in.ParseLine(u"ci 30 0 0.2");
  const TPicture pic = BuildPicture(jg);
  TPicStyle style;
  const TRecordingCanvas lod = Render(pic, style);
  std::size_t dots = 0;
  for (const TCall& k : lod.calls) {
    EXPECT_EQ(k.kind, TCall::Dots);
    // Points are counted, not calls, so it doesn't matter how the dots are batched.
    dots += k.pts.size();
  }
  EXPECT_EQ(dots, 2u);
  style.lod = false;
  const TRecordingCanvas full = Render(pic, style);
  EXPECT_EQ(full.Count(TCall::Dots), 0u);
  std::uint32_t entities = 0;
  for (const TCall& k : full.calls) entities += k.entities;
  // Without lod nothing is merged or dropped: the 1000 lines and the circle.
  EXPECT_EQ(entities, 1001u);
}

TEST(PicRender, LinesOverPaintedPixelsOfTheirPenAreLeftOut) {
  TJGdata jg;
  pictest::Parse(jg, {u"lc101"});
  TJGdataInspector in(jg);
  for (int i = 0; i < 500; ++i) in.ParseLine(u"-40 0 40 10");
  in.ParseLine(u"lc102");
  in.ParseLine(u"-40 0 40 10");  // another pen: drawn over the first
  in.ParseLine(u"lc101");
  in.ParseLine(u"-40 -10 40 0");  // beside them: drawn
  const TPicture pic = BuildPicture(jg);
  TPicStyle style;
  TRecordingCanvas c;
  const TPicStats stats = TPicRenderer().Render(pic, View(), style, c);
  // The first of the 500 equal lines paints the pixels and the other 499 find them painted. The
  // line in the second colour isn't counted, as pixels painted by another pen don't cover it.
  EXPECT_EQ(stats.covered, 499u);
  std::size_t lines = 0;
  // A Lines call holds two points for each line. Three remain: the first of the 500, the one in
  // the other colour and the one beside them.
  for (const TCall& k : c.calls) lines += k.pts.size() / 2;
  EXPECT_EQ(lines, 3u);
  // Faint, both pens are one: the red line is left out too.
  style.selected.reset();
  // Only the returned statistics are read here, since c still holds the calls of the render
  // before. The 500 are the 499 from above and the line of the second colour.
  EXPECT_EQ(TPicRenderer().Render(pic, View(), style, c).covered, 500u);
}

TEST(PicRender, OutsideTheWindowIsCulledUnlessEverythingIsAsked) {
  TJGdata jg;
  const TPicture pic =
      Picture({u"lc101", u"500 500 510 510", u"ci 500 0 3", u"pt 500 0", u"0 0 1 1"}, jg);
  TPicStyle style;
  TRecordingCanvas c;
  const TPicStats stats = TPicRenderer().Render(pic, View(), style, c);
  // The window shows -100 to 100 across and -50 to 50 up, so the line, circle and point at 500 are
  // outside and only the short line at the origin is drawn.
  EXPECT_EQ(stats.culled, 3u);
  EXPECT_EQ(stats.drawn, 1u);
  style.lod = false;
  EXPECT_EQ(Render(pic, style).calls.size(), 3u);  // lines batched, the circle, the point
}

TEST(PicRender, FarReachingLineIsClippedNearTheWindow) {
  TJGdata jg;
  const TPicture pic = Picture({u"lc101", u"-1e9 0 1e9 0"}, jg);
  const TRecordingCanvas c = Render(pic, TPicStyle());
  ASSERT_EQ(c.calls.size(), 1u);
  for (const TPicPt& p : c.calls[0].pts) {
    // The ends may lie up to 10 pixels outside the window, and cutting the line must not shift it:
    // y stays at 50.
    EXPECT_GE(p.x, -10.0);
    EXPECT_LE(p.x, 210.0);
    EXPECT_DOUBLE_EQ(p.y, 50.0);
  }
}

TEST(PicRender, HugeSolidIsClippedAndStillCoversTheWindow) {
  TJGdata jg;
  const TPicture pic = Picture({u"lc10 0", u"sl -1e9 -1e9 1e9 -1e9 0 1e9"}, jg);
  const TRecordingCanvas c = Render(pic, TPicStyle());
  ASSERT_EQ(c.calls.size(), 1u);
  // The limits start out reversed so that the first point sets all four.
  double x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9;
  for (const TPicPt& p : c.calls[0].pts) {
    x1 = std::min(x1, p.x), x2 = std::max(x2, p.x), y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
  }
  // The clipped outline must still reach every edge of the window, or part of it would stay
  // unfilled; the last two checks keep it within 20 pixels of the sides.
  EXPECT_LE(x1, 0.0);
  EXPECT_GE(x2, 200.0);
  EXPECT_LE(y1, 0.0);
  EXPECT_GE(y2, 100.0);
  EXPECT_GE(x1, -20.0);
  EXPECT_LE(x2, 220.0);
}

TEST(PicView, FitShowsTheWholeBoxCentred) {
  TPicBox b;
  b.Add(-50, 10);
  b.Add(150, 60);
  TPicView v;
  // The margin of 10 leaves 400 x 200 pixels for a box of 200 x 50. The width allows a scale of 2
  // and the height 4, and the smaller one is taken.
  v.Fit(b, 420, 220, 10);
  EXPECT_DOUBLE_EQ(v.scale, 2.0);
  EXPECT_DOUBLE_EQ(v.ScreenX(-50), 10.0);
  EXPECT_DOUBLE_EQ(v.ScreenX(150), 410.0);
  EXPECT_DOUBLE_EQ(v.ScreenY(35), 110.0);
}

TEST(PicView, FitOfNothingOrOnePoint) {
  TPicView v;
  // An empty box has no extent to divide by, so the scale falls back to 1. A single point has zero
  // extent as well and must still land in the middle of the window.
  v.Fit(TPicBox(), 100, 100, 5);
  EXPECT_EQ(v.scale, 1.0);
  TPicBox one;
  one.Add(7, 8);
  v.Fit(one, 100, 100, 5);
  EXPECT_DOUBLE_EQ(v.ScreenX(7), 50.0);
  EXPECT_DOUBLE_EQ(v.ScreenY(8), 50.0);
  TPicBox huge;
  // The box's width, 3.4e308, is more than a double can hold, so a plain x2 - x1 would be infinite
  // and spoil both scale and centre.
  huge.Add(-1.7e308, -1.7e308);
  huge.Add(1.7e308, 1.7e308);
  v.Fit(huge, 100, 100, 5);
  EXPECT_TRUE(std::isfinite(v.scale));
  EXPECT_TRUE(std::isfinite(v.ScreenX(1.7e308)));
}

TEST(PicView, ZoomKeepsThePointUnderThePointerPanMovesByPixels) {
  TPicView v;
  v.Resize(300, 200);
  v.scale = 2.0;
  v.cx = 10;
  v.cy = -4;
  const TPicPt under = v.ToDrawing(70, 40);
  // Pixel (70, 40) shows (-30, 26). To keep it there at scale 2.5 the centre has to move from (10,
  // -4) to (2, 2).
  v.ZoomAbout(70, 40, 1.25);
  EXPECT_DOUBLE_EQ(v.scale, 2.5);
  EXPECT_NEAR(v.ScreenX(under.x), 70.0, 1e-9);
  EXPECT_NEAR(v.ScreenY(under.y), 40.0, 1e-9);
  const double x = v.ScreenX(3), y = v.ScreenY(4);
  // Panning moves the drawing with the pointer: 12 pixels right and, as pixel y grows downwards, 7
  // up.
  v.PanBy(12, -7);
  EXPECT_NEAR(v.ScreenX(3), x + 12, 1e-9);
  EXPECT_NEAR(v.ScreenY(4), y - 7, 1e-9);
}

TEST(PicColour, StandardColoursAsGetColorDispUserColoursFromTheFileOrThePalette) {
  TJGdata jg;
  for (int col : {1, 2, 9, 101, 105, 116}) {
    EXPECT_EQ(DisplayColour(jg, col), static_cast<TPicRgb>(TJGdata::GetColorDisp(col))) << col;
  }
  // User colours are numbered from 117 and their palette rows are 100 less, up to 356 for row 256.
  // Past that the result is black.
  EXPECT_EQ(DisplayColour(jg, 117), UserPaletteColour(17));
  EXPECT_EQ(DisplayColour(jg, 356), UserPaletteColour(256));
  EXPECT_EQ(DisplayColour(jg, 357), 0u);
  std::u16string hrgb = u"hrgb";
  // The list gives 117 colours, all 0 but the last. So 117 now comes from the file, while 118,
  // which the list doesn't reach, still comes from the palette.
  for (int k = 1; k <= 117; ++k) hrgb += k == 117 ? u" 4227327" : u" 0";
  pictest::Parse(jg, {hrgb});
  EXPECT_EQ(DisplayColour(jg, 117), 4227327u);
  EXPECT_EQ(DisplayColour(jg, 118), UserPaletteColour(18));
  // Colour 10 takes the solid's own colour, passed as the third argument; any other number tried
  // here ignores it, so 102 gives red.
  EXPECT_EQ(SolidColour(jg, 10, 0x123456), 0x123456u);
  EXPECT_EQ(SolidColour(jg, 102, 0x123456), 255u);
}

TEST(PicColour, PaletteColoursDifferAndShowOnWhite) {
  for (int a = 17; a <= 256; ++a) {
    const TPicRgb ca = UserPaletteColour(a);
    EXPECT_LT(RgbR(ca) + RgbG(ca) + RgbB(ca), 3 * 230) << a;  // not lost on the background
    // The last row is compared with row 17, the first, so the neighbours form a ring.
    const TPicRgb cb = UserPaletteColour(a == 256 ? 17 : a + 1);
    const int d = std::abs(RgbR(ca) - RgbR(cb)) + std::abs(RgbG(ca) - RgbG(cb)) +
                  std::abs(RgbB(ca) - RgbB(cb));
    EXPECT_GT(d, 60) << "rows " << a << " and the next";
    // Neighbours must differ clearly, by more than 60 over the three channels; rows further apart
    // need only not be equal.
    for (int b = a + 1; b <= 256; ++b) EXPECT_NE(ca, UserPaletteColour(b)) << a << " " << b;
  }
}

}  // namespace
