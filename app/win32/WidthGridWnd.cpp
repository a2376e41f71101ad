/*
 * Draws the width table and turns clicks, drags, the wheel and the scroll bar into Input calls for
 * the logic. The logic's answer arrives through ShowGrid as shown_, from which the cell
 * rectangles, the selection and the scroll bar are derived. Cell contents are fetched from table_
 * whenever needed and not kept. One child EDIT serves as the cell editor: ShowEditor opens or
 * hides it, and editRow_ holds its row, 0 when closed. Fonts and column widths exist only after
 * SetDpi, and Relayout fits them again on each size change.
 */
#include "app/win32/WidthGridWnd.h"

#include <imm.h>

#include <algorithm>

#include "app/logic/DropButton.h"
#include "app/logic/FormPlaces.h"
#include "app/logic/TestMarks.h"
#include "app/logic/TextFit.h"
#include "app/win32/Dpi.h"
#include "app/win32/TextMeasure.h"
#include "app/win32/TypedDigits.h"
#include "app/win32/WideText.h"
#include "common/Numbers.h"

namespace {

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, which starts an edit.
constexpr TWindowClass kClass{L"tq58WidthGrid", CS_DBLCLKS};
// The one column that can be selected and edited; the others are painted like headings.
constexpr int kEditCol = layout::kWidthCol;
constexpr int kTextIndent = 3;
constexpr int kSwatchGap = 4;
constexpr int kWheelRows = 3;
constexpr COLORREF kLineColour = RGB(160, 160, 160);
// The document's colour values are laid out as a COLORREF.
constexpr COLORREF kSwatchFrame = static_cast<COLORREF>(layout::kSwatchFrame);
constexpr COLORREF kNoteBack = static_cast<COLORREF>(layout::kNoteBack);

// The high bit of GetKeyState means down; the low bit is only the toggle state.
bool KeyDown(int key) { return (static_cast<unsigned short>(::GetKeyState(key)) & 0x8000u) != 0; }
bool ShiftDown() { return KeyDown(VK_SHIFT); }

TCellBox ToBox(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

RECT ToRect(const TCellBox& b) { return {b.Left, b.Top, b.Right, b.Bottom}; }

// An opaque text call with no text fills the rectangle without a brush. It leaves c behind as the
// DC's background colour.
void Fill(HDC dc, const RECT& r, COLORREF c) {
  ::SetBkColor(dc, c);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

}  // namespace

TWidthGridWnd::TWidthGridWnd(HWND parent, int id) {
  // Drawn off screen first, so scrolling does not flicker.
  Create(kClass, WS_EX_CLIENTEDGE, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, 0, 0, 0, 0,
         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), TPainting::Buffered);
  // Created without WS_VISIBLE: OpenEditor shows it.
  editor_ = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL | ES_LEFT, 0, 0, 0, 0,
                              hwnd_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowSubclass(editor_, &EditorProc, 0, reinterpret_cast<DWORD_PTR>(this));
  // Widths are numbers: typing goes in directly, not through an input method.
  ::ImmAssociateContext(hwnd_, nullptr);
  ::ImmAssociateContext(editor_, nullptr);
  // Runs ahead of EditorProc, being installed later. The order does not matter, since one handles
  // only WM_CHAR and the other only WM_KILLFOCUS.
  ConvertWhileTyping(editor_);

  // One tool over the whole table; its text is asked for when it shows.
  tip_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                           nullptr, ::GetModuleHandleW(nullptr), nullptr);
  // LPSTR_TEXTCALLBACKW makes the control ask for the text with TTN_GETDISPINFOW, which OnNotify
  // answers.
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  ti.lpszText = LPSTR_TEXTCALLBACKW;
  ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
}

TWidthGridWnd::~TWidthGridWnd() {
  // The editor may outlive this object for a moment when the base destroys
  // the window.
  if (::IsWindow(editor_)) ::RemoveWindowSubclass(editor_, &EditorProc, 0);
  // base_ is left alone: it is the caller's font, while these two were made in FitColumns.
  if (font_ != nullptr) ::DeleteObject(font_);
  if (bold_ != nullptr) ::DeleteObject(bold_);
}

