// The entity adders of the append interface.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Inspector.h"
#include "support/Records.h"
#include "transfer/DimText.h"
#include "transfer/EntKinds.h"
#include "transfer/JwwGaibu.h"

namespace {

// Sums the entities held in the arrays of the kinds that ForEachKind visits. The add tests compare
// this sum before and after a call, so an entity that landed in an array other than the expected
// one changes the result even when the expected array looks right.
int TotalCount(const TJGdata& jg) {
  int n = 0;
  ForEachKind([&](auto kind) { n += kind.Count(jg); });
  return n;
}

// One call to try against a preloaded drawing. The add function has to make a single adder call,
// because RunAddCases expects the counts to rise by exactly one when added is true and not to move
// at all when it is false. The kind names the array that should grow, which need not match the
// name of the adder: A_SolidD stores kEntSldE.
struct AddCase {
  const char* what;
  int kind;
  bool added;
  std::function<void(TJGdata&)> add;
};

// One entity of every kind is already there, so that a refusal that touched
// another array, or an order entry without its entity, shows.
void Preload(TJGdata& jg) {
  jg.A_Line(0, 0, 1, 0);
  jg.A_Circle(0, 0, 1);
  jg.A_Solid3(0, 0, 1, 0, 0, 1);
}

// Runs each case on its own TJGdata, so a stored entity or a changed working attribute can't carry
// over into the next case. The counts are taken after Preload, which makes them the baseline for
// the comparison.
void RunAddCases(const std::vector<AddCase>& cases) {
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Preload(jg);
    // Besides being the old count, this is the index the new entity must get within its kind. For
    // a line it is 1, since Preload stored one line, and the matching order entry is then EntNo[3]
    // with no equal to 1.
    const int before = KindCount(jg, c.kind);
    const int entN = jg.EntN;
    const int total = TotalCount(jg);
    c.add(jg);
    if (c.added) {
      // These two are assertions because the checks below index EntNo at entN, which is only a
      // used entry once the list has grown. A failure here returns from RunAddCases, so the
      // remaining cases of the table don't run.
      ASSERT_EQ(KindCount(jg, c.kind), before + 1);
      ASSERT_EQ(jg.EntN, entN + 1);
      // With the count of the expected kind up by one, a total that is also up by one means the
      // other kinds together gained nothing.
      EXPECT_EQ(TotalCount(jg), total + 1);
      EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(entN)].yn, c.kind);
      EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(entN)].no, before);
    } else {
      // A refusal must leave both the order list and the arrays alone. An order entry without an
      // entity would raise only EntN, and an entity without an order entry only the total.
      EXPECT_EQ(jg.EntN, entN);
      EXPECT_EQ(TotalCount(jg), total);
    }
  }
}

// The tolerance is 1e-10, but its edge falls differently for points and for sizes. A line exactly
// 1e-10 long is stored, while a circle of radius 1e-10 is refused, so a size has to be larger than
// the tolerance. Two points coincide only when they are close in both x and y, which is why a line
// with equal x values and a y difference of 7 is stored. An arc with flatness 0 is accepted here,
// unlike the centred solids below.
TEST(AppendAdder, PointAndSizeTestsUseTheToleranceBoundaries) {
  RunAddCases({
      {"line 5e-11 long", kEntLine, false, [](TJGdata& j) { j.A_Line(0, 0, 5e-11, 0); }},
      {"line 2e-10 long", kEntLine, true, [](TJGdata& j) { j.A_Line(0, 0, 2e-10, 0); }},
      {"line exactly 1e-10 long", kEntLine, true, [](TJGdata& j) { j.A_Line(0, 0, 0, 1e-10); }},
      {"line 5e-11 both ways", kEntLine, false,
       [](TJGdata& j) { j.A_Line(1, 1, 1 + 5e-11, 1 - 5e-11); }},
      {"line long in y only", kEntLine, true, [](TJGdata& j) { j.A_Line(3, 0, 3, 7); }},
      {"circle r 5e-11", kEntCirc, false, [](TJGdata& j) { j.A_Circle(0, 0, 5e-11); }},
      {"circle r 1e-10", kEntCirc, false, [](TJGdata& j) { j.A_Circle(0, 0, 1e-10); }},
      {"circle r -5", kEntCirc, false, [](TJGdata& j) { j.A_Circle(0, 0, -5); }},
      {"circle r 2e-10", kEntCirc, true, [](TJGdata& j) { j.A_Circle(0, 0, 2e-10); }},
      {"arc r 5e-11", kEntArc, false, [](TJGdata& j) { j.A_Arc(0, 0, 5e-11, 0, 90, 1, 0); }},
      {"arc r 2e-10", kEntArc, true, [](TJGdata& j) { j.A_Arc(0, 0, 2e-10, 0, 90, 1, 0); }},
      {"arc flatness 0", kEntArc, true, [](TJGdata& j) { j.A_Arc(0, 0, 1, 0, 90, 0, 0); }},
      {"point", kEntPnt, true, [](TJGdata& j) { j.A_Ten(0, 0); }},
      {"mark with bad values", kEntMark, true, [](TJGdata& j) { j.A_Mark(0, 0, 0, 0, 99); }},
      {"solid2 5e-11", kEntSld2, false, [](TJGdata& j) { j.A_Solid2(0, 0, 0, 5e-11); }},
      {"solid2 2e-10", kEntSld2, true, [](TJGdata& j) { j.A_Solid2(0, 0, 0, 2e-10); }},
      {"solid3 p1=p2", kEntSld3, false, [](TJGdata& j) { j.A_Solid3(0, 0, 5e-11, 0, 0, 1); }},
      {"solid3 p2=p3", kEntSld3, false, [](TJGdata& j) { j.A_Solid3(0, 0, 1, 0, 1, 5e-11); }},
      {"solid3 p3=p1", kEntSld3, false, [](TJGdata& j) { j.A_Solid3(0, 0, 1, 0, 0, 0); }},
      {"solid3 2e-10 apart", kEntSld3, true,
       [](TJGdata& j) { j.A_Solid3(0, 0, 2e-10, 0, 0, 2e-10); }},
  });
}

