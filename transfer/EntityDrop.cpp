/*
 * Empties every kind's array and the order list together with their counts.
 */
#include "transfer/EntityDrop.h"

#include "transfer/EntKinds.h"

void DropEntities(TJGdata& jg) {
  ForEachKind([&](auto kind) {
    kind.Array(jg).SetLength(0);
    kind.Count(jg) = 0;
  });
  jg.EntNo.SetLength(0);
  jg.EntN = 0;
}
