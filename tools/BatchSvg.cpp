#include "tools/BatchSvg.h"

#include "picture/PicSvg.h"
#include "platform/FileSystem.h"
#include "tools/BatchWrite.h"

int RunSvg(const TBatchArgs& args, const TSxfTable& wid, const TJGdata& jg, std::FILE* err) {
  const std::string svg = PictureSvg(BuildPicture(jg), wid);
  const platform::WriteResult r =
      platform::ReplaceFile(NativePath(args.svg), svg, platform::OnWriteFailure::KeepTarget);
  if (!r.ok) {
    std::fprintf(err, "tq58-batch: cannot write '%s': %s\n", args.svg.c_str(), r.error.c_str());
    return kExitFile;
  }
  return kExitOk;
}
