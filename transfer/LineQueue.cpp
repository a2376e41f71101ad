#include "transfer/LineQueue.h"

#include <algorithm>
#include <fstream>

#include "platform/AnsiCodePage.h"
#include "platform/AsciiRun.h"
#include "platform/Utf8.h"

namespace {

// Room past a full block for the line that crosses its end, so that the
// block is not reallocated for it.
constexpr std::size_t kSlack = std::size_t{64} << 10;

bool HasLoneSurrogate(std::u16string_view s) {
  for (std::size_t k = 0; k < s.size(); ++k) {
    const char16_t c = s[k];
    if (c < 0xD800 || c > 0xDFFF) continue;
    if (c <= 0xDBFF && k + 1 < s.size() && s[k + 1] >= 0xDC00 && s[k + 1] <= 0xDFFF) {
      ++k;
      continue;
    }
    return true;
  }
  return false;
}

}  // namespace

std::size_t TLineQueue::Length() const {
  const std::size_t n = starts_.size();
  return (n + 999) / 1000 * 1000;
}

void TLineQueue::UseEncoding(Encoding e) {
  if (starts_.empty() && !stream_.IsOpen() && !sealed_) enc_ = e;
}

void TLineQueue::Decode(std::string_view bytes, std::u16string& out) const {
  if (enc_ == Encoding::Utf8) {
    platform::Utf8Decode(bytes, out);
  } else {
    platform::AnsiDecode(bytes, out);
  }
}

std::size_t TLineQueue::BlockOf(std::uint64_t at) const {
  const auto it = std::upper_bound(blockStart_.begin(), blockStart_.end(), at);
  return it == blockStart_.begin() ? 0 : static_cast<std::size_t>(it - blockStart_.begin()) - 1;
}

bool TLineQueue::ReadSpilled(std::uint64_t at, std::size_t n, char* out) const {
  if (stream_.IsOpen()) return stream_.ReadAt(head_ + at, n, out);
  if (!sealed_) return false;
  std::ifstream f(platform::ToFsPath(sealedPath_), std::ios::binary);
  f.seekg(static_cast<std::streamoff>(head_ + at));
  f.read(out, static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(f.gcount()) == n;
}

void TLineQueue::CopyBytes(std::uint64_t from, std::uint64_t to, std::string& out) const {
  while (from < to) {
    if (from < spilled_) {
      const auto n = static_cast<std::size_t>(std::min(to, spilled_) - from);
      const std::size_t old = out.size();
      out.resize(old + n);
      if (!ReadSpilled(from, n, out.data() + old)) {
        out.resize(old);
        return;
      }
      from += n;
      continue;
    }
    const std::size_t k = BlockOf(from);
    const auto off = static_cast<std::size_t>(from - blockStart_[k]);
    const std::size_t n = std::min(static_cast<std::size_t>(to - from), blocks_[k].size() - off);
    if (n == 0) return;
    out.append(blocks_[k], off, n);
    from += n;
  }
}

std::u16string TLineQueue::operator[](int i) const {
  const auto it = std::lower_bound(exact_.begin(), exact_.end(), i,
                                   [](const auto& e, int line) { return e.first < line; });
  if (it != exact_.end() && it->first == i) return it->second;
  const auto k = static_cast<std::size_t>(i);
  const std::uint64_t next = k + 1 < starts_.size() ? starts_[k + 1] : Total();
  std::string bytes;
  CopyBytes(starts_[k], next - 2, bytes);
  std::u16string line;
  Decode(bytes, line);
  return line;
}

void TLineQueue::RestartAt(std::uint64_t at) {
  spilled_ = at;
  std::string keep = std::move(blocks_.back());
  keep.clear();
  blocks_.clear();
  blockStart_.clear();
  blocks_.push_back(std::move(keep));
  blockStart_.push_back(at);
}

void TLineQueue::NewBlock() {
  if (stream_.IsOpen() && !blocks_.empty()) {
    // The full blocks go to the file; the last buffer is kept for reuse.
    for (const std::string& b : blocks_) stream_.Write(b);
    RestartAt(Total());
    return;
  }
  const std::uint64_t start = Total();
  blocks_.emplace_back();
  blocks_.back().reserve(kBlockBytes + kSlack);
  blockStart_.push_back(start);
}

std::string& TLineQueue::Open() {
  if (blocks_.empty() || blocks_.back().size() >= kBlockBytes) NewBlock();
  std::string& b = blocks_.back();
  starts_.push_back(blockStart_.back() + b.size());
  inexact_ = false;
  textEnd_ = b.size();
  return b;
}

void TLineQueue::MarkInexact(std::u16string_view text) {
  std::string& b = blocks_.back();
  if (!inexact_) {
    inexact_ = true;
    const auto lineStart = static_cast<std::size_t>(starts_.back() - blockStart_.back());
    std::u16string line;
    Decode(std::string_view(b).substr(lineStart, textEnd_ - lineStart), line);
    line.append(text);
    exact_.emplace_back(Count() - 1, std::move(line));
  } else {
    exact_.back().second.append(text);
  }
}

void TLineQueue::AppendText(std::u16string_view text) {
  std::string& b = blocks_.back();
  if (inexact_) Decode(std::string_view(b).substr(textEnd_), exact_.back().second);
  const std::size_t at = b.size();
  bool exact = true;
  if (enc_ == Encoding::Utf8) {
    platform::Utf8Encode(text, b);
    exact = !HasLoneSurrogate(text);
  } else {
    platform::AnsiEncode(text, b);
    // Plain ASCII is its own encoding; anything else must decode back.
    if (platform::AsciiRun16(text.data(), text.size()) != text.size()) {
      std::u16string back;
      platform::AnsiDecode(std::string_view(b).substr(at), back);
      exact = back == text;
    }
  }
  if (inexact_ || !exact) {
    textEnd_ = at;
    MarkInexact(text);
  }
  textEnd_ = b.size();
}

void TLineQueue::Close() {
  std::string& b = blocks_.back();
  if (inexact_) Decode(std::string_view(b).substr(textEnd_), exact_.back().second);
  b.append("\r\n");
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
  if (k >= starts_.size()) return;
  const std::uint64_t at = starts_[k];
  starts_.resize(k);
  while (!exact_.empty() && exact_.back().first >= count) exact_.pop_back();
  if (at < spilled_ && sealed_) Recall();
  if (at < spilled_) {
    stream_.Truncate(head_ + at);
    RestartAt(at);
    return;
  }
  const std::size_t b = BlockOf(at);
  blocks_.resize(b + 1);
  blockStart_.resize(b + 1);
  blocks_[b].resize(static_cast<std::size_t>(at - blockStart_[b]));
}

std::u16string TLineQueue::Text() const {
  // All bytes at once, then line by line for the lines kept as texts.
  std::string bytes;
  std::string scratch;
  std::uint64_t at = 0;
  for (std::string_view c = Chunk(at, scratch); !c.empty(); c = Chunk(at, scratch)) bytes.append(c);
  std::u16string text;
  auto exact = exact_.begin();
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    const std::uint64_t next = i + 1 < starts_.size() ? starts_[i + 1] : Total();
    if (exact != exact_.end() && exact->first == static_cast<int>(i)) {
      text.append(exact->second);
      ++exact;
    } else if (next - 2 <= bytes.size()) {
      Decode(std::string_view(bytes).substr(static_cast<std::size_t>(starts_[i]),
                                            static_cast<std::size_t>(next - 2 - starts_[i])),
             text);
    }
    text.append(u"\r\n");
  }
  return text;
}

