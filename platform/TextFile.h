// Text files as the transfer and settings files use them: the encoding is
// taken from a byte-order mark, lines end at CR LF, CR or LF, and saved lines
// each end with CR LF.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct TextLoadResult {
  bool ok = false;
  TextEncoding encoding = TextEncoding::Ansi;
  std::string error;   // why loading failed, for tools that report it
  std::string reason;  // the same in the system's words alone, without the file's name
};

// Reads the whole file and decodes it by its byte-order mark (the mark is not
// part of the text); without a mark the ANSI code page decodes it. Bad bytes
// become U+FFFD. `text` is replaced.
TextLoadResult LoadTextFile(const std::u16string& path, std::u16string& text);

// The encoding that the byte-order mark at the start of bytes names.
TextEncoding EncodingOf(std::string_view bytes);

// Decodes raw file bytes as LoadTextFile does.
TextEncoding DecodeText(std::string_view bytes, std::u16string& text);

// Reads the whole file without decoding it; `bytes` is replaced. The result
// and its encoding are those of LoadTextFile.
TextLoadResult LoadFileBytes(const std::u16string& path, std::string& bytes);

// Decodes bytes as DecodeText does, but a block of whole lines at a time, so
// that the text of a large file never exists at once in UTF-16: fn receives
// pieces whose concatenation is DecodeText's text, each but the last ending
// with a line break (never between the CR and LF of one). Returns the
// encoding.
TextEncoding ForEachTextBlock(std::string_view bytes,
                              const std::function<void(std::u16string_view)>& fn);

// Calls fn(std::u16string_view line) for every line of text; a line break at
// the very end adds no empty line.
template <class Fn>
void ForEachLine(std::u16string_view text, Fn&& fn) {
  std::size_t start = 0;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      fn(text.substr(start, i - start));
      i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? std::size_t{2} : std::size_t{1};
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) fn(text.substr(start));
}

// The same for bytes in which CR and LF are always line breaks (ASCII-based
// encodings): fn(std::string_view line). Breaks are found with memchr, LF
// first and then any lone CR before it.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const auto* lf =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* const stop = lf != nullptr ? lf : end;
    bool crLf = false;
    while (p < stop) {
      const auto* cr =
          static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)));
      if (cr == nullptr) break;
      fn(std::string_view(p, static_cast<std::size_t>(cr - p)));
      p = cr + 1;
      if (p == lf) {
        crLf = true;
        break;
      }
    }
    if (crLf) {
      p = lf + 1;
    } else if (lf != nullptr) {
      fn(std::string_view(p, static_cast<std::size_t>(lf - p)));
      p = lf + 1;
    } else {
      if (p < end) fn(std::string_view(p, static_cast<std::size_t>(end - p)));
      p = end;
    }
  }
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// A file name in single quotes for a message, in UTF-8: never throws,
// whatever characters the name holds.
std::string Quoted(const std::u16string& path);

// Encodes text for saving: UTF-8 with its byte-order mark, or the ANSI code
// page without one (characters it lacks become its default character).
// `bytes` is appended to.
enum class SaveEncoding { Ansi, Utf8Bom };
void EncodeText(std::u16string_view text, SaveEncoding enc, std::string& bytes);

// Joins the lines with CR LF after each one and encodes them.
std::string EncodeLines(const std::vector<std::u16string>& lines, SaveEncoding enc);

}  // namespace platform
