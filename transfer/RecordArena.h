// The storage of a document's entity arrays: blocks handed out in order, so
// that the chunks of all kinds lie side by side and a run touches hardly more
// pages than its records fill. Each block is as large as all before it
// together, up to kBlock: a small document stays in a few small blocks of
// ordinary heap memory, while a large drawing soon reaches blocks that start
// on a large page and ask to be backed by large pages, which spares most of
// its page faults. Memory returns only as a whole.
#pragma once

#include <algorithm>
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
    held_ = 0;
  }

 private:
  static constexpr std::size_t kAlign = 64;
  static constexpr std::size_t kFirstBlock = std::size_t{256} << 10;
  static constexpr std::size_t kBlock = std::size_t{32} << 20;

  struct TFree {
    std::align_val_t align;
    void operator()(std::byte* p) const { ::operator delete(p, align); }
  };

  void NewBlock(std::size_t atLeast) {
    std::size_t bytes = std::clamp(held_, kFirstBlock, kBlock);
    if (bytes < atLeast) bytes = atLeast;
    // Below a large page's size the block keeps an ordinary alignment, which
    // the heap serves without reserving a large page's worth around it.
    const bool large = bytes >= platform::kLargePage;
    if (large)
      bytes = (bytes + platform::kLargePage - 1) / platform::kLargePage * platform::kLargePage;
    const std::align_val_t align{large ? platform::kLargePage : kAlign};
    auto* p = static_cast<std::byte*>(::operator new(bytes, align));
    blocks_.emplace_back(p, TFree{align});
    // Pages stay untouched until records fill them.
    if (large) platform::PreferLargePages(p, bytes);
    next_ = p;
    left_ = bytes;
    held_ += bytes;
  }

  std::vector<std::unique_ptr<std::byte, TFree>> blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t held_ = 0;  // the bytes of all blocks
};
