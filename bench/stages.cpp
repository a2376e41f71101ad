// tq58-bench-stages: times the stages of a width-change run on one transfer
// file, each on its own, the way the window and tq58-batch run them:
//
//   read     OpenTempFile and S_Init (the opening stage); "load" beside it
//            is the file read and decoded whole, as a reference
//   tally    TSxfTally
//   apply    ApplyWidths
//   re-emit  "hd", S_EntAll, the host's layer group and layer
//   save     SaveTempFile
//   free     the document released
//
//   tq58-bench-stages [--repeat R] [--set N=W]... [--out OUT] FILE
//
// Each repetition starts from a new document; the best time of the R runs is
// shown with the median. Memory is the process's resident size after the
// stage and its peak so far, from /proc/self/status.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "transfer/JwwGaibu.h"
#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Memory {
  double rssMB = 0;
  double peakMB = 0;
};

Memory ReadMemory() {
  Memory m;
  std::ifstream f("/proc/self/status");
  std::string key;
  while (f >> key) {
    double kb = 0;
    if (key == "VmRSS:" && f >> kb) m.rssMB = kb / 1024.0;
    if (key == "VmHWM:" && f >> kb) m.peakMB = kb / 1024.0;
  }
  return m;
}

struct Stage {
  const char* name;
  bool part;  // a reference beside the stage above it, not added to the total
  std::vector<double> seconds;
  std::vector<double> cpuSeconds;
  Memory memory;  // from the first run
};

// Processor time of the process: on a machine shared with other work it
// varies less than the elapsed time.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class Timer {
 public:
  explicit Timer(Stage& s, bool first)
      : s_(s), first_(first), t0_(Clock::now()), cpu0_(CpuSeconds()) {}
  ~Timer() {
    s_.seconds.push_back(std::chrono::duration<double>(Clock::now() - t0_).count());
    s_.cpuSeconds.push_back(CpuSeconds() - cpu0_);
    if (first_) s_.memory = ReadMemory();
  }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

 private:
  Stage& s_;
  bool first_;
  Clock::time_point t0_;
  double cpu0_;
};

double Best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Usage() {
  std::fprintf(stderr,
               "usage: tq58-bench-stages [--repeat R] [--set N=W]... [--out OUT] FILE\n"
               "Times read, tally, apply, re-emit and save on FILE; OUT defaults to\n"
               "FILE.stages.out.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 3;
  TSxfTable wid;
  wid.fill(-1);
  std::string in, out;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--set" && i + 1 < argc) {
      const std::string_view v = argv[++i];
      const auto eq = v.find('=');
      if (eq == std::string_view::npos) return Usage();
      const int n = std::atoi(std::string(v.substr(0, eq)).c_str());
      if (n < 1 || n > kSxfRows) return Usage();
      wid[static_cast<std::size_t>(n)] = std::atoi(std::string(v.substr(eq + 1)).c_str());
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (!a.empty() && a[0] != '-' && in.empty()) {
      in = a;
    } else {
      return Usage();
    }
  }
  if (in.empty()) return Usage();
  if (out.empty()) out = in + ".stages.out";
  const std::u16string inPath = platform::FromFsPath(std::filesystem::path(in));
  const std::u16string outPath = platform::FromFsPath(std::filesystem::path(out));
  std::error_code ec;
  const auto size = std::filesystem::file_size(in, ec);
  if (ec) {
    std::fprintf(stderr, "tq58-bench-stages: %s: %s\n", in.c_str(), ec.message().c_str());
    return 1;
  }
  const double fileMB = static_cast<double>(size) / 1e6;

  std::vector<Stage> stages;
  for (const auto& [name, part] :
       {std::pair{"read", false}, std::pair{"load", true}, std::pair{"tally", false},
        std::pair{"apply", false}, std::pair{"re-emit", false}, std::pair{"save", false},
        std::pair{"free", false}}) {
    stages.push_back(Stage{name, part, {}, {}, {}});
  }
  Stage& read = stages[0];
  Stage& load = stages[1];
  Stage& tally = stages[2];
  Stage& apply = stages[3];
  Stage& emit = stages[4];
  Stage& save = stages[5];
  Stage& release = stages[6];

  long long entities = 0;
  long long counted = 0;
  for (int r = 0; r < repeat; ++r) {
    const bool first = r == 0;
    // The peak column then starts from the run itself.
    if (first) std::ofstream("/proc/self/clear_refs") << "5";
    auto jg = std::make_unique<TJGdata>();
    {
      Timer t(read, first);
      OpenTransfer(*jg, inPath);
    }
    entities = jg->EntN;
    TSxfTable num{};
    {
      Timer t(tally, first);
      num = TSxfTally(*jg).Counts();
    }
    counted = 0;
    for (int n = 1; n <= kSxfRows; ++n) counted += num[static_cast<std::size_t>(n)];
    {
      Timer t(apply, first);
      ApplyWidths(*jg, wid);
    }
    {
      Timer t(emit, first);
      jg->SendMem(u"hd");
      jg->S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
      jg->S_LGrp(jg->CurLGrp);
      jg->S_Lay(jg->CurLay);
    }
    {
      Timer t(save, first);
      jg->SaveTempFile(outPath, TSaveFailure::KeepTarget);
    }
    {
      Timer t(release, first);
      jg.reset();
    }
    // The file read and decoded alone, apart from the run.
    {
      std::u16string text;
      Timer t(load, false);
      platform::LoadTextFile(inPath, text);
    }
  }

  std::printf("file %s: %.1f MB, %lld entities, %lld in SXF line colours, best of %d\n", in.c_str(),
              fileMB, entities, counted, repeat);
  std::printf("%-10s %9s %9s %9s %8s %8s %8s %8s\n", "stage", "best ms", "median", "cpu ms", "MB/s",
              "ns/ent", "RSS MB", "peak MB");
  double total = 0;
  double totalCpu = 0;
  for (const Stage& s : stages) {
    const double best = Best(s.seconds);
    const double cpu = Best(s.cpuSeconds);
    if (!s.part) {
      total += best;
      totalCpu += cpu;
    }
    std::printf("%s%-*s %9.1f %9.1f %9.1f %8.0f %8.1f", s.part ? "  " : "", s.part ? 8 : 10, s.name,
                best * 1e3, Median(s.seconds) * 1e3, cpu * 1e3, fileMB / best,
                entities > 0 ? best * 1e9 / static_cast<double>(entities) : 0.0);
    if (s.part) {
      std::printf("\n");
    } else {
      std::printf(" %8.0f %8.0f\n", s.memory.rssMB, s.memory.peakMB);
    }
  }
  std::printf("%-10s %9.1f %9s %9.1f %8.0f %8.1f\n", "total", total * 1e3, "", totalCpu * 1e3,
              fileMB / total, entities > 0 ? total * 1e9 / static_cast<double>(entities) : 0.0);
  return 0;
}
