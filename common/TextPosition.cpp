// Position-based text helpers; positions are 0-based code-unit indexes.
#include "common/Text.h"

int TextLen(std::u16string_view s) { return static_cast<int>(s.size()); }

std::u16string CharAt(std::u16string_view s, int index) {
  // Out of range is the caller's fault; an empty text is safer than a crash.
  if (index < 0 || static_cast<std::size_t>(index) >= s.size()) return {};
  return std::u16string(1, s[static_cast<std::size_t>(index)]);
}

int TextPos(std::u16string_view sub, std::u16string_view s) {
  if (sub.empty() || s.empty()) return -1;
  const std::size_t at = s.find(sub);
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

std::u16string TextFrom(std::u16string_view s, int index) {
  const std::size_t from = index < 0 ? 0 : static_cast<std::size_t>(index);
  if (from >= s.size()) return {};
  return std::u16string(s.substr(from));
}

std::u16string TextMid(std::u16string_view s, int index, int count) {
  const std::size_t from = index < 0 ? 0 : static_cast<std::size_t>(index);
  if (from >= s.size() || count <= 0) return {};
  return std::u16string(s.substr(from, static_cast<std::size_t>(count)));
}
