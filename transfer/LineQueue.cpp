#include "transfer/LineQueue.h"

#include <algorithm>

namespace {

// A new piece is started when a line would take the current one past this
// size; a longer line gets a piece of its own.
constexpr std::size_t kPieceBytes = std::size_t{4} << 20;

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Appends the pool form of the non-ASCII-free or mixed text; returns whether
// it met a lone surrogate.
bool AppendPoolForm(std::u16string_view s, std::string& out) {
  const std::size_t n = s.size();
  // The usual line is all ASCII: one byte per unit, copied in one pass that
  // the compiler can vectorise, and checked afterwards.
  const std::size_t base = out.size();
  out.resize(base + n);
  char* o = out.data() + base;
  char16_t seen = 0;
  for (std::size_t j = 0; j < n; ++j) {
    o[j] = static_cast<char>(s[j]);
    seen |= s[j];
  }
  if (seen < 0x80) return false;
  std::size_t k = 0;
  while (s[k] < 0x80) ++k;
  out.resize(base + k);
  bool lone = false;
  for (; k < n; ++k) {
    std::uint32_t c = s[k];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (IsHigh(s[k]) && k + 1 < n && IsLow(s[k + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[k + 1] - 0xDC00u);
      ++k;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      lone = true;
    }
    if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return lone;
}

}  // namespace

void TLineQueue::Decode(std::string_view bytes, std::u16string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  // Never more units than bytes; trimmed at the end.
  const std::size_t base = out.size();
  out.resize(base + bytes.size());
  char16_t* o = out.data() + base;
  while (p < end) {
    const unsigned b = *p;
    if (b < 0x80) {
      *o++ = static_cast<char16_t>(b);
      p += 1;
    } else if (b < 0xE0) {
      *o++ = static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
      p += 2;
    } else if (b < 0xF0) {
      *o++ = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
      p += 3;
    } else {
      const std::uint32_t c =
          (((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu)) -
          0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (c >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
      p += 4;
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

std::size_t TLineQueue::Length() const {
  const std::size_t n = starts_.size();
  return (n + 999) / 1000 * 1000;
}

std::string_view TLineQueue::LineBytes(int i) const {
  const auto k = static_cast<std::size_t>(i);
  const std::size_t piece = PieceOf(starts_[k]);
  const std::size_t start = OffsetOf(starts_[k]);
  const std::string& p = pieces_[piece];
  const bool nextHere = k + 1 < starts_.size() && PieceOf(starts_[k + 1]) == piece;
  const std::size_t next = nextHere ? OffsetOf(starts_[k + 1]) : p.size();
  return std::string_view(p).substr(start, next - start - 2);
}

std::u16string TLineQueue::operator[](int i) const {
  std::u16string line;
  Decode(LineBytes(i), line);
  return line;
}

void TLineQueue::Store(std::u16string_view line) {
  // A line never spans two pieces, so a piece is always whole lines.
  if (pieces_.empty() ||
      (pieces_.back().size() + line.size() * 3 + 2 > kPieceBytes && !pieces_.back().empty())) {
    pieces_.emplace_back();
    pieces_.back().reserve(std::max(kPieceBytes, line.size() * 3 + 2));
  }
  std::string& p = pieces_.back();
  starts_.push_back((static_cast<std::uint64_t>(pieces_.size() - 1) << kOffsetBits) | p.size());
  if (AppendPoolForm(line, p)) loneSurrogate_ = true;
  p.append("\r\n");
}

void TLineQueue::Append(std::u16string_view line) { Store(line); }

std::u16string& TLineQueue::Begin() {
  line_.clear();
  return line_;
}

void TLineQueue::End() { Store(line_); }

void TLineQueue::Truncate(int count) {
  const auto k = static_cast<std::size_t>(count < 0 ? 0 : count);
  if (k >= starts_.size()) return;
  const std::size_t piece = PieceOf(starts_[k]);
  pieces_.resize(piece + 1);
  pieces_[piece].resize(OffsetOf(starts_[k]));
  starts_.resize(k);
}

std::u16string TLineQueue::Text() const {
  std::u16string text;
  for (const std::string& p : pieces_) Decode(p, text);
  return text;
}

void TLineQueue::Clear() {
  // Emptying releases the memory too: a stopped re-emission of a large
  // drawing should not keep hundreds of megabytes alive.
  std::vector<std::string>().swap(pieces_);
  std::vector<std::uint64_t>().swap(starts_);
  std::u16string().swap(line_);
  loneSurrogate_ = false;
}
