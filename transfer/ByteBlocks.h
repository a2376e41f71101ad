// A line queue's bytes in memory: blocks of whole lines, the last one open
// for the next line. The first Spilled() bytes of the queue may be held
// elsewhere (a file); the blocks take up from there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TByteBlocks {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{4} << 20;

  // The queue's size in bytes, spilled ones included.
  std::uint64_t Total() const {
    return blocks_.empty() ? spilled_ : start_.back() + blocks_.back().size();
  }
  std::uint64_t Spilled() const { return spilled_; }
  // True when the next line should start a new block.
  bool Full() const { return blocks_.empty() || blocks_.back().size() >= limit_; }
  // Opens a new block after the last one.
  void AddBlock();
  // The open block and where it starts in the queue.
  std::string& Last() { return blocks_.back(); }
  std::uint64_t LastStart() const { return start_.back(); }

  int Count() const { return static_cast<int>(blocks_.size()); }
  std::string_view Block(int k) const { return blocks_[static_cast<std::size_t>(k)]; }

  // Bytes [from, to) of the queue appended to out; from is not spilled.
  void CopyTo(std::uint64_t from, std::uint64_t to, std::string& out) const;
  // The bytes from at (not spilled) to the end of its block.
  std::string_view From(std::uint64_t at) const;

  // Everything before at is held elsewhere from now on; the blocks start
  // empty from there, in the last block's buffer.
  void SpillTo(std::uint64_t at);
  // The spilled bytes come back in front; nothing is spilled after.
  void Unspill(std::string bytes);
  // Drops the bytes from at on; at is not spilled.
  void Truncate(std::uint64_t at);
  // Empties the blocks and releases their memory.
  void Clear();

 private:
  std::size_t BlockOf(std::uint64_t at) const;

  std::vector<std::string> blocks_;
  // start_[k] is block k's position in the queue's bytes.
  std::vector<std::uint64_t> start_;
  std::uint64_t spilled_ = 0;
  // The size at which the last block is full: the first block of a queue is
  // smaller than the others.
  std::size_t limit_ = kBlockBytes;
};