// The same flag value can be good for one adder and bad for another: A_SolidC takes 5 and -1 but
// refuses 1 and 2, while A_SolidD takes 0 and 100 but refuses 5 and -1. Flatness is judged by
// magnitude, so -1 passes and -5e-11 doesn't. For A_SolidO the inner radius must be larger than
// the tolerance and smaller than r by more than the tolerance: with r = 10, 10 - 2e-10 is stored
// and 10 - 5e-11 is refused.
TEST(AppendAdder, CentredSolidsRefuseSizeFlatnessAndCodes) {
  RunAddCases({
      {"sc flatness 0", kEntSldC, false, [](TJGdata& j) { j.A_SolidC(0, 0, 5, 0, 0, 0, 360, 0); }},
      {"sc flatness 5e-11", kEntSldC, false,
       [](TJGdata& j) { j.A_SolidC(0, 0, 5, -5e-11, 0, 0, 360, 0); }},
      {"sc r 1e-10", kEntSldC, false, [](TJGdata& j) { j.A_SolidC(0, 0, 1e-10, 1, 0, 0, 360, 0); }},
      {"sc code 1", kEntSldC, false, [](TJGdata& j) { j.A_SolidC(0, 0, 5, 1, 0, 0, 360, 1); }},
      {"sc code 2", kEntSldC, false, [](TJGdata& j) { j.A_SolidC(0, 0, 5, 1, 0, 0, 360, 2); }},
      {"sc code 0", kEntSldC, true, [](TJGdata& j) { j.A_SolidC(0, 0, 5, 1, 0, 0, 360, 0); }},
      {"sc code 5", kEntSldC, true, [](TJGdata& j) { j.A_SolidC(0, 0, 5, 1, 0, 0, 360, 5); }},
      {"sc code 100", kEntSldC, true, [](TJGdata& j) { j.A_SolidC(0, 0, 5, 1, 0, 0, 360, 100); }},
      {"sc code -1", kEntSldC, true, [](TJGdata& j) { j.A_SolidC(0, 0, 5, -1, 0, 0, 360, -1); }},
      {"se code 5", kEntSldE, false, [](TJGdata& j) { j.A_SolidD(0, 0, 5, 1, 0, 0, 360, 5); }},
      {"se code -1", kEntSldE, false, [](TJGdata& j) { j.A_SolidD(0, 0, 5, 1, 0, 0, 360, -1); }},
      {"se code 0", kEntSldE, true, [](TJGdata& j) { j.A_SolidD(0, 0, 5, 1, 0, 0, 360, 0); }},
      {"se code 100", kEntSldE, true, [](TJGdata& j) { j.A_SolidD(0, 0, 5, 1, 0, 0, 360, 100); }},
      {"se flatness 0", kEntSldE, false, [](TJGdata& j) { j.A_SolidD(0, 0, 5, 0, 0, 0, 360, 0); }},
      {"so ri = r", kEntSldO, false, [](TJGdata& j) { j.A_SolidO(0, 0, 10, 1, 0, 0, 360, 10); }},
      {"so ri > r", kEntSldO, false, [](TJGdata& j) { j.A_SolidO(0, 0, 10, 1, 0, 0, 360, 11); }},
      {"so ri 9.9", kEntSldO, true, [](TJGdata& j) { j.A_SolidO(0, 0, 10, 1, 0, 0, 360, 9.9); }},
      {"so ri within tolerance of r", kEntSldO, false,
       [](TJGdata& j) { j.A_SolidO(0, 0, 10, 1, 0, 0, 360, 10 - 5e-11); }},
      {"so ri 2e-10 below r", kEntSldO, true,
       [](TJGdata& j) { j.A_SolidO(0, 0, 10, 1, 0, 0, 360, 10 - 2e-10); }},
      {"so ri 5e-11", kEntSldO, false,
       [](TJGdata& j) { j.A_SolidO(0, 0, 10, 1, 0, 0, 360, 5e-11); }},
      {"so ri -1", kEntSldO, false, [](TJGdata& j) { j.A_SolidO(0, 0, 10, 1, 0, 0, 360, -1); }},
      {"so flatness 0", kEntSldO, false, [](TJGdata& j) { j.A_SolidO(0, 0, 10, 0, 0, 0, 360, 5); }},
      {"so r 5e-11", kEntSldO, false, [](TJGdata& j) { j.A_SolidO(0, 0, 5e-11, 1, 0, 0, 360, 0); }},
      {"sg ri = r", kEntSldG, false, [](TJGdata& j) { j.A_SolidG(0, 0, 10, 1, 0, 0, 360, 10); }},
      {"sg ri 9.9", kEntSldG, true, [](TJGdata& j) { j.A_SolidG(0, 0, 10, 1, 0, 0, 360, 9.9); }},
      {"sg flatness 0", kEntSldG, false, [](TJGdata& j) { j.A_SolidG(0, 0, 10, 0, 0, 0, 360, 5); }},
  });
}

