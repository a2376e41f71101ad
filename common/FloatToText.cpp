// Real-number writing: general format with 15 significant digits, halves
// away from zero. The decimal separator is always ".": the transfer file's
// reader accepts no other, so a regional comma would corrupt every real.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/MyFunc.h"

namespace {

constexpr int kDigits = 15;

// Significant digits of |x| rounded to 15 places, trailing zeros dropped,
// with E such that |x| = 0.d1..dn * 10^E.
struct Decimal {
  char digits[kDigits + 3];
  int count = 0;
  int exp = 0;
};

// Reads "d[.ddd]e±XX" from to_chars' scientific form.
void ParseScientific(const char* p, const char* end, char* digits, int& count, int& exp10) {
  count = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  ++p;  // 'e'
  int e = 0;
  std::from_chars(p + (*p == '+' ? 1 : 0), end, e);
  exp10 = e + 1;
}

void Round15(double a, Decimal& d) {
  char buf[40];
  // Shortest round-trip form: for a normal double (53 bits, finer than 15
  // digits) with 15 digits or fewer it is already the nearest 15-digit value
  // and cannot lie near a half. Subnormals have too few bits for that.
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  char digits[24];
  int count = 0;
  ParseScientific(buf, res.ptr, digits, count, d.exp);
  if (count > kDigits || a < std::numeric_limits<double>::min()) {
    // The decision is taken on the value rounded to 18 significant digits,
    // so a value just below a half that reads as the half rounds up.
    res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 17);
    ParseScientific(buf, res.ptr, digits, count, d.exp);
    const bool up = digits[kDigits] >= '5';
    count = kDigits;
    if (up) {
      int k = kDigits - 1;
      while (k >= 0 && digits[k] == '9') digits[k--] = '0';
      if (k >= 0) {
        ++digits[k];
      } else {
        digits[0] = '1';
        count = 1;
        ++d.exp;
      }
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;
  for (int k = 0; k < count; ++k) d.digits[k] = digits[k];
  d.count = count;
}

// Writes the layout into buf (at most 1 + 15 + 1 + 3 + 1 + 3 = 24 chars for a
// scientific form, 1 + 2 + 3 + 15 for the longest plain one); returns the end.
char* Layout(double x, char* out) {
  if (std::isnan(x)) {
    for (const char* t = "NAN"; *t; ++t) *out++ = *t;
    return out;
  }
  if (x == 0) {
    *out++ = '0';
    return out;
  }
  if (std::signbit(x)) *out++ = '-';
  if (std::isinf(x)) {
    for (const char* t = "INF"; *t; ++t) *out++ = *t;
    return out;
  }
  Decimal d{};
  Round15(std::fabs(x), d);
  const int n = d.count;
  const int e = d.exp;
  if (e > kDigits || e < -3) {
    *out++ = d.digits[0];
    if (n > 1) {
      *out++ = '.';
      for (int k = 1; k < n; ++k) *out++ = d.digits[k];
    }
    *out++ = 'E';
    out = std::to_chars(out, out + 8, e - 1).ptr;
  } else if (e <= 0) {
    *out++ = '0';
    *out++ = '.';
    for (int k = 0; k < -e; ++k) *out++ = '0';
    for (int k = 0; k < n; ++k) *out++ = d.digits[k];
  } else {
    for (int k = 0; k < e; ++k) *out++ = k < n ? d.digits[k] : '0';
    if (n > e) {
      *out++ = '.';
      for (int k = e; k < n; ++k) *out++ = d.digits[k];
    }
  }
  return out;
}

// Most reals of a drawing have 15 significant digits or fewer: some m / 10^k
// with m below 10^15 reads back as exactly x. Such a decimal lies within half
// a unit of x's last binary digit, far inside half a unit of the 15th decimal
// digit, so it is also x rounded to 15 digits. Checking that takes one
// multiplication and one division (m and 10^k are exact doubles, so the
// division is the correctly rounded reading of the decimal). Covers the plain
// notation range 1e-4 <= |x| < 1e15; returns the end, or nullptr when x
// needs the general path.
char* ShortPlain(double x, char* out) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  const double a = std::fabs(x);
  if (!(a >= 1e-4 && a < 1e15)) return nullptr;
  // E with 10^(E-1) <= a < 10^E.
  int e = 1;
  if (a >= 1) {
    while (a >= kPow10[e]) ++e;
  } else {
    e = 0;
    while (a * kPow10[1 - e] < 1) --e;
  }
  const int k = kDigits - e;  // 0 .. 18
  // Rounded by truncation after adding a half; an integer off by one in a
  // rare tie fails the check below and takes the general path.
  const double scaled = static_cast<double>(static_cast<std::uint64_t>(a * kPow10[k] + 0.5));
  // Exactly 15 digits, or E was misjudged (a product rounded up to 1).
  if (scaled < 1e14 || scaled >= 1e15 || scaled / kPow10[k] != a) return nullptr;
  // Trailing zeros dropped first (m has 15 digits, so at most 14 of them),
  // then the rest converted in one go.
  auto m = static_cast<std::uint64_t>(scaled);
  int n = kDigits;
  if (m % 100000000 == 0) m /= 100000000, n -= 8;
  if (m % 10000 == 0) m /= 10000, n -= 4;
  if (m % 100 == 0) m /= 100, n -= 2;
  if (m % 10 == 0) m /= 10, n -= 1;
  char digits[16];
  std::to_chars(digits, digits + sizeof digits, m);
  if (std::signbit(x)) *out++ = '-';
  if (e >= 1) {
    for (int i = 0; i < e; ++i) *out++ = i < n ? digits[i] : '0';
    if (n > e) {
      *out++ = '.';
      for (int i = e; i < n; ++i) *out++ = digits[i];
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int i = 0; i < -e; ++i) *out++ = '0';
    for (int i = 0; i < n; ++i) *out++ = digits[i];
  }
  return out;
}

}  // namespace

void AppendFloatText(std::u16string& out, double x) {
  char buf[48];
  const char* end = ShortPlain(x, buf);
  if (end == nullptr) end = Layout(x, buf);
  const auto len = static_cast<std::size_t>(end - buf);
  const std::size_t old = out.size();
  out.resize(old + len);
  for (std::size_t k = 0; k < len; ++k) out[old + k] = static_cast<char16_t>(buf[k]);
}

std::u16string FloatToText(double x) {
  std::u16string out;
  AppendFloatText(out, x);
  return out;
}
