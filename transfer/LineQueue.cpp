/*
 * Builds lines as encoded bytes at the end of the last block and reads them back by start offset,
 * wherever the bytes now lie. Offsets count from the queue's first byte: those below
 * bytes_.Spilled() are in the stream file or, after a commit, in the saved file, the rest in
 * memory. A line goes through Open, AppendText and Close in that order, one line at a time, since
 * lineInexact_ and textEnd_ describe just the open one. Lines whose bytes would not decode back
 * also keep their text in inexact_.
 */
#include "transfer/LineQueue.h"

#include <algorithm>

std::size_t TLineQueue::Length() const {
  const std::size_t n = starts_.Size();
  // Rounds up by integer division: 1 and 1000 lines give 1000, 1001 give 2000, and 0 stays 0.
  return (n + 999) / 1000 * 1000;
}

bool TLineQueue::ReadSpilled(std::uint64_t at, std::size_t n, char* out) const {
  if (stream_.IsOpen()) return stream_.ReadAt(at, n, out);
  return saved_.ReadAt(at, n, out);
}

void TLineQueue::CopyBytes(std::uint64_t from, std::uint64_t to, std::string& out) const {
  if (from < bytes_.Spilled()) {
    const auto n = static_cast<std::size_t>(std::min(to, bytes_.Spilled()) - from);
    const std::size_t old = out.size();
    out.resize(old + n);
    if (!ReadSpilled(from, n, out.data() + old)) {
      // A failed read takes back the room made for it, so out is left as it came.
      out.resize(old);
      return;
    }
    from += n;
  }
  bytes_.CopyTo(from, to, out);
}

std::u16string TLineQueue::operator[](int i) const {
  if (const std::u16string* text = inexact_.Find(i)) return *text;
  const auto k = static_cast<std::size_t>(i);
  const std::uint64_t next = k + 1 < starts_.Size() ? starts_[k + 1] : bytes_.Total();
  std::string bytes;
  // The 2 is the CR LF: with "AB" queued first, the next line starts at 4 and bytes [0, 2) are
  // decoded.
  CopyBytes(starts_[k], next - 2, bytes);
  std::u16string line;
  saveenc::Decode(enc_, bytes, line);
  return line;
}

std::string& TLineQueue::Open() {
  if (bytes_.Full()) {
    if (stream_.IsOpen() && bytes_.Count() > 0) {
      // The full blocks go to the file; the last buffer is kept for reuse.
      for (int k = 0; k < bytes_.Count(); ++k) stream_.Write(bytes_.Block(k));
      bytes_.SpillTo(bytes_.Total());
    } else {
      bytes_.AddBlock();
    }
  }
  std::string& b = bytes_.Last();
  starts_.Push(bytes_.LastStart() + b.size());
  lineInexact_ = false;
  textEnd_ = b.size();
  return b;
}

void TLineQueue::MarkInexact(std::u16string_view text) {
  if (!lineInexact_) {
    lineInexact_ = true;
    const std::string& b = bytes_.Last();
    const auto lineStart =
        static_cast<std::size_t>(starts_[starts_.Size() - 1] - bytes_.LastStart());
    std::u16string line;
    // Everything before the failing text did read back, so the line's bytes up to textEnd_ supply
    // the start of the kept text.
    saveenc::Decode(enc_, std::string_view(b).substr(lineStart, textEnd_ - lineStart), line);
    line.append(text);
    inexact_.Add(Count() - 1, std::move(line));
  } else {
    inexact_.Last().append(text);
  }
}

void TLineQueue::AppendText(std::u16string_view text) {
  std::string& b = bytes_.Last();
  // Bytes put straight into the block since the last text must join the kept text before this one,
  // or the characters would change order.
  if (lineInexact_) saveenc::Decode(enc_, std::string_view(b).substr(textEnd_), inexact_.Last());
  const std::size_t at = b.size();
  const bool exact = saveenc::Encode(enc_, text, b);
  if (lineInexact_ || !exact) {
    textEnd_ = at;
    MarkInexact(text);
  }
  textEnd_ = b.size();
}

void TLineQueue::CloseInexact() {
  saveenc::Decode(enc_, std::string_view(bytes_.Last()).substr(textEnd_), inexact_.Last());
}

void TLineQueue::Append(std::u16string_view line) {
  Open();
  AppendText(line);
  Close();
}

