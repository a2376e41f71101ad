/*
 * Runs the stages of one job in order: parse, load the widths, read and tally, then rewrite or
 * draw, and last save the widths. jg, preview and streamed are filled by RunCount and handed on to
 * the closing stage, which runs only if the tally succeeded.
 */
#include "tools/BatchRun.h"

#include <vector>

#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "tools/BatchArgs.h"
#include "tools/BatchCount.h"
#include "tools/BatchSvg.h"
#include "tools/BatchWrite.h"

int RunBatch(std::span<const std::string> args8, std::FILE* out, std::FILE* err) {
  // These pointers refer into the strings of args8, which must stay unchanged while they are
  // parsed.
  std::vector<const char*> argv8;
  for (const std::string& a : args8) argv8.push_back(a.c_str());
  TBatchArgs args;
  const TBatchParse parsed = ParseBatchArgs(static_cast<int>(argv8.size()), argv8.data(), args);
  if (!parsed.ok) {
    platform::WriteText(
        err, "tq58-batch: " + parsed.error + "\nTry 'tq58-batch --help' for more information.\n");
    return kExitUsage;
  }
  if (args.help) {
    return platform::WriteText(out, BatchUsage()) ? kExitOk : kExitFile;
  }
  if (args.version) {
    return platform::WriteText(out, BatchVersion()) ? kExitOk : kExitFile;
  }
  // Hidden files that an earlier run killed during its save left behind.
  for (const std::string* named : {&args.file, &args.out}) {
    if (named->empty()) continue;
    std::u16string path;
    platform::Utf8Decode(*named, path);
    platform::RemoveStaleTempFiles(platform::FromFsPath(platform::ToFsPath(path).parent_path()),
                                   platform::kStaleTempSeconds);
  }
  TSxfTable wid;
  std::string error;
  // Loaded before FILE is opened, so an unreadable settings file ends the run before any rewrite
  // begins.
  if (!LoadWidths(args, wid, error)) {
    platform::WriteText(err, "tq58-batch: " + error + "\n");
    return kExitFile;
  }
  TJGdata jg;
  TRewritePreview preview;
  bool streamed = false;
  int status = RunCount(args, wid, jg, preview, streamed, out, err);
  if (status == kExitOk && !args.count && !args.dryRun) {
    status = args.svg.empty() ? RunWrite(args, wid, jg, preview, streamed, err)
                              : RunSvg(args, wid, jg, err);
  }
  // Comes last, so a failed job saves no widths. If this save fails, the status is kExitFile
  // although the job itself is done.
  if (status == kExitOk && !args.saveWidths.empty() && !SaveWidths(args, wid, error)) {
    platform::WriteText(err, "tq58-batch: " + error + "\n");
    return kExitFile;
  }
  return status;
}
