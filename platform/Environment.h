// The process's environment variables, as texts.
#pragma once

#include <string>

namespace platform {

// The value of the variable `name` (ASCII), or empty when it is not set.
// POSIX values are taken as UTF-8.
std::u16string EnvironmentText(const char* name);

}  // namespace platform
