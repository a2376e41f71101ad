/*
 * Copies or empties a document's entities by one walk over the kinds, keeping each array and its
 * count in step, and then does the same for the order list.
 */
#include "transfer/RecordCopy.h"

#include <algorithm>
#include <cstddef>

#include "transfer/EntKinds.h"

namespace {

template <class A>
void CopyArray(const A& from, A& to, std::size_t n) {
  to.SetLength(0);
  to.SetLength(n);
  for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}

}  // namespace

void CopyEntities(const TJGdata& from, TJGdata& to) {
  ForEachKind([&](auto kind) {
    CopyArray(kind.Array(from), kind.Array(to), kind.Valid(from));
    kind.Count(to) = static_cast<int>(kind.Valid(from));
  });
  // A negative EntN copies nothing and one past the list is cut to its length: EntN 5 with 3
  // entries gives 3.
  const auto n = std::min(static_cast<std::size_t>(std::max(from.EntN, 0)), from.EntNo.Length());
  CopyArray(from.EntNo, to.EntNo, n);
  to.EntN = static_cast<int>(n);
  to.RGB = from.RGB;
}

void DropEntities(TJGdata& to) {
  ForEachKind([&](auto kind) {
    kind.Array(to).SetLength(0);
    kind.Count(to) = 0;
  });
  to.EntNo.SetLength(0);
  to.EntN = 0;
}
