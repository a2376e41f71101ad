// Finding the lines of a block of a transfer file and, in the same look, the
// bytes its splitting treats specially: 64 bytes from a line's start are
// classified at once (with SSE2 where the processor has it, eight bytes to a
// word elsewhere), so that most lines are found and split without a loop over
// their bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/Sse2.h"

namespace line_scan {

inline constexpr std::size_t kWindow = 64;

// Bit k stands for byte k of a 64-byte window.
struct TMarks {
  std::uint64_t brk = 0;      // CR or LF
  std::uint64_t sep = 0;      // blank or tab
  std::uint64_t special = 0;  // double quote or equals sign
  std::uint64_t high = 0;     // 0x80 and above: part of a character beyond ASCII
  bool operator==(const TMarks&) const = default;
};

// The portable way: a 64-bit word holds eight bytes, and each test leaves the
// top bit of every byte that matches.
struct TPortable {
  static std::uint64_t Load(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = v << 8 | p[k];  // little-endian on every system
    return v;
  }
  static constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  static constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  // 0x80 in each byte of v equal to c, without a carry between bytes.
  static std::uint64_t Equal(std::uint64_t v, unsigned char c) {
    const std::uint64_t x = v ^ (kOnes * c);
    return ~(((x & kLow7) + kLow7) | x) & ~kLow7;
  }
  // The top bits of the eight bytes as eight bits, byte 0 lowest.
  static std::uint64_t Gather(std::uint64_t tops) {
    return ((tops >> 7) * 0x0102040810204080ull) >> 56;
  }
  static TMarks Classify(const unsigned char* p) {
    TMarks m;
    for (std::size_t k = 0; k < kWindow; k += 8) {
      const std::uint64_t v = Load(p + k);
      m.brk |= Gather(Equal(v, '\n') | Equal(v, '\r')) << k;
      m.sep |= Gather(Equal(v, ' ') | Equal(v, '\t')) << k;
      m.special |= Gather(Equal(v, '"') | Equal(v, '=')) << k;
      m.high |= Gather(v & ~kLow7) << k;
    }
    return m;
  }
};

#ifdef TQ58_SSE2
struct TSse2 {
  static TMarks Classify(const unsigned char* p) {
    TMarks m;
    const auto is = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const auto bits = [](__m128i v) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v)));
    };
    for (std::size_t k = 0; k < kWindow; k += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
      m.brk |= bits(_mm_or_si128(is(v, '\n'), is(v, '\r'))) << k;
      m.sep |= bits(_mm_or_si128(is(v, ' '), is(v, '\t'))) << k;
      m.special |= bits(_mm_or_si128(is(v, '"'), is(v, '='))) << k;
      m.high |= bits(v) << k;
    }
    return m;
  }
};
using TFast = TSse2;
#else
using TFast = TPortable;
#endif

// The marks of the bytes [p, p + n), n at most 64; the bytes after them read
// as zeros, which are none of the marked bytes.
template <class Way>
TMarks ClassifyShort(const char* p, std::size_t n) {
  unsigned char copy[kWindow] = {};
  std::memcpy(copy, p, n);
  return Way::Classify(copy);
}

// Calls fn(line, marks) for every line of the block, as
// platform::ForEachLine would (a CR, an LF or a CR LF ends a line; a break at
// the very end adds no empty line). For a line of up to 63 bytes, whose end
// lies in the 64 bytes from its start, `marks` points to its marks, bits
// past its end cleared; for a longer line it is null.
template <class Way, class Fn>
void ForEachLine(std::string_view block, Fn&& fn) {
  const char* p = block.data();
  const char* const end = p + block.size();
  while (p < end) {
    const auto left = static_cast<std::size_t>(end - p);
    TMarks m = left >= kWindow ? Way::Classify(reinterpret_cast<const unsigned char*>(p))
                               : ClassifyShort<Way>(p, left);
    // The block's end ends its last line too.
    if (left < kWindow) m.brk |= std::uint64_t{1} << left;
    if (m.brk == 0) {
      // A line longer than the window: its end, a window at a time.
      const char* q = p + kWindow;
      std::uint64_t brk = 0;
      while (q < end) {
        const auto rest = static_cast<std::size_t>(end - q);
        brk = rest >= kWindow ? Way::Classify(reinterpret_cast<const unsigned char*>(q)).brk
                              : ClassifyShort<Way>(q, rest).brk | std::uint64_t{1} << rest;
        if (brk != 0) break;
        q += kWindow;
      }
      const char* const e = q < end ? q + std::countr_zero(brk) : end;
      fn(std::string_view(p, static_cast<std::size_t>(e - p)), static_cast<const TMarks*>(nullptr));
      p = e;
    } else {
      const auto e = static_cast<std::size_t>(std::countr_zero(m.brk));
      const std::uint64_t below = (std::uint64_t{1} << e) - 1;
      m.sep &= below;
      m.special &= below;
      m.high &= below;
      fn(std::string_view(p, e), static_cast<const TMarks*>(&m));
      p += e;
    }
    if (p < end) p += (*p == '\r' && end - p > 1 && p[1] == '\n') ? 2 : 1;
  }
}

}  // namespace line_scan
