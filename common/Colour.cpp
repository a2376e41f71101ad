#include "common/Colour.h"

#include <cstdint>

int RGBValue(int r, int g, int b) {
  // Wraps like the 32-bit sum it is; unsigned arithmetic keeps that defined.
  const std::uint32_t v = static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
                          static_cast<std::uint32_t>(b) * 65536u;
  return static_cast<std::int32_t>(v);
}
