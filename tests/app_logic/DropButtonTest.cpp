// Where the drop button of the current width cell sits, and which cell
// shows it.
#include <gtest/gtest.h>

#include <ostream>

#include "app/logic/DropButton.h"
#include "app/logic/FormLayout.h"

namespace {

void PrintTo(const TCellBox& b, std::ostream* os) {
  *os << "{" << b.Left << ", " << b.Top << ", " << b.Right << ", " << b.Bottom << "}";
}

struct BoxCase {
  TCellBox cell;
  int dpi;
  TCellBox button;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
  PrintTo(c.cell, os);
  *os << " at " << c.dpi << " DPI";
}

class DropButtonBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DropButtonBoxTest, SitsAtTheRightEdgeAndLeavesTheRestToTheEditor) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(DropButtonBox(c.cell, c.dpi), c.button);
  const TCellBox rest = BesideDropButton(c.cell, c.dpi);
  EXPECT_EQ(rest, (TCellBox{c.cell.Left, c.cell.Top, c.button.Left, c.cell.Bottom}));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DropButtonBoxTest,
    ::testing::Values(
        // A width cell of the layout, 60 wide and a 24-pixel row less its line.
        BoxCase{{220, 24, 280, 47}, 96, {265, 24, 280, 47}},
        // Scaled as the grid's rows are, rounded: 22.5 gives 23.
        BoxCase{{330, 36, 420, 71}, 144, {397, 36, 420, 71}},
        BoxCase{{440, 48, 560, 95}, 192, {530, 48, 560, 95}},
        // Scrolled partly out of view above: the button goes with the cell.
        BoxCase{{220, -10, 280, 13}, 96, {265, -10, 280, 13}},
        // A cell narrower than the button keeps it inside; none has no room.
        BoxCase{{100, 0, 110, 23}, 96, {100, 0, 110, 23}},
        BoxCase{{100, 0, 100, 23}, 96, {100, 0, 100, 23}}));

TEST(DropButtonTest, OnlyTheCurrentWidthCellShowsIt) {
  using layout::kWidthCol;
  EXPECT_TRUE(ShowsDropButton(kWidthCol, 1, 1));
  EXPECT_TRUE(ShowsDropButton(kWidthCol, 256, 256));
  EXPECT_FALSE(ShowsDropButton(kWidthCol, 2, 1));  // another row of a block
  EXPECT_FALSE(ShowsDropButton(kWidthCol, 0, 0));  // the heading
  EXPECT_FALSE(ShowsDropButton(0, 1, 1));          // the name
  EXPECT_FALSE(ShowsDropButton(layout::kCountCol, 1, 1));
}

TEST(DropButtonTest, AWidthCellsTextNeedsRoomBesideItAtEveryScale) {
  using layout::kWidthCol;
  EXPECT_EQ(DropButtonRoom(kWidthCol, false, 96), kDropButtonWidth);
  EXPECT_EQ(DropButtonRoom(kWidthCol, false, 144), 23);
  // As wide as the button in a cell of that scale.
  EXPECT_EQ(DropButtonRoom(kWidthCol, false, 192),
            DropButtonBox({0, 0, 100, 47}, 192).Right - DropButtonBox({0, 0, 100, 47}, 192).Left);
  EXPECT_EQ(DropButtonRoom(kWidthCol, true, 96), 0);  // the heading has no button
  EXPECT_EQ(DropButtonRoom(0, false, 96), 0);
  EXPECT_EQ(DropButtonRoom(layout::kCountCol, false, 96), 0);
}

}  // namespace
