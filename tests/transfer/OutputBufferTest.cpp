/*
 * Queues lines with SendMem and reads them back through t_Mem, as single lines and as one text
 * with CR LF after each. Capacity and line count are checked apart, since capacity moves in blocks
 * of 1000. Truncate shortens the queue, while StopJwwGaibu and DataInit empty it and drop its
 * capacity.
 */
#include <gtest/gtest.h>

#include <string>

#include "transfer/JwwGaibu.h"
#include "transfer/WriterTestSupport.h"

using writertest::LineList;
using writertest::Lines;

namespace {

TEST(OutputBuffer, CapacityGrowsInBlocksOfAThousand) {
  TJGdata g;
  EXPECT_EQ(g.t_Mem.Length(), 0u);
  g.SendMem(u"a");
  EXPECT_EQ(g.t_Mem.Length(), 1000u);
  // Starts at 1 because one line is already queued, so the block ends up exactly full.
  for (int i = 1; i < 1000; ++i) g.SendMem(u"a");
  EXPECT_EQ(g.t_MemN, 1000);
  EXPECT_EQ(g.t_Mem.Length(), 1000u);
  g.SendMem(u"b");
  EXPECT_EQ(g.t_MemN, 1001);
  EXPECT_EQ(g.t_Mem.Length(), 2000u);
  EXPECT_EQ(g.t_Mem[1000], u"b");

  g.StopJwwGaibu();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_EQ(g.t_Mem.Length(), 0u);
  EXPECT_TRUE(g.t_Mem.Text().empty());
  g.SendMem(u"c");
  EXPECT_EQ(g.t_Mem.Length(), 1000u);
  EXPECT_EQ(Lines(g), (LineList{"c"}));
}

TEST(OutputBuffer, LinesAreStoredUnalteredEachWithItsLineEnd) {
  TJGdata g;
  g.SendMem(u"");
  g.SendMem(u"ab\"");
  g.SendMem(u"c");
  g.SendMem(u"x\r\ny");
  // A break inside a line does not split it: four lines, although the text below holds five
  // breaks.
  EXPECT_EQ(Lines(g), (LineList{"", "ab\"", "c", "x\r\ny"}));
  EXPECT_EQ(g.t_Mem.Text(), u"\r\nab\"\r\nc\r\nx\r\ny\r\n");
}

TEST(OutputBuffer, QueuedLineIsTheDocumentsOwnCopy) {
  TJGdata g;
  std::u16string s = u"first";
  g.SendMem(s);
  s = u"changed";
  EXPECT_EQ(g.t_Mem[0], u"first");
}

TEST(OutputBuffer, CommentLine) {
  TJGdata g;
  g.S_Comment(u"made by tq58");
  g.S_Comment(u"");
  EXPECT_EQ(Lines(g), (LineList{"h#made by tq58", "h#"}));
}

TEST(OutputBuffer, TruncateTakesBackTheLastLines) {
  TJGdata g;
  for (const char16_t* s : {u"a", u"bb", u"ccc"}) g.SendMem(s);
  // Truncating to more lines than are queued changes nothing.
  g.t_Mem.Truncate(5);
  EXPECT_EQ(g.t_Mem.Count(), 3);
  g.t_Mem.Truncate(1);
  EXPECT_EQ(g.t_Mem.Count(), 1);
  EXPECT_EQ(g.t_Mem.Text(), u"a\r\n");
  g.SendMem(u"d");
  EXPECT_EQ(g.t_Mem[1], u"d");
}

TEST(OutputBuffer, InitialisationEmptiesIt) {
  TJGdata g;
  g.SendMem(u"a");
  g.DataInit();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_EQ(g.t_Mem.Length(), 0u);
}

}  // namespace
