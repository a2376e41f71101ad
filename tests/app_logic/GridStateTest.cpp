// The width grid's state: moves, block selection and scrolling over 256 rows
// with 8 whole rows in view, as the keys and the mouse drive it.
#include <gtest/gtest.h>

#include <functional>

#include "app/logic/GridState.h"

namespace {

// Each case runs a few calls on a fresh grid state and compares where it ends: current row, block
// and first row in view. The state starts at row 1 with 256 rows and a page of 8, so the view can
// scroll no further than 256 - 8 + 1 = 249. A move with true keeps the block's start and shifts
// only the current row; with false both go together. Moves pull the view along, while scrolling
// leaves the row and the block alone. The suites cover moves, blocks, scrolling and a changing
// number of rows in turn.
struct GridCase {
  const char* name;
  std::function<void(TGridState&)> act;
  int current, selTop, selBottom, top;
};

// Lets gtest name the case in a failure, as it cannot print a std::function in readable form.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridStateTable : public testing::TestWithParam<GridCase> {};

TEST_P(GridStateTable, EndsAt) {
  TGridState cursor(256);
  // The page is set before the case acts, since it decides when a move has to scroll.
  cursor.SetPage(8);
  GetParam().act(cursor);
  EXPECT_EQ(cursor.Current(), GetParam().current);
  EXPECT_EQ(cursor.SelTop(), GetParam().selTop);
  EXPECT_EQ(cursor.SelBottom(), GetParam().selBottom);
  EXPECT_EQ(cursor.Top(), GetParam().top);
}

// The four numbers are current row, block top, block bottom and top row. Without Shift the first
// three are equal.
INSTANTIATE_TEST_SUITE_P(
    Moves, GridStateTable,
    testing::Values(
        GridCase{"StartsAtRowOne", [](TGridState&) {}, 1, 1, 1, 1},
        GridCase{"UpAtTheTopStays", [](TGridState& c) { c.MoveBy(-1, false); }, 1, 1, 1, 1},
        GridCase{"DownPastTheEndStays",
                 [](TGridState& c) {
                   c.MoveTo(256, false);
                   c.MoveBy(1, false);
                 },
                 256, 256, 256, 249},
        GridCase{"DownOutOfViewScrollsOneRow",
                 [](TGridState& c) {
                   // Seven steps reach row 8, the last one in view. The eighth goes to row 9 and
                   // scrolls by a single row, to 2..9.
                   for (int k = 0; k < 8; ++k) c.MoveBy(1, false);
                 },
                 9, 9, 9, 2},
        GridCase{"UpOutOfViewScrollsBack",
                 [](TGridState& c) {
                   // Going to row 40 puts it at the bottom of the view, with 33 on top. Row 20 is
                   // above that, so it becomes the top row.
                   c.MoveTo(40, false);
                   c.MoveTo(20, false);
                 },
                 20, 20, 20, 20},
        GridCase{"PageDownMovesViewAndRow", [](TGridState& c) { c.PageBy(1, false); }, 9, 9, 9, 9},
        GridCase{"PageDownAtTheEndStops",
                 [](TGridState& c) {
                   // Row 252 plus a page would be 260 and is held at 256; the view stops at 249 in
                   // the same way.
                   c.MoveTo(252, false);
                   c.PageBy(1, false);
                 },
                 256, 256, 256, 249},
        GridCase{"PageUpAtTheTopStops",
                 [](TGridState& c) {
                   // 3 - 8 is below the first row, so the move ends at row 1 rather than being
                   // refused.
                   c.MoveTo(3, false);
                   c.PageBy(-1, false);
                 },
                 1, 1, 1, 1}));

// Select takes the block's start and then its current row. Select(1, 256) therefore ends on row
// 256 and scrolls to it, giving top row 249. Rows outside the range are clamped, so Select(0, 300)
// gives the same result.
INSTANTIATE_TEST_SUITE_P(
    Selections, GridStateTable,
    testing::Values(GridCase{"ShiftDownExtends",
                             [](TGridState& c) {
                               c.MoveTo(5, false);
                               for (int k = 0; k < 3; ++k) c.MoveBy(1, true);
                             },
                             8, 5, 8, 1},
                    GridCase{"ShiftUpPastTheAnchorTurns",
                             [](TGridState& c) {
                               c.MoveTo(5, false);
                               // The block is 5..7 here. Five rows up from 7 is 2, past the start,
                               // so the block turns over to 2..5 with row 5 still its fixed end.
                               c.MoveBy(2, true);
                               c.MoveBy(-5, true);
                             },
                             2, 2, 5, 1},
                    GridCase{"MoveWithoutShiftDropsTheBlock",
                             [](TGridState& c) {
                               c.MoveTo(5, false);
                               c.MoveBy(3, true);
                               // The step counts from the current row 8, not from the block's top,
                               // and leaves row 9 alone in the block.
                               c.MoveBy(1, false);
                             },
                             9, 9, 9, 2},
                    GridCase{"ShiftPageDownExtendsAPage",
                             [](TGridState& c) {
                               c.MoveTo(2, false);
                               // Row and view both move by 8: the row from 2 to 10, the top from 1
                               // to 9. The block's start at row 2 is then out of view but kept.
                               c.PageBy(1, true);
                             },
                             10, 2, 10, 9},
                    GridCase{"SelectAllEndsBottomRight", [](TGridState& c) { c.Select(1, 256); },
                             256, 1, 256, 249},
                    GridCase{"SelectClampsToTheRows", [](TGridState& c) { c.Select(0, 300); }, 256,
                             1, 256, 249}));

// The current row may be left outside the view by scrolling; only the top row is clamped, to
// 1..249.
INSTANTIATE_TEST_SUITE_P(
    Scrolling, GridStateTable,
    testing::Values(
        GridCase{"ScrollLeavesTheRow", [](TGridState& c) { c.ScrollTo(100); }, 1, 1, 1, 100},
        GridCase{"ScrollPastTheEndStopsAtTheLastPage", [](TGridState& c) { c.ScrollTo(1000); }, 1,
                 1, 1, 249},
        GridCase{"ScrollAboveTheTopStops", [](TGridState& c) { c.ScrollTo(-5); }, 1, 1, 1, 1},
        GridCase{"SmallerPageKeepsTheRowInView",
                 [](TGridState& c) {
                   c.MoveTo(8, false);
                   // With 4 rows from the top row 1, row 8 would be hidden, so the top moves to 8
                   // - 4 + 1 = 5.
                   c.SetPage(4);
                 },
                 8, 8, 8, 5},
        GridCase{"PageTallerThanTheRowsShowsAll",
                 [](TGridState& c) {
                   c.MoveTo(256, false);
                   // 256 - 300 + 1 is negative, so the last possible top row has to be held at 1.
                   c.SetPage(300);
                 },
                 256, 256, 256, 1}));

// Fewer rows (only the colours in use) and all of them again.
INSTANTIATE_TEST_SUITE_P(RowCount, GridStateTable,
                         testing::Values(GridCase{"FewerRowsClampTheBlockAndTheView",
                                                  [](TGridState& c) {
                                                    c.Select(3, 200);
                                                    // Row 200 no longer exists and is clamped to 5,
                                                    // while the start at 3 still fits. Five rows are
                                                    // fewer than a page, so the top row is 1.
                                                    c.SetRows(5);
                                                  },
                                                  5, 3, 5, 1},
                                         GridCase{"FewerRowsThanAPageShowThemAll",
                                                  [](TGridState& c) {
                                                    c.ScrollTo(100);
                                                    c.SetRows(3);
                                                    // Last must go by the new count, row 3, not by the
                                                    // 256 the state was made with.
                                                    c.Apply({TGridOp::Last});
                                                  },
                                                  3, 3, 3, 1},
                                         GridCase{"MoreRowsAgainKeepTheBlock",
                                                  [](TGridState& c) {
                                                    c.SetRows(4);
                                                    c.Select(2, 4);
                                                    c.SetRows(256);
                                                    // Shift+Down reaches row 5, which exists again, and
                                                    // the block 2..5 shows that its start outlived the
                                                    // change of count.
                                                    c.Apply({TGridOp::Down, 0, true});
                                                  },
                                                  5, 2, 5, 1}));

}  // namespace
