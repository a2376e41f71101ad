/*
 * Opens the saved file anew for each read, skipping its head.
 */
#include "transfer/SavedFile.h"

#include <fstream>

#include "platform/FileSystem.h"

bool TSavedFile::ReadAt(std::uint64_t at, std::size_t n, char* out) const {
  if (!set_) return false;
  std::ifstream f(platform::ToFsPath(path_), std::ios::binary);
  f.seekg(static_cast<std::streamoff>(head_ + at));
  f.read(out, static_cast<std::streamsize>(n));
  // After a failed open or seek gcount is 0, so an n above 0 gives false.
  return static_cast<std::size_t>(f.gcount()) == n;
}
