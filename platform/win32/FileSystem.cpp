// Paths are UTF-16 here as in the rest of tq58, so they go to the wide Win32
// functions unchanged; no call takes a path in the ANSI code page, which
// could not name every file.
#include "platform/FileSystem.h"

#include <windows.h>
// The Win32 macro of the same name would rename this file's function.
#undef ReplaceFile

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/SaveOps.h"
#include "platform/TempName.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

std::wstring Wide(std::u16string_view path) {
  return std::wstring(reinterpret_cast<const wchar_t*>(path.data()), path.size());
}

std::string Utf8(std::wstring_view text) {
  std::string bytes;
  Utf8Encode(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()),
             bytes);
  return bytes;
}

std::string ErrorText(DWORD err) {
  wchar_t buffer[512];
  DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             err, 0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
  while (n > 0 && (buffer[n - 1] == L'\r' || buffer[n - 1] == L'\n' || buffer[n - 1] == L' ' ||
                   buffer[n - 1] == L'.')) {
    --n;
  }
  if (n == 0) return "system error " + std::to_string(err);
  return Utf8(std::wstring_view(buffer, n));
}

// Closes a handle on every path out; Close() reports the result once.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) ::CloseHandle(h_);
  }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  bool Close() {
    const BOOL ok = ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok != FALSE;
  }

 private:
  HANDLE h_;
};

// Opens whatever a name finally refers to, links followed, without reading it.
Handle OpenForQuery(const std::wstring& path) {
  return Handle(::CreateFileW(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// Attributes of the file a name refers to, links followed;
// INVALID_FILE_ATTRIBUTES when there is none.
DWORD TargetAttributes(const std::wstring& path) {
  const DWORD attrs = ::GetFileAttributesW(path.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_REPARSE_POINT)) return attrs;
  const Handle h = OpenForQuery(path);
  BY_HANDLE_FILE_INFORMATION info;
  if (!h.valid() || !::GetFileInformationByHandle(h.get(), &info)) return INVALID_FILE_ATTRIBUTES;
  return info.dwFileAttributes;
}

// Writes through a symbolic link to the file it names, so the link stays.
std::wstring ResolveTarget(const std::wstring& path) {
  const DWORD attrs = ::GetFileAttributesW(path.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  const Handle h = OpenForQuery(path);
  if (!h.valid()) return path;
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        ::GetFinalPathNameByHandleW(h.get(), final.data(), static_cast<DWORD>(final.size()), 0);
    if (n == 0) return path;
    if (n < final.size()) {
      final.resize(n);
      return final;
    }
    final.resize(n);
  }
}

bool WriteAll(HANDLE h, std::string_view bytes, DWORD& err) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(left, DWORD{1} << 30));
    DWORD done = 0;
    if (!::WriteFile(h, p, ask, &done, nullptr)) {
      err = ::GetLastError();
      return false;
    }
    if (done == 0) {
      err = ERROR_DISK_FULL;
      return false;
    }
    p += done;
    left -= done;
  }
  return true;
}

bool Transient(DWORD err) {
  return err == ERROR_ACCESS_DENIED || err == ERROR_SHARING_VIOLATION ||
         err == ERROR_LOCK_VIOLATION;
}

// Deletes what a failed save leaves at the target, never a folder.
void DropFile(const std::wstring& target) {
  const DWORD attrs = ::GetFileAttributesW(target.c_str());
  if (attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY)) {
    ::DeleteFileW(target.c_str());
  }
}

std::atomic<unsigned> gTempCounter{0};

// About half a second in all for a read, a quarter for the rename of a save.
constexpr int kReadRetries = 25;
constexpr int kRetryMs = 20;

}  // namespace

std::filesystem::path ToFsPath(std::u16string_view path) {
  return std::filesystem::path(Wide(path));
}

std::u16string FromFsPath(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  return std::u16string(reinterpret_cast<const char16_t*>(native.data()), native.size());
}

