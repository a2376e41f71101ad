// Classification of code units: blanks, half-width texts, surrogates.
#include <algorithm>

#include "common/Text.h"

namespace {

bool IsBlankUnit(char16_t c) { return c <= u' ' || c == u'\u3000'; }

}  // namespace

std::u16string RemoveBlanks(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (const char16_t c : s) {
    if (!IsBlankUnit(c)) out.push_back(c);
  }
  return out;
}

bool IsBlankText(std::u16string_view s) { return std::all_of(s.begin(), s.end(), IsBlankUnit); }

bool IsHalfWidth(std::u16string_view s) {
  // Whole-text comparison, so a longer text starting in a range counts too
  // (" x" lies between " " and "~"), one ending past it does not ("~x").
  constexpr std::u16string_view kAsciiLow = u" ", kAsciiHigh = u"~";
  constexpr std::u16string_view kKanaLow = u"\uFF61", kKanaHigh = u"\uFF9F";
  return (s.compare(kAsciiLow) >= 0 && s.compare(kAsciiHigh) <= 0) ||
         (s.compare(kKanaLow) >= 0 && s.compare(kKanaHigh) <= 0);
}

int SurrogateKind(std::u16string_view s) {
  if (s.empty()) return 0;
  const char16_t c = s.front();
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}
