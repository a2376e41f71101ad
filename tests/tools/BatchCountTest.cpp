// tq58-batch as scripts run it: standard output, standard error and the exit
// status of the real executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Batch.h"
#include "support/Files.h"
#include "support/Scratch.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadAll;
using testsupport::RunBatch;
using testsupport::RunResult;
using testsupport::ScratchDir;

std::string Data(const char* name) {
  return (fs::path(TQ58_TEST_DATA_DIR) / "transfer" / name).string();
}

// Rows run 1, 2, 3, 16 because a row with no entities is not printed. CommandLine compares with
// this text too, through cp932.txt, so a change to that fixture touches both tests.
const char kFixtureTally[] =
    "row\tname\tcount\twidth\n"
    "1\tSXF 1:black\t3\t-1\n"
    "2\tSXF 2:red\t1\t-1\n"
    "3\tSXF 3:green\t2\t-1\n"
    "16\tSXF16:darkgray\t1\t-1\n";

}  // namespace

// One expected text serves all six files, so neither encoding nor line ends may change a byte of
// the output.
TEST(BatchCount, EveryFixturePrintsItsTally) {
  for (const char* file : {"utf8-bom.txt", "cp932.txt", "utf16le-bom.txt", "utf16be-bom.txt",
                           "mixed-eol.txt", "no-final-eol.txt"}) {
    SCOPED_TRACE(file);
    const RunResult r = RunBatch({"--count", Data(file)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kFixtureTally);
    EXPECT_EQ(r.err, "");
  }
}

TEST(BatchCount, SampleTransferFile) {
  // Two folders up from the test data. Editing that example changes the tally expected below.
  const std::string sample =
      (fs::path(TQ58_TEST_DATA_DIR) / ".." / ".." / "examples" / "JWC_TEMP.TXT").string();
  const RunResult r = RunBatch({"--count", sample});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "row\tname\tcount\twidth\n"
            "1\tSXF 1:black\t2\t-1\n"
            "2\tSXF 2:red\t4\t-1\n"
            "3\tSXF 3:green\t2\t-1\n"
            "4\tSXF 4:blue\t2\t-1\n"
            "5\tSXF 5:yellow\t3\t-1\n"
            "6\tSXF 6:magenta\t2\t-1\n"
            "20\tSXF USER定義線色 20\t1\t-1\n"
            "256\tSXF USER定義線色 256\t1\t-1\n");
}

TEST(BatchCount, FileWithoutCountedEntitiesPrintsTheHeaderOnly) {
  ScratchDir dir;
  const fs::path p = dir.Path() / "JWC_TEMP.TXT";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the executable reads it. Neither the ch record nor the coordinate line may add a row, and an
  // empty tally still exits with 0.
  std::ofstream(p, std::ios::binary) << "lc101\r\nch 0 0 1 0 \"a\r\nlc1\r\n0 0 1 1\r\n";
  const RunResult r = RunBatch({"--count", p.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "row\tname\tcount\twidth\n");
}

TEST(BatchCount, CountingWritesNothing) {
  ScratchDir dir;
  const fs::path p = dir.Path() / "JWC_TEMP.TXT";
  // Runs on a copy, so a run that did write would not damage the fixture.
  fs::copy_file(Data("cp932.txt"), p);
  const std::string before = ReadAll(p);
  const auto stamp = fs::last_write_time(p);
  // ASSERT, because a run that failed early would leave the file untouched and let the checks
  // below pass without proving anything.
  ASSERT_EQ(RunBatch({"--count", p.string()}).status, 0);
  EXPECT_EQ(ReadAll(p), before);
  EXPECT_EQ(fs::last_write_time(p), stamp);
  // The input must be the only entry left; a temporary or backup file beside it would make this 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(BatchCount, UnreadableFileExitsWithOneAndOneLine) {
  ScratchDir dir;
  const std::string missing = (dir.Path() / "none.txt").string();
  const std::string folder = dir.Path().string();
  struct Case {
    std::string file;
    std::string err;
  };
  // Whole messages are compared, final newline included, so a second line on stderr fails. The
  // folder has its own case because on POSIX systems opening a folder for reading can succeed, and
  // the error then appears only on reading.
  const Case cases[] = {
      {missing, "tq58-batch: cannot open '" + missing + "': No such file or directory\n"},
      {folder, "tq58-batch: cannot read '" + folder + "': it is a folder\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const RunResult r = RunBatch({"--count", c.file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(BatchCount, CommandLine) {
  const std::string f = Data("cp932.txt");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errStart;  // stderr begins with this; empty: stderr is empty
  };
  // Status 2 marks a wrong command line, where an unreadable file gives 1. The option may follow
  // FILE or be repeated, and "--" may stand before FILE. The last case shows that --help does not
  // excuse an unknown option after it.
  const Case cases[] = {
      {{"--count", f}, 0, ""},
      {{f, "--count"}, 0, ""},
      {{"--count", "--count", f}, 0, ""},
      {{"--count", "--", f}, 0, ""},
      {{}, 2, "tq58-batch: missing FILE"},
      {{"--count"}, 2, "tq58-batch: missing FILE"},
      {{"--count", f, f}, 2, "tq58-batch: only one FILE"},
      {{"--bogus", f}, 2, "tq58-batch: unknown option '--bogus'"},
      {{"-c", f}, 2, "tq58-batch: unknown option '-c'"},
      {{"--count=1", f}, 2, "tq58-batch: option '--count' takes no value"},
      {{"--help", "--bogus"}, 2, "tq58-batch: unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const RunResult r = RunBatch(c.args);
    EXPECT_EQ(r.status, c.status);
    if (c.errStart.empty()) {
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.out, kFixtureTally);
    } else {
      // rfind with position 0 can match only at the very start, so this tests a prefix; the text
      // after it is left open.
      EXPECT_EQ(r.err.rfind(c.errStart, 0), 0U) << r.err;
      EXPECT_NE(r.err.find("Try 'tq58-batch --help'"), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "");
    }
  }
}

TEST(BatchCount, HelpGoesToStandardOutput) {
  // The last case exits with 0 although its file does not exist: help is printed without the file
  // being needed.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--count", "--help"}, {"--help", "no-such-file"}}) {
    const RunResult r = RunBatch(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: tq58-batch", 0), 0U) << r.out;
    EXPECT_NE(r.out.find("--count"), std::string::npos);
    EXPECT_EQ(r.err, "");
  }
}
