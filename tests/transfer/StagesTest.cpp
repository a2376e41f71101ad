/*
 * Checks how a table of new line widths, indexed by SXF colour row, reaches the entities and then
 * the rewritten transfer file. The first tests call ApplyWidths on a document built in memory. The
 * fixture tests go through files: OpenTransfer fills a TJGdata, CloseTransfer applies the table to
 * that same object and writes the result, and the bytes on disk are compared whole. The two calls
 * must share the object, since the encoding found while reading decides how the file is written.
 */
#include <gtest/gtest.h>

#include <string>

#include "transfer/DocBuilder.h"
#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"
#include "transfer/WriterTestSupport.h"

using writertest::AddArc;
using writertest::AddCircle;
using writertest::AddDim;
using writertest::AddLine;
using writertest::AddMark;
using writertest::AddPoint;
using writertest::AddSolid2;
using writertest::AddText;
using writertest::Att;
using writertest::ReadBytes;
using writertest::ScratchDir;
using writertest::WriteBytes;

namespace {

// A table with -1 in every slot leaves all widths as they are, so each test sets only the rows it
// is about.
TSxfTable NoChange() {
  TSxfTable w;
  w.fill(-1);
  return w;
}

TEST(Stages, WidthsGoToTheCountedKindsByColour) {
  TJGdata g;
  const TJwwEntLine& l100 = AddLine(g, Att(0, 0, 100, 1, 50), 0, 0, 1, 0);
  const TJwwEntLine& l101 = AddLine(g, Att(0, 0, 101, 1, 50), 0, 0, 1, 0);
  const TJwwEntLine& l356 = AddLine(g, Att(0, 0, 356, 1, 50), 0, 0, 1, 0);
  const TJwwEntLine& l357 = AddLine(g, Att(0, 0, 357, 1, 50), 0, 0, 1, 0);
  const TJwwEntCircle& c102 = AddCircle(g, Att(0, 0, 102, 1, 50), 0, 0, 1);
  const TJwwEntArc& a103 = AddArc(g, Att(0, 0, 103, 1, 50), 0, 0, 1, 0, 90, 1, 0);
  const TJwwEntPnt& p104 = AddPoint(g, Att(0, 0, 104, 1, 50), 0, 0);
  const TJwwEntMark& m105 = AddMark(g, Att(0, 0, 105, 1, 50), 0, 0, 1, 0, 1);
  TJwwEntDim& d = AddDim(g, Att(0, 0, 101, 1, 50), Att(0, 0, 106, 1, 50), 0, 0, 1, 0);
  // The text part gets the line part's colour 106, so its unchanged width shows that row 6 reaches
  // the line part alone.
  d.txt.att = Att(0, 0, 106, 1, 50);
  const TJwwEntText& t101 =
      AddText(g, Att(0, 0, 101, 1, 50), 0, 1, 3, 3, 0, 0, u"<F>", 0, 0, 1, 0, u"a");
  const TJwwEntSld2& s101 = AddSolid2(g, Att(0, 0, 101, 1, 50), 0, 0, 0, 1, 1);

  TSxfTable w = NoChange();
  // Row n stands for colour 100 + n: row 1 is colour 101 and row 256 is colour 356. Colours 100
  // and 357 lie just outside the table on either side.
  w[1] = 0;
  w[2] = 30000;
  w[3] = -1;
  w[4] = 7;
  w[5] = -5;  // a settings file may bring any negative value: no change
  w[6] = 12;
  w[256] = 9;
  ApplyWidths(g, w);

  EXPECT_EQ(l100.att.Wid, 50);
  EXPECT_EQ(l101.att.Wid, 0);
  EXPECT_EQ(l356.att.Wid, 9);
  EXPECT_EQ(l357.att.Wid, 50);
  EXPECT_EQ(c102.att.Wid, 30000);
  EXPECT_EQ(a103.att.Wid, 50);
  EXPECT_EQ(p104.att.Wid, 7);
  EXPECT_EQ(m105.att.Wid, 50);
  EXPECT_EQ(d.lin.att.Wid, 12);  // by the line part's colour 106, not its own 101
  EXPECT_EQ(d.att.Wid, 50);
  EXPECT_EQ(d.txt.att.Wid, 50);
  EXPECT_EQ(t101.att.Wid, 50);
  EXPECT_EQ(s101.att.Wid, 50);
  EXPECT_EQ(l101.att.Col, 101);
}

TEST(Stages, WidthsLeaveEntriesPastTheCountsAlone) {
  TJGdata g;
  AddLine(g, Att(0, 0, 101, 1, 50), 0, 0, 1, 0);
  // The colour matches row 1, so only the entity count keeps this entry at width 50.
  g.EntLine[1].att = Att(0, 0, 101, 1, 50);  // spare capacity, not an entity
  TSxfTable w = NoChange();
  w[1] = 3;
  ApplyWidths(g, w);
  EXPECT_EQ(g.EntLine[0].att.Wid, 3);
  EXPECT_EQ(g.EntLine[1].att.Wid, 50);
}

// ---- Both stages through files, as the window runs them ----

class StagesFile : public ::testing::Test {
 protected:
  // Reads `bytes` as the transfer file, closes with `wid`, returns the file.
  std::string Run(const std::string& bytes, const TSxfTable& wid) {
    WriteBytes(dir_.Path() / "JWC_TEMP.TXT", bytes);
    TJGdata g;
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
    // cannot be used in a function that returns a string.
    EXPECT_TRUE(OpenTransfer(g, file()));
    EXPECT_TRUE(CloseTransfer(g, wid, file(), TSaveFailure::DeleteTarget));
    return ReadBytes(dir_.Path() / "JWC_TEMP.TXT");
  }
  std::u16string file() const { return dir_.File("JWC_TEMP.TXT"); }

