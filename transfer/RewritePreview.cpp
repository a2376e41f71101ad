/*
 * Turns a tally taken at construction into a summary for whichever width table is asked about; For
 * changes no member, so one preview can answer for several tables in turn.
 */
#include "transfer/RewritePreview.h"

#include <algorithm>
#include <utility>

TRewritePreview::TRewritePreview() = default;

TRewritePreview::TRewritePreview(const TJGdata& jg, bool fileRead)
    : TRewritePreview(jg, TSxfTally(jg), fileRead) {}

TRewritePreview::TRewritePreview(const TJGdata& jg, TSxfTally tally, bool fileRead)
    : fileRead_(fileRead),
      widthLines_(jg.WidF),
      blocks_(std::max(jg.EntBlkN, 0)),
      tally_(std::move(tally)) {}

TRewriteSummary TRewritePreview::For(const TSxfTable& wid) const {
  TRewriteSummary s;
  s.transferFile = fileRead_;
  s.widthLines = widthLines_;
  s.blockInsertions = blocks_;
  // Without width lines the rewrite writes no width, whatever the records say.
  if (!widthLines_) return s;
  for (int n = 1; n <= kSxfRows; ++n) {
    const auto r = static_cast<std::size_t>(n);
    const int count = tally_.Counts()[r];
    if (wid[r] < 0 || count == 0) continue;
    // Entities already at the new width do not count as changed: 10 in the row with 4 of them at
    // wid[r] give 6. A row left with 0 adds no colour.
    s.changes[r] = count - tally_.Carrying(n, wid[r]);
    if (s.changes[r] > 0) {
      s.entities += s.changes[r];
      ++s.colours;
    }
  }
  return s;
}
