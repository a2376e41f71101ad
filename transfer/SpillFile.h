// Spilling a line queue to a file: the new file of an atomic replacement,
// which receives a head (the bytes before the queue's) and then the queue's
// full blocks while the queue is written, so that they need not stay in
// memory. Positions are the queue's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

class TSpillFile {
 public:
  // Creates the new file beside path and writes head into it; false, with
  // the reason in error, when that file cannot be made.
  bool Open(std::u16string_view path, std::string_view head, std::string& error) {
    const platform::WriteResult r = file_.Open(path);
    if (!r.ok) {
      error = r.error;
      return false;
    }
    head_ = head.size();
    file_.Write(head);
    return true;
  }
  bool IsOpen() const { return file_.IsOpen(); }
  const std::u16string& Target() const { return file_.Target(); }
  std::size_t Head() const { return head_; }

  void Write(std::string_view bytes) { file_.Write(bytes); }
  bool ReadAt(std::uint64_t at, std::size_t n, char* out) const {
    return file_.ReadAt(head_ + at, n, out);
  }
  // Cuts the file back to the queue's first `at` bytes.
  void Truncate(std::uint64_t at) { file_.Truncate(head_ + at); }

  // Puts the file in place of its path; closed either way.
  platform::WriteResult Commit(platform::OnWriteFailure onFailure) {
    return file_.Commit(onFailure);
  }
  // Removes the new file, if any.
  void Discard() { file_.Discard(); }

 private:
  platform::AtomicFile file_;
  std::size_t head_ = 0;
};
