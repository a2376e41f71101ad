/*
 * Ties each native window to the C++ object that handles its messages. Create passes the object
 * through CreateWindowExW; Relay stores it in the window's user data at WM_NCCREATE and later
 * hands messages to Dispatch, which picks the handler. The link is cut from whichever side ends
 * first, the destructor or WM_NCDESTROY, so neither reaches the other afterwards.
 */
#include "app/win32/Window.h"

#include <windowsx.h>

#include "app/win32/DoubleBuffer.h"

namespace {

// A class name already registered is left as it is, so a later window of the same name gets the
// style, icons and background of the first.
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
                     int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                     TPainting painting) {
  // Set before the window exists: CreateWindowExW sends messages before it returns, and Dispatch
  // reads painting_ for them. hwnd_ likewise comes from Relay, not from the call's result.
  painting_ = painting;
  RegisterOnce(cls, &Relay);
  ::CreateWindowExW(exStyle, cls.Name, title, style, x, y, width, height, parent, menuOrId,
                    ::GetModuleHandleW(nullptr), this);
}

LRESULT TWindow::Default(UINT msg, WPARAM wp, LPARAM lp) {
  return ::DefWindowProcW(hwnd_, msg, wp, lp);
}

void TWindow::Paint() {
  const TPaintScope paint(hwnd_);
  RECT client;
  ::GetClientRect(hwnd_, &client);
  // An empty client area has nothing to draw and would ask for an off-screen buffer without
  // pixels.
  if (client.right <= 0 || client.bottom <= 0) return;
  if (painting_ == TPainting::Direct) {
    OnPaint(paint.DC(), client);
    return;
  }
  const TDoubleBuffer buffer(paint.DC(), client);
  OnPaint(buffer.DC(), client);
  buffer.Flush();
}

LRESULT TWindow::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  bool done = false;
  switch (msg) {
    case WM_PAINT:
      if (painting_ == TPainting::System) break;
      Paint();
      return 0;
    case WM_ERASEBKGND:
      if (painting_ == TPainting::Buffered) return 1;  // the paint covers everything
      break;
    case WM_SIZE:
      OnSize(wp, LOWORD(lp), HIWORD(lp));
      return 0;
    case WM_COMMAND:
      done = OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      break;
    case WM_CONTEXTMENU:
      // The coordinates are read as signed numbers, since a monitor left of or above the primary
      // one has negative positions.
      done = OnContextMenu({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, lp == -1);
      break;
    case WM_KEYDOWN:
      done = OnKeyDown(wp);
      break;
    case WM_CHAR:
      done = OnChar(static_cast<wchar_t>(wp));
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      done = OnMouse(msg, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, wp);
      break;
    case WM_MOUSEWHEEL:
      done = OnWheel(GET_WHEEL_DELTA_WPARAM(wp), {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      break;
    case WM_VSCROLL:
      done = OnVScroll(LOWORD(wp));
      break;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (OnNotify(*reinterpret_cast<const NMHDR*>(lp), result)) return result;
      break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      OnFocus(msg == WM_SETFOCUS);
      return 0;
    case WM_CLOSE:
      done = OnClose();
      break;
    default:
      break;
  }
  // A handler that declined, or a message without a case, ends in OnMessage, which by default
  // passes it to the system.
  return done ? 0 : OnMessage(msg, wp, lp);
}

LRESULT CALLBACK TWindow::Relay(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // WM_GETMINMAXINFO can arrive before WM_NCCREATE, when no object is stored yet.
  if (self == nullptr) return ::DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // The system destroyed the window (its owner went): the object lives on
    // without it.
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }
  return self->Dispatch(msg, wp, lp);
}
