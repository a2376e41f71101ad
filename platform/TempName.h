// The name of the file that ReplaceFile writes beside its target before the
// rename: ".tq58tmp-" + process id + "-" + a counter. Kept in one place, so
// that the clean-up of leftovers matches exactly what the saves create.
#pragma once

#include <string_view>

namespace platform {

inline constexpr std::string_view kTempPrefix = ".tq58tmp-";

// True for ".tq58tmp-<digits>-<digits>" and nothing else.
template <class Char>
bool IsTempName(std::basic_string_view<Char> name) {
  if (name.size() <= kTempPrefix.size()) return false;
  for (std::size_t i = 0; i < kTempPrefix.size(); ++i) {
    if (name[i] != static_cast<Char>(kTempPrefix[i])) return false;
  }
  int fields = 1;
  bool digits = false;
  for (std::size_t i = kTempPrefix.size(); i < name.size(); ++i) {
    const Char c = name[i];
    if (c >= Char('0') && c <= Char('9')) {
      digits = true;
    } else if (c == Char('-') && digits && fields == 1) {
      ++fields;
      digits = false;
    } else {
      return false;
    }
  }
  return fields == 2 && digits;
}

}  // namespace platform
