// The short way to read most numbers of a transfer file, for bytes and for
// UTF-16 alike.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/Sse2.h"

namespace short_decimal {

inline constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value of the digits m with `frac` of them after the point: exact
// while there are 15 digits at most.
inline double Value(std::uint64_t m, std::size_t frac, bool negative) {
  const double v = static_cast<double>(static_cast<std::int64_t>(m)) / kPow10[frac];
  // The sign bit set rather than a branch on it: signs come mixed.
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) |
                               static_cast<std::uint64_t>(negative) << 63);
}

// A short decimal taken apart: its digits as one integer, how many of them
// follow the point, the sign, and whether a point was written.
struct TParts {
  std::uint64_t m = 0;
  std::size_t frac = 0;
  std::size_t digits = 0;
  bool negative = false;
  bool point = false;
};

// "-"? digits ("." digits)?, 15 digits at most, such as 12345.678: the
// digits make an integer below 2^53 and the power of ten is exact, so one
// division gives the correctly rounded value, as from_chars would. Anything
// else (blanks, "+", an exponent, more digits, a missing part) returns false
// and takes the general path.
template <class Ch>
bool ReadParts(std::basic_string_view<Ch> s, TParts& out) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  const bool negative = n > 0 && s[0] == Ch('-');
  i += negative ? 1 : 0;
  std::uint64_t m = 0;
  const auto digitAt = [&](std::size_t k) {
    return static_cast<unsigned>(s[k]) - unsigned{'0'};  // > 9 for any other unit
  };
  const std::size_t intBegin = i;
  while (i < n && digitAt(i) <= 9) m = m * 10 + digitAt(i++);
  std::size_t digits = i - intBegin;
  if (digits == 0) return false;
  std::size_t frac = 0;
  const bool point = i < n && s[i] == Ch('.');
  if (point) {
    const std::size_t fracBegin = ++i;
    while (i < n && digitAt(i) <= 9) m = m * 10 + digitAt(i++);
    frac = i - fracBegin;
    if (frac == 0) return false;
    digits += frac;
  }
  if (i != n || digits > 15) return false;
  out = TParts{m, frac, digits, negative, point};
  return true;
}

// 10^k as an integer, for k up to 15.
inline constexpr std::uint64_t kPow10Int[] = {1ull,
                                              10ull,
                                              100ull,
                                              1000ull,
                                              10000ull,
                                              100000ull,
                                              1000000ull,
                                              10000000ull,
                                              100000000ull,
                                              1000000000ull,
                                              10000000000ull,
                                              100000000000ull,
                                              1000000000000ull,
                                              10000000000000ull,
                                              100000000000000ull,
                                              1000000000000000ull};

// Whether the short decimal s, taken apart as p, is the very text that
// FormatFloat writes for its value, so that a rewrite may copy it. A value
// of 15 digits or fewer reads back to its own digits, so the shape alone
// decides: no "-0", no leading zero but the one before a point, no trailing
// zero after a point, and at most three zeros after "0." (smaller values
// are written with an exponent).
inline bool WritesBack(std::string_view s, const TParts& p) {
  const std::size_t lead = p.negative ? 1 : 0;
  const char first = s[lead];
  if (!p.point) return first != '0' || s.size() == 1;
  if (s.back() == '0') return false;
  if (first != '0') return true;
  // "0." and at least one digit that is not zero among its first four.
  return s[lead + 1] == '.' && (p.frac < 4 || p.m >= kPow10Int[p.frac - 4]);
}

template <class Ch>
bool Read(std::basic_string_view<Ch> s, double& value) {
  TParts p;
  if (!ReadParts(s, p)) return false;
  value = Value(p.m, p.frac, p.negative);
  return true;
}

#ifdef TQ58_SSE2
namespace detail {

// 0xFF bytes, then zeros: 16 bytes loaded from kHead + 16 - k are 0xFF in
// their first k bytes only.
alignas(16) inline constexpr std::array<unsigned char, 32> kHead = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0};

inline __m128i Head(std::size_t k) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kHead.data() + 16 - k));
}

// The inverse of 5^k modulo 2^64: a multiple of 5^k divided by it exactly.
inline constexpr std::array<std::uint64_t, 17> kInversePow5 = [] {
  std::array<std::uint64_t, 17> t{};
  std::uint64_t p = 1;
  for (std::size_t k = 0; k < t.size(); ++k) {
    std::uint64_t x = p;  // Newton's steps double the correct low bits
    for (int s = 0; s < 6; ++s) x *= 2 - p * x;
    t[k] = x;
    p *= 5;
  }
  return t;
}();

}  // namespace detail

// ReadParts for the n bytes at p (1 to 16 of them), with 16 bytes readable
// from p on: the bytes are tested and their digits summed at once, with no
// branch on the shape of the number.
[[gnu::always_inline]] inline bool ReadWindow(const char* p, std::size_t n, TParts& out) {
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i x = _mm_sub_epi8(w, _mm_set1_epi8('0'));
  const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(9)), x);
  const auto len = static_cast<unsigned>((1u << n) - 1);
  const unsigned negative = p[0] == '-' ? 1u : 0u;
  const unsigned body = len & ~negative;
  const unsigned dots =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, _mm_set1_epi8('.'))));
  // The bytes of the number that are no digit: none, or one point that is
  // neither its first nor its last. Tested with | rather than ||: each || would
  // be a branch, and the shapes of numbers in a file are mixed.
  const unsigned other = body & ~static_cast<unsigned>(_mm_movemask_epi8(isDigit));
  const unsigned bad =
      (other & (other - 1)) | (other & ~dots) | (other & (1u << negative)) | (other & ~(len >> 1));
  const unsigned dot = other;
  const unsigned hasDot = other != 0 ? 1u : 0u;
  const std::size_t count = n - negative - hasDot;
  if ((bad != 0) | (count - 1 >= 15)) return false;
  // The digits closed up over the point: those before it move one byte on.
  const auto at = static_cast<std::size_t>(std::countr_zero(dot | 0x10000u) & 15);
  const __m128i all = _mm_and_si128(_mm_and_si128(x, isDigit), detail::Head(n));
  const __m128i moved = detail::Head((at + 1) & (std::size_t{0} - hasDot));
  const __m128i closed =
      _mm_or_si128(_mm_and_si128(moved, _mm_slli_si128(all, 1)), _mm_andnot_si128(moved, all));
  // Byte k weighs 10^(15 - k): sums of two digits, then four, then eight.
  const __m128i zero = _mm_setzero_si128();
  const __m128i two =
      _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(closed, zero), _mm_set1_epi32(0x0001000A)),
                      _mm_madd_epi16(_mm_unpackhi_epi8(closed, zero), _mm_set1_epi32(0x0001000A)));
  const __m128i four = _mm_madd_epi16(two, _mm_set1_epi32(0x00010064));
  const __m128i eight = _mm_madd_epi16(_mm_packs_epi32(four, four), _mm_set1_epi32(0x00012710));
  std::uint64_t both;  // the first eight digits' sum, then the last eight's
  _mm_storel_epi64(reinterpret_cast<__m128i*>(&both), eight);
  // The digits as one integer, times 10^(16 - n).
  const std::uint64_t scaled = (both & 0xFFFFFFFFu) * 100000000u + (both >> 32);
  const std::size_t k = 16 - n;
  out.m = (scaled >> k) * detail::kInversePow5[k];
  out.frac = (n - 1 - at) & (std::size_t{0} - hasDot);
  out.digits = count;
  out.negative = negative != 0;
  out.point = hasDot != 0;
  return true;
}
#endif

}  // namespace short_decimal
