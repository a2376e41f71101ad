#include "tools/BatchWrite.h"

#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "tools/BatchSummary.h"
#include "transfer/DatFile.h"
#include "transfer/StreamRewrite.h"

// Arguments arrive as UTF-8 on every system (platform::Utf8Arguments).
std::u16string NativePath(const std::string& arg) {
  std::u16string path;
  platform::Utf8Decode(arg, path);
  return path;
}

bool LoadWidths(const TBatchArgs& args, TSxfTable& wid, std::string& error) {
  wid.fill(-1);
  if (!args.widths.empty()) {
    TDatSettings s;
    std::string why;
    if (!ReadDatFile(NativePath(args.widths), s, &why)) {
      error = "cannot read the settings file '" + args.widths + "': " + why;
      return false;
    }
    for (int n = 1; n <= kSxfRows; ++n) {
      wid[static_cast<std::size_t>(n)] = WidthOrNoChange(s.wid[static_cast<std::size_t>(n)]);
    }
  }
  for (const auto& [row, width] : args.sets) wid[static_cast<std::size_t>(row)] = width;
  return true;
}

bool SaveWidths(const TBatchArgs& args, const TSxfTable& wid, std::string& error) {
  TDatSettings s;
  if (!args.widths.empty()) ReadDatFile(NativePath(args.widths), s);
  s.wid = wid;
  if (WriteTableFile(NativePath(args.saveWidths), s)) return true;
  error = "cannot write the widths to '" + args.saveWidths + "'";
  return false;
}

int RunWrite(const TBatchArgs& args, const TSxfTable& wid, TJGdata& jg,
             const TRewritePreview& preview, bool streamed, std::FILE* err) {
  // Escape stops the window's rewrite; a key pressed in some other window
  // must not empty the file a script is writing, so nothing stops this one.
  jg.StopTest = nullptr;
  const std::string& target = args.out.empty() ? args.file : args.out;
  // Unlike the window, which deletes a file it could not write so that the
  // host reads no stale file, the tool leaves the user's file as it was.
  const bool saved = streamed
                         ? FinishRewrite(jg, NativePath(target), TSaveFailure::KeepTarget)
                         : CloseTransfer(jg, wid, NativePath(target), TSaveFailure::KeepTarget);
  if (!saved) {
    platform::WriteText(err, "tq58-batch: " + jg.IoError + "\n");
    return kExitFile;
  }
  platform::WriteText(err, "tq58-batch: " + BatchSummaryLine(preview.For(wid), target) + "\n");
  return kExitOk;
}
