#include "tools/BatchCount.h"

#include "common/MyFunc.h"
#include "platform/Utf8.h"

std::u16string FormatTally(const TSxfTable& num, const TSxfTable& wid) {
  std::u16string text = u"row\tname\tcount\twidth\n";
  for (int row = 1; row <= kSxfRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (num[r] <= 0) continue;
    AppendIntText(text, row);
    text += u'\t';
    text += SxfRowName(row);
    text += u'\t';
    AppendIntText(text, num[r]);
    text += u'\t';
    AppendIntText(text, wid[r]);
    text += u'\n';
  }
  return text;
}

int RunCount(const TBatchArgs& args, const TSxfTable& wid, TJGdata& jg, std::FILE* out,
             std::FILE* err) {
  std::u16string fn;
  platform::Utf8Decode(args.file, fn);
  if (!OpenTransfer(jg, fn)) {
    std::fprintf(err, "tq58-batch: %s\n", jg.IoError.c_str());
    return kExitFile;
  }
  std::string bytes;
  platform::Utf8Encode(FormatTally(TallyColors(jg), wid), bytes);
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0) {
    std::fprintf(err, "tq58-batch: cannot write the tally to standard output\n");
    return kExitFile;
  }
  return kExitOk;
}
