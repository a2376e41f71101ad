// Integer reading: the whole text must be one 32-bit Integer, else 0.
#include <cstdint>

#include "common/Numbers.h"

namespace {

// Gives -1 for a non-digit, which the caller must test before casting to unsigned.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

int TextToInt(std::u16string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  if (i >= n) return 0;

  bool hex = false;
  // The prefix follows the sign, so "-$10" is -16; a prefix with no digits after it reads as 0.
  if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
    hex = true;
    ++i;
  } else if (s[i] == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i >= n) return 0;

  if (hex) {
    // The 32 bits are a two's-complement Integer: "$FFFFFFFF" is -1.
    std::uint32_t value = 0;
    int significant = 0;
    for (; i < n; ++i) {
      const int d = HexDigit(s[i]);
      if (d < 0) return 0;
      // Leading zeros are not counted: "$00000000FF" is 255, while a ninth significant digit gives
      // 0 before the shift could lose bits.
      if (significant > 0 || d != 0) {
        if (++significant > 8) return 0;
      }
      value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
  }

  // The magnitude may reach 2^31 only for a negative number.
  const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
  std::uint32_t value = 0;
  for (; i < n; ++i) {
    const char16_t c = s[i];
    if (c < u'0' || c > u'9') return 0;
    const auto d = static_cast<std::uint32_t>(c - u'0');
    // Tested before multiplying, so value never passes limit or wraps: at 214748364 with limit
    // 2147483647, a 7 is accepted and an 8 gives 0.
    if (value > (limit - d) / 10) return 0;
    value = value * 10 + d;
  }
  // Unsigned negation cannot overflow, so 2147483648 becomes the lowest Integer.
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}
