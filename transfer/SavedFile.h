// Reading a line queue's bytes back from the file it was saved into, for the
// part of the queue that went there while it was written and is no longer
// in memory. The file holds a head before the queue's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class TSavedFile {
 public:
  void Set(std::u16string path, std::size_t head) {
    path_ = std::move(path);
    head_ = head;
    set_ = true;
  }
  bool IsSet() const { return set_; }
  // The queue's bytes [at, at + n) into out; false when they cannot be read.
  bool ReadAt(std::uint64_t at, std::size_t n, char* out) const;
  void Clear() {
    set_ = false;
    path_.clear();
    head_ = 0;
  }

 private:
  std::u16string path_;
  std::size_t head_ = 0;
  bool set_ = false;
};
