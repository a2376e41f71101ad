// The width table's rows as clipboard text in a spreadsheet's format, and
// the widths in such a text: tab-separated fields, one row a line, CR LF
// line ends; a field that holds a tab or a line end (or starts with a
// quote) in double quotes, its quotes doubled.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Appends one row: colour name, count and width text, and CR LF.
void AppendClipRow(std::u16string& out, std::u16string_view name, int count,
                   std::u16string_view width);

// The last field of each line, as typed text becomes (TypedAsAscii, then
// TrimmedEdit): a column of numbers copied from a sheet and rows copied from
// the table both give their widths. Blank lines at the end are dropped,
// those between lines kept; a line of fields whose last one is empty is no
// blank line. Lines past the first `most` are not kept.
std::vector<std::u16string> ClipWidths(std::u16string_view text,
                                       std::size_t most = static_cast<std::size_t>(-1));

// Where pasted widths go: with a block (top < bottom), into the block from
// its top, one value filling it whole; with one row current, from it down,
// a row a line, never past lastRow.
struct TPastePlan {
  int First = 0;                      // row First + i gets Texts[i]
  std::vector<std::u16string> Texts;  // empty: nothing usable, nothing changes
  int NotNumbers = 0;                 // texts OK would not take as shown
  int Last() const { return First + static_cast<int>(Texts.size()) - 1; }
};
TPastePlan PlanPaste(const std::vector<std::u16string>& widths, int top, int bottom, int lastRow);
