#include "platform/LargePages.h"

namespace platform {

// Large pages on Windows need a privilege that users seldom hold; the heap's
// pages stay as they are.
void PreferLargePages(void*, std::size_t) {}

}  // namespace platform
