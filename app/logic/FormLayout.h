// The window's layout at 96 pixels per inch, shared by every face: the
// title, the client size, the background, and each control's place (relative
// to its parent panel) and caption.
#pragma once

#include <string_view>

namespace layout {

struct TControl {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::u16string_view Caption;
};

// The DPI the sizes below are given at (a Qt face's device-independent
// pixels).
inline constexpr int kLayoutDpi = 96;

inline constexpr std::u16string_view kTitle = u"tq58－SXF線色の線幅変更";
inline constexpr int kClientWidth = 304;
inline constexpr int kClientHeight = 349;
// Money green, r + 256 g + 65536 b as the document keeps colours.
inline constexpr int kBackground = 192 + 220 * 256 + 192 * 65536;
inline constexpr std::u16string_view kFontName = u"Tahoma";
inline constexpr int kFontPixels = 13;

// The bottom panel and its buttons.
inline constexpr TControl kPanel2{0, 308, 304, 41, u""};
inline constexpr TControl kButton1{4, 4, 85, 35, u"ＯＫ (&Y)"};
inline constexpr TControl kButton2{100, 4, 130, 35, u"キャンセル (&N)"};

// The table panel.
inline constexpr TControl kPanel1{0, 0, 304, 308, u""};
inline constexpr TControl kLabel1{8, 8, 213, 16, u"線幅設定\u3000（1/100mm単位で指定）"};
inline constexpr TControl kStringGrid1{8, 24, 287, 225, u""};
inline constexpr TControl kButton5{8, 255, 57, 33, u"全選択"};
inline constexpr TControl kEdit1{71, 255, 56, 30, u""};
inline constexpr TControl kButton6{134, 255, 75, 33, u"へ変更"};
inline constexpr TControl kLabel2{215, 255, 79, 16, u"※ 0：標準幅"};
inline constexpr TControl kLabel3{215, 274, 80, 16, u"※-1：変更無"};
inline constexpr TControl kLabelM{1, 291, 302, 16, u"LabelM"};

inline constexpr int kEdit1MaxLength = 5;

// The width table: three columns, the heading row and 256 rows of 24 pixels;
// only the width column is selectable and editable.
inline constexpr int kGridCols = 3;
inline constexpr int kGridRowHeight = 24;
inline constexpr int kGridCol0Width = 160;  // the default width, before show
inline constexpr std::u16string_view kNameHeading = u"SXF線色";
inline constexpr std::u16string_view kCountHeading = u"要素数";
inline constexpr std::u16string_view kWidthHeading = u"線幅";
// The width column's heading when the file takes no width.
inline constexpr std::u16string_view kNoWidthHeading = u"線幅なし";
// The widest count the count column is sized for.
inline constexpr int kCountDigits = 7;
// The widths show sets, at which a face's columns start before they are
// fitted to the texts measured in the font chosen (app/logic/TextFit.h).
inline constexpr int kNameColWidth = 156;
inline constexpr int kCountColWidth = 64;
inline constexpr int kWidthColWidth = 50;
inline constexpr int kCountCol = 1;
inline constexpr int kWidthCol = 2;
// The colour swatch before the name of each of the sixteen standard rows,
// in its frame.
inline constexpr int kSwatchSize = 12;
inline constexpr int kSwatchFrame = 96 + 96 * 256 + 96 * 65536;
// A width cell that OK will not take as shown: a pale orange that reads as
// "look here" beside white cells and the blue of a selection.
inline constexpr int kNoteBack = 255 + 221 * 256 + 170 * 65536;

}  // namespace layout
