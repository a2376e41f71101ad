// The rewrite comparison itself: one value changed anywhere in a record must
// fail it, or a writer that swaps two coordinates would pass.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "transfer/DocBuilder.h"
#include "transfer/DocCompare.h"

using namespace writertest;

namespace {

// Holds what the plain rewrite can bring back: no block insertion, and no polyline number, because
// the comparison wants CrvNo 0 in the second document. Coordinates such as 1 to 8 in the
// four-point solid differ from one another, so that two swapped fields cannot look the same.
void OneOfEachKind(TJGdata& g) {
  AddLine(g, Att(1, 2, 3, 2, 10), 0, 1, 2, 3);
  AddCircle(g, Att(1, 2, 3, 2, 10), 4, 5, 6);
  AddArc(g, Att(1, 2, 4, 3, 20), 1, 2, 3, 4, 5, 6, 7);
  // Text kind 0, the free size, is the one whose sizes and colour are compared.
  AddText(g, Att(1, 2, 2, 1, 0), 2, 0, 2.5, 3.5, 0.5, 1, u"<F>", 1, 2, 3, 4, u"abc");
  AddPoint(g, Att(1, 2, 5, 1, 10), 1, 2);
  AddMark(g, Att(1, 2, 5, 1, 10), 1, 2, 3, 4, 5);
  TJwwEntDim& d = AddDim(g, Att(1, 2, 9, 9, 99), Att(1, 2, 6, 1, 15), 0, 0, 3, 4);
  FillText(d.txt, 2, 0, 2.5, 2.5, 0, 0, u"<F>", 0, 0, 1, 0, u"5");
  AddSolid2(g, Att(1, 2, 10, 1, 10), 255, 1, 2, 3, 4);
  AddSolid3(g, Att(1, 2, 10, 1, 10), 255, 1, 2, 3, 4, 5, 6);
  AddSolid4(g, Att(1, 2, 10, 1, 10), 255, 1, 2, 3, 4, 5, 6, 7, 8);
  AddSolidC(g, kEntSldC, Att(1, 2, 10, 1, 10), 65280, 1, 2, 3, 4, 5, 6, 7, 0);
  AddSolidC(g, kEntSldE, Att(1, 2, 10, 1, 30), 65280, 1, 2, 3, 4, 5, 6, 7, 100);
  AddSolidD(g, kEntSldO, Att(1, 2, 10, 1, 10), 65280, 1, 2, 3, 4, 5, 6, 7, 0.5);
  AddSolidD(g, kEntSldG, Att(1, 2, 10, 1, 10), 65280, 1, 2, 3, 4, 5, 6, 7, 0.5);
}

struct Change {
  const char* what;
  std::function<void(TJGdata&)> apply;
};

}  // namespace

// Shows that equal documents give no failure, without which the failures wanted by the next test
// would prove nothing.
TEST(DocCompare, SameDocumentsPass) {
  TJGdata a;
  TJGdata b;
  OneOfEachKind(a);
  OneOfEachKind(b);
  ExpectSamePlainRewrite(a, b);
}

TEST(DocCompare, OneChangedValueFails) {
  const Change changes[] = {
      {"four-point solid, corners 3 and 4 swapped",
       [](TJGdata& g) {
         // Both coordinates move, so the corners trade places whole: (5, 6) and (7, 8) become (7,
         // 8) and (5, 6).
         std::swap(g.EntSld4[0].x3, g.EntSld4[0].x4);
         std::swap(g.EntSld4[0].y3, g.EntSld4[0].y4);
       }},
      {"four-point solid, x and y swapped",
       [](TJGdata& g) { std::swap(g.EntSld4[0].x1, g.EntSld4[0].y1); }},
      {"three-point solid y1", [](TJGdata& g) { g.EntSld3[0].y1 = 9; }},
      {"two-point solid y1", [](TJGdata& g) { g.EntSld2[0].y1 = 9; }},
      {"sc solid centre", [](TJGdata& g) { g.EntSldC[0].cx = 9; }},
      {"se solid start angle", [](TJGdata& g) { g.EntSldE[0].sa = 9; }},
      {"so solid tilt", [](TJGdata& g) { g.EntSldO[0].ka = 9; }},
      {"sg solid centre y", [](TJGdata& g) { g.EntSldG[0].cy = 9; }},
      {"solid RGB value with colour 10", [](TJGdata& g) { g.EntSld2[0].Color = 1; }},
      {"line end", [](TJGdata& g) { g.EntLine[0].y2 = 9; }},
      {"circle centre", [](TJGdata& g) { g.EntCirc[0].cy = 9; }},
      {"arc tilt", [](TJGdata& g) { g.EntArc[0].ka = 9; }},
      {"point y", [](TJGdata& g) { g.EntPnt[0].py = 9; }},
      {"mark code", [](TJGdata& g) { g.EntMark[0].cod = 9; }},
      {"text y1", [](TJGdata& g) { g.EntText[0].y1 = 9; }},
      {"dimension line start", [](TJGdata& g) { g.EntDim[0].lin.y1 = 9; }},
      {"line width", [](TJGdata& g) { g.EntLine[0].att.Wid = 9; }},
      {"se solid width", [](TJGdata& g) { g.EntSldE[0].att.Wid = 9; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Fresh documents for each case keep one change from leaking into the next.
    TJGdata a;
    TJGdata b;
    OneOfEachKind(a);
    OneOfEachKind(b);
    c.apply(b);
    // Passes when the comparison reports exactly one failure, and a non-fatal one; the empty text
    // accepts whatever the message says. A change that upset two expectations, or a count guarded
    // by ASSERT_EQ, would therefore fail the test.
    EXPECT_NONFATAL_FAILURE(ExpectSamePlainRewrite(a, b), "");
  }
}
