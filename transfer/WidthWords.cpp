/*
 * Turns widths and their tallied counts into display text; WidthsNowText words its entries through
 * WidthWord, which leaves millimetres to MillimetreText.
 */
#include "transfer/WidthWords.h"

#include <algorithm>

#include "common/Numbers.h"
#include "transfer/SxfWidth.h"

std::u16string MillimetreText(int width) {
  std::u16string text;
  AppendIntText(text, width / 100);
  // Needs width >= 0, as a negative remainder gives no digit. 105 leaves 5, so "1.05mm".
  const int hundredths = width % 100;
  text += u'.';
  text += static_cast<char16_t>(u'0' + hundredths / 10);
  if (hundredths % 10 != 0) text += static_cast<char16_t>(u'0' + hundredths % 10);
  text += u"mm";
  return text;
}

std::u16string WidthWord(int width) {
  if (width == kWidthMin) return u"変更しない";
  if (width == 0) return u"標準幅";
  if (width < 0 || width > kWidthMax) return IntToText(width);
  return MillimetreText(width);
}

std::u16string WidthsNowText(const TSxfTally::TWidthCounts& widths) {
  TSxfTally::TWidthCounts most = widths;
  // Compares counts alone; stability keeps the tally's width order among ties: (25,3), (50,7),
  // (70,3) becomes 50, 25, 70.
  std::stable_sort(most.begin(), most.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::u16string text;
  for (const auto& [width, count] : most) {
    if (!text.empty()) text += u", ";
    text += width == kWidthMin ? IntToText(width) : WidthWord(width);
    text += u" × ";
    AppendIntText(text, count);
  }
  return text;
}
