// Numbers read from bytes. Only ASCII spells a number, so the bytes are
// widened unit for unit and read by the text rules: one set of rules, and
// every result, edge cases included, the same as for the decoded text.
#include <string>

#include "common/MyFunc.h"

namespace {

// Longer tokens are not numbers the writer makes; they are read all the
// same, through a heap copy.
constexpr std::size_t kStackUnits = 64;

template <class T, class Read>
T ReadWidened(std::string_view s, Read read) {
  char16_t stack[kStackUnits];
  std::u16string heap;
  char16_t* wide = stack;
  if (s.size() > kStackUnits) {
    heap.resize(s.size());
    wide = heap.data();
  }
  for (std::size_t k = 0; k < s.size(); ++k) {
    const auto b = static_cast<unsigned char>(s[k]);
    if (b >= 0x80) return T{};
    wide[k] = b;
  }
  return read(std::u16string_view(wide, s.size()));
}

}  // namespace

int TextToInt(std::string_view s) {
  return ReadWidened<int>(s, [](std::u16string_view w) { return TextToInt(w); });
}

double TextToFloat(std::string_view s) {
  return ReadWidened<double>(s, [](std::u16string_view w) { return TextToFloat(w); });
}
