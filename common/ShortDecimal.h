// The short way to read most numbers of a transfer file, for bytes and for
// UTF-16 alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace short_decimal {

inline constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value of the digits m with `frac` of them after the point: exact
// while there are 15 digits at most.
inline double Value(std::uint64_t m, std::size_t frac, bool negative) {
  const double v = static_cast<double>(m) / kPow10[frac];
  return negative ? -v : v;
}

// "-"? digits ("." digits)?, 15 digits at most, such as 12345.678: the
// digits make an integer below 2^53 and the power of ten is exact, so one
// division gives the correctly rounded value, as from_chars would. Anything
// else (blanks, "+", an exponent, more digits, a missing part) returns false
// and takes the general path.
template <class Ch>
bool Read(std::basic_string_view<Ch> s, double& value) {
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
  if (i < n && s[i] == Ch('.')) {
    const std::size_t fracBegin = ++i;
    while (i < n && digitAt(i) <= 9) m = m * 10 + digitAt(i++);
    frac = i - fracBegin;
    if (frac == 0) return false;
    digits += frac;
  }
  if (i != n || digits > 15) return false;
  value = Value(m, frac, negative);
  return true;
}

}  // namespace short_decimal
