#include "platform/TextFile.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <system_error>

#include "platform/AnsiCodePage.h"
#include "platform/FileBlocks.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.size() >= mark.size() && bytes.compare(0, mark.size(), mark) == 0;
}

void Utf16Decode(std::string_view bytes, bool bigEndian, std::u16string& text) {
  const std::size_t units = bytes.size() / 2;
  const bool odd = bytes.size() % 2 != 0;
  text.resize(units + (odd ? 1 : 0));
  const bool swap = bigEndian != (std::endian::native == std::endian::big);
  if (!swap) {
    std::memcpy(text.data(), bytes.data(), units * 2);
  } else {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t k = 0; k < units; ++k, p += 2) {
      text[k] = static_cast<char16_t>(bigEndian ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
    }
  }
  // Half a code unit cannot be decoded; it stays visible as a replacement.
  if (odd) text[units] = 0xFFFD;
}

// About this many bytes are decoded at a time: small enough to stay in the
// cache, large enough that a block costs nothing per line.
constexpr std::size_t kBlockBytes = 1 << 20;

// The end of the block that starts at `start`: just after a line break, so
// that no block ends inside a character (neither LF nor CR is ever part of a
// multi-byte character in CP932 or UTF-8) or between the CR and LF of one
// break. A line longer than a block makes a longer block.
std::size_t BlockEnd(std::string_view bytes, std::size_t start) {
  const std::size_t n = bytes.size();
  if (n - start <= kBlockBytes) return n;
  const std::size_t limit = start + kBlockBytes;
  const std::size_t lf = bytes.rfind('\n', limit - 1);
  if (lf != std::string_view::npos && lf >= start) return lf + 1;
  // No LF: a CR whose next byte is known (and, there being no LF, is not one).
  const std::size_t cr = bytes.rfind('\r', limit - 2);
  if (cr != std::string_view::npos && cr >= start) return cr + 1;
  const std::size_t next = bytes.find_first_of("\r\n", limit);
  if (next == std::string_view::npos) return n;
  return next + (bytes[next] == '\r' && next + 1 < n && bytes[next + 1] == '\n' ? 2 : 1);
}

std::string ErrnoText(int err) { return std::generic_category().message(err); }

}  // namespace

TextEncoding EncodingOf(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return TextEncoding::Utf8;
  if (StartsWith(bytes, "\xFF\xFE")) return TextEncoding::Utf16LE;
  if (StartsWith(bytes, "\xFE\xFF")) return TextEncoding::Utf16BE;
  return TextEncoding::Ansi;
}

std::string Quoted(const std::u16string& path) {
  std::string text = "'";
  Utf8Encode(path, text);
  return text + "'";
}

TextEncoding DecodeText(std::string_view bytes, std::u16string& text) {
  text.clear();
  const TextEncoding enc = EncodingOf(bytes);
  switch (enc) {
    case TextEncoding::Utf8:
      Utf8Decode(bytes.substr(3), text);
      break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
      Utf16Decode(bytes.substr(2), enc == TextEncoding::Utf16BE, text);
      break;
    case TextEncoding::Ansi:
      text.reserve(bytes.size());
      AnsiDecode(bytes, text);
      break;
  }
  return enc;
}

TextLoadResult LoadFileBytes(const std::u16string& path, std::string& bytes) {
  bytes.clear();
  std::ifstream in;
  TextLoadResult result = OpenForReading(path, in);
  if (!result.ok) return result;
  result.ok = false;
  errno = 0;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), size);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  // Files that report no size (pipes, /proc) or grew meanwhile: read the rest.
  if (in.good() || size <= 0) {
    in.clear();
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
      bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
  }
  if (in.bad()) {
    const int err = errno;
    result.reason = err != 0 ? ErrnoText(err) : "read failed";
    result.error = "cannot read " + Quoted(path) + ": " + result.reason;
    return result;
  }
  result.encoding = EncodingOf(bytes);
  result.ok = true;
  return result;
}

TextLoadResult LoadTextFile(const std::u16string& path, std::u16string& text) {
  text.clear();
  std::string bytes;
  TextLoadResult result = LoadFileBytes(path, bytes);
  if (result.ok) DecodeText(bytes, text);
  return result;
}

TextEncoding ForEachTextBlock(std::string_view bytes,
                              const std::function<void(std::u16string_view)>& fn) {
  const TextEncoding enc = EncodingOf(bytes);
  if (enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE) {
    // Rare in transfer files: decoded whole.
    std::u16string text;
    DecodeText(bytes, text);
    if (!text.empty()) fn(text);
    return enc;
  }
  if (enc == TextEncoding::Utf8) bytes.remove_prefix(3);
  std::u16string block;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = BlockEnd(bytes, start);
    block.clear();
    const std::string_view part = bytes.substr(start, end - start);
    if (enc == TextEncoding::Utf8) {
      Utf8Decode(part, block);
    } else {
      AnsiDecode(part, block);
    }
    fn(block);
    start = end;
  }
  return enc;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  std::size_t breaks = 0;
  for (const char16_t c : text) breaks += (c == u'\n' || c == u'\r');
  lines.reserve(breaks + 1);
  ForEachLine(text, [&lines](std::u16string_view line) { lines.push_back(line); });
  return lines;
}

void EncodeText(std::u16string_view text, SaveEncoding enc, std::string& bytes) {
  if (enc == SaveEncoding::Utf8Bom) {
    bytes.append("\xEF\xBB\xBF");
    Utf8Encode(text, bytes);
  } else {
    AnsiEncode(text, bytes);
  }
}

std::string EncodeLines(const std::vector<std::u16string>& lines, SaveEncoding enc) {
  std::size_t units = 0;
  for (const auto& line : lines) units += line.size();
  std::string bytes;
  // Exact for ASCII text, the usual case.
  bytes.reserve(units + 2 * lines.size() + 3);
  if (enc == SaveEncoding::Utf8Bom) bytes.append("\xEF\xBB\xBF");
  for (const auto& line : lines) {
    if (enc == SaveEncoding::Utf8Bom) {
      Utf8Encode(line, bytes);
    } else {
      AnsiEncode(line, bytes);
    }
    bytes.append("\r\n");
  }
  return bytes;
}

}  // namespace platform
