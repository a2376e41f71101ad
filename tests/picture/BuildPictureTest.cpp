// The primitives that small documents give: shape, row, colour, the
// entities' own width and the geometry, in the picture's group order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "picture/PicTestSupport.h"
#include "picture/Picture.h"
#include "platform/Utf8.h"
#include "support/Scratch.h"
#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"
#include "transfer/TallyRead.h"

namespace {

// Parses short transfer documents into a TJGdata, builds a TPicture from them and compares it, as
// lines of text, with what is expected. DescribeAll walks the groups and their items in order, and
// Describe follows each item's indices into the arrays that the whole picture shares. Further
// tests check entity counts, item order and boxes on the picture itself, and the last one feeds a
// TPicBuilder in batches and compares the same text. Numbers carry six significant digits, and a
// size below 1e-12 prints as 0, so rounding residue or a negative zero cannot upset a comparison.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", std::fabs(v) < 1e-12 ? 0.0 : v);
  return buf;
}

std::string Pt(const TPicPt& p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; }

// Eight chars hold just the hash, six digits and the terminator, so each component must stay
// within 0 to 255. Red is the low byte of a file's colour number: "lc10 255" comes out as #ff0000
// and "lc10 65280" as #00ff00.
std::string Hex(TPicRgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", RgbR(c), RgbG(c), RgbB(c));
  return buf;
}

// Curves hold their angles in radians; the rounding in Num brings a quarter turn back to a plain
// 90.
std::string Deg(double rad) { return Num(rad * 180.0 / 3.14159265358979323846); }

// What an item's two numbers mean depends on its shape. For curves, first is an index into curves,
// otherwise into pts; n counts the points of a run or polygon, but is an index into marks or texts
// for those shapes.
std::string Describe(const TPicture& pic, const TPicGroup& g, const TPicItem& it) {
  // Indexed by the enumerator's value, so the names must keep the order of TPicShape, and a new
  // shape needs its name here.
  static const char* kShapes[] = {"Run", "Polygon", "Curve", "CurveFill", "Point", "Mark", "Text"};
  std::string s = kShapes[static_cast<int>(it.shape)];
  s += " row=" + std::to_string(g.row) + " " + Hex(g.rgb) + " w=" + std::to_string(g.wid);
  if (g.tier == TPicTier::Fill) s += " fill";
  s += ":";
  switch (it.shape) {
    case TPicShape::Run:
    case TPicShape::Polygon:
      for (std::uint32_t k = 0; k < it.n; ++k) s += " " + Pt(pic.pts[it.first + k]);
      break;
    case TPicShape::Curve:
    case TPicShape::CurveFill: {
      const TPicCurve& c = pic.curves[it.first];
      s += " c=" + Pt({c.cx, c.cy}) + " r=" + Num(c.r) + " ratio=" + Num(c.ratio) +
           " tilt=" + Deg(c.tilt) + " from=" + Deg(c.t0) + " sweep=" + Deg(c.sweep);
      // Indexed by TPicFill in the same way; the empty first entry leaves a plain curve's line
      // ending at its sweep.
      static const char* kFills[] = {"", " sector", " segment", " ring"};
      s += kFills[static_cast<int>(c.fill)];
      if (c.fill == TPicFill::Ring) s += " inner=" + Num(c.rIn);
      break;
    }
    case TPicShape::Point:
      s += " " + Pt(pic.pts[it.first]);
      break;
    case TPicShape::Mark: {
      const TPicMark& m = pic.marks[it.n];
      s += " " + Pt(pic.pts[it.first]) + " size=" + Num(m.size) + " angle=" + Deg(m.angle) +
           " code=" + std::to_string(m.code);
      break;
    }
    case TPicShape::Text: {
      // A text owns four points in a row: its start, the end of its base line, then the two upper
      // corners going back.
      for (std::uint32_t k = 0; k < 4; ++k) s += " " + Pt(pic.pts[it.first + k]);
      std::string utf8;
      platform::Utf8Encode(pic.texts[it.n], utf8);
      s += " \"" + utf8 + "\"";
      break;
    }
  }
  return s;
}

