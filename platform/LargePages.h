// Large arrays that the reader fills a record at a time: without large pages
// a million records cost tens of thousands of page faults, which took more
// time than parsing them.
#pragma once

#include <cstddef>

namespace platform {

// Asks the system to back the memory at p (n bytes, from the heap) with
// large pages where it can; a hint only, which changes no contents.
void PreferLargePages(void* p, std::size_t n);

}  // namespace platform
