// The entity kinds in one table: per kind its code, its array and count in
// TJGdata, whether it takes part in the SXF colour tally, and its emitter in
// the re-emission. Everything that walks the kinds goes through it, so a new
// kind is one entry here plus its reader rule, emitter and adder.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

#include "transfer/JwwGaibu.h"

// The eight overrides of S_EntAll and S_EntAllp, in their order.
struct TEntOverrides {
  int lgrp, lay, col, ltp, wid, tcol, cc, scol;
};

// Which overrides an emitter reads, in the order it takes them after the
// entity's index.
enum class TEmitArgs {
  None,      // not written back
  Line,      // layer group, layer, colour, line type, width
  Point,     // layer group, layer, colour, width
  Text,      // layer group, layer, text colour, cc
  Dim,       // layer group, layer, colour, line type, width, text colour, cc
  Solid,     // layer group, layer, colour, solid colour
  SolidWid,  // layer group, layer, colour, solid colour, width
};

template <int Code, auto ArrayField, auto CountField, bool Tally, TEmitArgs Args, auto Emitter>
struct TEntKind {
  static constexpr int kCode = Code;
  static constexpr bool kTally = Tally;
  static constexpr TEmitArgs kArgs = Args;

  static auto& Array(TJGdata& jg) { return jg.*ArrayField; }
  static const auto& Array(const TJGdata& jg) { return jg.*ArrayField; }
  static int& Count(TJGdata& jg) { return jg.*CountField; }
  static int Count(const TJGdata& jg) { return jg.*CountField; }
  // The entries that exist: the count, kept within the array even if a
  // caller set a count by hand.
  static std::size_t Valid(const TJGdata& jg) {
    return std::min(static_cast<std::size_t>(std::max(jg.*CountField, 0)),
                    (jg.*ArrayField).Length());
  }
  using Record = std::remove_cvref_t<decltype((std::declval<TJGdata&>().*ArrayField)[0])>;

  static void Emit(TJGdata& jg, int no, const TEntOverrides& o) {
    if constexpr (Args == TEmitArgs::Line) {
      (jg.*Emitter)(no, o.lgrp, o.lay, o.col, o.ltp, o.wid);
    } else if constexpr (Args == TEmitArgs::Point) {
      (jg.*Emitter)(no, o.lgrp, o.lay, o.col, o.wid);
    } else if constexpr (Args == TEmitArgs::Text) {
      (jg.*Emitter)(no, o.lgrp, o.lay, o.tcol, o.cc);
    } else if constexpr (Args == TEmitArgs::Dim) {
      (jg.*Emitter)(no, o.lgrp, o.lay, o.col, o.ltp, o.wid, o.tcol, o.cc);
    } else if constexpr (Args == TEmitArgs::Solid) {
      (jg.*Emitter)(no, o.lgrp, o.lay, o.col, o.scol);
    } else if constexpr (Args == TEmitArgs::SolidWid) {
      (jg.*Emitter)(no, o.lgrp, o.lay, o.col, o.scol, o.wid);
    }
  }
};

template <class... K>
struct TEntKindList {};

