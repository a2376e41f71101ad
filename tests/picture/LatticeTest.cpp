// The compact picture's points on a lattice: far from the origin, next to
// a huge extent and at the deepest zoom the view allows, it must draw what
// the exact picture draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "picture/PicTestSupport.h"
#include "picture/PicView.h"

namespace {

std::u16string Wide(const std::string& s) { return {s.begin(), s.end()}; }

std::string Full(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// Lines of 2000 units over a square of side 2 * half about (ox, oy), a
// polyline whose joints must stay joined, a tiny line at a corner and a
// circle as large as the drawing.
void FarDrawing(TJGdata& jg, double ox, double oy, double half) {
  std::vector<std::u16string> lines{u"lc101"};
  for (int k = 0; k <= 20; ++k) {
    const double x = ox - half + half * k / 10.0;
    lines.push_back(Wide(Full(x) + " " + Full(oy - half) + " " + Full(x + 1500) + " " +
                         Full(oy - half + 1300)));
  }
  lines.push_back(u"pl");
  lines.push_back(
      Wide(Full(ox) + " " + Full(oy) + " " + Full(ox + 1234.5678) + " " + Full(oy + 0.001)));
  lines.push_back(Wide(Full(ox + 1234.5678) + " " + Full(oy + 0.001) + " " + Full(ox + 1999) + " " +
                       Full(oy + 987.6)));
  lines.push_back(u"#");
  lines.push_back(Wide(Full(ox + half - 1) + " " + Full(oy + half - 1) + " " +
                       Full(ox + half - 0.99) + " " + Full(oy + half - 0.995)));
  lines.push_back(Wide("ci " + Full(ox) + " " + Full(oy) + " " + Full(half) + " 10 80 1 0"));
  TJGdataInspector in(jg);
  for (const std::u16string& l : lines) in.ParseLine(l);
}

std::vector<TPicPt> ExactPixels(const TPicture& pic, const TPicView& view) {
  TPicStyle style;
  style.lod = false;  // every point, none culled or merged
  pictest::TRecordingCanvas c;
  TPicRenderer().Render(pic, view, style, c);
  std::vector<TPicPt> out;
  for (const pictest::TCall& call : c.calls)
    out.insert(out.end(), call.pts.begin(), call.pts.end());
  return out;
}

struct TFar {
  const char* name;
  double ox, oy, half;
  bool lattice;  // the lines of 2000 units are 2^16 steps long
};

class PicLattice : public testing::TestWithParam<TFar> {};

TEST_P(PicLattice, DeepestZoomDrawsWhatTheExactPointsDraw) {
  const TFar& f = GetParam();
  TJGdata jg;
  FarDrawing(jg, f.ox, f.oy, f.half);
  const TPicture exact = BuildPicture(jg);
  const TPicture compact = BuildPicture(jg, nullptr, TPicPrecision::Compact);
  ASSERT_FALSE(exact.pts.OnLattice());
  ASSERT_EQ(exact.pts.size(), compact.pts.size());
  ASSERT_EQ(compact.pts.OnLattice(), f.lattice);
  if (!f.lattice) {
    EXPECT_EQ(compact.pts.MaxScale(), HUGE_VAL);
    for (std::size_t k = 0; k < exact.pts.size(); ++k) EXPECT_EQ(compact.pts[k].x, exact.pts[k].x);
    return;
  }
  const double most = compact.pts.MaxScale();
  ASSERT_TRUE(std::isfinite(most));
  for (std::size_t k = 0; k < exact.pts.size(); ++k) {
    EXPECT_NEAR(compact.pts[k].x, exact.pts[k].x, 0.5 / (8 * most)) << k;
    EXPECT_NEAR(compact.pts[k].y, exact.pts[k].y, 0.5 / (8 * most)) << k;
  }
  // The view zoomed in as far as it goes, at the polyline's joint, at the
  // tiny line and on the circle's arc.
  for (const TPicPt at :
       {TPicPt{f.ox + 1234.5678, f.oy}, TPicPt{f.ox + f.half - 1, f.oy + f.half - 1},
        TPicPt{f.ox + f.half * std::cos(0.7), f.oy + f.half * std::sin(0.7)}}) {
    TPicView view;
    view.Resize(1000, 700);
    view.cx = at.x;
    view.cy = at.y;
    for (int k = 0; k < 4000 && view.scale < most; ++k) view.ZoomAbout(500, 350, 1.25, most);
    ASSERT_EQ(view.scale, most);
    const std::vector<TPicPt> a = ExactPixels(exact, view), b = ExactPixels(compact, view);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
      // Off the window the pixels grow too large for any tolerance to mean
      // much; within it a step is 1/8 pixel.
      if (std::fabs(a[k].x - 500) > 1e4 || std::fabs(a[k].y - 350) > 1e4) continue;
      EXPECT_NEAR(b[k].x, a[k].x, 0.07) << k;
      EXPECT_NEAR(b[k].y, a[k].y, 0.07) << k;
    }
  }
  // Joined lines stay joined: the run is one polyline in both.
  ASSERT_EQ(exact.ItemCount(), compact.ItemCount());
}

INSTANTIATE_TEST_SUITE_P(Far, PicLattice,
                         testing::Values(TFar{"AtTheOrigin", 0, 0, 5e4, true},
                                         TFar{"HundredKmInMetres", 1e5, -1e5, 1e5, true},
                                         TFar{"HundredKmInMillimetres", -1e8, 1e8, 1e8, false},
                                         TFar{"FarFromASmallOne", 3e9, 3e9, 2e4, true}),
                         [](const testing::TestParamInfo<TFar>& p) {
                           return std::string(p.param.name);
                         });

TEST(PicLatticeBuild, AStrayEntityFarAwayKeepsThePointsExact) {
  TJGdata jg;
  FarDrawing(jg, 0, 0, 500);
  TJGdataInspector(jg).ParseLine(u"1e12 1e12 1.000001e12 1e12");
  const TPicture pic = BuildPicture(jg, nullptr, TPicPrecision::Compact);
  EXPECT_FALSE(pic.pts.OnLattice());
  EXPECT_EQ(pic.pts.MaxScale(), HUGE_VAL);
  EXPECT_EQ(pic.pts[0].x, -500.0);
}

TEST(PicLatticeBuild, PointsNotFiniteDrawNothingAsBefore) {
  TJGdata jg;
  FarDrawing(jg, 0, 0, 5e4);
  TJGdataInspector in(jg);
  in.ParseLine(u"pl");
  in.ParseLine(u"0 0 1e400 5");
  in.ParseLine(u"1e400 5 7 7");
  in.ParseLine(u"#");
  const TPicture exact = BuildPicture(jg);
  const TPicture compact = BuildPicture(jg, nullptr, TPicPrecision::Compact);
  ASSERT_TRUE(compact.pts.OnLattice());
  TPicView view;
  view.Fit(compact.box, 1000, 700, 10);
  const std::vector<TPicPt> a = ExactPixels(exact, view), b = ExactPixels(compact, view);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(std::isfinite(a[k].x), std::isfinite(b[k].x)) << k;
    if (std::isfinite(a[k].x)) {
      EXPECT_NEAR(b[k].x, a[k].x, 1e-3) << k;
    }
  }
}

TEST(PicView, ZoomStopsAtTheLargestScaleKeepingThePointUnderThePixel) {
  TPicView view;
  view.Resize(1000, 700);
  const TPicPt before = view.ToDrawing(200, 100);
  for (int k = 0; k < 50; ++k) view.ZoomAbout(200, 100, 2.0, 1e6);
  EXPECT_EQ(view.scale, 1e6);
  const TPicPt after = view.ToDrawing(200, 100);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  view.ZoomAbout(200, 100, 0.5, 1e6);
  EXPECT_EQ(view.scale, 5e5);
}

}  // namespace
