/*
 * Puts the logic's form on the screen as a top-level window with child controls, turning window
 * messages into calls on form_ and the logic's requests into Win32 calls. The constructor builds
 * the controls, lays them out at the window's DPI and only then creates the logic and wires the
 * grid's callbacks to it. A key press is offered to the logic's commands first, then to the dialog
 * keys, last to the focused control. size_ keeps the client size in 96-DPI pixels, and applying_
 * marks resizes the form makes itself, which must not be written back into it. Commands, last
 * tables and widths share one range of menu ids, which AppendCommands hands out and MenuCommand
 * decodes.
 */
#include "app/win32/Win32Form.h"

#include <commctrl.h>
#include <commdlg.h>
#include <imm.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "app/logic/BenchClose.h"
#include "app/logic/FormLayout.h"
#include "app/logic/FormPlaces.h"
#include "app/logic/Preview.h"
#include "app/logic/TestMarks.h"
#include "app/logic/TextFit.h"
#include "app/logic/Unit1.h"
#include "app/logic/WidthChoices.h"
#include "app/win32/Dpi.h"
#include "app/win32/PreviewWnd.h"
#include "app/win32/TextMeasure.h"
#include "app/win32/Tooltip.h"
#include "app/win32/TypedDigits.h"
#include "app/win32/WideText.h"
#include "app/win32/WidthGridWnd.h"
#include "app/win32/resource.h"
#include "common/Numbers.h"

