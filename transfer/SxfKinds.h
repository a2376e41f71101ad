// The entities that take part in the width change, each by the attribute
// record whose colour is read and whose width is written: lines, circles,
// arcs, points, marks, and dimensions by their line part. The tally, the
// rewrite and its preview walk them through this one list.
#pragma once

#include <cstddef>

#include "transfer/EntKinds.h"

// fn(att) for every taking-part entity, kind by kind in code order; att is
// const when jg is.
template <class Jg, class Fn>
void ForEachSxfAttr(Jg& jg, Fn&& fn) {
  ForEachKind([&](auto kind) {
    if constexpr (kind.kTally) {
      auto& arr = kind.Array(jg);
      const std::size_t valid = kind.Valid(jg);
      for (std::size_t i = 0; i < valid; ++i) fn(TallyAtt(arr[i]));
    }
  });
}
