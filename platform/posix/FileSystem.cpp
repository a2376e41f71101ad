/*
 * Implements the file operations on POSIX calls, with paths turned from UTF-16 into UTF-8 bytes on
 * the way in. A save writes a new file beside its target and renames it over the target, so the
 * name leads to either the old content or the new. PosixSaveOps supplies the single steps of that
 * and leaves their sequence to its caller. RemoveStaleTempFiles later deletes new files that were
 * never renamed, recognizing them by the same name pattern.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/SaveOps.h"
#include "platform/TempName.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// write may accept only part of the bytes, so the loop goes on from where it stopped. `err` is set
// only when the result is false.
bool WriteAll(int fd, std::string_view bytes, int& err) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    // Reported as a full disk, because retrying without progress could loop forever.
    if (n == 0) {
      err = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes through a symbolic link to the file it names, so the link stays.
std::string ResolveTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Given a null buffer, realpath allocates the result itself, hence the free below.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string resolved(real);
      std::free(real);
      return resolved;
    }
  }
  return path;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x". The new file goes there because
// rename cannot cross file systems.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Deletes what a failed save leaves at the target, never a folder.
void DropFile(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(target.c_str());
}

// Shared by all saves of the process, and atomic so that concurrent ones draw different numbers.
std::atomic<unsigned> gTempCounter{0};

}  // namespace

std::filesystem::path ToFsPath(std::u16string_view path) {
  std::string bytes;
  Utf8Encode(path, bytes);
  return std::filesystem::path(std::move(bytes));
}

std::u16string FromFsPath(const std::filesystem::path& path) {
  std::u16string text;
  Utf8Decode(path.native(), text);
  return text;
}

std::u16string ExecutablePath() {
  std::error_code ec;
  // The first link is Linux's, the second that of the BSD procfs.
  for (const char* link : {"/proc/self/exe", "/proc/curproc/file"}) {
    const std::filesystem::path target = std::filesystem::read_symlink(link, ec);
    if (!ec && target.is_absolute()) return FromFsPath(target);
  }
  return {};
}

bool IsFile(std::u16string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(ToFsPath(path), ec);
}

bool RemoveFile(std::u16string_view path) {
  if (path.empty()) return false;
  // unlink never removes a folder, unlike std::filesystem::remove.
  return ::unlink(ToFsPath(path).c_str()) == 0;
}

bool NothingAt(std::u16string_view path) {
  struct stat st;
  // lstat, so that a link whose target is gone still counts as something. Errors other than ENOENT
  // prove no absence and give false.
  return path.empty() || (::lstat(ToFsPath(path).c_str(), &st) != 0 && errno == ENOENT);
}

std::string WhyUnreadable(std::u16string_view path) {
  if (path.empty()) return "empty file name";
  const std::string p = ToFsPath(path).native();
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return ErrnoText(errno);
  if (S_ISDIR(st.st_mode)) return std::string(kIsFolder);
  // A pipe or a device would block or never end.
  if (!S_ISREG(st.st_mode)) return std::string(kNotRegular);
  // stat needs no read permission on the file itself, so only opening it shows whether it can be
  // read.
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ErrnoText(errno);
  ::close(fd);
  return {};
}

namespace {

// Holds the state of one save: Prepare sets target_, exists_ and old_, and Create needs target_ to
// set temp_ and fd_. fd_ is -1 while no file is open. The destructor only closes the descriptor;
// deleting the new file takes a call of RemoveNew.
class PosixSaveOps final : public SaveOps {
 public:
  ~PosixSaveOps() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool Prepare(std::u16string_view path, WriteResult& refusal) override {
    const std::string given = ToFsPath(path).native();
    target_ = ResolveTarget(given);
    auto refuse = [&](WriteStep step, int err) {
      refusal.systemReason = ErrnoText(err);
      refusal.error = "cannot write '" + given + "': " + refusal.systemReason;
      refusal.step = step;
      // Cleared only now, since the message above is built from it.
      if (step == WriteStep::Folder) refusal.systemReason.clear();
      return false;
    };
    exists_ = ::stat(target_.c_str(), &old_) == 0;
    if (exists_ && S_ISDIR(old_.st_mode)) return refuse(WriteStep::Folder, EISDIR);
    // A file the user made read-only stays as it is, as an in-place write would.
    if (exists_ && ::access(target_.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
      // rename asks for write permission on the folder, not on the file, so it would replace a
      // read-only file without this check.
      return refuse(WriteStep::Write, errno);
    }
    return true;
  }

  SysError Create() override {
    // A short name of its own, so a file name near the length limit still works.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      // Process 4711 with the counter at 0 gives ".tq58tmp-4711-0", a name IsTempName accepts.
      temp_ = FolderOf(target_) + "/" + std::string(kTempPrefix) + std::to_string(::getpid()) +
              "-" + std::to_string(gTempCounter.fetch_add(1));
      // O_EXCL makes an existing name fail instead of being overwritten; reading is allowed for
      // ReadAt.
      fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;  // a leftover of an earlier process: next name
    }
    return fd_ < 0 ? Err(errno) : 0;
  }

  SysError Write(std::string_view bytes) override {
    int err = 0;
    return WriteAll(fd_, bytes, err) ? 0 : Err(err);
  }

  SysError Truncate(std::uint64_t size) override {
    const auto at = static_cast<off_t>(size);
    // ftruncate leaves the file position alone; without the seek, a write after shrinking would
    // leave a gap of zeros.
    if (::ftruncate(fd_, at) != 0 || ::lseek(fd_, at, SEEK_SET) != at) return Err(errno);
    return 0;
  }

  // pread does not move the position, so reads can come between writes. A file that ends before n
  // bytes gives false.
  bool ReadAt(std::uint64_t offset, std::size_t n, char* out) const override {
    while (n > 0) {
      const ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      out += got;
      n -= static_cast<std::size_t>(got);
      offset += static_cast<std::uint64_t>(got);
    }
    return true;
  }

  SysError KeepAttributes() override {
    if (!exists_) return 0;
    // The old file's owner where allowed, and its permission bits.
    (void)::fchown(fd_, old_.st_uid, old_.st_gid);
    // Comes after fchown, because a change of owner can clear the set-user-ID and set-group-ID
    // bits.
    return ::fchmod(fd_, old_.st_mode & 07777) != 0 ? Err(errno) : 0;
  }

  // Belongs before Rename: otherwise a power failure could leave the target's name on incomplete
  // data.
  SysError SyncFile() override { return ::fsync(fd_) != 0 ? Err(errno) : 0; }

  SysError Close() override {
    const int closed = ::close(fd_);
    // Reset even if close failed, so that no second close hits a number that has since been
    // reused.
    fd_ = -1;
    return closed != 0 ? Err(errno) : 0;
  }

  SysError Rename(RenameSync sync) override {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return Err(errno);
    return sync == RenameSync::WriteThrough ? SyncFolder() : 0;
  }

  // The rename changes the folder, and syncing the file does not cover that entry.
  SysError SyncFolder() override {
    const int fd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Err(errno);
    const SysError err = ::fsync(fd) != 0 ? Err(errno) : 0;
    ::close(fd);
    return err;
  }

  void RemoveNew() override {
    if (fd_ >= 0) Close();
    ::unlink(temp_.c_str());
  }

  void RemoveTarget() override { DropFile(target_); }

  std::string Why(SysError err) const override { return ErrnoText(static_cast<int>(err)); }

 private:
  static SysError Err(int err) { return static_cast<SysError>(err); }

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool exists_ = false;
  // Meaningful only while exists_ is true.
  struct stat old_ {};
};

}  // namespace

std::unique_ptr<SaveOps> MakeSystemSaveOps() { return std::make_unique<PosixSaveOps>(); }

int RemoveStaleTempFiles(std::u16string_view folder, long long minAgeSeconds) {
  const std::string dir = folder.empty() ? std::string(".") : ToFsPath(folder).native();
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return 0;
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (!IsTempName(name)) continue;
    const std::string path = dir + "/" + std::string(name);
    struct stat st;
    // lstat: a link of that name is not ours, whatever it points to.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Spares the files of saves still running: with a minimum of 3600, one changed 600 seconds ago
    // stays.
    if (now - st.st_mtime < minAgeSeconds) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

}  // namespace platform
