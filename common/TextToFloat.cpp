// Real-number reading: the whole text must be one decimal number with "." as
// its point, else 0. The value is correctly rounded and never depends on the
// locale.
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "common/Numbers.h"
#include "common/ShortDecimal.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Parts of a syntactically valid number, as positions into the text.
struct NumberParts {
  bool negative = false;
  std::size_t intBegin = 0, intEnd = 0;
  std::size_t fracBegin = 0, fracEnd = 0;
  bool expNegative = false;
  std::size_t expBegin = 0, expEnd = 0;  // empty when there is no exponent
};

bool Split(std::u16string_view s, NumberParts& p) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && s[i] == u' ') ++i;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    p.negative = s[i] == u'-';
    ++i;
  }
  if (i >= n) return false;
  p.intBegin = i;
  while (i < n && IsDigit(s[i])) ++i;
  p.intEnd = i;
  p.fracBegin = p.fracEnd = i;
  if (i < n && s[i] == u'.') {
    p.fracBegin = ++i;
    while (i < n && IsDigit(s[i])) ++i;
    p.fracEnd = i;
  }
  p.expBegin = p.expEnd = i;
  if (i < n && (s[i] == u'E' || s[i] == u'e')) {
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
      p.expNegative = s[i] == u'-';
      ++i;
    }
    p.expBegin = i;
    while (i < n && IsDigit(s[i])) ++i;
    p.expEnd = i;
    if (p.expBegin == p.expEnd) return false;  // "1e", "1e+"
  }
  return i == n;
}

// Appends the units [b, e) of s to buf as ASCII (they are all digits).
char* Copy(std::u16string_view s, std::size_t b, std::size_t e, char* out) {
  for (std::size_t k = b; k < e; ++k) *out++ = static_cast<char>(s[k]);
  return out;
}

// The decimal exponent of the first significant digit (saturating
// arithmetic, as the exponent may have any number of digits).
std::int64_t LeadExponent(std::u16string_view s, const NumberParts& p) {
  std::int64_t exp = 0;
  for (std::size_t k = p.expBegin; k < p.expEnd; ++k) {
    if (exp < 100000000) exp = exp * 10 + (s[k] - u'0');
  }
  if (p.expNegative) exp = -exp;
  std::int64_t lead = 0;  // decimal exponent of the first non-zero digit
  std::size_t k = p.intBegin;
  while (k < p.intEnd && s[k] == u'0') ++k;
  if (k < p.intEnd) {
    lead = static_cast<std::int64_t>(p.intEnd - k) - 1;
  } else {
    k = p.fracBegin;
    while (k < p.fracEnd && s[k] == u'0') ++k;
    lead = -static_cast<std::int64_t>(k - p.fracBegin) - 1;
  }
  return exp + lead;
}

// FloatToText writes the largest Double as 1.79769313486232E308, a little
// above the Double itself; a text up to that form reads as the largest
// Double. Decided on the decimal digits alone, as a wider floating type is
// not wider everywhere (the Windows runtime reads long double as double).
bool UpToLargestForm(std::u16string_view s, const NumberParts& p) {
  static constexpr std::u16string_view kDigits = u"179769313486232";
  const std::int64_t lead = LeadExponent(s, p);
  if (lead != 308) return lead < 308;
  std::u16string_view digits = s.substr(p.intBegin, p.fracEnd - p.intBegin);
  std::size_t matched = 0;
  for (const char16_t c : digits) {
    if (c == u'.' || (matched == 0 && c == u'0')) continue;
    const char16_t limit = matched < kDigits.size() ? kDigits[matched] : u'0';
    if (c != limit) return c < limit;
    ++matched;
  }
  return true;
}

}  // namespace

double TextToFloat(std::u16string_view s) {
  double fast;
  if (short_decimal::Read(s, fast)) return fast;
  NumberParts p;
  if (!Split(s, p)) return 0.0;

  // ASCII copy for from_chars: "-", mantissa digits ("0" when there are none,
  // so "." and "E5" read as 0), fraction, exponent. Short numbers stay on the
  // stack; long ones (any length is valid) go to the heap.
  const std::size_t need =
      4 + (p.intEnd - p.intBegin) + (p.fracEnd - p.fracBegin) + (p.expEnd - p.expBegin);
  char stackBuf[128];
  std::string heapBuf;
  char* buf = stackBuf;
  if (need > sizeof stackBuf) {
    heapBuf.resize(need);
    buf = heapBuf.data();
  }
  char* out = buf;
  if (p.negative) *out++ = '-';
  if (p.intBegin == p.intEnd) *out++ = '0';
  out = Copy(s, p.intBegin, p.intEnd, out);
  if (p.fracBegin != p.fracEnd) {
    *out++ = '.';
    out = Copy(s, p.fracBegin, p.fracEnd, out);
  }
  if (p.expBegin != p.expEnd) {
    *out++ = 'e';
    if (p.expNegative) *out++ = '-';
    out = Copy(s, p.expBegin, p.expEnd, out);
  }

  double value = 0.0;
  const auto res = std::from_chars(buf, out, value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars reports overflow and underflow alike. Too large for a
    // Double: the callers treat it as any non-number, 0 — except up to the
    // largest Double's own 15-digit form. Too small: zero, keeping its sign.
    if (LeadExponent(s, p) >= 0) {
      if (!UpToLargestForm(s, p)) return 0.0;
      return p.negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return p.negative ? -0.0 : 0.0;
  }
  if (res.ec != std::errc() || res.ptr != out) return 0.0;
  return value;
}
