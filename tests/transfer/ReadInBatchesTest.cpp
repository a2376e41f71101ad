// The opening stages of tq58-batch that read in batches and drop the records,
// against the full reading they stand in for: a count gives the same
// judgement, tally, counts and settings; a rewrite the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "support/Scratch.h"
#include "transfer/EntKinds.h"
#include "transfer/RewritePreview.h"
#include "transfer/StreamRewrite.h"
#include "transfer/TallyRead.h"

namespace fs = std::filesystem;
using testsupport::ScratchDir;

namespace {

std::string BytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::u16string Native(const fs::path& p) { return platform::FromFsPath(p); }

void PutFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<int> KindCounts(const TJGdata& jg) {
  std::vector<int> counts{jg.EntN};
  ForEachKind([&](auto kind) { counts.push_back(kind.Count(jg)); });
  return counts;
}

// Both readings of the file give the same answer to everything a count or
// a dry run prints.
void ExpectSameAsFullRead(const std::u16string& fn) {
  TJGdata full;
  const TTransferRead fullRead = OpenTransferChecked(full, fn);
  const TRewritePreview fullPreview(full, fullRead == TTransferRead::Read);

  TJGdata counted;
  TSxfTally tally;
  const TTransferRead read = OpenTransferTally(counted, fn, tally);
  ASSERT_EQ(read, fullRead);
  const TRewritePreview preview(counted, tally, read == TTransferRead::Read);

  EXPECT_EQ(KindCounts(counted), KindCounts(full));
  EXPECT_EQ(counted.WidF, full.WidF);
  EXPECT_EQ(counted.CurCol, full.CurCol);
  EXPECT_EQ(counted.MojiCode, full.MojiCode);
  EXPECT_EQ(preview.Tally().Counts(), fullPreview.Tally().Counts());
  for (int row = 1; row <= kSxfRows; ++row) {
    EXPECT_EQ(preview.Tally().Widths(row), fullPreview.Tally().Widths(row)) << "row " << row;
  }
  TSxfTable wid;
  wid.fill(-1);
  wid[1] = 25;
  wid[3] = 0;
  wid[17] = 50;
  const TRewriteSummary a = preview.For(wid);
  const TRewriteSummary b = fullPreview.For(wid);
  EXPECT_EQ(a.changes, b.changes);
  EXPECT_EQ(a.entities, b.entities);
  EXPECT_EQ(a.blockInsertions, b.blockInsertions);
  EXPECT_EQ(a.widthLines, b.widthLines);
  // What the count run holds: no record of any kind.
  ForEachKind([&](auto kind) { EXPECT_EQ(kind.Array(counted).Length(), 0u); });
}

// Entities of every counted kind and some that are not, in many colours and
// widths, repeated until the file spans many of the reader's blocks.
std::string LargeDrawing(int repeats) {
  std::string s = "hzs 420 297\r\nlw0\r\n";
  for (int i = 0; i < repeats; ++i) {
    const std::string col = std::to_string(100 + i % 40);
    const std::string wid = std::to_string(i % 7 * 5);
    s += "lc" + col + "\r\nlw" + wid + "\r\n";
    s += "0 0 " + std::to_string(i) + " 1.5\r\n";
    s += "ci 0 0 " + std::to_string(i % 9 + 1) + "\r\n";
    s += "pn" + col + "\r\npt 1 2\r\n";
    s += "ch 0 0 1 0 \"text " + std::to_string(i) + "\r\n";
    if (i % 5 == 0)
      s += "msg\r\nlc" + std::to_string(101 + i % 3) + "\r\n0 0 9 0\r\ncs 0 0 1 0 \"9\r\n";
    if (i % 11 == 0) s += "BL 0 0 b\r\n";
    if (i % 13 == 0) s += "pl\r\n0 0 1 0\r\n1 0 1 1\r\n#\r\n";
  }
  return s;
}

// Numbers in every shape, some the writer's own text and some not, with
// single blanks, double blanks and tabs between, in each kind of line whose
// numbers a rewrite may copy as read; repeated past a batch.
std::string NumberShapes() {
  static const char* const kNumbers[] = {"0",
                                         "-0",
                                         "7",
                                         "-7",
                                         "010",
                                         "0.5",
                                         "-0.5",
                                         "00.5",
                                         "0.50",
                                         "5.0",
                                         "0.0001",
                                         "0.00001",
                                         "1000",
                                         ".5",
                                         "5.",
                                         "+3",
                                         "1e3",
                                         "1E-05",
                                         "0x1F",
                                         "2.5",
                                         "-123.456",
                                         "99999.999999999",
                                         "123456789012345",
                                         "1234567890123456",
                                         "12345678901234567",
                                         "0.0009"};
  constexpr std::size_t kCount = std::size(kNumbers);
  const char* const kSeps[] = {" ", " ", " ", "  ", "\t"};
  std::string s = "lw0\r\n";
  for (std::size_t i = 0; i < 40000; ++i) {
    const auto num = [&](std::size_t k) { return std::string(kNumbers[(i * 7 + k * 3) % kCount]); };
    const std::string sep = kSeps[i % std::size(kSeps)];
    const std::string end = i % 3 == 0 ? "\n" : "\r\n";
    s += "lc" + std::to_string(100 + i % 20) + end;
    s += num(0) + sep + num(1) + " " + num(2) + " " + num(3) + end;
    s += "ci " + num(4) + " " + num(5) + sep + "12.5" + end;
    s += "ci " + num(6) + " " + num(7) + " 3 " + num(8) + " 90 1 " + num(9) + end;
    s += "pt " + num(10) + sep + num(11) + end;
    s += "ch " + num(12) + " " + num(13) + sep + "1 0 \"a b" + end;
    if (i % 4 == 0) s += "msg" + end + "0 0 9 0" + end + "cs " + num(14) + " 2 1 0 \"9" + end;
  }
  return s;
}

// More lines than a batch before the first width line.
std::string LateFirstWidth() {
  std::string s = "lc101\r\n";
  for (int i = 0; i < 100000; ++i) s += "0 0 1 1\r\n";
  return s + "lw7\r\n0 0 2 2\r\n";
}

}  // namespace

