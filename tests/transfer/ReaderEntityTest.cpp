// Entity lines: lines and polylines, circles, arcs, points, marks, blocks,
// texts and dimensions, with the attributes each one takes.
#include <gtest/gtest.h>

#include <vector>

#include "ReaderTestSupport.h"

using readertest::ExpectAttr;
using readertest::Kinds;
using readertest::Parse;
using readertest::Utf8;

TEST(ReaderEntity, LineTakesTheWorkingAttributes) {
  TJGdata jg;
  Parse(jg, {u"lg1", u"ly2", u"lc101", u"lt3", u"lw25", u"0 0 100 0"});
  ASSERT_EQ(Kinds(jg), std::vector<int>{kEntLine});
  EXPECT_EQ(jg.EntNo[0].no, 0);
  const TJwwEntLine& l = jg.EntLine[0];
  // The expected values run from indicated-point number through group, layer, colour, line type
  // and width to the attribute bits. The five lines before the entity fill the middle ones; the
  // first and last stay 0.
  ExpectAttr(l.att, 0, 1, 2, 101, 3, 25, 0);
  EXPECT_EQ(l.CrvNo, 0);
  EXPECT_EQ(l.x2, 100.0);
}

TEST(ReaderEntity, PolylinesAreNumberedInFileOrder) {
  TJGdata jg;
  TJGdataInspector in(jg);
  Parse(jg, {u"pl", u"0 0 1 0", u"1 0 1 1", u"1 1 0 0", u"#", u"5 5 6 6", u"pl", u"0 0 2 0",
             u"2 0 2 2", u"#"});
  // Each "pl" takes the next number, and a line outside a polyline gets 0, like the fourth one
  // here after "#".
  const int crv[] = {1, 1, 1, 0, 2, 2};
  ASSERT_EQ(jg.EntLineN, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(jg.EntLine[static_cast<std::size_t>(i)].CrvNo, crv[i]) << i;
  // Closing a polyline keeps the counter, so numbers are not used again within a document.
  EXPECT_EQ(in.CrvNo(), 2);
  EXPECT_FALSE(in.CrvFl());
}

TEST(ReaderEntity, PolylineEndsAtAnAttributeLineOrAnotherEntity) {
  TJGdata jg;
  // "lc2" closes polyline 1 and the circle closes polyline 2, so the line after each gets number
  // 0. The "#" that finds nothing open does not use up a number: the next "pl" is still 2.
  Parse(jg,
        {u"pl", u"0 0 1 0", u"lc2", u"1 0 1 1", u"#", u"pl", u"0 0 1 0", u"ci 0 0 1", u"1 0 1 1"});
  ASSERT_EQ(jg.EntLineN, 4);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 1);
  EXPECT_EQ(jg.EntLine[1].CrvNo, 0);
  EXPECT_EQ(jg.EntLine[2].CrvNo, 2);
  EXPECT_EQ(jg.EntLine[3].CrvNo, 0);
}

TEST(ReaderEntity, CircleAndArc) {
  TJGdata jg;
  // The count of values decides the kind: three make a circle, the longer line an arc. Seven of
  // its values fill the arc's fields, and the eighth changes neither them nor the kind.
  Parse(jg, {u"lc103", u"ci 1 2 3", u"ci 1 2 3 4 5 6 7 8"});
  ASSERT_EQ(Kinds(jg), (std::vector<int>{kEntCirc, kEntArc}));
  EXPECT_EQ(jg.EntCirc[0].cx, 1.0);
  EXPECT_EQ(jg.EntCirc[0].cy, 2.0);
  EXPECT_EQ(jg.EntCirc[0].cr, 3.0);
  EXPECT_EQ(jg.EntCirc[0].att.Col, 103);
  const TJwwEntArc& a = jg.EntArc[0];
  EXPECT_EQ(a.cx, 1.0);
  EXPECT_EQ(a.cy, 2.0);
  EXPECT_EQ(a.cr, 3.0);
  EXPECT_EQ(a.sa, 4.0);
  EXPECT_EQ(a.ea, 5.0);
  EXPECT_EQ(a.he, 6.0);
  EXPECT_EQ(a.ka, 7.0);
  EXPECT_EQ(a.att.Col, 103);
}

