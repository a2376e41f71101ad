/*
 * Checks which lines the S_ attribute commands of the writer queue, and which state they leave
 * behind. Most commands compare the normalised value with the one stored last and queue a line if
 * it differs or if the attribute's force flag is set; writing clears that flag. S_Init sets the
 * flags and start values, so it has to run before the commands. The table rows run on a fresh
 * object and compare the whole queue, while the single tests after them look at the fields through
 * an inspector or call the number mappings directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/Inspector.h"
#include "transfer/JwwGaibu.h"
#include "transfer/WriterTestSupport.h"

using writertest::LineList;
using writertest::Lines;

namespace {

// This must be the same text S_Init stores as its start font, because the reset test compares the
// two.
const std::u16string kStartFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The expected lines are the whole queue in order, so a surplus line fails the row
// too.
struct AttrCase {
  const char* name;
  std::function<void(TJGdata&)> run;  // runs right after S_Init
  LineList expected;
};

const AttrCase kAttrCases[] = {
    {"ForcedFirstColourThenUnchanged",
     [](TJGdata& g) {
       // Colour 1 is already the start value, so only the force flag makes the first call write;
       // the second finds neither a flag nor a change.
       g.S_Col(1, 0);
       g.S_Col(1, 0);
     },
     {"lc1"}},
    {"EveryAttributeWritesAtFirstCallWithStartValues",
     [](TJGdata& g) {
       g.WidF = true;
       g.S_LGrp(0);
       g.S_Lay(0);
       g.S_Col(1, 0);
       g.S_Ltp(1, 0);
       g.S_Wid(0);
       g.S_Mjs(1, 2, 2, 0, 1, 0);
       g.S_Mbs(0);
       g.S_Font(kStartFont);
       g.S_PCol(1, 0);
       g.S_SCol(0);
     },
     {"lg0", "ly0", "lc1", "lt1", "lw0", "cn1", "cc0", "cn\"$<ＭＳ ゴシック>", "pn1", "lc10 0"}},
    {"SecondCallsWithSameValuesWriteNothing",
     [](TJGdata& g) {
       g.WidF = true;
       // S_SCol is left out of this loop because it shares the current colour with S_Col.
       // Alternating the two would write both again in each round.
       for (int k = 0; k < 2; ++k) {
         g.S_LGrp(2);
         g.S_Lay(3);
         g.S_Col(4, 0);
         g.S_Ltp(5, 0);
         g.S_Wid(6);
         g.S_Mjs(7, 1, 1, 1, 1, 0);
         g.S_Mbs(8);
         g.S_Font(u"<F>");
         g.S_PCol(9, 0);
       }
     },
     {"lg2", "ly3", "lc4", "lt5", "lw6", "cn7", "cc8", "cn\"$<F>", "pn9"}},
    {"LayerGroupForcesTheNextLayer",
     [](TJGdata& g) {
       // A written group line forces the layer line after it, which is why ly0 comes out although
       // 0 is the start value. The repeated group 3 writes nothing and forces nothing; group 4
       // brings ly0 once more.
       g.S_LGrp(3);
       g.S_Lay(0);
       g.S_LGrp(3);
       g.S_Lay(0);
       g.S_LGrp(4);
       g.S_Lay(0);
     },
     {"lg3", "ly0", "lg4", "ly0"}},
    {"LayerAloneDoesNotRepeat",
     [](TJGdata& g) {
       g.S_Lay(5);
       g.S_Lay(5);
       g.S_Lay(6);
     },
     {"ly5", "ly6"}},
    {"HexadecimalLayerGroupAndLayer",
     [](TJGdata& g) {
       // Numbers are written in upper case without padding, and a negative one as its 32-bit
       // pattern, so -1 becomes FFFFFFFF.
       g.S_LGrp(10);
       g.S_Lay(15);
       g.S_LGrp(255);
       g.S_LGrp(-1);
       g.S_Lay(16);
     },
     {"lgA", "lyF", "lgFF", "lgFFFFFFFF", "ly10"}},
    {"WidthWithoutWidthLinesInTheFile",
     [](TJGdata& g) {
       g.WidF = false;
       g.S_Wid(50);
       g.S_Wid(-1);
       g.S_Wid(0);
     },
     {}},
    {"WidthNormalisation",
     [](TJGdata& g) {
       g.WidF = true;
       g.CurWid = 7;
       // In order: -1 takes the host's 7, -2 becomes 0, 30000 is still allowed and 30001 becomes
       // 0. The plain 0 after it is no change, and -1 goes back to 7.
       g.S_Wid(-1);
       g.S_Wid(-2);
       g.S_Wid(30000);
       g.S_Wid(30001);
       g.S_Wid(0);
       g.S_Wid(-1);
     },
     {"lw7", "lw0", "lw30000", "lw0", "lw7"}},
    {"FirstWidthAfterInit",
     [](TJGdata& g) {
       g.WidF = true;
       g.S_Wid(50);
     },
     {"lw50"}},
    {"TextCodeNormalisation",
     [](TJGdata& g) {
       // Codes outside 0 to 8 become 0 before the comparison, so the 0 after -1 adds no line.
       g.S_Mbs(9);
       g.S_Mbs(3);
       g.S_Mbs(-1);
       g.S_Mbs(0);
       g.S_Mbs(8);
     },
     {"cc0", "cc3", "cc0", "cc8"}},
    {"PresetTextKindIgnoresSizes",
     [](TJGdata& g) {
       // For a preset kind only the kind is compared, so different sizes and colours in the second
       // call write nothing.
       g.S_Mjs(3, 1, 1, 0, 1, 0);
       g.S_Mjs(3, 5, 5, 5, 5, 0);
     },
     {"cn3"}},
    {"FreeTextSizeComparesSizesAndColour",
     [](TJGdata& g) {
       // Each call after the second changes one value, so each of the four is shown to cause a new
       // line by itself.
       g.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
       g.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
       g.S_Mjs(0, 2.5, 2.5, 0, 2, 0);
       g.S_Mjs(0, 2.5, 2.5, 0.25, 2, 0);
       g.S_Mjs(0, 3, 2.5, 0.25, 2, 0);
       g.S_Mjs(0, 3, 4, 0.25, 2, 0);
     },
     {"cn0 2.5 2.5 0 1", "cn0 2.5 2.5 0 2", "cn0 2.5 2.5 0.25 2", "cn0 3 2.5 0.25 2",
      "cn0 3 4 0.25 2"}},
    {"FreeSizeAfterPresetAndBack",
     [](TJGdata& g) {
       g.S_Mjs(0, 2, 2, 0, 1, 0);  // equal to the start sizes, forced once
       g.S_Mjs(2, 0, 0, 0, 0, 0);
       g.S_Mjs(0, 2, 2, 0, 1, 0);  // the kind changed back
     },
     {"cn0 2 2 0 1", "cn2", "cn0 2 2 0 1"}},
    {"TextKindOutOfRangeTakesTheHostsFreeSize",
     [](TJGdata& g) {
       g.CurMjs = 0;
       g.CurMjsW = 4;
       g.CurMjsH = 5;
       g.CurMjsD = 0.5;
       g.CurMjsC = 6;
       // Both invalid kinds end at the host's kind 0 and its sizes. The comparison is made after
       // that replacement, so the third call, which spells out the same values, is no change
       // either.
       g.S_Mjs(11, 9, 9, 9, 9, 0);
       g.S_Mjs(-1, 1, 1, 1, 1, 0);
       g.S_Mjs(0, 4, 5, 0.5, 6, 0);
     },
     {"cn0 4 5 0.5 6"}},
    {"TextKindOutOfRangeTakesTheHostsPreset",
     [](TJGdata& g) {
       g.CurMjs = 4;
       // Kind 11 turns into the host's preset 4, so asking for 4 directly afterwards is already
       // satisfied.
       g.S_Mjs(11, 9, 9, 9, 9, 0);
       g.S_Mjs(4, 1, 1, 1, 1, 0);
     },
     {"cn4"}},
    {"TextColourThroughTheColourMapping",
     [](TJGdata& g) { g.S_Mjs(0, 1, 1, 0, 10, 1); },
     {"cn0 1 1 0 101"}},
    {"FontFallsBackToTheHostsFont",
     [](TJGdata& g) {
       g.CurFont = u"<Arial>";
       g.S_Font(u"");
       g.S_Font(u"<>");
       // Fonts are compared with regard to case, so <arial> counts as a change from <Arial>.
       g.S_Font(u"<arial>");
       g.S_Font(u"<Mincho Pro>");
     },
     {"cn\"$<Arial>", "cn\"$<arial>", "cn\"$<Mincho Pro>"}},
    {"EmptyFontWithoutHostFont",
     [](TJGdata& g) {
       g.S_Font(u"<>");
       g.S_Font(u"");
     },
     {"cn\"$"}},
    {"SolidColourNormalisationAndRepeat",
     [](TJGdata& g) {
       g.S_SCol(-5);
       g.S_SCol(255);
       g.S_SCol(255);
       g.S_SCol(16777215);
       g.S_SCol(16777216);
     },
     {"lc10 0", "lc10 255", "lc10 16777215", "lc10 0"}},
    {"ColourBetweenSolidColoursForcesTheSolidColourAgain",
     [](TJGdata& g) {
       // S_SCol leaves 10 as the current colour. S_Col(5, 0) changes it, so the same solid colour
       // has to be written again, and the final S_Col(10, 0) is silent because the colour is 10
       // already.
       g.S_SCol(255);
       g.S_Col(5, 0);
       g.S_SCol(255);
       g.S_Col(10, 0);
     },
     {"lc10 255", "lc5", "lc10 255"}},
    {"PlainColourTenClearsTheSolidColourForce",
     [](TJGdata& g) {
       // The plain lc10 line also settles the solid colour force. S_SCol(0) then matches both the
       // colour 10 and the start value 0 and writes nothing, unlike 7.
       g.S_Col(10, 0);
       g.S_SCol(0);
       g.S_SCol(7);
     },
     {"lc10", "lc10 7"}},
    {"SolidColourFromComponents",
     [](TJGdata& g) {
       // Bad components count as 0 one by one: 0, -1, 255 leaves 255 * 65536 = 16711680.
       g.S_SColRGB(1, 2, 3);
       g.S_SColRGB(256, 0, 0);
       g.S_SColRGB(0, -1, 255);
     },
     {"lc10 197121", "lc10 0", "lc10 16711680"}},
    {"ColourAndLineTypeMappings",
     [](TJGdata& g) {
       g.CurCol = 3;
       g.CurLtp = 4;
       g.S_Col(0, 1);
       g.S_Col(10, 1);
       g.S_Col(10, 2);
       g.S_Ltp(-3, 1);
       g.S_Ltp(10, 1);
       g.S_Ltp(19, 1);
     },
     {"lc3", "lc101", "lc10", "lt4", "lt11", "lt31"}},
    {"NegativeValuesPassUnchecked",
     [](TJGdata& g) {
       g.S_Col(-2, 0);
       g.S_Ltp(-7, 0);
       g.S_PCol(-3, 0);
     },
     {"lc-2", "lt-7", "pn-3"}},
    {"PointColour",
     [](TJGdata& g) {
       g.S_PCol(5, 0);
       g.S_PCol(5, 0);
       g.S_PCol(265, 1);
     },
     {"pn5", "pn356"}},
    {"FlagLinesFromBits",
     [](TJGdata& g) {
       // Bits 1, 2, 4, 8 and 16 stand for z1 to z5. With 16 set the z4 line is dropped, so 24
       // gives z5 alone and 31 gives z1, z2, z3 and z5; 0 and 32 give no line.
       g.S_Attr(8);
       g.S_Attr(24);
       g.S_Attr(31);
       g.S_Attr(0);
       g.S_Attr(32);
       g.S_Attr(8);
     },
     {"z4", "z5", "z1", "z2", "z3", "z5", "z4"}},
    {"FlagLinesFromFiveValues",
     [](TJGdata& g) {
       // Anything but zero counts as set, including 7 and -1, and the fifth value suppresses the
       // fourth just as the bits do.
       g.S_Attr(false, true, false, true, true);
       g.S_Attr(0, 0, 7, 1, 0);
       g.S_Attr(-1, 0, 0, 0, 0);
     },
     {"z2", "z5", "z3", "z4", "z1"}},
    {"AreaIsWrittenEveryTime",
     [](TJGdata& g) {
       g.AreaX1 = 1.5;
       g.AreaY1 = -2;
       g.AreaX2 = 100;
       g.AreaY2 = 1e20;
       g.S_Area();
       g.S_Area();
     },
     {"hn 1.5 -2 100 1E20", "hn 1.5 -2 100 1E20"}},
};

class AttrCmdTable : public ::testing::TestWithParam<AttrCase> {};

TEST_P(AttrCmdTable, QueuesExactly) {
  TJGdata g;
  g.S_Init();
  GetParam().run(g);
  EXPECT_EQ(Lines(g), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, AttrCmdTable, ::testing::ValuesIn(kAttrCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AttrCmd, InitRestoresTheStartStateWithoutQueueing) {
  TJGdata g;
  TJGdataInspector in(g);
  g.S_Init();
  g.WidF = true;
  g.S_LGrp(5);
  g.S_Col(7, 0);
  g.S_Wid(20);
  g.S_Mjs(0, 9, 9, 9, 9, 0);
  g.S_Font(u"<X>");
  g.S_SCol(99);
  // These fields get values unlike their defaults, so it shows if S_Init touches them.
  in.IPNo() = 4;
  in.Attr() = 3;
  in.CrvNo() = 6;
  in.CrvFl() = true;
  in.DimFl() = true;
  const int queued = g.t_MemN;

  g.S_Init();
  EXPECT_EQ(g.t_MemN, queued);
  EXPECT_TRUE(in.FlgLGrp() && in.FlgLay() && in.FlgCol() && in.FlgLtp() && in.FlgWid() &&
              in.FlgMjs() && in.FlgMbs() && in.FlgFont() && in.FlgPCol() && in.FlgSCol());
  EXPECT_EQ(in.LGrp(), 0);
  EXPECT_EQ(in.Lay(), 0);
  EXPECT_EQ(in.Col(), 1);
  EXPECT_EQ(in.Ltp(), 1);
  EXPECT_EQ(in.Wid(), 0);
  EXPECT_EQ(in.Mjs(), 1);
  EXPECT_EQ(in.MjsW(), 2.0);
  EXPECT_EQ(in.MjsH(), 2.0);
  EXPECT_EQ(in.MjsD(), 0.0);
  EXPECT_EQ(in.MjsC(), 1);
  EXPECT_EQ(in.Mbs(), 0);
  EXPECT_EQ(in.Font(), kStartFont);
  EXPECT_EQ(in.PtCol(), 1);
  EXPECT_EQ(in.SlCol(), 0);
  // The reading state is not the writer's.
  EXPECT_EQ(in.IPNo(), 4);
  EXPECT_EQ(in.Attr(), 3);
  EXPECT_EQ(in.CrvNo(), 6);
  EXPECT_TRUE(in.CrvFl());
  EXPECT_TRUE(in.DimFl());
}

// A call that writes nothing must also leave the flag and the stored width, or a first width after
// WidF is switched on could be taken as already written.
TEST(AttrCmd, WidthWithoutWidthLinesLeavesItsForceFlag) {
  TJGdata g;
  TJGdataInspector in(g);
  g.S_Init();
  g.S_Wid(50);
  EXPECT_TRUE(in.FlgWid());
  EXPECT_EQ(in.Wid(), 0);
}

TEST(AttrCmd, RepeatedLayerGroupLeavesTheLayerForceAlone) {
  TJGdata g;
  TJGdataInspector in(g);
  g.S_Init();
  g.S_LGrp(3);
  g.S_Lay(0);
  ASSERT_FALSE(in.FlgLay());
  g.S_LGrp(3);
  EXPECT_FALSE(in.FlgLay());
}

// StopJwwGaibu drops the queued lines but not the remembered attributes. Colour 5 is thus not
// queued again even though its line is gone; only S_Init would force it.
TEST(AttrCmd, StateSurvivesStopAndSave) {
  TJGdata g;
  g.S_Init();
  g.S_Col(5, 0);
  g.StopJwwGaibu();
  g.S_Col(5, 0);  // the discarded line still counts as written
  g.S_Col(6, 0);
  EXPECT_EQ(Lines(g), (LineList{"lc6"}));
}

struct ConvCase {
  int in;
  int out;
};

// From 10 on 91 is added without a range check, so the largest int wraps around to -2147483558.
TEST(AttrCmd, ColourNumberMapping) {
  TJGdata g;
  g.CurCol = 42;
  TJGdataInspector in(g);
  const ConvCase cases[] = {{-5, 42},  {0, 42},    {1, 1},     {9, 9},
                            {10, 101}, {265, 356}, {266, 357}, {2147483647, -2147483558}};
  for (const auto& c : cases) EXPECT_EQ(in.ConvColNo(c.in), c.out) << c.in;
}

// The offset changes from 1 to 12 at 19: 18 becomes 19, but 19 becomes 31 and 100 becomes 112.
TEST(AttrCmd, LineTypeNumberMapping) {
  TJGdata g;
  g.CurLtp = 6;
  TJGdataInspector in(g);
  const ConvCase cases[] = {{-1, 6},  {0, 6},   {1, 1},   {9, 9},
                            {10, 11}, {18, 19}, {19, 31}, {100, 112}};
  for (const auto& c : cases) EXPECT_EQ(in.ConvLtpNo(c.in), c.out) << c.in;
}

}  // namespace
