/*
 * Describes the grid's columns in one constant table and answers what each cell shows. Every entry
 * holds its heading, its width, a function that lists its widest texts for measuring and one that
 * fills a cell for a colour. TTableModel::Cell handles the heading row itself, then turns the
 * shown row into a colour and hands over to the column's function. When only the colours in use
 * are shown, rows and colours differ, so callers must not take one for the other.
 */
#include "app/logic/TableModel.h"

#include <algorithm>
#include <iterator>

#include "app/logic/FormLayout.h"
#include "app/logic/StatusText.h"
#include "app/logic/WidthTable.h"
#include "common/Numbers.h"
#include "transfer/JwwGaibu.h"
#include "transfer/RewritePreview.h"
#include "transfer/SxfColour.h"
#include "transfer/WidthWords.h"

namespace {

using layout::kCountCol;
using layout::kWidthCol;

void Heading(int col, std::u16string_view text, std::vector<TCellSample>& out) {
  out.push_back({col, std::u16string(text), false, false, true});
}

// The position in this table is the column number. The lambdas capture nothing and get the model
// as an argument, so the table can be constexpr.
constexpr TColumn kColumns[] = {
    // The colour's name, with a swatch of its display colour for the
    // standard colours.
    {layout::kNameHeading, layout::kNameColWidth, false,
     [](int col, std::vector<TCellSample>& out) {
       Heading(col, layout::kNameHeading, out);
       for (int row = 1; row <= kSxfRows; ++row) {
         out.push_back({col, SxfRowName(row), true, IsStandardRow(row)});
       }
     },
     [](const TTableModel&, int colour, TCell& cell, bool withTip) {
       cell.Text = SxfRowName(colour);
       if (IsStandardRow(colour)) cell.Swatch = TJGdata::GetColorDisp(SxfColourNumber(colour));
       if (withTip) cell.Tip = RowTip(colour);
     }},
    // How many entities carry the colour; the tip: the widths they carry now.
    {layout::kCountHeading, layout::kCountColWidth, false,
     [](int col, std::vector<TCellSample>& out) {
       Heading(col, layout::kCountHeading, out);
       // The column is measured for a count of kCountDigits digits, not for the counts of the
       // present file.
       out.push_back({col, std::u16string(layout::kCountDigits, u'8'), true, false});
     },
     [](const TTableModel& m, int colour, TCell& cell, bool withTip) {
       cell.Text = IntToText(m.Count(colour));
       // Tips are built only on request; a colour without entities has none.
       if (withTip && m.Count(colour) > 0) {
         cell.Tip = CountTip(WidthsNowText(m.Now().Tally().Widths(colour)));
       }
     }},
    // The width as the user left it; marked where OK will not take it as
    // shown, the note saying what OK makes of it.
    {layout::kWidthHeading, layout::kWidthColWidth, true,
     [](int col, std::vector<TCellSample>& out) {
       Heading(col, layout::kWidthHeading, out);
       // The heading can change while the window is open, so both wordings are measured.
       Heading(col, layout::kNoWidthHeading, out);
       out.push_back({col, IntToText(kWidthMax), true, false});
       out.push_back({col, IntToText(kWidthMin), true, false});
     },
     [](const TTableModel& m, int colour, TCell& cell, bool withTip) {
       const TWidthTable& t = m.Widths();
       cell.Text = t.Text(colour);
       cell.Marked = !t.Note(colour).empty();
       // A note explains the mark and takes the place of the usual width tip.
       if (withTip) cell.Tip = cell.Marked ? t.Note(colour) : WidthTip(t.Width(colour));
     },
     WidthHeadingTip, [](const TTableModel& m) -> std::u16string_view { return m.WidthHeading(); }},
};

// These tie the table's order to the layout's column constants; moving an entry without them stops
// the build.
static_assert(std::size(kColumns) == layout::kGridCols);
static_assert(kColumns[kCountCol].Heading == layout::kCountHeading);
static_assert(kColumns[kWidthCol].Editable);

}  // namespace

std::span<const TColumn> Columns() { return kColumns; }

std::array<int, layout::kGridCols> ColumnWidths() {
  std::array<int, layout::kGridCols> widths{};
  for (std::size_t col = 0; col < widths.size(); ++col) widths[col] = kColumns[col].Width;
  return widths;
}

std::vector<TCellSample> WidestCellTexts() {
  std::vector<TCellSample> samples;
  int col = 0;
  for (const TColumn& c : kColumns) c.Widest(col++, samples);
  return samples;
}

TTableModel::TTableModel(const TSxfTable& counts, const TWidthTable& widths,
                         const TRewritePreview& now)
    : counts_(counts), widths_(widths), now_(now), widthHeading_(layout::kWidthHeading) {}

// Gives the row at which a colour is shown, or the nearest following one when it is hidden. With
// 2, 5 and 9 shown, colour 5 is at row 2 and colour 6 goes to row 3, that of 9; past the last,
// Rows() is the limit. An empty list is treated as unfiltered.
int TTableModel::ShownRowOf(int colour) const {
  if (shown_.empty()) return std::clamp(colour, 1, kSxfRows);
  const auto it = std::lower_bound(shown_.begin(), shown_.end(), colour);
  return std::min(static_cast<int>(it - shown_.begin()) + 1, Rows());
}

void TTableModel::ShowInUseOnly(bool on) {
  inUseOnly_ = on;
  shown_.clear();
  if (!on) return;
  // Going up through the colours keeps shown_ sorted, which the binary search in ShownRowOf needs.
  // The counts are those at the time of this call.
  for (int colour = 1; colour <= kSxfRows; ++colour) {
    if (Count(colour) > 0) shown_.push_back(colour);
  }
}

bool TTableModel::SetWidthHeading(std::u16string_view heading) {
  if (widthHeading_ == heading) return false;
  widthHeading_ = heading;
  return true;
}

TCell TTableModel::Cell(int col, int row, bool withTip) const {
  TCell cell;
  // Row 0 is the heading and the body runs from 1 to Rows() inclusive, hence the > for rows but >=
  // for columns. Anything outside gives an empty cell.
  if (col < 0 || col >= Cols() || row < 0 || row > Rows()) return cell;
  const TColumn& c = kColumns[static_cast<std::size_t>(col)];
  if (row == 0) {
    // Only a column with a changing heading supplies HeadingNow; the others use their fixed text.
    cell.Text = c.HeadingNow != nullptr ? c.HeadingNow(*this) : c.Heading;
    if (withTip && c.HeadingTip != nullptr) cell.Tip = c.HeadingTip();
    return cell;
  }
  const int colour = ColourOf(row);
  cell.Bold = Count(colour) > 0;
  c.Fill(*this, colour, cell, withTip);
  return cell;
}
