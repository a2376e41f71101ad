// Numbers read from bytes. Only ASCII spells a number, so the bytes are
// widened unit for unit and read by the text rules: one set of rules, and
// every result, edge cases included, the same as for the decoded text. The
// plain decimals that make up most of a transfer file take a short way
// first, which gives the same correctly rounded value.
#include <cstdint>
#include <string>

#include "common/MyFunc.h"

namespace {

// Longer tokens are not numbers the writer makes; they are read all the
// same, through a heap copy.
constexpr std::size_t kStackUnits = 64;

template <class T, class Read>
T ReadWidenedLong(std::string_view s, Read read) {
  std::u16string wide(s.size(), u'\0');
  for (std::size_t k = 0; k < s.size(); ++k) {
    const auto b = static_cast<unsigned char>(s[k]);
    if (b >= 0x80) return T{};
    wide[k] = b;
  }
  return read(wide);
}

template <class T, class Read>
T ReadWidened(std::string_view s, Read read) {
  if (s.size() > kStackUnits) return ReadWidenedLong<T>(s, read);
  char16_t wide[kStackUnits];
  for (std::size_t k = 0; k < s.size(); ++k) {
    const auto b = static_cast<unsigned char>(s[k]);
    if (b >= 0x80) return T{};
    wide[k] = b;
  }
  return read(std::u16string_view(wide, s.size()));
}

// "-"? digits ("." digits)?, 15 digits at most: the digits make an integer
// below 2^53 and the power of ten is exact, so one division gives the
// correctly rounded value, as from_chars would.
bool ShortDecimal(std::string_view s, double& value) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = s.data();
  const char* const end = p + s.size();
  const bool negative = p < end && *p == '-';
  p += negative ? 1 : 0;
  const char* const intBegin = p;
  std::uint64_t m = 0;
  unsigned d = 0;
  while (p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9) {
    m = m * 10 + d;
    ++p;
  }
  std::size_t digits = static_cast<std::size_t>(p - intBegin);
  if (digits == 0) return false;
  std::size_t frac = 0;
  if (p < end && *p == '.') {
    const char* const fracBegin = ++p;
    while (p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9) {
      m = m * 10 + d;
      ++p;
    }
    frac = static_cast<std::size_t>(p - fracBegin);
    if (frac == 0) return false;
    digits += frac;
  }
  if (p != end || digits > 15) return false;
  const double v = static_cast<double>(m) / kPow10[frac];
  value = negative ? -v : v;
  return true;
}

}  // namespace

int TextToInt(std::string_view s) {
  // Plain decimals of up to nine digits cannot overflow.
  if (!s.empty() && s.size() <= 9) {
    int v = 0;
    std::size_t k = 0;
    for (; k < s.size(); ++k) {
      const unsigned d = static_cast<unsigned char>(s[k]) - unsigned{'0'};
      if (d > 9) break;
      v = v * 10 + static_cast<int>(d);
    }
    if (k == s.size()) return v;
  }
  return ReadWidened<int>(s, [](std::u16string_view w) { return TextToInt(w); });
}

double TextToFloat(std::string_view s) {
  double value;
  if (ShortDecimal(s, value)) return value;
  return ReadWidened<double>(s, [](std::u16string_view w) { return TextToFloat(w); });
}
