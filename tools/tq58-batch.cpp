// tq58-batch: the window's job without a window, for scripts. Unlike the
// window it reports every failure, on stderr and in its exit status.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Process.h"
#include "tools/BatchRun.h"

int main(int argc, char** argv) {
  platform::GuardFileWrites();
  const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
  return RunBatch(args, stdout, stderr);
}
