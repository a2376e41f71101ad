#include "transfer/LineQueue.h"

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

}  // namespace

std::size_t TLineQueue::Length() const {
  const std::size_t n = starts_.size();
  return (n + 999) / 1000 * 1000;
}

std::u16string_view TLineQueue::operator[](int i) const {
  const auto k = static_cast<std::size_t>(i);
  const std::size_t start = starts_[k];
  const std::size_t next = k + 1 < starts_.size() ? starts_[k + 1] : pool_.size();
  return std::u16string_view(pool_).substr(start, next - start - kLineEnd.size());
}

void TLineQueue::Append(std::u16string_view line) {
  starts_.push_back(pool_.size());
  pool_.append(line);
  pool_.append(kLineEnd);
}

std::u16string& TLineQueue::Begin() {
  starts_.push_back(pool_.size());
  return pool_;
}

void TLineQueue::End() { pool_.append(kLineEnd); }

void TLineQueue::Truncate(int count) {
  const auto k = static_cast<std::size_t>(count < 0 ? 0 : count);
  if (k >= starts_.size()) return;
  pool_.resize(starts_[k]);
  starts_.resize(k);
}

void TLineQueue::Clear() {
  // Emptying releases the memory too: a stopped re-emission of a large
  // drawing should not keep hundreds of megabytes alive.
  std::u16string().swap(pool_);
  std::vector<std::size_t>().swap(starts_);
}
