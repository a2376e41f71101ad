// Helpers for the reader's tests: feeding lines to ParseLine and reading the
// entity order list back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"
#include "support/Inspector.h"
#include "support/Records.h"
#include "support/Utf8Text.h"
#include "transfer/JwwGaibu.h"

namespace readertest {

inline void Parse(TJGdata& jg, std::initializer_list<std::u16string_view> lines) {
  TJGdataInspector in(jg);
  for (const std::u16string_view line : lines) in.ParseLine(line);
}

using testsupport::Utf8;

// The kinds of the entity order list, in order.
inline std::vector<int> Kinds(const TJGdata& jg) {
  std::vector<int> kinds;
  for (int i = 0; i < jg.EntN; ++i) kinds.push_back(jg.EntNo[static_cast<std::size_t>(i)].yn);
  return kinds;
}

inline void ExpectAttr(const TJwwEntAttr& a, int ipno, int lgrp, int lay, int col, int ltp, int wid,
                       int attr) {
  EXPECT_EQ(a, (TJwwEntAttr{ipno, lgrp, lay, col, ltp, wid, attr}));
}

}  // namespace readertest
