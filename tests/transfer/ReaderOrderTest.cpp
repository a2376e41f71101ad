// The order in which line kinds are recognised: a word whose token count does
// not fit its rule falls through, and any four tokens left over make a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ReaderTestSupport.h"
#include "transfer/EntKinds.h"

using readertest::Kinds;
using readertest::Parse;
using readertest::Utf8;

TEST(ReaderOrder, EachLineMakesTheEntityOfItsRule) {
  struct Case {
    std::u16string_view line;
    std::vector<int> kinds;  // empty: no entity
  };
  const Case cases[] = {
      // Words that fall through to the four-token line rule.
      {u"hn 1 2 3", {kEntLine}},
      {u"hs 1 2 3", {kEntLine}},
      {u"hrgb 1 2 3", {kEntLine}},
      {u"hcw 1 2 3", {kEntLine}},
      {u"pt 1 2 3", {kEntLine}},
      {u"sl 1 2 3", {kEntLine}},
      {u"ch 1 2 3", {kEntLine}},
      {u"cs 1 2 3", {kEntLine}},
      {u"ci 1 2", {}},
      {u"bl 1 2 3", {kEntLine}},  // words are case-sensitive
      {u"Z1 1 2 3", {kEntLine}},
      {u"z6 1 2 3", {kEntLine}},
      {u"msgx 1 2 3", {kEntLine}},
      {u"pl2 1 2 3", {kEntLine}},
      {u"#1 1 2 3", {kEntLine}},
      {u"abc 1 2 3", {kEntLine}},
      {u"1 2 3 4", {kEntLine}},
      // Words whose rule takes any count keep four-token lines from being lines.
      {u"hk 1 2 3", {}},
      {u"hzs 1 2 3", {}},
      {u"bz 1 2 3", {}},
      {u"lgn 1 2 3", {}},
      {u"lyn 1 2 3", {}},
      {u"lg 1 2 3", {}},
      {u"ly 1 2 3", {}},
      {u"lc 1 2 3", {}},
      {u"lt 1 2 3", {}},
      {u"lw 1 2 3", {}},
      {u"cn$ 1 2 3", {}},
      {u"cn0 1 2 3", {}},
      {u"cc 1 2 3", {}},
      {u"z1 1 2 3", {}},
      {u"pn 1 2 3", {}},
      {u"pl 1 2 3", {}},
      {u"msg 1 2 3", {}},
      {u"# 1 2 3", {}},
      {u"hp5 1 2 3", {}},
      {u"hhp5 1 2 3", {}},
      {u"file= 1 2 3", {}},
      {u"BL 1 2 3", {kEntBlk}},
      {u"ci 1 2 3", {kEntCirc}},
      // Too few or an unmatched count, and not four tokens: ignored.
      {u"ci 1 2 3 4", {}},
      {u"ci 1 2 3 4 5 6", {}},
      {u"ci 1 2 3 4 5 6 7", {kEntArc}},
      {u"pt 1 2", {kEntPnt}},
      {u"pt 1 2 3 4", {}},
      {u"pt 1 2 3 4 5", {kEntMark}},
      {u"ch 1 2 3 4", {}},
      {u"ch 1 2 3 4 x", {kEntText}},
      {u"sl 1 2 3 4", {kEntSld2}},
      {u"sl 1 2 3 4 5", {}},
      {u"sl 1 2 3 4 5 6", {kEntSld3}},
      {u"sl 1 2 3 4 5 6 7", {}},
      {u"sl 1 2 3 4 5 6 7 8", {kEntSld4}},
      {u"sc 1 2 3 4 5 6 7", {}},
      {u"sc 1 2 3 4 5 6 7 8", {kEntSldC}},
      {u"se 1 2 3 4 5 6 7 8", {kEntSldE}},
      {u"so 1 2 3 4 5 6 7 8", {kEntSldO}},
      {u"sg 1 2 3 4 5 6 7 8", {kEntSldG}},
      {u"BL 1 2", {}},
      {u"hp5 1", {}},
      {u"hk", {}},
      {u"1 2 3", {}},
      {u"1 2 3 4 5", {}},
      {u"xyz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    Parse(jg, {c.line});
    EXPECT_EQ(Kinds(jg), c.kinds);
    // The kind table names the count that the entity went to.
    ForEachKind([&](auto kind) {
      const auto made = std::count(c.kinds.begin(), c.kinds.end(), kind.kCode);
      EXPECT_EQ(kind.Count(jg), made) << "kind " << kind.kCode;
    });
  }
}

TEST(ReaderOrder, AnyFourTokensReadAsNumbersMakeALine) {
  struct Case {
    std::u16string_view line;
    double x1, y1, x2, y2;
  };
  const Case cases[] = {
      {u"1.5 -2 3e2 4", 1.5, -2.0, 300.0, 4.0}, {u"hn 1 2 3", 0.0, 1.0, 2.0, 3.0},
      {u"pt 1 2 3", 0.0, 1.0, 2.0, 3.0},        {u"7 1 2 3", 7.0, 1.0, 2.0, 3.0},
      {u"1 2 3 x", 1.0, 2.0, 3.0, 0.0},         {u"1,5 2 3 4", 0.0, 2.0, 3.0, 4.0},
      {u"1 2 3 \"4 5", 1.0, 2.0, 3.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    Parse(jg, {c.line});
    ASSERT_EQ(jg.EntLineN, 1);
    const TJwwEntLine& l = jg.EntLine[0];
    EXPECT_EQ(l.x1, c.x1);
    EXPECT_EQ(l.y1, c.y1);
    EXPECT_EQ(l.x2, c.x2);
    EXPECT_EQ(l.y2, c.y2);
    EXPECT_EQ(l.CrvNo, 0);
  }
}

TEST(ReaderOrder, PrefixRulesShadowLaterWords) {
  TJGdata jg;
  TJGdataInspector in(jg);
  // A group name is never a group; "cn$" never reaches the text kind rule;
  // "hhp" never matches "hp".
  Parse(jg, {u"lgn5", u"cn$7", u"hhp5 1 2"});
  EXPECT_EQ(in.LGrp(), 0);
  EXPECT_EQ(jg.LGrpName[0], u"5");
  EXPECT_EQ(in.Mjs(), 1);
  EXPECT_EQ(in.Font(), u"7");
  EXPECT_EQ(in.IPNo(), 5);
  EXPECT_EQ(jg.IPointN, 0);
}
