// A growable array whose length runs in blocks of 1000: when a count becomes
// one more than a multiple of 1000, the length becomes count + 999, so the
// length is always the count rounded up to the next multiple of 1000.
//
// The entries live in chunks of 1024 from the document's record arena and
// never move: growing takes the next chunk and touches only the entries the
// length covers. A vector's growth instead copied every record into fresh
// pages and held the old and the new array at once, which for a million
// records cost more than reading them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

#include "transfer/RecordArena.h"

template <class T>
class TGrowArray {
 public:
  explicit TGrowArray(TRecordArena& arena) : arena_(arena) {}
  TGrowArray(const TGrowArray&) = delete;
  TGrowArray& operator=(const TGrowArray&) = delete;
  ~TGrowArray() { SetLength(0); }

  std::size_t Length() const { return len_; }
  T& operator[](std::size_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  const T& operator[](std::size_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }

  // Call after the count has been raised to `count`.
  void GrowFor(int count) {
    if (count % 1000 != 1) return;
    SetLength(static_cast<std::size_t>(count) + 999);
  }
  // Entries up to n start cleared; a shorter length drops the ones past it.
  // Entries are made a chunk's run at a time, so that clearing a run is one
  // plain loop over its memory.
  void SetLength(std::size_t n) {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (; len_ > n; --len_) (*this)[len_ - 1].~T();
    }
    len_ = std::min(len_, n);
    while (len_ < n) {
      const std::size_t c = len_ >> kChunkBits;
      if (c == chunks_.size()) chunks_.push_back(arena_.Allocate<T>(kChunk));
      const std::size_t at = len_ & (kChunk - 1);
      const std::size_t run = std::min(n - len_, kChunk - at);
      for (T *p = chunks_[c] + at, *end = p + run; p != end; ++p) ::new (static_cast<void*>(p)) T{};
      len_ += run;
    }
  }
  // Empties the array; its chunks return to the arena only when the arena is
  // reset.
  void Release() {
    SetLength(0);
    std::vector<T*>().swap(chunks_);
  }

 private:
  static constexpr std::size_t kChunkBits = 10;
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;

  TRecordArena& arena_;
  std::vector<T*> chunks_;
  std::size_t len_ = 0;
};
