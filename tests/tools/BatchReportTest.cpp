// What tq58-batch says besides the tally: its version and help, the tally
// as JSON, a dry run, the summary line after a rewrite, and the clean-up of
// a killed save's leftovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/FaultSupport.h"

namespace {

using fault::fs::path;

// Colour 101: a line of width 10 and one of width 25; colour 102: a circle
// of width 25; a block insertion.
const std::string kMixed =
    "lg0\r\nly1\r\nlw10\r\nlc101\r\n0 0 10 0\r\nlw25\r\n0 0 0 10\r\nlc102\r\nci 0 0 5\r\n"
    "BL 1 1 door\r\n";
// The same without width lines.
const std::string kNoWidths = "lg0\r\nly1\r\nlc101\r\n0 0 10 0\r\n";

// The tests run the real executable and check its exit status and both output streams, so a
// changed word in a message breaks them.
TEST(BatchReport, VersionAndShortHelp) {
  const fault::RunResult v = fault::RunBatch({"--version"});
  EXPECT_EQ(v.status, 0);
  // rfind with start position 0 can match only at index 0, so this is a prefix test that leaves
  // the version text itself free to change.
  EXPECT_EQ(v.out.rfind("tq58-batch ", 0), 0U) << v.out;
  EXPECT_TRUE(v.out.ends_with("\n"));
  // Together with the check above, exactly one newline means one line that ends properly, which a
  // script can read as a single value.
  EXPECT_EQ(std::count(v.out.begin(), v.out.end(), '\n'), 1);
  EXPECT_EQ(v.err, "");
  const fault::RunResult h = fault::RunBatch({"-h"});
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.out, fault::RunBatch({"--help"}).out);
  EXPECT_NE(h.out.find("--dry-run"), std::string::npos);
  EXPECT_NE(h.out.find("--json"), std::string::npos);
}

