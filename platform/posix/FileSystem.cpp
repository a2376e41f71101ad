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

#include "platform/TempName.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

std::string ErrnoText(int err) { return std::generic_category().message(err); }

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
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string resolved(real);
      std::free(real);
      return resolved;
    }
  }
  return path;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems refuse to sync a folder; the rename has happened anyway.
  (void)::fsync(fd);
  ::close(fd);
}

// Deletes what a failed save leaves at the target, never a folder.
void DropFile(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(target.c_str());
}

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
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ErrnoText(errno);
  ::close(fd);
  return {};
}

struct AtomicFile::Impl {
  std::u16string given;
  std::string target;
  std::string temp;
  int fd = -1;
  bool exists = false;
  struct stat old {};
  std::uint64_t size = 0;
  int err = 0;  // the first write failure

  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

AtomicFile::AtomicFile() : impl_(std::make_unique<Impl>()) {}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::IsOpen() const { return impl_->fd >= 0; }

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
  const std::string given = ToFsPath(path).native();
  f.target = ResolveTarget(given);
  auto fail = [&](const std::string& what, WriteStep step, int err) {
    result.systemReason = ErrnoText(err);
    result.error = what + " '" + given + "': " + result.systemReason;
    result.step = step;
    if (step == WriteStep::Folder) result.systemReason.clear();
    return result;
  };

  f.exists = ::stat(f.target.c_str(), &f.old) == 0;
  if (f.exists && S_ISDIR(f.old.st_mode)) return fail("cannot write", WriteStep::Folder, EISDIR);
  // A file the user made read-only stays as it is, as an in-place write would.
  if (f.exists && ::access(f.target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
    return fail("cannot write", WriteStep::Write, errno);
  }

  // A short name of its own, so a file name near the length limit still works.
  for (int attempt = 0; attempt < 100 && f.fd < 0; ++attempt) {
    f.temp = FolderOf(f.target) + "/" + std::string(kTempPrefix) + std::to_string(::getpid()) +
             "-" + std::to_string(gTempCounter.fetch_add(1));
    f.fd = ::open(f.temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (f.fd < 0 && errno != EEXIST) break;  // a leftover of an earlier process: next name
  }
  if (f.fd < 0) return fail("cannot create a file beside", WriteStep::CreateBeside, errno);
  result.ok = true;
  return result;
}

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
    if (now - st.st_mtime < minAgeSeconds) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

void AtomicFile::Write(std::string_view bytes) {
  Impl& f = *impl_;
  if (f.fd < 0 || f.err != 0) return;
  if (WriteAll(f.fd, bytes, f.err)) f.size += bytes.size();
}

std::uint64_t AtomicFile::Size() const { return impl_->size; }

void AtomicFile::Truncate(std::uint64_t size) {
  Impl& f = *impl_;
  if (f.fd < 0 || f.err != 0 || size >= f.size) return;
  const auto at = static_cast<off_t>(size);
  if (::ftruncate(f.fd, at) != 0 || ::lseek(f.fd, at, SEEK_SET) != at) {
    f.err = errno;
    return;
  }
  f.size = size;
}

bool AtomicFile::ReadAt(std::uint64_t offset, std::size_t n, char* out) const {
  const Impl& f = *impl_;
  if (f.fd < 0) return false;
  while (n > 0) {
    const ssize_t got = ::pread(f.fd, out, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    n -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

WriteResult AtomicFile::Commit(OnWriteFailure onFailure) {
  Impl& f = *impl_;
  WriteResult result;
  if (f.fd < 0) {
    result.error = "no file open";
    return result;
  }
  int err = f.err;
  bool ok = err == 0;
  // The new file takes the old one's owner where allowed, and its permission bits.
  if (ok && f.exists) (void)::fchown(f.fd, f.old.st_uid, f.old.st_gid);
  if (ok && f.exists && ::fchmod(f.fd, f.old.st_mode & 07777) != 0) {
    err = errno;
    ok = false;
  }
  if (ok && ::fsync(f.fd) != 0) {
    err = errno;
    ok = false;
  }
  // A full disk may only show on close (network file systems).
  const int closed = ::close(f.fd);
  f.fd = -1;
  if (closed != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(f.temp.c_str(), f.target.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(f.temp.c_str());
    result.systemReason = ErrnoText(err);
    result.error = "cannot write '" + ToFsPath(f.given).native() + "': " + result.systemReason;
    result.step = WriteStep::Write;
    if (onFailure == OnWriteFailure::DeleteTarget) DropFile(f.target);
    return result;
  }
  SyncFolder(FolderOf(f.target));
  result.ok = true;
  return result;
}

void AtomicFile::DropTarget(std::u16string_view path) {
  if (!path.empty()) DropFile(ResolveTarget(ToFsPath(path).native()));
}

void AtomicFile::Discard() {
  Impl& f = *impl_;
  if (f.fd < 0) return;
  f.Close();
  ::unlink(f.temp.c_str());
}

}  // namespace platform
