// Texts measured as GDI draws them, for fitting them into their controls
// (app/logic/TextFit.h), and the choice of the window's font face.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace measure {

// The width of text in font, in device pixels (GetTextExtentPoint32W).
int TextWidth(HFONT font, std::u16string_view text);

// A caption as a control draws it: without the "&" before its access key.
std::u16string WithoutAccessMark(std::u16string_view caption);

// True when font's own face has a glyph for every character of text; what
// it lacks, GDI would borrow from a linked face of other widths.
bool HasGlyphs(HFONT font, std::u16string_view text);

// The face GDI actually draws font in (a substitute, where the asked one
// is missing).
std::wstring DrawnFace(HFONT font);

// The face of the system's dialog font (the message font) at the DPI.
std::wstring DialogFace(UINT dpi);

// font's face and weight at a character height of px device pixels; the
// caller deletes it.
HFONT Sized(HFONT font, int px, bool bold = false);
// The character height of font, in device pixels.
int Pixels(HFONT font);

}  // namespace measure
