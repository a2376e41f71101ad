/*
 * Draws the picture from the records in jg, so RunCount must have read the file without tally-only
 * or streaming mode, then saves it and turns a failure into kExitFile.
 */
#include "tools/BatchSvg.h"

#include "picture/PicSvg.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "tools/BatchWrite.h"

int RunSvg(const TBatchArgs& args, const TSxfTable& wid, const TJGdata& jg, std::FILE* err) {
  const std::string svg = PictureSvg(BuildPicture(jg), wid);
  const platform::WriteResult r =
      platform::ReplaceFile(NativePath(args.svg), svg, platform::OnWriteFailure::KeepTarget);
  if (!r.ok) {
    platform::WriteText(err, "tq58-batch: cannot write '" + args.svg + "': " + r.error + "\n");
    return kExitFile;
  }
  return kExitOk;
}