// Keeps the handle itself, and later layouts read it again, so font must stay valid until the next
// SetDpi.
void TWidthGridWnd::SetDpi(UINT dpi, HFONT font) {
  dpi_ = dpi;
  base_ = font;
  Relayout();
}

// --- fitting

int TWidthGridWnd::CellNeed(HFONT font, std::u16string_view text, bool swatch) const {
  // The parts from left to right: indent, swatch and its gap, text, grid line. Unscaled, a text of
  // 50 pixels without a swatch needs 3 + 0 + 50 + 1 = 54.
  const int lead =
      swatch ? dpi::Scale(layout::kSwatchSize, dpi_) + dpi::Scale(kSwatchGap, dpi_) : 0;
  return dpi::Scale(kTextIndent, dpi_) + lead + measure::TextWidth(font, text) +
         dpi::Scale(1, dpi_);
}

// The width each column would need at a trial font height of px, as the widest of its samples.
// FitColumns passes this as a callback, so the fonts are made for one trial and deleted again. A
// column without samples needs 0.
std::vector<int> TWidthGridWnd::ColumnNeeds(int px) const {
  HFONT normal = measure::Sized(base_, px);
  HFONT bold = measure::Sized(base_, px, true);
  std::vector<int> needs(kCols, 0);
  for (const TCellSample& s : samples_) {
    int& need = needs[static_cast<std::size_t>(s.Col)];
    need = std::max(need, CellNeed(s.Bold ? bold : normal, s.Text, s.Swatch) +
                              DropButtonRoom(s.Col, s.Heading, static_cast<int>(dpi_)));
  }
  ::DeleteObject(normal);
  ::DeleteObject(bold);
  return needs;
}

// The planned widths come from the window's outer width, borders and scroll bar included, while
// the fit has to go into available, the client width. The fit may choose a smaller font, so fonts
// and widths are replaced together.
void TWidthGridWnd::FitColumns(int available) {
  RECT outer;
  ::GetWindowRect(hwnd_, &outer);
  const std::vector<int> widths =
      layout::GridColumns(ColumnWidths(), outer.right - outer.left, static_cast<int>(dpi_));
  const textfit::TColumnsFit fit = textfit::FitColumns(widths, available, measure::Pixels(base_),
                                                       [this](int px) { return ColumnNeeds(px); });
  for (std::size_t c = 0; c < fitted_.size(); ++c) fitted_[c] = fit.Widths[c];
  if (font_ != nullptr) ::DeleteObject(font_);
  if (bold_ != nullptr) ::DeleteObject(bold_);
  // The editor still holds the old font's handle, so it is given the new one right after.
  font_ = measure::Sized(base_, fit.FontPixels);
  bold_ = measure::Sized(base_, fit.FontPixels, true);
  ::SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

// Lists needed against actual widths in the fonts now in use: first the samples, then every cell
// as it stands. The last entry, with column -1, compares the whole table with the client area.
std::vector<TWidthGridWnd::TTextCheck> TWidthGridWnd::CheckTexts() const {
  std::vector<TTextCheck> checks;
  for (const TCellSample& s : samples_) {
    checks.push_back({s.Col, s.Text,
                      CellNeed(s.Bold ? bold_ : font_, s.Text, s.Swatch) +
                          DropButtonRoom(s.Col, s.Heading, static_cast<int>(dpi_)),
                      ColWidth(s.Col)});
  }
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      TCell cell = CellNow(col, row, false);
      const bool swatch = cell.Swatch != TCell::kNoSwatch;
      const int need = CellNeed(cell.Bold ? bold_ : font_, cell.Text, swatch) +
                       DropButtonRoom(col, row == 0, static_cast<int>(dpi_));
      // The text is moved out only here, after need was measured from it.
      checks.push_back({col, std::move(cell.Text), need, ColWidth(col)});
    }
  }
  RECT client;
  ::GetClientRect(hwnd_, &client);
  checks.push_back({-1, u"", ColLeft(kCols), static_cast<int>(client.right)});
  return checks;
}

