// The tally of entities per SXF line colour and the names of the rows.
#include <gtest/gtest.h>

#include <string>

#include "ReaderTestSupport.h"
#include "transfer/RewritePreview.h"
#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"

using readertest::Parse;
using readertest::Utf8;

namespace {

// The rows with a count, as (row, count) pairs.
std::vector<std::pair<int, int>> Counted(const TSxfTable& num) {
  std::vector<std::pair<int, int>> rows;
  for (int row = 0; row <= kSxfRows; ++row) {
    if (num[static_cast<std::size_t>(row)] != 0) {
      rows.emplace_back(row, num[static_cast<std::size_t>(row)]);
    }
  }
  return rows;
}

using Rows = std::vector<std::pair<int, int>>;

}  // namespace

TEST(Tally, ColourNumberGivesTheRow) {
  struct Case {
    std::u16string_view colourLine;
    Rows rows;
  };
  const Case cases[] = {
      {u"lc101", {{1, 1}}}, {u"lc116", {{16, 1}}}, {u"lc117", {{17, 1}}}, {u"lc356", {{256, 1}}},
      {u"lc100", {}},       {u"lc357", {}},        {u"lc1", {}},          {u"lc0", {}},
      {u"lc-5", {}},        {u"lc10 255", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.colourLine));
    TJGdata jg;
    Parse(jg, {c.colourLine, u"0 0 1 1"});
    EXPECT_EQ(Counted(TSxfTally(jg).Counts()), c.rows);
    // The window counts on the rewrite preview's walk instead.
    EXPECT_EQ(Counted(TRewritePreview(jg, true).Tally().Counts()), c.rows);
  }
}

TEST(Tally, CountsLinesCirclesArcsPointsMarksAndDimensionLines) {
  TJGdata jg;
  Parse(jg, {u"lc101", u"0 0 1 1", u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"lc102", u"ci 0 0 1",
             u"ci 0 0 1 0 90 1 0", u"pn103", u"pt 1 1", u"pt 1 1 1 0 2",
             // Texts, solids and blocks do not count, whatever their colour.
             u"cn0 3 3 0 104", u"ch 0 0 1 0 \"a", u"lc104", u"BL 0 0 b", u"sl 0 0 1 1",
             u"sc 0 0 1 0 1 0 6 0",
             // A dimension counts by its line part only.
             u"lc105", u"msg", u"0 0 1 0", u"lc106", u"cs 0 0 1 0 \"1"});
  EXPECT_EQ(Counted(TSxfTally(jg).Counts()), (Rows{{1, 3}, {2, 2}, {3, 2}, {5, 1}}));
  EXPECT_EQ(TRewritePreview(jg, true).Tally().Counts(), TSxfTally(jg).Counts());
}

TEST(Tally, WidthsEachRowCarriesNowOnTheSameWalk) {
  TJGdata jg;
  Parse(jg, {u"lw10", u"lc101", u"0 0 1 0", u"0 0 0 1", u"lw25", u"ci 0 0 5", u"lw0", u"pn101",
             u"pt 1 1", u"lw10", u"lc102", u"0 0 3 3", u"lc5", u"0 0 2 2"});
  const TSxfTally tally(jg);
  EXPECT_EQ(tally.Widths(1), (TSxfTally::TWidthCounts{{0, 1}, {10, 2}, {25, 1}}));
  EXPECT_EQ(tally.Widths(2), (TSxfTally::TWidthCounts{{10, 1}}));
  EXPECT_TRUE(tally.Widths(3).empty());
  EXPECT_EQ(tally.Carrying(1, 10), 2);
  EXPECT_EQ(tally.Carrying(1, 35), 0);
  // The counts are the sums of the widths' shares.
  EXPECT_EQ(Counted(tally.Counts()), (Rows{{1, 4}, {2, 1}}));
}

TEST(Tally, EmptyDocumentCountsNothing) {
  TJGdata jg;
  EXPECT_EQ(Counted(TSxfTally(jg).Counts()), Rows{});
}

TEST(Tally, CountsOnlyValidEntriesWhenACountIsWrong) {
  TJGdata jg;
  Parse(jg, {u"lc101", u"0 0 1 1", u"lc102", u"ci 0 0 1"});
  jg.EntLineN = 5000;  // past the array's length
  jg.EntCircN = -3;
  // The line's array holds one record of colour 101 and 999 cleared ones.
  EXPECT_EQ(Counted(TSxfTally(jg).Counts()), (Rows{{1, 1}}));
}

TEST(Tally, RowNames) {
  struct Case {
    int row;
    const char* name;
  };
  const Case cases[] = {
      {1, "SXF 1:black"},
      {2, "SXF 2:red"},
      {3, "SXF 3:green"},
      {4, "SXF 4:blue"},
      {5, "SXF 5:yellow"},
      {6, "SXF 6:magenta"},
      {7, "SXF 7:cyan"},
      {8, "SXF 8:white"},
      {9, "SXF 9:deeppink"},
      {10, "SXF10:brown"},
      {11, "SXF11:orange"},
      {12, "SXF12:lightgreen"},
      {13, "SXF13:lightblue"},
      {14, "SXF14:lavender"},
      {15, "SXF15:lightgray"},
      {16, "SXF16:darkgray"},
      {17, "SXF USER定義線色 17"},
      {100, "SXF USER定義線色 100"},
      {256, "SXF USER定義線色 256"},
      {0, ""},
      {257, ""},
      {-1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(Utf8(SxfRowName(c.row)), c.name);
  }
}
