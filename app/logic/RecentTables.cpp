/*
 * Holds a short list of paths in memory and mirrors it to a file. Load sets the file name that Add
 * later writes to, so it must come first, even when no file exists yet.
 */
#include "app/logic/RecentTables.h"

#include <algorithm>
#include <filesystem>

#include "app/logic/SideFile.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"

std::u16string TRecentTables::FileFor(const std::u16string& datPath) {
  return SideFileFor(datPath, u".recent");
}

void TRecentTables::Load(const std::u16string& file) {
  file_ = file;
  paths_.clear();
  std::u16string text;
  if (!platform::IsFile(file) || !platform::LoadTextFile(file, text).ok) return;
  platform::ForEachLine(std::u16string_view(text), [this](std::u16string_view line) {
    // Blank lines, repeats and lines past kMax are skipped; paths are compared exactly, letter
    // case included.
    if (!line.empty() && paths_.size() < kMax &&
        std::find(paths_.begin(), paths_.end(), line) == paths_.end()) {
      paths_.emplace_back(line);
    }
  });
}

bool TRecentTables::Add(const std::u16string& path) {
  // Removing the path first keeps it single: A, B, C, D with C added becomes C, A, B, D. A new
  // path pushes out the last.
  std::erase(paths_, path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kMax) paths_.resize(kMax);
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::u16string& p : paths_) {
    platform::Utf8Encode(p, bytes);
    bytes += "\r\n";
  }
  return platform::ReplaceFile(file_, bytes, platform::OnWriteFailure::KeepTarget).ok;
}

std::u16string TRecentTables::LastFolder() const {
  if (paths_.empty()) return {};
  return platform::FromFsPath(platform::ToFsPath(paths_.front()).parent_path());
}
