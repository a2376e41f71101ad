// The document's start values, the growth of its arrays and the record
// operations.
#include <gtest/gtest.h>

#include <string>

#include "ReaderTestSupport.h"
#include "support/Inspector.h"
#include "transfer/EntKinds.h"
#include "transfer/JwwGaibu.h"

using readertest::Parse;

namespace {

// Puts the same line count times through the inspector's ParseLine on the caller's own document,
// so entities add up over repeated calls and a block boundary is reached without a long list of
// input.
void ParseLines(TJGdata& jg, int count, std::u16string_view line) {
  TJGdataInspector in(jg);
  for (int i = 0; i < count; ++i) in.ParseLine(line);
}

}  // namespace

TEST(Model, FreshDocumentHasItsStartValues) {
  TJGdata jg;
  TJGdataInspector in(jg);

  EXPECT_EQ(jg.EntN, 0);
  ForEachKind([&](auto kind) {
    // The kind's code goes into the message because one generic lambda checks every kind, and the
    // failing line alone would not tell which.
    EXPECT_EQ(kind.Count(jg), 0) << "kind " << kind.kCode;
    EXPECT_EQ(kind.Array(jg).Length(), 0u) << "kind " << kind.kCode;
  });
  for (int count : {jg.t_MemN, jg.t_PLineN, jg.IPointN}) EXPECT_EQ(count, 0);
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_EQ(jg.ZumenYsize, 841.0);
  for (double s : jg.LGrpScale) EXPECT_EQ(s, 1.0);
  // The index is the entry number itself, 1 to 10, not one less; entry 0 is not checked.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(jg.Mojisyu[static_cast<std::size_t>(k)].mw, 3.0);
    EXPECT_EQ(jg.Mojisyu[static_cast<std::size_t>(k)].mh, 3.0);
    EXPECT_EQ(jg.Mojisyu[static_cast<std::size_t>(k)].md, 0.0);
    EXPECT_EQ(jg.Mojisyu[static_cast<std::size_t>(k)].mc, 2);
  }
  // The working font starts with a name in angle brackets while CurFont starts empty: two values
  // with start states of their own.
  EXPECT_EQ(in.Font(), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  EXPECT_TRUE(jg.CurFont.empty());
  EXPECT_EQ(jg.CurCol, 1);
  EXPECT_EQ(jg.CurLtp, 1);
  EXPECT_EQ(jg.CurMjs, 1);
  // CurMjsW and CurMjsC start at 2.0 and 1, though entry 1 of Mojisyu starts with mw 3.0 and mc 2,
  // so neither may be filled from the table.
  EXPECT_EQ(jg.CurMjsW, 2.0);
  EXPECT_EQ(jg.CurMjsC, 1);

  // The numbers stand in the order IPNo, LGrp, Lay, Col, Ltp, Wid, Attr, as in
  // SetEntAttrStampsTheWorkingAttributes below: Col and Ltp are 1, the rest 0.
  readertest::ExpectAttr(jg.EntSunLine.att, 0, 0, 0, 1, 1, 0, 0);
  EXPECT_EQ(jg.EntSunLine.CrvNo, 0);
  EXPECT_EQ(jg.EntSunLine.x1, 0.0);
  EXPECT_EQ(jg.EntSunLine.y1, 0.0);
  EXPECT_EQ(jg.EntSunLine.x2, 1.0);
  EXPECT_EQ(jg.EntSunLine.y2, 0.0);

  EXPECT_EQ(jg.LGrpStat.size(), 16U);
  EXPECT_EQ(jg.LGrpName.size(), 16U);
  EXPECT_EQ(jg.LayStat.size(), 256U);
  EXPECT_EQ(jg.LayName.size(), 256U);
  EXPECT_EQ(jg.IPoints.size(), 100U);

  // Every first-line flag is set, so the first attribute line of each kind
  // becomes the host's current one.
  EXPECT_TRUE(in.FlgLGrp() && in.FlgLay() && in.FlgCol() && in.FlgLtp() && in.FlgWid() &&
              in.FlgMjs());
  EXPECT_EQ(in.Col(), 1);
  EXPECT_EQ(in.Ltp(), 1);
  EXPECT_EQ(in.Mjs(), 1);
  EXPECT_EQ(in.MjsW(), 2.0);
  EXPECT_EQ(in.MjsC(), 1);
  EXPECT_EQ(in.PtCol(), 1);
  EXPECT_EQ(in.SlCol(), 0);
  EXPECT_FALSE(in.CrvFl());
  EXPECT_FALSE(in.DimFl());
}

