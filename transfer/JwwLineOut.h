// Building output lines straight into the document's line blocks, in the
// bytes of the file: no string per line or per number, so that re-emitting
// millions of entities stays a matter of formatting digits.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/Numbers.h"
#include "transfer/JwwGaibu.h"

namespace jwwout {

// One line being queued: ASCII words, numbers and texts appended in order;
// the line is queued when the builder goes out of scope.
class TLine {
 public:
  explicit TLine(TJGdata& jg) : jg_(jg), s_(Start(jg)) {}
  TLine(const TLine&) = delete;
  TLine& operator=(const TLine&) = delete;
  ~TLine() {
    jg_.t_Mem.Close();
    jg_.t_MemN = jg_.t_Mem.Count();
  }

  TLine& Ascii(std::string_view word) {
    s_.append(word);
    return *this;
  }
  TLine& Int(int v) {
    char buf[kNumTextMax];
    s_.append(buf, static_cast<std::size_t>(FormatInt(v, buf) - buf));
    return *this;
  }
  TLine& Num(double v) {
    char buf[kNumTextMax];
    s_.append(buf, static_cast<std::size_t>(FormatFloat(v, buf) - buf));
    return *this;
  }
  // The values separated by single blanks, without a leading blank.
  TLine& Nums(std::initializer_list<double> values) {
    if (const std::string_view read = jg_.t_AsRead.TextFor(values); !read.empty()) {
      s_.append(read);
      return *this;
    }
    bool first = true;
    for (double v : values) {
      if (!first) s_.push_back(' ');
      first = false;
      Num(v);
    }
    return *this;
  }
  TLine& Text(std::u16string_view text) {
    jg_.t_Mem.AppendText(text);
    return *this;
  }
  std::string& Bytes() { return s_; }

 private:
  static std::string& Start(TJGdata& jg) {
    jg.t_Mem.UseEncoding(jg.MojiCode ? TLineQueue::Encoding::Utf8 : TLineQueue::Encoding::Ansi);
    return jg.t_Mem.Open();
  }

  TJGdata& jg_;
  std::string& s_;
};

// Queues a line made of a prefix and blank-separated numbers.
inline void QueueNums(TJGdata& jg, std::string_view prefix, std::initializer_list<double> values) {
  TLine(jg).Ascii(prefix).Nums(values);
}

// Queues a fixed ASCII line.
inline void QueueWord(TJGdata& jg, std::string_view word) { TLine(jg).Ascii(word); }

}  // namespace jwwout