// A text needs an extent above the tolerance in at least one of its last two numbers, so 0 and 1
// pass while 5e-11 and -5e-11 don't. It also needs a character other than blanks, ideographic
// spaces and control characters. A dimension has the same kind of size test for its text and also
// needs a line with length, but blank text is accepted there because the length is written in its
// place.
TEST(AppendAdder, TextAndDimensionRefusals) {
  RunAddCases({
      {"text size 0", kEntText, false, [](TJGdata& j) { j.A_Text(0, 1, 1, 0, 0, u"a"); }},
      {"text size 5e-11", kEntText, false,
       [](TJGdata& j) { j.A_Text(0, 1, 1, 5e-11, -5e-11, u"a"); }},
      {"text only height", kEntText, true, [](TJGdata& j) { j.A_Text(0, 1, 1, 0, 1, u"a"); }},
      {"text ideographic space and blank", kEntText, false,
       [](TJGdata& j) { j.A_Text(0, 0, 0, 1, 0, u"\u3000 "); }},
      {"text control characters", kEntText, false,
       [](TJGdata& j) { j.A_Text(0, 0, 0, 1, 0, u"\t\r"); }},
      {"text empty", kEntText, false, [](TJGdata& j) { j.A_Text(0, 0, 0, 1, 0, u""); }},
      {"text blank and letter", kEntText, true, [](TJGdata& j) { j.A_Text(0, 0, 0, 1, 0, u" a"); }},
      {"dim line 5e-11", kEntDim, false,
       [](TJGdata& j) { j.A_Dim(0, 0, 5e-11, 0, 0, 0, 1, 0, u"x"); }},
      {"dim text size 0", kEntDim, false,
       [](TJGdata& j) { j.A_Dim(0, 0, 5, 0, 0, 0, 0, 0, u"x"); }},
      {"dim text size 5e-11", kEntDim, false,
       [](TJGdata& j) { j.A_Dim(0, 0, 5, 0, 0, 0, 5e-11, 5e-11, u"x"); }},
      {"dim blank text", kEntDim, true, [](TJGdata& j) { j.A_Dim(0, 0, 5, 0, 0, 0, 1, 0, u"  "); }},
  });
}

// The attributes set here have different values from one another, so a value copied into the wrong
// field shows up. IPNo and the polyline state are written through the inspector, straight into the
// working state of jg.
TEST(AppendAdder, LineTakesEveryWorkingAttributeAndNoPolyline) {
  TJGdata jg;
  TJGdataInspector in(jg);
  jg.A_LGrp(3);
  jg.A_Lay(4);
  jg.A_Col(5, 0);
  jg.A_Ltp(6, 0);
  jg.A_Wid(7);
  jg.A_Attr(2);
  in.IPNo() = 9;
  in.CrvNo() = 3;  // a polyline left open by the reader does not apply
  in.CrvFl() = true;
  jg.A_Line(1.5, 2.5, -3, 4);
  ASSERT_EQ(jg.EntLineN, 1);
  const TJwwEntLine& e = jg.EntLine[0];
  EXPECT_EQ(e.att.IPNo, 9);
  EXPECT_EQ(e.att.LGrp, 3);
  EXPECT_EQ(e.att.Lay, 4);
  EXPECT_EQ(e.att.Col, 5);
  EXPECT_EQ(e.att.Ltp, 6);
  EXPECT_EQ(e.att.Wid, 7);
  EXPECT_EQ(e.att.Attr, 2);
  EXPECT_EQ(e.CrvNo, 0);
  EXPECT_EQ(e.x1, 1.5);
  EXPECT_EQ(e.y1, 2.5);
  EXPECT_EQ(e.x2, -3);
  EXPECT_EQ(e.y2, 4);
}

// The reader clears the bits after each entity; the adders do not.
TEST(AppendAdder, AttributeBitsStayForLaterEntities) {
  TJGdata jg;
  TJGdataInspector in(jg);
  jg.A_Attr(1);
  in.IPNo() = 4;
  jg.A_Circle(0, 0, 1);
  jg.A_Circle(0, 0, 2);
  EXPECT_EQ(jg.EntCirc[1].att.Attr, 1);
  // Index 1 is the second circle. It can carry these values only if storing the first one left the
  // working bits in place.
  EXPECT_EQ(jg.EntCirc[1].att.IPNo, 4);
  EXPECT_EQ(in.Attr(), 1);
  EXPECT_EQ(in.IPNo(), 4);
}

