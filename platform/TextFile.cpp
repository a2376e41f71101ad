#include "platform/TextFile.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/AnsiCodePage.h"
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

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// For messages: never throws, whatever the name holds.
std::string Quoted(const std::u16string& path) {
  std::string text = "'";
  Utf8Encode(path, text);
  return text + "'";
}

}  // namespace

TextEncoding DecodeText(std::string_view bytes, std::u16string& text) {
  text.clear();
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    Utf8Decode(bytes.substr(3), text);
    return TextEncoding::Utf8;
  }
  if (StartsWith(bytes, "\xFF\xFE")) {
    Utf16Decode(bytes.substr(2), false, text);
    return TextEncoding::Utf16LE;
  }
  if (StartsWith(bytes, "\xFE\xFF")) {
    Utf16Decode(bytes.substr(2), true, text);
    return TextEncoding::Utf16BE;
  }
  text.reserve(bytes.size());
  AnsiDecode(bytes, text);
  return TextEncoding::Ansi;
}

TextLoadResult LoadTextFile(const std::u16string& path, std::u16string& text) {
  TextLoadResult result;
  text.clear();
  if (path.empty()) {
    result.error = "empty file name";
    return result;
  }
  const std::filesystem::path fsPath = ToFsPath(path);
  std::error_code ec;
  if (std::filesystem::is_directory(fsPath, ec)) {
    result.error = "cannot read " + Quoted(path) + ": it is a folder";
    return result;
  }
  errno = 0;
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) {
    const int err = errno;
    result.error =
        "cannot open " + Quoted(path) + ": " + (err != 0 ? ErrnoText(err) : "open failed");
    return result;
  }
  std::string bytes;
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
    result.error =
        "cannot read " + Quoted(path) + ": " + (err != 0 ? ErrnoText(err) : "read failed");
    return result;
  }
  result.encoding = DecodeText(bytes, text);
  result.ok = true;
  return result;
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
