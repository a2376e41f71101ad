/*
 * Ignores SIGXFSZ, so a write past the file-size limit fails with EFBIG instead of ending the
 * process.
 */
#include "platform/Process.h"

#include <csignal>

namespace platform {

void GuardFileWrites() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
