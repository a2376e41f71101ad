// The output buffer t_Mem: queued lines kept in one pool, each followed by
// CR LF, so that saving encodes the pool in one pass and queueing a line
// allocates nothing once the pool has grown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TLineQueue {
 public:
  // Number of queued lines.
  int Count() const { return static_cast<int>(starts_.size()); }
  // The array length of the buffer: 0 when empty, else the count rounded up
  // to whole blocks of 1000.
  std::size_t Length() const;
  // Line i without its line end.
  std::u16string_view operator[](int i) const;

  void Append(std::u16string_view line);

  // Builds a line in place: Begin() returns the pool to append the line's
  // characters to, End() closes the line.
  std::u16string& Begin();
  void End();

  // Drops the lines from index count on; a count at or past Count() keeps all.
  void Truncate(int count);

  // Every queued line, each followed by CR LF.
  std::u16string_view Text() const { return pool_; }

  void Clear();

 private:
  std::u16string pool_;
  std::vector<std::size_t> starts_;
};