// The kinds themselves. A friend of TJGdata, to name the private emitters.
struct TJwwKinds {
  using J = TJGdata;
  using E = TEmitArgs;
  // clang-format off
  using All = TEntKindList<
      //       code       array        count          tally  emitter arguments  emitter
      TEntKind<kEntLine, &J::EntLine, &J::EntLineN, true,  E::Line,     &J::S_EntLine>,
      TEntKind<kEntCirc, &J::EntCirc, &J::EntCircN, true,  E::Line,     &J::S_EntCirc>,
      TEntKind<kEntArc,  &J::EntArc,  &J::EntArcN,  true,  E::Line,     &J::S_EntArc>,
      TEntKind<kEntText, &J::EntText, &J::EntTextN, false, E::Text,     &J::S_EntText>,
      TEntKind<kEntPnt,  &J::EntPnt,  &J::EntPntN,  true,  E::Point,    &J::S_EntPnt>,
      TEntKind<kEntMark, &J::EntMark, &J::EntMarkN, true,  E::Point,    &J::S_EntMark>,
      TEntKind<kEntDim,  &J::EntDim,  &J::EntDimN,  true,  E::Dim,      &J::S_EntDim>,
      TEntKind<kEntBlk,  &J::EntBlk,  &J::EntBlkN,  false, E::None,     nullptr>,
      TEntKind<kEntSld2, &J::EntSld2, &J::EntSld2N, false, E::SolidWid, &J::S_EntSld2>,
      TEntKind<kEntSld3, &J::EntSld3, &J::EntSld3N, false, E::Solid,    &J::S_EntSld3>,
      TEntKind<kEntSld4, &J::EntSld4, &J::EntSld4N, false, E::Solid,    &J::S_EntSld4>,
      TEntKind<kEntSldC, &J::EntSldC, &J::EntSldCN, false, E::Solid,    &J::S_EntSldC>,
      TEntKind<kEntSldE, &J::EntSldE, &J::EntSldEN, false, E::SolidWid, &J::S_EntSldE>,
      TEntKind<kEntSldO, &J::EntSldO, &J::EntSldON, false, E::Solid,    &J::S_EntSldO>,
      TEntKind<kEntSldG, &J::EntSldG, &J::EntSldGN, false, E::Solid,    &J::S_EntSldG>>;
  // clang-format on
};

// Calls f(K{}) for every kind K, in code order.
template <class F>
void ForEachKind(F&& f) {
  [&]<class... K>(TEntKindList<K...>) { (f(K{}), ...); }(TJwwKinds::All{});
}

// Calls f(K{}) for the kind K whose code is `code`; false for a code that
// names no kind.
template <class F>
bool VisitKind(int code, F&& f) {
  return [&]<class... K>(TEntKindList<K...>) {
    return ((code == K::kCode ? (f(K{}), true) : false) || ...);
  }(TJwwKinds::All{});
}

// The emitters by code, for the re-emission's walk over millions of entries:
// one indexed call per entity. Codes without an emitter hold none.
using TEmitFn = void (*)(TJGdata&, int, const TEntOverrides&);
inline constexpr auto kEmitters = [] {
  return []<class... K>(TEntKindList<K...>) {
    std::array<TEmitFn, static_cast<std::size_t>(std::max({K::kCode...})) + 1> t{};
    ((t[static_cast<std::size_t>(K::kCode)] = K::kArgs == TEmitArgs::None ? nullptr : &K::Emit),
     ...);
    return t;
  }(TJwwKinds::All{});
}();

// Queues one order entry by its kind's emitter; block insertions and codes
// that name no kind write nothing.
inline void EmitEntry(TJGdata& jg, const TJwwEntNo& e, const TEntOverrides& o) {
  if (e.yn < 0 || static_cast<std::size_t>(e.yn) >= kEmitters.size()) return;
  const TEmitFn emit = kEmitters[static_cast<std::size_t>(e.yn)];
  if (emit != nullptr) emit(jg, e.no, o);
}

// The attribute record that carries an entity's SXF line colour and width:
// a dimension's line part, every other kind's own.
template <class Rec>
auto& TallyAtt(Rec& r) {
  if constexpr (std::is_same_v<std::remove_const_t<Rec>, TJwwEntDim>) {
    return r.lin.att;
  } else {
    return r.att;
  }
}

// The count of kind `code`; -1 for a code that names no kind.
int KindCount(const TJGdata& jg, int code);

// The attribute record of the entity of order entry `e`.
TJwwEntAttr& EntAtt(TJGdata& jg, const TJwwEntNo& e);
const TJwwEntAttr& EntAtt(const TJGdata& jg, const TJwwEntNo& e);
