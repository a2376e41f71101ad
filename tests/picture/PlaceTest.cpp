// The picture shown between two renders: moved and scaled by whole pixels
// of the last one, background where it has none.
#include <gtest/gtest.h>

#include "picture/PicPlace.h"

namespace placetest {

constexpr TPicRgb kBg = 0x102030;

// Each pixel tells where it came from.
TPicRaster Numbered(int w, int h) {
  TPicRaster r;
  r.Resize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) r.Row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(y * 256 + x);
  }
  return r;
}

std::uint32_t From(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(y * 256 + x); }

TPicView View(double scale, double cx, double cy, int w, int h) {
  TPicView v;
  v.scale = scale;
  v.cx = cx;
  v.cy = cy;
  v.width = w;
  v.height = h;
  return v;
}

struct Case {
  const char* name;
  TPicView now;
  // Pixels of the placed picture and where they come from (-1: background).
  struct Probe {
    int x, y, fromX, fromY;
  };
  std::vector<Probe> probes;
};

TEST(PlaceFrameTest, MovesAndScalesThePixelsItHas) {
  // Made: 8 x 6 pixels, a drawing unit a pixel, the origin at the centre.
  const TPicView made = View(1.0, 0.0, 0.0, 8, 6);
  const TPicRaster src = Numbered(8, 6);
  const std::vector<Case> cases{
      {"the same view", made, {{0, 0, 0, 0}, {7, 5, 7, 5}, {3, 2, 3, 2}}},
      // Dragged 3 right and 1 down: the drawing's centre now lies left and
      // up of the window's.
      {"panned", View(1.0, -3.0, 1.0, 8, 6), {{3, 1, 0, 0}, {7, 5, 4, 4}, {2, 0, -1, -1}}},
      // Twice as large about the centre: pixel 0 shows made's pixel 2.
      {"zoomed in",
       View(2.0, 0.0, 0.0, 8, 6),
       {{0, 0, 2, 1}, {1, 1, 2, 2}, {2, 2, 3, 2}, {7, 5, 5, 4}}},
      // Half as large: made's 8 pixels take 4, background around them.
      {"zoomed out",
       View(0.5, 0.0, 0.0, 8, 6),
       {{0, 0, -1, -1}, {2, 2, 1, 2}, {5, 3, 7, 4}, {6, 3, -1, -1}}},
      // A larger window, the same centre: made sits in its middle.
      {"resized", View(1.0, 0.0, 0.0, 12, 8), {{2, 1, 0, 0}, {9, 6, 7, 5}, {1, 1, -1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPicRaster out;
    PlaceFrame(src, made, c.now, kBg, out);
    ASSERT_EQ(out.Width(), c.now.width);
    ASSERT_EQ(out.Height(), c.now.height);
    for (const auto& p : c.probes) {
      const std::uint32_t want = p.fromX < 0 ? TPicRaster::Pixel(kBg) : From(p.fromX, p.fromY);
      EXPECT_EQ(out.Row(p.y)[p.x], want) << "pixel " << p.x << "," << p.y;
    }
  }
}

TEST(PlaceFrameTest, SameFrameOnlyForTheViewItWasMadeFor) {
  const TPicView v = View(2.0, 1.0, -1.0, 100, 80);
  EXPECT_TRUE(SameFrame(v, v));
  EXPECT_FALSE(SameFrame(v, View(2.0, 1.5, -1.0, 100, 80)));
  EXPECT_FALSE(SameFrame(v, View(2.5, 1.0, -1.0, 100, 80)));
  EXPECT_FALSE(SameFrame(v, View(2.0, 1.0, -1.0, 101, 80)));
}

}  // namespace placetest