// The array length is the count rounded up to a whole block of 1000; the
// order list has its own count and grows at its own 1001st entry.
TEST(Model, ArraysGrowInBlocksOfAThousand) {
  struct Case {
    int lines;
    std::size_t lineLength;
  };
  const Case cases[] = {{1, 1000},    {999, 1000},  {1000, 1000},
                        {1001, 2000}, {2000, 2000}, {2001, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // Each case needs a new document, since counts add up: a shared one would hold 1 + 999 = 1000
    // lines after the second case and 2000 after the third.
    TJGdata jg;
    ParseLines(jg, c.lines, u"0 0 1 1");
    EXPECT_EQ(jg.EntLineN, c.lines);
    EXPECT_EQ(jg.EntLine.Length(), c.lineLength);
    EXPECT_EQ(jg.EntNo.Length(), c.lineLength);
  }

  // The 1000 lines fill both EntLine and EntNo. The circle is entry 1001 of the order list, which
  // grows to 2000, but only the first of its own kind, so EntCirc opens one block and EntLine
  // stays as it was.
  TJGdata jg;
  ParseLines(jg, 1000, u"0 0 1 1");
  Parse(jg, {u"ci 0 0 5"});
  EXPECT_EQ(jg.EntN, 1001);
  EXPECT_EQ(jg.EntNo.Length(), 2000U);
  EXPECT_EQ(jg.EntLine.Length(), 1000U);
  EXPECT_EQ(jg.EntCirc.Length(), 1000U);
}

TEST(Model, OrderListKeepsFileOrderAcrossKinds) {
  TJGdata jg;
  Parse(jg, {u"ci 0 0 5", u"0 0 1 1", u"ci 1 1 5", u"pt 1 2", u"0 0 2 2"});
  // Each pair is the kind's code and the index within that kind: 1 is a line, 2 a circle, 5 a
  // point. The third input is the second circle, hence {2, 1}.
  const std::pair<int, int> expected[] = {{2, 0}, {1, 0}, {2, 1}, {5, 0}, {1, 1}};
  ASSERT_EQ(jg.EntN, 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(i)].yn, expected[i].first);
    EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(i)].no, expected[i].second);
  }
  EXPECT_EQ(jg.EntCirc[1].cx, 1.0);
  EXPECT_EQ(jg.EntLine[1].x2, 2.0);
  // Entries past the count stay cleared.
  EXPECT_EQ(jg.EntLine[2].x2, 0.0);
  EXPECT_EQ(jg.EntLine[2].att.Col, 0);
}

TEST(Model, DataInitEmptiesTheDocumentButKeepsTheColourTable) {
  TJGdata jg;
  TJGdataInspector in(jg);
  Parse(jg, {u"hrgb 11 12 13 14 15 16 17 18", u"hzs 420 297", u"lg3", u"lgn\u58C1", u"lc105",
             u"0 0 1 1", u"ci 0 0 5", u"hp5 1 2"});
  // Of the eight parsed lines only the line and the circle count as entities; hp5 sets IPoints[5]
  // and stays out of the order list. The check also makes sure there is something for DataInit to
  // empty.
  ASSERT_EQ(jg.EntN, 2);

  jg.DataInit();

  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(jg.EntLineN, 0);
  EXPECT_EQ(jg.EntCircN, 0);
  EXPECT_EQ(jg.EntLine.Length(), 0U);
  EXPECT_EQ(jg.EntNo.Length(), 0U);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_TRUE(jg.LGrpName[3].empty());
  EXPECT_FALSE(jg.IPoints[5].flg);
  EXPECT_EQ(jg.IPointN, 0);
  EXPECT_EQ(in.Col(), 1);
  EXPECT_TRUE(in.FlgCol());
  // The eight hrgb values 11 to 18 went to indices 0 to 7, so index k must still hold 11 + k.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(jg.RGB[static_cast<std::size_t>(k)], 11 + k);
}

TEST(Model, CopyEntAttrCopiesAllSevenFields) {
  // All seven values differ, so a field left out or swapped with another shows up.
  const TJwwEntAttr from{5, 3, 7, 105, 2, 25, 16};
  TJwwEntAttr to;
  TJGdata::CopyEntAttr(to, from);
  readertest::ExpectAttr(to, 5, 3, 7, 105, 2, 25, 16);
}

TEST(Model, SetEntAttrStampsTheWorkingAttributes) {
  TJGdata jg;
  TJGdataInspector in(jg);
  // The inspector hands out references: these assignments change the document's working
  // attributes, which SetEntAttr then copies into the record passed to it.
  in.IPNo() = 9;
  in.LGrp() = 4;
  in.Lay() = 11;
  in.Col() = 120;
  in.Ltp() = 3;
  in.Wid() = 50;
  in.Attr() = 6;
  TJwwEntAttr at;
  jg.SetEntAttr(at);
  readertest::ExpectAttr(at, 9, 4, 11, 120, 3, 50, 6);
}
