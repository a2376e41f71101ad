// A document built only through the append interface, re-emitted, saved and
// read back into a new document, holds the same entities.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "support/Records.h"
#include "support/Scratch.h"
#include "transfer/EntKinds.h"
#include "transfer/JwwGaibu.h"

namespace {

namespace fs = std::filesystem;

// Every adder kind, through setters and explicit records, with values that
// 15 significant digits write exactly.
void BuildDocument(TJGdata& jg) {
  jg.WidF = true;  // without it the writer leaves the widths out

  // The A_ setters only store working attributes, and the adders after them take these over, so
  // the order of the calls decides what each entity holds. The first line gets group 2, layer 5,
  // colour 3, line type 2 and width 35, and the second differs by what is set in between.
  jg.A_LGrp(2);
  jg.A_Lay(5);
  jg.A_Col(3, 0);
  jg.A_Ltp(2, 0);
  jg.A_Wid(35);
  jg.A_Line(0, 0, 100, 0);
  jg.A_Attr(1);
  jg.A_Col(12, 1);  // SXF line colour 3
  jg.A_Line(0, 0, 0, 50.5);
  jg.A_Attr(0);
  // Mode 1 converts here too: 19 is stored as line type 31, so the circle is compared on a
  // converted number.
  jg.A_Ltp(19, 1);
  jg.A_Circle(10, 20, 5);
  jg.A_Wid(0);
  jg.A_Arc(1.5, -2.25, 7, 0.5, 2.5, 0.75, 30);

  jg.A_PCol(6, 0);
  jg.A_Lay(15);
  jg.A_Ten(3, 4);
  jg.A_Attr(8);
  jg.A_Mark(5, 6, 2.5, 45, 7);
  jg.A_Mark(5, 6, 0, 0, 30);  // stored as scale 1, code -3
  jg.A_Attr(0);

  jg.A_LGrp(15);
  // Kind 3 is a preset and needs no sizes. Kind 0 further down stores its own: 2.5 by 3.5, spacing
  // 0.5, colour 4.
  jg.A_Mjs(3, 0, 0, 0, 0, 0);
  jg.A_Mbs(4);
  jg.A_Font(u"<Arial Bold>");
  jg.A_Text(1, 0, 0, 3, 0, u"abc def");
  jg.A_Mjs(0, 2.5, 3.5, 0.5, 4, 0);
  jg.A_Font(u"<\uFF2D\uFF33 \u660E\u671D>");
  jg.A_Text(9, 1, 2, 0, 5, u" \u65E5\u672C\u8A9E \u30C6\u30AD\u30B9\u30C8");
  jg.A_Text(12, 1, 2, 0, 5, u"say \"hi\"");

  jg.A_Col(7, 0);
  jg.A_Mjs(2, 0, 0, 0, 0, 0);
  // This is the only nonzero attribute value any dimension here gets. Without it the dimension
  // checks on Attr in ExpectSameEntity would compare 0 with 0 and prove nothing.
  jg.A_Attr(2);
  jg.A_Dim(0, 0, 3, 4, 1, 1, 3, 0, u"");
  jg.A_Attr(0);
  jg.A_Dim(0, 0, 1, 1, 1, 1, 3, 0, u"  ");
  jg.A_Mjs(0, 1.25, 1.5, 0, 9, 0);
  // The explicit record replaces the working attributes for this one call, so the group, layer and
  // colour set above do not reach it.
  jg.A_Dim(TJwwEntAttr{0, 1, 9, 5, 4, 20, 0}, -1, -2, 8, -2, 3, 0, 0, 2, u"9 m");

  jg.A_LGrp(0);
  jg.A_Lay(0);
  jg.A_Col(10, 0);
  jg.A_SCol(255);
  jg.A_Solid2(0, 0, 10, 0);
  jg.A_Wid(12);
  jg.A_Solid3(0, 0, 10, 0, 0, 10);
  // The components are packed as r + g * 256 + b * 65536, so 1, 2, 3 gives 197121.
  jg.A_SColRGB(1, 2, 3);
  jg.A_Solid4(0, 0, 10, 0, 10, 10, 0, 10);
  jg.A_Solid4(0, 0, 10, 0, 10, 0, 0, 10);  // stored as three points
  jg.A_SolidC(5, 5, 3, 1, 0, 0, 360, 100);
  jg.A_SolidD(5, 5, 3, 0.5, 10, 20, 270, 0);
  // 16777215 is the largest solid colour the setter accepts; one more would be stored as 0.
  jg.A_SCol(16777215);
  jg.A_SolidO(5, 5, 3, 1, 0, 0, 360, 1.5);
  jg.A_SolidG(5, 5, 3, -1, 0, 45, 180, 2);
  jg.A_Col(4, 0);
  jg.A_Solid2(1, 1, 2, 2);  // own colour 4: the file carries no RGB value

  const TJwwEntAttr at{0, 14, 13, 356, 31, 30000, 16};
  jg.A_Line(at, -5, -5, 5, 5);
  jg.A_Ten(at, 7, 8);
  jg.A_Text(at, 0, 0, 0, 1, 1, u"x");  // free size: the colour travels in "cn0"
  // Two corners are both (10, 0), so this is another solid kept in three-point form. With A_Solid3
  // and the similar call above it makes the three entries that the count table expects for kind
  // 10.
  jg.A_Solid4(TJwwEntAttr{0, 3, 7, 10, 1, 0, 4}, 0, 0, 10, 0, 10, 0, 0, 10);
}

using testsupport::ExpectSameAtt;
using testsupport::ExpectSameRecord;
using testsupport::TCarried;

// The entry e comes from the built document but indexes both, because its number counts within its
// own kind. This holds only after the caller has checked that both order lists agree on kind and
// number at this position.
void ExpectSameEntity(const TJGdata& got, const TJGdata& want, const TJwwEntNo& e) {
  const auto n = static_cast<std::size_t>(e.no);
  // Line type and width only for the kinds whose emitter writes them.
  constexpr TCarried kAll{}, kWidOnly{.ltp = false}, kNone{.ltp = false, .wid = false};
  constexpr TCarried kAllButBits{.attr = false};
  switch (e.yn) {
    case kEntLine: {
      const TJwwEntLine &g = got.EntLine[n], &w = want.EntLine[n];
      ExpectSameAtt(g.att, w.att, kAll);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntCirc: {
      const TJwwEntCircle &g = got.EntCirc[n], &w = want.EntCirc[n];
      ExpectSameAtt(g.att, w.att, kAll);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntArc: {
      const TJwwEntArc &g = got.EntArc[n], &w = want.EntArc[n];
      ExpectSameAtt(g.att, w.att, kAll);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntText: {
      const TJwwEntText &g = got.EntText[n], &w = want.EntText[n];
      ExpectSameAtt(g.att, w.att, kNone);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntPnt: {
      const TJwwEntPnt &g = got.EntPnt[n], &w = want.EntPnt[n];
      ExpectSameAtt(g.att, w.att, kWidOnly);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntMark: {
      const TJwwEntMark &g = got.EntMark[n], &w = want.EntMark[n];
      ExpectSameAtt(g.att, w.att, kWidOnly);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntDim: {
      const TJwwEntDim &g = got.EntDim[n], &w = want.EntDim[n];
      // The bits are written just before "msg", so the reader gives them to
      // the dimension line that follows and clears them before the text
      // closes the dimension: they come back on the line part only.
      ExpectSameAtt(g.att, w.att, kAllButBits);
      // The line and text parts have attribute records of their own, so each is compared apart
      // from the dimension's record.
      ExpectSameAtt(g.lin.att, w.lin.att, kAllButBits);
      EXPECT_EQ(g.lin.att.Attr, w.att.Attr);
      EXPECT_EQ(g.att.Attr, 0);
      ExpectSameAtt(g.txt.att, w.txt.att, kAllButBits);
      EXPECT_EQ(g.lin.CrvNo, 0);
      ExpectSameRecord(g.lin, w.lin);
      ExpectSameRecord(g.txt, w.txt);
      break;
    }
    case kEntSld2: {
      const TJwwEntSld2 &g = got.EntSld2[n], &w = want.EntSld2[n];
      ExpectSameAtt(g.att, w.att, kWidOnly);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntSld3: {
      const TJwwEntSld3 &g = got.EntSld3[n], &w = want.EntSld3[n];
      ExpectSameAtt(g.att, w.att, kNone);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntSld4: {
      const TJwwEntSld4 &g = got.EntSld4[n], &w = want.EntSld4[n];
      ExpectSameAtt(g.att, w.att, kNone);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntSldC:
    case kEntSldE: {
      const bool e13 = e.yn == kEntSldE;
      // Both kinds share one record type but live in separate lists, so the kind has to pick the
      // list as well as the mask: the width is compared for kEntSldE only.
      const TJwwEntSldC& g = e13 ? got.EntSldE[n] : got.EntSldC[n];
      const TJwwEntSldC& w = e13 ? want.EntSldE[n] : want.EntSldC[n];
      ExpectSameAtt(g.att, w.att, e13 ? kWidOnly : kNone);
      ExpectSameRecord(g, w);
      break;
    }
    case kEntSldO:
    case kEntSldG: {
      const bool g15 = e.yn == kEntSldG;
      const TJwwEntSldD& g = g15 ? got.EntSldG[n] : got.EntSldO[n];
      const TJwwEntSldD& w = g15 ? want.EntSldG[n] : want.EntSldO[n];
      ExpectSameAtt(g.att, w.att, kNone);
      ExpectSameRecord(g, w);
      break;
    }
    // A kind without a case must fail here, or its entities would pass without having been
    // compared.
    default:
      ADD_FAILURE() << "unexpected kind " << e.yn;
  }
}

class AppendRoundTrip : public testing::TestWithParam<bool> {};

TEST_P(AppendRoundTrip, BuiltDocumentReadsBackWithTheSameEntities) {
  const bool utf8 = GetParam();
  testsupport::ScratchDir dir(utf8 ? "utf8" : "ansi");
  const std::u16string fn = dir.File("JWC_TEMP.TXT");

  TJGdata built;
  BuildDocument(built);
  built.MojiCode = utf8;
  // Each kind the adders make is there, the four-point solid both as itself
  // and in its three-point form.
  const int expected[] = {0, 3, 1, 1, 4, 2, 2, 3, 0, 2, 3, 1, 1, 1, 1, 1};
  // Kinds count from 1, so element 0 is a filler. Checking the counts first keeps an adder that
  // stored the wrong kind from showing up later as a puzzling file difference.
  for (int k = 1; k <= 15; ++k) ASSERT_EQ(KindCount(built, k), expected[k]) << "kind " << k;

  // The setters share their fields with the writer, so the values BuildDocument left behind would
  // count as already written. S_Init sets the force flags, which makes the first use of each
  // attribute write its line. S_EntAll then queues the entities and SaveTempFile puts the queue
  // into the file.
  built.S_Init();
  built.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  built.SaveTempFile(fn, TSaveFailure::KeepTarget);
  ASSERT_TRUE(built.IoError.empty()) << built.IoError;

  TJGdata read;
  read.OpenTempFile(fn);
  ASSERT_TRUE(read.IoError.empty()) << read.IoError;
  // The new document was not told the encoding, so it has to find it from the file.
  EXPECT_EQ(read.MojiCode, utf8);

  // This has to stop the test on a mismatch, because the loop below indexes the read list up to
  // the built count.
  ASSERT_EQ(read.EntN, built.EntN);
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(KindCount(read, k), KindCount(built, k)) << "kind " << k;
  for (int i = 0; i < built.EntN; ++i) {
    const TJwwEntNo& w = built.EntNo[static_cast<std::size_t>(i)];
    const TJwwEntNo& g = read.EntNo[static_cast<std::size_t>(i)];
    SCOPED_TRACE(testing::Message() << "entry " << i << " kind " << w.yn << " no " << w.no);
    // Both asserts guard the indexing in ExpectSameEntity, which uses one number for the two
    // documents.
    ASSERT_EQ(g.yn, w.yn);
    ASSERT_EQ(g.no, w.no);
    ExpectSameEntity(read, built, w);
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, AppendRoundTrip, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                           return i.param ? std::string("Utf8") : std::string("Ansi");
                         });

// Entities added after reading join the order list behind the ones read, and
// a second round keeps both.
TEST(AppendRoundTripMixed, EntitiesAddedAfterReadingFollowTheReadOnes) {
  testsupport::ScratchDir dir("mixed");
  const std::u16string fn = dir.File("JWC_TEMP.TXT");
  {
    TJGdata first;
    // The circle is added before the line although lines have the lower kind number. A list sorted
    // by kind would therefore be noticed when the order is checked at the end.
    first.A_Circle(1, 1, 1);
    first.A_Line(0, 0, 1, 0);
    first.S_Init();
    first.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    first.SaveTempFile(fn, TSaveFailure::KeepTarget);
    ASSERT_TRUE(first.IoError.empty()) << first.IoError;
  }
  TJGdata jg;
  jg.OpenTempFile(fn);
  ASSERT_EQ(jg.EntN, 2);
  jg.A_Col(6, 0);
  jg.A_Circle(2, 2, 2);
  ASSERT_EQ(jg.EntN, 3);
  EXPECT_EQ(jg.EntNo[2].yn, kEntCirc);
  // The number counts within the kind: the third entry of the order list is the second circle, so
  // it has index 2 in EntNo but number 1 in EntCirc.
  EXPECT_EQ(jg.EntNo[2].no, 1);
  EXPECT_EQ(jg.EntCirc[1].att.Col, 6);

  // A_Col left 6 as the working colour. Starting the writer anew forces the colour line, so the
  // colours in the file do not depend on what was set before.
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  jg.SaveTempFile(fn, TSaveFailure::KeepTarget);
  TJGdata again;
  again.OpenTempFile(fn);
  ASSERT_EQ(again.EntN, 3);
  EXPECT_EQ(again.EntNo[0].yn, kEntCirc);
  EXPECT_EQ(again.EntNo[1].yn, kEntLine);
  EXPECT_EQ(again.EntNo[2].yn, kEntCirc);
  EXPECT_EQ(again.EntCirc[1].cr, 2);
  EXPECT_EQ(again.EntCirc[1].att.Col, 6);
}

}  // namespace
