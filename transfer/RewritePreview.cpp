#include "transfer/RewritePreview.h"

#include <algorithm>

#include "transfer/SxfKinds.h"

TRewritePreview::TRewritePreview() = default;

TRewritePreview::TRewritePreview(const TJGdata& jg, bool fileRead)
    : fileRead_(fileRead), widthLines_(jg.WidF), blocks_(std::max(jg.EntBlkN, 0)) {
  ForEachSxfAttr(jg, [this](const TJwwEntAttr& att) {
    const int n = SxfRow(att.Col);
    if (n == 0) return;
    auto& list = widths_[static_cast<std::size_t>(n)];
    const auto at = std::lower_bound(list.begin(), list.end(), std::pair<int, int>(att.Wid, 0));
    if (at != list.end() && at->first == att.Wid) {
      ++at->second;
    } else {
      list.insert(at, {att.Wid, 1});
    }
    ++num_[static_cast<std::size_t>(n)];
  });
}

TRewriteSummary TRewritePreview::For(const TSxfTable& wid) const {
  TRewriteSummary s;
  s.transferFile = fileRead_;
  s.widthLines = widthLines_;
  s.blockInsertions = blocks_;
  // Without width lines the rewrite writes no width, whatever the records say.
  if (!widthLines_) return s;
  for (int n = 1; n <= kSxfRows; ++n) {
    const auto r = static_cast<std::size_t>(n);
    if (wid[r] < 0 || num_[r] == 0) continue;
    const auto& list = widths_[r];
    const auto at = std::lower_bound(list.begin(), list.end(), std::pair<int, int>(wid[r], 0));
    const int same = at != list.end() && at->first == wid[r] ? at->second : 0;
    s.changes[r] = num_[r] - same;
    if (s.changes[r] > 0) {
      s.entities += s.changes[r];
      ++s.colours;
    }
  }
  return s;
}
