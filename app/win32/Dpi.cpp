/*
 * Fetches the per-DPI functions from user32.dll by name and falls back on the older calls where a
 * lookup gives null. Each pointer is a function-local static, so it is looked up once, on first
 * use.
 */
#include "app/win32/Dpi.h"

namespace dpi {
namespace {

template <typename Fn>
Fn User32(const char* name) {
  // A function pointer cast is the documented way to use GetProcAddress.
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

UINT ForWindow(HWND hwnd) {
  using Fn = UINT(WINAPI*)(HWND);
  static const Fn getDpiForWindow = User32<Fn>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) {
    const UINT d = getDpiForWindow(hwnd);
    // 0 is the call's failure value, as for an invalid window; the screen DC's DPI then serves.
    if (d != 0) return d;
  }
  HDC dc = ::GetDC(hwnd);
  const int d = ::GetDeviceCaps(dc, LOGPIXELSY);
  ::ReleaseDC(hwnd, dc);
  return d > 0 ? static_cast<UINT>(d) : kBase;
}

void AdjustFrame(RECT& r, DWORD style, DWORD exStyle, UINT dpi) {
  using Fn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const Fn adjustForDpi = User32<Fn>("AdjustWindowRectExForDpi");
  // A failed call also ends in the fallback, which takes no dpi.
  if (adjustForDpi == nullptr || !adjustForDpi(&r, style, FALSE, exStyle, dpi)) {
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
  }
}

int SystemMetric(int index, UINT dpi) {
  using Fn = int(WINAPI*)(int, UINT);
  static const Fn metricForDpi = User32<Fn>("GetSystemMetricsForDpi");
  if (metricForDpi != nullptr) return metricForDpi(index, dpi);
  return ::GetSystemMetrics(index);
}

HFONT WindowFont(const wchar_t* face, int px, UINT dpi, bool bold) {
  LOGFONTW lf{};
  // For example, px 12 at 144 DPI gives -18.
  lf.lfHeight = -Scale(px, dpi);  // negative: the character height, without leading
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  ::lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  // The caller owns the font and must delete it.
  return ::CreateFontIndirectW(&lf);
}

}  // namespace dpi
