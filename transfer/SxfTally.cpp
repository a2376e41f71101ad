// The tally of entities per SXF line colour, and the names of the table's
// rows, shared by the window and tq58-batch.
#include "transfer/SxfTally.h"

#include <algorithm>
#include <string_view>

#include "common/Numbers.h"
#include "transfer/SxfKinds.h"

namespace {

constexpr std::u16string_view kStandardNames[kStandardRows] = {
    u"SXF 1:black",     u"SXF 2:red",      u"SXF 3:green",     u"SXF 4:blue",
    u"SXF 5:yellow",    u"SXF 6:magenta",  u"SXF 7:cyan",      u"SXF 8:white",
    u"SXF 9:deeppink",  u"SXF10:brown",    u"SXF11:orange",    u"SXF12:lightgreen",
    u"SXF13:lightblue", u"SXF14:lavender", u"SXF15:lightgray", u"SXF16:darkgray"};

// "SXF USER定義線色 ", trailing blank included.
constexpr std::u16string_view kUserPrefix = u"SXF USER\u5B9A\u7FA9\u7DDA\u8272 ";

}  // namespace

std::u16string SxfRowName(int row) {
  // Rows count from 1 and the names from 0: row 16 takes entry 15.
  if (IsStandardRow(row)) return std::u16string(kStandardNames[row - 1]);
  if (row > kStandardRows && row <= kSxfRows) {
    std::u16string name(kUserPrefix);
    AppendIntText(name, row);
    return name;
  }
  // Row 0, negative rows and rows past 256 have no name.
  return {};
}

void TSxfTally::Add(const TJGdata& jg) {
  ForEachSxfAttr(jg, [this](const TJwwEntAttr& att) {
    const int n = SxfRow(att.Col);
    // Colour numbers outside 101 to 356 belong to no row and are left out of the tally.
    if (n == 0) return;
    auto& list = widths_[static_cast<std::size_t>(n)];
    // The list is kept sorted by width, one pair for each. Stored counts start at 1, so the
    // probe's 0 sorts just before the pair of the same width: among {0,3} and {25,2}, the probe
    // {25,0} stops at {25,2}.
    const auto at = std::lower_bound(list.begin(), list.end(), std::pair<int, int>(att.Wid, 0));
    if (at != list.end() && at->first == att.Wid) {
      ++at->second;
    } else {
      // Inserting where the search stopped keeps the order that later searches rely on.
      list.insert(at, {att.Wid, 1});
    }
    ++num_[static_cast<std::size_t>(n)];
  });
}

int TSxfTally::Carrying(int row, int width) const {
  const TWidthCounts& list = Widths(row);
  const auto at = std::lower_bound(list.begin(), list.end(), std::pair<int, int>(width, 0));
  return at != list.end() && at->first == width ? at->second : 0;
}