// Each pair is the flatness passed in and the one stored. A magnitude up to and including 1e-10 is
// replaced by 1, so -1e-10 becomes 1, while 2e-10 and -0.5 are kept with their sign. The other
// values are checked as well, because the replacement must not disturb them.
TEST(AppendAdder, ArcFlatnessNearZeroBecomesOne) {
  const double cases[][2] = {{0, 1}, {5e-11, 1}, {-1e-10, 1}, {-0.5, -0.5}, {2e-10, 2e-10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    TJGdata jg;
    jg.A_Arc(1, 2, 3, 10, 20, c[0], 30);
    ASSERT_EQ(jg.EntArcN, 1);
    const TJwwEntArc& e = jg.EntArc[0];
    EXPECT_EQ(e.he, c[1]);
    EXPECT_EQ(e.cx, 1);
    EXPECT_EQ(e.cy, 2);
    EXPECT_EQ(e.cr, 3);
    EXPECT_EQ(e.sa, 10);
    EXPECT_EQ(e.ea, 20);
    EXPECT_EQ(e.ka, 30);
  }
}

// A bad scale or code is replaced, and the mark is still stored. Codes -7 and 11 are kept while
// their neighbours -8 and 12 become -3, which pins both ends of the accepted range. A scale of 0
// or 1e-10 becomes 1, but -2 stays, so the sign alone is no reason to replace it.
TEST(AppendAdder, MarkScaleAndCodeNormalised) {
  struct Case {
    double bai;
    int cod;
    double expBai;
    int expCod;
  };
  const Case cases[] = {
      {0, 20, 1, -3}, {1e-10, -8, 1, -3}, {-2, -7, -2, -7},
      {2, 11, 2, 11}, {2, 12, 2, -3},     {0.5, 0, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bai << " " << c.cod);
    TJGdata jg;
    jg.A_Mark(1, 2, c.bai, 45, c.cod);
    ASSERT_EQ(jg.EntMarkN, 1);
    EXPECT_EQ(jg.EntMark[0].bai, c.expBai);
    EXPECT_EQ(jg.EntMark[0].cod, c.expCod);
    EXPECT_EQ(jg.EntMark[0].ang, 45);
  }
}

// The line colour 3 and the point colour 8 are set side by side, so taking the wrong one is
// visible. The explicit record overloads behave differently: there the colour comes from the
// record.
TEST(AppendAdder, PointsAndMarksTakePointColourNotLineColour) {
  TJGdata jg;
  jg.A_Col(3, 0);
  jg.A_PCol(8, 0);
  jg.A_Ten(1, 2);
  jg.A_Mark(1, 2, 1, 0, 1);
  EXPECT_EQ(jg.EntPnt[0].att.Col, 8);
  EXPECT_EQ(jg.EntPnt[0].px, 1);
  EXPECT_EQ(jg.EntPnt[0].py, 2);
  EXPECT_EQ(jg.EntMark[0].att.Col, 8);
}

// The pairs are the code passed in and the code stored. The values 9 and 10 sit on either side of
// the upper limit, and 0 and -1 on either side of the lower one.
TEST(AppendAdder, TextCommandCodeOutsideZeroToNineBecomesZero) {
  const int cases[][2] = {{12, 0}, {-1, 0}, {10, 0}, {0, 0}, {9, 9}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    TJGdata jg;
    jg.A_Text(c[0], 0, 0, 1, 0, u"a");
    ASSERT_EQ(jg.EntTextN, 1);
    EXPECT_EQ(jg.EntText[0].no, c[1]);
  }
}

// Kinds 1 to 10 take size and colour from the table, any other kind from
// the free size; never the line colour.
TEST(AppendAdder, TextTakesSizeAndColourByItsKind) {
  struct Case {
    int mjs;
    double mw, mh, md;
    int col;
  };
  const Case cases[] = {
      {3, 4, 5, 0.5, 6},       // table entry 3
      {10, 3, 3, 0, 2},        // table entry 10, left at its start value
      {0, 1.5, 2.5, 0.25, 7},  // free size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mjs);
    TJGdata jg;
    jg.Mojisyu[3] = TJwwTextKind{4, 5, 0.5, 6};
    // This line colour must not reach the text in any of the cases: the expected colours are 6, 2
    // and 7.
    jg.A_Col(9, 0);
    // The same free size and colour are passed for each kind, but they may show only for kind 0.
    // For kinds 3 and 10 the table entry has to win over them.
    jg.A_Mjs(c.mjs, 1.5, 2.5, 0.25, 7, 0);
    jg.A_Mbs(4);
    jg.A_Font(u"<F o>");
    jg.A_Text(5, 1, 2, 3, 4, u" a  b ");
    ASSERT_EQ(jg.EntTextN, 1);
    const TJwwEntText& t = jg.EntText[0];
    EXPECT_EQ(t.cn, c.mjs);
    EXPECT_EQ(t.mw, c.mw);
    EXPECT_EQ(t.mh, c.mh);
    EXPECT_EQ(t.md, c.md);
    EXPECT_EQ(t.att.Col, c.col);
    EXPECT_EQ(t.cc, 4);
    EXPECT_TRUE(t.fo == u"<F o>");
    // The leading, trailing and doubled blanks survive. Blanks matter when deciding whether there
    // is any text at all, but they are not trimmed from what is stored.
    EXPECT_TRUE(t.st == u" a  b ");
    EXPECT_EQ(t.no, 5);
    EXPECT_EQ(t.x1, 1);
    EXPECT_EQ(t.y1, 2);
    EXPECT_EQ(t.x2, 3);
    EXPECT_EQ(t.y2, 4);
  }
}

// Text made only of blanks, including the ideographic space, is replaced by the length of the
// dimension line: from 0,0 to 3,4 that is 5. Text with any visible character is kept as given, so
// " 7 " keeps its blanks.
TEST(AppendAdder, DimensionWithBlankTextShowsItsLength) {
  struct Case {
    double x1, y1, x2, y2;
    std::u16string m, expect;
  };
  const Case cases[] = {
      {0, 0, 3, 4, u"", u"5"},      {0, 0, 1, 1, u"", u"1.4142135624"},
      {0, 0, 3, 4, u"  ", u"5"},    {0, 0, 3, 4, u"\u3000", u"5"},
      {0, 0, 3, 4, u" 7 ", u" 7 "}, {-1, -1, 0, 0, u"", u"1.4142135624"},
  };
  for (const Case& c : cases) {
    TJGdata jg;
    jg.A_Dim(c.x1, c.y1, c.x2, c.y2, 0, 0, 1, 0, c.m);
    ASSERT_EQ(jg.EntDimN, 1);
    EXPECT_TRUE(jg.EntDim[0].txt.st == c.expect);
  }
}

// The rounding works in doubles: a line long enough to overflow an integer
// count of 1e-10 steps still gets its length.
TEST(AppendDimText, LengthRoundsToTenDecimals) {
  struct Case {
    double x2, y2;
    std::u16string expect;
  };
  // Trailing zeros are dropped after rounding: 0.12345678904 rounds to 0.1234567890 and is written
  // as 0.123456789, while 0.12345678906 rounds up to 0.1234567891. A length of 1e12 is 1e22 steps
  // of 1e-10, beyond the 9.2e18 or so that a signed 64-bit integer can hold, and it must come out
  // without an exponent.
  const Case cases[] = {
      {3, 4, u"5"},
      {1, 1, u"1.4142135624"},
      {0, 0, u"0"},
      {1e12, 0, u"1000000000000"},
      {0.12345678904, 0, u"0.123456789"},
      {0.12345678906, 0, u"0.1234567891"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
    EXPECT_TRUE(DimLengthText(0, 0, c.x2, c.y2) == c.expect);
  }
}

// One A_Dim call fills three attribute records: the dimension's own, its line's and its text's.
// They agree except for the colour, where the text follows its kind (6 from table entry 2) and the
// other two take the line colour 3. The open polyline set through the inspector must not reach the
// dimension line either.
TEST(AppendAdder, DimensionPartsTakeWorkingAttributesAndTextRule) {
  TJGdata jg;
  TJGdataInspector in(jg);
  jg.Mojisyu[2] = TJwwTextKind{4, 5, 0.5, 6};
  jg.A_LGrp(1);
  jg.A_Lay(2);
  jg.A_Col(3, 0);
  jg.A_Ltp(4, 0);
  jg.A_Wid(5);
  jg.A_Attr(4);
  jg.A_Mjs(2, 9, 9, 9, 9, 0);
  jg.A_Mbs(7);
  in.CrvNo() = 2;
  in.CrvFl() = true;
  jg.A_Dim(1, 2, 11, 2, 5, 3, 1, 0, u"10");
  ASSERT_EQ(jg.EntDimN, 1);
  const TJwwEntDim& d = jg.EntDim[0];
  for (const TJwwEntAttr* a : {&d.att, &d.lin.att, &d.txt.att}) {
    EXPECT_EQ(a->LGrp, 1);
    EXPECT_EQ(a->Lay, 2);
    EXPECT_EQ(a->Ltp, 4);
    EXPECT_EQ(a->Wid, 5);
    EXPECT_EQ(a->Attr, 4);
  }
  EXPECT_EQ(d.att.Col, 3);
  EXPECT_EQ(d.lin.att.Col, 3);
  EXPECT_EQ(d.txt.att.Col, 6);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(d.lin.x1, 1);
  EXPECT_EQ(d.lin.y1, 2);
  EXPECT_EQ(d.lin.x2, 11);
  EXPECT_EQ(d.lin.y2, 2);
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.cc, 7);
  EXPECT_EQ(d.txt.cn, 2);
  EXPECT_EQ(d.txt.mw, 4);
  EXPECT_EQ(d.txt.mh, 5);
  EXPECT_EQ(d.txt.md, 0.5);
  EXPECT_EQ(d.txt.x1, 5);
  EXPECT_EQ(d.txt.y1, 3);
  EXPECT_EQ(d.txt.x2, 1);
  EXPECT_EQ(d.txt.y2, 0);
  EXPECT_TRUE(d.txt.fo == in.Font());
  EXPECT_TRUE(d.txt.st == u"10");
}

struct Pt {
  double x, y;
};

// Corners are compared within the tolerance. When one pair of neighbours coincides, counting P4
// and P1 as neighbours, the later corner is dropped and a triangle is stored. When opposite
// corners coincide, or fewer than three distinct corners remain, nothing is stored. For example a,
// b, c and a point 5e-11 from a give the triangle a, b, c with the exact values of P1.
TEST(AppendAdder, FourPointSolidRule) {
  struct Case {
    const char* what;
    Pt p[4];
    int kind;  // 0: nothing stored
    std::vector<Pt> stored;
  };
  const Pt a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10};
  const std::vector<Case> cases = {
      {"four distinct corners", {a, b, c, d}, kEntSld4, {a, b, c, d}},
      {"P2 on P1", {a, a, c, d}, kEntSld3, {a, c, d}},
      {"P2 within tolerance of P1", {a, {5e-11, -5e-11}, c, d}, kEntSld3, {a, c, d}},
      {"P3 on P1", {a, b, a, d}, 0, {}},
      // Near, not equal: the stored triangle shows which corner was kept.
      {"P4 within tolerance of P1", {a, b, c, {-5e-11, 5e-11}}, kEntSld3, {a, b, c}},
      {"P3 within tolerance of P2", {a, b, {10 + 5e-11, 0}, d}, kEntSld3, {a, b, d}},
      {"P4 within tolerance of P3", {a, b, c, {10, 10 - 5e-11}}, kEntSld3, {a, b, c}},
      {"P4 on P1", {a, b, c, a}, kEntSld3, {a, b, c}},
      {"P3 on P2", {a, b, b, d}, kEntSld3, {a, b, d}},
      {"P4 on P2", {a, b, c, b}, 0, {}},
      {"P4 on P3", {a, b, c, c}, kEntSld3, {a, b, c}},
      {"all four equal", {a, a, a, a}, 0, {}},
      {"P2 on P1 and P4 on P3", {a, a, c, c}, 0, {}},
      {"P2 on P1 and P3 on P1", {a, a, a, d}, 0, {}},
      {"corners 2e-10 apart",
       {a, {2e-10, 0}, {2e-10, 2e-10}, {0, 2e-10}},
       kEntSld4,
       {a, {2e-10, 0}, {2e-10, 2e-10}, {0, 2e-10}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TJGdata jg;
    jg.A_SCol(255);
    jg.A_Col(10, 0);
    jg.A_Solid4(k.p[0].x, k.p[0].y, k.p[1].x, k.p[1].y, k.p[2].x, k.p[2].y, k.p[3].x, k.p[3].y);
    // The order list has to agree with the arrays: one entry for a stored solid or triangle, none
    // for a refusal.
    EXPECT_EQ(jg.EntN, k.kind == 0 ? 0 : 1);
    EXPECT_EQ(jg.EntSld4N, k.kind == kEntSld4 ? 1 : 0);
    EXPECT_EQ(jg.EntSld3N, k.kind == kEntSld3 ? 1 : 0);
    // Corners that collapse to two points, as in a, a, c, c, are not turned into a two-point
    // solid.
    EXPECT_EQ(jg.EntSld2N, 0);
    if (k.kind == kEntSld4) {
      const TJwwEntSld4& s = jg.EntSld4[0];
      EXPECT_EQ(jg.EntNo[0].yn, kEntSld4);
      EXPECT_EQ(s.Color, 255);
      EXPECT_EQ(s.att.Col, 10);
      const double got[] = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(got[2 * i], k.stored[static_cast<std::size_t>(i)].x) << i;
        EXPECT_EQ(got[2 * i + 1], k.stored[static_cast<std::size_t>(i)].y) << i;
      }
    } else if (k.kind == kEntSld3) {
      const TJwwEntSld3& s = jg.EntSld3[0];
      EXPECT_EQ(jg.EntNo[0].yn, kEntSld3);
      EXPECT_EQ(s.Color, 255);
      const double got[] = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[2 * i], k.stored[static_cast<std::size_t>(i)].x) << i;
        EXPECT_EQ(got[2 * i + 1], k.stored[static_cast<std::size_t>(i)].y) << i;
      }
    }
  }
}

