// The steps of a save that reach the disk. AtomicFile runs every save as a
// sequence of these steps; each system supplies the real ones, and a test
// can put a recorder in their place to see in which order they come, which
// is what decides what a power cut between two of them leaves on the disk.
// Both systems' sequences are built here for every system, so that either
// order can be checked anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace platform {

// The system's error code (errno, GetLastError()); 0 is success.
using SysError = unsigned long;

// When a rename reaches the disk.
enum class RenameSync {
  WithFolder,   // with the next sync of its folder
  WriteThrough  // before the call returns
};

// One save's steps, on one new file beside one target.
class SaveOps {
 public:
  virtual ~SaveOps() = default;

  // Takes path as the target (a link resolved to the file it names) and
  // checks that it may be replaced; false, with the refusal in result, when
  // it may not. The target is taken either way.
  virtual bool Prepare(std::u16string_view path, WriteResult& refusal) = 0;
  // Creates the new file beside the target, open for writing.
  virtual SysError Create() = 0;
  virtual SysError Write(std::string_view bytes) = 0;
  virtual SysError Truncate(std::uint64_t size) = 0;
  virtual bool ReadAt(std::uint64_t offset, std::size_t n, char* out) const = 0;
  // Gives the new file the old one's owner and permission bits, where the
  // system does not do it when creating it.
  virtual SysError KeepAttributes() = 0;
  virtual SysError SyncFile() = 0;
  virtual SysError Close() = 0;
  // Renames the closed new file over the target.
  virtual SysError Rename(RenameSync sync) = 0;
  virtual SysError SyncFolder() = 0;
  // Deletes the new file, closing it first when it is open.
  virtual void RemoveNew() = 0;
  // Deletes the file at the target, never a folder.
  virtual void RemoveTarget() = 0;
  // The system's words for err.
  virtual std::string Why(SysError err) const = 0;
};

// Whose order of steps a commit follows.
enum class SaveSystem { Posix, Win32 };

// The steps that put the written new file in place of the target, after
// firstError (a failed write, or 0). They close the file whatever happens;
// the first failure is returned, and then the new file is still there.
SysError CommitSteps(SaveSystem system, SaveOps& ops, SysError firstError);

// The steps of the system this runs on.
std::unique_ptr<SaveOps> MakeSystemSaveOps();

// For tests: while one lives, every save runs on the steps `make` gives, in
// the order of `system`, instead of on the real ones. One at a time.
class SaveOpsOverride {
 public:
  using Maker = std::function<std::unique_ptr<SaveOps>()>;
  SaveOpsOverride(Maker make, SaveSystem system);
  ~SaveOpsOverride();
  SaveOpsOverride(const SaveOpsOverride&) = delete;
  SaveOpsOverride& operator=(const SaveOpsOverride&) = delete;
};

// The steps for a save starting now and their order.
std::unique_ptr<SaveOps> MakeSaveOps(SaveSystem& system);

}  // namespace platform
