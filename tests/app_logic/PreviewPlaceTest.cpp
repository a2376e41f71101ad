// Where the preview opens: beside the dialog where the screen has room,
// else as large as fits without covering the dialog, on the dialog's screen.
#include <gtest/gtest.h>

#include "app/logic/PreviewPlace.h"

namespace {

bool Covers(const TScreenRect& a, const TScreenRect& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

bool Within(const TScreenRect& r, const TScreenRect& area) {
  return r.Left >= area.Left && r.Top >= area.Top && r.Left + r.Width <= area.Left + area.Width &&
         r.Top + r.Height <= area.Top + area.Height;
}

TEST(PreviewPlace, BesideTheDialogOrAsLargeAsFitsNeverOverIt) {
  const TWindowSize want{656, 519}, least{336, 279};
  const TScreenRect screen{0, 0, 1920, 1040};
  struct {
    const char* what;
    TScreenRect dialog;
    TWindowSize want;
    TScreenRect expect;  // Width 0: only checked to be whole and apart
  } cases[] = {
      {"room on the right", {100, 100, 312, 380}, want, {420, 100, 656, 519}},
      {"right edge: on the left", {1500, 100, 312, 380}, want, {836, 100, 656, 519}},
      {"low on the screen: lifted", {100, 900, 312, 380}, want, {420, 521, 656, 519}},
      // 192 dpi: twice the size on a 1920 x 1040 screen, the dialog near the
      // middle: smaller, still apart.
      {"192 dpi", {700, 100, 624, 760}, {1312, 1038}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const TScreenRect r = PlacePreview(c.dialog, c.want, least, 8, {screen});
    EXPECT_TRUE(Within(r, screen)) << c.what;
    EXPECT_FALSE(Covers(r, c.dialog)) << c.what;
    EXPECT_GE(r.Width, least.Width) << c.what;
    if (c.expect.Width != 0) {
      EXPECT_EQ(r, c.expect) << c.what;
    }
  }
}

TEST(PreviewPlace, OnTheDialogsScreen) {
  const std::vector<TScreenRect> screens{{0, 0, 1920, 1040}, {1920, 0, 1280, 984}};
  const TScreenRect dialog{2000, 50, 312, 380};
  const TScreenRect r = PlacePreview(dialog, {656, 519}, {336, 279}, 8, screens);
  EXPECT_TRUE(Within(r, screens[1]));
  EXPECT_EQ(r.Left, 2000 + 312 + 8);
}

TEST(PreviewPlace, NoRoomAnywhereStaysOnTheScreen) {
  const TScreenRect screen{0, 0, 800, 600};
  const TScreenRect r = PlacePreview({0, 0, 700, 560}, {656, 519}, {336, 279}, 8, {screen});
  EXPECT_TRUE(Within(r, screen));
  EXPECT_EQ(r.Width, 336);
}

}  // namespace