// --- cells

void TWidthGridWnd::SetModel(const TTableModel* table) {
  // Not owned. It may be null, and CellNow then gives empty cells.
  table_ = table;
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

TCell TWidthGridWnd::CellNow(int col, int row, bool withTip) const {
  return table_ != nullptr ? table_->Cell(col, row, withTip) : TCell();
}

// Both ends are inclusive, and a first of 0 or less includes the heading.
void TWidthGridWnd::RowsChanged(int first, int last) {
  // The rows' band, the heading's apart: it stays in place.
  if (first <= 0) {
    RECT heading = CellRect(0, 0);
    heading.right = ColLeft(kCols);
    ::InvalidateRect(hwnd_, &heading, FALSE);
    first = 1;
  }
  if (first <= last) {
    RECT rows{0, CellRect(0, first).top, ColLeft(kCols), CellRect(0, last).bottom};
    // The last row: the band under it too, which a shorter table leaves.
    if (table_ != nullptr && last >= table_->Rows()) {
      RECT client{};
      ::GetClientRect(hwnd_, &client);
      rows.bottom = client.bottom;
    }
    // Rows scrolled away lie above the heading's lower edge. With rows of 20 pixels and row 5 on
    // top, rows 3 to 6 span -20 to 60, cut here to 20 to 60.
    rows.top = std::max<LONG>(rows.top, RowHeight());
    if (rows.top < rows.bottom) ::InvalidateRect(hwnd_, &rows, FALSE);
  }
  // A tip up for a cell whose tip changed would say what it no longer
  // holds; the next rest of the mouse asks for the new one.
  if (hoverRow_ >= first && hoverRow_ <= last && !tipText_.empty() &&
      wide::ToWide(CellNow(hoverCol_, hoverRow_, true).Tip) != tipText_) {
    ::SendMessageW(tip_, TTM_POP, 0, 0);
  }
}

// The lower left corner of the current row's width cell, in screen coordinates.
POINT TWidthGridWnd::BelowCurrent() const {
  const RECT cell = CellRect(kEditCol, shown_.Current());
  POINT p{cell.left, cell.bottom};
  ::ClientToScreen(hwnd_, &p);
  return p;
}

void TWidthGridWnd::ShowGrid(const TGridState& grid) {
  // Saved before shown_ is replaced, so that Moved can tell a scroll from a mere change of
  // selection.
  const int oldTop = shown_.Top();
  shown_ = grid;
  Moved(oldTop);
}

void TWidthGridWnd::TellPage() { Input({TGridOp::Page, page_}); }

// --- geometry

int TWidthGridWnd::RowHeight() const { return dpi::Scale(layout::kGridRowHeight, dpi_); }

int TWidthGridWnd::ColWidth(int col) const { return fitted_[static_cast<std::size_t>(col)]; }

// Also takes kCols, which gives the table's right edge.
int TWidthGridWnd::ColLeft(int col) const {
  int x = 0;
  for (int c = 0; c < col; ++c) x += ColWidth(c);
  return x;
}

// The heading stays at the top, and row Top() comes right below it. With rows of 20 pixels and
// Top() at 5, row 5 starts at 20 and row 6 at 40. Row 4 would start at 0, under the heading, so
// callers must skip or clip such rows.
RECT TWidthGridWnd::CellRect(int col, int row) const {
  const int h = RowHeight();
  const int y = row == 0 ? 0 : h * (1 + row - shown_.Top());
  const int x = ColLeft(col);
  return {x, y, x + ColWidth(col), y + h};
}

// Leaves out the grid line on the right and bottom, so the drop button and the editor do not cover
// it.
RECT TWidthGridWnd::InnerRect(int col, int row) const {
  const RECT r = CellRect(col, row);
  const int line = dpi::Scale(1, dpi_);
  return {r.left, r.top, r.right - line, r.bottom - line};
}

RECT TWidthGridWnd::DropButtonRect(int row) const {
  return ToRect(DropButtonBox(ToBox(InnerRect(kEditCol, row)), static_cast<int>(dpi_)));
}

// The result is not limited to the table: it can be below 1 or past the last row, and callers that
// need a real row must check.
int TWidthGridWnd::RowAtY(int y) const {
  const int h = RowHeight();
  const int below = y - h;  // below the heading
  // Rounds down on both sides of 0, where plain division would round towards it. With rows of 20
  // pixels and Top() at 5, y 45 gives step 1 and row 6, while y 15 gives -((19 + 5) / 20) = -1 and
  // row 4.
  const int step = below >= 0 ? below / h : -((h - 1 - below) / h);
  return shown_.Top() + step;
}

void TWidthGridWnd::Relayout() {
  RECT client;
  ::GetClientRect(hwnd_, &client);
  if (base_ == nullptr) return;  // before the first SetDpi
  FitColumns(client.right);
  // Counts whole rows below the heading: a height of 210 with rows of 20 gives 9, and the half row
  // is left out. At least 1, so that paging always moves.
  page_ = std::max(1, static_cast<int>((client.bottom - RowHeight()) / RowHeight()));
  // Comes before the scroll bar, which takes its page from shown_ and not from page_.
  TellPage();
  UpdateScrollBar();
  PlaceEditor();
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void TWidthGridWnd::UpdateScrollBar() {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  // SIF_DISABLENOSCROLL greys the bar when all rows fit. If it vanished instead, the client area
  // would widen and the columns would be fitted again.
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  // Counting from 1 makes the bar's positions row numbers, so OnVScroll can use them as they are.
  si.nMin = 1;
  si.nMax = shown_.Rows();
  si.nPage = static_cast<UINT>(shown_.Page());
  si.nPos = shown_.Top();
  ::SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

// Any new state repaints the table, but only a scroll moves the editor and takes down the tip.
void TWidthGridWnd::Moved(int oldTop) {
  UpdateScrollBar();
  if (shown_.Top() != oldTop) {
    PlaceEditor();
    // A shown tip belongs to a row that has moved away; the row now under
    // the mouse is found when it moves again.
    ::SendMessageW(tip_, TTM_POP, 0, 0);
    hoverCol_ = hoverRow_ = -1;
  }
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// --- painting

void TWidthGridWnd::PaintCell(HDC dc, int col, int row, const RECT& r) {
  const TCell cell = CellNow(col, row, false);
  // The heading and the columns other than the width column cannot be selected.
  const bool fixed = row == 0 || col != kEditCol;
  const bool selected = !fixed && row >= shown_.SelTop() && row <= shown_.SelBottom();
  const bool focused = ::GetFocus() == hwnd_;
  COLORREF back = ::GetSysColor(fixed ? COLOR_BTNFACE : COLOR_WINDOW);
  COLORREF fore = ::GetSysColor(COLOR_WINDOWTEXT);
  // The block stays marked while another control has the focus, so that
  // change to shows which rows it will set.
  if (selected && row != editRow_) {
    back = ::GetSysColor(COLOR_HIGHLIGHT);
    fore = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (cell.Marked) {
    // The selection's colour wins over the mark's.
    back = kNoteBack;
  }
  // The cell without its grid lines (right and bottom pixel).
  const int line = dpi::Scale(1, dpi_);
  RECT inner{r.left, r.top, r.right - line, r.bottom - line};
  Fill(dc, inner, back);

  RECT text = inner;
  text.left += dpi::Scale(kTextIndent, dpi_);
  if (cell.Swatch != TCell::kNoSwatch) {
    const int size = dpi::Scale(layout::kSwatchSize, dpi_);
    const int top = inner.top + (inner.bottom - inner.top - size) / 2;
    RECT sw{text.left, top, text.left + size, top + size};
    // The frame is a full square with a smaller one painted over it, which leaves a border one
    // line wide.
    Fill(dc, sw, kSwatchFrame);
    RECT in{sw.left + line, sw.top + line, sw.right - line, sw.bottom - line};
    // The document's colour value is laid out as a COLORREF.
    Fill(dc, in, static_cast<COLORREF>(cell.Swatch));
    text.left = sw.right + dpi::Scale(kSwatchGap, dpi_);
  }
  // Fill has left its last colour, perhaps the swatch's, as the DC's background. Transparent mode
  // keeps it from showing behind the letters.
  const std::u16string& s = cell.Text;
  ::SelectObject(dc, cell.Bold ? bold_ : font_);
  ::SetTextColor(dc, fore);
  ::SetBkMode(dc, TRANSPARENT);
  ::DrawTextW(dc, wide::Ptr(s), static_cast<int>(s.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // DrawFocusRect inverts pixels, and black on white makes its pattern come out the same whatever
  // colours the text used. While a cell is being edited, the caret shows the place instead.
  if (focused && !fixed && row == shown_.Current() && editRow_ == 0) {
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::DrawFocusRect(dc, &inner);
  }
  // Painted last, so that a long text cannot run over the button.
  if (ShowsDropButton(col, row, shown_.Current())) {
    RECT button = ToRect(DropButtonBox(ToBox(inner), static_cast<int>(dpi_)));
    ::DrawFrameControl(dc, &button, DFC_SCROLL,
                       DFCS_SCROLLCOMBOBOX | (dropPushed_ ? DFCS_PUSHED : 0u));
  }
}

// Reports the current row and the middle of its drop button on the screen, such as "3 412 280". It
// runs after each paint, so dropMarked_ keeps it from repeating an unchanged mark.
void TWidthGridWnd::MarkDropButton() {
  const int row = shown_.Current();
  RECT button = DropButtonRect(row);
  RECT client;
  ::GetClientRect(hwnd_, &client);
  if (button.top < RowHeight() || button.bottom > client.bottom) return;  // out of view
  POINT mid{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  ::ClientToScreen(hwnd_, &mid);
  const std::u16string mark = IntToText(row) + u' ' + IntToText(static_cast<int>(mid.x)) + u' ' +
                              IntToText(static_cast<int>(mid.y));
  if (mark == dropMarked_) return;
  dropMarked_ = mark;
  TestMark("drop", mark);
}

void TWidthGridWnd::Paint(HDC dc, const RECT& client) {
  Fill(dc, client, ::GetSysColor(COLOR_WINDOW));
  HPEN pen = ::CreatePen(PS_SOLID, dpi::Scale(1, dpi_), kLineColour);
  const int h = RowHeight();
  // The distance from a cell's end to the middle of its line. A pen of 1 pixel gives 1, the cell's
  // last pixel; a pen of 3 gives 2, which covers the last three.
  const int lineOffset = dpi::Scale(1, dpi_) / 2 + 1;
  int rowsDrawn = 0;
  for (int row = 0; row < kRows; ++row) {
    // The heading is always drawn; rows above the top one are skipped, and the loop ends at the
    // first row below the window.
    if (row != 0 && row < shown_.Top()) continue;
    const RECT probe = CellRect(0, row);
    if (probe.top >= client.bottom) break;
    for (int col = 0; col < kCols; ++col) PaintCell(dc, col, row, CellRect(col, row));
    ++rowsDrawn;
  }
  // Grid lines along the right and bottom edge of every cell.
  HGDIOBJ old = ::SelectObject(dc, pen);
  // The drawn rows lie one below the other without gaps, heading included, so their count gives
  // the lower end.
  const int bottom = rowsDrawn * h;
  const int right = ColLeft(kCols);
  for (int col = 1; col <= kCols; ++col) {
    const int x = ColLeft(col) - lineOffset;
    ::MoveToEx(dc, x, 0, nullptr);
    ::LineTo(dc, x, bottom);
  }
  for (int k = 1; k <= rowsDrawn; ++k) {
    const int y = k * h - lineOffset;
    ::MoveToEx(dc, 0, y, nullptr);
    ::LineTo(dc, right, y);
  }
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

// --- keyboard and mouse

bool TWidthGridWnd::OnKeyDown(WPARAM) {
  // The moves and the commands' keys went to the logic before dispatch.
  return true;
}

// Only asks the logic to scroll. The bar itself is set in UpdateScrollBar, once the new state has
// arrived.
bool TWidthGridWnd::OnVScroll(int code) {
  const int page = shown_.Page();
  switch (code) {
    case SB_LINEUP:
      Input({TGridOp::ScrollBy, -1});
      return true;
    case SB_LINEDOWN:
      Input({TGridOp::ScrollBy, 1});
      return true;
    case SB_PAGEUP:
      Input({TGridOp::ScrollBy, -page});
      return true;
    case SB_PAGEDOWN:
      Input({TGridOp::ScrollBy, page});
      return true;
    case SB_TOP:
      Input({TGridOp::ScrollTo, 1});
      return true;
    case SB_BOTTOM:
      Input({TGridOp::ScrollTo, shown_.Rows()});
      return true;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The 32-bit track position; the message's own is 16 bits.
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS;
      ::GetScrollInfo(hwnd_, SB_VERT, &si);
      Input({TGridOp::ScrollTo, si.nTrackPos});
      return true;
    }
    default:
      return true;
  }
}

void TWidthGridWnd::Hover(int x, int y) {
  // Stays -1 right of the last column.
  int col = -1;
  for (int c = 0; c < kCols; ++c) {
    if (x >= ColLeft(c) && x < ColLeft(c + 1)) col = c;
  }
  // The heading needs its own case: RowAtY would give the row scrolled away behind it.
  const int row = y < RowHeight() ? 0 : RowAtY(y);
  if (col == hoverCol_ && row == hoverRow_) return;
  hoverCol_ = col;
  hoverRow_ = row;
  // The shown tip belongs to the cell left; the new cell's shows after the
  // usual pause.
  ::SendMessageW(tip_, TTM_POP, 0, 0);
}

// Returns false over the heading or beside the columns, and the control then keeps its own place
// for the tip.
bool TWidthGridWnd::PlaceTip() const {
  if (hoverCol_ < 0 || hoverRow_ < 1) return false;
  // Beside its cell, at the cell's top, so that it hides no other row's
  // value; on the left where the screen ends on the right.
  RECT cell = CellRect(hoverCol_, hoverRow_);
  ::MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&cell), 2);
  RECT tip;
  ::GetWindowRect(tip_, &tip);
  const int width = tip.right - tip.left;
  const int height = tip.bottom - tip.top;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ::GetMonitorInfoW(::MonitorFromRect(&cell, MONITOR_DEFAULTTONEAREST), &mi);
  int x = cell.right;
  // A cell ending at 1800 and a tip 200 wide would reach 2000; with a work area ending at 1920 the
  // tip goes to the cell's left.
  if (x + width > mi.rcWork.right) x = cell.left - width;
  int y = cell.top;
  if (y + height > mi.rcWork.bottom) y = mi.rcWork.bottom - height;
  ::SetWindowPos(tip_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void TWidthGridWnd::FillTip(NMTTDISPINFOW& info) {
  tipText_.clear();
  // The hovered row comes from RowAtY and may lie outside the table.
  if (hoverRow_ >= 0 && hoverRow_ < kRows && hoverCol_ >= 0 && hoverCol_ < kCols) {
    tipText_ = wide::ToWide(CellNow(hoverCol_, hoverRow_, true).Tip);
  }
  // The control reads the text through this pointer after the return, so it has to be a member and
  // not a local string.
  info.lpszText = tipText_.data();
}

bool TWidthGridWnd::OnMouse(UINT msg, POINT pt, WPARAM) {
  const int x = pt.x;
  const int y = pt.y;
  if (msg == WM_MOUSEMOVE) Hover(x, y);
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // An open edit is finished first, keeping its text, before the click can change the current
      // row.
      EndEdit(true);
      ::SetFocus(hwnd_);
      const bool inWidthCol = x >= ColLeft(kEditCol) && x < ColLeft(kEditCol + 1);
      if (!inWidthCol || y < RowHeight()) return true;
      const int row = RowAtY(y);
      if (row < 1 || row > shown_.Rows()) return true;
      const RECT button = DropButtonRect(row);
      const POINT at{x, y};
      if (ShowsDropButton(kEditCol, row, shown_.Current()) && ::PtInRect(&button, at)) {
        // Pushed while its list is up, as a combo box's button is.
        dropPushed_ = true;
        ::InvalidateRect(hwnd_, &button, FALSE);
        ::UpdateWindow(hwnd_);
        // The UpdateWindow above paints the pushed button now; otherwise it might not show until
        // the callback has returned.
        if (OnDropButton) OnDropButton();
        dropPushed_ = false;
        ::InvalidateRect(hwnd_, &button, FALSE);
        return true;
      }
      Input({TGridOp::Click, row, ShiftDown()});
      // A double click opens the editor, so it starts no drag and takes no capture.
      if (msg == WM_LBUTTONDBLCLK) {
        if (OnStartEdit) OnStartEdit(TEditStart::DoubleClick, {});
      } else {
        dragging_ = true;
        ::SetCapture(hwnd_);
      }
      return true;
    }
    case WM_MOUSEMOVE:
      // Dragging past the top or bottom scrolls a row per move.
      if (dragging_) Input({TGridOp::Drag, RowAtY(y)});
      return true;
    case WM_RBUTTONDOWN: {
      ::SetFocus(hwnd_);
      const bool inWidthCol = x >= ColLeft(kEditCol) && x < ColLeft(kEditCol + 1);
      if (inWidthCol && y >= RowHeight()) Input({TGridOp::ContextClick, RowAtY(y)});
      return true;
    }
    case WM_LBUTTONUP:
      if (dragging_) {
        dragging_ = false;
        ::ReleaseCapture();
      }
      return true;
    default:
      return false;
  }
}

// --- the cell editor

void TWidthGridWnd::ShowEditor(const TCellEditor& e) {
  if (e.Open()) {
    OpenEditor(e);
  } else {
    HideEditor();
  }
}

void TWidthGridWnd::OpenEditor(const TCellEditor& e) {
  // Set first, because PlaceEditor does nothing while the row is 0.
  editRow_ = e.Row;
  const std::wstring w = wide::ToWide(e.Text);
  // Setting the text sends EN_CHANGE before the call returns; the flag keeps OnCommand from taking
  // it for typing.
  opening_ = true;
  ::SetWindowTextW(editor_, w.c_str());
  opening_ = false;
  ::SendMessageW(editor_, EM_SETSEL, static_cast<WPARAM>(e.SelStart),
                 static_cast<LPARAM>(e.SelEnd));
  PlaceEditor();
  ::ShowWindow(editor_, SW_SHOW);
  ::SetFocus(editor_);
  const RECT r = CellRect(kEditCol, editRow_);
  ::InvalidateRect(hwnd_, &r, FALSE);
}

void TWidthGridWnd::PlaceEditor() {
  if (editRow_ == 0) return;
  const RECT r = CellRect(kEditCol, editRow_);
  const int line = dpi::Scale(1, dpi_);
  const int indent = dpi::Scale(kTextIndent, dpi_);
  // The text box centred in the cell, so the text does not jump on opening.
  TEXTMETRICW tm{};
  HDC dc = ::GetDC(editor_);
  HGDIOBJ old = ::SelectObject(dc, font_);
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(editor_, dc);
  const int height = tm.tmHeight;
  // With a cell of 20 pixels, a line of 1 and a text height of 15, the box starts (19 - 15) / 2 =
  // 2 pixels down.
  const int top = r.top + (r.bottom - line - r.top - height) / 2;
  // Beside the drop button, which stays in sight.
  const int right =
      BesideDropButton(ToBox(InnerRect(kEditCol, editRow_)), static_cast<int>(dpi_)).Right;
  ::MoveWindow(editor_, r.left + indent, top, right - r.left - indent, height, TRUE);
}

void TWidthGridWnd::HideEditor() {
  if (editRow_ == 0) return;
  // Taken before editRow_ is cleared, since row 0 would give the heading's rectangle.
  const RECT r = CellRect(kEditCol, editRow_);
  editRow_ = 0;
  // Asked before hiding, which can itself move the focus. The table takes the focus only from its
  // own editor, not from another control.
  const bool hadFocus = ::GetFocus() == editor_;
  ::ShowWindow(editor_, SW_HIDE);
  if (hadFocus) ::SetFocus(hwnd_);
  ::InvalidateRect(hwnd_, &r, FALSE);
}

LRESULT CALLBACK TWidthGridWnd::EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                           DWORD_PTR selfRef) {
  auto* self = reinterpret_cast<TWidthGridWnd*>(selfRef);
  switch (msg) {
    case WM_KILLFOCUS: {
      // Focus going to another control of the window ends the edit, keeping
      // the text; leaving the window (another program) keeps it open.
      const HWND to = reinterpret_cast<HWND>(wp);
      // The table itself is left out: a click on it calls EndEdit in OnMouse.
      if (to != nullptr && to != self->hwnd_ &&
          ::GetAncestor(to, GA_ROOT) == ::GetAncestor(hwnd, GA_ROOT)) {
        // The edit control finishes losing the focus before EndEdit is called.
        const LRESULT r = ::DefSubclassProc(hwnd, msg, wp, lp);
        self->EndEdit(true);
        return r;
      }
      break;
    }
    default:
      break;
  }
  return ::DefSubclassProc(hwnd, msg, wp, lp);
}

void TWidthGridWnd::OnPaint(HDC dc, const RECT& client) {
  // PaintCell selects fonts of its own, so the DC's first font is kept here and put back at the
  // end.
  HGDIOBJ oldFont = ::SelectObject(dc, font_);
  Paint(dc, client);
  ::SelectObject(dc, oldFont);
  MarkDropButton();
}

void TWidthGridWnd::OnSize(WPARAM, int, int) { Relayout(); }

bool TWidthGridWnd::OnCommand(int, int code, HWND control) {
  // Passes on only what the user types in an open editor, not the text that OpenEditor sets.
  if (code == EN_CHANGE && control == editor_ && editRow_ != 0 && !opening_ && OnEditorTyped) {
    OnEditorTyped(wide::WindowText(editor_));
  }
  return true;
}

// The focus rectangle is drawn only while the table has the focus.
void TWidthGridWnd::OnFocus(bool) { ::InvalidateRect(hwnd_, nullptr, FALSE); }

bool TWidthGridWnd::OnChar(wchar_t typed) {
  // The logic takes a printable character as the start of an edit.
  const char16_t first[] = {static_cast<char16_t>(typed), u'\0'};
  if (editRow_ == 0 && OnStartEdit) OnStartEdit(TEditStart::Typed, first);
  return true;
}

bool TWidthGridWnd::OnWheel(int delta, POINT) {
  // Fine wheels send parts of a notch, which add up here. Three deltas of 50 make 150: one notch
  // of 120, with 30 kept for the next turn. A positive delta scrolls up, hence the minus below.
  wheel_ += delta;
  const int notches = wheel_ / WHEEL_DELTA;
  wheel_ -= notches * WHEEL_DELTA;
  if (notches != 0) Input({TGridOp::ScrollBy, -notches * kWheelRows});
  return true;
}

bool TWidthGridWnd::OnNotify(const NMHDR& hdr, LRESULT& result) {
  if (hdr.hwndFrom != tip_) return false;
  if (hdr.code == TTN_GETDISPINFOW) {
    FillTip(*reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(&hdr)));
  }
  // TRUE for TTN_SHOW tells the control to leave the tip where PlaceTip put it.
  result = hdr.code == TTN_SHOW && PlaceTip() ? TRUE : FALSE;
  return true;
}

LRESULT TWidthGridWnd::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE:
      // Without these flags a dialog would use the arrow keys to move between controls. Tab is not
      // claimed, so it still leaves the table.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CAPTURECHANGED:
      // Ends the drag also when the capture is lost without a button release.
      dragging_ = false;
      return 0;
    default:
      return Default(msg, wp, lp);
  }
}