// The order of groups, and of items within each, is part of the result, so a comparison also fails
// on a wrong order. A picture without items gives an empty vector.
std::vector<std::string> DescribeAll(const TPicture& pic) {
  std::vector<std::string> out;
  for (const TPicGroup& g : pic.groups) {
    for (std::uint32_t i = g.begin; i < g.end; ++i) out.push_back(Describe(pic, g, pic.Item(g, i)));
  }
  return out;
}

struct Case {
  // Becomes part of the test's name, so it must be unique and made of characters that GoogleTest
  // accepts there.
  const char* name;
  // Views only: the text must outlive the table, as string literals do.
  std::vector<std::u16string_view> lines;
  // In the picture's group order, which need not be that of the lines: the dimension's text in row
  // 0 comes before its line in row 1.
  std::vector<std::string> want;
};

// The table is built on the first call, so it is ready when the suite below asks for its size
// during static initialisation.
const std::vector<Case>& Cases() {
  // Some numbers worked out: an arc from 350 to 10 sweeps 10 - 350 + 360 = 20, and a solid from 90
  // by -30 is turned round to start at 60 and sweep 30. The text "ab" at size 2 by 4 is drawn 10
  // long; its two half-width characters take up 2, so the scale is 5 and the box 4 * 5 = 20 high.
  static const std::vector<Case> cases{
      {"LineInItsRowAndWidth",
       {u"lc101", u"lw18", u"0 0 100 0"},
       {"Run row=1 #000000 w=18: (0,0) (100,0)"}},
      {"PolylineIsOneRun",
       {u"lc102", u"pl", u"0 0 10 0", u"10 0 10 10", u"10 10 0 10", u"#"},
       {"Run row=2 #ff0000 w=0: (0,0) (10,0) (10,10) (0,10)"}},
      {"PolylineBreaksWhereLinesDoNotMeet",
       {u"lc102", u"pl", u"0 0 10 0", u"20 0 30 0", u"#"},
       {"Run row=2 #ff0000 w=0: (0,0) (10,0)", "Run row=2 #ff0000 w=0: (20,0) (30,0)"}},
      {"PlainLinesStaySeparate",
       {u"lc102", u"0 0 10 0", u"10 0 20 0"},
       {"Run row=2 #ff0000 w=0: (0,0) (10,0)", "Run row=2 #ff0000 w=0: (10,0) (20,0)"}},
      {"TwoPolylinesMeetingStayTwo",
       {u"lc102", u"pl", u"0 0 10 0", u"#", u"pl", u"10 0 20 0", u"#"},
       {"Run row=2 #ff0000 w=0: (0,0) (10,0)", "Run row=2 #ff0000 w=0: (10,0) (20,0)"}},
      {"ZeroLengthLineIsKept", {u"lc101", u"5 5 5 5"}, {"Run row=1 #000000 w=0: (5,5) (5,5)"}},
      {"StandardColourHasNoRow", {u"lc1", u"0 0 1 1"}, {"Run row=0 #00c0c0 w=0: (0,0) (1,1)"}},
      {"ColourOutsideEveryTableIsBlack",
       {u"lc357", u"0 0 1 1"},
       {"Run row=0 #000000 w=0: (0,0) (1,1)"}},
      {"QuarterArc",
       {u"lc103", u"ci -60 60 30 270 360 1 0"},
       {"Curve row=3 #00ff00 w=0: c=(-60,60) r=30 ratio=1 tilt=0 from=270 sweep=90"}},
      {"ArcAcrossZeroDegrees",
       {u"lc103", u"ci 0 0 5 350 10 1 0"},
       {"Curve row=3 #00ff00 w=0: c=(0,0) r=5 ratio=1 tilt=0 from=350 sweep=20"}},
      {"ArcWithEqualAnglesIsWhole",
       {u"lc103", u"ci 0 0 5 40 40 1 0"},
       {"Curve row=3 #00ff00 w=0: c=(0,0) r=5 ratio=1 tilt=0 from=40 sweep=360"}},
      {"FlatTiltedHalfEllipse",
       {u"lc104", u"ci 0 0 10 0 180 0.5 30"},
       {"Curve row=4 #0000ff w=0: c=(0,0) r=10 ratio=0.5 tilt=30 from=0 sweep=180"}},
      {"NegativeFlatnessKeptForTheDirection",
       {u"lc104", u"ci 0 0 10 0 90 -1 0"},
       {"Curve row=4 #0000ff w=0: c=(0,0) r=10 ratio=-1 tilt=0 from=0 sweep=90"}},
      {"Circle",
       {u"lc104", u"ci 1 2 3"},
       {"Curve row=4 #0000ff w=0: c=(1,2) r=3 ratio=1 tilt=0 from=0 sweep=360"}},
      {"PointTakesThePointColour",
       {u"lc101", u"pn105", u"pt 3 4"},
       {"Point row=5 #ffff00 w=0: (3,4)"}},
      {"Mark",
       {u"pn106", u"lw7", u"pt 1 2 2 45 3"},
       {"Mark row=6 #ff00ff w=7: (1,2) size=2 angle=45 code=3"}},
      {"TextBoxOfTheFreeSize",
       {u"lc101", u"cn0 2 4 0 102", u"ch 0 0 10 0 \"ab"},
       {"Text row=0 #ff0000 w=0: (0,0) (10,0) (10,20) (0,20) \"ab\""}},
      {"TurnedTextBoxOfFullWidthCharacters",
       {u"cn0 3 3 0 102", u"cv 1 1 0 10 \"図面"},
       {"Text row=0 #ff0000 w=0: (1,1) (1,11) (-4,11) (-4,1) \"図面\""}},
      {"DimensionLineInItsRowTextInNone",
       {u"lc101", u"lw25", u"cn1", u"msg", u"0 0 30 0", u"cs 15 1 4 0 \"30"},
       {"Text row=0 #000000 w=0: (15,1) (19,1) (19,5) (15,5) \"30\"",
        "Run row=1 #000000 w=25: (0,0) (30,0)"}},
      {"SolidInItsOwnColour",
       {u"lc10 255", u"sl 0 0 10 0 10 10"},
       {"Polygon row=0 #ff0000 w=0 fill: (0,0) (10,0) (10,10)"}},
      {"SolidInAColourNumberHasNoRow",
       {u"lc104", u"sl 0 0 10 0 10 10 0 10"},
       {"Polygon row=0 #0000ff w=0 fill: (0,0) (10,0) (10,10) (0,10)"}},
      {"TwoPointSolidIsABandOfItsWidth",
       {u"lw50", u"lc10 65280", u"sl 0 0 10 0"},
       {"Run row=0 #00ff00 w=50: (0,0) (10,0)"}},
      {"SectorSolid",
       {u"lc10 0", u"sc 0 0 5 1 0 0 90 0"},
       {"CurveFill row=0 #000000 w=0 fill: c=(0,0) r=5 ratio=1 tilt=0 from=0 sweep=90 sector"}},
      {"SegmentSolid",
       {u"lc10 0", u"sc 0 0 5 1 0 30 90 5"},
       {"CurveFill row=0 #000000 w=0 fill: c=(0,0) r=5 ratio=1 tilt=0 from=30 sweep=90 "
        "segment"}},
      {"SolidSweptBackwards",
       {u"lc10 0", u"sc 0 0 5 1 0 90 -30 0"},
       {"CurveFill row=0 #000000 w=0 fill: c=(0,0) r=5 ratio=1 tilt=0 from=60 sweep=30 sector"}},
      {"RingSolid",
       {u"lc10 0", u"so 0 0 10 0.5 15 0 360 4"},
       {"CurveFill row=0 #000000 w=0 fill: c=(0,0) r=10 ratio=0.5 tilt=15 from=0 sweep=360 ring "
        "inner=4"}},
      {"ArcBandSolid",
       {u"lw30", u"lc10 255", u"se 0 0 5 1 0 0 360 100"},
       {"Curve row=0 #ff0000 w=30: c=(0,0) r=5 ratio=1 tilt=0 from=0 sweep=360"}},
      {"BlockInsertionDrawsNothing", {u"BL 0 0 name"}, {}},
      {"GroupsByRowThenColourThenWidth",
       {u"lc103", u"lw50", u"0 0 1 0", u"lc101", u"1 0 2 0", u"lw10", u"2 0 3 0", u"lc3",
        u"3 0 4 0", u"lc103", u"4 0 5 0"},
       {"Run row=0 #00c000 w=10: (3,0) (4,0)", "Run row=1 #000000 w=10: (2,0) (3,0)",
        "Run row=1 #000000 w=50: (1,0) (2,0)", "Run row=3 #00ff00 w=10: (4,0) (5,0)",
        "Run row=3 #00ff00 w=50: (0,0) (1,0)"}},
  };
  return cases;
}

