#include "app/win32/Window.h"

namespace {

void RegisterOnce(const TWindowClass& cls, WNDPROC proc) {
  HINSTANCE inst = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (::GetClassInfoExW(inst, cls.Name, &wc)) return;
  wc.style = cls.Style;
  wc.lpfnWndProc = proc;
  wc.hInstance = inst;
  wc.hCursor = cls.Cursor != nullptr ? cls.Cursor : ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = cls.Background;
  wc.hIcon = cls.Icon;
  wc.hIconSm = cls.SmallIcon;
  wc.lpszClassName = cls.Name;
  ::RegisterClassExW(&wc);
}

}  // namespace

TWindow::~TWindow() {
  if (hwnd_ != nullptr) {
    // Messages sent while the window goes find no object.
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
}

void TWindow::Create(const TWindowClass& cls, DWORD exStyle, const wchar_t* title, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menuOrId) {
  RegisterOnce(cls, &Relay);
  ::CreateWindowExW(exStyle, cls.Name, title, style, x, y, width, height, parent, menuOrId,
                    ::GetModuleHandleW(nullptr), this);
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) { return Default(msg, wp, lp); }

LRESULT TWindow::Default(UINT msg, WPARAM wp, LPARAM lp) {
  return ::DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK TWindow::Relay(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // The system destroyed the window (its owner went): the object lives on
    // without it.
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }
  return self->HandleMessage(msg, wp, lp);
}
