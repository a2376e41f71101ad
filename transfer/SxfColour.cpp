/*
 * Builds the range texts from the header's constants, so that the wording follows the bounds.
 */
#include "transfer/SxfColour.h"

#include "common/Numbers.h"

namespace {

std::string RangeText(int first, int last, std::string_view between) {
  return std::to_string(first) + std::string(between) + std::to_string(last);
}

}  // namespace

std::string RowRangeText(std::string_view between) { return RangeText(1, kSxfRows, between); }

std::string WidthRangeText(std::string_view between) {
  return RangeText(kWidthMin, kWidthMax, between);
}

// Goes through IntToText because std::to_string gives narrow text, which cannot be joined to
// UTF-16.
std::u16string WidthRangeText(std::u16string_view between) {
  return IntToText(kWidthMin) + std::u16string(between) + IntToText(kWidthMax);
}
