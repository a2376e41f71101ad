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

// Closes a descriptor on every path out; Close() reports the result once.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int Close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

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

WriteResult ReplaceFile(std::u16string_view path, std::string_view bytes,
                        OnWriteFailure onFailure) {
  bool given = false;
  return ReplaceFile(
      path,
      [&](std::string_view& piece) {
        if (given) return false;
        piece = bytes;
        given = true;
        return true;
      },
      onFailure);
}

WriteResult ReplaceFile(std::u16string_view path, const BytePieces& pieces,
                        OnWriteFailure onFailure) {
  WriteResult result;
  if (path.empty()) {
    result.error = "empty file name";
    return result;
  }
  const std::string given = ToFsPath(path).native();
  const std::string target = ResolveTarget(given);

  auto fail = [&](const std::string& what, int err) {
    result.error = what + " '" + given + "': " + ErrnoText(err);
    if (onFailure == OnWriteFailure::DeleteTarget) {
      struct stat st;
      if (::stat(target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(target.c_str());
    }
    return result;
  };

  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return fail("cannot write", EISDIR);
  // A file the user made read-only stays as it is, as an in-place write would.
  if (exists && ::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
    return fail("cannot write", errno);
  }

  // A short name of its own, so a file name near the length limit still works.
  std::string temp;
  int fdNum = -1;
  for (int attempt = 0; attempt < 100 && fdNum < 0; ++attempt) {
    temp = FolderOf(target) + "/" + std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
           std::to_string(gTempCounter.fetch_add(1));
    fdNum = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fdNum < 0 && errno != EEXIST) break;  // a leftover of an earlier process: next name
  }
  if (fdNum < 0) return fail("cannot create a file beside", errno);
  Fd fd(fdNum);

  int err = 0;
  bool ok = true;
  std::string_view piece;
  while (ok && pieces(piece)) ok = WriteAll(fd.get(), piece, err);
  // The new file takes the old one's owner where allowed, and its permission bits.
  if (ok && exists) (void)::fchown(fd.get(), old.st_uid, old.st_gid);
  if (ok && exists && ::fchmod(fd.get(), old.st_mode & 07777) != 0) {
    err = errno;
    ok = false;
  }
  if (ok && ::fsync(fd.get()) != 0) {
    err = errno;
    ok = false;
  }
  // A full disk may only show on close (network file systems).
  if (fd.Close() != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail("cannot write", err);
  }
  SyncFolder(FolderOf(target));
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

}  // namespace platform
