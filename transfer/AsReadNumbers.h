// The numbers of the entities read since the records were last dropped, as
// the file wrote them, wherever writing their values again gives those very
// bytes: the rewrite that writes each batch as it reads copies them instead
// of formatting every value. A text is kept with the values it stands for
// and given only for those values, bit for bit, so it never stands in for
// other numbers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "platform/LargePages.h"

class TAsReadNumbers {
 public:
  // Nothing is kept while off, which is the start. A reading notes the
  // numbers' forms only when it starts with this on.
  void Enable(bool on) {
    on_ = on;
    Clear();
    // Room for a batch's numbers at once: growing by steps would touch fresh
    // pages again and again, and only the pages filled cost anything.
    if (on && capacity_ < kStartBytes) Grow(kStartBytes);
  }
  bool Enabled() const { return on_; }

  // Keeps text, the written form of values, for order entry `entry`;
  // entries come in rising order.
  void Keep(int entry, std::string_view text, std::initializer_list<double> values) {
    if (!on_ || text.empty() || text.size() > 0xFFFF || values.size() > 0xFFFF) return;
    const THead head{entry, static_cast<std::uint16_t>(values.size()),
                     static_cast<std::uint16_t>(text.size())};
    const std::size_t need = Size(head);
    if (need > capacity_ - size_) Grow(need);
    char* p = data_.get() + size_;
    std::memcpy(p, &head, sizeof head);
    p += sizeof head;
    std::memcpy(p, values.begin(), values.size() * sizeof(double));
    std::memcpy(p + values.size() * sizeof(double), text.data(), text.size());
    size_ += need;
  }

  // The entry whose lines are written next; entries come in rising order.
  void Select(int entry) {
    selected_ = nullptr;
    while (next_ < size_) {
      const THead head = HeadAt(next_);
      if (head.entry > entry) return;
      if (head.entry == entry) {
        selected_ = data_.get() + next_;
        return;
      }
      next_ += Size(head);
    }
  }

  // The selected entry's text when values are its values; else empty.
  std::string_view TextFor(std::initializer_list<double> values) const {
    if (selected_ == nullptr) return {};
    THead head;
    std::memcpy(&head, selected_, sizeof head);
    if (head.n != values.size()) return {};
    const char* v = selected_ + sizeof head;
    for (const double x : values) {
      // Bits, not values: -0 is not 0 and is written otherwise.
      std::uint64_t a, b;
      std::memcpy(&a, &x, sizeof a);
      std::memcpy(&b, v, sizeof b);
      if (a != b) return {};
      v += sizeof(double);
    }
    return std::string_view(v, head.size);
  }

  // Forgets every entry, keeping the memory for the next batch.
  void Clear() {
    size_ = 0;
    next_ = 0;
    selected_ = nullptr;
  }

 private:
  // An entry: this head, its values, then its text, one after another.
  struct THead {
    int entry;
    std::uint16_t n;
    std::uint16_t size;
  };
  static std::size_t Size(const THead& h) { return sizeof h + h.n * sizeof(double) + h.size; }
  THead HeadAt(std::size_t at) const {
    THead h;
    std::memcpy(&h, data_.get() + at, sizeof h);
    return h;
  }
  // Room for `need` more bytes; filled bytes are never cleared first. The
  // room starts on a large page and asks to be backed by large pages, which
  // spares most of the page faults of filling it.
  void Grow(std::size_t need) {
    std::size_t capacity = std::max(2 * capacity_, size_ + need);
    capacity = (capacity + platform::kLargePage - 1) / platform::kLargePage * platform::kLargePage;
    TBytes grown(static_cast<char*>(::operator new(capacity, kAlign)));
    platform::PreferLargePages(grown.get(), capacity);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
    selected_ = nullptr;
  }

  static constexpr std::size_t kStartBytes = std::size_t{8} << 20;
  static constexpr std::align_val_t kAlign{platform::kLargePage};
  struct TFree {
    void operator()(char* p) const { ::operator delete(p, kAlign); }
  };
  using TBytes = std::unique_ptr<char, TFree>;

  bool on_ = false;
  TBytes data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t next_ = 0;
  const char* selected_ = nullptr;
};
