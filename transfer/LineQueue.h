// The output buffer t_Mem: queued lines kept as the bytes of the file that
// will be saved, each line followed by CR LF, in blocks of whole lines. A
// line is built straight into its block (numbers formatted in place, texts
// encoded once), so queueing a line allocates nothing and a save writes the
// blocks as they are.
//
// The queue puts together parts that each do one job: the encoding of texts
// (LineEncoding), the blocks in memory (ByteBlocks), where each line starts
// (LineStarts), the lines whose bytes do not read back as queued
// (InexactLines), the file that full blocks spill into while the queue
// streams to a file (SpillFile), and the saved file that they are read back
// from afterwards (SavedFile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "transfer/ByteBlocks.h"
#include "transfer/InexactLines.h"
#include "transfer/LineEncoding.h"
#include "transfer/LineStarts.h"
#include "transfer/SavedFile.h"
#include "transfer/SpillFile.h"

class TLineQueue {
 public:
  using Encoding = TSaveEncoding;

  // Number of queued lines.
  int Count() const { return static_cast<int>(starts_.Size()); }
  // The array length of the buffer: 0 when empty, else the count rounded up
  // to whole blocks of 1000.
  std::size_t Length() const;
  // Line i without its line end, as it was queued.
  std::u16string operator[](int i) const;

  // The encoding of the bytes; it changes only while nothing is queued.
  void UseEncoding(Encoding e) {
    if (starts_.Size() == 0 && !stream_.IsOpen() && !saved_.IsSet()) enc_ = e;
  }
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
  void Close() {
    if (lineInexact_) CloseInexact();
    bytes_.Last().append("\r\n");
  }

  // Drops the lines from index count on; a count at or past Count() keeps all.
  void Truncate(int count);

  // Every queued line, each followed by CR LF.
  std::u16string Text() const;

  // The blocks held in memory, each of whole lines with their line ends.
  int PieceCount() const { return bytes_.Count(); }
  std::string_view Piece(int k) const { return bytes_.Block(k); }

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
  // Bytes [from, to) of the queue appended to out, spilled ones included.
  void CopyBytes(std::uint64_t from, std::uint64_t to, std::string& out) const;
  bool ReadSpilled(std::uint64_t at, std::size_t n, char* out) const;
  // Brings spilled bytes back into memory and ends the stream.
  void Recall();
  void MarkInexact(std::u16string_view text);
  // The bytes after the open line's last text go into its text too.
  void CloseInexact();

  Encoding enc_ = Encoding::Utf8;
  TByteBlocks bytes_;
  TLineStarts starts_;
  TInexactLines inexact_;
  TSpillFile stream_;
  TSavedFile saved_;
  // The open line: inexact from its text on; textEnd_ is where the bytes
  // after the last text start.
  bool lineInexact_ = false;
  std::size_t textEnd_ = 0;
  std::u16string line_;
};
