/*
 * Keeps the top row within 1..MaxTop and the current row and anchor within the data rows by
 * clamping each move.
 */
#include "app/win32/GridCursor.h"

void TGridCursor::SetPage(int fullRows) {
  page_ = fullRows < 1 ? 1 : fullRows;
  ScrollTo(top_);
  ScrollIntoView(current_);
}

int TGridCursor::MaxTop() const {
  // 256 rows with a page of 20 give 237, so the last page is full.
  const int max = rows_ - page_ + 1;
  return max < 1 ? 1 : max;
}

void TGridCursor::ScrollTo(int top) { top_ = Clamp(top, 1, MaxTop()); }

void TGridCursor::ScrollIntoView(int row) {
  if (row < top_) {
    ScrollTo(row);
  } else if (row >= top_ + page_) {
    ScrollTo(row - page_ + 1);
  }
}

void TGridCursor::MoveTo(int row, bool extend) {
  current_ = Clamp(row, 1, rows_);
  if (!extend) anchor_ = current_;
  ScrollIntoView(current_);
}

void TGridCursor::PageBy(int pages, bool extend) {
  // Scrolled first, so the current row keeps its place in the view.
  ScrollTo(top_ + pages * page_);
  MoveTo(current_ + pages * page_, extend);
}

void TGridCursor::Select(int top, int bottom) {
  anchor_ = Clamp(top, 1, rows_);
  MoveTo(bottom, true);
}