TEST(ReaderEntity, PointsAndMarksTakeThePointColour) {
  TJGdata jg;
  // Line colour 7 and point colour 5 differ so that a mix-up would show. Two numbers make a point
  // and five a mark; the word after them is ignored.
  Parse(jg, {u"lc7", u"pn5", u"pt 1 2", u"pt 3 4 2.5 90 7 extra", u"0 0 1 1"});
  ASSERT_EQ(Kinds(jg), (std::vector<int>{kEntPnt, kEntMark, kEntLine}));
  EXPECT_EQ(jg.EntPnt[0].px, 1.0);
  EXPECT_EQ(jg.EntPnt[0].py, 2.0);
  EXPECT_EQ(jg.EntPnt[0].att.Col, 5);
  const TJwwEntMark& m = jg.EntMark[0];
  EXPECT_EQ(m.px, 3.0);
  EXPECT_EQ(m.py, 4.0);
  EXPECT_EQ(m.bai, 2.5);
  EXPECT_EQ(m.ang, 90.0);
  EXPECT_EQ(m.cod, 7);
  EXPECT_EQ(m.att.Col, 5);
  EXPECT_EQ(jg.EntLine[0].att.Col, 7);
}

TEST(ReaderEntity, BlockInsertionKeepsItsNameAsText) {
  TJGdata jg;
  // The name is one token, so "extra" is dropped. It must not pass through a number, or "007"
  // would lose its zeros.
  Parse(jg, {u"BL 10 20 \u4FBF\u5668 extra", u"BL 1 2 007"});
  ASSERT_EQ(jg.EntBlkN, 2);
  EXPECT_EQ(jg.EntBlk[0].px, 10.0);
  EXPECT_EQ(jg.EntBlk[0].py, 20.0);
  EXPECT_EQ(jg.EntBlk[0].nam, u"\u4FBF\u5668");
  EXPECT_EQ(jg.EntBlk[1].nam, u"007");
}

TEST(ReaderEntity, BitsAndIndicatedPointNumberApplyToOneEntity) {
  TJGdata jg;
  TJGdataInspector in(jg);
  // Bits and point number wait for the next entity, which takes them and sets them back to 0. The
  // second circle and the second line follow without lines of their own and so get none.
  Parse(jg, {u"z1", u"hhp5", u"ci 0 0 1", u"ci 0 0 2", u"z3", u"hhp7", u"0 0 1 1", u"0 0 2 2"});
  EXPECT_EQ(jg.EntCirc[0].att.Attr, 1);
  EXPECT_EQ(jg.EntCirc[0].att.IPNo, 5);
  EXPECT_EQ(jg.EntCirc[1].att.Attr, 0);
  EXPECT_EQ(jg.EntCirc[1].att.IPNo, 0);
  EXPECT_EQ(jg.EntLine[0].att.Attr, 4);
  EXPECT_EQ(jg.EntLine[0].att.IPNo, 7);
  EXPECT_EQ(jg.EntLine[1].att.Attr, 0);
  EXPECT_EQ(in.Attr(), 0);
  EXPECT_EQ(in.IPNo(), 0);
}

TEST(ReaderEntity, TextTakesItsSizeAndColourFromTheTextKind) {
  struct Case {
    std::u16string_view kindLine;
    int cn;
    double mw, mh, md;
    int col;
  };
  // Kind n takes the nth value of each of the four tables, so "cn3" gives 3.5, 4.5, 0.3 and 4.
  // Kind 0 uses the four values on its own line. The last two cases show the free size a new
  // document starts with.
  const Case cases[] = {
      {u"cn3", 3, 3.5, 4.5, 0.3, 4},
      {u"cn10", 10, 10.5, 11.5, 1.0, 11},
      {u"cn0 4 5 0.5 7", 0, 4.0, 5.0, 0.5, 7},
      // A kind outside 1 to 10 is kept, with the free size.
      {u"cn11", 11, 2.0, 2.0, 0.0, 1},
      {u"cn-1", -1, 2.0, 2.0, 0.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.kindLine));
    TJGdata jg;
    // The tables are shifted against each other: for kind n the width is n + 0.5, the height n +
    // 1.5 and the colour n + 1. A value taken from the wrong table or the wrong place therefore
    // cannot pass.
    Parse(jg, {u"hcw 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5 10.5",
               u"hch 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5 10.5 11.5",
               u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0", u"hcc 2 3 4 5 6 7 8 9 10 11",
               u"lc101", c.kindLine, u"ch 1 2 3 4 \"abc"});
    ASSERT_EQ(jg.EntTextN, 1);
    const TJwwEntText& t = jg.EntText[0];
    EXPECT_EQ(t.cn, c.cn);
    EXPECT_EQ(t.mw, c.mw);
    EXPECT_EQ(t.mh, c.mh);
    EXPECT_EQ(t.md, c.md);
    EXPECT_EQ(t.att.Col, c.col);  // never the "lc" colour
  }
}