  ScratchDir dir_;
};

const std::string kTraced = "lg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\n";

TEST_F(StagesFile, TracedRun) {
  WriteBytes(dir_.Path() / "JWC_TEMP.TXT", kTraced);
  TJGdata g;
  ASSERT_TRUE(OpenTransfer(g, file()));
  EXPECT_EQ(TSxfTally(g).Counts()[1], 1);
  TSxfTable w = NoChange();
  w[1] = 25;
  ASSERT_TRUE(CloseTransfer(g, w, file(), TSaveFailure::DeleteTarget));
  EXPECT_EQ(ReadBytes(dir_.Path() / "JWC_TEMP.TXT"),
            "hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw25\r\n0 0 100 0\r\n");
}

TEST_F(StagesFile, EncodingFollowsTheFileRead) {
  TSxfTable w = NoChange();
  const std::string body = "hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\n";
  EXPECT_EQ(Run("\xEF\xBB\xBF" + kTraced, w), "\xEF\xBB\xBF" + body);
  // UTF-16 little endian: a zero byte after each ASCII character is enough. This input comes back
  // as plain bytes without a mark, while the UTF-8 mark above is kept.
  std::string utf16 = "\xFF\xFE";
  for (char c : kTraced) utf16 += std::string{c, '\0'};
  EXPECT_EQ(Run(utf16, w), body);
}

TEST_F(StagesFile, TwoLinesOfDifferentColour) {
  const std::string in =
      "lg0\r\nly0\r\nly2\r\nlc105\r\nlt1\r\nlw35\r\n0 0 10 5\r\nlc106\r\n10 5 20 5\r\n";
  EXPECT_EQ(
      Run(in, NoChange()),
      "hd\r\nlg0\r\nly2\r\nlc105\r\nlt1\r\nlw35\r\n0 0 10 5\r\nlc106\r\n10 5 20 5\r\nly0\r\n");
  TSxfTable w = NoChange();
  // Only colour 105 changes, from 35 to 40. The second line keeps 35, so the rewrite needs an
  // extra lw35 before it.
  w[5] = 40;
  EXPECT_EQ(Run(in, w),
            "hd\r\nlg0\r\nly2\r\nlc105\r\nlt1\r\nlw40\r\n0 0 10 5\r\nlc106\r\nlw35\r\n"
            "10 5 20 5\r\nly0\r\n");
}

TEST_F(StagesFile, NoWidthLinesWithoutWidthLinesInTheFile) {
  TSxfTable w = NoChange();
  w[1] = 25;
  // The input has no lw line, so the 25 set for row 1 does not appear in the output.
  EXPECT_EQ(Run("lc101\r\n0 0 1 0\r\n", w), "hd\r\nlg0\r\nly0\r\nlc101\r\nlt1\r\n0 0 1 0\r\n");
}

TEST_F(StagesFile, MissingFileStillWritesTheEmptyRewrite) {
  TJGdata g;
  EXPECT_FALSE(OpenTransfer(g, file()));
  ASSERT_TRUE(CloseTransfer(g, NoChange(), file(), TSaveFailure::DeleteTarget));
  EXPECT_EQ(ReadBytes(dir_.Path() / "JWC_TEMP.TXT"), "hd\r\nlg0\r\nly0\r\n");
}

TEST_F(StagesFile, EscapeDuringTheCloseLeavesTheHostsLayer) {
  WriteBytes(dir_.Path() / "JWC_TEMP.TXT", kTraced);
  TJGdata g;
  ASSERT_TRUE(OpenTransfer(g, file()));
  // Set only after the reading, so the stop strikes during the close, which still succeeds but
  // writes neither hd nor the drawn line.
  g.StopTest = [] { return true; };
  ASSERT_TRUE(CloseTransfer(g, NoChange(), file(), TSaveFailure::DeleteTarget));
  EXPECT_EQ(ReadBytes(dir_.Path() / "JWC_TEMP.TXT"), "lg0\r\nly2\r\n");
}

TEST_F(StagesFile, CloseReportsAFileThatCannotBeWritten) {
  TJGdata g;
  // The folder "nowhere" is not created, so the save has no place to put its file.
  EXPECT_FALSE(
      CloseTransfer(g, NoChange(), dir_.File("nowhere/JWC_TEMP.TXT"), TSaveFailure::KeepTarget));
  EXPECT_FALSE(g.IoError.empty());
}

TEST_F(StagesFile, OpeningResetsTheWriter) {
  // The last lines read leave layer group 3 in the working attributes; the
  // rewrite must still send its first layer group line.
  const std::string in = "lg3\r\nly1\r\nlc2\r\nlt1\r\n0 0 1 0\r\n";
  EXPECT_EQ(Run(in, NoChange()), "hd\r\nlg3\r\nly1\r\nlc2\r\nlt1\r\n0 0 1 0\r\n");
}

}  // namespace
