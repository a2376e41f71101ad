// The output buffer t_Mem: queued lines kept in a pool of bytes, each line
// followed by CR LF, so that queueing a line allocates nothing and saving
// encodes the pool piece by piece.
//
// A line is built in UTF-16 in a scratch line and stored in UTF-8, so that
// the nearly all-ASCII lines of a transfer file take one byte per character
// and a UTF-8 save is a plain copy. UTF-8 cannot hold a lone surrogate; one
// is stored in the three-byte form of its code unit, so that every line reads
// back exactly as it was queued. The pool is a list of pieces of whole lines,
// so that it grows without ever copying what it holds.
#pragma once

#include <cstddef>
#include <cstdint>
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
  std::u16string operator[](int i) const;

  void Append(std::u16string_view line);

  // Builds a line in place: Begin() returns an empty line to append the
  // line's characters to, End() queues it.
  std::u16string& Begin();
  void End();

  // Drops the lines from index count on; a count at or past Count() keeps all.
  void Truncate(int count);

  // Every queued line, each followed by CR LF.
  std::u16string Text() const;

  // The pool in pieces of whole lines, each line followed by CR LF, in the
  // UTF-8 form described above.
  int PieceCount() const { return static_cast<int>(pieces_.size()); }
  std::string_view Piece(int k) const { return pieces_[static_cast<std::size_t>(k)]; }
  // True when a queued line held a lone surrogate (the pool is then not
  // plain UTF-8).
  bool HasLoneSurrogate() const { return loneSurrogate_; }
  // Appends the UTF-16 text of pool bytes to out.
  static void Decode(std::string_view bytes, std::u16string& out);

  void Clear();

 private:
  // A line's place: piece index in the high bits, offset in the low ones.
  static constexpr int kOffsetBits = 40;
  static std::size_t PieceOf(std::uint64_t at) {
    return static_cast<std::size_t>(at >> kOffsetBits);
  }
  static std::size_t OffsetOf(std::uint64_t at) {
    return static_cast<std::size_t>(at & ((std::uint64_t{1} << kOffsetBits) - 1));
  }
  std::string_view LineBytes(int i) const;
  void Store(std::u16string_view line);

  std::vector<std::string> pieces_;
  std::vector<std::uint64_t> starts_;
  std::u16string line_;
  bool loneSurrogate_ = false;
};
