#include <string>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "transfer/JwwGaibu.h"
#include "transfer/JwwLineOut.h"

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
  // The host reads "hq" as "nothing to change".
  const std::u16string_view text =
      t_Mem.Count() == 0 ? std::u16string_view(u"hq\r\n") : t_Mem.Text();
  std::string bytes;
  platform::EncodeText(
      text, MojiCode ? platform::SaveEncoding::Utf8Bom : platform::SaveEncoding::Ansi, bytes);
  const platform::WriteResult r = platform::ReplaceFile(fn, bytes,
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
