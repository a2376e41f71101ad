/*
 * Looks up an entity's count or attributes by kind code through VisitKind.
 */
#include "transfer/EntKinds.h"

int KindCount(const TJGdata& jg, int code) {
  int n = -1;
  VisitKind(code, [&](auto k) { n = k.Count(jg); });
  return n;
}

namespace {

template <class Jg>
auto& AttOf(Jg& jg, const TJwwEntNo& e) {
  // Const when jg is. e.yn must name a kind, or att stays null at the dereference.
  decltype(&jg.EntLine[0].att) att = nullptr;
  VisitKind(e.yn, [&](auto k) { att = &k.Array(jg)[static_cast<std::size_t>(e.no)].att; });
  return *att;
}

}  // namespace

TJwwEntAttr& EntAtt(TJGdata& jg, const TJwwEntNo& e) { return AttOf(jg, e); }

const TJwwEntAttr& EntAtt(const TJGdata& jg, const TJwwEntNo& e) { return AttOf(jg, e); }
