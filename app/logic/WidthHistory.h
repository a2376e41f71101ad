// The width cells' changes while the window is open, to take back and do
// again: one step per user action (a typed cell, change-to, a list pick,
// Delete, a paste, an opened table), with the block and current row it found
// and left.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/logic/StatusFit.h"

// The block's anchor and the current row, as colour rows (1..256).
struct TGridSpot {
  int Anchor = 1;
  int Current = 1;
  friend bool operator==(const TGridSpot&, const TGridSpot&) = default;
};

struct TRowChange {
  int Row = 0;  // the colour row
  std::u16string Before;
  std::u16string After;
};

struct TWidthStep {
  TStatusForm What;  // the action, as the status line names it
  TGridSpot Before;
  TGridSpot After;
  std::vector<TRowChange> Rows;  // in the order they were first set

  // Row's text goes from before to after; a row set again in the step keeps
  // its first before.
  void Change(int row, std::u16string_view before, std::u16string_view after);
};

class TWidthHistory {
 public:
  // A step done: the steps undone before it can no longer be redone. Rows
  // that ended as they were are left out; a step without rows is not kept.
  void Done(TWidthStep step);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The step to take back (to its rows' Before and its Before spot), or to
  // do again (After); null when there is none.
  const TWidthStep* Undo();
  const TWidthStep* Redo();

 private:
  std::vector<TWidthStep> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
};
