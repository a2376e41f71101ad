#include "app/win32/PreviewWnd.h"

#include <windowsx.h>

#include "app/win32/DoubleBuffer.h"
#include "app/win32/Dpi.h"
#include "app/win32/PreviewCanvas.h"
#include "app/win32/Tooltip.h"

namespace {

constexpr wchar_t kClassName[] = L"tq58Preview";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr int kWidth = 640, kHeight = 480;  // client area at 96 DPI
constexpr int kGap = 8;                     // between the dialog and the preview

}  // namespace

TPreviewWnd::TPreviewWnd(const TJGdata& jg, HWND owner) : preview_(jg) {
  const UINT dpi = dpi::ForWindow(owner);
  RECT frame{0, 0, dpi::Scale(kWidth, dpi), dpi::Scale(kHeight, dpi)};
  dpi::AdjustFrame(frame, kStyle, 0, dpi);
  RECT beside;
  ::GetWindowRect(owner, &beside);
  // Every pixel is painted: no background to erase first.
  const TWindowClass cls{kClassName, 0, ::LoadCursorW(nullptr, IDC_SIZEALL)};
  Create(cls, 0, L"プレビュー - tq58", kStyle, beside.right + dpi::Scale(kGap, dpi), beside.top,
         frame.right - frame.left, frame.bottom - frame.top, owner, nullptr);
  RECT client;
  ::GetClientRect(hwnd_, &client);
  preview_.Resize(client.right, client.bottom);
  tip_ = tooltip::Add(hwnd_,
                      L"ホイール: 拡大・縮小　ドラッグ: 移動　Esc: 閉じる\n"
                      L"選択した行の線色を線幅どおりに、ほかを淡く表示します");
}

TPreviewWnd::~TPreviewWnd() {
  if (tip_ != nullptr) ::DestroyWindow(tip_);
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
  const TDoubleBuffer buffer(dc, client);
  HDC mem = buffer.DC();
  const COLORREF white = static_cast<COLORREF>(preview_.Style().background);
  HBRUSH back = ::CreateSolidBrush(white);
  ::FillRect(mem, &client, back);
  ::DeleteObject(back);
  {
    TGdiPicCanvas canvas(mem);
    preview_.Paint(canvas);
  }
  buffer.Flush();
}

LRESULT TPreviewWnd::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      const TPaintScope paint(hwnd_);
      RECT client;
      ::GetClientRect(hwnd_, &client);
      if (client.right > 0 && client.bottom > 0) Paint(paint.DC(), client);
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
  return Default(msg, wp, lp);
}
