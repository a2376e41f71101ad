// tq58-batch: the window's job without a window, for scripts. Unlike the
// window it reports every failure, on stderr and in its exit status.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/Utf8.h"
#include "tools/BatchArgs.h"
#include "tools/BatchCount.h"
#include "tools/BatchSvg.h"
#include "tools/BatchWrite.h"

int main(int argc, char** argv) {
  platform::GuardFileWrites();
  const std::vector<std::string> utf8 = platform::Utf8Arguments(argc, argv);
  std::vector<const char*> argv8;
  for (const std::string& a : utf8) argv8.push_back(a.c_str());
  TBatchArgs args;
  const TBatchParse parsed = ParseBatchArgs(static_cast<int>(argv8.size()), argv8.data(), args);
  if (!parsed.ok) {
    platform::WriteText(stderr, "tq58-batch: " + parsed.error +
                                    "\nTry 'tq58-batch --help' for more information.\n");
    return kExitUsage;
  }
  if (args.help) {
    return platform::WriteText(stdout, BatchUsage()) ? kExitOk : kExitFile;
  }
  if (args.version) {
    return platform::WriteText(stdout, BatchVersion()) ? kExitOk : kExitFile;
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
  if (!LoadWidths(args, wid, error)) {
    platform::WriteText(stderr, "tq58-batch: " + error + "\n");
    return kExitFile;
  }
  TJGdata jg;
  TRewritePreview preview;
  int status = RunCount(args, wid, jg, preview, stdout, stderr);
  if (status == kExitOk && !args.count && !args.dryRun) {
    status =
        args.svg.empty() ? RunWrite(args, wid, jg, preview, stderr) : RunSvg(args, wid, jg, stderr);
  }
  if (status == kExitOk && !args.saveWidths.empty() && !SaveWidths(args, wid, error)) {
    std::fprintf(stderr, "tq58-batch: %s\n", error.c_str());
    return kExitFile;
  }
  return status;
}
