#include "platform/FileBlocks.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/TextBytes.h"

namespace platform {
namespace {

// Large enough that a block costs nothing per line and the system reads
// straight into it, small enough to stay in the processor's cache.
constexpr std::size_t kBlockBytes = std::size_t{1} << 18;

TextLoadResult Failure(std::string_view what, const std::u16string& path, std::string reason) {
  TextLoadResult r;
  r.error = std::string(what) + " " + Quoted(path) + ": " + reason;
  r.reason = std::move(reason);
  return r;
}

TextLoadResult ReadFailure(const std::u16string& path) {
  const int err = errno;
  return Failure("cannot read", path,
                 err != 0 ? std::generic_category().message(err) : "read failed");
}

// Where the whole lines of `data` end: just after its last LF, or else after
// its last CR whose next byte is there (and, there being no LF, is none).
// Zero when no line ends in it.
std::size_t WholeLinesEnd(std::string_view data) {
  const std::size_t lf = data.rfind('\n');
  if (lf != std::string_view::npos) return lf + 1;
  if (data.size() < 2) return 0;
  const std::size_t cr = data.rfind('\r', data.size() - 2);
  return cr != std::string_view::npos ? cr + 1 : 0;
}

// Room for the first read: a small file's bytes and one more, so that the
// read that takes them also finds the end, or a whole block. The buffer is
// cleared as far as it reaches, which for a file of a few lines would cost
// more than reading it.
std::size_t FirstRoom(std::istream& in) {
  const std::istream::pos_type at = in.tellg();
  if (at == std::istream::pos_type(-1)) return kBlockBytes;
  in.seekg(0, std::ios::end);
  const std::istream::pos_type end = in.tellg();
  in.seekg(at);
  if (!in || end == std::istream::pos_type(-1) || end < at) {
    in.clear();
    return kBlockBytes;
  }
  const auto left = static_cast<std::uint64_t>(end - at);
  return left < kBlockBytes ? static_cast<std::size_t>(left) + 1 : kBlockBytes;
}

bool IsUtf16(TextEncoding enc) {
  return enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE;
}

}  // namespace

TextLoadResult OpenForReading(const std::u16string& path, std::ifstream& in) {
  if (path.empty()) {
    TextLoadResult r;
    r.error = r.reason = "empty file name";
    return r;
  }
  std::string why = WhyUnreadable(path);
  if (!why.empty()) {
    const bool opened = why == kIsFolder || why == kNotRegular;
    return Failure(opened ? "cannot read" : "cannot open", path, std::move(why));
  }
  errno = 0;
  in.open(ToFsPath(path), std::ios::binary);
  if (!in) {
    const int err = errno;
    return Failure("cannot open", path,
                   err != 0 ? std::generic_category().message(err) : "open failed");
  }
  TextLoadResult r;
  r.ok = true;
  return r;
}

TextLoadResult ForEachFileBlock(const std::u16string& path, const FileBlockFn& fn) {
  std::ifstream in;
  const TextLoadResult opened = OpenForReading(path, in);
  if (!opened.ok) return opened;
  return ForEachStreamBlock(in, path, fn);
}

TextLoadResult ForEachStreamBlock(std::istream& in, const std::u16string& path,
                                  const FileBlockFn& fn) {
  TextLoadResult result;
  std::string buf;
  std::size_t kept = 0;  // the start of a line not yet ended, from the last read
  std::size_t room = FirstRoom(in);
  bool first = true;
  for (bool atEnd = false; !atEnd;) {
    buf.resize(kept + room);
    errno = 0;
    in.read(buf.data() + kept, static_cast<std::streamsize>(room));
    if (in.bad()) return ReadFailure(path);
    atEnd = !in;  // a short read: the end of the file
    std::size_t size = kept + static_cast<std::size_t>(in.gcount());
    if (first) {
      first = false;
      result.encoding = EncodingOf(std::string_view(buf.data(), size));
      if (IsUtf16(result.encoding)) {
        // Rare in transfer files: read and decoded whole (see ReadableBytes).
        buf.resize(size);
        char chunk[65536];
        while (!atEnd) {
          in.read(chunk, sizeof chunk);
          if (in.bad()) return ReadFailure(path);
          atEnd = !in;
          buf.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
        fn(result.encoding, ReadableBytes(buf, result.encoding));
        result.ok = true;
        return result;
      }
      if (result.encoding == TextEncoding::Utf8) {
        buf.erase(0, 3);
        size -= 3;
      }
    }
    const std::string_view data(buf.data(), size);
    const std::size_t end = atEnd ? size : WholeLinesEnd(data);
    if (end == 0 && !atEnd) {
      // One line fills the block: read on after it.
      kept = size;
      room = size;
      continue;
    }
    if (end > 0) fn(result.encoding, data.substr(0, end));
    kept = size - end;
    std::memmove(buf.data(), buf.data() + end, kept);
    room = kBlockBytes;
  }
  result.ok = true;
  return result;
}

}  // namespace platform
