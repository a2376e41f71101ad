#include "transfer/LineTokens.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/Numbers.h"
#include "common/ShortDecimal.h"
#include "platform/AsciiRun.h"
#include "platform/TextBytes.h"

namespace {

// Blank, tab, double quote and equals sign: the only bytes the splitting
// treats specially. None of them is ever part of a longer character.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> t{};
  for (const char c : {'\t', ' ', '"', '='}) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

inline bool IsSpecial(unsigned char c) { return kSpecial[c]; }

bool IsAscii(std::string_view s) {
  return platform::AsciiRun(reinterpret_cast<const unsigned char*>(s.data()), s.size()) == s.size();
}

std::uint64_t WordHeadOf(std::string_view w) {
  std::uint64_t head = 0;
  const std::size_t n = std::min<std::size_t>(w.size(), 8);
  for (std::size_t k = n; k-- > 0;) head = head << 8 | static_cast<unsigned char>(w[k]);
  return head;
}

}  // namespace

void TLineTokens::SplitMarked(std::string_view line, std::uint64_t seps, std::uint64_t quotes,
                              bool ascii, const char* readable) {
  joinedAt_ = -1;
  written_ = 0;
  readable_ = readable;
  const char* const b = line.data();
  const std::size_t len = line.size();
  // The first double quote or equals sign takes the rest of the line.
  const std::size_t quote = quotes != 0 ? static_cast<std::size_t>(std::countr_zero(quotes)) : len;
  int n = 0;
  std::size_t start = 0;
  // Token 0 kept aside as well: read back from the array, just written, it
  // would wait for the stores.
  const char* wordAt = b;
  std::size_t wordSize = 0;
  const auto put = [&](const char* at, std::size_t size) {
    tok_[static_cast<std::size_t>(n)] = std::string_view(at, size);
    wordAt = n == 0 ? at : wordAt;
    wordSize = n == 0 ? size : wordSize;
    ++n;
  };
  // Each blank or tab ends the token before it, if there is one.
  for (std::uint64_t m = seps & ((quotes & (0 - quotes)) - 1); m != 0; m &= m - 1) {
    const auto at = static_cast<std::size_t>(std::countr_zero(m));
    if (at > start) put(b + start, at - start);
    start = at + 1;
  }
  const bool open = start < quote;
  if (quote == len) {
    // The open token, or the empty one that a blank at the end opens.
    put(b + start, len - start);
  } else if (b[quote] == '=') {
    // It stays in the token.
    const std::size_t from = open ? start : quote;
    put(b + from, len - from);
  } else if (!open) {
    // The quote is dropped.
    put(b + quote + 1, len - quote - 1);
  } else {
    joined_.assign(b + start, quote - start);
    cut_ = joined_.size();
    joined_.append(b + quote + 1, len - quote - 1);
    joinedAt_ = n;
    put(joined_.data(), joined_.size());
  }
  n_ = n;
  if (!ascii || joinedAt_ == 0) {
    MakeWord();
    return;
  }
  word_ = std::string_view(wordAt, wordSize);
  if (std::endian::native == std::endian::little && readable - wordAt >= 8) {
    std::memcpy(&wordHead_, wordAt, 8);
    if (wordSize < 8) wordHead_ &= (std::uint64_t{1} << (8 * wordSize)) - 1;
  } else {
    wordHead_ = WordHeadOf(word_);
  }
}

