// One line of a transfer file split into tokens, straight from its bytes.
// Numbers are read from the bytes; only the tokens that are text are decoded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TextFile.h"

class TLineTokens {
 public:
  static constexpr int kMaxTokens = 400;

  // `enc` names the form of the bytes (see platform::ReadableBytes).
  explicit TLineTokens(platform::TextEncoding enc) : enc_(enc) {}

  // Splits one line: blanks and tabs separate tokens; a double quote is
  // dropped and an equals sign kept, and either makes the rest of the line
  // part of the current token. A blank after the last token opens one more,
  // empty token, which counts. Past kMaxTokens the rest is dropped.
  void Split(std::string_view line);

  // The usual line, plain decimals (see short_decimal::Read) each after a
  // single blank or tab, split as Split would and read in the same pass.
  // False for any other line, which Split then takes.
  bool SplitPlainNumbers(std::string_view line);

  int Count() const { return n_; }

  // Token 0 for matching command words: one byte per character, ASCII as
  // itself and any other character as the byte 0x80, so that positions and
  // comparisons are those of the decoded text.
  std::string_view Word() const { return word_; }

  double Float(int k) const;
  int Int(int k) const;

  // Appends the text of token k from its character `from` on.
  void AppendText(int k, std::size_t from, std::u16string& out) const;
  void AssignText(int k, std::size_t from, std::u16string& out) const {
    out.clear();
    AppendText(k, from, out);
  }

 private:
  // Token k's value when SplitPlainNumbers read it.
  bool HasPlain(int k) const { return k < plainN_ && (plainRead_ >> k & 1u) != 0; }

  std::string_view Bytes(int k) const { return tok_[static_cast<std::size_t>(k)]; }
  void MakeWord();

  platform::TextEncoding enc_;
  std::array<std::string_view, kMaxTokens> tok_{};
  int n_ = 0;
  // What SplitPlainNumbers read: values of its first tokens, bit k set where
  // token k had 15 digits at most (longer ones take the general way).
  static constexpr int kPlainMax = 32;
  std::array<double, kPlainMax> plain_{};
  int plainN_ = 0;
  std::uint32_t plainRead_ = 0;
  // The token a double quote cut in two is joined here (only the last token
  // can be one); the two pieces are decoded apart, as the text would have
  // been, so no character forms across the dropped quote.
  std::string joined_;
  int joinedAt_ = -1;
  std::size_t cut_ = 0;
  std::string_view word_;
  std::string wordBytes_;  // Word() when token 0 is not all ASCII
  std::u16string wordText_;
};