// The adder names and the record types cross over: A_SolidD fills EntSldE, which shares the type
// TJwwEntSldC with EntSldC, while A_SolidO and A_SolidG fill arrays of TJwwEntSldD. The arguments
// are mostly distinct numbers, so two swapped fields would be noticed.
TEST(AppendAdder, SolidsStoreSolidColourAndValuesInRecordOrder) {
  TJGdata jg;
  jg.A_Col(4, 0);
  jg.A_SColRGB(1, 2, 3);
  jg.A_Solid2(1, 2, 3, 4);
  jg.A_Solid3(1, 2, 3, 4, 5, 7);
  jg.A_SolidC(1, 2, 3, 4, 5, 6, 7, 100);
  jg.A_SolidD(1, 2, 3, 4, 5, 6, 7, 0);
  jg.A_SolidO(1, 2, 3, 4, 5, 6, 7, 2);
  jg.A_SolidG(1, 2, 3, 4, 5, 6, 7, 1.5);
  ASSERT_EQ(jg.EntN, 6);
  const int kinds[] = {kEntSld2, kEntSld3, kEntSldC, kEntSldE, kEntSldO, kEntSldG};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(i)].yn, kinds[i]);
    // Each solid is the first of its kind, so the index within its array is 0 although its
    // position in the order list runs from 0 to 5.
    EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(i)].no, 0);
  }
  // Red is in the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121.
  EXPECT_EQ(jg.EntSld2[0].Color, 197121);
  EXPECT_EQ(jg.EntSld2[0].att.Col, 4);
  EXPECT_EQ(jg.EntSld2[0].y2, 4);
  EXPECT_EQ(jg.EntSld3[0].Color, 197121);
  EXPECT_EQ(jg.EntSld3[0].y3, 7);
  for (const TJwwEntSldC* s : {&jg.EntSldC[0], &jg.EntSldE[0]}) {
    EXPECT_EQ(s->Color, 197121);
    EXPECT_EQ(s->cx, 1);
    EXPECT_EQ(s->cy, 2);
    EXPECT_EQ(s->cr, 3);
    EXPECT_EQ(s->he, 4);
    EXPECT_EQ(s->ka, 5);
    EXPECT_EQ(s->sa, 6);
    EXPECT_EQ(s->da, 7);
  }
  EXPECT_EQ(jg.EntSldC[0].fl, 100);
  EXPECT_EQ(jg.EntSldE[0].fl, 0);
  for (const TJwwEntSldD* s : {&jg.EntSldO[0], &jg.EntSldG[0]}) {
    EXPECT_EQ(s->Color, 197121);
    EXPECT_EQ(s->cx, 1);
    EXPECT_EQ(s->cy, 2);
    EXPECT_EQ(s->cr, 3);
    EXPECT_EQ(s->he, 4);
    EXPECT_EQ(s->ka, 5);
    EXPECT_EQ(s->sa, 6);
    EXPECT_EQ(s->da, 7);
  }
  EXPECT_EQ(jg.EntSldO[0].ri, 2);
  EXPECT_EQ(jg.EntSldG[0].ri, 1.5);
}

