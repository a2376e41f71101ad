// The model's UTF-16 text as the wide-character Win32 API takes it: wchar_t
// is a UTF-16 code unit on Windows, so the conversion is a copy.
#pragma once

#include <windows.h>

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

// A control's text.
inline std::u16string WindowText(HWND hwnd) {
  const int n = ::GetWindowTextLengthW(hwnd);
  std::u16string s(static_cast<std::size_t>(n) + 1, u'\0');
  ::GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(s.data()), n + 1);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

}  // namespace wide
