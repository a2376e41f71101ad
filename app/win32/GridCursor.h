// The width grid's current row, selection and scroll position, apart from
// any window: data rows 1..rows under a heading row and one selectable
// column, so a selection is the run of rows from the anchor to the current
// row.
#pragma once

class TGridCursor {
 public:
  explicit TGridCursor(int rows) : rows_(rows) {}

  int Rows() const { return rows_; }
  int Current() const { return current_; }
  int SelTop() const { return anchor_ < current_ ? anchor_ : current_; }
  int SelBottom() const { return anchor_ < current_ ? current_ : anchor_; }

  // The first data row in view, and how many rows fit whole in the view.
  int Top() const { return top_; }
  int Page() const { return page_; }
  void SetPage(int fullRows);

  // Moves the current row (clamped to the rows) and scrolls it into view.
  // extend keeps the anchor (Shift, a mouse drag); otherwise the selection
  // becomes the new current row alone.
  void MoveTo(int row, bool extend);
  void MoveBy(int delta, bool extend) { MoveTo(current_ + delta, extend); }
  // Page Up / Page Down: the view and the current row move a page together.
  void PageBy(int pages, bool extend);

  // A selection set by the program: anchor at top, current row at bottom.
  void Select(int top, int bottom);

  // Scrolls without moving the current row; top is clamped.
  void ScrollTo(int top);
  int MaxTop() const;

 private:
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  void ScrollIntoView(int row);

  int rows_;
  int current_ = 1;
  int anchor_ = 1;
  int top_ = 1;
  int page_ = 1;
};