// Length() is the allocated size and EntLineN the number in use. The order list is shared by the
// kinds, so it can grow when no line array does: after 1000 lines the circle is entry 1001 and
// takes EntNo to 2000, while EntLine stays at 1000 until the next line arrives.
TEST(AppendAdder, ArraysAndOrderListGrowInBlocksOfAThousand) {
  TJGdata jg;
  // The y value repeats the index, so the check on EntLine[1000] below can tell that the right
  // line is in that place after growth.
  for (int i = 0; i < 1000; ++i) jg.A_Line(0, 0, 1, i);
  EXPECT_EQ(jg.EntLine.Length(), 1000u);
  EXPECT_EQ(jg.EntNo.Length(), 1000u);
  jg.A_Circle(0, 0, 1);
  EXPECT_EQ(jg.EntNo.Length(), 2000u);
  EXPECT_EQ(jg.EntCirc.Length(), 1000u);
  jg.A_Line(0, 0, 1, 1000);
  EXPECT_EQ(jg.EntLine.Length(), 2000u);
  EXPECT_EQ(jg.EntLineN, 1001);
  EXPECT_EQ(jg.EntNo[1000].yn, kEntCirc);
  EXPECT_EQ(jg.EntNo[1000].no, 0);
  EXPECT_EQ(jg.EntNo[1001].yn, kEntLine);
  EXPECT_EQ(jg.EntNo[1001].no, 1000);
  EXPECT_EQ(jg.EntLine[1000].y2, 1000);
}

