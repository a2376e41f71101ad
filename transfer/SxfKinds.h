// The entities that take part in the width change, each by the attribute
// record whose colour is read and whose width is written: lines, circles,
// arcs, points, marks, and dimensions by their line part. The tally, the
// rewrite and its preview walk them through this one list.
#pragma once

#include <algorithm>
#include <cstddef>

#include "transfer/JwwGaibu.h"
#include "transfer/SxfWidth.h"

namespace sxf_detail {

// Only entries that exist are visited, even if a caller set a count by hand.
template <class Arr, class AttrOf, class Fn>
void ForEachIn(Arr& arr, int count, AttrOf attrOf, Fn& fn) {
  const std::size_t last = std::min(static_cast<std::size_t>(std::max(count, 0)), arr.Length());
  for (std::size_t i = 0; i < last; ++i) fn(attrOf(arr[i]));
}

}  // namespace sxf_detail

// fn(att) for every taking-part entity, in the order line, circle, arc,
// point, mark, dimension; att is const when jg is.
template <class Jg, class Fn>
void ForEachSxfAttr(Jg& jg, Fn&& fn) {
  const auto own = [](auto& r) -> auto& { return r.att; };
  sxf_detail::ForEachIn(jg.EntLine, jg.EntLineN, own, fn);
  sxf_detail::ForEachIn(jg.EntCirc, jg.EntCircN, own, fn);
  sxf_detail::ForEachIn(jg.EntArc, jg.EntArcN, own, fn);
  sxf_detail::ForEachIn(jg.EntPnt, jg.EntPntN, own, fn);
  sxf_detail::ForEachIn(jg.EntMark, jg.EntMarkN, own, fn);
  // A dimension is drawn by its line part; its own and its text's attributes
  // are not line widths.
  sxf_detail::ForEachIn(
      jg.EntDim, jg.EntDimN, [](auto& d) -> auto& { return d.lin.att; }, fn);
}

// The table row (1..256) of an SXF line colour number, 0 for any other colour.
inline int SxfRowOf(int col) {
  const int n = col - 100;
  return n >= 1 && n <= kSxfRows ? n : 0;
}