TEST(ReaderEntity, TextWordsAndTheirCodes) {
  // The position in this list is the code the reader must store, from 0 for "ch" to 9 for "c2".
  const std::u16string_view words[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                       u"cp", u"ct", u"ck", u"cz", u"c2"};
  for (int code = 0; code < 10; ++code) {
    SCOPED_TRACE(code);
    TJGdata jg;
    Parse(jg, {std::u16string(words[code]) + u" 1 2 3 4 x"});
    ASSERT_EQ(jg.EntTextN, 1);
    EXPECT_EQ(jg.EntText[0].no, code);
  }
}

TEST(ReaderEntity, TextFieldsAndTheTextAfterADoubleQuote) {
  struct Case {
    std::u16string_view line;
    std::u16string_view st;
  };
  // After a double quote the rest of the line is the text, with inner quotes, tabs and trailing
  // blanks kept. Without one, only a single token is taken, as "one" shows, except that a token
  // with "=" in it keeps what follows: "a=b c" stays whole.
  const Case cases[] = {
      {u"ch 1 2 3 4 \"\u5BF8\u6CD5  \"A\" B ", u"\u5BF8\u6CD5  \"A\" B "},
      {u"ch 1 2 3 4 one two three", u"one"},
      {u"ch 1 2 3 4 \"", u""},
      {u"ch 1 2 3 4 \"\t x=1", u"\t x=1"},
      {u"ch 1 2 3 4 a=b c", u"a=b c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    Parse(jg, {u"cc4", u"cn\"$Arial Narrow", u"z2", u"hhp3", c.line});
    ASSERT_EQ(jg.EntTextN, 1);
    const TJwwEntText& t = jg.EntText[0];
    EXPECT_EQ(Utf8(t.st), Utf8(c.st));
    EXPECT_EQ(t.x1, 1.0);
    EXPECT_EQ(t.y1, 2.0);
    EXPECT_EQ(t.x2, 3.0);
    EXPECT_EQ(t.y2, 4.0);
    EXPECT_EQ(t.cc, 4);
    EXPECT_EQ(t.fo, u"Arial Narrow");
    EXPECT_EQ(t.att.Attr, 2);
    EXPECT_EQ(t.att.IPNo, 3);
  }
}

TEST(ReaderEntity, DimensionFromPendingLineAndText) {
  TJGdata jg;
  TJGdataInspector in(jg);
  // "msg" opens a dimension, the four numbers are held back as its line, and "cs" completes it as
  // one entity. The colour changes between the two so that the parts can be told apart.
  Parse(jg, {u"lc105", u"lw13", u"msg", u"z1", u"hhp4", u"0 -10 100 -10", u"lc106",
             u"cs 40 -12 60 -12 \"100"});
  ASSERT_EQ(Kinds(jg), std::vector<int>{kEntDim});
  const TJwwEntDim& d = jg.EntDim[0];
  // The dimension itself has what is in force at the "cs" line: colour 106, but no bits and no
  // point number, since the held line has already taken those.
  ExpectAttr(d.att, 0, 0, 0, 106, 1, 13, 0);
  // The line part keeps what was in force when it was read.
  ExpectAttr(d.lin.att, 4, 0, 0, 105, 1, 13, 1);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(d.lin.x1, 0.0);
  EXPECT_EQ(d.lin.y1, -10.0);
  EXPECT_EQ(d.lin.x2, 100.0);
  EXPECT_EQ(d.lin.y2, -10.0);
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.st, u"100");
  EXPECT_EQ(d.txt.x1, 40.0);
  // The text part keeps the text rule inside a dimension as well: its colour comes from the text
  // kind, neither 105 nor 106.
  EXPECT_EQ(d.txt.att.Col, 2);  // text kind 1's colour
  EXPECT_EQ(d.txt.att.Wid, 13);
  EXPECT_EQ(d.txt.mw, 3.0);
  EXPECT_FALSE(in.DimFl());
  EXPECT_EQ(jg.EntLineN, 0);
}

