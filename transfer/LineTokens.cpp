#include "transfer/LineTokens.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

}  // namespace

bool TLineTokens::SplitPlainNumbers(std::string_view line) {
  const auto* b = reinterpret_cast<const unsigned char*>(line.data());
  const std::size_t len = line.size();
  std::size_t i = 0;
  int n = 0;
  std::uint32_t read = 0;
  while (true) {
    if (n == kPlainMax) return false;
    const std::size_t start = i;
    const bool negative = i < len && b[i] == '-';
    i += negative ? 1 : 0;
    std::uint64_t m = 0;
    const std::size_t intBegin = i;
    unsigned d;
    while (i < len && (d = b[i] - unsigned{'0'}) <= 9) {
      m = m * 10 + d;
      ++i;
    }
    std::size_t digits = i - intBegin;
    if (digits == 0) return false;
    std::size_t frac = 0;
    if (i < len && b[i] == '.') {
      const std::size_t fracBegin = ++i;
      while (i < len && (d = b[i] - unsigned{'0'}) <= 9) {
        m = m * 10 + d;
        ++i;
      }
      frac = i - fracBegin;
      if (frac == 0) return false;
      digits += frac;
    }
    tok_[static_cast<std::size_t>(n)] = line.substr(start, i - start);
    if (digits <= 15) {
      plain_[static_cast<std::size_t>(n)] = short_decimal::Value(m, frac, negative);
      read |= std::uint32_t{1} << n;
    }
    ++n;
    if (i == len) break;
    // One blank or tab, then the next number; anything else is no plain line.
    if ((b[i] != ' ' && b[i] != '\t') || ++i == len) return false;
  }
  n_ = n;
  plainN_ = n;
  plainRead_ = read;
  joinedAt_ = -1;
  word_ = tok_[0];
  return true;
}

void TLineTokens::Split(std::string_view line) {
  n_ = 0;
  plainN_ = 0;
  joinedAt_ = -1;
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
  if (IsAscii(word_)) return;
  wordText_.clear();
  AppendText(0, 0, wordText_);
  wordBytes_.resize(wordText_.size());
  for (std::size_t k = 0; k < wordText_.size(); ++k) {
    const char16_t c = wordText_[k];
    wordBytes_[k] = c < 0x80 ? static_cast<char>(c) : '\x80';
  }
  word_ = wordBytes_;
}

double TLineTokens::Float(int k) const {
  return HasPlain(k) ? plain_[static_cast<std::size_t>(k)] : TextToFloat(Bytes(k));
}

int TLineTokens::Int(int k) const { return TextToInt(Bytes(k)); }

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
