#include "app/logic/WidthChoices.h"

#include "common/Numbers.h"
#include "transfer/WidthWords.h"

std::array<TWidthChoice, kWidthChoices.size()> WidthChoices() {
  std::array<TWidthChoice, kWidthChoices.size()> list;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int w = kWidthChoices[i];
    list[i].Width = w;
    // "-1 変更しない", "0 標準幅"; a width with its millimetres after an
    // ideographic space, "35　0.35mm".
    list[i].Label = IntToText(w) + (w <= 0 ? u" " : u"\u3000") + WidthWord(w);
  }
  return list;
}
