// Running the real tq58-batch as a child process: its own resource limits
// and working folder if asked, killable at any moment, standard output and
// standard error captured in files of a folder of their own, so that they
// never show in the folder under test.
#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/Scratch.h"

namespace testsupport {

// Beside the test program: both are built into the build's bin folder. Not
// named at compile time, so that the program's objects do not depend on where
// the clone lies.
inline std::string BatchPath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tq58-batch").string();
}

struct ChildOptions {
  // RLIMIT_FSIZE in bytes for the child; 0 leaves it alone. A write past it
  // fails with EFBIG, as on a full disk (SIGXFSZ is ignored in the child).
  rlim_t fileSizeLimit = 0;
  // The child's working folder; empty keeps the test's.
  std::filesystem::path cwd{};
};

// Starts tq58-batch with stdout and stderr going to files in `logs`.
inline pid_t StartBatch(const std::vector<std::string>& args, const std::filesystem::path& logs,
                        const ChildOptions& opt = {}) {
  const std::string exe = BatchPath();
  std::vector<std::string> argvStore{exe};
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = (logs / "stdout").string();
  const std::string errPath = (logs / "stderr").string();
  const std::string cwd = opt.cwd.string();

  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Child: only async-signal-safe calls from here on.
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
  if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
  if (opt.fileSizeLimit != 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit lim{opt.fileSizeLimit, opt.fileSizeLimit};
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

inline RunResult Wait(pid_t pid, const std::filesystem::path& logs) {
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

// Runs tq58-batch to its end.
inline RunResult RunBatch(const std::vector<std::string>& args, const ChildOptions& opt = {}) {
  ScratchDir logs("logs");
  return Wait(StartBatch(args, logs.Path(), opt), logs.Path());
}

}  // namespace testsupport

#endif  // _WIN32
