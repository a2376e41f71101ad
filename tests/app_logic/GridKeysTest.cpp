// The table's keys and clicks as the logic takes them: after any move that
// leaves one row current, Shift+arrows grow the block from that row, and
// the commands that change rows change the block the user sees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FormFixture.h"

namespace {

// Colours in use: rows 16, 20 and 40 (none before 16).
const std::string kFrom16 = "lc116\r\n0 0 1 1\r\nlc120\r\n0 0 2 2\r\nlc140\r\n0 0 3 3\r\n";

// One way of leaving a single row current, the Shift input that follows it, and the block expected
// afterwards. The last number is the current row, the end of the block that moves: 10, 30, 10 is a
// block grown upwards from row 30.
struct BlockCase {
  const char* name;
  std::function<void(TForm1&)> moves;  // what leaves one row current
  TGridInput then;
  int top, bottom, current;
};

// gtest finds this by argument lookup and prints the case's name where it would otherwise dump the
// struct's bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// Both the table of cases and the plain tests below run on this fixture. GetParam() may be called
// only from a TEST_P body, as gtest has no parameter to give a TEST_F.
class GridKeys : public FormFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(GridKeys, ShiftGrowsTheBlockFromTheRowTheUserSees) {
  Write("JWC_TEMP.TXT", kFrom16);
  TForm1& f = Show();
  // The page size must be set before the moves, because PageDown and PageUp step by it: the rows 9
  // and 22 that those cases reach come from a page of 8.
  f.Grid({TGridOp::Page, 8});
  GetParam().moves(f);
  f.Grid(GetParam().then);
  const BlockCase& c = GetParam();
  EXPECT_EQ(view_.selection, (TGridRect{2, c.top, 2, c.bottom}));
  EXPECT_EQ(view_.currentRow, c.current);
  // The face and the table must agree on the block, or a command would change rows other than
  // those highlighted. Rows and colours have the same numbers here, since all rows are shown.
  EXPECT_EQ(f.Table().Selection(), view_.selection);
}

// The 0 fills the row field, which a step up or down has no use for; true is Shift held.
const TGridInput kShiftDown{TGridOp::Down, 0, true};
const TGridInput kShiftUp{TGridOp::Up, 0, true};

// The numbers after the Shift input are top, bottom and current row. In the first case Ctrl+Down
// goes from row 1 to 16, the first colour in use, and Shift+Down then gives 16..17 with 17
// current. Had the block's start stayed at row 1, the result would be 1..17.
INSTANTIATE_TEST_SUITE_P(
    AfterEveryMove, GridKeys,
    ::testing::Values(BlockCase{"CtrlDown", [](TForm1& f) { f.KeyPress(TFormKey::CtrlDown); },
                                kShiftDown, 16, 17, 17},
                      BlockCase{"CtrlDownAfterPlainDowns",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Down});
                                  f.Grid({TGridOp::Down});
                                  // The plain moves leave the start at row 3. The jump to 16 has
                                  // to take it along, so that Shift+Up gives 15..16 and not 3..15.
                                  f.KeyPress(TFormKey::CtrlDown);
                                },
                                kShiftUp, 15, 16, 15},
                      BlockCase{"CtrlUp",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Last});
                                  // The search upwards from row 256 stops at 40, the highest
                                  // colour in use.
                                  f.KeyPress(TFormKey::CtrlUp);
                                },
                                kShiftUp, 39, 40, 39},
                      BlockCase{"End", [](TForm1& f) { f.Grid({TGridOp::Last}); }, kShiftUp, 255,
                                256, 255},
                      BlockCase{"Home",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Click, 50});
                                  f.Grid({TGridOp::First});
                                },
                                kShiftDown, 1, 2, 2},
                      BlockCase{"PageDown", [](TForm1& f) { f.Grid({TGridOp::PageDown}); },
                                kShiftDown, 9, 10, 10},
                      BlockCase{"PageUp",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Click, 5});
                                  f.Grid({TGridOp::Click, 30, true});
                                  // This begins from a block, 5..30 with 30 current. Without
                                  // Shift, PageUp drops it and goes to 30 - 8 = 22, so Shift+Up
                                  // gives 21..22.
                                  f.Grid({TGridOp::PageUp});
                                },
                                kShiftUp, 21, 22, 21},
                      BlockCase{"Click",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Click, 40});
                                },
                                kShiftUp, 39, 40, 39},
                      BlockCase{"ListPick",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Click, 7});
                                  // Picking a width from the cell's list must leave row 7 as both
                                  // the current row and the block's start.
                                  f.PickWidth(TListAt::Cell, 35);
                                },
                                kShiftDown, 7, 8, 8},
                      // The block's other end after select all is row 1, not a row of an
                      // earlier plain move.
                      BlockCase{"SelectAll",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Down});
                                  f.Grid({TGridOp::Down});
                                  // Select all makes row 256 current with the start at 1, so
                                  // Shift+Up shrinks the block by one row from the bottom.
                                  f.Button5Click();
                                },
                                kShiftUp, 1, 255, 255},
                      BlockCase{"CtrlA",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Click, 9});
                                  f.Grid({TGridOp::SelectAll});
                                },
                                kShiftUp, 1, 255, 255},
                      BlockCase{"ShiftClickGrowsFromTheRowClickedBefore",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Click, 30});
                                },
                                {TGridOp::Click, 10, true},
                                10,
                                30,
                                10},
                      BlockCase{"RightClickOutsideTheBlock",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Click, 3});
                                  f.Grid({TGridOp::Click, 5, true});
                                  // Row 9 is outside 3..5, so the press acts as a plain click and
                                  // the old block is gone.
                                  f.Grid({TGridOp::ContextClick, 9});
                                },
                                kShiftDown, 9, 10, 10},
                      BlockCase{"RightClickInsideTheBlockKeepsIt",
                                [](TForm1& f) {
                                  f.Grid({TGridOp::Click, 3});
                                  f.Grid({TGridOp::Click, 5, true});
                                  // Row 4 is inside 3..5, so nothing moves: the current row is
                                  // still 5 and the start still 3, and Shift+Down extends to 3..6.
                                  f.Grid({TGridOp::ContextClick, 4});
                                },
                                kShiftDown, 3, 6, 6}));