std::u16string& TLineQueue::Begin() {
  line_.clear();
  return line_;
}

void TLineQueue::End() { Append(line_); }

void TLineQueue::Truncate(int count) {
  const auto k = static_cast<std::size_t>(count < 0 ? 0 : count);
  if (k >= starts_.Size()) return;
  const std::uint64_t at = starts_[k];
  starts_.Truncate(k);
  inexact_.DropFrom(count);
  // The saved file itself is not cut; its bytes come back to memory first.
  if (at < bytes_.Spilled() && saved_.IsSet()) Recall();
  if (at < bytes_.Spilled()) {
    stream_.Truncate(at);
    bytes_.SpillTo(at);
    return;
  }
  bytes_.Truncate(at);
}

std::u16string TLineQueue::Text() const {
  // All bytes at once, then line by line for the lines kept as texts.
  std::string bytes;
  std::string scratch;
  std::uint64_t at = 0;
  for (std::string_view c = Chunk(at, scratch); !c.empty(); c = Chunk(at, scratch)) bytes.append(c);
  std::u16string text;
  auto inexact = inexact_.begin();
  for (std::size_t i = 0; i < starts_.Size(); ++i) {
    const std::uint64_t next = i + 1 < starts_.Size() ? starts_[i + 1] : bytes_.Total();
    if (inexact != inexact_.end() && inexact->first == static_cast<int>(i)) {
      text.append(inexact->second);
      ++inexact;
    } else if (next - 2 <= bytes.size()) {
      const std::uint64_t start = starts_[i];
      saveenc::Decode(enc_,
                      std::string_view(bytes).substr(static_cast<std::size_t>(start),
                                                     static_cast<std::size_t>(next - 2 - start)),
                      text);
    }
    // A line whose bytes could not be read still gets its line end, so the number of lines holds.
    text.append(u"\r\n");
  }
  return text;
}

std::string_view TLineQueue::Chunk(std::uint64_t& at, std::string& scratch) const {
  if (at >= bytes_.Total()) return {};
  if (at < bytes_.Spilled()) {
    const auto n = static_cast<std::size_t>(
        std::min<std::uint64_t>(bytes_.Spilled() - at, TByteBlocks::kBlockBytes));
    scratch.resize(n);
    if (!ReadSpilled(at, n, scratch.data())) return {};
    at += n;
    // This view points into scratch and lasts until the next call that reuses it.
    return scratch;
  }
  const std::string_view piece = bytes_.From(at);
  at += piece.size();
  return piece;
}

void TLineQueue::Recall() {
  if (bytes_.Spilled() > 0) {
    std::string bytes(static_cast<std::size_t>(bytes_.Spilled()), '\0');
    (void)ReadSpilled(0, bytes.size(), bytes.data());
    bytes_.Unspill(std::move(bytes));
  }
  saved_.Clear();
  stream_.Discard();
}

bool TLineQueue::StreamTo(std::u16string_view path, std::string_view head, std::string& error) {
  // The stream has to hold the queue from its first byte, so what an earlier save left on disk
  // returns to memory before the new file is opened.
  Recall();
  return stream_.Open(path, head, error);
}

bool TLineQueue::StreamsTo(std::u16string_view path) const {
  return stream_.IsOpen() && stream_.Target() == path;
}

platform::WriteResult TLineQueue::CommitStream(platform::OnWriteFailure onFailure) {
  for (int k = 0; k < bytes_.Count(); ++k) stream_.Write(bytes_.Block(k));
  // Path and head are taken before Commit, so they are there for saved_ whatever Commit does to
  // the stream.
  const std::u16string path = stream_.Target();
  const std::size_t head = stream_.Head();
  const platform::WriteResult r = stream_.Commit(onFailure);
  if (r.ok) {
    // The blocks in memory stay there; the spilled ones are in the file.
    if (bytes_.Spilled() > 0) saved_.Set(path, head);
  } else {
    // The spilled lines went with the new file.
    Clear();
  }
  return r;
}

void TLineQueue::Clear() {
  stream_.Discard();
  saved_.Clear();
  bytes_.Clear();
  starts_.Clear();
  inexact_.Clear();
  // Swapping with an empty string gives up the storage, which clear() could keep.
  std::u16string().swap(line_);
  lineInexact_ = false;
  textEnd_ = 0;
}