namespace {

constexpr wchar_t kClassName[] = L"tq58Form";
constexpr int kButton5Id = 105;
constexpr int kButton6Id = 106;
constexpr int kGridId = 110;
// Posted by the window to itself; the WM_APP range cannot clash with the messages of the system or
// the standard controls.
constexpr UINT kMarkReady = WM_APP + 1;
// Menu commands, 0x10 apart: the system keeps the low four bits of its
// menu's commands. The command table's rows by their place in it, the last
// tables used, the standard widths of the context menu.
constexpr UINT kCommandId = 0x0100;
// The gaps limit the lists: 0x0100 to 0x0800 holds 112 commands at 0x10 apart, 0x0800 to 0x0900
// holds 16 tables. One more would run into the ids of the next range.
constexpr UINT kRecentId = 0x0800;
constexpr UINT kWidthId = 0x0900;
// A sizing frame: the window can be enlarged, never below its designed size.
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;

// The document's colour value is laid out as a COLORREF.
constexpr COLORREF kBackground = static_cast<COLORREF>(layout::kBackground);

// A control's rect at the DPI in a client area `added` pixels larger than
// designed (app/logic/FormPlaces.h).
RECT Place(layout::TId id, UINT dpi, TWindowSize added = {}) {
  const layout::TBox b = layout::PlaceOf(id, static_cast<int>(dpi), added);
  return {b.Left, b.Top, b.Right, b.Bottom};
}

// No control may still draw with these fonts: the callers give the controls others, or destroy the
// window, first.
void DeleteFonts(std::vector<HFONT>& fonts) {
  for (HFONT f : fonts) ::DeleteObject(f);
  fonts.clear();
}

// Created without a size, since ApplyDpi places the controls once the DPI is known. For a child
// window the menu argument carries the control id; -1 goes to controls that OnCommand does not
// look up by id.
HWND NewControl(HWND parent, const wchar_t* cls, DWORD style, DWORD exStyle,
                const layout::TControl& c, int id) {
  const std::wstring caption = wide::ToWide(c.Caption);
  return ::CreateWindowExW(exStyle, cls, caption.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           ::GetModuleHandleW(nullptr), nullptr);
}

// Bit 29 is the context code, set while Alt is held. WM_SYSKEYDOWN alone does not prove Alt: F10
// sends it too.
bool AltDown(const MSG& msg) { return (msg.lParam & (1 << 29)) != 0; }

// The high bit says down. GetKeyState answers for the moment of the message being handled, not for
// now, so a quickly released Shift still counts.
bool KeyDown(int key) { return (static_cast<unsigned short>(::GetKeyState(key)) & 0x8000u) != 0; }

// The key of a key-down message as the commands name it; no key for one
// they do not use.
TChord ChordOf(const MSG& msg) {
  // A letter's virtual key is its capital ASCII code whatever Shift or Caps Lock say; Shift shows
  // up only in Mods.
  static constexpr std::pair<WPARAM, TKey> kKeys[] = {
      {VK_RETURN, TKey::Return},
      {VK_ESCAPE, TKey::Escape},
      {'Y', TKey::Y},
      {'N', TKey::N},
      {'A', TKey::A},
      {VK_UP, TKey::Up},
      {VK_DOWN, TKey::Down},
      {VK_PRIOR, TKey::PageUp},
      {VK_NEXT, TKey::PageDown},
      {VK_HOME, TKey::Home},
      {VK_END, TKey::End},
      {VK_DELETE, TKey::Delete},
      {VK_BACK, TKey::Backspace},
      {VK_F2, TKey::F2},
      {VK_F4, TKey::F4},
      {'C', TKey::C},
      {'V', TKey::V},
      {'Z', TKey::Z},
      {'U', TKey::U},
  };
  // A key missing from the table can still leave with Mods filled in, so FormKey judges the chord
  // by Key alone.
  TChord chord;
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return chord;
  for (const auto& [vk, key] : kKeys) {
    if (msg.wParam == vk) chord.Key = key;
  }
  if (KeyDown(VK_SHIFT)) chord.Mods |= kShift;
  if (KeyDown(VK_CONTROL)) chord.Mods |= kCtrl;
  if (msg.message == WM_SYSKEYDOWN && AltDown(msg)) chord.Mods |= kAlt;
  return chord;
}

// c must be the element of Commands() itself, not a copy: the id comes from its address. The row
// at index 2 gets 0x0100 + 0x20 = 0x0120.
UINT CommandId(const TCommand& c) {
  return kCommandId + 0x10 * static_cast<UINT>(&c - Commands().data());
}

// The command table's row of a menu command; null for none.
const TCommand* CommandOf(UINT id) {
  const auto all = Commands();
  // Turns down 0, which a dismissed menu returns, and ids between two rows. With 20 rows the last
  // id is 0x0230; 0x0235 fails on its low bits and 0x0240 on the range.
  if (id < kCommandId || id >= kCommandId + 0x10 * all.size() || (id & 0xF) != 0) return nullptr;
  return &all[(id - kCommandId) / 0x10];
}

// Returns TRUE even where a monitor gives no information, so that the enumeration goes on and just
// that monitor is left out.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (::GetMonitorInfoW(monitor, &mi)) {
    const RECT& r = mi.rcWork;
    reinterpret_cast<std::vector<TScreenRect>*>(areas)->push_back(
        {r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
  return TRUE;
}

}  // namespace

TWin32Form::TWin32Form(std::u16string exePath) : background_(::CreateSolidBrush(kBackground)) {
  HINSTANCE inst = ::GetModuleHandleW(nullptr);
  const auto icon = [inst](int sizeX, int sizeY) {
    return static_cast<HICON>(::LoadImageW(inst, MAKEINTRESOURCEW(IDI_TQ58), IMAGE_ICON,
                                           ::GetSystemMetrics(sizeX), ::GetSystemMetrics(sizeY),
                                           0));
  };
  const TWindowClass cls{kClassName,
                         0,
                         nullptr,
                         background_,
                         icon(SM_CXICON, SM_CYICON),
                         icon(SM_CXSMICON, SM_CYSMICON)};
  const std::wstring title = wide::ToWide(layout::kTitle);
  // The size given here is only a start: ApplyDpi sets the frame that gives the client area its
  // size. Sizes reported during creation find grid_ null and are ignored by OnSize.
  Create(cls, 0, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, layout::kClientWidth,
         layout::kClientHeight, nullptr, nullptr, TPainting::Direct);
  CreateControls();
  // Needs the controls to exist, to give them fonts and places. form_ is still null here, so the
  // layout code must not call the logic.
  ApplyDpi(dpi::ForWindow(hwnd_), nullptr);
  form_ = std::make_unique<TForm1>(*this, std::move(exePath));
  grid_->SetModel(&form_->Model());
  // Edits and the table's keys, clicks and scrolling reach the logic, which
  // keeps the table, its current row, block and view, and tells the preview.
  grid_->OnStartEdit = [this](TEditStart how, std::u16string_view typed) {
    form_->StartEdit(how, typed);
  };
  grid_->OnEditorTyped = [this](std::u16string_view text) { form_->EditorTyped(text); };
  grid_->OnEditorEnd = [this](bool keep) { form_->EndEdit(keep); };
  grid_->OnInput = [this](const TGridInput& in) { form_->Grid(in); };
  // Has to follow the setting of OnInput: a page size told during the layout above had no
  // receiver.
  grid_->TellPage();
  grid_->OnDropButton = [this] { form_->OpenWidthList(); };

  // The command table's entries of the system menu; the window's tooltip
  // names the preview's key and entry.
  systemEntries_ = ::GetMenuItemCount(::GetSystemMenu(hwnd_, FALSE));
  FillSystemMenu();
  tooltip::Add(hwnd_,
               L"Ctrl+F2 またはシステムメニューの「プレビュー」: "
               L"選択した行の線色を線幅どおりに図で表示");
}

// The window goes first, as its controls use the fonts and the brush deleted below. After a normal
// close it is gone already and IsWindow says no.
TWin32Form::~TWin32Form() {
  if (::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
  if (font_ != nullptr) ::DeleteObject(font_);
  if (statusFont_ != nullptr) ::DeleteObject(statusFont_);
  DeleteFonts(shrunk_);
  ::DeleteObject(background_);
}

void TWin32Form::CreateControls() {
  using namespace layout;
  // Creation order is the tab order: the table, select all, the box, change
  // to, OK, Cancel.
  const DWORD label = SS_LEFT | SS_NOPREFIX;
  label1_ = NewControl(hwnd_, L"STATIC", label, 0, kLabel1, -1);
  grid_ = std::make_unique<TWidthGridWnd>(hwnd_, kGridId);
  button5_ = NewControl(hwnd_, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, kButton5, kButton5Id);
  edit1_ = NewControl(hwnd_, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kEdit1, -1);
  button6_ = NewControl(hwnd_, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, kButton6, kButton6Id);
  label2_ = NewControl(hwnd_, L"STATIC", label, 0, kLabel2, -1);
  label3_ = NewControl(hwnd_, L"STATIC", label, 0, kLabel3, -1);
  // SS_NOTIFY: the mouse reaches it, so that it has a tooltip of its own.
  labelM_ = NewControl(hwnd_, L"STATIC", SS_CENTER | SS_NOPREFIX | SS_NOTIFY, 0, kLabelM, -1);
  // With the ids IDOK and IDCANCEL the two buttons answer to Enter and Esc, which IsDialogMessageW
  // turns into commands with these ids.
  button1_ = NewControl(hwnd_, L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, kButton1, IDOK);
  button2_ = NewControl(hwnd_, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, kButton2, IDCANCEL);
  ::SendMessageW(edit1_, EM_LIMITTEXT, kEdit1MaxLength, 0);
  ::ImmAssociateContext(edit1_, nullptr);  // no input method: widths are numbers
  ConvertWhileTyping(edit1_);
  // Empty at first; ShowStatus gives it the whole status line.
  statusTip_ = tooltip::Add(labelM_, L"");
}

// The windows with their places, for the passes that move them all. It reads grid_, so it may run
// only once CreateControls has made the grid.
std::vector<std::pair<HWND, layout::TId>> TWin32Form::Controls() const {
  using layout::TId;
  return {{label1_, TId::Label1},   {grid_->Handle(), TId::StringGrid1},
          {button5_, TId::Button5}, {edit1_, TId::Edit1},
          {button6_, TId::Button6}, {label2_, TId::Label2},
          {label3_, TId::Label3},   {labelM_, TId::LabelM},
          {button1_, TId::Button1}, {button2_, TId::Button2}};
}

// Makes fonts for the DPI, fits the texts at the designed size, then gives the window its old
// logical size at the new DPI. Of suggested, the rectangle that comes with WM_DPICHANGED, only the
// corner is used; null keeps the present corner.
void TWin32Form::ApplyDpi(UINT dpi, const RECT* suggested) {
  dpi_ = dpi;
  // The old fonts stay alive until the controls have new ones: WM_SETFONT hands over a handle
  // without copying the font, so deleting it earlier would leave controls with a dead one.
  HFONT old = font_;
  std::vector<HFONT> oldShrunk = std::move(shrunk_);
  shrunk_.clear();
  font_ = WindowFontAt(dpi);
  // At the designed size first, where the texts are fitted; Follow then
  // moves them to the window's size.
  for (const auto& [hwnd, id] : Controls()) {
    const RECT r = Place(id, dpi);
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    ::MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  FitTexts();
  grid_->SetDpi(dpi, font_);
  if (old != nullptr) ::DeleteObject(old);
  DeleteFonts(oldShrunk);

  // The same size in 96-DPI pixels at the new DPI.
  RECT frame{0, 0, dpi::Scale(size_.Width, dpi), dpi::Scale(size_.Height, dpi)};
  // Grows the client rectangle to the outer one. Left and top may go below zero, so width and
  // height are taken as differences.
  dpi::AdjustFrame(frame, kStyle, 0, dpi);
  RECT now;
  ::GetWindowRect(hwnd_, &now);
  const RECT& at = suggested != nullptr ? *suggested : now;
  // SetWindowPos sends WM_SIZE before it returns. With the flag up OnSize leaves size_ alone, so a
  // frame the system cuts down does not replace the size wanted.
  applying_ = true;
  ::SetWindowPos(hwnd_, nullptr, at.left, at.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  applying_ = false;
  // Called even though OnSize calls it too: when the outer size stays the same no WM_SIZE comes,
  // yet the controls stand at their designed places.
  Follow();
}

// Taken from the real client area, not from size_, so that the layout fits also where the system
// gave the window another size.
TWindowSize TWin32Form::Added() const {
  RECT c;
  ::GetClientRect(hwnd_, &c);
  return layout::AddedRoom({c.right, c.bottom}, static_cast<int>(dpi_));
}

// Must run after FitTexts, because it reads the fitted widths and heights back from the windows.
// Those rectangles are in screen coordinates, which does not matter for their differences.
void TWin32Form::Follow() {
  using layout::TId;
  const TWindowSize added = Added();
  for (const auto& [hwnd, id] : Controls()) {
    const RECT r = Place(id, dpi_, added);
    // These two take the full size of their place: the table can show more rows, and the status
    // text is fitted to its new width by ShowStatus below.
    if (id == TId::StringGrid1 || id == TId::LabelM) {
      ::MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      continue;
    }
    // The rest keeps the width its text was fitted to.
    RECT now;
    ::GetWindowRect(hwnd, &now);
    ::MoveWindow(hwnd, r.left, r.top, now.right - now.left, now.bottom - now.top, TRUE);
  }
  ShowStatus();
  ::InvalidateRect(hwnd_, nullptr, TRUE);
  MarkRows();
}

void TWin32Form::MarkRows() {
  // How many rows the table shows whole, for a test that enlarges it.
  RECT grid;
  ::GetClientRect(grid_->Handle(), &grid);
  const int row = dpi::Scale(layout::kGridRowHeight, dpi_);
  // The heading takes one row and a partly shown row does not count: 215 pixels at 20 a row give
  // (215 - 20) / 20 = 9.
  const int rows = (grid.bottom - row) / row;
  // Nothing is marked while the window is hidden, so the layout passes before the first show leave
  // no mark; kMarkReady catches up.
  if (::IsWindowVisible(hwnd_) && rows != rowsMarked_) {
    rowsMarked_ = rows;
    TestMark("rows", IntToText(rows));
  }
}

// The line is kept whole in status_, so that each later resize can fit it anew instead of working
// from a shortened text.
void TWin32Form::SetStatusLine(const TStatusLine& line) {
  status_ = line;
  ShowStatus();
  ::UpdateWindow(labelM_);  // painted now: the close after OK runs no message loop
}

// FitStatus chooses the text and font size for the label's width; it measures through the function
// passed in, which knows the font and the device.
void TWin32Form::ShowStatus() {
  RECT r;
  ::GetClientRect(labelM_, &r);
  const int base = measure::Pixels(font_);
  const TStatusFit fit =
      FitStatus(status_, r.right, base, [this](std::u16string_view text, int px) {
        // Made for one measurement and deleted right after; no window gets this font.
        HFONT f = measure::Sized(font_, px);
        const int w = measure::TextWidth(f, text);
        ::DeleteObject(f);
        return w;
      });
  HFONT font = font_;
  if (fit.FontPixels != base) {
    // The smaller font is kept while its size stays the same, so that a drag of the frame does not
    // make a new one at each step.
    if (statusFont_ == nullptr || measure::Pixels(statusFont_) != fit.FontPixels) {
      if (statusFont_ != nullptr) ::DeleteObject(statusFont_);
      statusFont_ = measure::Sized(font_, fit.FontPixels);
    }
    font = statusFont_;
  }
  ::SendMessageW(labelM_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Hovering the status line says it whole, however it is shortened.
  tooltip::SetText(statusTip_, labelM_, wide::ToWide(status_.Full()).c_str());
  // WM_SETFONT was sent without a repaint, so an unchanged text is invalidated here, while a
  // changed one is repainted by SetWindowTextW. Only a changed text is marked for tests.
  if (wide::WindowText(labelM_) == fit.Text) {
    ::InvalidateRect(labelM_, nullptr, TRUE);
    return;
  }
  ::SetWindowTextW(labelM_, wide::ToWide(fit.Text).c_str());
  TestMark("shown", fit.Text);
}

// The caller owns the font returned. The designed face is used if it has glyphs for the captions
// and headings gathered here, else the dialog face at the same pixel size; if no such face is
// found the designed one stays.
HFONT TWin32Form::WindowFontAt(UINT dpi) {
  using namespace layout;
  HFONT tahoma = dpi::WindowFont(wide::ToWide(kFontName).c_str(), kFontPixels, dpi, false);
  std::u16string texts;
  for (const TControl* c :
       {&kLabel1, &kLabel2, &kLabel3, &kButton1, &kButton2, &kButton5, &kButton6}) {
    texts += c->Caption;
  }
  texts += kNameHeading;
  texts += kNoWidthHeading;
  if (measure::HasGlyphs(tahoma, texts)) return tahoma;
  const std::wstring face = measure::DialogFace(dpi);
  if (face.empty()) return tahoma;
  ::DeleteObject(tahoma);
  return dpi::WindowFont(face.c_str(), kFontPixels, dpi, false);
}

// Measures each group's captions and sets its width and font. A group shares one font, so the two
// labels in the second group cannot come out in different sizes.
void TWin32Form::FitTexts() {
  using layout::TId;
  // Labels may grow up to the table's right edge; buttons keep their size.
  const int right = Place(TId::StringGrid1, dpi_).right;
  const int margin = 2 * dpi::Scale(kButtonMargin, dpi_);
  struct TGroup {
    std::vector<std::pair<HWND, RECT>> controls;  // sharing one font
    int room;                                     // right edge
    int margins;
  };
  const TGroup groups[] = {
      {{{label1_, Place(TId::Label1, dpi_)}}, right, 0},
      {{{label2_, Place(TId::Label2, dpi_)}, {label3_, Place(TId::Label3, dpi_)}}, right, 0},
      {{{button5_, Place(TId::Button5, dpi_)}}, 0, margin},
      {{{button6_, Place(TId::Button6, dpi_)}}, 0, margin},
      {{{button1_, Place(TId::Button1, dpi_)}}, 0, margin},
      {{{button2_, Place(TId::Button2, dpi_)}}, 0, margin},
  };
  for (const TGroup& g : groups) {
    // Gives the width the group's widest caption needs at a font size, margins included;
    // FitControl calls it for the sizes it tries.
    const auto needAt = [this, &g](int px) {
      HFONT f = measure::Sized(font_, px);
      int need = 0;
      for (const auto& [hwnd, r] : g.controls) {
        // A button does not draw the & of its access key, so it must not count as width.
        const std::u16string text = measure::WithoutAccessMark(wide::WindowText(hwnd));
        need = std::max(need, measure::TextWidth(f, text) + g.margins);
      }
      ::DeleteObject(f);
      return need;
    };
    const RECT& first = g.controls.front().second;
    // The second argument is the room to grow. A label at 16 with the right edge at 416 has 400; a
    // button has room 0, so it passes 0 - 16 = -16 and cannot grow.
    const textfit::TControlFit fit = textfit::FitControl(
        first.right - first.left, g.room - first.left, measure::Pixels(font_), needAt);
    HFONT font = font_;
    if (fit.FontPixels != measure::Pixels(font_)) {
      font = measure::Sized(font_, fit.FontPixels);
      // shrunk_ owns the font until the next DPI change or the destructor; the control only
      // borrows it.
      shrunk_.push_back(font);
    }
    for (const auto& [hwnd, r] : g.controls) {
      const int width = std::max<int>(r.right - r.left, fit.Width);
      ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      ::MoveWindow(hwnd, r.left, r.top, width, r.bottom - r.top, TRUE);
    }
  }
}

// The panels are not windows but raised edges drawn on the form, so Follow has to invalidate the
// whole client area when they move.
void TWin32Form::PaintPanels(HDC dc) const {
  for (layout::TId id : {layout::TId::Panel1, layout::TId::Panel2}) {
    RECT r = Place(id, dpi_, Added());
    ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  }
}

std::unique_ptr<TPreviewWindow> TWin32Form::MakePreviewWindow(TPreview& preview) {
  return std::make_unique<TPreviewWnd>(preview, hwnd_);
}

double TWin32Form::DpiScale() const { return dpi_ / 96.0; }

int TWin32Form::Run(int showCommand) {
  ::ShowWindow(hwnd_, showCommand);  // the first show runs FormShow
  ::UpdateWindow(hwnd_);
  // Handled once the loop runs: from then on the shown window takes keys.
  ::PostMessageW(hwnd_, kMarkReady, 0, 0);
  MSG msg;
  // Zero is WM_QUIT, posted when the window is destroyed, and -1 an error; both end the loop.
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The commands come before IsDialogMessageW, which would take Enter, Esc and the arrows for
    // itself. A key used here is not translated either, so no character follows it into a control.
    if (FormKey(msg)) continue;
    if (!::IsDialogMessageW(hwnd_, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  return 0;
}

// True when the logic used the key. Messages of other top-level windows pass by, and so do those
// still queued after the window is destroyed.
bool TWin32Form::FormKey(const MSG& msg) {
  if (!::IsWindow(hwnd_) || (msg.hwnd != hwnd_ && !::IsChild(hwnd_, msg.hwnd))) return false;
  const TChord chord = ChordOf(msg);
  return chord.Key != TKey::None && form_->Key(chord);
}

void TWin32Form::OnPaint(HDC dc, const RECT&) { PaintPanels(dc); }

bool TWin32Form::OnContextMenu(POINT at, bool fromKeys) {
  // From the keyboard (Shift+F10, the menu key): under the current cell.
  ShowMenu(fromKeys ? grid_->BelowCurrent() : at);
  return true;
}

bool TWin32Form::OnCommand(int id, int code, HWND control) {
  // Leaving the box ends its editing. It is known by its handle, as it was created with the id -1.
  if (code == EN_KILLFOCUS && control == edit1_) {
    form_->EditBoxEdited();
    return true;
  }
  // BN_CLICKED is 0, also the code of the IDOK and IDCANCEL commands that IsDialogMessageW makes
  // of Enter and Esc.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDOK:
      form_->Button1Click();
      return true;
    case IDCANCEL:
      form_->Button2Click();
      return true;
    case kButton5Id:
      form_->Button5Click();
      return true;
    case kButton6Id:
      form_->Button6Click();
      return true;
    default:
      return false;
  }
}

void TWin32Form::OnSize(WPARAM kind, int width, int height) {
  // A minimised window has an empty client area; taking it would lose the size to restore and
  // squeeze the controls.
  if (kind == SIZE_MINIMIZED || grid_ == nullptr) return;
  // The size in 96-DPI pixels, unless it only follows a DPI change.
  if (!applying_) {
    // A window dragged to 600 pixels at 144 DPI is stored as 600 * 96 / 144 = 400.
    size_ = {::MulDiv(width, 96, static_cast<int>(dpi_)),
             ::MulDiv(height, 96, static_cast<int>(dpi_))};
  }
  Follow();
}

bool TWin32Form::OnClose() {
  // The logic closes while the window and its controls still stand, so it can read them. The cell
  // editor is then closed before DestroyWindow, so that its loss of focus there is not reported as
  // the end of an edit.
  form_->FormClose();
  grid_->ShowEditor({});
  ::DestroyWindow(hwnd_);
  return true;
}

LRESULT TWin32Form::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kMarkReady:
      // The window is visible by now, so the row count held back so far is marked before "ready".
      MarkRows();
      TestMark("ready");
      CloseWhenFilled(*form_);
      return 0;
    case WM_SHOWWINDOW:
      // Before the window first becomes visible: position and table.
      if (wp != 0) form_->FormShow();
      break;
    // Remembers the focused child when the window goes inactive and restores it on return, as a
    // dialog would. The table gets the focus the first time, or when the remembered window is not
    // a child of this one.
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        lastFocus_ = ::GetFocus();
      } else {
        ::SetFocus(lastFocus_ != nullptr && ::IsChild(hwnd_, lastFocus_) ? lastFocus_
                                                                         : grid_->Handle());
        // The default handling would put the focus on the form itself, away from the child just
        // chosen.
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // The system's own commands start at 0xF000, miss our ranges and go on to the default
      // handling.
      if (MenuCommand(static_cast<UINT>(wp & 0xFFF0))) return 0;
      break;
    case WM_INITMENUPOPUP:
      // The high word is set for the window's own menu only, so opening the context menu or a
      // submenu does not refill it.
      if (HIWORD(lp) != 0) FillSystemMenu();
      break;
    case DM_GETDEFID:
      // This window is not a dialog, so it must itself tell IsDialogMessageW which button Enter
      // presses.
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wp);
      ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, kBackground);
      // The text's background colour and the brush must agree, or the letters would stand on a
      // strip of another colour. The brush stays the form's; the system does not delete it.
      return reinterpret_cast<LRESULT>(background_);
    }
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_GETMINMAXINFO: {
      // Never below the designed size at the window's DPI.
      RECT least{0, 0, dpi::Scale(layout::kClientWidth, dpi_),
                 dpi::Scale(layout::kClientHeight, dpi_)};
      dpi::AdjustFrame(least, kStyle, 0, dpi_);
      auto* info = reinterpret_cast<MINMAXINFO*>(lp);
      info->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
      return 0;
    }
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

void TWin32Form::AppendCommands(HMENU menu, TMenuPlace place) {
  int group = -1;
  for (const TCommand& c : Commands()) {
    if ((c.Menus & place) == 0) continue;
    // Rows not meant for this menu were passed over before, so shown groups 1 and 3 get one line
    // between them. The start value -1 keeps a line from the top.
    if (group >= 0 && c.Group != group) ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    group = c.Group;
    switch (c.Entries) {
      case TEntries::One: {
        // Without Enabled a command is available, without Checked it has no tick. The answers are
        // those of the moment the menu is filled.
        const UINT enabled = c.Enabled == nullptr || c.Enabled(*form_) ? MF_ENABLED : MF_GRAYED;
        const UINT checked = c.Checked != nullptr && c.Checked(*form_) ? MF_CHECKED : MF_UNCHECKED;
        ::AppendMenuW(menu, MF_STRING | enabled | checked, CommandId(c),
                      wide::ToWide(MenuText(c)).c_str());
        break;
      }
      case TEntries::WidthChoices: {
        // Once appended, the submenu belongs to the menu and is freed with it, or with its entry
        // by DeleteMenu.
        HMENU widths = ::CreatePopupMenu();
        const auto choices = WidthChoices();
        // The place in the list makes the id: the width at index 2 gets 0x0920, and MenuCommand
        // divides (0x0920 - 0x0900) by 0x10 to find it again.
        for (std::size_t i = 0; i < choices.size(); ++i) {
          ::AppendMenuW(widths, MF_STRING, kWidthId + 0x10 * i,
                        wide::ToWide(choices[i].Label).c_str());
        }
        ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(widths),
                      wide::ToWide(c.Caption).c_str());
        break;
      }
      case TEntries::RecentTables: {
        const std::vector<std::u16string>& recent = form_->RecentTables();
        for (std::size_t i = 0; i < recent.size(); ++i) {
          ::AppendMenuW(menu, MF_STRING, kRecentId + 0x10 * i,
                        wide::ToWide(RecentText(static_cast<int>(i) + 1, recent[i])).c_str());
        }
        break;
      }
    }
  }
}

void TWin32Form::ShowMenu(POINT at) {
  HMENU menu = ::CreatePopupMenu();
  AppendCommands(menu, kContextMenu);
  // TPM_RETURNCMD brings the choice back as the result instead of a WM_COMMAND, so OnCommand does
  // not see these ids. A dismissed menu gives 0, which MenuCommand turns down.
  const UINT cmd = static_cast<UINT>(
      ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr));
  ::DestroyMenu(menu);  // its submenus with it
  MenuCommand(cmd);
}

void TWin32Form::FillSystemMenu() {
  // The system's own entries, then ours as they are now (the last tables
  // change).
  HMENU menu = ::GetSystemMenu(hwnd_, FALSE);
  // Removes our separator and entries from the end; on the first call there is nothing to remove.
  while (::GetMenuItemCount(menu) > systemEntries_) {
    ::DeleteMenu(menu, static_cast<UINT>(::GetMenuItemCount(menu) - 1), MF_BYPOSITION);
  }
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendCommands(menu, kSystemMenu);
}

// Runs what a menu id stands for; false when it is none of ours. An index is looked up in the
// lists as they are now, so they must not change between filling the menu and the choice.
bool TWin32Form::MenuCommand(UINT cmd) {
  const std::vector<std::u16string>& recent = form_->RecentTables();
  const auto choices = WidthChoices();
  if (const TCommand* c = CommandOf(cmd); c != nullptr && c->Run != nullptr) {
    c->Run(*form_, false);
  } else if (cmd >= kRecentId && cmd < kRecentId + 0x10 * recent.size()) {
    // A copy: opening the table reorders the list.
    const std::u16string path = recent[(cmd - kRecentId) / 0x10];
    form_->OpenTable(path);
  } else if (cmd >= kWidthId && cmd < kWidthId + 0x10 * choices.size()) {
    form_->PickWidth(TListAt::Cell, choices[(cmd - kWidthId) / 0x10].Width);
  } else {
    return false;
  }
  return true;
}

// Returns the index of the chosen entry, -1 for none. The menu ids start at 1 because 0 means
// dismissed: the third entry comes back as 3 and leaves as 2. With current at -1 nothing is ticked
// and no key is posted.
int TWin32Form::PickFromList(TListAt at, const std::vector<std::u16string>& entries, int current) {
  HMENU list = ::CreatePopupMenu();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const UINT checked = static_cast<int>(i) == current ? MF_CHECKED : MF_UNCHECKED;
    ::AppendMenuW(list, MF_STRING | checked, i + 1, wide::ToWide(entries[i]).c_str());
  }
  POINT under;
  if (at == TListAt::EditBox) {
    RECT box;
    ::GetWindowRect(edit1_, &box);
    under = {box.left, box.bottom};
  } else {
    under = grid_->BelowCurrent();
  }
  // Down and Up move from the marked entry, as in a combo box's list: the
  // menu's loop takes these before the user's keys.
  for (int i = 0; i <= current; ++i) ::PostMessageW(hwnd_, WM_KEYDOWN, VK_DOWN, 0);
  // The posted keys wait in the queue until this call's own loop reads them. With current at 2,
  // three Downs lead from no selection to the third entry.
  const int picked = ::TrackPopupMenu(list, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, under.x,
                                      under.y, 0, hwnd_, nullptr);
  ::DestroyMenu(list);
  return picked - 1;
}

