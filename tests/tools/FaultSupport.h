// Running the real tq58-batch the way a failing system would: in a child
// process with its own resource limits, killable at any moment, with its
// output captured in files.
#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fault {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Names in a folder, sorted.
inline std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder per test, removed (write bits restored first) at the end.
class Scratch {
 public:
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "tq58-fault-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~Scratch() {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(path_, ec)) {
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// A transfer file of `entities` lines spread over the SXF line colours,
// with a width line so that widths are written back.
inline std::string TransferText(int entities) {
  std::string text = "hk0\r\nlg0\r\nly1\r\nlt1\r\nlw10\r\n";
  for (int i = 0; i < entities; ++i) {
    if (i % 7 == 0) text += "lc" + std::to_string(101 + (i / 7) % 256) + "\r\n";
    text += std::to_string(i) + " " + std::to_string(i % 500) + ".25 " + std::to_string(i + 3) +
            " -" + std::to_string(i % 333) + ".5\r\n";
  }
  return text;
}

inline std::string BatchPath() { return std::string(TQ58_BIN_DIR) + "/tq58-batch"; }

struct ChildLimits {
  // RLIMIT_FSIZE in bytes for the child; 0 leaves it alone. A write past it
  // fails with EFBIG, as on a full disk (SIGXFSZ is ignored in the child).
  rlim_t fileSizeLimit = 0;
};

// Starts tq58-batch with stdout and stderr going to files in `logs`.
inline pid_t StartBatch(const std::vector<std::string>& args, const fs::path& logs,
                        ChildLimits limits = {}) {
  const std::string exe = BatchPath();
  std::vector<std::string> argv_store{exe};
  argv_store.insert(argv_store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = (logs / "stdout").string();
  const std::string errPath = (logs / "stderr").string();

  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Child: only async-signal-safe calls from here on.
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
  if (limits.fileSizeLimit != 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit lim{limits.fileSizeLimit, limits.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(126);
  }
  ::execv(exe.c_str(), argv.data());
  ::_exit(127);
}

struct RunResult {
  bool exited = false;
  int status = -1;  // exit status when exited
  int signal = 0;   // terminating signal otherwise
  std::string out;
  std::string err;
};

inline RunResult Wait(pid_t pid, const fs::path& logs) {
  RunResult r;
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0) {
    if (errno != EINTR) return r;
  }
  r.exited = WIFEXITED(raw);
  if (r.exited) r.status = WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) r.signal = WTERMSIG(raw);
  r.out = ReadAll(logs / "stdout");
  r.err = ReadAll(logs / "stderr");
  return r;
}

// Runs tq58-batch to its end. The logs go to a folder of their own, so they
// never show in the listing of the folder under test.
inline RunResult RunBatch(const std::vector<std::string>& args, ChildLimits limits = {}) {
  Scratch logs;
  return Wait(StartBatch(args, logs.path(), limits), logs.path());
}

}  // namespace fault

#endif  // _WIN32
