// The tally of entities per SXF line colour, and the names of the table's
// rows, shared by the window and tq58-batch.
#include <algorithm>
#include <string_view>

#include "common/MyFunc.h"
#include "transfer/SxfWidth.h"

namespace {

constexpr std::u16string_view kStandardNames[16] = {
    u"SXF 1:black",     u"SXF 2:red",      u"SXF 3:green",     u"SXF 4:blue",
    u"SXF 5:yellow",    u"SXF 6:magenta",  u"SXF 7:cyan",      u"SXF 8:white",
    u"SXF 9:deeppink",  u"SXF10:brown",    u"SXF11:orange",    u"SXF12:lightgreen",
    u"SXF13:lightblue", u"SXF14:lavender", u"SXF15:lightgray", u"SXF16:darkgray"};

// "SXF USER定義線色 ", trailing blank included.
constexpr std::u16string_view kUserPrefix = u"SXF USER\u5B9A\u7FA9\u7DDA\u8272 ";

void Count(const TJwwEntAttr& att, TSxfTable& num) {
  const int n = att.Col - 100;
  if (n >= 1 && n <= kSxfRows) ++num[static_cast<std::size_t>(n)];
}

// Counts stay within the array even if a caller set a count by hand.
template <class Arr, class AttrOf>
void CountArray(const Arr& arr, int count, TSxfTable& num, AttrOf attrOf) {
  const std::size_t last = std::min(static_cast<std::size_t>(std::max(count, 0)), arr.Length());
  for (std::size_t i = 0; i < last; ++i) Count(attrOf(arr[i]), num);
}

}  // namespace

std::u16string SxfRowName(int row) {
  if (row >= 1 && row <= 16) return std::u16string(kStandardNames[row - 1]);
  if (row > 16 && row <= kSxfRows) {
    std::u16string name(kUserPrefix);
    AppendIntText(name, row);
    return name;
  }
  return {};
}

TSxfTable TallyColors(const TJGdata& jg) {
  TSxfTable num{};
  const auto own = [](const auto& r) -> const TJwwEntAttr& { return r.att; };
  CountArray(jg.EntLine, jg.EntLineN, num, own);
  CountArray(jg.EntCirc, jg.EntCircN, num, own);
  CountArray(jg.EntArc, jg.EntArcN, num, own);
  CountArray(jg.EntPnt, jg.EntPntN, num, own);
  CountArray(jg.EntMark, jg.EntMarkN, num, own);
  // A dimension counts once, by its line part.
  CountArray(jg.EntDim, jg.EntDimN, num,
             [](const TJwwEntDim& d) -> const TJwwEntAttr& { return d.lin.att; });
  return num;
}
