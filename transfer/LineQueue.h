// The output buffer t_Mem: queued lines kept as the bytes of the file that
// will be saved, each line followed by CR LF, in blocks of whole lines. A
// line is built straight into its block (numbers formatted in place, texts
// encoded once), so queueing a line allocates nothing and a save writes the
// blocks as they are.
//
// The bytes are in the encoding of the save: UTF-8, or the ANSI code page.
// Neither can hold every text (a lone surrogate, a character the code page
// lacks); such a line's text is also kept as it was queued, so that every
// line reads back exactly.
//
// While the queue streams to a file, full blocks go into that file (the
// new file of an atomic replacement) instead of piling up in memory; they
// are read back from it when asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

class TLineQueue {
 public:
  enum class Encoding { Utf8, Ansi };

  // Number of queued lines.
  int Count() const { return static_cast<int>(starts_.size()); }
  // The array length of the buffer: 0 when empty, else the count rounded up
  // to whole blocks of 1000.
  std::size_t Length() const;
  // Line i without its line end, as it was queued.
  std::u16string operator[](int i) const;

  // The encoding of the bytes; it changes only while nothing is queued.
  void UseEncoding(Encoding e);
  Encoding GetEncoding() const { return enc_; }

  void Append(std::u16string_view line);

  // Builds a line in UTF-16: Begin() returns an empty line to append the
  // line's characters to, End() queues it.
  std::u16string& Begin();
  void End();

  // Builds a line in place: Open() returns the bytes to append the line's
  // ASCII characters to, AppendText() adds text in the queue's encoding,
  // Close() ends the line.
  std::string& Open();
  void AppendText(std::u16string_view text);
  void Close();

  // Drops the lines from index count on; a count at or past Count() keeps all.
  void Truncate(int count);

  // Every queued line, each followed by CR LF.
  std::u16string Text() const;

  // The blocks held in memory, each of whole lines with their line ends.
  int PieceCount() const { return static_cast<int>(blocks_.size()); }
  std::string_view Piece(int k) const { return blocks_[static_cast<std::size_t>(k)]; }

  // Queued bytes in order from position at on, which is advanced; an empty
  // result at the end or when streamed bytes cannot be read back.
  std::string_view Chunk(std::uint64_t& at, std::string& scratch) const;

  // From now on full blocks go into a new file beside path, after head.
  // False, with the reason in error, when that file cannot be made; the
  // queue then keeps everything in memory.
  bool StreamTo(std::u16string_view path, std::string_view head, std::string& error);
  // True while streaming into the new file for path.
  bool StreamsTo(std::u16string_view path) const;
  // Writes the rest and puts the new file in place of its path. The lines
  // stay queued either way; after success the streamed ones are read back
  // from the saved file.
  platform::WriteResult CommitStream(platform::OnWriteFailure onFailure);

  // Empties the queue; a file being streamed into is removed.
  void Clear();

 private:
  static constexpr std::size_t kBlockBytes = std::size_t{4} << 20;

  std::uint64_t Total() const {
    return blocks_.empty() ? spilled_ : blockStart_.back() + blocks_.back().size();
  }
  std::size_t BlockOf(std::uint64_t at) const;
  void NewBlock();
  // Everything before at is streamed; memory starts empty from there, in
  // the last block's buffer.
  void RestartAt(std::uint64_t at);
  // Bytes [from, to) of the queue appended to out.
  void CopyBytes(std::uint64_t from, std::uint64_t to, std::string& out) const;
  bool ReadSpilled(std::uint64_t at, std::size_t n, char* out) const;
  // Brings streamed bytes back into memory and ends the stream.
  void Recall();
  void Decode(std::string_view bytes, std::u16string& out) const;
  void MarkInexact(std::u16string_view text);

  Encoding enc_ = Encoding::Utf8;
  // Blocks in memory, the last one open; blockStart_[k] is block k's
  // position in the queue's bytes.
  std::vector<std::string> blocks_;
  std::vector<std::uint64_t> blockStart_;
  // Bytes before the first block in memory: in the stream file, or in the
  // file saved from it (sealed_).
  std::uint64_t spilled_ = 0;
  platform::AtomicFile stream_;
  std::size_t head_ = 0;
  bool sealed_ = false;
  std::u16string sealedPath_;
  // Each line's first byte. A deque, since a vector's growth holds the old
  // and the new array at once: for millions of lines, more than the rest of
  // the queue that is still in memory.
  std::deque<std::uint64_t> starts_;
  // Lines whose bytes do not read back as queued, with their texts.
  std::vector<std::pair<int, std::u16string>> exact_;
  // The open line: inexact from its text on; textEnd_ is where the bytes
  // after the last text start.
  bool inexact_ = false;
  std::size_t textEnd_ = 0;
  std::u16string line_;
};
