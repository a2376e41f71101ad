// Layer, attribute and indicated-point lines: the working attributes, the
// first-line flags with the host's current attributes, and the layer tables.
#include <gtest/gtest.h>

#include "ReaderTestSupport.h"

using readertest::Parse;
using readertest::Utf8;

// Only the character right after the word counts, so "1A" gives 1, and anything but an ASCII hex
// digit gives 0: a sign, a "G" or a full-width digit.
TEST(ReaderAttr, LayerDigitIsOneHexDigitAfterTheWord) {
  struct Case {
    std::u16string_view digits;
    int value;
  };
  const Case cases[] = {{u"", 0},   {u"0", 0},  {u"9", 9},     {u"A", 10}, {u"a", 10},
                        {u"F", 15}, {u"f", 15}, {u"G", 0},     {u"g", 0},  {u"1A", 1},
                        {u"-1", 0}, {u"$", 0},  {u"\uFF11", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.digits));
    // Each case needs a new document, because CurLGrp and CurLay take only the first line of their
    // kind and would keep the digit of the first case.
    TJGdata jg;
    TJGdataInspector in(jg);
    Parse(jg, {u"lg" + std::u16string(c.digits), u"ly" + std::u16string(c.digits)});
    EXPECT_EQ(in.LGrp(), c.value);
    EXPECT_EQ(in.Lay(), c.value);
    EXPECT_EQ(jg.CurLGrp, c.value);
    EXPECT_EQ(jg.CurLay, c.value);
  }
}

TEST(ReaderAttr, LayerStatesAndNamesGoToTheSelectedGroupAndLayer) {
  TJGdata jg;
  // Order matters here: a state or name goes to the group and layer selected at that moment. The
  // first two names come before any "lg" or "ly" and so land in group 0, layer 0.
  Parse(jg, {u"lgn\u57FA\u672C", u"lynzero", u"lg3 7", u"lgn Plan  A", u"ly4 9",
             u"lyn\"Walls  North", u"lgA", u"ly5", u"lgn\"x"});
  EXPECT_EQ(jg.LGrpName[0], u"\u57FA\u672C");
  EXPECT_EQ(jg.LayName[0], u"zero");
  EXPECT_EQ(jg.LGrpStat[3], 7);
  // Without a quote the name is put together from tokens with one blank between them. The word
  // leaves nothing of its own before "Plan", hence the leading blank, and the double blank shrinks
  // to one. After a quote, as in "Walls  North", the blanks stay as written.
  EXPECT_EQ(jg.LGrpName[3], u" Plan A");
  // The layer tables are flat with 16 layers to a group, so layer 4 of group 3 is entry 52.
  EXPECT_EQ(jg.LayStat[3 * 16 + 4], 9);
  EXPECT_EQ(jg.LayName[3 * 16 + 4], u"Walls  North");
  // Without a value the state is not touched.
  EXPECT_EQ(jg.LGrpStat[10], 0);
  EXPECT_EQ(jg.LayStat[10 * 16 + 5], 0);
  EXPECT_EQ(jg.LGrpName[10], u"x");
}

TEST(ReaderAttr, FirstLineOfEachKindSetsTheHostsCurrentAttribute) {
  TJGdata jg;
  TJGdataInspector in(jg);
  Parse(jg, {u"lg3", u"ly4", u"lc101", u"lt2", u"lw25", u"cn3"});
  // The second round gives every kind a different value. The current attributes must still show
  // the first round, while the working ones follow the last line read.
  Parse(jg, {u"lg5", u"ly6", u"lc102", u"lt5", u"lw50", u"cn4"});
  EXPECT_EQ(jg.CurLGrp, 3);
  EXPECT_EQ(jg.CurLay, 4);
  EXPECT_EQ(jg.CurCol, 101);
  EXPECT_EQ(jg.CurLtp, 2);
  EXPECT_EQ(jg.CurWid, 25);
  EXPECT_EQ(jg.CurMjs, 3);
  EXPECT_EQ(in.LGrp(), 5);
  EXPECT_EQ(in.Lay(), 6);
  EXPECT_EQ(in.Col(), 102);
  EXPECT_EQ(in.Ltp(), 5);
  EXPECT_EQ(in.Wid(), 50);
  EXPECT_EQ(in.Mjs(), 4);
  // Each flag is down once a line of its kind has been read, which is how the second round leaves
  // the current attributes alone.
  EXPECT_FALSE(in.FlgLGrp() || in.FlgLay() || in.FlgCol() || in.FlgLtp() || in.FlgWid() ||
               in.FlgMjs());
}

