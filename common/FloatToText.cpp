// Real-number writing: general format with 15 significant digits, halves
// away from zero. The decimal separator is always ".": the transfer file's
// reader accepts no other, so a regional comma would corrupt every real.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/FloatTextGeneral.h"
#include "common/Numbers.h"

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

// Writes the digits d1..dn with exponent E in the general format (at most
// 1 + 15 + 1 + 1 + 4 chars for a scientific form, 1 + 2 + 3 + 15 for the
// longest plain one); returns the end.
char* Layout(bool negative, const char* digits, int n, int e, char* out) {
  if (negative) *out++ = '-';
  if (e > kDigits || e < -3) {
    *out++ = digits[0];
    if (n > 1) {
      *out++ = '.';
      for (int k = 1; k < n; ++k) *out++ = digits[k];
    }
    *out++ = 'E';
    out = std::to_chars(out, out + 8, e - 1).ptr;
  } else if (e <= 0) {
    *out++ = '0';
    *out++ = '.';
    for (int k = 0; k < -e; ++k) *out++ = '0';
    for (int k = 0; k < n; ++k) *out++ = digits[k];
  } else {
    for (int k = 0; k < e; ++k) *out++ = k < n ? digits[k] : '0';
    if (n > e) {
      *out++ = '.';
      for (int k = e; k < n; ++k) *out++ = digits[k];
    }
  }
  return out;
}

char* Word(const char* w, char* out) {
  for (; *w; ++w) *out++ = *w;
  return out;
}

// ---- the short way ----
//
// For 1e-5 <= |x| < 1e16 the rounding is done on exact integers: x is
// m * 2^q with a 53-bit m, so x * 10^K = m * 5^K * 2^(q + K) is a product of
// at most 53 + 52 bits, shifted. K is chosen so that the product rounded to
// an integer W has 18 digits: W is the 18-digit form of x, and the 15-digit
// decision is W's last three digits against 500. No conversion through a
// general printing routine is needed, whatever the number of digits x takes.

struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

U128 Mul64(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
  const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
  const std::uint64_t p0 = aLo * bLo, p1 = aLo * bHi, p2 = aHi * bLo, p3 = aHi * bHi;
  const std::uint64_t mid = (p0 >> 32) + (p1 & 0xFFFFFFFFu) + (p2 & 0xFFFFFFFFu);
  return U128{p3 + (p1 >> 32) + (p2 >> 32) + (mid >> 32), (mid << 32) | (p0 & 0xFFFFFFFFu)};
}

constexpr std::uint64_t kPow5[] = {1ull,
                                   5ull,
                                   25ull,
                                   125ull,
                                   625ull,
                                   3125ull,
                                   15625ull,
                                   78125ull,
                                   390625ull,
                                   1953125ull,
                                   9765625ull,
                                   48828125ull,
                                   244140625ull,
                                   1220703125ull,
                                   6103515625ull,
                                   30517578125ull,
                                   152587890625ull,
                                   762939453125ull,
                                   3814697265625ull,
                                   19073486328125ull,
                                   95367431640625ull,
                                   476837158203125ull,
                                   2384185791015625ull,
                                   11920928955078125ull};
constexpr int kMaxK = 23;
constexpr std::uint64_t k1e17 = 100000000000000000ull;
constexpr std::uint64_t k1e18 = 1000000000000000000ull;

// m * 5^k * 2^t rounded to an integer, halves up; false when it is 2^64 or
// more.
bool ScaledRound(std::uint64_t m, int k, int t, std::uint64_t& w) {
  const U128 n = Mul64(m, kPow5[k]);
  if (t >= 0) {
    if (n.hi != 0 || t >= 64 || (t > 0 && (n.lo >> (64 - t)) != 0)) return false;
    w = n.lo << t;
    return true;
  }
  const int s = -t;  // 1 .. 127
  // n + 2^(s-1), then shifted right by s.
  U128 r = n;
  if (s - 1 >= 64) {
    r.hi += std::uint64_t{1} << (s - 1 - 64);
  } else {
    const std::uint64_t add = std::uint64_t{1} << (s - 1);
    r.lo += add;
    if (r.lo < add) ++r.hi;
  }
  if (s >= 64) {
    w = r.hi >> (s - 64);
    return true;
  }
  if ((r.hi >> s) != 0) return false;
  w = (r.lo >> s) | (r.hi << (64 - s));
  return true;
}

