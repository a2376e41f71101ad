// Where each line of a queue starts in its bytes, at four bytes a line: the
// low 32 bits in chunks that never move (a growing array would hold its old
// and new storage at once), the high bits apart, kept only where they change,
// which takes a queue of over 4 GiB. The chunks come from an arena whose
// large blocks ask for large pages: a million lines would otherwise cost a
// thousand page faults.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "transfer/RecordArena.h"

class TLineStarts {
 public:
  std::size_t Size() const { return n_; }

  void Push(std::uint64_t at) {
    if ((n_ >> kChunkBits) == chunks_.size()) {
      chunks_.push_back(arena_.Allocate<std::uint32_t>(kChunk));
    }
    const auto high = static_cast<std::uint32_t>(at >> 32);
    if (high != (highs_.empty() ? 0u : highs_.back().second)) highs_.emplace_back(n_, high);
    chunks_[n_ >> kChunkBits][n_ & (kChunk - 1)] = static_cast<std::uint32_t>(at);
    ++n_;
  }

  std::uint64_t operator[](std::size_t i) const {
    std::uint64_t high = 0;
    if (!highs_.empty()) {
      const auto it =
          std::upper_bound(highs_.begin(), highs_.end(), i,
                           [](std::size_t line, const auto& h) { return line < h.first; });
      if (it != highs_.begin()) high = std::prev(it)->second;
    }
    return high << 32 | chunks_[i >> kChunkBits][i & (kChunk - 1)];
  }

  // Keeps the first n starts.
  void Truncate(std::size_t n) {
    n_ = std::min(n, n_);
    while (!highs_.empty() && highs_.back().first >= n_) highs_.pop_back();
  }

  void Clear() {
    std::vector<std::uint32_t*>().swap(chunks_);
    arena_.Reset();
    std::vector<std::pair<std::size_t, std::uint32_t>>().swap(highs_);
    n_ = 0;
  }

 private:
  static constexpr std::size_t kChunkBits = 14;
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;

  TRecordArena arena_;
  std::vector<std::uint32_t*> chunks_;
  std::size_t n_ = 0;
  // (first line, high bits) from that line on; high bits 0 before the first.
  std::vector<std::pair<std::size_t, std::uint32_t>> highs_;
};
