// The length of the ASCII run at the start of a buffer, eight bytes at a
// time: the fast path of every decoder and encoder, since transfer files are
// mostly ASCII.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

inline std::size_t AsciiRun(const unsigned char* p, std::size_t n) {
  std::size_t k = 0;
  while (n - k >= 8) {
    std::uint64_t v;
    std::memcpy(&v, p + k, 8);
    if (v & 0x8080808080808080ull) break;
    k += 8;
  }
  while (k < n && p[k] < 0x80) ++k;
  return k;
}

inline std::size_t AsciiRun16(const char16_t* p, std::size_t n) {
  std::size_t k = 0;
  while (n - k >= 4) {
    std::uint64_t v;
    std::memcpy(&v, p + k, 8);
    if (v & 0xFF80FF80FF80FF80ull) break;
    k += 4;
  }
  while (k < n && p[k] < 0x80) ++k;
  return k;
}

}  // namespace platform
