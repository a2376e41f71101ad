// The side list of a line queue: the lines whose bytes do not read back as
// they were queued, each with its text, in line order.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class TInexactLines {
 public:
  using TEntry = std::pair<int, std::u16string>;

  // The text of line i, or null when its bytes read back exactly.
  const std::u16string* Find(int i) const {
    const auto it = std::lower_bound(lines_.begin(), lines_.end(), i,
                                     [](const TEntry& e, int line) { return e.first < line; });
    return it != lines_.end() && it->first == i ? &it->second : nullptr;
  }
  // Line i, after every line added so far, with its text so far.
  void Add(int i, std::u16string text) { lines_.emplace_back(i, std::move(text)); }
  // The text of the line added last, to go on with it.
  std::u16string& Last() { return lines_.back().second; }
  // Drops the lines from count on.
  void DropFrom(int count) {
    while (!lines_.empty() && lines_.back().first >= count) lines_.pop_back();
  }
  void Clear() { std::vector<TEntry>().swap(lines_); }

  std::vector<TEntry>::const_iterator begin() const { return lines_.begin(); }
  std::vector<TEntry>::const_iterator end() const { return lines_.end(); }

 private:
  std::vector<TEntry> lines_;
};
