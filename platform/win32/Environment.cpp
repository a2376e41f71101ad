/*
 * Reads an environment variable as UTF-16; an unset, empty or unreadable one gives an empty
 * string.
 */
#include "platform/Environment.h"

#include <windows.h>

namespace platform {

std::u16string EnvironmentText(const char* name) {
  const std::wstring wide(name, name + std::char_traits<char>::length(name));
  std::wstring value(MAX_PATH, L'\0');
  DWORD n = GetEnvironmentVariableW(wide.c_str(), value.data(), static_cast<DWORD>(value.size()));
  // When the buffer is short, n counts the terminator: 300 characters give 301, and the second
  // call then returns 300.
  if (n >= value.size()) {
    value.resize(n);
    n = GetEnvironmentVariableW(wide.c_str(), value.data(), static_cast<DWORD>(value.size()));
  }
  if (n == 0 || n >= value.size()) return {};
  return std::u16string(value.begin(), value.begin() + n);
}

}  // namespace platform