std::u16string ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  // Paths may exceed MAX_PATH; the API truncates silently, so grow and retry.
  while (buffer.size() <= 65536) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), buffer.size());
    }
    buffer.resize(buffer.size() * 2);
  }
  return {};
}

bool IsFile(std::u16string_view path) {
  if (path.empty()) return false;
  const DWORD attrs = TargetAttributes(Wide(path));
  return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(std::u16string_view path) {
  if (path.empty()) return false;
  return ::DeleteFileW(Wide(path).c_str()) != FALSE;
}

bool NothingAt(std::u16string_view path) {
  if (path.empty()) return true;
  if (::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD err = ::GetLastError();
  return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
}

std::string WhyUnreadable(std::u16string_view path) {
  if (path.empty()) return "empty file name";
  const std::wstring w = Wide(path);
  const DWORD attrs = TargetAttributes(w);
  if (attrs == INVALID_FILE_ATTRIBUTES) {
    const DWORD err = ::GetLastError();
    // The words the reader has always used for a missing file, on both systems.
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND || err == ERROR_SUCCESS) {
      return std::generic_category().message(ENOENT);
    }
    return ErrorText(err);
  }
  if (attrs & FILE_ATTRIBUTE_DIRECTORY) return std::string(kIsFolder);
  // Scanners and indexers open a file just written for a moment; give them
  // that, as the save does.
  for (int attempt = 0;; ++attempt) {
    const HANDLE h = ::CreateFileW(w.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      ::CloseHandle(h);
      return {};
    }
    const DWORD err = ::GetLastError();
    if (attempt == kReadRetries || !Transient(err)) return ErrorText(err);
    ::Sleep(kRetryMs);
  }
}

namespace {

class Win32SaveOps final : public SaveOps {
 public:
  ~Win32SaveOps() override {
    if (open()) ::CloseHandle(h_);
  }

  bool Prepare(std::u16string_view path, WriteResult& refusal) override {
    const std::wstring given = Wide(path);
    target_ = ResolveTarget(given);
    auto refuse = [&](WriteStep step, const std::string& why) {
      refusal.error = "cannot write '" + Utf8(given) + "': " + why;
      refusal.step = step;
      return false;
    };
    const DWORD old = ::GetFileAttributesW(target_.c_str());
    const bool exists = old != INVALID_FILE_ATTRIBUTES;
    if (exists && (old & FILE_ATTRIBUTE_DIRECTORY))
      return refuse(WriteStep::Folder, "it is a folder");
    // A file the user made read-only stays as it is, as an in-place write would.
    if (exists && (old & FILE_ATTRIBUTE_READONLY)) {
      refusal.systemReason = ErrorText(ERROR_ACCESS_DENIED);
      return refuse(WriteStep::Write, refusal.systemReason);
    }
    // The new file takes the old one's visible attributes.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    attrs_ = exists && (old & kKept) ? (old & kKept) : FILE_ATTRIBUTE_NORMAL;
    return true;
  }

  SysError Create() override {
    // A short name of its own in the same folder, so the rename stays on one
    // volume and a file name near the length limit still works.
    const std::size_t cut = target_.find_last_of(L"\\/:");
    const std::wstring stem =
        (cut == std::wstring::npos ? std::wstring() : target_.substr(0, cut + 1)) +
        std::wstring(kTempPrefix.begin(), kTempPrefix.end()) +
        std::to_wstring(::GetCurrentProcessId()) + L"-";
    DWORD err = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100 && !open(); ++attempt) {
      temp_ = stem + std::to_wstring(gTempCounter.fetch_add(1));
      h_ = ::CreateFileW(temp_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         attrs_, nullptr);
      if (!open()) {
        err = ::GetLastError();
        // A leftover of an earlier process: next name.
        if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
      }
    }
    return open() ? 0 : err;
  }

  SysError Write(std::string_view bytes) override {
    DWORD err = ERROR_SUCCESS;
    return WriteAll(h_, bytes, err) ? 0 : err;
  }

  SysError Truncate(std::uint64_t size) override {
    return Seek(size) && ::SetEndOfFile(h_) ? 0 : ::GetLastError();
  }

  bool ReadAt(std::uint64_t offset, std::size_t n, char* out) const override {
    // Writing goes on where it was.
    LARGE_INTEGER zero{};
    LARGE_INTEGER end{};
    if (!::SetFilePointerEx(h_, zero, &end, FILE_CURRENT)) return false;
    bool ok = Seek(offset);
    while (ok && n > 0) {
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, DWORD{1} << 30));
      DWORD got = 0;
      ok = ::ReadFile(h_, out, ask, &got, nullptr) && got > 0;
      out += got;
      n -= got;
    }
    return Seek(static_cast<std::uint64_t>(end.QuadPart)) && ok;
  }

  // Given at creation.
  SysError KeepAttributes() override { return 0; }

  SysError SyncFile() override { return ::FlushFileBuffers(h_) ? 0 : ::GetLastError(); }

  SysError Close() override {
    const BOOL closed = ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return closed ? 0 : ::GetLastError();
  }

  SysError Rename(RenameSync sync) override {
    const DWORD flags =
        MOVEFILE_REPLACE_EXISTING | (sync == RenameSync::WriteThrough ? MOVEFILE_WRITE_THROUGH : 0);
    // Scanners and indexers open new files for a moment; give them that.
    for (int attempt = 0;; ++attempt) {
      if (::MoveFileExW(temp_.c_str(), target_.c_str(), flags)) return 0;
      const DWORD err = ::GetLastError();
      if (attempt == 10 || !Transient(err)) return err;
      ::Sleep(kRetryMs);
    }
  }

  // A folder cannot be synced here; a rename is written through instead.
  SysError SyncFolder() override { return ERROR_NOT_SUPPORTED; }

  void RemoveNew() override {
    if (open()) Close();
    ::DeleteFileW(temp_.c_str());
  }

  void RemoveTarget() override { DropFile(target_); }

  std::string Why(SysError err) const override { return ErrorText(static_cast<DWORD>(err)); }

 private:
  bool open() const { return h_ != INVALID_HANDLE_VALUE; }
  bool Seek(std::uint64_t at) const {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(at);
    return ::SetFilePointerEx(h_, to, nullptr, FILE_BEGIN) != FALSE;
  }

  std::wstring target_;
  std::wstring temp_;
  DWORD attrs_ = FILE_ATTRIBUTE_NORMAL;
  HANDLE h_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<SaveOps> MakeSystemSaveOps() { return std::make_unique<Win32SaveOps>(); }