void TLineTokens::Split(std::string_view line, const char* readable) {
  n_ = 0;
  joinedAt_ = -1;
  written_ = 0;
  readable_ = readable != nullptr ? readable : line.data() + line.size();
  const std::size_t len = line.size();
  const auto* b = reinterpret_cast<const unsigned char*>(line.data());
  std::size_t start = 0;
  bool open = false;  // the current token holds at least one byte
  std::size_t i = 0;
  const auto put = [this](std::string_view token) { tok_[static_cast<std::size_t>(n_++)] = token; };
  while (i < len) {
    const unsigned char c = b[i];
    if (!IsSpecial(c)) {
      if (!open) {
        start = i;
        open = true;
      }
      ++i;
      while (i < len && !IsSpecial(b[i])) ++i;
      continue;
    }
    if (c == ' ' || c == '\t') {
      if (open) {
        put(line.substr(start, i - start));
        open = false;
        if (n_ == kMaxTokens) break;
      }
      ++i;
      continue;
    }
    if (c == '"') {
      // Dropped; the rest of the line joins the current token.
      if (!open) {
        put(line.substr(i + 1));
      } else {
        joined_.assign(line.substr(start, i - start));
        cut_ = joined_.size();
        joined_.append(line.substr(i + 1));
        joinedAt_ = n_;
        put(joined_);
      }
    } else {  // '=' stays in the token and opens the quoted part
      if (!open) start = i;
      put(line.substr(start));
    }
    open = false;
    i = len + 1;  // the line is used up
    break;
  }
  if (i == len) put(open ? line.substr(start) : std::string_view());
  MakeWord();
}

void TLineTokens::MakeWord() {
  word_ = tok_[0];
  if (!IsAscii(word_)) {
    wordText_.clear();
    AppendText(0, 0, wordText_);
    wordBytes_.resize(wordText_.size());
    for (std::size_t k = 0; k < wordText_.size(); ++k) {
      const char16_t c = wordText_[k];
      wordBytes_[k] = c < 0x80 ? static_cast<char>(c) : '\x80';
    }
    word_ = wordBytes_;
  }
  wordHead_ = WordHeadOf(word_);
}

double TLineTokens::FloatElse(int k) const {
  short_decimal::TParts p;
  // Where the sixteen-byte way cannot look, the byte-by-byte way notes.
  // A short decimal has 15 digits, a sign and a point at most.
  if (noteWritten_ && k < 64 && k != joinedAt_ && Bytes(k).size() <= 17 &&
      short_decimal::ReadParts(Bytes(k), p)) {
    if (short_decimal::WritesBack(Bytes(k), p)) written_ |= std::uint64_t{1} << k;
    return short_decimal::Value(p.m, p.frac, p.negative);
  }
  return TextToFloat(Bytes(k));
}

int TLineTokens::IntElse(int k) const { return TextToInt(Bytes(k)); }

std::string_view TLineTokens::WrittenRun(int from, int count) const {
  if (count <= 0 || from < 0 || from + count > std::min(n_, 64)) return {};
  const std::uint64_t run = (count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1)
                            << from;
  if ((written_ & run) != run) return {};
  for (int k = from + 1; k < from + count; ++k) {
    const std::string_view prev = Bytes(k - 1);
    const char* const gap = prev.data() + prev.size();
    if (Bytes(k).data() != gap + 1 || *gap != ' ') return {};
  }
  const std::string_view last = Bytes(from + count - 1);
  const char* const begin = Bytes(from).data();
  return std::string_view(begin, static_cast<std::size_t>(last.data() + last.size() - begin));
}

void TLineTokens::AppendText(int k, std::size_t from, std::u16string& out) const {
  const std::string_view bytes = Bytes(k);
  if (from <= bytes.size() && IsAscii(bytes.substr(0, from))) {
    // The usual case: the skipped characters are bytes of their own.
    if (k == joinedAt_ && from < cut_) {
      platform::DecodeReadable(bytes.substr(from, cut_ - from), enc_, out);
      platform::DecodeReadable(bytes.substr(cut_), enc_, out);
    } else {
      platform::DecodeReadable(bytes.substr(from), enc_, out);
    }
    return;
  }
  const std::size_t base = out.size();
  if (k == joinedAt_) {
    platform::DecodeReadable(bytes.substr(0, cut_), enc_, out);
    platform::DecodeReadable(bytes.substr(cut_), enc_, out);
  } else {
    platform::DecodeReadable(bytes, enc_, out);
  }
  out.erase(base, std::min(from, out.size() - base));
}
