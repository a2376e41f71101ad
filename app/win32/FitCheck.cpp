// The layout's test mode: every text measured against its control at the
// three usual DPIs, in the fonts the window chose on the system it runs on.
#include <algorithm>
#include <string>

#include "app/logic/FormLayout.h"
#include "app/logic/StatusText.h"
#include "app/win32/Dpi.h"
#include "app/win32/TextMeasure.h"
#include "app/win32/WideText.h"
#include "app/win32/WidthGridWnd.h"
#include "app/win32/Win32Form.h"
#include "common/Numbers.h"
#include "platform/Utf8.h"

namespace {

constexpr UINT kDpis[] = {96, 144, 192};

struct TReport {
  std::u16string text;
  int cut = 0;

  // fits: need <= width, and for a control, it shows the caption it has in
  // the layout.
  void Add(UINT dpi, std::u16string_view what, std::u16string_view shown, int need, int width,
           bool shows = true) {
    const bool fits = shows && need <= width;
    if (!fits) ++cut;
    text += IntToText(static_cast<int>(dpi));
    text += fits ? u"\tOK\t" : u"\tCUT\t";
    text += IntToText(need);
    text += u'\t';
    text += IntToText(width);
    text += u'\t';
    text += what;
    text += u'\t';
    text += shown;
    text += u'\n';
  }
};

int ClientWidth(HWND hwnd) {
  RECT r;
  ::GetClientRect(hwnd, &r);
  return r.right;
}

HFONT FontOf(HWND hwnd) { return reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

}  // namespace

int TWin32Form::CheckFit(std::u16string_view reportPath) {
  // Shown without taking the focus, so that the table is filled.
  ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  TReport report;
  const auto margins = [](UINT dpi) { return 2 * dpi::Scale(kButtonMargin, dpi); };
  for (UINT dpi : kDpis) {
    ApplyDpi(dpi, nullptr);
    LOGFONTW lf{};
    ::GetObjectW(font_, sizeof lf, &lf);
    report.text += u"# ";
    report.text += IntToText(static_cast<int>(dpi));
    report.text += u" dpi, font ";
    report.text += std::u16string(lf.lfFaceName, lf.lfFaceName + ::lstrlenW(lf.lfFaceName));
    report.text += u' ';
    report.text += IntToText(-lf.lfHeight);
    const std::wstring drawn = measure::DrawnFace(font_);
    report.text += u" px drawn in ";
    report.text += std::u16string(drawn.begin(), drawn.end());
    report.text += u"; the system's dialog face ";
    const std::wstring dialog = measure::DialogFace(dpi);
    report.text += std::u16string(dialog.begin(), dialog.end());
    report.text += u'\n';
    using namespace layout;
    const struct {
      const char16_t* what;
      HWND hwnd;
      const TControl& layout;
      int margins;
    } controls[] = {
        {u"Label1", label1_, kLabel1, 0},
        {u"Label2", label2_, kLabel2, 0},
        {u"Label3", label3_, kLabel3, 0},
        {u"Button1", button1_, kButton1, margins(dpi)},
        {u"Button2", button2_, kButton2, margins(dpi)},
        {u"Button5", button5_, kButton5, margins(dpi)},
        {u"Button6", button6_, kButton6, margins(dpi)},
    };
    for (const auto& c : controls) {
      const std::u16string caption = wide::WindowText(c.hwnd);
      const std::u16string shown = measure::WithoutAccessMark(caption);
      report.Add(dpi, c.what, shown, measure::TextWidth(FontOf(c.hwnd), shown) + c.margins,
                 ClientWidth(c.hwnd), caption == c.layout.Caption);
    }
    for (const TWidthGridWnd::TTextCheck& t : grid_->CheckTexts()) {
      if (t.Col < 0) {
        report.Add(dpi, u"StringGrid1 columns", u"", t.Need, t.Width);
        continue;
      }
      std::u16string what = u"StringGrid1 column ";
      what += IntToText(t.Col);
      report.Add(dpi, what, t.Text, t.Need, t.Width);
    }
    // The status line's longest messages, as SetStatusLine fits them: what
    // it shows, in the font it shows it in; a font shrunk by more than two
    // pixels of the window's counts as cut, as it no longer reads as the
    // rest.
    for (const TStatusLine& line : LongestStatusLines()) {
      SetStatusLine(line);
      const std::u16string shown = wide::WindowText(labelM_);
      HFONT font = FontOf(labelM_);
      const bool readable = measure::Pixels(font) >= measure::Pixels(font_) - dpi::Scale(2, dpi);
      report.Add(dpi, u"LabelM", shown, measure::TextWidth(font, shown), ClientWidth(labelM_),
                 readable);
    }
  }
  std::string bytes;
  platform::Utf8Encode(report.text, bytes);
  const std::wstring path = wide::ToWide(reportPath);
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  const bool ok =
      file != INVALID_HANDLE_VALUE &&
      ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
  // No report is no pass.
  return ok ? report.cut : report.cut + 1;
}
