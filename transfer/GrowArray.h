// A growable array whose length runs in blocks of 1000: when a count becomes
// one more than a multiple of 1000, the length becomes count + 999, so the
// length is always the count rounded up to the next multiple of 1000.
// The storage underneath grows geometrically, so appending stays amortised
// constant time even for millions of entries.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/LargePages.h"

template <class T>
class TGrowArray {
 public:
  std::size_t Length() const { return v_.size(); }
  T& operator[](std::size_t i) { return v_[i]; }
  const T& operator[](std::size_t i) const { return v_[i]; }

  // Call after the count has been raised to `count`.
  void GrowFor(int count) {
    if (count % 1000 != 1) return;
    const std::size_t room = v_.capacity();
    v_.resize(static_cast<std::size_t>(count) + 999);
    if (v_.capacity() != room) Advise();
  }
  // Hint for a reader that knows roughly how many entries will come.
  void Reserve(std::size_t n) {
    const std::size_t room = v_.capacity();
    v_.reserve(n);
    if (v_.capacity() != room) Advise();
  }
  void SetLength(std::size_t n) { v_.resize(n); }
  void Release() { std::vector<T>().swap(v_); }

 private:
  // New storage is untouched past the entries so far.
  void Advise() { platform::PreferLargePages(v_.data(), v_.capacity() * sizeof(T)); }

  std::vector<T> v_;
};
