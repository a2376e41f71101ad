#include "transfer/ByteBlocks.h"

#include <algorithm>

namespace {

// Room past a full block for the line that crosses its end, so that the
// block is not reallocated for it.
constexpr std::size_t kSlack = std::size_t{64} << 10;

// The first block of a queue: a small file's lines fit in it, and a large
// file's output soon leaves it for blocks of the full size.
constexpr std::size_t kFirstBlockBytes = std::size_t{32} << 10;

// The one buffer a queue that streams to a file fills again and again: large
// enough that writing it costs nothing per line, small enough that its pages
// are few to touch and it stays in the processor's cache.
constexpr std::size_t kSpillBlockBytes = std::size_t{256} << 10;

}  // namespace

void TByteBlocks::AddBlock() {
  const std::uint64_t at = Total();
  limit_ = blocks_.empty() ? kFirstBlockBytes : kBlockBytes;
  blocks_.emplace_back();
  blocks_.back().reserve(limit_ + kSlack);
  start_.push_back(at);
}

std::size_t TByteBlocks::BlockOf(std::uint64_t at) const {
  const auto it = std::upper_bound(start_.begin(), start_.end(), at);
  return it == start_.begin() ? 0 : static_cast<std::size_t>(it - start_.begin()) - 1;
}

void TByteBlocks::CopyTo(std::uint64_t from, std::uint64_t to, std::string& out) const {
  while (from < to) {
    const std::size_t k = BlockOf(from);
    const auto off = static_cast<std::size_t>(from - start_[k]);
    const std::size_t n = std::min(static_cast<std::size_t>(to - from), blocks_[k].size() - off);
    if (n == 0) return;
    out.append(blocks_[k], off, n);
    from += n;
  }
}

std::string_view TByteBlocks::From(std::uint64_t at) const {
  const std::size_t k = BlockOf(at);
  return std::string_view(blocks_[k]).substr(static_cast<std::size_t>(at - start_[k]));
}

void TByteBlocks::SpillTo(std::uint64_t at) {
  spilled_ = at;
  std::string keep;
  if (!blocks_.empty()) keep = std::move(blocks_.back());
  keep.clear();
  // Only a queue that streams a large output spills: from here on it fills
  // this one buffer again and again.
  keep.reserve(kSpillBlockBytes + kSlack);
  limit_ = kSpillBlockBytes;
  blocks_.clear();
  start_.clear();
  blocks_.push_back(std::move(keep));
  start_.push_back(at);
}

void TByteBlocks::Unspill(std::string bytes) {
  if (spilled_ > 0) {
    blocks_.insert(blocks_.begin(), std::move(bytes));
    start_.insert(start_.begin(), 0);
  }
  spilled_ = 0;
}

void TByteBlocks::Truncate(std::uint64_t at) {
  const std::size_t b = BlockOf(at);
  blocks_.resize(b + 1);
  start_.resize(b + 1);
  blocks_[b].resize(static_cast<std::size_t>(at - start_[b]));
}

void TByteBlocks::Clear() {
  // Emptying releases the memory too: a stopped re-emission of a large
  // drawing should not keep hundreds of megabytes alive.
  std::vector<std::string>().swap(blocks_);
  std::vector<std::uint64_t>().swap(start_);
  spilled_ = 0;
}
