#include "app/win32/PreviewWnd.h"

#include <windowsx.h>

#include "app/win32/Dpi.h"
#include "app/win32/PreviewCanvas.h"
#include "app/win32/Tooltip.h"

namespace {

constexpr wchar_t kClassName[] = L"tq58Preview";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr int kWidth = 640, kHeight = 480;  // client area at 96 DPI
constexpr int kGap = 8;                     // between the dialog and the preview

void RegisterClassOnce(HINSTANCE inst) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (::GetClassInfoExW(inst, kClassName, &wc)) return;
  wc.lpfnWndProc = &DefWindowProcW;
  wc.hInstance = inst;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_SIZEALL);
  wc.hbrBackground = nullptr;  // every pixel is painted: no erase first
  wc.lpszClassName = kClassName;
  ::RegisterClassExW(&wc);
}

}  // namespace

TPreviewWnd::TPreviewWnd(const TJGdata& jg, HWND owner) : preview_(jg) {
  HINSTANCE inst = ::GetModuleHandleW(nullptr);
  RegisterClassOnce(inst);
  const UINT dpi = dpi::ForWindow(owner);
  RECT frame{0, 0, dpi::Scale(kWidth, dpi), dpi::Scale(kHeight, dpi)};
  dpi::AdjustFrame(frame, kStyle, 0, dpi);
  RECT beside;
  ::GetWindowRect(owner, &beside);
  hwnd_ = ::CreateWindowExW(
      0, kClassName, L"プレビュー - tq58", kStyle, beside.right + dpi::Scale(kGap, dpi), beside.top,
      frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, inst, nullptr);
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WndProc));
  RECT client;
  ::GetClientRect(hwnd_, &client);
  preview_.Resize(client.right, client.bottom);
  tip_ = tooltip::Add(hwnd_,
                      L"ホイール: 拡大・縮小　ドラッグ: 移動　Esc: 閉じる\n"
                      L"選択した行の線色を線幅どおりに、ほかを淡く表示します");
}

TPreviewWnd::~TPreviewWnd() {
  if (tip_ != nullptr) ::DestroyWindow(tip_);
  // The system destroys an owned window with its owner.
  if (::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
}

void TPreviewWnd::Show() {
  if (!fitted_) {
    RECT client;
    ::GetClientRect(hwnd_, &client);
    preview_.Fit(client.right, client.bottom);
    fitted_ = true;
  }
  ::SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Redraw();
}

bool TPreviewWnd::Visible() const { return ::IsWindowVisible(hwnd_) != FALSE; }

void TPreviewWnd::SetChoice(const TPreviewChoice& choice) {
  // Scrolling the table or moving within the block changes nothing here.
  if (chosen_ && choice.widths == choice_.widths && choice.rows == choice_.rows) return;
  choice_ = choice;
  chosen_ = true;
  preview_.SetChoice(choice);
  if (Visible()) Redraw();
}

void TPreviewWnd::Redraw() {
  ::InvalidateRect(hwnd_, nullptr, FALSE);
  ::UpdateWindow(hwnd_);  // at once, not when the message loop gets round to it
}

void TPreviewWnd::Paint(HDC dc, const RECT& client) {
  // Drawn off screen first, so a redraw does not flicker.
  HDC mem = ::CreateCompatibleDC(dc);
  HBITMAP bmp = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
  const COLORREF white = static_cast<COLORREF>(preview_.Style().background);
  HBRUSH back = ::CreateSolidBrush(white);
  ::FillRect(mem, &client, back);
  ::DeleteObject(back);
  {
    TGdiPicCanvas canvas(mem);
    preview_.Paint(canvas);
  }
  ::BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
  ::SelectObject(mem, oldBmp);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
}

LRESULT CALLBACK TPreviewWnd::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<TPreviewWnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self->Handle(msg, wp, lp);
}

LRESULT TPreviewWnd::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd_, &ps);
      RECT client;
      ::GetClientRect(hwnd_, &client);
      if (client.right > 0 && client.bottom > 0) Paint(dc, client);
      ::EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_SIZE:
      if (wp != SIZE_MINIMIZED) preview_.Resize(LOWORD(lp), HIWORD(lp));
      return 0;
    case WM_MOUSEWHEEL: {
      POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};  // on the screen
      ::ScreenToClient(hwnd_, &at);
      preview_.Wheel(at.x, at.y, GET_WHEEL_DELTA_WPARAM(wp));
      Redraw();
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
      ::SetCapture(hwnd_);
      dragging_ = true;
      preview_.DragStart(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) {
        preview_.DragTo(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        Redraw();
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
      if (dragging_) ::ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_ESCAPE) {
        ::ShowWindow(hwnd_, SW_HIDE);  // only this window: the run goes on
        return 0;
      }
      break;
    case WM_CLOSE:
      ::ShowWindow(hwnd_, SW_HIDE);  // kept, with its view, for the next F2
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, msg, wp, lp);
}
