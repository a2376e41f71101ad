// Numbers read from bytes. Only ASCII spells a number, so the bytes are
// widened unit for unit and read by the text rules: one set of rules, and
// every result, edge cases included, the same as for the decoded text. The
// plain decimals that make up most of a transfer file take a short way
// first, which gives the same correctly rounded value.
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "common/Numbers.h"
#include "common/ShortDecimal.h"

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

// "-"? digits ("." digits)? of more than 15 digits, such as the angles the
// host writes to 17 places: the text rules would copy these very bytes for
// from_chars, so it reads them where they are. Values out of range take
// the text rules, which treat them apart.
bool ReadLongPlain(std::string_view s, double& value) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t intBegin = i;
  while (i < s.size() && isDigit(s[i])) ++i;
  if (i == intBegin) return false;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracBegin = ++i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == fracBegin) return false;
  }
  if (i != s.size()) return false;
  const char* const end = s.data() + s.size();
  const auto res = std::from_chars(s.data(), end, value, std::chars_format::general);
  return res.ec == std::errc() && res.ptr == end;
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
  // 15 digits, a sign and a point at most.
  if (s.size() <= 17 && short_decimal::Read(s, value)) return value;
  if (ReadLongPlain(s, value)) return value;
  return ReadWidened<double>(s, [](std::u16string_view w) { return TextToFloat(w); });
}