// The parameter is an index into Cases(), not the case itself.
class PrimitiveTable : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PrimitiveTable, GivesItsPrimitives) {
  const Case& c = Cases()[GetParam()];
  TJGdata jg;
  TJGdataInspector in(jg);
  // Order matters: lines such as lc, lw, pn and cn set what the entities after them take.
  for (const std::u16string_view line : c.lines) in.ParseLine(line);
  const TPicture pic = BuildPicture(jg);
  EXPECT_EQ(DescribeAll(pic), c.want);
}

// Range leaves out its end, so the indices run from 0 to size - 1 and a new case joins without a
// change here.
INSTANTIATE_TEST_SUITE_P(Documents, PrimitiveTable,
                         ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                           return std::string(Cases()[p.param].name);
                         });

// The entities a row's groups stand for are the ones the tally counts, on
// the sample and on a document with every kind.
TEST(PictureEntities, MatchTheTallyRowByRow) {
  TJGdata sample;
  // The empty u"" joins with the macro's literal and makes the path a UTF-16 one.
  ASSERT_TRUE(sample.OpenTempFile(u"" TQ58_SAMPLE_FILE));
  TJGdata mixed;
  pictest::Parse(mixed, {u"lc105",
                         u"pl",
                         u"0 0 1 0",
                         u"1 0 1 1",
                         u"1 1 0 0",
                         u"#",
                         u"lc117",
                         u"ci 0 0 1",
                         u"ci 0 0 2 0 90 1 0",
                         u"pn120",
                         u"pt 0 0",
                         u"pt 1 1 1 0 2",
                         u"lc105",
                         u"msg",
                         u"0 0 5 0",
                         u"cs 1 1 2 0 \"5",
                         u"ch 0 0 1 0 \"x",
                         u"lc10 255",
                         u"sl 0 0 1 0 1 1",
                         u"lc105",
                         u"sl 0 0 2 0 2 2 0 2",
                         u"BL 0 0 b",
                         u"lc356",
                         u"0 0 9 9"});
  for (const TJGdata* jg : {&sample, &mixed}) {
    const TPicture pic = BuildPicture(*jg);
    const TSxfTable tally = TSxfTally(*jg).Counts();
    // The braces zero the counts, which the loop below only adds to.
    TSxfTable drawn{};
    // Groups that differ in colour or width can share a row, hence the sum. It takes entities, not
    // the number of items, because a polyline's joined lines make a single item.
    for (const TPicGroup& g : pic.groups)
      drawn[static_cast<std::size_t>(g.row)] += static_cast<int>(g.entities);
    // Starts at 1: row 0 gathers what belongs to no row, such as standard colours, solids and
    // texts.
    for (int n = 1; n <= kSxfRows; ++n) {
      EXPECT_EQ(drawn[static_cast<std::size_t>(n)], tally[static_cast<std::size_t>(n)])
          << "row " << n;
    }
  }
}

