// The width grid's cursor: moves, block selection and scrolling over 256 rows
// with 8 whole rows in view, as the keys and the mouse drive it.
#include <gtest/gtest.h>

#include <functional>

#include "app/win32/GridCursor.h"

namespace {

// One table entry: act drives a new cursor, and the four numbers are what it must then report:
// current row, first and last selected row, first row in view. Rows count from 1.
struct CursorCase {
  const char* name;
  std::function<void(TGridCursor&)> act;
  int current, selTop, selBottom, top;
};

// GoogleTest finds this by argument-dependent lookup, so a failure message shows the case's name
// instead of the struct's raw bytes.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class GridCursorTable : public testing::TestWithParam<CursorCase> {};

// Each case gets its own cursor, so none depends on what another left behind. SetPage comes before
// the action because the expected tops count on 8 rows in view.
TEST_P(GridCursorTable, EndsAt) {
  TGridCursor cursor(256);
  cursor.SetPage(8);
  GetParam().act(cursor);
  EXPECT_EQ(cursor.Current(), GetParam().current);
  EXPECT_EQ(cursor.SelTop(), GetParam().selTop);
  EXPECT_EQ(cursor.SelBottom(), GetParam().selBottom);
  EXPECT_EQ(cursor.Top(), GetParam().top);
}

// With 256 rows and 8 in view the last possible top is 256 - 8 + 1 = 249, where the moves to the
// end must leave the view.
INSTANTIATE_TEST_SUITE_P(
    Moves, GridCursorTable,
    testing::Values(CursorCase{"StartsAtRowOne", [](TGridCursor&) {}, 1, 1, 1, 1},
                    CursorCase{"UpAtTheTopStays", [](TGridCursor& c) { c.MoveBy(-1, false); }, 1, 1,
                               1, 1},
                    CursorCase{"DownPastTheEndStays",
                               [](TGridCursor& c) {
                                 c.MoveTo(256, false);
                                 c.MoveBy(1, false);
                               },
                               256, 256, 256, 249},
                    CursorCase{"DownOutOfViewScrollsOneRow",
                               [](TGridCursor& c) {
                                 // Eight steps from row 1 reach row 9, one below the view 1 to 8,
                                 // so the view shifts by a single row to 2 to 9.
                                 for (int k = 0; k < 8; ++k) c.MoveBy(1, false);
                               },
                               9, 9, 9, 2},
                    CursorCase{"UpOutOfViewScrollsBack",
                               [](TGridCursor& c) {
                                 // Row 20 lies above the view that the move to 40 left, so it
                                 // becomes the top row itself.
                                 c.MoveTo(40, false);
                                 c.MoveTo(20, false);
                               },
                               20, 20, 20, 20},
                    CursorCase{"PageDownMovesViewAndRow",
                               [](TGridCursor& c) { c.PageBy(1, false); }, 9, 9, 9, 9},
                    CursorCase{"PageDownAtTheEndStops",
                               [](TGridCursor& c) {
                                 // 252 + 8 would be row 260; the row stops at 256 and the view at
                                 // 249.
                                 c.MoveTo(252, false);
                                 c.PageBy(1, false);
                               },
                               256, 256, 256, 249},
                    CursorCase{"PageUpAtTheTopStops",
                               [](TGridCursor& c) {
                                 c.MoveTo(3, false);
                                 c.PageBy(-1, false);
                               },
                               1, 1, 1, 1}));

INSTANTIATE_TEST_SUITE_P(
    Selections, GridCursorTable,
    testing::Values(CursorCase{"ShiftDownExtends",
                               [](TGridCursor& c) {
                                 c.MoveTo(5, false);
                                 for (int k = 0; k < 3; ++k) c.MoveBy(1, true);
                               },
                               8, 5, 8, 1},
                    CursorCase{"ShiftUpPastTheAnchorTurns",
                               [](TGridCursor& c) {
                                 // The row goes 5, 7, 2. The anchor stays at 5 and turns from the
                                 // block's top into its bottom, so the block is 2 to 5, not 2 to
                                 // 7.
                                 c.MoveTo(5, false);
                                 c.MoveBy(2, true);
                                 c.MoveBy(-5, true);
                               },
                               2, 2, 5, 1},
                    CursorCase{"MoveWithoutShiftDropsTheBlock",
                               [](TGridCursor& c) {
                                 c.MoveTo(5, false);
                                 c.MoveBy(3, true);
                                 c.MoveBy(1, false);
                               },
                               9, 9, 9, 2},
                    CursorCase{"ShiftPageDownExtendsAPage",
                               [](TGridCursor& c) {
                                 // The page takes the row from 2 to 10 and the view from 1 to 9;
                                 // anchor 2 is then out of view but still bounds the block.
                                 c.MoveTo(2, false);
                                 c.PageBy(1, true);
                               },
                               10, 2, 10, 9},
                    CursorCase{"SelectAllEndsBottomRight", [](TGridCursor& c) { c.Select(1, 256); },
                               256, 1, 256, 249},
                    CursorCase{"SelectClampsToTheRows", [](TGridCursor& c) { c.Select(0, 300); },
                               256, 1, 256, 249}));

INSTANTIATE_TEST_SUITE_P(
    Scrolling, GridCursorTable,
    testing::Values(
        CursorCase{"ScrollLeavesTheRow", [](TGridCursor& c) { c.ScrollTo(100); }, 1, 1, 1, 100},
        CursorCase{"ScrollPastTheEndStopsAtTheLastPage", [](TGridCursor& c) { c.ScrollTo(1000); },
                   1, 1, 1, 249},
        CursorCase{"ScrollAboveTheTopStops", [](TGridCursor& c) { c.ScrollTo(-5); }, 1, 1, 1, 1},
        CursorCase{"SmallerPageKeepsTheRowInView",
                   [](TGridCursor& c) {
                     // Row 8 is the last in view; with 4 rows the top must become 8 - 4 + 1 = 5 to
                     // keep it there.
                     c.MoveTo(8, false);
                     c.SetPage(4);
                   },
                   8, 8, 8, 5},
        CursorCase{"PageTallerThanTheRowsShowsAll",
                   [](TGridCursor& c) {
                     // 256 - 300 + 1 is negative, so the top is held at row 1.
                     c.MoveTo(256, false);
                     c.SetPage(300);
                   },
                   256, 256, 256, 1}));

}  // namespace
