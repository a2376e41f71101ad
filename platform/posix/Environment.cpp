/*
 * Reads an environment variable as UTF-8; unset and empty ones both give empty text.
 */
#include "platform/Environment.h"

#include <cstdlib>

#include "platform/Utf8.h"

namespace platform {

std::u16string EnvironmentText(const char* name) {
  std::u16string out;
  if (const char* v = std::getenv(name)) Utf8Decode(v, out);
  return out;
}

}  // namespace platform
