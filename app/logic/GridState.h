// The width grid's interaction state, apart from any window: data rows
// 1..rows under a heading row and one selectable column, so a block is the
// run of rows from the anchor to the current row. Both faces turn their
// keys, clicks, wheel and scroll bar into inputs on it and paint from it;
// neither keeps a current row or block of its own.
#pragma once

#include "app/logic/FormView.h"

// What moves or scrolls the grid. Home and End (with or without Ctrl) go to
// the first and the last row, as in a Windows list.
enum class TGridOp {
  Up,
  Down,
  PageUp,
  PageDown,
  First,
  Last,
  Click,  // a press on row's width cell; Extend: with Shift
  // A right press on row's width cell: row alone unless the block holds it,
  // so that the menu it opens acts on what is under the pointer.
  ContextClick,
  Drag,      // the pointer held down over row (rows past the view included)
  ScrollTo,  // the scroll bar's thumb: row at the top
  ScrollBy,  // the wheel or the scroll bar's arrows: rows down (negative: up)
  Page,      // the view shows this many whole rows
  SelectAll,
  JumpTo,  // row alone, current and selected
};

struct TGridInput {
  TGridOp Op = TGridOp::Down;
  int Row = 0;  // Click, Drag, ScrollTo, ScrollBy, Page, JumpTo
  bool Extend = false;
  friend bool operator==(const TGridInput&, const TGridInput&) = default;
};

class TGridState {
 public:
  explicit TGridState(int rows) : rows_(rows) {}

  int Rows() const { return rows_; }
  // Another count of rows; the block, current row and view are clamped.
  void SetRows(int rows);
  int Current() const { return current_; }
  int Anchor() const { return anchor_; }
  int SelTop() const { return anchor_ < current_ ? anchor_ : current_; }
  int SelBottom() const { return anchor_ < current_ ? current_ : anchor_; }
  // The block as the table addresses it: rows of the width column.
  TGridRect Block() const;

  // The first data row in view, and how many rows fit whole in the view.
  int Top() const { return top_; }
  int Page() const { return page_; }
  void SetPage(int fullRows);

  void Apply(const TGridInput& in);

  // Moves the current row (clamped to the rows) and scrolls it into view.
  // extend keeps the anchor (Shift, a mouse drag); otherwise the block
  // becomes the new current row alone, and its anchor.
  void MoveTo(int row, bool extend);
  void MoveBy(int delta, bool extend) { MoveTo(current_ + delta, extend); }
  // Page Up / Page Down: the view and the current row move a page together.
  void PageBy(int pages, bool extend);

  // A block set by the program: anchor at top, current row at bottom.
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
