// tq58-batch's writing side, run as scripts run it: the file it writes must
// be what the window writes after OK with the same widths in its table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Batch.h"
#include "support/Permissions.h"
#include "transfer/DocCompare.h"
#include "transfer/SxfWidth.h"
#include "transfer/WriterTestSupport.h"

namespace fs = std::filesystem;
using writertest::ReadBytes;
using writertest::ScratchDir;
using writertest::WriteBytes;

namespace {

using testsupport::RunResult;

// Runs the executable in `dir` with `args`.
RunResult RunBatch(const ScratchDir& dir, const std::vector<std::string>& args) {
  // With the scratch folder as working directory, the tests can pass bare file names, and the
  // messages show those same short names on every machine.
  return testsupport::RunBatch(args, {.cwd = dir.Path()});
}

// One line in colour 101 with width 10, so a run with 1=25 has exactly one entity to change.
const std::string kTraced = "lg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\n";

fs::path Sample() {
  return fs::path(TQ58_TEST_DATA_DIR) / ".." / ".." / "examples" / "JWC_TEMP.TXT";
}

// A settings file as the window writes it: position, then 256 widths.
std::string DatFile(const TSxfTable& wid) {
  // The file starts with the UTF-8 mark, and 50 and 50 are the position.
  std::string s =
      "\xEF\xBB\xBF"
      "50\r\n50\r\n";
  // Rows count from 1, so slot 0 of the table is not written. Values go out as they are, which
  // lets a test put widths out of range into the file.
  for (std::size_t n = 1; n <= kSxfRows; ++n) s += std::to_string(wid[n]) + "\r\n";
  return s;
}

// What the window writes after OK with `wid` in its table.
std::string WindowWrites(const fs::path& in, const TSxfTable& wid, const ScratchDir& dir) {
  const fs::path copy = dir.Path() / "window.txt";
  // Several cases share one scratch folder, so a copy left by the case before must be replaced.
  // Working on a copy also keeps the sample itself unchanged.
  fs::copy_file(in, copy, fs::copy_options::overwrite_existing);
  TJGdata g;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not compile
  // in a function that returns a string.
  EXPECT_TRUE(OpenTransfer(g, platform::FromFsPath(copy)));
  EXPECT_TRUE(CloseTransfer(g, wid, platform::FromFsPath(copy), TSaveFailure::DeleteTarget));
  return ReadBytes(copy);
}

TSxfTable NoChange() {
  TSxfTable w;
  // -1 leaves the widths of a colour as they are; 0 would not do, as it is a width of its own.
  w.fill(-1);
  return w;
}

TEST(BatchWrite, TracedFileWithOneWidth) {
  ScratchDir dir;
  WriteBytes(dir.Path() / "JWC_TEMP.TXT", kTraced);
  const RunResult r = RunBatch(dir, {"--set", "1=25", "JWC_TEMP.TXT"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "tq58-batch: wrote 'JWC_TEMP.TXT': 1 entity in 1 colour got a new width\n");
  EXPECT_EQ(r.out, "row\tname\tcount\twidth\n1\tSXF 1:black\t1\t25\n");
  // Besides lw10 turning into lw25, the output gains an hd line at the top; all other lines keep
  // their text and order.
  EXPECT_EQ(ReadBytes(dir.Path() / "JWC_TEMP.TXT"),
            "hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw25\r\n0 0 100 0\r\n");
}

TEST(BatchWrite, SampleWithoutWidthsReadsBackTheSame) {
  ScratchDir dir;
  fs::copy_file(Sample(), dir.Path() / "JWC_TEMP.TXT");
  const RunResult r = RunBatch(dir, {"JWC_TEMP.TXT"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The expected bytes are made from the sample again, not from the file just written, so an error
  // in the run cannot reach both sides.
  EXPECT_EQ(ReadBytes(dir.Path() / "JWC_TEMP.TXT"), WindowWrites(Sample(), NoChange(), dir));

  TJGdata before;
  TJGdata after;
  // Equal bytes alone would miss a fault shared by both writers, so the output is also read back
  // and compared with the sample as parsed data.
  ASSERT_TRUE(before.OpenTempFile(platform::FromFsPath(Sample())));
  ASSERT_TRUE(after.OpenTempFile(dir.File("JWC_TEMP.TXT")));
  writertest::ExpectSamePlainRewrite(before, after);
}

TEST(BatchWrite, SameBytesAsTheWindowForEveryWayOfGivingWidths) {
  ScratchDir dir;
  TSxfTable dat = NoChange();
  dat[1] = 25;
  dat[2] = 40000;  // out of range: no change, as OK makes it
  dat[3] = -7;     // likewise
  dat[5] = 0;
  dat[256] = 30000;
  WriteBytes(dir.Path() / "w.dat", DatFile(dat));

  // What the run should make of w.dat: rows 2 and 3 are out of range and fall back to -1, while 0
  // and 30000 are valid.
  TSxfTable fromDat = NoChange();
  fromDat[1] = 25;
  fromDat[5] = 0;
  fromDat[256] = 30000;
  TSxfTable datAndSets = fromDat;
  // An explicit -1 from --set cancels the 25 from the settings file, so row 1 ends up unchanged.
  datAndSets[1] = -1;
  datAndSets[3] = 10;
  TSxfTable sets = NoChange();
  sets[2] = 7;

  struct Case {
    std::vector<std::string> args;  // FILE follows
    TSxfTable wid;
  };
  // In --set=1=-1 the first equals sign ends the option name, and 1=-1 is the value. The third and
  // fourth cases share one table, which shows that the place of --widths among the --set options
  // does not matter.
  const Case cases[] = {
      {{}, NoChange()},
      {{"--widths", "w.dat"}, fromDat},
      {{"--widths=w.dat", "--set", "3=10", "--set=1=-1"}, datAndSets},
      {{"--set", "3=10", "--widths", "w.dat", "--set", "1=-1"}, datAndSets},  // sets win
      {{"--set", "2=5", "--set", "2=7"}, sets},                               // the last wins
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    // The run before rewrote this file in place, so each case needs a new copy of the sample.
    fs::copy_file(Sample(), dir.Path() / "JWC_TEMP.TXT", fs::copy_options::overwrite_existing);
    std::vector<std::string> args = c.args;
    args.push_back("JWC_TEMP.TXT");
    const RunResult r = RunBatch(dir, args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir.Path() / "JWC_TEMP.TXT"), WindowWrites(Sample(), c.wid, dir));
  }
}

// Row 7 is set but has no entity in the sample, so it does not appear. Row 256 shows its 0 as a
// width to apply, unlike the -1 of rows left alone.
TEST(BatchWrite, TallyShowsTheWidthsToApply) {
  ScratchDir dir;
  fs::copy_file(Sample(), dir.Path() / "JWC_TEMP.TXT");
  const RunResult r =
      RunBatch(dir, {"--set", "2=35", "--set", "256=0", "--set", "7=9", "JWC_TEMP.TXT"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "row\tname\tcount\twidth\n"
            "1\tSXF 1:black\t2\t-1\n"
            "2\tSXF 2:red\t4\t35\n"
            "3\tSXF 3:green\t2\t-1\n"
            "4\tSXF 4:blue\t2\t-1\n"
            "5\tSXF 5:yellow\t3\t-1\n"
            "6\tSXF 6:magenta\t2\t-1\n"
            "20\tSXF USER定義線色 20\t1\t-1\n"
            "256\tSXF USER定義線色 256\t1\t0\n");
}

TEST(BatchWrite, OutLeavesTheFileAlone) {
  ScratchDir dir;
  WriteBytes(dir.Path() / "in.txt", kTraced);
  // The file name comes before the options here, so the parser must accept it in any place.
  const RunResult r = RunBatch(dir, {"in.txt", "--out", "out.txt", "--set", "1=25"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.Path() / "in.txt"), kTraced);
  EXPECT_EQ(ReadBytes(dir.Path() / "out.txt"),
            "hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw25\r\n0 0 100 0\r\n");
}

TEST(BatchWrite, CountWithWidthsWritesNothing) {
  ScratchDir dir;
  WriteBytes(dir.Path() / "in.txt", kTraced);
  const RunResult r = RunBatch(dir, {"--count", "--set", "1=25", "in.txt"});
  EXPECT_EQ(r.status, 0);
  // The width column shows what would be applied, although --count leaves the file with its width
  // of 10.
  EXPECT_EQ(r.out, "row\tname\tcount\twidth\n1\tSXF 1:black\t1\t25\n");
  EXPECT_EQ(ReadBytes(dir.Path() / "in.txt"), kTraced);
}

TEST(BatchWrite, FileNamedLikeAnOptionAfterTheEndOfOptions) {
  ScratchDir dir;
  WriteBytes(dir.Path() / "--count", kTraced);
  // After the bare -- the next argument is a file name even if it looks like an option. Read as
  // the option, it would leave the run without a file.
  const RunResult r = RunBatch(dir, {"--set", "1=25", "--", "--count"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.Path() / "--count"),
            "hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw25\r\n0 0 100 0\r\n");
}

TEST(BatchWrite, UsageErrorsNameTheArgumentAndWriteNothing) {
  ScratchDir dir;
  WriteBytes(dir.Path() / "in.txt", kTraced);
  WriteBytes(dir.Path() / "w.dat", DatFile(NoChange()));
  // The time stamp shows a rewrite even if it put back the same bytes.
  const auto stamp = fs::last_write_time(dir.Path() / "in.txt");
  struct Case {
    std::vector<std::string> args;
    std::string errStart;
  };
  // The numbers sit just past the limits: rows 0 and 257 around 1 to 256, widths -2 and 30001
  // around -1 to 30000. A plus sign, a leading blank or a fraction is refused too, though common
  // number parsers would take part or all of it. The pair 1=25 and 2=x shows that a good value
  // does not hide a later bad one.
  const Case cases[] = {
      {{"--set", "0=5"}, "tq58-batch: invalid --set '0=5'"},
      {{"--set", "257=5"}, "tq58-batch: invalid --set '257=5'"},
      {{"--set", "1=30001"}, "tq58-batch: invalid --set '1=30001'"},
      {{"--set", "1=-2"}, "tq58-batch: invalid --set '1=-2'"},
      {{"--set", "1=abc"}, "tq58-batch: invalid --set '1=abc'"},
      {{"--set", "x=1"}, "tq58-batch: invalid --set 'x=1'"},
      {{"--set", "1=2.5"}, "tq58-batch: invalid --set '1=2.5'"},
      {{"--set", "1=+5"}, "tq58-batch: invalid --set '1=+5'"},
      {{"--set", "1= 5"}, "tq58-batch: invalid --set '1= 5'"},
      {{"--set", "1="}, "tq58-batch: invalid --set '1='"},
      {{"--set", "=5"}, "tq58-batch: invalid --set '=5'"},
      {{"--set", "15"}, "tq58-batch: invalid --set '15'"},
      {{"--set", "1=99999999999"}, "tq58-batch: invalid --set '1=99999999999'"},
      {{"--set=1=25", "--set", "2=x"}, "tq58-batch: invalid --set '2=x'"},
      {{"--set"}, "tq58-batch: option '--set' needs a value"},
      {{"--widths", "w.dat", "--widths", "w.dat"}, "tq58-batch: option '--widths' given twice"},
      {{"--out", "o.txt", "--out", "p.txt"}, "tq58-batch: option '--out' given twice"},
      {{"--widths="}, "tq58-batch: option '--widths' needs a value"},
      {{"--out="}, "tq58-batch: option '--out' needs a value"},
      {{"--count", "--out", "o.txt"}, "tq58-batch: --out cannot be used with --count"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    // The file goes first so that a lone --set really is the last argument; otherwise it would
    // take the file name as its value.
    std::vector<std::string> args = {"in.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = RunBatch(dir, args);
    // Wrong usage gives 2, whereas a file that cannot be read or written gives 1, so scripts can
    // tell them apart.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(c.errStart, 0), 0U) << r.err;
  }
  EXPECT_EQ(ReadBytes(dir.Path() / "in.txt"), kTraced);
  EXPECT_EQ(fs::last_write_time(dir.Path() / "in.txt"), stamp);
  EXPECT_FALSE(fs::exists(dir.Path() / "o.txt"));
  EXPECT_FALSE(fs::exists(dir.Path() / "p.txt"));
}

TEST(BatchWrite, MissingFileWritesNothing) {
  ScratchDir dir;
  const RunResult r = RunBatch(dir, {"--set", "1=25", "none.txt", "--out", "out.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("tq58-batch: cannot open", 0), 0U) << r.err;
  // Neither the missing input nor the output may come into being through the failed run.
  EXPECT_FALSE(fs::exists(dir.Path() / "none.txt"));
  EXPECT_FALSE(fs::exists(dir.Path() / "out.txt"));
}

TEST(BatchWrite, UnreadableSettingsFileWritesNothing) {
  ScratchDir dir;
  WriteBytes(dir.Path() / "in.txt", kTraced);
  fs::create_directory(dir.Path() / "folder.dat");
  const std::pair<const char*, const char*> cases[] = {{"none.dat", "No such file or directory"},
                                                       {"folder.dat", "it is a folder"}};
  for (const auto& [dat, why] : cases) {
    SCOPED_TRACE(dat);
    const RunResult r = RunBatch(dir, {"--widths", dat, "in.txt"});
    EXPECT_EQ(r.status, 1);
    // No tally is printed, so a script cannot take widths from a run whose settings were never
    // read.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("tq58-batch: cannot read the settings file '") + dat +
                         "': " + why + "\n");
    EXPECT_EQ(ReadBytes(dir.Path() / "in.txt"), kTraced);
  }
}

TEST(BatchWrite, TargetThatCannotBeWrittenIsReportedAndKept) {
  ScratchDir dir;
  WriteBytes(dir.Path() / "in.txt", kTraced);
  fs::create_directory(dir.Path() / "folder.txt");
  // The first target lies in a folder that does not exist, the second is itself a folder. Only the
  // start of the message and the quoted target are checked, so the reason may differ between the
  // two.
  for (const char* out : {"nowhere/out.txt", "folder.txt"}) {
    SCOPED_TRACE(out);
    const RunResult r = RunBatch(dir, {"in.txt", "--out", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("tq58-batch: cannot ", 0), 0U) << r.err;
    EXPECT_NE(r.err.find(std::string("'") + out + "'"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(dir.Path() / "in.txt"), kTraced);
  }
  EXPECT_TRUE(fs::is_directory(dir.Path() / "folder.txt"));
  EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
}

TEST(BatchWrite, ReadOnlyFolderKeepsTheFile) {
  // Permission bits do not hold back root, for example, and the write would then succeed.
  if (!testsupport::PermissionsBind()) GTEST_SKIP() << testsupport::kPermissionsDoNotBind;
  ScratchDir dir;
  const fs::path ro = dir.Path() / "ro";
  fs::create_directory(ro);
  WriteBytes(ro / "JWC_TEMP.TXT", kTraced);
  // Read and execute still let the run find and open the file, but no entry in the folder can be
  // created, renamed or removed.
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
  const RunResult r = RunBatch(dir, {"--set", "1=25", "ro/JWC_TEMP.TXT"});
  // Given back before any check, so that the folder can be emptied again whatever the outcome.
  fs::permissions(ro, fs::perms::owner_all);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("tq58-batch: cannot ", 0), 0U) << r.err;
  EXPECT_EQ(ReadBytes(ro / "JWC_TEMP.TXT"), kTraced);
  // Exactly one entry means that no temporary file was left beside the kept one.
  EXPECT_EQ(std::distance(fs::directory_iterator(ro), fs::directory_iterator()), 1);
}

}  // namespace
