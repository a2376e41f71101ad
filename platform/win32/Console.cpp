#include "platform/Console.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/Utf8.h"

namespace platform {
namespace {

HANDLE HandleOf(std::FILE* stream) {
  const int fd = _fileno(stream);
  return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

TextSink SinkOf(std::FILE* stream) {
  DWORD mode = 0;
  const HANDLE h = HandleOf(stream);
  return h != INVALID_HANDLE_VALUE && ::GetConsoleMode(h, &mode) ? TextSink::Console
                                                                 : TextSink::Bytes;
}

bool WriteText(std::FILE* stream, std::string_view utf8) {
  if (SinkOf(stream) == TextSink::Bytes) {
    return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size() &&
           std::fflush(stream) == 0;
  }
  // What went through the stream before comes first.
  if (std::fflush(stream) != 0) return false;
  std::u16string text;
  Utf8Decode(utf8, text);
  const HANDLE h = HandleOf(stream);
  // Large writes fail on some consoles: a few thousand characters at a time.
  constexpr std::size_t kPiece = 8192;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t n = std::min(kPiece, text.size() - at);
    // A surrogate pair stays whole.
    if (n == kPiece && text[at + n - 1] >= 0xD800 && text[at + n - 1] <= 0xDBFF) --n;
    DWORD written = 0;
    if (!::WriteConsoleW(h, text.data() + at, static_cast<DWORD>(n), &written, nullptr) ||
        written == 0) {
      return false;
    }
    at += written;
  }
  return true;
}

}  // namespace platform