TEST_F(GridKeys, FirstColourInUseThenShiftDownAndDeleteChangeOnlyTheBlockShown) {
  Write("JWC_TEMP.TXT", kFrom16);
  std::map<int, int> widths;
  // Every row the checks look at starts at 5, so a change to a row outside the block would show.
  for (int row = 1; row <= 20; ++row) widths[row] = 5;
  Write("tq58.dat", DatBytes(50, 50, widths));
  TForm1& f = Show();
  f.KeyPress(TFormKey::CtrlDown);
  f.Grid(kShiftDown);
  f.KeyPress(TFormKey::Delete);
  for (int row = 1; row <= 20; ++row) {
    EXPECT_EQ(view_.Cell(2, row), row == 16 || row == 17 ? u"-1" : u"5") << row;
  }
  // The list and change-to set the same rows.
  f.PickWidth(TListAt::Cell, 35);
  // Filling the box changes no row by itself. The checks just below still see the 35 from the
  // list, and 70 arrives only with the button.
  view_.edit = u"70";
  EXPECT_EQ(view_.Cell(2, 15), u"5");
  EXPECT_EQ(view_.Cell(2, 16), u"35");
  EXPECT_EQ(view_.Cell(2, 17), u"35");
  f.Button6Click();
  for (int row = 1; row <= 20; ++row) {
    EXPECT_EQ(view_.Cell(2, row), row == 16 || row == 17 ? u"70" : u"5") << row;
  }
}

// Rows 16, 20 and 40 are in use, and the search begins one row past the current one. That is why
// Ctrl+Down from row 20, itself in use, goes on to 40.
TEST_F(GridKeys, CtrlArrowsFromABlockStartFromItsCurrentRow) {
  Write("JWC_TEMP.TXT", kFrom16);
  TForm1& f = Show();
  // Block 20..30 grown up from 30: the current row is 20.
  f.Grid({TGridOp::Click, 30});
  f.Grid({TGridOp::Click, 20, true});
  f.KeyPress(TFormKey::CtrlDown);
  EXPECT_EQ(view_.selection, (TGridRect{2, 40, 2, 40}));
  // Block 16..39 grown down from 16: Ctrl+Up from 39 finds 20.
  f.Grid({TGridOp::Click, 16});
  // The current row is now the bottom one, 39. A search upwards from the block's top row, 16,
  // would find nothing, so landing on 20 shows which end was used.
  f.Grid({TGridOp::Click, 39, true});
  f.KeyPress(TFormKey::CtrlUp);
  EXPECT_EQ(view_.selection, (TGridRect{2, 20, 2, 20}));
}

TEST_F(GridKeys, ReturnInTheChangeToBoxLeavesItsTextSelectedForTheNextValue) {
  Write("JWC_TEMP.TXT", kTracedInput);
  TForm1& f = Show();
  // KeyPress is told only the key, so the focus has to be put in the box first for Return to count
  // as pressed there.
  view_.focus = TFocus::EditBox;
  const struct {
    std::u16string typed, box;
  } steps[] = {{u"10", u"10"}, {u"1", u"1"}, {u"12", u"12"}, {u"99999", u"30000"}};
  // Each value follows the one before without the box being cleared, as in a run of trials. The
  // last one, 99999, is brought down to the limit 30000 in both the box and the cell. Return must
  // not close the window either.
  for (const auto& s : steps) {
    view_.TypeInBox(s.typed);
    f.KeyPress(TFormKey::Return);
    EXPECT_EQ(view_.edit, s.box);
    EXPECT_TRUE(view_.editSelected);
    EXPECT_EQ(view_.Cell(2, 1), s.box);
    EXPECT_EQ(view_.closeCalls, 0);
  }
}

// Page 8 gives a view of rows 1 to 8, and typing opens the editor on row 3. Scrolling by 5 takes
// the top row to 6 and the edited row out of view, yet the editor stays open.
TEST_F(GridKeys, AMoveEndsAnOpenEditKeepingItsTextAndScrollingDoesNot) {
  TForm1& f = Show();
  f.Grid({TGridOp::Page, 8});
  view_.Type(3, u"44");
  f.Grid({TGridOp::ScrollBy, 5});
  EXPECT_TRUE(view_.editorOpen);
  EXPECT_EQ(f.GridNow().Top(), 6);
  f.Grid({TGridOp::Down});
  // The text has to be stored before the current row changes, or 44 would be lost or land in row
  // 4.
  EXPECT_FALSE(view_.editorOpen);
  EXPECT_EQ(f.Table().Text(3), u"44");
  // The current row back in view.
  EXPECT_EQ(view_.currentRow, 4);
  // Row 4 lies above the top row 6, so the view scrolls up just far enough to make it the first
  // row shown.
  EXPECT_EQ(f.GridNow().Top(), 4);
}

}  // namespace