TEST(ReaderEntity, SecondPendingLineReplacesTheFirst) {
  TJGdata jg;
  // Only one line can be pending, and the replaced one does not turn into an ordinary line either:
  // the dimension is the only entity.
  Parse(jg, {u"msg", u"1 1 2 2", u"3 3 4 4", u"cs 0 0 1 0 x"});
  ASSERT_EQ(Kinds(jg), std::vector<int>{kEntDim});
  EXPECT_EQ(jg.EntDim[0].lin.x1, 3.0);
}

TEST(ReaderEntity, DimensionWithoutItsOwnLineUsesThePendingOne) {
  TJGdata jg;
  Parse(jg, {u"lc120", u"msg", u"cs 0 0 1 0 a", u"msg", u"5 6 7 8", u"cs 0 0 1 0 b", u"msg",
             u"cs 0 0 1 0 c"});
  ASSERT_EQ(jg.EntDimN, 3);
  // The start value: from (0, 0) to (1, 0) in colour 1.
  EXPECT_EQ(jg.EntDim[0].lin.x2, 1.0);
  EXPECT_EQ(jg.EntDim[0].lin.att.Col, 1);
  EXPECT_EQ(jg.EntDim[0].att.Col, 120);
  EXPECT_EQ(jg.EntDim[1].lin.x1, 5.0);
  // The pending line is not cleared when a dimension uses it. The third dimension has no line of
  // its own and gets the second one's again, with the colour 120 it was read in.
  EXPECT_EQ(jg.EntDim[2].lin.x1, 5.0);
  EXPECT_EQ(jg.EntDim[2].lin.att.Col, 120);
}

TEST(ReaderEntity, OtherTextEndsTheDimension) {
  TJGdata jg;
  // "ch" closes the dimension, so the "cs" after it is a plain text with code 2 and the last four
  // numbers are a plain line. The line that was pending, from (1, 1) to (2, 2), is not added.
  Parse(jg, {u"msg", u"1 1 2 2", u"ch 0 0 1 0 a", u"cs 0 0 1 0 b", u"5 5 6 6"});
  ASSERT_EQ(Kinds(jg), (std::vector<int>{kEntText, kEntText, kEntLine}));
  EXPECT_EQ(jg.EntText[0].no, 0);
  EXPECT_EQ(jg.EntText[1].no, 2);
  EXPECT_EQ(jg.EntLine[0].x1, 5.0);
}

TEST(ReaderEntity, GroupingLinesOpenAndCloseEachOther) {
  struct Case {
    std::vector<std::u16string_view> lines;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      // "pl" ends a dimension: the four numbers make a line of polyline 1.
      {{u"msg", u"pl", u"0 0 1 1", u"cs 0 0 1 0 x"}, {kEntLine, kEntText}},
      // "#" ends a dimension.
      {{u"msg", u"#", u"0 0 1 1"}, {kEntLine}},
      // Attribute lines leave a dimension open.
      {{u"msg", u"lc3", u"ly2", u"cn2", u"0 0 1 1", u"cs 0 0 1 0 x"}, {kEntDim}},
      // An entity other than a line ends it.
      {{u"msg", u"ci 0 0 1", u"0 0 1 1"}, {kEntCirc, kEntLine}},
      {{u"msg", u"pt 0 0", u"0 0 1 1"}, {kEntPnt, kEntLine}},
      // At the end of the file a pending line adds nothing.
      {{u"msg", u"0 0 1 1"}, {}},
  };
  for (const Case& c : cases) {
    TJGdata jg;
    // One call for each line: an open dimension or polyline is kept in the document and carries
    // over from call to call.
    for (const auto line : c.lines) Parse(jg, {line});
    EXPECT_EQ(Kinds(jg), c.kinds) << Utf8(c.lines.front()) << " / " << Utf8(c.lines[1]);
  }
}
