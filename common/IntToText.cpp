// Integer writing: plain decimal, no grouping.
#include <charconv>

#include "common/MyFunc.h"

void AppendIntText(std::u16string& out, int n) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  const auto len = static_cast<std::size_t>(res.ptr - buf);
  const std::size_t old = out.size();
  out.resize(old + len);
  for (std::size_t k = 0; k < len; ++k) out[old + k] = static_cast<char16_t>(buf[k]);
}

std::u16string IntToText(int n) {
  std::u16string out;
  AppendIntText(out, n);
  return out;
}
