#include "tools/BatchWrite.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "tools/BatchSummary.h"
#include "transfer/DatFile.h"

// Arguments arrive as UTF-8 on every system (platform::Utf8Arguments).
std::u16string NativePath(const std::string& arg) {
  std::u16string path;
  platform::Utf8Decode(arg, path);
  return path;
}

namespace {

// Why a settings file could not be read, in the words of the system.
std::string WhyUnreadable(const std::u16string& path) {
  std::error_code ec;
  const std::filesystem::path p = platform::ToFsPath(path);
  const std::filesystem::file_status st = std::filesystem::status(p, ec);
  if (!std::filesystem::exists(st)) return std::generic_category().message(ENOENT);
  if (std::filesystem::is_directory(st)) return "it is a folder";
  if (!std::filesystem::is_regular_file(st)) return "not a regular file";
  std::string bytes;
  const platform::TextLoadResult r = platform::LoadFileBytes(path, bytes);
  return r.ok ? "unreadable" : r.error;
}

}  // namespace

bool LoadWidths(const TBatchArgs& args, TSxfTable& wid, std::string& error) {
  wid.fill(-1);
  if (!args.widths.empty()) {
    TDatSettings s;
    if (!ReadDatFile(NativePath(args.widths), s)) {
      error = "cannot read the settings file '" + args.widths +
              "': " + WhyUnreadable(NativePath(args.widths));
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
             const TRewritePreview& preview, std::FILE* err) {
  // Escape stops the window's rewrite; a key pressed in some other window
  // must not empty the file a script is writing, so nothing stops this one.
  jg.StopTest = nullptr;
  const std::string& target = args.out.empty() ? args.file : args.out;
  // Unlike the window, which deletes a file it could not write so that the
  // host reads no stale file, the tool leaves the user's file as it was.
  if (!CloseTransfer(jg, wid, NativePath(target), TSaveFailure::KeepTarget)) {
    std::fprintf(err, "tq58-batch: %s\n", jg.IoError.c_str());
    return kExitFile;
  }
  std::fprintf(err, "tq58-batch: %s\n", BatchSummaryLine(preview.For(wid), target).c_str());
  return kExitOk;
}