TEST(PictureEntities, GroupsHoldTheirItemsInFileOrder) {
  TJGdata jg;
  pictest::Parse(jg, {u"lc101", u"0 0 1 0", u"lc102", u"0 0 2 0", u"lc101", u"0 0 3 0"});
  const TPicture pic = BuildPicture(jg);
  // Two groups from three lines: the lc102 line between them does not split row 1's group.
  ASSERT_EQ(pic.groups.size(), 2u);
  const TPicGroup& g = pic.groups[0];
  ASSERT_EQ(g.end - g.begin, 2u);
  // The point after an item's first is the line's end, whose x of 1 or 3 tells which line it is.
  EXPECT_EQ(pic.pts[pic.Item(g, g.begin).first + 1].x, 1.0);
  EXPECT_EQ(pic.pts[pic.Item(g, g.begin + 1).first + 1].x, 3.0);
}

TEST(PictureBox, CoversEveryShape) {
  TJGdata jg;
  pictest::Parse(
      jg, {u"lc101", u"0 0 1 0", u"ci 10 0 5", u"ci 0 0 10 0 90 0.5 90", u"ch -20 -3 1 0 \"a"});
  const TPicture pic = BuildPicture(jg);
  // The ellipse turned upright reaches x = -5 and y = +-10; the circle x = 15;
  // the text starts at (-20, -3).
  EXPECT_NEAR(pic.box.x1, -20.0, 1e-9);
  EXPECT_NEAR(pic.box.x2, 15.0, 1e-9);
  // Only the ellipse can give -10. The arc itself runs from (0,10) to (-5,0), so the box takes in
  // the whole ellipse and not just the part swept.
  EXPECT_NEAR(pic.box.y1, -10.0, 1e-9);
  EXPECT_NEAR(pic.box.y2, 10.0, 1e-9);
  TPicRows rows;
  rows.set(1);
  EXPECT_FALSE(RowsBox(pic, rows).Empty());
  // reset() clears row 1 first; otherwise the box would still hold its items.
  rows.reset().set(2);
  EXPECT_TRUE(RowsBox(pic, rows).Empty());
}

