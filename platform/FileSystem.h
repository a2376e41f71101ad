// Paths and file operations. Paths are UTF-16 texts as the rest of tq58 keeps
// them; they are converted to the system's form here only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

std::filesystem::path ToFsPath(std::u16string_view path);
std::u16string FromFsPath(const std::filesystem::path& path);

// The running executable's full path (never the working directory).
std::u16string ExecutablePath();

// True when a regular file (symbolic links followed) exists.
bool IsFile(std::u16string_view path);
// Deletes a file; false on any failure.
bool RemoveFile(std::u16string_view path);

// True when nothing at all is at path (a link whose target is gone is
// something): the one case in which a file was not there to be read.
bool NothingAt(std::u16string_view path);

// Why the file at path cannot be opened for reading, in the system's words
// (kIsFolder, kNotRegular, "No such file or directory", "Permission
// denied"...); empty when it can. On Windows a file that another program
// holds for a moment without sharing it (a scanner, an indexer) is waited
// for briefly, as a save waits for it.
std::string WhyUnreadable(std::u16string_view path);
inline constexpr std::string_view kIsFolder = "it is a folder";
inline constexpr std::string_view kNotRegular = "not a regular file";

// How ReplaceFile treats a failure.
enum class OnWriteFailure {
  KeepTarget,   // the old file stays as it was
  DeleteTarget  // the old file is deleted too, so no stale file is read
};

// Which step of a replacement failed, for a message in the user's own words.
enum class WriteStep {
  None,          // no failure, or one without a step (no file open)
  NoName,        // an empty file name
  Folder,        // a folder has the file's name
  CreateBeside,  // no new file could be made in the file's folder
  Write          // writing, syncing or renaming it over the file
};

struct WriteResult {
  bool ok = false;
  // One line in English: what failed, the file and why (as tq58-batch prints it).
  std::string error;
  WriteStep step = WriteStep::None;
  // The system's own words for why, in the user's language (UTF-8); empty
  // where the reason is ours (a folder, no name).
  std::string systemReason;
};

// Writes bytes into a new file beside path and renames it over path, so that
// path holds either its old content or the complete new one. The temporary
// file is removed on failure.
WriteResult ReplaceFile(std::u16string_view path, std::string_view bytes, OnWriteFailure onFailure);

// The bytes of a file handed over piece by piece: each call sets `piece` to
// the next bytes (valid until the next call) and returns true, or returns
// false when there are no more.
using BytePieces = std::function<bool(std::string_view& piece)>;

// ReplaceFile with the bytes in pieces, so that a large file never has to be
// held whole in memory.
WriteResult ReplaceFile(std::u16string_view path, const BytePieces& pieces,
                        OnWriteFailure onFailure);

// Removes from folder the temporary files that a save killed before its
// rename left behind (ReplaceFile's own name pattern, regular files only),
// when they were last written more than minAgeSeconds ago: a save that is
// still running writes to its file all the time. Returns how many went.
int RemoveStaleTempFiles(std::u16string_view folder, long long minAgeSeconds);

// The age from which RemoveStaleTempFiles takes a temporary file for a
// leftover.
inline constexpr long long kStaleTempSeconds = 5 * 60;

// A new file written beside a path that takes the path's place only when
// committed, so that the path holds either its old content or the complete
// new one. The bytes may come over a long time: a large save is streamed
// into it while it is produced, instead of being held whole in memory.
class AtomicFile {
 public:
  AtomicFile();
  ~AtomicFile();  // an open file that was not committed is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Checks that path may be replaced and creates the new file beside it.
  // On failure nothing was created and path is untouched.
  WriteResult Open(std::u16string_view path);
  bool IsOpen() const;
  // The path given to Open, as given.
  const std::u16string& Target() const;

  // Appends bytes. After a failure nothing more is written and Commit fails
  // with the first failure's reason.
  void Write(std::string_view bytes);
  // Bytes in the file.
  std::uint64_t Size() const;
  // Cuts the file back to size bytes (at most Size()).
  void Truncate(std::uint64_t size);
  // Reads n bytes from offset (within Size()); false on failure.
  bool ReadAt(std::uint64_t offset, std::size_t n, char* out) const;

  // Syncs the file, gives it the old file's permissions and renames it over
  // the path. On failure the new file is removed and the old one is kept or
  // deleted as onFailure says. The file is closed either way.
  WriteResult Commit(OnWriteFailure onFailure);
  // Removes the new file; the path is untouched.
  void Discard();
  // Deletes the file at path (never a folder), links followed: what a failed
  // save does under OnWriteFailure::DeleteTarget.
  static void DropTarget(std::u16string_view path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
