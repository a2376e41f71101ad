// What a rewrite would do, worked out before it runs, and whether a file
// read is a transfer file at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReaderTestSupport.h"
#include "transfer/RewritePreview.h"
#include "transfer/SxfKinds.h"
#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"
#include "transfer/TransferCheck.h"

namespace {

using readertest::Parse;

TSxfTable Widths(std::initializer_list<std::pair<int, int>> rows) {
  TSxfTable w;
  w.fill(-1);
  for (const auto& [row, width] : rows) w[static_cast<std::size_t>(row)] = width;
  return w;
}

// Colour 101: two lines of width 10, one circle of width 25; colour 102: a
// point of width 10; a dimension of colour 103 by its line part; a text and
// a solid in colour 101, which take no part; a line of colour 5, no SXF
// line colour.
void FillMixed(TJGdata& jg) {
  Parse(jg, {u"lw10", u"lc101", u"0 0 1 0", u"0 0 0 1", u"lw25", u"ci 0 0 5", u"lw10", u"pn102",
             u"pt 1 1", u"lc103", u"msg", u"0 0 9 0", u"cs 0 0 9 0 x", u"lc101", u"ch 0 0 1 0 \"a",
             u"sl 0 0 1 0 1 1 0 1", u"lc5", u"0 0 2 2"});
  ASSERT_EQ(TSxfTally(jg).Counts()[1], 3);
  ASSERT_EQ(TSxfTally(jg).Counts()[2], 1);
  ASSERT_EQ(TSxfTally(jg).Counts()[3], 1);
}

TEST(RewritePreview, CountsOnlyTheEntitiesWhoseWidthChanges) {
  TJGdata jg;
  FillMixed(jg);
  const TRewritePreview preview(jg, true);
  struct Case {
    TSxfTable wid;
    int entities;
    int colours;
    std::vector<int> changes;  // rows 1, 2, 3
  } cases[] = {
      {Widths({}), 0, 0, {0, 0, 0}},
      {Widths({{1, 10}}), 1, 1, {1, 0, 0}},  // the circle only
      {Widths({{1, 25}}), 2, 1, {2, 0, 0}},  // the two lines
      {Widths({{1, 0}}), 3, 1, {3, 0, 0}},   // the standard width changes them all
      {Widths({{1, 7}, {2, 10}, {3, 50}}), 4, 2, {3, 0, 1}},
      {Widths({{1, -5}, {4, 30}}), 0, 0, {0, 0, 0}},  // below -1: no change; row 4 is empty
  };
  for (const Case& c : cases) {
    const TRewriteSummary s = preview.For(c.wid);
    EXPECT_TRUE(s.transferFile);
    EXPECT_TRUE(s.widthLines);
    EXPECT_EQ(s.entities, c.entities);
    EXPECT_EQ(s.colours, c.colours);
    EXPECT_EQ((std::vector<int>{s.changes[1], s.changes[2], s.changes[3]}), c.changes);
  }
}

TEST(RewritePreview, AgreesWithTheRewriteItself) {
  TJGdata jg;
  FillMixed(jg);
  const TSxfTable wid = Widths({{1, 25}, {2, 0}, {3, 10}});
  const TRewriteSummary s = TRewritePreview(jg, true).For(wid);
  std::vector<int> before;
  ForEachSxfAttr(jg, [&](const TJwwEntAttr& a) { before.push_back(a.Wid); });
  ApplyWidths(jg, wid);
  int changed = 0;
  std::size_t i = 0;
  ForEachSxfAttr(jg, [&](const TJwwEntAttr& a) { changed += a.Wid != before[i++] ? 1 : 0; });
  EXPECT_EQ(s.entities, changed);
}

TEST(RewritePreview, FileWithoutWidthLinesChangesNothing) {
  TJGdata jg;
  Parse(jg, {u"lc101", u"0 0 1 0", u"BL 0 0 1 1 0 1"});
  const TRewriteSummary s = TRewritePreview(jg, true).For(Widths({{1, 25}}));
  EXPECT_FALSE(s.widthLines);
  EXPECT_EQ(s.entities, 0);
  EXPECT_EQ(s.changes[1], 0);
  EXPECT_EQ(s.blockInsertions, jg.EntBlkN);
}

TEST(RewritePreview, NoTransferFile) {
  const TRewriteSummary s = TRewritePreview().For(Widths({{1, 25}}));
  EXPECT_FALSE(s.transferFile);
  EXPECT_EQ(s.entities, 0);
  TJGdata empty;
  EXPECT_FALSE(TRewritePreview(empty, false).For(Widths({})).transferFile);
}

TEST(TransferCheck, WhatMakesATransferFile) {
  struct Case {
    std::vector<std::u16string_view> lines;
    bool holds;
  } cases[] = {
      {{}, false},
      {{u""}, false},
      {{u"This is a README", u"it has four words", u"and 1 2 3"}, false},
      {{u"0 0 100 0"}, false},  // any four words read as a line
      {{u"hq"}, false},
      {{u"lc101", u"0 0 100 0"}, true},
      {{u"lw10"}, true},
      {{u"ly2"}, true},
      {{u"hk 1"}, true},
      {{u"file=C:\\a.jww"}, true},
      {{u"bz"}, true},
      {{u"ci 0 0 5"}, true},
      {{u"ch 0 0 1 0 \"a"}, true},
      {{u"pl", u"0 0 1 0", u"#"}, true},
  };
  for (const Case& c : cases) {
    TJGdata jg;
    TJGdataInspector in(jg);
    std::string shown;
    for (const std::u16string_view line : c.lines) {
      in.ParseLine(line);
      shown += readertest::Utf8(line) + " | ";
    }
    EXPECT_EQ(HoldsTransferLines(jg), c.holds) << shown;
  }
}

}  // namespace