// The changes column counts entities whose width would really differ, not every entity of a colour
// that is set. Colour number minus 100 gives the row, so lc101 falls in row 1 and lc102 in row 2.
// With 1=25, row 1 has one line of width 10 and one of 25, and only the first changes. With 1=0
// and 2=7, all three entities change: 0 is a real width, while -1 stands for no change.
TEST(BatchReport, DryRunCountsPerRowAndWritesNothing) {
  testsupport::ScratchDir dir;
  const path in = dir / "JWC_TEMP.TXT";
  struct Case {
    std::vector<std::string> sets;
    std::string rows;     // the tally after its header
    std::string summary;  // stderr
  } cases[] = {
      {{},
       "1\tSXF 1:black\t2\t-1\t0\t0.1mm × 1, 0.25mm × 1\n"
       "2\tSXF 2:red\t1\t-1\t0\t0.25mm × 1\n",
       "0 entities in 0 colours would get a new width; 1 block insertion would not be written "
       "back"},
      {{"--set", "1=25"},
       "1\tSXF 1:black\t2\t25\t1\t0.1mm × 1, 0.25mm × 1\n"
       "2\tSXF 2:red\t1\t-1\t0\t0.25mm × 1\n",
       "1 entity in 1 colour would get a new width; 1 block insertion would not be written back"},
      {{"--set", "1=0", "--set", "2=7"},
       "1\tSXF 1:black\t2\t0\t2\t0.1mm × 1, 0.25mm × 1\n"
       "2\tSXF 2:red\t1\t7\t1\t0.25mm × 1\n",
       "3 entities in 2 colours would get a new width; 1 block insertion would not be written "
       "back"},
  };
  for (const Case& c : cases) {
    // Written anew each round, so that a case which did change the file could not spoil the next
    // one.
    fault::WriteAll(in, kMixed);
    std::vector<std::string> args = c.sets;
    args.insert(args.begin(), "--dry-run");
    args.push_back(in.string());
    const fault::RunResult r = fault::RunBatch(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "row\tname\tcount\twidth\tchanges\twidthsNow\n" + c.rows);
    EXPECT_EQ(r.err, "tq58-batch: dry run, nothing written: " + c.summary + "\n");
    EXPECT_EQ(fault::ReadAll(in), kMixed);
    // The listing also catches a stray temporary file, which comparing the bytes of the input
    // would miss.
    EXPECT_EQ(fault::Listing(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
}

// Setting both colours to 25 touches only the line of width 10, because the other line and the
// circle have 25 already: 1 entity in 1 colour. Setting both to 30 changes all three.
TEST(BatchReport, SummaryLineAfterARewrite) {
  struct Case {
    std::string file;
    std::vector<std::string> sets;
    std::string summary;
  } cases[] = {
      {kMixed,
       {"--set", "1=25", "--set", "2=25"},
       "1 entity in 1 colour got a new width; 1 block insertion not written back"},
      {kMixed,
       {"--set", "1=30", "--set", "2=30"},
       "3 entities in 2 colours got a new width; 1 block insertion not written back"},
      {kNoWidths, {"--set", "1=30"}, "the file has no width lines, so no width was written"},
  };
  for (const Case& c : cases) {
    testsupport::ScratchDir dir;
    const path in = dir / "JWC_TEMP.TXT";
    fault::WriteAll(in, c.file);
    std::vector<std::string> args = c.sets;
    args.push_back(in.string());
    const fault::RunResult r = fault::RunBatch(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "tq58-batch: wrote '" + in.string() + "': " + c.summary + "\n");
    // This holds even for the file without width lines: no width is written there, yet the file is
    // still rewritten and its bytes differ.
    EXPECT_NE(fault::ReadAll(in), c.file);
  }
}

// Runs python3's JSON parser over text; its canonical form on success.
std::string ParsedByPython(const path& dir, const std::string& text) {
  // The text goes through a file in the scratch folder, which spares any quoting of JSON for the
  // shell. The file is removed again before returning.
  const path file = dir / "tally.json";
  fault::WriteAll(file, text);
  // Sorted keys make the comparison independent of the order in which the members were written,
  // though the order of the rows still counts. ensure_ascii=False keeps the Japanese name
  // readable, and 2>&1 puts a parser error into the returned string, so that a failed comparison
  // shows it.
  const std::string cmd =
      "python3 -c 'import json,sys; d=json.load(open(sys.argv[1], encoding=\"utf-8\")); "
      "print(json.dumps(d, sort_keys=True, ensure_ascii=False))' '" +
      file.string() + "' 2>&1";
  std::string out;
  // If the pipe cannot be opened the result stays empty, which matches neither expected text.
  if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    std::size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, got);
    ::pclose(pipe);
  }
  fault::fs::remove(file);
  return out;
}

TEST(BatchReport, JsonTallyParses) {
  // An empty program is enough to find out whether the interpreter can be started; without it the
  // test is skipped, not failed.
  if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is missing";
  testsupport::ScratchDir dir;
  const path in = dir / "JWC_TEMP.TXT";
  // Row 256's name has Japanese text; a name with a quote cannot occur, so
  // the escaping is checked through the parser on every row name.
  fault::WriteAll(in, kMixed + "lc356\r\n0 0 1 1\r\n");
  // The line added in colour 356 comes after lw25, so row 256 shows width 25 in widthsNow. Its own
  // width stays -1, as only row 1 is set.
  const fault::RunResult r = fault::RunBatch({"--json", "--set", "1=25", "--count", in.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ParsedByPython(dir.Path(), r.out),
            "{\"blockInsertions\": 1, \"rows\": ["
            "{\"changes\": 1, \"count\": 2, \"name\": \"SXF 1:black\", \"row\": 1, \"width\": 25, "
            "\"widthsNow\": {\"10\": 1, \"25\": 1}}, "
            "{\"changes\": 0, \"count\": 1, \"name\": \"SXF 2:red\", \"row\": 2, \"width\": -1, "
            "\"widthsNow\": {\"25\": 1}}, "
            "{\"changes\": 0, \"count\": 1, \"name\": \"SXF USER定義線色 256\", \"row\": 256, "
            "\"width\": -1, \"widthsNow\": {\"25\": 1}}], \"widthLines\": true}\n");
  // An empty tally is an empty list, still valid JSON.
  fault::WriteAll(in, "lc5\r\n0 0 1 1\r\n");
  // Colour 5 lies below 101, the number of row 1, so the line is counted in no row.
  const fault::RunResult e = fault::RunBatch({"--json", "--count", in.string()});
  ASSERT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(ParsedByPython(dir.Path(), e.out),
            "{\"blockInsertions\": 0, \"rows\": [], \"widthLines\": false}\n");
}

// The first two lines of a settings file are the window position and pass through unchanged, even
// a negative one. Then come the widths from row 1 on: 35 is kept, 45000 is above 30000 and becomes
// -1, and row 3 gets its 70 from --set. The short input table is filled up with -1.
TEST(BatchReport, SaveWidthsWritesTheTableTheRunUsed) {
  testsupport::ScratchDir dir;
  const path in = dir / "JWC_TEMP.TXT";
  const path dat = dir / "office.dat";
  const path saved = dir / "client.dat";
  fault::WriteAll(in, kMixed);
  std::string table =
      "\xEF\xBB\xBF"
      "120\r\n-40\r\n35\r\n45000\r\n";
  fault::WriteAll(dat, table);
  const fault::RunResult r =
      fault::RunBatch({"--dry-run", "--widths", dat.string(), "--set", "3=70", "--save-widths",
                       saved.string(), in.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected =
      "\xEF\xBB\xBF"
      "120\r\n-40\r\n35\r\n-1\r\n70\r\n";
  // Rows 4 to 256 add 253 lines to the three above, which makes the full 256 widths.
  for (int n = 4; n <= 256; ++n) expected += "-1\r\n";
  EXPECT_EQ(fault::ReadAll(saved), expected);
  EXPECT_EQ(fault::ReadAll(in), kMixed);  // a dry run still writes nothing else
  // The saved table is read back as it was written.
  const fault::RunResult again =
      fault::RunBatch({"--count", "--widths", saved.string(), in.string()});
  // Row 3 has a width of 70 but no entity in the file, so the tally leaves it out.
  EXPECT_EQ(again.out, "row\tname\tcount\twidth\n1\tSXF 1:black\t2\t35\n2\tSXF 2:red\t1\t-1\n");
  // A folder in its place: exit 1, named, nothing else changed.
  fault::fs::create_directory(dir / "taken");
  const fault::RunResult failed =
      fault::RunBatch({"--count", "--save-widths", (dir / "taken").string(), in.string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("taken"), std::string::npos) << failed.err;
}

TEST(BatchReport, StartRemovesOldLeftoversOfAKilledSave) {
  testsupport::ScratchDir dir;
  const path in = dir / "JWC_TEMP.TXT";
  fault::WriteAll(in, kMixed);
  // Backdates the file after writing it, since the write itself sets the time to now.
  const auto made = [&](const std::string& name, std::chrono::minutes age) {
    fault::WriteAll(dir / name, "half");
    fault::fs::last_write_time(dir / name, fault::fs::file_time_type::clock::now() - age);
  };
  made(".tq58tmp-99999-0", std::chrono::minutes(60));  // killed an hour ago
  made(".tq58tmp-99999-1", std::chrono::minutes(0));   // perhaps still being written
  made(".tq58tmp-notours", std::chrono::minutes(60));
  // A run that only counts is enough to start the clean-up in the folder of the file.
  const fault::RunResult r = fault::RunBatch({"--count", in.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // Only the first leftover goes: the second is too young, and the third is old but has no numbers
  // after the prefix. The names are compared in order, with the dot files before the capital J.
  EXPECT_EQ(fault::Listing(dir.Path()),
            (std::vector<std::string>{".tq58tmp-99999-1", ".tq58tmp-notours", "JWC_TEMP.TXT"}));
}

}  // namespace
