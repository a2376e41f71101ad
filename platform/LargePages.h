// Large arrays that the reader fills a record at a time: without large pages
// a million records cost tens of thousands of page faults, which took more
// time than parsing them.
#pragma once

#include <cstddef>

namespace platform {

// The size of a large page where the system has them (2 MiB on x86-64).
inline constexpr std::size_t kLargePage = std::size_t{2} << 20;

// Asks the system to back the memory at p (n bytes, from the heap) with
// large pages where it can; a hint only, which changes no contents.
void PreferLargePages(void* p, std::size_t n);

}  // namespace platform
