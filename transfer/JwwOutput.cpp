#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/AnsiCodePage.h"
#include "platform/AsciiRun.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "transfer/JwwGaibu.h"
#include "transfer/JwwLineOut.h"

namespace {

// The ANSI bytes of pool bytes: ASCII runs are copied as they are, and only
// the characters between them go through the code page.
// The end of the ASCII run that starts at k.
std::size_t AsciiRunEnd(std::string_view raw, std::size_t k) {
  return k +
         platform::AsciiRun(reinterpret_cast<const unsigned char*>(raw.data()) + k, raw.size() - k);
}

void AnsiPiece(std::string_view raw, std::u16string& text, std::string& out) {
  std::size_t k = 0;
  while (k < raw.size()) {
    std::size_t end = AsciiRunEnd(raw, k);
    out.append(raw.substr(k, end - k));
    k = end;
    while (end < raw.size() && static_cast<unsigned char>(raw[end]) >= 0x80) ++end;
    if (end > k) {
      text.clear();
      TLineQueue::Decode(raw.substr(k, end - k), text);
      platform::AnsiEncode(text, out);
      k = end;
    }
  }
}

}  // namespace

void TJGdata::SendMem(std::u16string_view s) {
  t_Mem.Append(s);
  t_MemN = t_Mem.Count();
}

void TJGdata::S_Comment(std::u16string_view s) {
  jwwout::Queue(*this, [&](std::u16string& line) {
    line.append(u"h#");
    line.append(s);
  });
}

void TJGdata::StopJwwGaibu() {
  t_Mem.Clear();
  t_MemN = 0;
}

bool TJGdata::SaveTempFile(const std::u16string& fn, TSaveFailure onFailure) {
  // The pool is written a piece at a time, so that the file's bytes never
  // exist whole beside it. A UTF-8 pool goes out as it is.
  const bool utf8 = MojiCode;
  const bool asIs = utf8 && !t_Mem.HasLoneSurrogate();
  const int count = t_Mem.PieceCount();
  int next = utf8 ? -1 : 0;  // -1: the byte-order mark comes first
  std::u16string text;
  std::string bytes;
  const auto pieces = [&](std::string_view& piece) {
    if (next == -1) {
      next = 0;
      piece = "\xEF\xBB\xBF";
      return true;
    }
    if (t_Mem.Count() == 0) {
      if (next++ > 0) return false;
      // The host reads "hq" as "nothing to change".
      piece = "hq\r\n";
      return true;
    }
    if (next >= count) return false;
    const std::string_view raw = t_Mem.Piece(next++);
    if (asIs) {
      piece = raw;
      return true;
    }
    bytes.clear();
    if (utf8) {
      text.clear();
      TLineQueue::Decode(raw, text);
      platform::Utf8Encode(text, bytes);
    } else {
      AnsiPiece(raw, text, bytes);
    }
    piece = bytes;
    return true;
  };
  const platform::WriteResult r = platform::ReplaceFile(fn, pieces,
                                                        onFailure == TSaveFailure::DeleteTarget
                                                            ? platform::OnWriteFailure::DeleteTarget
                                                            : platform::OnWriteFailure::KeepTarget);
  if (r.ok) {
    IoError.clear();
  } else {
    IoError = r.error.empty() ? std::string("cannot write the file") : r.error;
  }
  return r.ok;
}
