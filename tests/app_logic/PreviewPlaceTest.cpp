// Where the preview opens: beside the dialog where the screen has room,
// else as large as the room beside it allows, and over the dialog's notes
// and buttons only when there is no room beside it at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TScreenRect Grown(const TScreenRect& r, int by) {
  return {r.Left - by, r.Top - by, r.Width + 2 * by, r.Height + 2 * by};
}

// Whether a w x h window fits in the area apart from the obstacle, looked
// for at every step pixels and against the area's far edges.
bool Room(const TScreenRect& area, const TScreenRect& obstacle, int w, int h, int step) {
  auto at = [step](int from, int room) {
    std::vector<int> v;
    for (int p = from; p <= from + room; p += step) v.push_back(p);
    v.push_back(from + room);
    return v;
  };
  if (area.Width < w || area.Height < h) return false;
  for (const int x : at(area.Left, area.Width - w)) {
    for (const int y : at(area.Top, area.Height - h)) {
      if (!Covers({x, y, w, h}, obstacle)) return true;
    }
  }
  return false;
}

constexpr TWindowSize kFrame{16, 39};

TEST(PreviewPlace, BesideTheDialogOrAsLargeAsTheRoomBesideItAllows) {
  struct {
    const char* what;
    TScreenRect screen;
    double dpi;
    TScreenRect dialog;
    TScreenRect expect;
  } cases[] = {
      {"room on the right", {0, 0, 1920, 1040}, 1.0, {100, 100, 312, 380}, {420, 100, 656, 519}},
      {"right edge: on the left",
       {0, 0, 1920, 1040},
       1.0,
       {1500, 100, 312, 380},
       {836, 100, 656, 519}},
      {"low on the screen: lifted",
       {0, 0, 1920, 1040},
       1.0,
       {100, 900, 312, 380},
       {420, 521, 656, 519}},
      {"wide dialog: below it", {0, 0, 1280, 1024}, 1.0, {40, 20, 1200, 380}, {40, 408, 656, 519}},
      // 192 dpi, the dialog a little right of the middle (the preview used to
      // cover it): no side has room for 1280 x 960; the left one is larger.
      {"192 dpi: the larger side",
       {0, 0, 1920, 1040},
       2.0,
       {660, 100, 624, 745},
       {0, 41, 644, 999}},
      {"144 dpi, a screen to the left",
       {-1600, 0, 1600, 900},
       1.5,
       {-700, 200, 468, 560},
       {-1600, 141, 888, 759}},
      // No side holds 480 x 360 at 192 dpi: under the table, over the notes
      // and buttons.
      {"192 dpi: over the buttons",
       {0, 0, 1366, 1000},
       2.0,
       {400, 10, 624, 745},
       {70, 571, 1296, 429}},
  };
  for (const auto& c : cases) {
    const TScreenRect r = PlacePreview(c.dialog, kFrame, c.dpi, {c.screen});
    EXPECT_EQ(r, c.expect) << c.what << ": " << r.Left << "," << r.Top << " " << r.Width << "x"
                           << r.Height;
  }
}

// Over screens, dpi and dialog positions: the preferred size wherever it
// fits beside the dialog; never over the dialog where a window of the
// smallest size would fit beside it; never over its title bar or table
// where any room is left beside those; always on the screen.
TEST(PreviewPlace, NeverOverTheDialogWhereTheScreenHasRoom) {
  const std::vector<TScreenRect> screens{{0, 0, 1920, 1040},
                                         {0, 0, 1280, 1024},
                                         {0, 0, 1366, 728},
                                         {0, 0, 1024, 768},
                                         {0, 40, 2560, 1400}};
  int apart = 0, overNotes = 0, smaller = 0;
  for (const TScreenRect& s : screens) {
    for (const double dpi : {1.0, 1.25, 1.5, 2.0}) {
      const int w = static_cast<int>(312 * dpi), h = static_cast<int>(372 * dpi) + 31;
      const int gap = static_cast<int>(8 * dpi);
      const TWindowSize want{static_cast<int>(640 * dpi) + kFrame.Width,
                             static_cast<int>(480 * dpi) + kFrame.Height};
      const TWindowSize least{static_cast<int>(240 * dpi) + kFrame.Width,
                              static_cast<int>(180 * dpi) + kFrame.Height};
      for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 6; ++j) {
          const TScreenRect dialog{s.Left - 40 + (s.Width - w + 80) * i / 8,
                                   s.Top + (s.Height - h) * j / 6, w, h};
          const TScreenRect keep{dialog.Left, dialog.Top, w, h - static_cast<int>(100 * dpi)};
          const TScreenRect r = PlacePreview(dialog, kFrame, dpi, {s});
          const std::string what = std::to_string(s.Width) + "x" + std::to_string(s.Height) +
                                   " at " + std::to_string(dpi) + ", dialog at " +
                                   std::to_string(dialog.Left) + "," + std::to_string(dialog.Top);
          EXPECT_TRUE(Within(r, s)) << what;
          EXPECT_LE(r.Width, want.Width) << what;
          EXPECT_LE(r.Height, want.Height) << what;
          if (Room(s, Grown(dialog, gap), want.Width, want.Height, 16)) {
            EXPECT_EQ(r.Width, want.Width) << what;
            EXPECT_EQ(r.Height, want.Height) << what;
          }
          if (Room(s, Grown(dialog, gap), least.Width, least.Height, 16)) {
            ++apart;
            EXPECT_FALSE(Covers(r, dialog)) << what;
            EXPECT_GE(r.Width, least.Width) << what;
            EXPECT_GE(r.Height, least.Height) << what;
          } else if (Room(s, Grown(keep, gap), least.Width, least.Height, 16)) {
            ++overNotes;
            EXPECT_FALSE(Covers(r, keep)) << what;
            EXPECT_GE(r.Width, least.Width) << what;
          } else if (Room(s, Grown(keep, gap), 1, 1, 16)) {
            ++smaller;
            EXPECT_FALSE(Covers(r, keep)) << what;
          }
        }
      }
    }
  }
  // Both kinds of case were met.
  EXPECT_GT(apart, 100);
  EXPECT_GT(overNotes, 0);
  EXPECT_GT(smaller, 0);
}

TEST(PreviewPlace, OnTheDialogsScreen) {
  const std::vector<TScreenRect> screens{{0, 0, 1920, 1040}, {1920, 0, 1280, 984}};
  const TScreenRect dialog{2000, 50, 312, 380};
  const TScreenRect r = PlacePreview(dialog, kFrame, 1.0, screens);
  EXPECT_TRUE(Within(r, screens[1]));
  EXPECT_EQ(r.Left, 2000 + 312 + 8);
}

// A screen too small for the smallest size anywhere but over the table:
// smaller, under the table; a dialog as large as the screen: the smallest
// size, on the screen.
TEST(PreviewPlace, NoRoomAnywhereStaysOnTheScreenAndOffTheTable) {
  const TScreenRect screen{0, 0, 800, 600};
  const TScreenRect dialog{0, 0, 700, 560};
  const TScreenRect r = PlacePreview(dialog, kFrame, 1.0, {screen});
  EXPECT_TRUE(Within(r, screen));
  EXPECT_FALSE(Covers(r, {0, 0, 700, 460}));
  EXPECT_EQ(r, (TScreenRect{0, 468, 656, 132}));
  const TScreenRect whole = PlacePreview({0, 0, 800, 900}, kFrame, 1.0, {screen});
  EXPECT_TRUE(Within(whole, screen));
  EXPECT_EQ(whole.Width, 256);
}

}  // namespace
