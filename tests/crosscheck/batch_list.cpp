// Runs tq58-batch's own run over a list of jobs in one process, so that
// thousands of files can be compared between two systems where starting a
// process is dear (Wine). Each line of LIST is one job: a name, then the
// arguments of one tq58-batch call, separated by tabs, UTF-8. The job's
// standard output and standard error go to NAME.out and NAME.err (bytes, as
// a redirected tq58-batch writes them), and "NAME<tab>status" lines to
// status.txt. Exits 0 when every job could run, whatever its status.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "tools/BatchRun.h"

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab - from));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: batch_list LIST\n", stderr);
    return 2;
  }
  platform::GuardFileWrites();
  std::ifstream list(argv[1], std::ios::binary);
  if (!list) {
    std::fprintf(stderr, "batch_list: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string line;
  std::string report;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields = SplitTabs(line);
    const std::string name = fields.front();
    fields.front() = "tq58-batch";
    std::FILE* out = std::fopen((name + ".out").c_str(), "wb");
    std::FILE* err = std::fopen((name + ".err").c_str(), "wb");
    if (out == nullptr || err == nullptr) {
      std::fprintf(stderr, "batch_list: cannot write the output of %s\n", name.c_str());
      return 1;
    }
    const int status = RunBatch(fields, out, err);
    const bool closed = std::fclose(out) == 0;
    if (std::fclose(err) != 0 || !closed) {
      std::fprintf(stderr, "batch_list: cannot write the output of %s\n", name.c_str());
      return 1;
    }
    report += name + "\t" + std::to_string(status) + "\n";
  }
  std::FILE* f = std::fopen("status.txt", "wb");
  if (f == nullptr) return 1;
  const bool ok = std::fwrite(report.data(), 1, report.size(), f) == report.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
