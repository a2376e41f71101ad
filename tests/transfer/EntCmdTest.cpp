/*
 * Runs drawing commands against a TJGdata and compares the complete list of lines they leave
 * queued, so a missing, extra or reordered line fails as surely as a wrong number. Most checks are
 * rows of one table: a parameterised test gives each row a new object, calls its function and
 * reads the queue back through Lines. Two separate tests cover what the table can't show: that
 * entity commands leave the attribute state alone, and how the segment buffer's counter and vector
 * behave across writing and resetting. Polyline commands depend on call order, since segments
 * gather in the object until they are written and stay there until a reset.
 */
#include <gtest/gtest.h>

#include <functional>

#include "transfer/JwwGaibu.h"
#include "transfer/WriterTestSupport.h"

using writertest::LineList;
using writertest::Lines;

namespace {

// One row is a complete scenario. The function may issue several commands on the same object,
// which is how the rows about buffering and repeated codes work.
struct EntCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // ASCII letters, digits or underscores, or GoogleTest rejects it.
  const char* name;
  std::function<void(TJGdata&)> run;
  // Lines in queue order. An empty list is a real expectation: the command must refuse its input
  // without queuing anything.
  LineList expected;
};

// Limits differ by kind. A line whose ends differ by exactly 1e-10 is queued, but a radius of
// 1e-10 counts as zero. For marks, codes -7 to 11 pass and the tested codes outside become -3,
// while a scale of 0 or -1e-10 becomes 1. A blank dimension text is replaced by the measured
// length: (0,0) to (3,4) gives 5. In a four-point solid, equal neighbours, including fourth and
// first, merge into a triangle; equal diagonal corners or two equal pairs queue nothing.
const EntCase kEntCases[] = {
    // Lines: points coincide only when both differences are strictly below 1e-10.
    {"LineOfOnePoint", [](TJGdata& g) { g.S_Line(0, 0, 0, 0); }, {}},
    {"LineBelowTolerance", [](TJGdata& g) { g.S_Line(0, 0, 1e-11, -1e-11); }, {}},
    {"LineAboveTolerance", [](TJGdata& g) { g.S_Line(0, 0, 1e-9, 0); }, {"0 0 1E-9 0"}},
    {"LineAtTolerance", [](TJGdata& g) { g.S_Line(0, 0, 0, 1e-10); }, {"0 0 0 1E-10"}},
    {"LineNumbers", [](TJGdata& g) { g.S_Line(1.5, 2, 3, -4); }, {"1.5 2 3 -4"}},
    {"LineLargeValues",
     [](TJGdata& g) { g.S_Line(-1e20, 0.1, 123456.789, 1e-5); },
     {"-1E20 0.1 123456.789 1E-5"}},

    {"Point", [](TJGdata& g) { g.S_Ten(1, 2); }, {"pt 1 2"}},
    {"PointAtOrigin", [](TJGdata& g) { g.S_Ten(0, 0); }, {"pt 0 0"}},

    {"MarkCodeAndScaleReplaced", [](TJGdata& g) { g.S_Mark(0, 0, 0, 45, 20); }, {"pt 0 0 1 45 -3"}},
    {"MarkLowestCode", [](TJGdata& g) { g.S_Mark(0, 0, 2, 0, -7); }, {"pt 0 0 2 0 -7"}},
    {"MarkHighestCode", [](TJGdata& g) { g.S_Mark(0, 0, 2, 0, 11); }, {"pt 0 0 2 0 11"}},
    {"MarkCodeBelowRange", [](TJGdata& g) { g.S_Mark(0, 0, 2, 0, -8); }, {"pt 0 0 2 0 -3"}},
    {"MarkTinyNegativeScale", [](TJGdata& g) { g.S_Mark(3, 4, -1e-10, 0, 1); }, {"pt 3 4 1 0 1"}},
    {"MarkNegativeScaleKept", [](TJGdata& g) { g.S_Mark(3, 4, -2, 30, 1); }, {"pt 3 4 -2 30 1"}},

    {"Circle", [](TJGdata& g) { g.S_Circle(10, 20, 5); }, {"ci 10 20 5"}},
    {"CircleZeroRadius", [](TJGdata& g) { g.S_Circle(10, 20, 0); }, {}},
    {"CircleNegativeRadius", [](TJGdata& g) { g.S_Circle(10, 20, -5); }, {}},
    {"CircleRadiusAtTolerance", [](TJGdata& g) { g.S_Circle(10, 20, 1e-10); }, {}},

    {"Arc", [](TJGdata& g) { g.S_Arc(1, 2, 3, 0, 90, 1, 0); }, {"ci 1 2 3 0 90 1 0"}},
    {"ArcNegativeFlatness",
     [](TJGdata& g) { g.S_Arc(1, 2, 3, 10, 20, -0.5, 45); },
     {"ci 1 2 3 10 20 -0.5 45"}},
    {"ArcZeroFlatness", [](TJGdata& g) { g.S_Arc(1, 2, 3, 0, 90, 0, 0); }, {}},
    {"ArcZeroRadius", [](TJGdata& g) { g.S_Arc(1, 2, 0, 0, 90, 1, 0); }, {}},

    {"TextCodeZero", [](TJGdata& g) { g.S_Text(0, 1, 2, 3, 4, u"abc"); }, {"ch 1 2 3 4 \"abc"}},
    {"TextCodeTwelve", [](TJGdata& g) { g.S_Text(12, 1, 2, 3, 4, u"abc"); }, {"ch 1 2 3 4 \"abc"}},
    {"TextCodeNegative",
     [](TJGdata& g) { g.S_Text(-1, 1, 2, 3, 4, u"abc"); },
     {"ch 1 2 3 4 \"abc"}},
    {"TextCodes",
     [](TJGdata& g) {
       // The nine expected lines follow the loop, so their order maps codes to prefixes: 1 gives
       // cv, 2 gives cs, and so on to 9, which gives c2. The rows above show 0, 12 and -1 all
       // falling back to ch.
       for (int no = 1; no <= 9; ++no) g.S_Text(no, 0, 0, 1, 0, u"x");
     },
     {"cv 0 0 1 0 \"x", "cs 0 0 1 0 \"x", "cr 0 0 1 0 \"x", "co 0 0 1 0 \"x", "cp 0 0 1 0 \"x",
      "ct 0 0 1 0 \"x", "ck 0 0 1 0 \"x", "cz 0 0 1 0 \"x", "c2 0 0 1 0 \"x"}},
    {"TextWithoutDirection", [](TJGdata& g) { g.S_Text(0, 1, 2, 0, 0, u"abc"); }, {}},
    {"TextWithTinyDirection", [](TJGdata& g) { g.S_Text(0, 1, 2, 1e-10, -1e-10, u"abc"); }, {}},
    {"TextUpwards", [](TJGdata& g) { g.S_Text(0, 1, 2, 0, 1, u"abc"); }, {"ch 1 2 0 1 \"abc"}},
    {"TextOfBlanks", [](TJGdata& g) { g.S_Text(0, 1, 2, 3, 4, u"\u3000 \u3000 "); }, {}},
    {"TextOfControlCharacters", [](TJGdata& g) { g.S_Text(0, 1, 2, 3, 4, u"\t\r\n"); }, {}},
    {"EmptyText", [](TJGdata& g) { g.S_Text(0, 1, 2, 3, 4, u""); }, {}},
    {"TextKeepsItsBlanks", [](TJGdata& g) { g.S_Text(0, 1, 2, 3, 4, u" a"); }, {"ch 1 2 3 4 \" a"}},
    {"TextKeepsQuotesAndTrailingBlanks",
     [](TJGdata& g) { g.S_Text(0, 1, 2, 3, 4, u"say \"hi\"  "); },
     {"ch 1 2 3 4 \"say \"hi\"  "}},
    {"TextJapanese",
     [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"寸法　線"); },
     {"ch 0 0 1 0 \"寸法　線"}},
    {"TextWithLineBreakQueuedAsOneLine",
     [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"a\r\nb"); },
     {"ch 0 0 1 0 \"a\r\nb"}},

    {"DimensionMeasuredText",
     [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 2, 3, 0, u""); },
     {"msg", "0 0 3 4", "cs 1 2 3 0 \"5"}},
    {"DimensionMeasuredTextRounded",
     [](TJGdata& g) { g.S_Dim(0, 0, 1, 1, 0, 0, 1, 1, u""); },
     {"msg", "0 0 1 1", "cs 0 0 1 1 \"1.4142135624"}},
    {"DimensionBlankTextMeasured",
     [](TJGdata& g) { g.S_Dim(0, 0, 1, 1, 0, 0, 1, 1, u"  "); },
     {"msg", "0 0 1 1", "cs 0 0 1 1 \"1.4142135624"}},
    {"DimensionOwnText",
     [](TJGdata& g) { g.S_Dim(0, 0, 1, 1, 0, 0, 0, 1, u" R 12.5"); },
     {"msg", "0 0 1 1", "cs 0 0 0 1 \" R 12.5"}},
    {"DimensionTextWithoutDirection",
     [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 2, 0, 0, u"5"); },
     {}},
    {"DimensionLineOfOnePoint", [](TJGdata& g) { g.S_Dim(2, 2, 2, 2, 1, 2, 1, 0, u"5"); }, {}},

    {"SolidTwoPoints", [](TJGdata& g) { g.S_Solid2(0, 0, 1, 1); }, {"sl 0 0 1 1"}},
    {"SolidTwoPointsCoinciding", [](TJGdata& g) { g.S_Solid2(1, 1, 1, 1 + 1e-11); }, {}},
    {"SolidThreePoints", [](TJGdata& g) { g.S_Solid3(0, 0, 1, 0, 0, 1); }, {"sl 0 0 1 0 0 1"}},
    {"SolidThreePointsFirstTwoCoincide", [](TJGdata& g) { g.S_Solid3(0, 0, 0, 0, 0, 1); }, {}},
    {"SolidThreePointsOuterCoincide", [](TJGdata& g) { g.S_Solid3(0, 0, 1, 0, 0, 0); }, {}},
    {"SolidThreePointsLastTwoCoincide", [](TJGdata& g) { g.S_Solid3(0, 0, 1, 0, 1, 0); }, {}},
    {"SolidFourPoints",
     [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); },
     {"sl 0 0 1 0 1 1 0 1"}},
    {"SolidFourFirstEqualsSecond",
     [](TJGdata& g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1); },
     {"sl 0 0 1 1 0 1"}},
    {"SolidFourFirstEqualsThird", [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
    {"SolidFourFirstEqualsFourth",
     [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
     {"sl 0 0 1 0 1 1"}},
    {"SolidFourSecondEqualsThird",
     [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
     {"sl 0 0 1 0 0 1"}},
    {"SolidFourSecondEqualsFourth", [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, {}},
    {"SolidFourThirdEqualsFourth",
     [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
     {"sl 0 0 1 0 1 1"}},
    {"SolidFourAllEqual", [](TJGdata& g) { g.S_Solid4(2, 2, 2, 2, 2, 2, 2, 2); }, {}},
    {"SolidFourTwoPairs", [](TJGdata& g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, {}},

    {"SolidCircle",
     [](TJGdata& g) { g.S_SolidC(0, 0, 5, 1, 0, 0, 360, 0); },
     {"sc 0 0 5 1 0 0 360 0"}},
    {"SolidCircleCodes",
     [](TJGdata& g) {
       // Ten codes go in and four lines come out: 100, 5, 0 and -1 are accepted, and the six after
       // them must add nothing.
       for (int cod : {100, 5, 0, -1, 1, 2, 4, 6, 99, -2}) g.S_SolidC(0, 0, 5, 1, 0, 0, 360, cod);
     },
     {"sc 0 0 5 1 0 0 360 100", "sc 0 0 5 1 0 0 360 5", "sc 0 0 5 1 0 0 360 0",
      "sc 0 0 5 1 0 0 360 -1"}},
    {"SolidCircleZeroRadius", [](TJGdata& g) { g.S_SolidC(0, 0, 0, 1, 0, 0, 360, 0); }, {}},
    {"SolidCircleZeroFlatness", [](TJGdata& g) { g.S_SolidC(0, 0, 5, 0, 0, 0, 360, 0); }, {}},
    {"SolidSectorCodes",
     [](TJGdata& g) {
       // The accepted set is narrower than for S_SolidC: 5 and -1 pass there but queue nothing
       // here, leaving only 100 and 0.
       for (int cod : {100, 0, 5, -1, 1}) g.S_SolidD(1, 2, 3, -1, 0.5, 10, 80, cod);
     },
     {"se 1 2 3 -1 0.5 10 80 100", "se 1 2 3 -1 0.5 10 80 0"}},
    {"SolidSectorZeroFlatness", [](TJGdata& g) { g.S_SolidD(1, 2, 3, 0, 0.5, 10, 80, 0); }, {}},
    {"SolidRing",
     [](TJGdata& g) { g.S_SolidO(0, 0, 1, 1, 0, 0, 360, 0.5); },
     {"so 0 0 1 1 0 0 360 0.5"}},
    {"SolidRingInnerEqualsOuter", [](TJGdata& g) { g.S_SolidO(0, 0, 1, 1, 0, 0, 360, 1); }, {}},
    {"SolidRingInnerBeyondOuter", [](TJGdata& g) { g.S_SolidO(0, 0, 1, 1, 0, 0, 360, 2); }, {}},
    {"SolidRingInnerWithinTolerance",
     [](TJGdata& g) { g.S_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 1e-11); },
     {}},
    {"SolidRingNoInner", [](TJGdata& g) { g.S_SolidO(0, 0, 1, 1, 0, 0, 360, 0); }, {}},
    {"SolidRingZeroFlatness", [](TJGdata& g) { g.S_SolidO(0, 0, 1, 0, 0, 0, 360, 0.5); }, {}},
    {"SolidRingSector",
     [](TJGdata& g) { g.S_SolidG(0, 0, 1, 1, 0, 0, 90, 0.5); },
     {"sg 0 0 1 1 0 0 90 0.5"}},
    {"SolidRingSectorInnerEqualsOuter",
     [](TJGdata& g) { g.S_SolidG(0, 0, 1, 1, 0, 0, 90, 1); },
     {}},
    {"SolidRingSectorZeroRadius", [](TJGdata& g) { g.S_SolidG(0, 0, 0, 1, 0, 0, 90, 0); }, {}},

    {"PolylineBrackets",
     [](TJGdata& g) {
       // The brackets are queued directly, even with no segment between them, whereas S_PLine on
       // an empty buffer queues nothing.
       g.S_PLineStart();
       g.S_PLineEnd();
     },
     {"pl", "#"}},
    {"PolylineOfTwoSegments",
     [](TJGdata& g) {
       // S_PLineSet only stores the segment; nothing reaches the queue until S_PLine writes the
       // buffer.
       g.S_PLineSet(0, 0, 1, 0);
       g.S_PLineSet(1, 0, 1, 1);
       g.S_PLine();
     },
     {"pl", "0 0 1 0", "1 0 1 1", "#"}},
    {"PolylineWithDegenerateSegment",
     [](TJGdata& g) {
       g.S_PLineSet(0, 0, 1, 0);
       // This zero-length segment still counts towards the two that call for brackets, but its own
       // line is dropped on writing. The result is a bracketed polyline holding one line, unlike
       // the next row, where a single stored segment comes out bare.
       g.S_PLineSet(1, 0, 1, 0);
       g.S_PLine();
     },
     {"pl", "0 0 1 0", "#"}},
    {"PolylineOfOneSegmentIsALine",
     [](TJGdata& g) {
       g.S_PLineSet(0, 0, 1, 0);
       g.S_PLine();
     },
     {"0 0 1 0"}},
    {"EmptyPolyline", [](TJGdata& g) { g.S_PLine(); }, {}},
    {"PolylineTwiceWithoutReset",
     [](TJGdata& g) {
       g.S_PLineSet(0, 0, 1, 0);
       g.S_PLineSet(1, 0, 2, 0);
       g.S_PLine();
       // Writing does not consume the buffer, so the second call repeats the whole polyline. A
       // caller starting a new one has to call S_PLineReset first.
       g.S_PLine();
     },
     {"pl", "0 0 1 0", "1 0 2 0", "#", "pl", "0 0 1 0", "1 0 2 0", "#"}},
    {"PolylineAfterReset",
     [](TJGdata& g) {
       g.S_PLineSet(0, 0, 1, 0);
       // Drops the stored segment before it is written, so the S_PLine that follows queues
       // nothing. The later segment is then alone in the buffer and comes out as a plain line; had
       // the first survived, the two would be bracketed together.
       g.S_PLineReset();
       g.S_PLine();
       g.S_PLineSet(5, 5, 6, 6);
       g.S_PLine();
     },
     {"5 5 6 6"}},
};

class EntCmdTable : public ::testing::TestWithParam<EntCase> {};

// Each row starts from a newly constructed object on which S_Init is not called, so rows can't
// influence one another and the segment buffer starts empty.
TEST_P(EntCmdTable, QueuesExactly) {
  TJGdata g;
  GetParam().run(g);
  EXPECT_EQ(Lines(g), GetParam().expected);
}

// The generator names tests after their rows instead of by index, so a failure reads like
// Commands/EntCmdTable.QueuesExactly/ArcZeroRadius and inserting a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(Commands, EntCmdTable, ::testing::ValuesIn(kEntCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(EntCmd, EntityCommandsWriteNoAttributeLines) {
  TJGdata g;
  // Makes the next attribute command write its line whatever the current value is. It queues
  // nothing itself, as the expected list begins with the line entity.
  g.S_Init();
  g.S_Line(0, 0, 1, 1);
  g.S_Circle(0, 0, 1);
  g.S_Col(1, 0);  // still forced: the entity commands did not touch the state
  EXPECT_EQ(Lines(g), (LineList{"0 0 1 1", "ci 0 0 1", "lc1"}));
}

// Checks the counter t_PLineN and the vector t_PLine together, because both describe the same
// buffer and must stay in step.
TEST(EntCmd, SegmentBufferCountsAndEmpties) {
  TJGdata g;
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineSet(1, 0, 2, 0);
  ASSERT_EQ(g.t_PLineN, 2);
  // Asserted rather than expected, since the checks below index element 1 and would read out of
  // bounds if the vector were shorter.
  ASSERT_EQ(g.t_PLine.size(), 2u);
  EXPECT_EQ(g.t_PLine[1].x1, 1.0);
  EXPECT_EQ(g.t_PLine[1].x2, 2.0);
  g.S_PLine();
  EXPECT_EQ(g.t_PLineN, 2);  // writing leaves the buffer as it was
  g.S_PLineReset();
  EXPECT_EQ(g.t_PLineN, 0);
  EXPECT_TRUE(g.t_PLine.empty());
}

}  // namespace
