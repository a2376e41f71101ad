// The opening stage of a run that only counts, against the full reading it
// stands in for: the same judgement, tally, counts and settings, without the
// records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "support/Scratch.h"
#include "transfer/EntKinds.h"
#include "transfer/RewritePreview.h"
#include "transfer/TallyRead.h"

namespace fs = std::filesystem;
using testsupport::ScratchDir;

namespace {

std::u16string Native(const fs::path& p) { return platform::FromFsPath(p); }

void Write(const fs::path& p, const std::string& bytes) {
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
    Write(p, c.bytes);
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
