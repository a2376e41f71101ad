/*
 * Shows TPreview's pictures in a window of their own and passes the mouse on to it. A wheel turn
 * or a drag changes the view in preview_ and invalidates the window; Paint then asks Frame for the
 * pixels and blits them. The drawing thread calls PictureReady, which only posts a message, so the
 * window's own thread does the invalidating. Esc, the close button and Close hide the window
 * without destroying it, so Open can show it again.
 */
#include "app/win32/PreviewWnd.h"

#include <commctrl.h>

#include "app/win32/Dpi.h"
#include "app/win32/Tooltip.h"
#include "app/win32/resource.h"

namespace {

constexpr wchar_t kClassName[] = L"tq58Preview";
// Create and FrameExtra must use the same style, or the frame's size would come out wrong.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr UINT kPictureReady = WM_APP + 1;

// LoadImageW takes the wanted size, so one resource serves both the large and the small icon.
HICON Icon(int size) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TQ58),
                                         IMAGE_ICON, size, size, 0));
}

}  // namespace

// kStyle lacks WS_VISIBLE, so the window stays hidden until Open. The tooltip is added after
// Create because it needs hwnd_.
TPreviewWnd::TPreviewWnd(TPreview& preview, HWND owner) : preview_(preview) {
  // Every pixel is painted: no background to erase first. tq58's own icon,
  // as the dialog's.
  const TWindowClass cls{kClassName,
                         0,
                         ::LoadCursorW(nullptr, IDC_SIZEALL),
                         nullptr,
                         Icon(::GetSystemMetrics(SM_CXICON)),
                         Icon(::GetSystemMetrics(SM_CXSMICON))};
  // TForm1 places it before the first show.
  Create(cls, 0, L"プレビュー - tq58", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, owner,
         nullptr, TPainting::Direct);
  tip_ = tooltip::Add(hwnd_,
                      L"ホイール: 拡大・縮小　ドラッグ: 移動　Esc: 閉じる\n"
                      L"選択した行の線色を線幅どおりに、ほかを淡く表示します");
  preview_.SetTextPainter(&texts_);
}

// tip_ is null when the tooltip could not be made.
TPreviewWnd::~TPreviewWnd() {
  if (tip_ != nullptr) ::DestroyWindow(tip_);
}

// Takes the outer rectangle, frame included, and changes neither the stacking order nor the active
// window.
void TPreviewWnd::Place(const TScreenRect& outer) {
  ::SetWindowPos(hwnd_, nullptr, outer.Left, outer.Top, outer.Width, outer.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows the window on top without activating it, so the keyboard stays where it was.
void TPreviewWnd::Open() {
  ::SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TPreviewWnd::Close() { ::ShowWindow(hwnd_, SW_HIDE); }

bool TPreviewWnd::IsOpen() const { return ::IsWindowVisible(hwnd_) != FALSE; }

// A client rectangle starts at 0, 0, so its right and bottom are the size.
TWindowSize TPreviewWnd::ClientSize() const {
  RECT c;
  ::GetClientRect(hwnd_, &c);
  return {c.right, c.bottom};
}

// An empty rectangle grown by the frame leaves the frame alone: -8, -31, 8, 8 would give 16 by 39.
TWindowSize TPreviewWnd::FrameExtra() const {
  RECT frame{0, 0, 0, 0};
  dpi::AdjustFrame(frame, kStyle, 0, dpi::ForWindow(hwnd_));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

void TPreviewWnd::PictureReady() {
  // From the drawing thread: the paint runs on the window's own.
  ::PostMessageW(hwnd_, kPictureReady, 0, 0);
}

// TTM_POP takes down a tip that is showing; deactivating the control keeps it from coming back
// until OnMouse activates it again.
void TPreviewWnd::HoldHelp() {
  help_.Pressed();
  ::SendMessageW(tip_, TTM_POP, 0, 0);
  ::SendMessageW(tip_, TTM_ACTIVATE, FALSE, 0);
}

void TPreviewWnd::Paint(HDC dc, const RECT& client) {
  bool drawn = false;
  // The blit runs inside Frame's callback. When Frame does not call it, drawn stays false and the
  // window is filled white.
  preview_.Frame([&](const TPicRaster& r) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = r.Width();
    bi.bmiHeader.biHeight = -r.Height();  // top-down, as the raster
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(r.Width()), static_cast<DWORD>(r.Height()), 0,
                        0, 0, static_cast<UINT>(r.Height()), r.Data(), &bi, DIB_RGB_COLORS);
    drawn = true;
  });
  if (!drawn) ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
}

void TPreviewWnd::OnPaint(HDC dc, const RECT& client) { Paint(dc, client); }

void TPreviewWnd::OnSize(WPARAM kind, int width, int height) {
  // A minimized window reports a size of 0 by 0, which must not reach the view.
  if (kind != SIZE_MINIMIZED && preview_.Fitted()) preview_.Resize(width, height);
}

// The wheel's position comes in screen coordinates, while preview_ works in client ones.
bool TPreviewWnd::OnWheel(int delta, POINT at) {
  HoldHelp();
  ::ScreenToClient(hwnd_, &at);
  preview_.Wheel(at.x, at.y, delta);
  ::InvalidateRect(hwnd_, nullptr, FALSE);  // scaled now, sharp when ready
  return true;
}

bool TPreviewWnd::OnMouse(UINT msg, POINT at, WPARAM keys) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
      HoldHelp();
      ::SetCapture(hwnd_);
      // The capture taken above keeps the moves coming when the pointer leaves the window.
      dragging_ = true;
      preview_.DragStart(at.x, at.y);
      return true;
    case WM_MOUSEMOVE:
      if (!help_.MayShow()) {
        // The help may show again once the pointer rests after this move.
        help_.Moved(dragging_ || (keys & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) != 0);
        if (help_.MayShow()) {
          ::SendMessageW(tip_, TTM_ACTIVATE, TRUE, 0);
          // This move counts as the first of the rest the help waits for.
          MSG m{hwnd_, WM_MOUSEMOVE, keys, MAKELPARAM(at.x, at.y), 0, {}};
          ::SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
        }
      }
      if (dragging_) {
        preview_.DragTo(at.x, at.y);
        ::InvalidateRect(hwnd_, nullptr, FALSE);
      }
      return true;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
      // Releasing the capture sends WM_CAPTURECHANGED, and OnMessage clears dragging_ there. A
      // drag therefore ends the same way when something else takes the capture.
      if (dragging_) ::ReleaseCapture();
      return true;
    default:
      return false;
  }
}

bool TPreviewWnd::OnKeyDown(WPARAM key) {
  if (key != VK_ESCAPE) return false;
  ::ShowWindow(hwnd_, SW_HIDE);  // only this window: the run goes on
  return true;
}

bool TPreviewWnd::OnClose() {
  ::ShowWindow(hwnd_, SW_HIDE);  // kept, with its view, for the next F2
  return true;
}

LRESULT TPreviewWnd::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kPictureReady:
      ::InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      // Tells Windows that the background is done, so no blank flash comes between two pictures.
      return 1;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      return 0;
    default:
      return Default(msg, wp, lp);
  }
}