TEST(ReaderAttr, NumbersAfterTheWord) {
  struct Case {
    std::u16string_view line;
    int col, ltp, wid, ptcol;
  };
  // The number has to touch the word and be a whole integer: "lc 105", "lc1.5" and "lw25x" all
  // give 0 rather than a part of the number. "$" starts a hexadecimal one, so $1F is 31. The other
  // columns hold the start values: colour 1, line type 1, width 0, point colour 1.
  const Case cases[] = {
      {u"lc105", 105, 1, 0, 1}, {u"lc", 0, 1, 0, 1},    {u"lc 105", 0, 1, 0, 1},
      {u"lc$1F", 31, 1, 0, 1},  {u"lc1.5", 0, 1, 0, 1}, {u"lt3", 1, 3, 0, 1},
      {u"lw-1", 1, 1, -1, 1},   {u"lw25x", 1, 1, 0, 1}, {u"pn7", 1, 1, 0, 7},
      {u"pn", 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    TJGdataInspector in(jg);
    Parse(jg, {c.line});
    EXPECT_EQ(in.Col(), c.col);
    EXPECT_EQ(in.Ltp(), c.ltp);
    EXPECT_EQ(in.Wid(), c.wid);
    EXPECT_EQ(in.PtCol(), c.ptcol);
  }
}

TEST(ReaderAttr, WidthLineMarksTheFileAsHavingWidths) {
  TJGdata jg;
  Parse(jg, {u"lc101", u"0 0 1 1"});
  EXPECT_FALSE(jg.WidF);
  // Width 0 is also the start value, so the flag tells that a width line was there, not that the
  // width changed.
  Parse(jg, {u"lw0"});
  EXPECT_TRUE(jg.WidF);
}

TEST(ReaderAttr, PointColourHasNoCurrentValue) {
  TJGdata jg;
  TJGdataInspector in(jg);
  Parse(jg, {u"pn5"});
  EXPECT_EQ(in.PtCol(), 5);
  EXPECT_EQ(jg.CurCol, 1);
  // Unlike the flags of the other attributes, this one stays up after its line, and "pn" leaves
  // CurCol at its start value too.
  EXPECT_TRUE(in.FlgPCol());
}

TEST(ReaderAttr, SolidColourOnlyWithColourTenAndAValue) {
  struct Case {
    std::u16string_view line;
    int slcol;
  };
  const Case cases[] = {
      {u"lc10 255", 255}, {u"lc10 $FF00", 65280}, {u"lc10", 7}, {u"lc11 255", 7}, {u"lc10 x", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    TJGdataInspector in(jg);
    // The 7 set beforehand tells a line that leaves the colour alone from one that sets it to 0:
    // "lc10" keeps 7, while "lc10 x" has a value that is no number and gives 0.
    in.SlCol() = 7;
    Parse(jg, {c.line});
    EXPECT_EQ(in.SlCol(), c.slcol);
  }
}

TEST(ReaderAttr, FontLines) {
  TJGdata jg;
  TJGdataInspector in(jg);
  // The first font line finds the current font empty and leaves it empty.
  Parse(jg, {u"cn$"});
  EXPECT_TRUE(jg.CurFont.empty());
  EXPECT_TRUE(in.Font().empty());
  // As the writer writes it: a double quote between the word and the name.
  Parse(jg, {u"cn\"$\uFF2D\uFF33 \u660E\u671D"});
  EXPECT_EQ(jg.CurFont, u"\uFF2D\uFF33 \u660E\u671D");
  EXPECT_EQ(in.Font(), u"\uFF2D\uFF33 \u660E\u671D");
  // The current font is taken while it is still empty, not strictly from the first font line. It
  // was filled by the line before, so this one changes only the working font.
  Parse(jg, {u"cn$Arial"});
  EXPECT_EQ(jg.CurFont, u"\uFF2D\uFF33 \u660E\u671D");
  EXPECT_EQ(in.Font(), u"Arial");
}

TEST(ReaderAttr, TextKindAndFreeSize) {
  TJGdata jg;
  TJGdataInspector in(jg);
  Parse(jg, {u"cn0 4 5 0.5 7"});
  EXPECT_EQ(jg.CurMjs, 0);
  EXPECT_EQ(jg.CurMjsW, 4.0);
  EXPECT_EQ(jg.CurMjsH, 5.0);
  EXPECT_EQ(jg.CurMjsD, 0.5);
  EXPECT_EQ(jg.CurMjsC, 7);
  EXPECT_EQ(in.MjsW(), 4.0);
  EXPECT_EQ(in.MjsC(), 7);

  // A kind without values keeps the free size it had; three values are too
  // few; a later free size does not change the current one.
  Parse(jg, {u"cn3", u"cn0", u"cn0 9 9 9"});
  EXPECT_EQ(in.Mjs(), 0);
  EXPECT_EQ(in.MjsW(), 4.0);
  EXPECT_EQ(in.MjsC(), 7);
  EXPECT_EQ(jg.EntN, 0);
  // With all four values the working size changes, but the current size stays that of the first
  // text kind line.
  Parse(jg, {u"cn0 6 7 8 9"});
  EXPECT_EQ(in.MjsH(), 7.0);
  EXPECT_EQ(jg.CurMjsW, 4.0);
  // No range check on the kind.
  Parse(jg, {u"cn11"});
  EXPECT_EQ(in.Mjs(), 11);
}

TEST(ReaderAttr, FirstTextKindLineWithoutFreeSizeKeepsTheCurrentSize) {
  TJGdata jg;
  // The first line uses up the one chance to set the current text kind. The size on the second
  // line therefore reaches only the working values, and the current size keeps its start values,
  // width 2 and colour 1.
  Parse(jg, {u"cn2", u"cn0 4 5 6 7"});
  EXPECT_EQ(jg.CurMjs, 2);
  EXPECT_EQ(jg.CurMjsW, 2.0);
  EXPECT_EQ(jg.CurMjsC, 1);
}

TEST(ReaderAttr, TextCodeIsOneDigitUpToEight) {
  struct Case {
    std::u16string_view line;
    int mbs;
  };
  const Case cases[] = {{u"cc", 0},   {u"cc0", 0},   {u"cc5", 5},     {u"cc8", 8},
                        {u"cc9", 0},  {u"cc85", 8},  {u"ccx", 0},     {u"cc-1", 0},
                        {u"cc 5", 0}, {u"cc7 9", 7}, {u"cc\uFF15", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    TJGdataInspector in(jg);
    // Starting from 3 shows that a line without a usable digit resets the code to 0 instead of
    // keeping the old one.
    in.Mbs() = 3;
    Parse(jg, {c.line});
    EXPECT_EQ(in.Mbs(), c.mbs);
  }
}

TEST(ReaderAttr, AttributeBitsAreSetNotAdded) {
  struct Case {
    std::vector<std::u16string_view> lines;
    int attr;
  };
  // "z" and a digit n from 1 to 5 stand for the bit 1 << (n - 1), so z1, z3 and z5 give 1 + 4 + 16
  // = 21. A repeated z2 stays 2, where adding would give 4. Digits outside that range set nothing.
  const Case cases[] = {{{u"z1"}, 1},       {{u"z2", u"z2"}, 2}, {{u"z3"}, 4},
                        {{u"z4"}, 8},       {{u"z5"}, 16},       {{u"z1", u"z3", u"z5"}, 21},
                        {{u"z1 extra"}, 1}, {{u"z0", u"z6"}, 0}};
  for (const Case& c : cases) {
    TJGdata jg;
    TJGdataInspector in(jg);
    for (const auto line : c.lines) Parse(jg, {line});
    // The bits can be read here because no entity line follows; an entity would take them and
    // clear them.
    EXPECT_EQ(in.Attr(), c.attr) << Utf8(c.lines.front());
  }
}

TEST(ReaderAttr, WhichLinesEndAnOpenPolyline) {
  struct Case {
    std::u16string_view line;
    bool ends;
  };
  // Selecting a group or layer ends the polyline, but naming one does not: "lg1" ends it and
  // "lgnA" leaves it open. Four numbers are a further piece of the polyline, and empty or unknown
  // lines change nothing.
  const Case cases[] = {
      {u"lg1", true},   {u"ly1", true},      {u"lc2", true},      {u"lt2", true},
      {u"lw5", true},   {u"cn$Arial", true}, {u"cn2", true},      {u"cc1", true},
      {u"pn3", true},   {u"msg", true},      {u"#", true},        {u"ci 0 0 1", true},
      {u"z1", false},   {u"hhp3", false},    {u"hp3 1 2", false}, {u"lgnA", false},
      {u"lynB", false}, {u"hk 1", false},    {u"bz", false},      {u"0 0 1 1", false},
      {u"", false},     {u"unknown", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    TJGdataInspector in(jg);
    Parse(jg, {u"pl", c.line});
    EXPECT_EQ(in.CrvFl(), !c.ends);
  }
}

TEST(ReaderAttr, IndicatedPoints) {
  struct Case {
    std::u16string_view line;
    int no;  // 0: the line changes nothing
    int sta;
  };
  // Numbers 1 to 99 are accepted, and both coordinates must be there. The suffix after the number
  // selects the state from 0 to 4.
  const Case cases[] = {
      {u"hp5 1.5 -2", 5, 0},
      {u"hp5- 1.5 -2", 5, 1},
      {u"hp5ln 1.5 -2", 5, 2},
      {u"hp5ci 1.5 -2", 5, 3},
      {u"hp5ch 1.5 -2", 5, 4},
      {u"hp99 1.5 -2", 99, 0},
      {u"hp1 1.5 -2 9", 1, 0},
      {u"hp0 1.5 -2", 0, 0},
      {u"hp100 1.5 -2", 0, 0},
      {u"hp-5 1.5 -2", 0, 0},
      {u"hp 1.5 -2", 0, 0},
      {u"hpx 1.5 -2", 0, 0},
      {u"hp5ci 1.5", 0, 0},
      // A later suffix of the list wins even when it stands earlier.
      {u"hp7chln 1.5 -2", 7, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    Parse(jg, {c.line});
    EXPECT_EQ(jg.IPointN, c.no != 0 ? 1 : 0);
    EXPECT_EQ(jg.EntN, 0);
    // All 100 entries are checked, so a point written to a wrong place is found as well. The
    // number is the index itself, which leaves entry 0 unused.
    for (int k = 0; k < 100; ++k) {
      const TJwwIndPoint& p = jg.IPoints[static_cast<std::size_t>(k)];
      if (c.no != 0 && k == c.no) {
        EXPECT_TRUE(p.flg);
        EXPECT_EQ(p.x, 1.5);
        EXPECT_EQ(p.y, -2.0);
        EXPECT_EQ(p.sta, c.sta);
      } else {
        EXPECT_FALSE(p.flg) << k;
      }
    }
  }
}

TEST(ReaderAttr, IndicatedPointGivenTwiceCountsTwice) {
  TJGdata jg;
  Parse(jg, {u"hp5 1 2", u"hp5ln 3 4"});
  // The count goes up with each accepted line, not with each entry in use: both lines write entry
  // 5, and the second replaces the first.
  EXPECT_EQ(jg.IPointN, 2);
  EXPECT_EQ(jg.IPoints[5].x, 3.0);
  EXPECT_EQ(jg.IPoints[5].sta, 2);
}

TEST(ReaderAttr, IndicatedPointNumberOfTheNextEntity) {
  struct Case {
    std::u16string_view line;
    int ipno;
  };
  // The number ends where a suffix begins, and whatever follows is ignored: "hhp12lnx" gives 12
  // and "hhp1ch2ln" gives 1. Without a number the result is 0, which also means no point.
  const Case cases[] = {{u"hhp12", 12}, {u"hhp12ln", 12},  {u"hhp7ci", 7},
                        {u"hhp7ch", 7}, {u"hhp", 0},       {u"hhpx", 0},
                        {u"hhp3 9", 3}, {u"hhp12lnx", 12}, {u"hhp1ch2ln", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    TJGdataInspector in(jg);
    Parse(jg, {c.line});
    EXPECT_EQ(in.IPNo(), c.ipno);
  }
}
