/*
 * Finished edits form one list cut by the cursor done_: undo moves it back, redo forward, and a
 * new step cuts off what lies beyond it.
 */
#include "app/logic/WidthHistory.h"

#include <algorithm>
#include <utility>

void TWidthStep::Change(int row, std::u16string_view before, std::u16string_view after) {
  const auto same = [row](const TRowChange& c) { return c.Row == row; };
  if (const auto it = std::find_if(Rows.rbegin(), Rows.rend(), same); it != Rows.rend()) {
    it->After = after;
    return;
  }
  Rows.push_back({row, std::u16string(before), std::u16string(after)});
}

void TWidthHistory::Done(TWidthStep step) {
  std::erase_if(step.Rows, [](const TRowChange& c) { return c.Before == c.After; });
  if (step.Rows.empty()) return;
  // With five steps and done_ at 3, steps_[3] and steps_[4] go and the new step becomes steps_[3].
  steps_.resize(done_);
  steps_.push_back(std::move(step));
  done_ = steps_.size();
}

const TWidthStep* TWidthHistory::Undo() { return CanUndo() ? &steps_[--done_] : nullptr; }

const TWidthStep* TWidthHistory::Redo() { return CanRedo() ? &steps_[done_++] : nullptr; }
