// Building output lines straight into the document's line pool: no string
// per line or per number, so that re-emitting millions of entities stays a
// matter of formatting digits.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/MyFunc.h"
#include "transfer/JwwGaibu.h"

namespace jwwout {

// Appends the values separated by single blanks, without a leading blank.
inline void AppendNums(std::u16string& s, std::initializer_list<double> values) {
  bool first = true;
  for (double v : values) {
    if (!first) s.push_back(u' ');
    first = false;
    AppendFloatText(s, v);
  }
}

// Queues one line: build(s) appends its characters to the pool.
template <class Build>
void Queue(TJGdata& jg, Build&& build) {
  std::u16string& s = jg.t_Mem.Begin();
  build(s);
  jg.t_Mem.End();
  jg.t_MemN = jg.t_Mem.Count();
}

// Queues a line made of a prefix and blank-separated numbers.
inline void QueueNums(TJGdata& jg, std::u16string_view prefix,
                      std::initializer_list<double> values) {
  Queue(jg, [&](std::u16string& s) {
    s.append(prefix);
    AppendNums(s, values);
  });
}

}  // namespace jwwout
