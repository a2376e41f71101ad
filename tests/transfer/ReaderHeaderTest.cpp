// Header lines: the drawing's settings.
#include <gtest/gtest.h>

#include "ReaderTestSupport.h"

using readertest::Parse;
using readertest::Utf8;

TEST(ReaderHeader, SingleValueSettings) {
  TJGdata jg;
  // The closing 9 on the first three lines is a surplus value that must be ignored. It also gives
  // the hzs line four tokens, which would make a line entity if its own rule did not take it.
  Parse(jg, {u"hk 0.5 9", u"hzs 420 297 9", u"hn -1 -2 3.5 4 9", u"bz"});
  EXPECT_EQ(jg.Jikukaku, 0.5);
  EXPECT_EQ(jg.ZumenXsize, 420.0);
  EXPECT_EQ(jg.ZumenYsize, 297.0);
  EXPECT_EQ(jg.AreaX1, -1.0);
  EXPECT_EQ(jg.AreaY1, -2.0);
  EXPECT_EQ(jg.AreaX2, 3.5);
  EXPECT_EQ(jg.AreaY2, 4.0);
  EXPECT_TRUE(jg.Zusun);
  EXPECT_EQ(jg.EntN, 0);
}

TEST(ReaderHeader, TooFewValuesLeaveTheSettingAlone) {
  TJGdata jg;
  // Each list is short of what its rule needs, such as nine of ten widths or fifteen of sixteen
  // scales. None has exactly four tokens, so none turns into a line entity either.
  Parse(jg, {u"hk", u"hzs 420", u"hn 1 2", u"hcw 1 2 3 4 5 6 7 8 9",
             u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", u"hrgb 1 2 3 4 5 6 7"});
  EXPECT_EQ(jg.Jikukaku, 0.0);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_EQ(jg.AreaX2, 0.0);
  EXPECT_EQ(jg.Mojisyu[1].mw, 3.0);
  EXPECT_EQ(jg.LGrpScale[0], 1.0);
  EXPECT_EQ(jg.RGB[0], 0);
  EXPECT_EQ(jg.EntN, 0);
}

TEST(ReaderHeader, GroupScalesTakeSixteenValues) {
  TJGdata jg;
  // The seventeenth value has no group and is dropped.
  Parse(jg, {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17"});
  for (int g = 0; g < 16; ++g) EXPECT_EQ(jg.LGrpScale[static_cast<std::size_t>(g)], g + 1.0);
}

TEST(ReaderHeader, TextKindTables) {
  TJGdata jg;
  Parse(jg, {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20",
             u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0", u"hcc 1 2 3 4 5 6 7 8 1.5 x"});
  // Written out because the comparison is exact, and a computed 3 * 0.1 is not the same double as
  // 0.3.
  const double md[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
  const int mc[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0};  // colours are integers
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // Text kinds count from 1, so the first value of each line goes to entry 1, not entry 0.
    const TJwwTextKind& m = jg.Mojisyu[static_cast<std::size_t>(k)];
    EXPECT_EQ(m.mw, k);
    EXPECT_EQ(m.mh, k + 10.0);
    EXPECT_EQ(m.md, md[k - 1]);
    EXPECT_EQ(m.mc, mc[k - 1]);
  }
}

TEST(ReaderHeader, ColourTableFromItsFirstEntry) {
  TJGdata jg;
  Parse(jg, {u"hrgb 255 65280 16711680 x 1.5 $10 -1 8"});
  // A token that is no integer reads as 0 and still uses up its place, $10 is hexadecimal, and -1
  // is stored as it is.
  const int expected[] = {255, 65280, 16711680, 0, 0, 16, -1, 8};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(jg.RGB[static_cast<std::size_t>(k)], expected[k]);
  EXPECT_EQ(jg.RGB[8], 0);
}

TEST(ReaderHeader, DrawingFileName) {
  struct Case {
    std::u16string_view line;
    std::u16string_view name;
  };
  const Case cases[] = {
      {u"file=C:\\JWW\\a.jww", u"C:\\JWW\\a.jww"},
      {u"file=C:\\My Drawings\\\u56F3\u9762  1.jww", u"C:\\My Drawings\\\u56F3\u9762  1.jww"},
      {u"file=", u""},
      {u"file=\"a b\"", u"\"a b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    // The equals sign makes the rest of the line one token, so double blanks and quotes in the
    // name survive.
    Parse(jg, {c.line});
    EXPECT_EQ(Utf8(jg.ZumenFile), Utf8(c.name));
  }
}

TEST(ReaderHeader, HeaderLinesLeaveAnOpenPolylineOpen) {
  TJGdata jg;
  Parse(jg, {u"pl", u"hk 1", u"hzs 1 2", u"bz", u"hn 1 2 3 4", u"file=x", u"0 0 1 1"});
  ASSERT_EQ(jg.EntLineN, 1);
  // Number 1 is the polyline opened by "pl"; a line outside any polyline would have 0.
  EXPECT_EQ(jg.EntLine[0].CrvNo, 1);
}
