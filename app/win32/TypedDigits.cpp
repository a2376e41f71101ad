/*
 * Subclasses an edit control so that each WM_CHAR is converted before the control sees it. Other
 * messages pass unchanged, so pasted text is not converted.
 */
#include "app/win32/TypedDigits.h"

#include <commctrl.h>

#include <string>

#include "app/logic/CellText.h"

namespace {

LRESULT CALLBACK TypingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == WM_CHAR) wp = static_cast<WPARAM>(TypedChar(static_cast<wchar_t>(wp)));
  return ::DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

wchar_t TypedChar(wchar_t c) {
  const std::u16string ascii = TypedAsAscii(std::u16string(1, static_cast<char16_t>(c)));
  return static_cast<wchar_t>(ascii[0]);
}

// Procedure and id 1 together name the subclass: a second call does not stack another.
void ConvertWhileTyping(HWND edit) { ::SetWindowSubclass(edit, &TypingProc, 1, 0); }
