#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "transfer/JwwGaibu.h"
#include "transfer/JwwLineOut.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

TLineQueue::Encoding SaveEncodingOf(const TJGdata& jg) {
  return jg.MojiCode ? TLineQueue::Encoding::Utf8 : TLineQueue::Encoding::Ansi;
}

}  // namespace

void TJGdata::SendMem(std::u16string_view s) { jwwout::TLine(*this).Text(s); }

void TJGdata::S_Comment(std::u16string_view s) { jwwout::TLine(*this).Ascii("h#").Text(s); }

void TJGdata::StopJwwGaibu() {
  t_Mem.Clear();
  t_MemN = 0;
}

void TJGdata::StreamSave(const std::u16string& fn) {
  t_Mem.UseEncoding(SaveEncodingOf(*this));
  std::string error;
  // When the new file cannot be made here, the save finds out again and
  // reports it; until then the lines stay in memory.
  (void)t_Mem.StreamTo(fn, MojiCode ? kUtf8Bom : std::string_view(), error);
}

bool TJGdata::SaveTempFile(const std::u16string& fn, TSaveFailure onFailure) {
  const auto on = onFailure == TSaveFailure::DeleteTarget ? platform::OnWriteFailure::DeleteTarget
                                                          : platform::OnWriteFailure::KeepTarget;
  const bool asQueued = t_Mem.GetEncoding() == SaveEncodingOf(*this);
  platform::WriteResult r;
  if (t_Mem.StreamsTo(fn) && asQueued && t_Mem.Count() > 0) {
    r = t_Mem.CommitStream(on);
  } else {
    // The queue a piece at a time, so that the file's bytes never exist
    // whole beside it.
    int step = MojiCode ? -1 : 0;  // -1: the byte-order mark comes first
    std::uint64_t at = 0;
    int line = 0;
    std::string scratch;
    const auto pieces = [&](std::string_view& piece) {
      if (step == -1) {
        step = 0;
        piece = kUtf8Bom;
        return true;
      }
      if (t_Mem.Count() == 0) {
        if (step++ > 0) return false;
        // The host reads "hq" as "nothing to change".
        piece = "hq\r\n";
        return true;
      }
      if (asQueued) {
        piece = t_Mem.Chunk(at, scratch);
        return !piece.empty();
      }
      // Queued for the other encoding: line by line from their texts.
      scratch.clear();
      const auto enc = MojiCode ? platform::SaveEncoding::Utf8Bom : platform::SaveEncoding::Ansi;
      for (; line < t_Mem.Count() && scratch.size() < (std::size_t{1} << 20); ++line) {
        const std::size_t mark = scratch.size();
        platform::EncodeText(t_Mem[line], enc, scratch);
        // EncodeText puts a byte-order mark before UTF-8; it is written once.
        if (MojiCode) scratch.erase(mark, kUtf8Bom.size());
        scratch.append("\r\n");
      }
      piece = scratch;
      return !piece.empty();
    };
    r = platform::ReplaceFile(fn, pieces, on);
  }
  if (r.ok) {
    IoError.clear();
  } else {
    IoError = r.error.empty() ? std::string("cannot write the file") : r.error;
  }
  IoWriteStep = r.ok ? platform::WriteStep::None : r.step;
  IoSystemReason = r.ok ? std::string() : r.systemReason;
  t_MemN = t_Mem.Count();
  return r.ok;
}
