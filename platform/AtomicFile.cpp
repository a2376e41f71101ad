// AtomicFile for both systems, over the steps of SaveOps.
#include <utility>

#include "platform/FileSystem.h"
#include "platform/SaveOps.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

// The power cut the order guards against: the new file's bytes reach the
// disk before its name replaces the target's, so the name never lands on a
// file whose bytes did not; and the rename reaches the disk before the save
// reports success, so a cut after it cannot bring the old file back.
SysError CommitPosix(SaveOps& ops, SysError err) {
  if (err == 0) err = ops.KeepAttributes();
  if (err == 0) err = ops.SyncFile();
  // A full disk may only show on close (network file systems).
  const SysError closed = ops.Close();
  if (err == 0) err = closed;
  if (err == 0) err = ops.Rename(RenameSync::WithFolder);
  // Some file systems refuse to sync a folder; the rename has happened anyway.
  if (err == 0) (void)ops.SyncFolder();
  return err;
}

// Windows cannot sync a folder: the rename is written through instead.
SysError CommitWin32(SaveOps& ops, SysError err) {
  if (err == 0) err = ops.SyncFile();
  const SysError closed = ops.Close();
  if (err == 0) err = closed;
  if (err == 0) err = ops.Rename(RenameSync::WriteThrough);
  return err;
}

#ifdef _WIN32
constexpr SaveSystem kThisSystem = SaveSystem::Win32;
#else
constexpr SaveSystem kThisSystem = SaveSystem::Posix;
#endif

struct Override {
  SaveOpsOverride::Maker make;
  SaveSystem system = kThisSystem;
};
Override gOverride;

std::string Utf8(std::u16string_view text) {
  std::string bytes;
  Utf8Encode(text, bytes);
  return bytes;
}

}  // namespace

SysError CommitSteps(SaveSystem system, SaveOps& ops, SysError firstError) {
  return system == SaveSystem::Win32 ? CommitWin32(ops, firstError) : CommitPosix(ops, firstError);
}

SaveOpsOverride::SaveOpsOverride(Maker make, SaveSystem system) {
  gOverride = Override{std::move(make), system};
}

SaveOpsOverride::~SaveOpsOverride() { gOverride = Override{}; }

std::unique_ptr<SaveOps> MakeSaveOps(SaveSystem& system) {
  system = gOverride.system;
  return gOverride.make ? gOverride.make() : MakeSystemSaveOps();
}

struct AtomicFile::Impl {
  std::unique_ptr<SaveOps> ops;
  SaveSystem system = kThisSystem;
  std::u16string given;
  bool open = false;
  std::uint64_t size = 0;
  SysError err = 0;  // the first write failure
};

AtomicFile::AtomicFile() : impl_(std::make_unique<Impl>()) {}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::IsOpen() const { return impl_->open; }

const std::u16string& AtomicFile::Target() const { return impl_->given; }

WriteResult AtomicFile::Open(std::u16string_view path) {
  Discard();
  Impl& f = *impl_;
  f = Impl{};
  WriteResult result;
  if (path.empty()) {
    result.error = "empty file name";
    result.step = WriteStep::NoName;
    return result;
  }
  f.given.assign(path);
  f.ops = MakeSaveOps(f.system);
  if (!f.ops->Prepare(path, result)) return result;
  if (const SysError err = f.ops->Create(); err != 0) {
    result.systemReason = f.ops->Why(err);
    result.error = "cannot create a file beside '" + Utf8(path) + "': " + result.systemReason;
    result.step = WriteStep::CreateBeside;
    return result;
  }
  f.open = true;
  result.ok = true;
  return result;
}

void AtomicFile::Write(std::string_view bytes) {
  Impl& f = *impl_;
  if (!f.open || f.err != 0) return;
  f.err = f.ops->Write(bytes);
  if (f.err == 0) f.size += bytes.size();
}

std::uint64_t AtomicFile::Size() const { return impl_->size; }

void AtomicFile::Truncate(std::uint64_t size) {
  Impl& f = *impl_;
  if (!f.open || f.err != 0 || size >= f.size) return;
  f.err = f.ops->Truncate(size);
  if (f.err == 0) f.size = size;
}

bool AtomicFile::ReadAt(std::uint64_t offset, std::size_t n, char* out) const {
  const Impl& f = *impl_;
  return f.open && f.ops->ReadAt(offset, n, out);
}

WriteResult AtomicFile::Commit(OnWriteFailure onFailure) {
  Impl& f = *impl_;
  WriteResult result;
  if (!f.open) {
    result.error = "no file open";
    return result;
  }
  f.open = false;
  const SysError err = CommitSteps(f.system, *f.ops, f.err);
  if (err != 0) {
    f.ops->RemoveNew();
    result.systemReason = f.ops->Why(err);
    result.error = "cannot write '" + Utf8(f.given) + "': " + result.systemReason;
    result.step = WriteStep::Write;
    if (onFailure == OnWriteFailure::DeleteTarget) f.ops->RemoveTarget();
    return result;
  }
  result.ok = true;
  return result;
}

void AtomicFile::DropTarget(std::u16string_view path) {
  if (path.empty()) return;
  SaveSystem system;
  const std::unique_ptr<SaveOps> ops = MakeSaveOps(system);
  WriteResult ignored;
  (void)ops->Prepare(path, ignored);
  ops->RemoveTarget();
}

void AtomicFile::Discard() {
  Impl& f = *impl_;
  if (!f.open) return;
  f.open = false;
  f.ops->RemoveNew();
}

}  // namespace platform
