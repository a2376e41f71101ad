// Integer writing: plain decimal, no grouping.
#include <charconv>

#include "common/Numbers.h"

// The longest result, "-2147483648", takes 11 bytes, so a limit of 12 cannot fail; no terminating
// zero is written.
char* FormatInt(int n, char* out) { return std::to_chars(out, out + 12, n).ptr; }

void AppendIntText(std::u16string& out, int n) {
  char buf[kNumTextMax];
  const char* end = FormatInt(n, buf);
  const auto len = static_cast<std::size_t>(end - buf);
  const std::size_t old = out.size();
  // One resize keeps the text already in out; each ASCII byte then widens to one unit.
  out.resize(old + len);
  for (std::size_t k = 0; k < len; ++k) out[old + k] = static_cast<char16_t>(buf[k]);
}

std::u16string IntToText(int n) {
  std::u16string out;
  AppendIntText(out, n);
  return out;
}
