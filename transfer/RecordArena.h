// The storage of a document's entity arrays: large blocks handed out in
// order, so that the chunks of all kinds lie side by side and a run touches
// hardly more pages than its records fill. The blocks after the first start
// on a large page and ask to be backed by large pages, which spares most of
// the page faults of a large drawing. Memory returns only as a whole.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "platform/LargePages.h"

class TRecordArena {
 public:
  TRecordArena() = default;
  TRecordArena(const TRecordArena&) = delete;
  TRecordArena& operator=(const TRecordArena&) = delete;

  // Room for n objects of T, not constructed; lives until Reset.
  template <class T>
  T* Allocate(std::size_t n) {
    static_assert(alignof(T) <= kAlign);
    const std::size_t bytes = (n * sizeof(T) + kAlign - 1) / kAlign * kAlign;
    if (blocks_.empty() || left_ < bytes) NewBlock(bytes);
    T* p = reinterpret_cast<T*>(next_);
    next_ += bytes;
    left_ -= bytes;
    return p;
  }

  // Frees every block; nothing allocated from them may be used after.
  void Reset() {
    blocks_.clear();
    next_ = nullptr;
    left_ = 0;
  }

 private:
  static constexpr std::size_t kAlign = 64;
  // A small document stays in the first block, in small pages.
  static constexpr std::size_t kFirstBlock = std::size_t{256} << 10;
  static constexpr std::size_t kBlock = std::size_t{32} << 20;

  struct TFree {
    std::size_t bytes;
    void operator()(std::byte* p) const {
      ::operator delete (p, bytes, std::align_val_t{platform::kLargePage});
    }
  };

  void NewBlock(std::size_t atLeast) {
    std::size_t bytes = blocks_.empty() ? kFirstBlock : kBlock;
    if (bytes < atLeast) {
      bytes = (atLeast + platform::kLargePage - 1) / platform::kLargePage * platform::kLargePage;
    }
    auto* p =
        static_cast<std::byte*>(::operator new (bytes, std::align_val_t{platform::kLargePage}));
    blocks_.emplace_back(p, TFree{bytes});
    // Pages stay untouched until records fill them.
    if (blocks_.size() > 1) platform::PreferLargePages(p, bytes);
    next_ = p;
    left_ = bytes;
  }

  std::vector<std::unique_ptr<std::byte, TFree>> blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};
