// Solid lines: which points an "sl" line keeps when some of them coincide,
// and the round solids.
#include <gtest/gtest.h>

#include <vector>

#include "ReaderTestSupport.h"

using readertest::Kinds;
using readertest::Parse;
using readertest::Utf8;

namespace {

// The points of the one solid in jg, flattened.
std::vector<double> SolidPoints(const TJGdata& jg) {
  if (jg.EntSld2N == 1) {
    const TJwwEntSld2& s = jg.EntSld2[0];
    return {s.x1, s.y1, s.x2, s.y2};
  }
  if (jg.EntSld3N == 1) {
    const TJwwEntSld3& s = jg.EntSld3[0];
    return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
  }
  if (jg.EntSld4N == 1) {
    const TJwwEntSld4& s = jg.EntSld4[0];
    return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
  }
  return {};
}

}  // namespace

TEST(ReaderSolid, CoincidingPointsReduceTheSolid) {
  struct Case {
    std::u16string_view line;
    int kind;
    std::vector<double> points;
  };
  // P1 = (0, 0) throughout; the other points are named where they matter.
  const Case cases[] = {
      {u"sl 1 2 3 4", kEntSld2, {1, 2, 3, 4}},
      // Three points.
      {u"sl 0 0 0 0 5 5", kEntSld2, {0, 0, 5, 5}},  // P1 = P2: P1, P3
      {u"sl 0 0 5 5 5 5", kEntSld2, {0, 0, 5, 5}},  // P2 = P3: P1, P2
      {u"sl 0 0 5 5 0 0", kEntSld3, {0, 0, 5, 5, 0, 0}},
      {u"sl 0 0 5 5 6 6", kEntSld3, {0, 0, 5, 5, 6, 6}},
      // Four points, each test of the list in turn.
      {u"sl 0 0 0 0 0 0 7 7", kEntSld2, {0, 0, 7, 7}},  // P1 = P2 = P3: P1, P4
      {u"sl 0 0 0 0 0 0 0 0", kEntSld2, {0, 0, 0, 0}},
      {u"sl 0 0 5 5 5 5 5 5", kEntSld2, {0, 0, 5, 5}},        // P2 = P3 = P4: P1, P2
      {u"sl 0 0 0 0 5 5 5 5", kEntSld2, {0, 0, 5, 5}},        // P1 = P2, P3 = P4: P1, P3
      {u"sl 0 0 5 5 6 6 0 0", kEntSld3, {0, 0, 5, 5, 6, 6}},  // P4 = P1
      {u"sl 0 0 5 5 6 6 5 5", kEntSld3, {0, 0, 5, 5, 6, 6}},  // P4 = P2
      {u"sl 0 0 5 5 6 6 6 6", kEntSld3, {0, 0, 5, 5, 6, 6}},  // P4 = P3
      {u"sl 0 0 5 5 0 0 7 7", kEntSld3, {0, 0, 5, 5, 7, 7}},  // P3 = P1
      {u"sl 0 0 5 5 5 5 7 7", kEntSld3, {0, 0, 5, 5, 7, 7}},  // P3 = P2
      {u"sl 0 0 0 0 6 6 7 7", kEntSld3, {0, 0, 6, 6, 7, 7}},  // P2 = P1
      {u"sl 0 0 5 5 6 6 7 7", kEntSld4, {0, 0, 5, 5, 6, 6, 7, 7}},
      {u"sl 0 0 5 5 6 6 7 7 99", kEntSld4, {0, 0, 5, 5, 6, 6, 7, 7}},
      // The tolerance is 1e-12 on each coordinate, on the values as read.
      {u"sl 0 0 1e-12 -1e-12 5 5", kEntSld2, {0, 0, 5, 5}},
      {u"sl 0 0 1.5e-12 0 5 5", kEntSld3, {0, 0, 1.5e-12, 0, 5, 5}},
      {u"sl 0 0 0 2e-12 5 5", kEntSld3, {0, 0, 0, 2e-12, 5, 5}},
      {u"sl 0 0 5 5 6 6 1e-11 0", kEntSld4, {0, 0, 5, 5, 6, 6, 1e-11, 0}},
      {u"sl 0 0 5 5 6 6 -9e-13 9e-13", kEntSld3, {0, 0, 5, 5, 6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    Parse(jg, {c.line});
    ASSERT_EQ(Kinds(jg), std::vector<int>{c.kind});
    EXPECT_EQ(SolidPoints(jg), c.points);
  }
}

TEST(ReaderSolid, SolidsTakeTheSolidColourAndEndGroups) {
  TJGdata jg;
  TJGdataInspector in(jg);
  Parse(jg, {u"lc10 12632256", u"pl", u"z2", u"sl 0 0 5 5 6 6 7 7", u"0 0 1 1"});
  ASSERT_EQ(jg.EntSld4N, 1);
  EXPECT_EQ(jg.EntSld4[0].Color, 12632256);
  EXPECT_EQ(jg.EntSld4[0].att.Col, 10);
  EXPECT_EQ(jg.EntSld4[0].att.Attr, 2);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 0);
  EXPECT_EQ(jg.EntLine[0].att.Attr, 0);
}

TEST(ReaderSolid, RoundSolids) {
  TJGdata jg;
  Parse(jg, {u"lc10 255", u"sc 1 2 3 4 5 6 7 8", u"se 1 2 3 4 5 6 7 9 extra",
             u"so 1 2 3 4 5 6 7 8.5", u"sg 1 2 3 4 5 6 7 9.5"});
  ASSERT_EQ(Kinds(jg), (std::vector<int>{kEntSldC, kEntSldE, kEntSldO, kEntSldG}));
  const TJwwEntSldC& c = jg.EntSldC[0];
  EXPECT_EQ(c.Color, 255);
  EXPECT_EQ(c.cx, 1.0);
  EXPECT_EQ(c.cy, 2.0);
  EXPECT_EQ(c.cr, 3.0);
  EXPECT_EQ(c.he, 4.0);
  EXPECT_EQ(c.ka, 5.0);
  EXPECT_EQ(c.sa, 6.0);
  EXPECT_EQ(c.da, 7.0);
  EXPECT_EQ(c.fl, 8);
  EXPECT_EQ(jg.EntSldE[0].fl, 9);
  const TJwwEntSldD& o = jg.EntSldO[0];
  EXPECT_EQ(o.Color, 255);
  EXPECT_EQ(o.da, 7.0);
  EXPECT_EQ(o.ri, 8.5);
  EXPECT_EQ(jg.EntSldG[0].ri, 9.5);
  EXPECT_EQ(jg.EntSldG[0].att.Col, 10);
}