// An empty result means cancelled or failed. A path in the environment variable replaces the
// dialog, for opening and saving alike.
std::u16string TWin32Form::AskTableFile(bool save) {
  if (const wchar_t* given = ::_wgetenv(L"TQ58_TABLE_FILE"); given != nullptr && *given != 0) {
    return wide::FromWide(given);
  }
  wchar_t path[MAX_PATH * 4] = {};
  // Must outlive the dialog call: ofn only points to its characters.
  const std::wstring folder = wide::ToWide(form_->TableFolder());
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd_;
  // Pairs of label and pattern, each ended by a zero; the literal's own final zero is the second
  // one that closes the list.
  ofn.lpstrFilter = L"線幅表 (*.tbl)\0*.tbl\0すべてのファイル (*.*)\0*.*\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = static_cast<DWORD>(std::size(path));
  ofn.lpstrDefExt = L"tbl";
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  // A table is only read: the read-only box would mean nothing.
  const DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (save) {
    ofn.lpstrTitle = L"線幅表を保存";
    ofn.Flags = flags | OFN_OVERWRITEPROMPT;
    if (!::GetSaveFileNameW(&ofn)) return {};
  } else {
    ofn.lpstrTitle = L"線幅表を開く";
    ofn.Flags = flags | OFN_FILEMUSTEXIST;
    if (!::GetOpenFileNameW(&ofn)) return {};
  }
  return wide::FromWide(path);
}