// The digits and E of |x| rounded to 15 places; false when |x| is outside
// the short way's range (then nothing is written).
bool Round15Exact(std::uint64_t bits, Decimal& d) {
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  // 2^-17 < 1e-5 and 2^54 > 1e16: a cheap bound first, the exact one below.
  if (biased < 1023 - 17 || biased > 1023 + 53) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int q = biased - 1075;  // |x| = m * 2^q, 2^52 <= m < 2^53
  // E is 1 + floor(log10 |x|); from the binary exponent it is this or one
  // more (78913 / 2^18 is log10 2 from below).
  int e = ((q + 52) * 78913 >> 18) + 1;
  std::uint64_t w = 0;
  for (int tries = 0;; ++tries) {
    const int k = 18 - e;
    if (k < 0 || k > kMaxK || tries == 3) return false;
    const bool fits = ScaledRound(m, k, q + k, w);
    if (!fits || w >= k1e18) {
      ++e;
    } else if (w < k1e17) {
      --e;
    } else {
      break;
    }
  }
  if (e < -4 || e > 16) return false;
  std::uint64_t v = w / 1000;
  if (w % 1000 >= 500) ++v;
  int n = kDigits;
  if (v == 1000000000000000ull) {
    v = 1;
    n = 1;
    ++e;
  } else {
    // Trailing zeros dropped first (v has 15 digits, so at most 14 of them).
    if (v % 100000000 == 0) v /= 100000000, n -= 8;
    if (v % 10000 == 0) v /= 10000, n -= 4;
    if (v % 100 == 0) v /= 100, n -= 2;
    if (v % 10 == 0) v /= 10, n -= 1;
  }
  std::to_chars(d.digits, d.digits + sizeof d.digits, v);
  d.count = n;
  d.exp = e;
  return true;
}

// "00" to "99": the digits of an integer go out two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// The decimal digits of v < 10^12; returns the end. They are made right to
// left in a scratch buffer and moved as one block of 16 bytes: measuring the
// length first, as a general printing routine does, cost more than the rest
// of a coordinate's writing. `out` has room for 16 bytes.
char* WriteWhole(std::uint64_t v, char* out) {
  char tmp[32] = {};
  char* const end = tmp + 16;
  char* p = end;
  while (v >= 100) {
    const auto r = static_cast<std::size_t>(v % 100);
    v /= 100;
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * r], 2);
  }
  if (v >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * static_cast<std::size_t>(v)], 2);
  } else {
    *--p = static_cast<char>('0' + v);
  }
  std::memcpy(out, p, 16);
  return out + (end - p);
}

// ".ddd" for 1 to 999 thousandths, trailing zeros dropped: four bytes to
// copy and the length to keep (0 for none).
struct TFracText {
  std::array<char, 4> text;
  int len;
};
constexpr std::array<TFracText, 1000> kFracText = [] {
  std::array<TFracText, 1000> t{};
  for (int f = 0; f < 1000; ++f) {
    auto& e = t[static_cast<std::size_t>(f)];
    e.text = {'.', static_cast<char>('0' + f / 100), static_cast<char>('0' + f / 10 % 10),
              static_cast<char>('0' + f % 10)};
    e.len = f == 0 ? 0 : f % 10 != 0 ? 4 : f % 100 != 0 ? 3 : 2;
  }
  return t;
}();

// Most coordinates of a drawing are whole thousandths (12345.678): when
// v / 1000 reads back as exactly |x| for the integer v nearest |x| * 1000,
// that decimal of at most 15 digits lies within half a unit of x's last
// binary digit, so it is x rounded to 15 digits. It is written as the
// integer part and at most three decimals. Covers 0.001 <= |x| < 1e12.
char* Thousandths(double x, char* out) {
  const double a = std::fabs(x);
  if (!(a >= 0.001 && a < 1e12)) return nullptr;
  // Positive and below 2^63: truncation is the floor.
  const auto v = static_cast<std::int64_t>(a * 1000.0 + 0.5);
  if (static_cast<double>(v) / 1000.0 != a) return nullptr;
  const auto m = static_cast<std::uint64_t>(v);
  if (std::signbit(x)) *out++ = '-';
  out = WriteWhole(m / 1000, out);
  // The sign, 16 bytes for 12 digits and the 4 of the tail stay inside
  // kNumTextMax.
  const TFracText& f = kFracText[static_cast<std::size_t>(m % 1000)];
  std::memcpy(out, f.text.data(), 4);
  return out + f.len;
}

}  // namespace

char* FormatFloatGeneral(double x, char* out) {
  if (std::isnan(x)) return Word("NAN", out);
  if (x == 0) return Word("0", out);
  if (std::isinf(x)) return Word(std::signbit(x) ? "-INF" : "INF", out);
  Decimal d{};
  Round15(std::fabs(x), d);
  return Layout(std::signbit(x), d.digits, d.count, d.exp, out);
}

char* FormatFloat(double x, char* out) {
  if (char* end = Thousandths(x, out)) return end;
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  Decimal d;
  if (!Round15Exact(bits, d)) return FormatFloatGeneral(x, out);
  return Layout((bits >> 63) != 0, d.digits, d.count, d.exp, out);
}

void AppendFloatText(std::u16string& out, double x) {
  char buf[kNumTextMax];
  const char* end = FormatFloat(x, buf);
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
