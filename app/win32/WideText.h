// The model's UTF-16 text as the wide-character Win32 API takes it: wchar_t
// is a UTF-16 code unit on Windows, so the conversion is a copy.
#pragma once

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide characters are UTF-16 code units");

namespace wide {

inline std::wstring ToWide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

inline std::u16string FromWide(std::wstring_view s) { return std::u16string(s.begin(), s.end()); }

// For calls that take a pointer and a length.
inline const wchar_t* Ptr(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}

}  // namespace wide