std::string_view TLineQueue::Chunk(std::uint64_t& at, std::string& scratch) const {
  if (at >= Total()) return {};
  if (at < spilled_) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(spilled_ - at, kBlockBytes));
    scratch.resize(n);
    if (!ReadSpilled(at, n, scratch.data())) return {};
    at += n;
    return scratch;
  }
  const std::size_t k = BlockOf(at);
  const std::string_view piece =
      std::string_view(blocks_[k]).substr(static_cast<std::size_t>(at - blockStart_[k]));
  at += piece.size();
  return piece;
}

void TLineQueue::Recall() {
  if (spilled_ > 0) {
    std::string bytes(static_cast<std::size_t>(spilled_), '\0');
    (void)ReadSpilled(0, bytes.size(), bytes.data());
    blocks_.insert(blocks_.begin(), std::move(bytes));
    blockStart_.insert(blockStart_.begin(), 0);
  }
  spilled_ = 0;
  sealed_ = false;
  sealedPath_.clear();
  stream_.Discard();
}

bool TLineQueue::StreamTo(std::u16string_view path, std::string_view head, std::string& error) {
  Recall();
  const platform::WriteResult r = stream_.Open(path);
  if (!r.ok) {
    error = r.error;
    return false;
  }
  head_ = head.size();
  stream_.Write(head);
  return true;
}

bool TLineQueue::StreamsTo(std::u16string_view path) const {
  return stream_.IsOpen() && stream_.Target() == path;
}

platform::WriteResult TLineQueue::CommitStream(platform::OnWriteFailure onFailure) {
  for (const std::string& b : blocks_) stream_.Write(b);
  const std::u16string path = stream_.Target();
  const platform::WriteResult r = stream_.Commit(onFailure);
  if (r.ok) {
    // The blocks in memory stay there; the streamed ones are in the file.
    sealed_ = spilled_ > 0;
    sealedPath_ = path;
  } else {
    // The streamed lines went with the new file.
    Clear();
  }
  return r;
}

void TLineQueue::Clear() {
  stream_.Discard();
  // Emptying releases the memory too: a stopped re-emission of a large
  // drawing should not keep hundreds of megabytes alive.
  std::vector<std::string>().swap(blocks_);
  std::vector<std::uint64_t>().swap(blockStart_);
  std::deque<std::uint64_t>().swap(starts_);
  std::vector<std::pair<int, std::u16string>>().swap(exact_);
  std::u16string().swap(line_);
  spilled_ = 0;
  head_ = 0;
  sealed_ = false;
  sealedPath_.clear();
  inexact_ = false;
  textEnd_ = 0;
}
