// The tally of a document: per SXF line colour, the entities that carry it
// and the widths they carry now, taken in one walk. The window, the rewrite's
// preview and tq58-batch all read this one count.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "transfer/SxfWidth.h"

class TSxfTally {
 public:
  // (width, entities carrying it), sorted by width.
  using TWidthCounts = std::vector<std::pair<int, int>>;

  TSxfTally() = default;
  explicit TSxfTally(const TJGdata& jg) { Add(jg); }

  // Counts jg's entities too, as if they were in the same document.
  void Add(const TJGdata& jg);

  // The entities per row (index 0 unused).
  const TSxfTable& Counts() const { return num_; }
  // What row's entities carry now.
  const TWidthCounts& Widths(int row) const { return widths_[static_cast<std::size_t>(row)]; }
  // How many of row's entities carry width already.
  int Carrying(int row, int width) const;

 private:
  TSxfTable num_{};
  std::array<TWidthCounts, kSxfRows + 1> widths_;
};
