/*
 * Builds the editor's opening state as a value, setting Row last because a nonzero Row is what
 * makes it open.
 */
#include "app/logic/CellEditor.h"

#include "app/logic/CellText.h"

TCellEditor OpenEditor(TEditStart how, int row, std::u16string_view cellText,
                       std::u16string_view typed) {
  TCellEditor e;
  switch (how) {
    case TEditStart::Key:
      e.Text = cellText;
      e.SelEnd = static_cast<int>(e.Text.size());
      break;
    case TEditStart::Typed:
      // The first character decides: a tab or U+007F leaves the editor closed, while "5" opens it
      // with the caret at 1.
      if (typed.empty() || typed[0] < u' ' || typed[0] == u'\x7F') return {};
      // Full-width digits become ASCII from the first one typed.
      e.Text = TypedAsAscii(typed);
      e.SelStart = e.SelEnd = static_cast<int>(e.Text.size());
      break;
    case TEditStart::DoubleClick:
      e.Text = cellText;
      e.SelStart = e.SelEnd = static_cast<int>(e.Text.size());
      break;
  }
  e.Row = row;
  return e;
}
