/*
 * Makes a tooltip control whose one tool is a whole window, and changes its text later. The
 * control finds a tool by hwnd and uId together, so Add and SetText must fill both alike. With
 * TTF_SUBCLASS it watches the window's mouse messages itself, and the caller relays none.
 */
#include "app/win32/Tooltip.h"

#include <commctrl.h>

namespace {

// Setting a maximum width also makes the control honour line breaks in the text.
constexpr LPARAM kMaxWidth = 480;  // wider texts break at their line ends

}  // namespace

namespace tooltip {

HWND Add(HWND window, const wchar_t* text) {
  HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                               nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (tip == nullptr) return nullptr;
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = window;
  ti.uId = reinterpret_cast<UINT_PTR>(window);
  ti.lpszText = const_cast<wchar_t*>(text);  // copied by the control
  ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, kMaxWidth);
  return tip;
}

void SetText(HWND tip, HWND window, const wchar_t* text) {
  // Accepts the null that Add returns on failure.
  if (tip == nullptr) return;
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = window;
  ti.uId = reinterpret_cast<UINT_PTR>(window);
  ti.lpszText = const_cast<wchar_t*>(text);  // copied by the control
  ::SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace tooltip
