// UTF-16 texts shown in failure messages.
#pragma once

#include <string>
#include <string_view>

#include "platform/Utf8.h"

namespace testsupport {

inline std::string Utf8(std::u16string_view s) {
  std::string out;
  platform::Utf8Encode(s, out);
  return out;
}

}  // namespace testsupport