// Waits up to about a tenth of a second, during which the window does not respond. After true the
// caller has to call CloseClipboard.
bool TWin32Form::OpenClipboard() const {
  // Another program (a clipboard viewer, a remote desktop) may hold it for
  // a moment.
  for (int tries = 0; tries < 10; ++tries) {
    if (::OpenClipboard(hwnd_)) return true;
    ::Sleep(10);
  }
  return false;
}

// Other content or any failure gives an empty text. The handle stays the clipboard's: it is
// unlocked but not freed, and the text is copied out before closing.
std::u16string TWin32Form::ClipboardText() const {
  std::u16string text;
  if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard()) return text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const char16_t*>(::GlobalLock(data))) {
      // Up to its terminating zero, never past the memory handed over.
      const std::u16string_view all(chars, ::GlobalSize(data) / sizeof(char16_t));
      // Without a zero, find returns npos and substr takes the whole block.
      text = all.substr(0, all.find(u'\0'));
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

bool TWin32Form::SetClipboardText(std::u16string_view text) {
  // SetClipboardData needs moveable memory. The size includes the ending zero: 5 characters take
  // (5 + 1) * 2 = 12 bytes.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  if (memory == nullptr) return false;
  auto* chars = static_cast<char16_t*>(::GlobalLock(memory));
  if (chars == nullptr) {
    ::GlobalFree(memory);
    return false;
  }
  std::copy(text.begin(), text.end(), chars);
  chars[text.size()] = u'\0';
  ::GlobalUnlock(memory);
  bool set = false;
  // Opened only after the memory is filled, so that other programs are kept from the clipboard as
  // briefly as possible.
  if (OpenClipboard()) {
    set = ::EmptyClipboard() && ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    ::CloseClipboard();
  }
  // Once set, the memory is the system's.
  if (!set) ::GlobalFree(memory);
  return set;
}

// --- TFormView

void TWin32Form::RowsChanged(const TTableModel&, int first, int last) {
  // The model is not passed on: the grid has pointed to the form's model since the constructor.
  grid_->RowsChanged(first, last);
}
void TWin32Form::ShowGrid(const TGridState& grid) { grid_->ShowGrid(grid); }
void TWin32Form::ShowEditor(const TCellEditor& editor) { grid_->ShowEditor(editor); }

std::u16string TWin32Form::EditText() const { return wide::WindowText(edit1_); }

// The new text is selected whole, so that typing replaces it.
void TWin32Form::SetEditText(std::u16string_view text) {
  ::SetWindowTextW(edit1_, wide::ToWide(text).c_str());
  ::SendMessageW(edit1_, EM_SETSEL, 0, -1);
}

void TWin32Form::SetLabelM(std::u16string_view text) { SetStatusLine(TStatusLine(text)); }

// Sent, not posted: OnClose has run and the window is destroyed when this returns.
void TWin32Form::CloseWindow() { ::SendMessageW(hwnd_, WM_CLOSE, 0, 0); }

TWindowPos TWin32Form::Position() const {
  RECT r;
  if (::IsIconic(hwnd_)) {
    // A minimised window stands far off screen; its restored place counts.
    // That place is in work-area coordinates (the task bar may be left or
    // at the top).
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ::GetWindowPlacement(hwnd_, &wp);
    r = wp.rcNormalPosition;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    // With a 48-pixel task bar at the top the work area begins 48 below the monitor's edge, so a
    // stored top of 100 is 148 on the screen.
    if (::GetMonitorInfoW(::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi)) {
      ::OffsetRect(&r, mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
    }
  } else {
    ::GetWindowRect(hwnd_, &r);
  }
  return {r.left, r.top};
}

void TWin32Form::SetPosition(const TWindowPos& pos) {
  ::SetWindowPos(hwnd_, nullptr, pos.Left, pos.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The cell editor is a child of the grid and counts as the grid. Without a focus in this thread
// the answer is Other.
TFocus TWin32Form::Focus() const {
  const HWND f = ::GetFocus();
  if (f == nullptr) return TFocus::Other;
  if (f == grid_->Handle() || ::IsChild(grid_->Handle(), f)) return TFocus::Grid;
  if (f == edit1_) return TFocus::EditBox;
  if (f == button1_ || f == button2_ || f == button5_ || f == button6_) return TFocus::Button;
  return TFocus::Other;
}

void TWin32Form::ShowError(std::u16string_view text) {
  const std::wstring title = wide::ToWide(layout::kTitle);
  ::MessageBoxW(hwnd_, wide::ToWide(text).c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
}

std::vector<TScreenRect> TWin32Form::WorkAreas() const {
  std::vector<TScreenRect> areas;
  ::EnumDisplayMonitors(nullptr, nullptr, &AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

// In 96-DPI pixels, and still the restored size while the window is minimised.
TWindowSize TWin32Form::ClientSize() const { return size_; }

// Takes 96-DPI pixels; anything below the designed size, zero included, is raised to it.
void TWin32Form::SetClientSize(TWindowSize client) {
  size_ = {std::max(client.Width, layout::kClientWidth),
           std::max(client.Height, layout::kClientHeight)};
  RECT frame{0, 0, dpi::Scale(size_.Width, dpi_), dpi::Scale(size_.Height, dpi_)};
  dpi::AdjustFrame(frame, kStyle, 0, dpi_);
  // size_ is already set; OnSize must not replace it with what the system made of the frame.
  applying_ = true;
  ::SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  applying_ = false;
  Follow();
}

// In device pixels with the borders, unlike ClientSize.
TWindowSize TWin32Form::FrameSize() const {
  RECT r;
  ::GetWindowRect(hwnd_, &r);
  return {r.right - r.left, r.bottom - r.top};
}
