// tq58-batch killed at random moments while it rewrites a large transfer
// file in place: afterwards the file is either the original or the complete
// new output, byte for byte, whatever moment the kill hit.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "tools/FaultSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

long long Micros(Clock::duration d) {
  return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

// Waits until a file other than `target` shows in dir (the save has begun)
// or the child has ended. False when it ended first.
bool WaitForTemp(const fault::fs::path& dir, pid_t pid) {
  for (;;) {
    for (const std::string& name : fault::Listing(dir)) {
      if (name != "JWC_TEMP.TXT") return true;
    }
    int raw = 0;
    if (::waitpid(pid, &raw, WNOHANG | WNOWAIT) == pid) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

TEST(FaultKill, FileIsOldOrNewNeverHalf) {
  testsupport::ScratchDir work;
  const fault::fs::path source = work / "source.txt";
  const fault::fs::path expectedPath = work / "expected.txt";
  const std::string original = fault::TransferText(100000);  // about 2.7 MB
  fault::WriteAll(source, original);
  const std::vector<std::string> widths{"--set", "1=25", "--set", "2=0", "--set", "256=30000"};

  // The complete output.
  std::vector<std::string> args = widths;
  args.insert(args.end(), {"--out", expectedPath.string(), source.string()});
  const fault::RunResult full = fault::RunBatch(args);
  ASSERT_EQ(full.status, 0) << full.err;
  const std::string expected = fault::ReadAll(expectedPath);
  ASSERT_NE(expected, original);

  // How long a whole run in place takes on this machine, and how much of it
  // is the save.
  long long runUs = 0;
  long long saveUs = 0;
  {
    testsupport::ScratchDir dir;
    testsupport::ScratchDir logs;
    fault::fs::copy_file(source, dir / "JWC_TEMP.TXT");
    std::vector<std::string> inPlace = widths;
    inPlace.push_back((dir / "JWC_TEMP.TXT").string());
    const auto t0 = Clock::now();
    const pid_t pid = fault::StartBatch(inPlace, logs.Path());
    ASSERT_GT(pid, 0);
    const bool saw = WaitForTemp(dir.Path(), pid);
    const auto t1 = Clock::now();
    const fault::RunResult r = fault::Wait(pid, logs.Path());
    const auto t2 = Clock::now();
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(fault::ReadAll(dir / "JWC_TEMP.TXT"), expected) << "in place differs from --out";
    runUs = Micros(t2 - t0);
    saveUs = saw ? Micros(t2 - t1) : runUs / 10;
  }

  // Even tries: any moment of the run. Odd tries: a moment after the save
  // has begun, while the new file is written, synced and renamed.
  std::mt19937 rng(58);
  std::uniform_int_distribution<long long> anywhere(0, runUs * 11 / 10);
  std::uniform_int_distribution<long long> inSave(0, saveUs * 12 / 10);
  int keptOld = 0;
  int gotNew = 0;
  int killedInSave = 0;
  int leftTemp = 0;
  constexpr int kTries = 30;
  for (int i = 0; i < kTries; ++i) {
    testsupport::ScratchDir dir;
    testsupport::ScratchDir logs;
    const fault::fs::path file = dir / "JWC_TEMP.TXT";
    fault::fs::copy_file(source, file);
    std::vector<std::string> inPlace = widths;
    inPlace.push_back(file.string());

    const pid_t pid = fault::StartBatch(inPlace, logs.Path());
    ASSERT_GT(pid, 0);
    const bool duringSave = i % 2 == 1;
    const long long delay = duringSave ? inSave(rng) : anywhere(rng);
    // A run that ends before the poll sees its temporary file is checked all
    // the same.
    if (duringSave) (void)WaitForTemp(dir.Path(), pid);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(pid, SIGKILL);
    const fault::RunResult r = fault::Wait(pid, logs.Path());
    ASSERT_TRUE(r.signal == SIGKILL || (r.exited && r.status == 0))
        << "try " << i << ": exit " << r.status << ", signal " << r.signal << ", " << r.err;
    if (duringSave && r.signal == SIGKILL) ++killedInSave;

    ASSERT_TRUE(fault::fs::is_regular_file(file)) << "try " << i << ": the file is gone";
    const std::string now = fault::ReadAll(file);
    if (now == original) {
      ++keptOld;
    } else {
      ASSERT_EQ(now.size(), expected.size()) << "try " << i << " after " << delay << " us";
      ASSERT_TRUE(now == expected) << "try " << i << " after " << delay << " us";
      ++gotNew;
    }
    // A kill may leave the hidden temporary file beside the target, nothing
    // else.
    for (const std::string& name : fault::Listing(dir.Path())) {
      if (name == "JWC_TEMP.TXT") continue;
      EXPECT_EQ(name[0], '.') << "try " << i << " left " << name;
      ++leftTemp;
    }
  }
  std::printf(
      "run %lld us, save %lld us; %d tries: %d kept the original, %d the new file, %d killed "
      "while saving, %d left a temporary file\n",
      runUs, saveUs, kTries, keptOld, gotNew, killedInSave, leftTemp);
  RecordProperty("kept_original", keptOld);
  RecordProperty("got_new", gotNew);
  RecordProperty("killed_while_saving", killedInSave);
}

}  // namespace