// ---- Explicit attribute records ----

const TJwwEntAttr kAt{11, 12, 13, 14, 15, 16, 4};

// Finds the newest entity through the order list, whatever its kind. At least one entity must be
// stored: with EntN at 0 the unsigned subtraction would wrap round to a huge index.
const TJwwEntAttr& LastAtt(const TJGdata& jg) {
  return EntAtt(jg, jg.EntNo[static_cast<std::size_t>(jg.EntN) - 1]);
}

// A pair of calls for one adder that takes an explicit record. The refused call is left null where
// there is no refusal to test, as for points and marks, and a test that uses it must check for
// that first.
struct AtCase {
  const char* what;
  int kind;
  std::function<void(TJGdata&, TJwwEntAttr)> add;  // a valid entity
  std::function<void(TJGdata&, TJwwEntAttr)> refused;
};

// The table is built on the first call and lives until the program ends, so both tests can loop
// over the returned reference.
const std::vector<AtCase>& AtCases() {
  static const std::vector<AtCase> cases = {
      {"line", kEntLine, [](TJGdata& j, TJwwEntAttr a) { j.A_Line(a, 0, 0, 1, 0); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_Line(a, 0, 0, 0, 0); }},
      {"point", kEntPnt, [](TJGdata& j, TJwwEntAttr a) { j.A_Ten(a, 0, 0); }, nullptr},
      {"mark", kEntMark, [](TJGdata& j, TJwwEntAttr a) { j.A_Mark(a, 0, 0, 1, 0, 1); }, nullptr},
      {"circle", kEntCirc, [](TJGdata& j, TJwwEntAttr a) { j.A_Circle(a, 0, 0, 1); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_Circle(a, 0, 0, 0); }},
      {"arc", kEntArc, [](TJGdata& j, TJwwEntAttr a) { j.A_Arc(a, 0, 0, 1, 0, 90, 1, 0); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_Arc(a, 0, 0, 0, 0, 90, 1, 0); }},
      {"text", kEntText, [](TJGdata& j, TJwwEntAttr a) { j.A_Text(a, 0, 0, 0, 1, 0, u"a"); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_Text(a, 0, 0, 0, 1, 0, u" "); }},
      {"dimension", kEntDim,
       [](TJGdata& j, TJwwEntAttr a) { j.A_Dim(a, 0, 0, 1, 0, 0, 0, 1, 0, u"a"); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_Dim(a, 0, 0, 0, 0, 0, 0, 1, 0, u"a"); }},
      {"solid2", kEntSld2, [](TJGdata& j, TJwwEntAttr a) { j.A_Solid2(a, 0, 0, 1, 0); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_Solid2(a, 0, 0, 0, 0); }},
      {"solid3", kEntSld3, [](TJGdata& j, TJwwEntAttr a) { j.A_Solid3(a, 0, 0, 1, 0, 0, 1); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_Solid3(a, 0, 0, 1, 0, 0, 0); }},
      {"solid4", kEntSld4, [](TJGdata& j, TJwwEntAttr a) { j.A_Solid4(a, 0, 0, 1, 0, 1, 1, 0, 1); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_Solid4(a, 0, 0, 1, 0, 0, 0, 0, 1); }},
      {"solid4 as three points", kEntSld3,
       [](TJGdata& j, TJwwEntAttr a) { j.A_Solid4(a, 0, 0, 10, 0, 10, 0, 0, 10); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_Solid4(a, 0, 0, 0, 0, 0, 0, 0, 10); }},
      {"sc solid", kEntSldC,
       [](TJGdata& j, TJwwEntAttr a) { j.A_SolidC(a, 0, 0, 1, 1, 0, 0, 360, 0); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_SolidC(a, 0, 0, 1, 1, 0, 0, 360, 3); }},
      {"se solid", kEntSldE,
       [](TJGdata& j, TJwwEntAttr a) { j.A_SolidD(a, 0, 0, 1, 1, 0, 0, 360, 0); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_SolidD(a, 0, 0, 1, 0, 0, 0, 360, 0); }},
      {"so solid", kEntSldO,
       [](TJGdata& j, TJwwEntAttr a) { j.A_SolidO(a, 0, 0, 2, 1, 0, 0, 360, 1); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_SolidO(a, 0, 0, 2, 1, 0, 0, 360, 2); }},
      {"sg solid", kEntSldG,
       [](TJGdata& j, TJwwEntAttr a) { j.A_SolidG(a, 0, 0, 2, 1, 0, 0, 360, 1); },
       [](TJGdata& j, TJwwEntAttr a) { j.A_SolidG(a, 0, 0, 2, 1, 0, 0, 360, 0); }},
  };
  return cases;
}