TEST(TallyRead, GivesWhatTheFullReadGives) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"small", "lw10\r\nlc101\r\n0 0 1 0\r\nci 0 0 5\r\nlc5\r\n0 0 2 2\r\n"},
      {"utf8", "\xEF\xBB\xBFlc102\r\nch 0 0 1 0 \"\xE5\xA3\x81\r\n0 0 1 1\r\n"},
      // Only the polyline makes these four-word lines a transfer file.
      {"polyline only", "pl\r\n0 0 1 0\r\n1 0 1 1\r\n#\r\n"},
      {"four words only", "0 0 1 1\r\nto be or not\r\n"},
      {"empty", ""},
      {"many blocks", LargeDrawing(60000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path p = dir.Path() / "JWC_TEMP.TXT";
    PutFile(p, c.bytes);
    ExpectSameAsFullRead(Native(p));
  }
  // Records are dropped every few of the reader's blocks of a quarter megabyte.
  EXPECT_GT(LargeDrawing(60000).size(), std::size_t{4} << 20);
}

TEST(TallyRead, MissingAndUnreadableFiles) {
  ScratchDir dir;
  TJGdata jg;
  TSxfTally tally;
  EXPECT_EQ(OpenTransferTally(jg, Native(dir.Path() / "none.txt"), tally), TTransferRead::Missing);
  EXPECT_EQ(OpenTransferTally(jg, Native(dir.Path()), tally), TTransferRead::Unreadable);
  EXPECT_FALSE(jg.IoError.empty());
  EXPECT_EQ(jg.EntN, 0);
}

TEST(StreamRewrite, WritesWhatTheTwoStagesWrite) {
  ScratchDir dir;
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("lc101\r\nlw10\r\n0 0 1 1\r\n")) utf16 += std::string{c, '\0'};
  struct Case {
    const char* name;
    std::string bytes;
    bool streams;
  };
  const Case cases[] = {
      {"small", "bz\r\nlg1\r\nly2\r\nlw10\r\nlc101\r\nz1\r\n0 0 1 0\r\nlc5\r\n0 0 2 2\r\n", true},
      {"utf8", "\xEF\xBB\xBFlw10\r\nlc102\r\nch 0 0 1 0 \"\xE5\xA3\x81\r\n0 0 1 1\r\n", true},
      {"utf16", utf16, true},
      {"many batches", LargeDrawing(60000), true},
      // Said after the first entities were written: read again the usual way.
      {"late bz", LargeDrawing(60000) + "bz\r\n", false},
      {"late first width", LateFirstWidth(), false},
      {"four words only", "0 0 1 1\r\nto be or not\r\n", true},
      {"numbers of every shape", NumberShapes(), true},
  };
  TSxfTable wid;
  wid.fill(-1);
  wid[1] = 25;
  wid[3] = 0;
  wid[17] = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path in = dir.Path() / "in.txt";
    PutFile(in, c.bytes);
    TJGdata full;
    const TTransferRead fullRead = OpenTransferChecked(full, Native(in));
    const TSxfTable changes = TRewritePreview(full, true).For(wid).changes;
    if (fullRead == TTransferRead::Read) {
      ASSERT_TRUE(CloseTransfer(full, wid, Native(dir.Path() / "a.txt"), TSaveFailure::KeepTarget));
    }

    // Over the file read, as tq58-batch without --out does.
    const fs::path b = dir.Path() / "b.txt";
    PutFile(b, c.bytes);
    TJGdata jg;
    TSxfTally tally;
    bool streamed = false;
    ASSERT_EQ(OpenTransferRewriting(jg, Native(b), wid, Native(b), tally, streamed), fullRead);
    if (fullRead != TTransferRead::Read) {
      EXPECT_EQ(BytesOf(b), c.bytes);
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
      continue;
    }
    EXPECT_EQ(streamed, c.streams);
    EXPECT_EQ(
        (streamed ? TRewritePreview(jg, tally, true) : TRewritePreview(jg, true)).For(wid).changes,
        changes);
    EXPECT_TRUE(streamed ? FinishRewrite(jg, Native(b), TSaveFailure::KeepTarget)
                         : CloseTransfer(jg, wid, Native(b), TSaveFailure::KeepTarget));
    EXPECT_EQ(BytesOf(b), BytesOf(dir.Path() / "a.txt"));
    fs::remove(dir.Path() / "a.txt");
    fs::remove(b);
  }
}

TEST(StreamRewrite, FileThatFailsLeavesNothingBehind) {
  ScratchDir dir;
  TJGdata jg;
  TSxfTally tally;
  bool streamed = true;
  TSxfTable wid;
  wid.fill(-1);
  EXPECT_EQ(OpenTransferRewriting(jg, Native(dir.Path() / "none.txt"), wid,
                                  Native(dir.Path() / "out.txt"), tally, streamed),
            TTransferRead::Missing);
  EXPECT_FALSE(streamed);
  EXPECT_EQ(jg.t_Mem.Count(), 0);
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}