TEST(PictureBox, EmptyDocumentHasAnEmptyPicture) {
  TJGdata jg;
  const TPicture pic = BuildPicture(jg);
  EXPECT_EQ(pic.ItemCount(), 0u);
  EXPECT_TRUE(pic.box.Empty());
}

// A read that drops each batch of records once the builder has it gives the
// picture of the whole document: polylines that run across a batch's end
// stay one run, and texts keep their characters after their records go.
TEST(PictureBuilder, BatchByBatchAsTheWholeDocument) {
  testsupport::ScratchDir dir("picbatch");
  {
    // The inner block closes the stream, so everything is written out before the file is read.
    std::ofstream f(dir / "JWC_TEMP.TXT", std::ios::binary);
    f << "lc101\nlw18\n";
    // Enough records for more than one batch. The differing periods of 7, 11, 13 and 29 vary the
    // mix of entities from place to place.
    for (int k = 0; k < 30000; ++k) {
      const int x = k % 997, y = k / 997;
      f << x << " " << y << " " << x + 3 << " " << y + 1 << "\n";
      // Each text has its own number, so characters taken from the wrong place would show.
      if (k % 7 == 0) f << "ch " << x << " " << y << " 4 0 \"text number " << k << "\n";
      if (k % 11 == 0) f << "ci " << x << " " << y << " 2\n";
      // The solid's own colour changes with k, which makes many groups; lc102 afterwards keeps it
      // off the lines that follow.
      if (k % 13 == 0) f << "lc10 " << k % 255 << "\nsl " << x << " " << y << " 1 0 0 1\nlc102\n";
      if (k % 29 == 0) {
        f << "pl\n";
        // Six unit lines end to end, which join into one run from x to x + 6.
        for (int j = 0; j < 6; ++j) f << x + j << " " << y << " " << x + j + 1 << " " << y << "\n";
        f << "#\n";
      }
    }
  }
  const std::u16string fn = dir.File("JWC_TEMP.TXT");
  TJGdata whole;
  ASSERT_EQ(OpenTransferChecked(whole, fn), TTransferRead::Read);
  const std::vector<std::string> want = DescribeAll(BuildPicture(whole));
  TJGdata jg;
  TSxfTally tally;
  TPicBuilder builder;
  int batches = 0;
  ASSERT_EQ(OpenTransferInBatches(jg, fn, tally,
                                  [&](bool) {
                                    ++batches;
                                    // Add must run inside the callback, while jg still holds this
                                    // batch's records.
                                    builder.Add(jg);
                                  }),
            TTransferRead::Read);
  // With a single batch the comparison below would say nothing about joining them.
  EXPECT_GE(batches, 2);
  // Finish comes after the last batch, when no more records can extend a run or a group.
  EXPECT_EQ(DescribeAll(builder.Finish()), want);
}

}  // namespace