// Working attributes that differ from kAt in every field.
void SetOtherWorkingAttributes(TJGdata& jg) {
  TJGdataInspector in(jg);
  // Together these give a line the record 1, 2, 3, 4, 5, 6, 1, which
  // WorkingAttributesAreLeftAsTheyWere expects literally. Change the two together.
  in.IPNo() = 1;
  jg.A_LGrp(2);
  jg.A_Lay(3);
  jg.A_Col(4, 0);
  jg.A_Ltp(5, 0);
  jg.A_Wid(6);
  jg.A_Attr(1);
  // Points and marks would take 7 and free-size text 8, so those adders too would betray the use
  // of a working colour instead of the record's.
  jg.A_PCol(7, 0);
  jg.A_Mjs(0, 1, 1, 0, 8, 0);  // free text size: its colour would be 8
  jg.A_SCol(99);
}

TEST(AppendExplicitAttr, EveryAdderStoresTheGivenRecordWhole) {
  for (const AtCase& c : AtCases()) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    SetOtherWorkingAttributes(jg);
    c.add(jg, kAt);
    ASSERT_EQ(jg.EntN, 1);
    EXPECT_EQ(jg.EntNo[0].yn, c.kind);
    EXPECT_EQ(LastAtt(jg), kAt);
  }
}

// A refused entity must not hand its attributes to the one before it.
TEST(AppendExplicitAttr, RefusedEntityLeavesEarlierEntityAlone) {
  for (const AtCase& c : AtCases()) {
    // Calling an empty std::function throws std::bad_function_call, so cases without a refusal are
    // skipped.
    if (!c.refused) continue;
    SCOPED_TRACE(c.what);
    TJGdata jg;
    SetOtherWorkingAttributes(jg);
    c.add(jg, TJwwEntAttr{});
    // This has to be a copy. A reference could point at the very record that a wrong write would
    // change, and the comparison below would then hold regardless.
    const TJwwEntAttr before = LastAtt(jg);
    c.refused(jg, kAt);
    EXPECT_EQ(jg.EntN, 1);
    EXPECT_EQ(LastAtt(jg), before);
  }
}

TEST(AppendExplicitAttr, WorkingAttributesAreLeftAsTheyWere) {
  TJGdata jg;
  SetOtherWorkingAttributes(jg);
  jg.A_Line(kAt, 0, 0, 1, 0);
  jg.A_Line(0, 0, 1, 0);
  // The first line was given kAt, but the second must still get the working set, so an explicit
  // record applies to its own call only.
  EXPECT_EQ(jg.EntLine[1].att, (TJwwEntAttr{1, 2, 3, 4, 5, 6, 1}));
}

TEST(AppendExplicitAttr, PointColourComesFromRecord) {
  TJGdata jg;
  jg.A_PCol(6, 0);
  TJwwEntAttr at;
  at.Col = 3;
  jg.A_Ten(at, 1, 1);
  EXPECT_EQ(jg.EntPnt[0].att.Col, 3);
}

// The attribute record carries the pen colour in Col but no fill colour, so the fill still comes
// from A_SCol even when a record is passed.
TEST(AppendExplicitAttr, SolidColourStaysTheWorkingOne) {
  TJGdata jg;
  jg.A_SCol(1234);
  jg.A_Solid2(kAt, 0, 0, 1, 0);
  EXPECT_EQ(jg.EntSld2[0].Color, 1234);
}

// The text of a dimension takes its colour from the table when its kind is a preset, even with an
// explicit record. With the free size it takes the record's colour 5, not the 8 given to A_Mjs.
// The dimension and its line use the record in both cases.
TEST(AppendExplicitAttr, DimensionTextOfPresetKindKeepsKindColour) {
  struct Case {
    int mjs, expTxtCol;
  };
  // Kind 2 has colour 6; the free size has colour 8.
  const Case cases[] = {{2, 6}, {0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mjs);
    TJGdata jg;
    jg.Mojisyu[2] = TJwwTextKind{3, 3, 0, 6};
    jg.A_Mjs(c.mjs, 2, 2, 0, 8, 0);
    TJwwEntAttr at{0, 1, 2, 5, 3, 4, 2};
    // The empty text also checks that this overload writes the length: the line runs from 0,0 to
    // 10,0 and the text becomes 10.
    jg.A_Dim(at, 0, 0, 10, 0, 0, 1, 1, 0, u"");
    ASSERT_EQ(jg.EntDimN, 1);
    const TJwwEntDim& d = jg.EntDim[0];
    EXPECT_EQ(d.att.Col, 5);
    EXPECT_EQ(d.lin.att.Col, 5);
    EXPECT_EQ(d.txt.att.Col, c.expTxtCol);
    EXPECT_EQ(d.txt.att.Lay, 2);
    EXPECT_EQ(d.lin.att.Attr, 2);
    EXPECT_TRUE(d.txt.st == u"10");
  }
}

// P3 lies on P2 here, so the stored triangle is P1, P2, P4, and its third corner is 0,10. The
// record has to follow the entity to the three-point array instead of being replaced by the
// working layer 1.
TEST(AppendExplicitAttr, FourPointSolidStoredAsThreePointTakesRecord) {
  TJGdata jg;
  jg.A_Lay(1);
  TJwwEntAttr at;
  at.Lay = 7;
  jg.A_Solid4(at, 0, 0, 10, 0, 10, 0, 0, 10);
  ASSERT_EQ(jg.EntSld3N, 1);
  EXPECT_EQ(jg.EntSld4N, 0);
  EXPECT_EQ(jg.EntSld3[0].att.Lay, 7);
  EXPECT_EQ(jg.EntSld3[0].x3, 0);
  EXPECT_EQ(jg.EntSld3[0].y3, 10);
}

}  // namespace
