// One line of a transfer file split into tokens, straight from its bytes.
// Numbers are read from the bytes; only the tokens that are text are decoded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ShortDecimal.h"
#include "platform/TextFile.h"

class TLineTokens {
 public:
  static constexpr int kMaxTokens = 400;

  // `enc` names the form of the bytes (see platform::ReadableBytes).
  explicit TLineTokens(platform::TextEncoding enc) : enc_(enc) {}

  // Splits one line: blanks and tabs separate tokens; a double quote is
  // dropped and an equals sign kept, and either makes the rest of the line
  // part of the current token. A blank after the last token opens one more,
  // empty token, which counts. Past kMaxTokens the rest is dropped. Bytes up
  // to `readable` (the line's end when null) may be read past a token.
  void Split(std::string_view line, const char* readable = nullptr);

  // Split for a line of up to 64 bytes whose blanks and tabs are the bits of
  // `seps` and whose double quotes and equals signs those of `quotes` (bit k
  // for byte k, see line_scan::TMarks); `ascii` when no byte before the first
  // quote or equals sign is 0x80 or above.
  void SplitMarked(std::string_view line, std::uint64_t seps, std::uint64_t quotes, bool ascii,
                   const char* readable);

  int Count() const { return n_; }

  // Token 0 for matching command words: one byte per character, ASCII as
  // itself and any other character as the byte 0x80, so that positions and
  // comparisons are those of the decoded text.
  std::string_view Word() const { return word_; }
  // Word()'s first eight bytes, byte 0 lowest, zeros after its end.
  std::uint64_t WordHead() const { return wordHead_; }

  // Most numbers are short decimals, read where they lie (in line here, as
  // the rules read several of a line at once).
  [[gnu::always_inline]] double Float(int k) const {
    short_decimal::TParts p;
    if (InPlace(k, p)) {
      if (noteWritten_ && k < 64 && short_decimal::WritesBack(Bytes(k), p)) {
        written_ |= std::uint64_t{1} << k;
      }
      return short_decimal::Value(p.m, p.frac, p.negative);
    }
    return FloatElse(k);
  }
  int Int(int k) const {
    short_decimal::TParts p;
    // Nine digits cannot overflow.
    if (InPlace(k, p) && !p.point && p.digits <= 9) {
      const auto v = static_cast<int>(p.m);
      return p.negative ? -v : v;
    }
    return IntElse(k);
  }

  // From now on Float notes which tokens of the line are the very text that
  // FormatFloat writes for their values (see WrittenRun).
  void NoteWrittenForms(bool on) { noteWritten_ = on; }
  // Tokens [from, from + count), read with Float since the line was split
  // while notes were on, as one text when each is the text FormatFloat
  // writes for its value and one blank parts each from the next: the bytes
  // that writing their values again with blanks between gives. Empty
  // otherwise.
  std::string_view WrittenRun(int from, int count) const;

  // Appends the text of token k from its character `from` on.
  void AppendText(int k, std::size_t from, std::u16string& out) const;
  void AssignText(int k, std::size_t from, std::u16string& out) const {
    out.clear();
    AppendText(k, from, out);
  }

 private:
  std::string_view Bytes(int k) const { return tok_[static_cast<std::size_t>(k)]; }
  // Token k as a short decimal read where it lies, sixteen bytes at once;
  // false when it is none or the bytes past it may not be read.
  [[gnu::always_inline]] bool InPlace(int k, short_decimal::TParts& parts) const {
#ifdef TQ58_SSE2
    const std::string_view b = Bytes(k);
    return b.size() - 1 < 16 && k != joinedAt_ && readable_ - b.data() >= 16 &&
           short_decimal::ReadWindow(b.data(), b.size(), parts);
#else
    (void)k;
    (void)parts;
    return false;
#endif
  }
  double FloatElse(int k) const;
  int IntElse(int k) const;
  void MakeWord();

  platform::TextEncoding enc_;
  std::array<std::string_view, kMaxTokens> tok_{};
  int n_ = 0;
  const char* readable_ = nullptr;
  // The token a double quote cut in two is joined here (only the last token
  // can be one); the two pieces are decoded apart, as the text would have
  // been, so no character forms across the dropped quote.
  std::string joined_;
  int joinedAt_ = -1;
  std::size_t cut_ = 0;
  std::string_view word_;
  std::uint64_t wordHead_ = 0;
  bool noteWritten_ = false;
  // Bit k: token k, read since the split, is FormatFloat's text for its value.
  mutable std::uint64_t written_ = 0;
  std::string wordBytes_;  // Word() when token 0 is not all ASCII
  std::u16string wordText_;
};