int RemoveStaleTempFiles(std::u16string_view folder, long long minAgeSeconds) {
  std::wstring dir = folder.empty() ? std::wstring(L".") : Wide(folder);
  if (dir.back() != L'\\' && dir.back() != L'/') dir += L'\\';
  const std::wstring pattern = dir + std::wstring(kTempPrefix.begin(), kTempPrefix.end()) + L"*";
  WIN32_FIND_DATAW f;
  HANDLE h = ::FindFirstFileW(pattern.c_str(), &f);
  if (h == INVALID_HANDLE_VALUE) return 0;
  FILETIME nowFt;
  ::GetSystemTimeAsFileTime(&nowFt);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  const unsigned long long now = ticks(nowFt);
  const unsigned long long minAge = static_cast<unsigned long long>(minAgeSeconds) * 10000000ULL;
  int removed = 0;
  do {
    const std::wstring_view name = f.cFileName;
    if (!IsTempName(name)) continue;
    // Folders and links of that name are not ours.
    if (f.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    const unsigned long long written = ticks(f.ftLastWriteTime);
    if (written > now || now - written < minAge) continue;
    // A save still writing holds its file open without sharing: the delete
    // fails and the file stays.
    if (::DeleteFileW((dir + std::wstring(name)).c_str())) ++removed;
  } while (::FindNextFileW(h, &f));
  ::FindClose(h);
  return removed;
}

}  // namespace platform
