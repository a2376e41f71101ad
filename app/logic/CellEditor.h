// The table's cell editor as the logic holds it: closed, or open on a row
// with its text and selection. What opens it, with what selected, and what
// its end keeps are decided here; the face's native editor does the typing
// in between and tells each new text.
#pragma once

#include <string>
#include <string_view>

// What opens the editor on the current cell.
enum class TEditStart {
  Key,          // F2: the cell's text selected, so that digits typed replace it
                // and End goes on after it
  Typed,        // a character typed in the table: it alone, the caret after it
  DoubleClick,  // the cell's text, the caret after it
};

struct TCellEditor {
  int Row = 0;  // the grid row edited; 0: closed
  std::u16string Text;
  // The selection in Text it opens with, the caret at its end; while the
  // user types, the face's editor keeps it.
  int SelStart = 0;
  int SelEnd = 0;
  bool Open() const { return Row != 0; }
  friend bool operator==(const TCellEditor&, const TCellEditor&) = default;
};

// The editor as how opens it on row, whose cell holds cellText; typed is
// what was typed (as the keyboard gave it). Closed when a typed character
// is none that starts an edit (a control character).
TCellEditor OpenEditor(TEditStart how, int row, std::u16string_view cellText,
                       std::u16string_view typed = {});
