#include "platform/Process.h"

namespace platform {

// Windows has no file-size signal: a failed write already returns an error.
void GuardFileWrites() {}

}  // namespace platform
