// A growable array whose length runs in blocks of 1000: when a count becomes
// one more than a multiple of 1000, the length becomes count + 999, so the
// length is always the count rounded up to the next multiple of 1000.
// The storage underneath grows geometrically, so appending stays amortised
// constant time even for millions of entries.
#pragma once

#include <cstddef>
#include <vector>

template <class T>
class TGrowArray {
 public:
  std::size_t Length() const { return v_.size(); }
  T& operator[](std::size_t i) { return v_[i]; }
  const T& operator[](std::size_t i) const { return v_[i]; }

  // Call after the count has been raised to `count`.
  void GrowFor(int count) {
    if (count % 1000 == 1) v_.resize(static_cast<std::size_t>(count) + 999);
  }
  // Hint for a reader that knows roughly how many entries will come.
  void Reserve(std::size_t n) { v_.reserve(n); }
  void SetLength(std::size_t n) { v_.resize(n); }
  void Release() { std::vector<T>().swap(v_); }

 private:
  std::vector<T> v_;
};
