/*
 * Measures texts and looks up font properties through GDI. Questions that depend on how a font is
 * realised (width, covered characters, drawn face) select it into a screen DC held by a TFontDC
 * for the length of the call. Sized and Pixels need only the font's LOGFONTW and use no DC. Fonts
 * passed in are not deleted here.
 */
#include "app/win32/TextMeasure.h"

#include <cstdlib>
#include <vector>

#include "app/win32/WideText.h"

namespace measure {
namespace {

// A screen DC with font selected, for as long as it lives.
class TFontDC {
 public:
  explicit TFontDC(HFONT font) : dc_(::GetDC(nullptr)), old_(::SelectObject(dc_, font)) {}
  // The font leaves the DC before the DC is released, so the caller is free to delete it
  // afterwards.
  ~TFontDC() {
    ::SelectObject(dc_, old_);
    ::ReleaseDC(nullptr, dc_);
  }
  // A copy would release the same DC twice.
  TFontDC(const TFontDC&) = delete;
  TFontDC& operator=(const TFontDC&) = delete;
  HDC DC() const { return dc_; }

 private:
  // Must stay declared before old_: members are initialised in this order, and old_'s initialiser
  // uses dc_.
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

int TextWidth(HFONT font, std::u16string_view text) {
  const TFontDC dc(font);
  const std::wstring w = wide::ToWide(text);
  SIZE size{};
  ::GetTextExtentPoint32W(dc.DC(), w.c_str(), static_cast<int>(w.size()), &size);
  return size.cx;
}

// "A&&B(&C)" becomes "A&B(C)". An "&" at the very end has nothing to mark and is kept.
std::u16string WithoutAccessMark(std::u16string_view caption) {
  std::u16string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // "&&" stands for one "&"; a single one marks the next character.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

bool HasGlyphs(HFONT font, std::u16string_view text) {
  // The face's own ranges: glyph lookups may answer from a linked face.
  const TFontDC dc(font);
  // Called twice: first for the size in bytes, as GLYPHSET has a variable length, then for the
  // ranges. A failure of either counts as no glyphs.
  const DWORD size = ::GetFontUnicodeRanges(dc.DC(), nullptr);
  if (size == 0) return false;
  std::vector<BYTE> buffer(size);
  auto* set = reinterpret_cast<GLYPHSET*>(buffer.data());
  if (::GetFontUnicodeRanges(dc.DC(), set) == 0) return false;
  const auto covered = [set](char16_t c) {
    for (DWORD i = 0; i < set->cRanges; ++i) {
      const WCRANGE& r = set->ranges[i];
      // With wcLow 0x30 and 10 glyphs, "9" is at offset 9 and inside, ":" at 10 and outside.
      if (c >= r.wcLow && c - r.wcLow < r.cGlyphs) return true;
    }
    return false;
  };
  for (char16_t c : text) {
    if (!covered(c)) return false;
  }
  // An empty text is covered too.
  return true;
}

std::wstring DrawnFace(HFONT font) {
  const TFontDC dc(font);
  wchar_t face[LF_FACESIZE] = {};
  ::GetTextFaceW(dc.DC(), LF_FACESIZE, face);
  return face;
}

// Only the face name is used, so the fallback's lack of a DPI does not matter. The result is empty
// when the system call fails.
std::wstring DialogFace(UINT dpi) {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  using Fn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  // A function pointer cast is the documented way to use GetProcAddress.
  static const Fn forDpi = reinterpret_cast<Fn>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
  const bool ok = forDpi != nullptr
                      ? forDpi(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0, dpi) != FALSE
                      : ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0) != FALSE;
  return ok ? std::wstring(m.lfMessageFont.lfFaceName) : std::wstring();
}

HFONT Sized(HFONT font, int px, bool bold) {
  LOGFONTW lf{};
  ::GetObjectW(font, sizeof lf, &lf);
  lf.lfHeight = -px;
  // A width of 0 lets GDI derive it from the new height; the old width would distort the letters.
  lf.lfWidth = 0;
  if (bold) lf.lfWeight = FW_BOLD;
  return ::CreateFontIndirectW(&lf);
}

int Pixels(HFONT font) {
  LOGFONTW lf{};
  ::GetObjectW(font, sizeof lf, &lf);
  // The height is negative when it was given as a character height, as Sized does.
  return std::abs(lf.lfHeight);
}

}  // namespace measure
