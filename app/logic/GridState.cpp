/*
 * Turns each input into a change of anchor, current row, top row or page size, clamping row
 * numbers to the rows there are. Moves of the current row end in MoveTo, which sets or keeps the
 * anchor and then scrolls; plain scrolling changes only the top row, so the current row can be out
 * of view until the next move.
 */
#include "app/logic/GridState.h"

#include "app/logic/FormLayout.h"

TGridRect TGridState::Block() const {
  return {layout::kWidthCol, SelTop(), layout::kWidthCol, SelBottom()};
}

void TGridState::SetRows(int rows) {
  rows_ = rows < 1 ? 1 : rows;
  anchor_ = Clamp(anchor_, 1, rows_);
  current_ = Clamp(current_, 1, rows_);
  // The old top may lie past the new MaxTop, so it is clamped before the current row is brought
  // into view.
  ScrollTo(top_);
  ScrollIntoView(current_);
}

void TGridState::SetPage(int fullRows) {
  page_ = fullRows < 1 ? 1 : fullRows;
  ScrollTo(top_);
  ScrollIntoView(current_);
}

int TGridState::MaxTop() const {
  // With 100 rows and a page of 10 the last top is 91; when all rows fit, it is 1.
  const int max = rows_ - page_ + 1;
  return max < 1 ? 1 : max;
}

void TGridState::ScrollTo(int top) { top_ = Clamp(top, 1, MaxTop()); }

void TGridState::ScrollIntoView(int row) {
  if (row < top_) {
    ScrollTo(row);
  } else if (row >= top_ + page_) {
    ScrollTo(row - page_ + 1);
  }
}

void TGridState::MoveTo(int row, bool extend) {
  current_ = Clamp(row, 1, rows_);
  if (!extend) anchor_ = current_;
  ScrollIntoView(current_);
}

void TGridState::PageBy(int pages, bool extend) {
  // Scrolling first keeps the current row at its height in the view: with a page of 10, top 1 and
  // row 5 become 11 and 15. MoveTo alone would scroll only to top 6.
  ScrollTo(top_ + pages * page_);
  MoveTo(current_ + pages * page_, extend);
}

void TGridState::Select(int top, int bottom) {
  anchor_ = Clamp(top, 1, rows_);
  MoveTo(bottom, true);
}

void TGridState::Apply(const TGridInput& in) {
  switch (in.Op) {
    case TGridOp::Up:
      MoveBy(-1, in.Extend);
      break;
    case TGridOp::Down:
      MoveBy(1, in.Extend);
      break;
    case TGridOp::PageUp:
      PageBy(-1, in.Extend);
      break;
    case TGridOp::PageDown:
      PageBy(1, in.Extend);
      break;
    case TGridOp::First:
      MoveTo(1, in.Extend);
      break;
    case TGridOp::Last:
      MoveTo(rows_, in.Extend);
      break;
    case TGridOp::Click:
      // A press outside the rows is ignored, where a drag is clamped to the nearest row.
      if (in.Row >= 1 && in.Row <= rows_) MoveTo(in.Row, in.Extend);
      break;
    case TGridOp::ContextClick:
      if (in.Row >= 1 && in.Row <= rows_ && (in.Row < SelTop() || in.Row > SelBottom())) {
        MoveTo(in.Row, false);
      }
      break;
    case TGridOp::Drag:
      MoveTo(in.Row, true);
      break;
    case TGridOp::ScrollTo:
      ScrollTo(in.Row);
      break;
    case TGridOp::ScrollBy:
      ScrollTo(top_ + in.Row);
      break;
    case TGridOp::Page:
      SetPage(in.Row);
      break;
    case TGridOp::SelectAll:
      // The user reads from the top: row 1 stays in view, and is the
      // block's other end for the next Shift+arrow.
      Select(1, rows_);
      ScrollTo(1);
      break;
    case TGridOp::JumpTo:
      MoveTo(in.Row, false);
      break;
  }
}
