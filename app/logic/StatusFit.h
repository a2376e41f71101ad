// The status line whole in its room, measured like every other text
// (app/logic/TextFit.h): a message comes in one or more wordings, the full
// one first; where none fits, a part that may give (a file name in its
// middle, a reason at its end, a list by whole items) is shortened, never a
// figure of the fixed words; where even that is not enough, the font
// shrinks. The full text is always the status line's tooltip.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One wording of a status message.
struct TStatusForm {
  enum class TCut {
    None,
    Middle,  // a name: its start and end stay, "…" between
    End,     // free text: its start stays, "…" after
    Items    // a list of items separated by ", ": whole items from its start
  };
  std::u16string Text;
  // The part that may be shortened: [CutFrom, CutTo) of Text.
  TCut Cut = TCut::None;
  std::size_t CutFrom = 0;
  std::size_t CutTo = 0;
};

struct TStatusLine {
  std::vector<TStatusForm> Forms;  // the full wording first, then shorter ones
  TStatusLine() = default;
  // A plain text is a line of one wording, shortened nowhere.
  TStatusLine(std::u16string text) : Forms{{std::move(text)}} {}
  TStatusLine(std::u16string_view text) : Forms{{std::u16string(text)}} {}
  TStatusLine(const char16_t* text) : Forms{{std::u16string(text)}} {}
  const std::u16string& Full() const;
};

struct TStatusFit {
  std::u16string Text;  // as shown
  int FontPixels = 0;
  bool Fits = false;  // false: not even the shortest at the smallest font
};

// measure(text, fontPixels): the width text needs in that font, the
// label's margins included.
using TMeasureText = std::function<int(std::u16string_view, int)>;

// The first wording that fits `room` whole; else the first that fits with
// its part shortened as little as needed; else the same in a smaller font.
TStatusFit FitStatus(const TStatusLine& line, int room, int fontPixels,
                     const TMeasureText& measure);
