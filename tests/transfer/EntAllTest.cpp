/*
 * Fills small documents with the builders, runs the writing walks S_EntAll and S_EntAllp over them
 * and compares the queued lines with lists written by hand or worked out by a slower method. An
 * attribute line is queued only when its value differs from the last one sent, so an expected list
 * depends on what went before it, back to S_Init. The plain walk keeps the order list's order;
 * S_EntAllp holds back lines with a positive polyline number for a second pass and brackets them.
 * Both close with the host's layer group and layer, and a stop discards what was queued.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "transfer/DocBuilder.h"
#include "transfer/JwwGaibu.h"
#include "transfer/WriterTestSupport.h"

using namespace writertest;

namespace {

// The document's stop test records when it was asked; `stop` decides, by
// the number of lines queued, when it says stop.
class EntAll : public ::testing::Test {
 protected:
  void SetUp() override {
    g.StopTest = [this] {
      // Recorded before `stop` is asked, so the test that ends a walk is in the list too. With no
      // `stop` set the answer is false and the walk runs to its end.
      queuedAtTest.push_back(g.t_MemN);
      return stop ? stop(g.t_MemN) : false;
    };
    g.S_Init();
  }

  TJGdata g;
  std::vector<int> queuedAtTest;  // lines queued when each test was made
  std::function<bool(int)> stop;
};

// ---- Small documents written in full ----

TEST_F(EntAll, TwoLinesOfDifferentColour) {
  // Turns the lw lines on; the width 35 of both lines then comes out once.
  g.WidF = true;
  AddLine(g, Att(0, 2, 105, 1, 35), 0, 0, 10, 5);
  AddLine(g, Att(0, 2, 106, 1, 35), 10, 5, 20, 5);
  // Seven times -1 keeps the entities' own attributes. The second line differs in colour alone, so
  // lc106 is all that precedes it. At the end the host's layer 0 replaces layer 2, while group 0
  // is in force already and is not repeated.
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly2", "lc105", "lt1", "lw35", "0 0 10 5", "lc106",
                                "10 5 20 5", "ly0"}));
}

// The circle stands between the two lines of polyline 1, so the two walks have to give different
// orders.
void PolylineAroundCircle(TJGdata& g) {
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 10, 0, 1);
  AddCircle(g, Att(0, 0, 1, 1, 0), 5, 5, 2);
  AddLine(g, Att(0, 0, 1, 1, 0), 10, 0, 10, 10, 1);
}

TEST_F(EntAll, PolylineGroupedAfterTheOtherEntities) {
  PolylineAroundCircle(g);
  // The first pass writes the circle and passes over the numbered lines; the second brings them
  // together between pl and #.
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "ci 5 5 2", "pl", "0 0 10 0",
                                "10 0 10 10", "#"}));
}

TEST_F(EntAll, PolylineInOrderWithoutBracketsInThePlainWalk) {
  PolylineAroundCircle(g);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "0 0 10 0", "ci 5 5 2", "10 0 10 10"}));
}

// ---- Every kind and the override parameters ----

const std::u16string kFont = u"<F>";

// One entity of every kind, in layer group 1, layer 2; width lines on.
void EveryKind(TJGdata& g) {
  g.WidF = true;
  AddLine(g, Att(1, 2, 3, 2, 10), 0, 0, 1, 0);
  AddCircle(g, Att(1, 2, 3, 2, 10), 0, 0, 1);
  AddArc(g, Att(1, 2, 4, 3, 20), 0, 0, 2, 0, 90, 1, 0);
  // Text kind 3 is a preset, so cn3 goes out without sizes or colour.
  AddText(g, Att(1, 2, 2, 1, 0), 0, 3, 3, 3, 0, 1, kFont, 0, 0, 1, 0, u"abc");
  AddPoint(g, Att(1, 2, 5, 1, 10), 1, 1);
  AddMark(g, Att(1, 2, 5, 1, 10), 2, 2, 2, 0, 1);
  // The dimension's own colour, line type and width (9, 9, 99) do not show up in the output; those
  // of its line part (6, 1, 15) do.
  TJwwEntDim& d = AddDim(g, Att(1, 2, 9, 9, 99), Att(1, 2, 6, 1, 15), 0, 0, 3, 4);
  // A blank text makes the walk write the measured length: from (0, 0) to (3, 4) that is 5.
  FillText(d.txt, 2, 0, 2.5, 2.5, 0, 0, kFont, 0, 0, 1, 0, u"");
  // FillText does not touch the attributes, so the colour that ends the line cn0 2.5 2.5 0 7 has
  // to be set here.
  d.txt.att.Col = 7;
  AddBlock(g, Att(1, 2, 3, 1, 10), 5, 5, u"B");
  AddSolid2(g, Att(1, 2, 10, 1, 10), 255, 0, 0, 1, 1);
  AddSolid3(g, Att(1, 2, 10, 1, 10), 255, 0, 0, 1, 0, 0, 1);
  AddSolid4(g, Att(1, 2, 8, 1, 10), 0, 0, 0, 1, 0, 1, 1, 0, 1);
  AddSolidC(g, kEntSldC, Att(1, 2, 10, 1, 10), 65280, 0, 0, 5, 1, 0, 0, 360, 0);
  AddSolidC(g, kEntSldE, Att(1, 2, 10, 1, 30), 65280, 0, 0, 5, 1, 0, 0, 90, 100);
  AddSolidD(g, kEntSldO, Att(1, 2, 10, 1, 10), 65280, 0, 0, 1, 1, 0, 0, 360, 0.5);
  AddSolidD(g, kEntSldG, Att(1, 2, 10, 1, 10), 65280, 0, 0, 1, 1, 0, 0, 90, 0.5);
}

TEST_F(EntAll, EveryKindWithItsOwnAttributes) {
  EveryKind(g);
  // Points and marks send their colour as pn and no line type, so lt3 stays in force until the
  // dimension brings lt1. Of the solids, the two-point and se ones send a width: after lw30 the so
  // solid of width 10 adds no lw line.
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg1",
                                "ly2",
                                "lc3",
                                "lt2",
                                "lw10",
                                "0 0 1 0",   // line
                                "ci 0 0 1",  // circle
                                "lc4",
                                "lt3",
                                "lw20",
                                "ci 0 0 2 0 90 1 0",  // arc
                                "cn3",
                                "cc1",
                                "cn\"$<F>",
                                "ch 0 0 1 0 \"abc",  // text
                                "pn5",
                                "lw10",
                                "pt 1 1",        // point
                                "pt 2 2 2 0 1",  // mark
                                "lc6",
                                "lt1",
                                "lw15",
                                "cn0 2.5 2.5 0 7",
                                "cc0",  // dimension
                                "msg",
                                "0 0 3 4",
                                "cs 0 0 1 0 \"5",  //
                                "lc10 255",
                                "lw10",
                                "sl 0 0 1 1",      // solid 2
                                "sl 0 0 1 0 0 1",  // solid 3
                                "lc8",
                                "sl 0 0 1 0 1 1 0 1",  // solid 4
                                "lc10 65280",
                                "sc 0 0 5 1 0 0 360 0",  // sc
                                "lw30",
                                "se 0 0 5 1 0 0 90 100",  // se
                                "so 0 0 1 1 0 0 360 0.5",
                                "sg 0 0 1 1 0 0 90 0.5",  // so, sg
                                "lg0",
                                "ly0"}));
}

TEST_F(EntAll, LayerOverridesOutsideTheRangeKeepTheEntitysOwn) {
  EveryKind(g);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  const LineList own = Lines(g);
  // The pairs put a value above the range and one below it into both positions, group and layer.
  for (auto [a1, a2] : {std::pair{16, -5}, std::pair{-5, 16}, std::pair{100, -100}}) {
    TJGdata h;
    EveryKind(h);
    h.S_Init();
    h.S_EntAll(a1, a2, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(Lines(h), own) << a1 << " " << a2;
  }
}

// A line, a point, a text, a coloured two-point solid and a dimension.
void Mixed(TJGdata& g) {
  g.WidF = true;
  AddLine(g, Att(1, 2, 3, 2, 10), 0, 0, 1, 0);
  AddPoint(g, Att(1, 2, 5, 1, 10), 1, 1);
  AddText(g, Att(1, 2, 2, 1, 0), 0, 3, 3, 3, 0, 1, kFont, 0, 0, 1, 0, u"abc");
  AddSolid2(g, Att(1, 2, 10, 1, 10), 255, 0, 0, 1, 1);
  TJwwEntDim& d = AddDim(g, Att(1, 2, 9, 9, 99), Att(1, 2, 6, 1, 15), 0, 0, 3, 4);
  // A text of its own, so D is written where EveryKind gets the measured length.
  FillText(d.txt, 2, 0, 2.5, 2.5, 0, 0, kFont, 0, 0, 1, 0, u"D");
  d.txt.att.Col = 7;
}

// The lines of Mixed as written with every entity's own attributes.
const LineList kOwnLines = {"lg1",      "ly2",
                            "lc3",      "lt2",
                            "lw10",     "0 0 1 0",
                            "pn5",      "pt 1 1",
                            "cn3",      "cc1",
                            "cn\"$<F>", "ch 0 0 1 0 \"abc",
                            "lc10 255", "sl 0 0 1 1",
                            "lc6",      "lt1",
                            "lw15",     "cn0 2.5 2.5 0 7",
                            "cc0",      "msg",
                            "0 0 3 4",  "cs 0 0 1 0 \"D",
                            "lg0",      "ly0"};

// What an override makes of a line of kOwnLines.
struct LineChange {
  const char* own;
  // The replacement takes the place of the own line, so a case can change or drop lines but not
  // add any.
  const char* now;  // kNotWritten: the line goes
};
constexpr const char* kNotWritten = nullptr;

// Each case names only the lines that differ from kOwnLines.
struct OverrideCase {
  // Also becomes the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  // The walk's arguments in order: layer group, layer, colour, line type, width, text colour, text
  // code, and the value that goes with solid colour 10. In the first seven, -1 keeps the entity's
  // own.
  int a[8];
  std::vector<LineChange> changes;
};

// An override often removes lines further on, since a value already in force is not sent again:
// width 40 turns lw10 into lw40 and the dimension's lw15 disappears. With colour 10 the line sends
// lc10 without a value, so the solid still needs its lc10 255, and the dimension's line after it
// sends nothing. A text colour needs the free size, so the preset cn3 becomes cn0 with the text's
// sizes 3 3 0 and colour 5.
const OverrideCase kOverrideCases[] = {
    {"OwnAttributes", {-1, -1, -1, -1, -1, -1, -1, 0}, {}},
    {"SolidColourValueUnreadWithoutColourTen", {-1, -1, -1, -1, -1, -1, -1, 77}, {}},
    {"EverythingToLayerZeroOfGroupZero",
     {0, 0, -1, -1, -1, -1, -1, 0},
     {{"lg1", "lg0"}, {"ly2", "ly0"}, {"lg0", kNotWritten}, {"ly0", kNotWritten}}},
    {"ColourMinusTwoIsNoKeepValue",
     {-1, -1, -2, -1, -1, -1, -1, 0},
     {{"lc3", "lc-2"}, {"pn5", "pn-2"}, {"lc10 255", kNotWritten}, {"lc6", kNotWritten}}},
    {"ColourTenWithSolidColour",
     {-1, -1, 10, -1, -1, -1, -1, 255},
     {{"lc3", "lc10"}, {"pn5", "pn10"}, {"lc6", kNotWritten}}},
    {"OneLineType", {-1, -1, -1, 5, -1, -1, -1, 0}, {{"lt2", "lt5"}, {"lt1", kNotWritten}}},
    {"OneWidth", {-1, -1, -1, -1, 40, -1, -1, 0}, {{"lw10", "lw40"}, {"lw15", kNotWritten}}},
    {"WidthOutOfRangeBecomesZero",
     {-1, -1, -1, -1, 40000, -1, -1, 0},
     {{"lw10", "lw0"}, {"lw15", kNotWritten}}},
    {"TextColourSwitchesToTheFreeSize",
     {-1, -1, -1, -1, -1, 5, -1, 0},
     {{"cn3", "cn0 3 3 0 5"}, {"cn0 2.5 2.5 0 7", "cn0 2.5 2.5 0 5"}}},
    {"OneTextCode", {-1, -1, -1, -1, -1, -1, 4, 0}, {{"cc1", "cc4"}, {"cc0", kNotWritten}}},
    {"TextCodeOutOfRangeBecomesZero",
     {-1, -1, -1, -1, -1, -1, 9, 0},
     {{"cc1", "cc0"}, {"cc0", kNotWritten}}},
};

// Goes through kOwnLines in order and applies the change whose `own` has the same text; a line
// without a change is kept as it is.
LineList Expected(const std::vector<LineChange>& changes) {
  LineList lines;
  for (const std::string& own : kOwnLines) {
    const auto c = std::find_if(changes.begin(), changes.end(),
                                [&own](const LineChange& ch) { return own == ch.own; });
    if (c == changes.end()) {
      lines.push_back(own);
    } else if (c->now != kNotWritten) {
      lines.push_back(c->now);
    }
  }
  return lines;
}

class EntAllOverride : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(EntAllOverride, WritesTheChosenAttributes) {
  const int* a = GetParam().a;
  TJGdata g;
  Mixed(g);
  g.S_Init();
  for (const LineChange& c : GetParam().changes) {
    // Expected passes over a change that matches no own line, so a misspelt entry would quietly
    // weaken the case; this stops the test instead.
    ASSERT_NE(std::find(kOwnLines.begin(), kOwnLines.end(), c.own), kOwnLines.end()) << c.own;
  }
  g.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  EXPECT_EQ(Lines(g), Expected(GetParam().changes));
}

INSTANTIATE_TEST_SUITE_P(EntAll, EntAllOverride, ::testing::ValuesIn(kOverrideCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EntAll, PlainSolidTakesItsColourNumber) {
  // Colour 4 is not 10, so the value 255 stored with this solid stays out of the output.
  AddSolid2(g, Att(0, 0, 4, 1, 0), 255, 0, 0, 1, 1);
  AddSolid2(g, Att(0, 0, 10, 1, 0), 255, 0, 0, 2, 2);
  AddSolid2(g, Att(0, 0, 10, 1, 0), 255, 0, 0, 3, 3);
  g.S_EntAll(-1, -1, 7, -1, -1, -1, -1, 0);  // one colour for every solid
  // Makes the next walk send its attributes afresh but keeps the lines already queued, which is
  // why the list below holds the output of both walks.
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g),
            (LineList{"lg0", "ly0", "lc7", "sl 0 0 1 1", "sl 0 0 2 2", "sl 0 0 3 3",
                      // again with their own colours
                      "lg0", "ly0", "lc4", "sl 0 0 1 1", "lc10 255", "sl 0 0 2 2", "sl 0 0 3 3"}));
}

TEST_F(EntAll, BlockInsertionsAndUnknownKindsAreSkipped) {
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 1, 0);
  AddBlock(g, Att(0, 0, 1, 1, 0), 5, 5, u"B");
  // Entries of kinds 0, 16 and -3 have no record behind them, so the walk must pass over them
  // without looking one up. The two lines come out as if they stood side by side.
  g.SetEntNo(0, 0);
  g.SetEntNo(16, 0);
  g.SetEntNo(-3, 0);
  AddLine(g, Att(0, 0, 1, 1, 0), 1, 0, 2, 0);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "1 0 2 0"}));
}

// Lines with equal attributes and a length of 1, none of them degenerate. After the first entry's
// attribute lines each adds exactly one queued line, so the queue length tells which entry the
// walk has reached.
void ManyLines(TJGdata& g, int n, int lgrp) {
  for (int i = 0; i < n; ++i) AddLine(g, Att(lgrp, 0, 1, 1, 0), i, 0, i + 1, 0);
}

TEST_F(EntAll, EmptyDocument) {
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // The host's group and layer are sent even when there is nothing to write.
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0"}));
  EXPECT_TRUE(queuedAtTest.empty()) << "no Escape test without entries";

  TJGdata h;
  h.Zusun = true;
  h.CurLGrp = 3;
  h.CurLay = 4;
  h.S_Init();
  h.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(h), (LineList{"bz", "lg3", "ly4"}));
  EXPECT_TRUE(queuedAtTest.empty());
}

// The walk leaves the host's layer group and layer in force, whether it ran
// to the end or was stopped, so nothing that repeats them after the walk can
// write another line.
TEST_F(EntAll, EndsWithTheHostsLayerInForce) {
  struct Case {
    const char* what;
    int curLGrp, curLay, entities;
    bool escape;
  };
  const Case cases[] = {{"empty", 0, 0, 0, false},
                        {"host layer as the last entity's", 2, 0, 150, false},
                        {"host layer elsewhere", 5, 7, 150, false},
                        {"stopped by Escape", 5, 7, 150, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata h;
    h.CurLGrp = c.curLGrp;
    h.CurLay = c.curLay;
    h.S_Init();
    ManyLines(h, c.entities, 2);
    stop = [&](int) { return c.escape; };
    h.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    const LineList written = Lines(h);
    // Keeps the comparison below from passing on an empty list.
    ASSERT_GE(written.size(), 2u);
    // These calls queue a line only for a value that differs from the last one sent, so an
    // unchanged list shows that the walk left the host's values in force.
    h.S_LGrp(h.CurLGrp);
    h.S_Lay(h.CurLay);
    EXPECT_EQ(Lines(h), written);
  }
}

TEST_F(EntAll, ScaleFlagGoesFirst) {
  g.Zusun = true;
  AddPoint(g, Att(0, 0, 1, 1, 0), 1, 2);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"bz", "lg0", "ly0", "pn1", "pt 1 2"}));
}

TEST_F(EntAll, SecondWalkWritesOnlyWhatChanged) {
  AddLine(g, Att(0, 0, 3, 1, 0), 0, 0, 1, 0);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // Without S_Init in between the attributes sent by the first walk still count, and the second
  // adds nothing but the coordinates.
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc3", "lt1", "0 0 1 0", "0 0 1 0"}));
}

// ---- Escape ----

TEST_F(EntAll, StopIsTestedBeforeEveryHundredthEntry) {
  ManyLines(g, 250, 0);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // Four attribute lines come with the first entry, then one line per entry.
  EXPECT_EQ(queuedAtTest, (std::vector<int>{0, 104, 204}));
  // 4 attribute lines and 250 coordinates; the host's group 0 and layer 0 are in force already and
  // add none.
  EXPECT_EQ(g.t_MemN, 254);
}

TEST_F(EntAll, StopHeldFromTheStartLeavesOnlyTheFinalLayerLines) {
  g.Zusun = true;
  g.CurLay = 3;
  ManyLines(g, 250, 1);
  // Queued before the walk starts, and yet the stop discards it together with the walk's own
  // lines.
  g.SendMem(u"hd");
  stop = [](int) { return true; };
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(queuedAtTest.size(), 1u);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly3"}));
}

TEST_F(EntAll, StopHeldFromEntry150StopsAtTheTestBefore200) {
  ManyLines(g, 250, 1);
  // Before entry k the queue holds 4 + k lines, so 154 stands for entry 150. The test before entry
  // 100 sees 104 and goes on; the one before entry 200 sees 204 and stops.
  stop = [](int queued) { return queued >= 154; };  // entry 150 and later
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(queuedAtTest, (std::vector<int>{0, 104, 204}));
  // Entries 0..199 were written and discarded; layer group 1 was the last
  // one sent, so the host's group 0 and layer 0 follow.
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0"}));
}

TEST_F(EntAll, StopReleasedBeforeTheNextTestHasNoEffect) {
  ManyLines(g, 250, 0);
  // Holds for queue lengths 120 to 179, between the tests at 104 and 204, so no test sees it.
  stop = [](int queued) { return queued >= 120 && queued < 180; };
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(g.t_MemN, 254);
}

TEST_F(EntAll, StopInThePolylinePassOncePerPolylineNumber) {
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 1, 0, 3);
  AddCircle(g, Att(0, 0, 1, 1, 0), 0, 0, 1);
  AddLine(g, Att(0, 0, 1, 1, 0), 1, 0, 2, 0, 1);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  // One test in the first pass, then one for each of the numbers 1, 2, 3.
  EXPECT_EQ(queuedAtTest, (std::vector<int>{0, 5, 8, 8}));
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "ci 0 0 1", "pl", "1 0 2 0", "#", "pl",
                                "0 0 1 0", "#"}));
}

TEST_F(EntAll, StopInThePolylinePassDiscardsEverything) {
  AddLine(g, Att(1, 0, 1, 1, 0), 0, 0, 1, 0, 1);
  AddLine(g, Att(1, 0, 1, 1, 0), 1, 0, 2, 0, 2);
  int tests = 0;
  // The first test belongs to the first pass and the second to polyline 1, so that polyline is
  // finished when the stop comes and is discarded with the rest.
  stop = [&tests](int) { return ++tests == 3; };  // the test for polyline 2
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(tests, 3);
  // The entities were on layer 0 too, but after the change from group 1 to group 0 the layer is
  // sent again.
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0"}));
}

TEST_F(EntAll, StopInTheFirstPassSkipsThePolylinePass) {
  ManyLines(g, 150, 0);
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 1, 1, 1);
  stop = [](int queued) { return queued > 0; };
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  // The tests before entries 0 and 100, with 0 and 104 lines queued; polyline 1 is not asked
  // about.
  EXPECT_EQ(queuedAtTest.size(), 2u);
  EXPECT_EQ(Lines(g), LineList{});  // group 0 and layer 0 were the last sent
}

// ---- Polylines ----

TEST_F(EntAll, PolylineLinesAfterTheOthers) {
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 1, 0, 0);
  AddLine(g, Att(0, 0, 1, 1, 0), 1, 0, 2, 0, 2);
  AddLine(g, Att(0, 0, 1, 1, 0), 2, 0, 3, 0, 2);
  AddLine(g, Att(0, 0, 1, 1, 0), 3, 0, 4, 0, 0);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "3 0 4 0", "pl", "1 0 2 0",
                                "2 0 3 0", "#"}));
  EXPECT_EQ(queuedAtTest.size(), 3u);  // polyline 1 has no lines but is tested
}

TEST_F(EntAll, PolylineOfOneLine) {
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 1, 0, 1);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0", "#"}));
}

TEST_F(EntAll, InterleavedPolylinesComeOutOneAfterTheOther) {
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 1, 0, 2);  // B1
  AddLine(g, Att(0, 0, 1, 1, 0), 5, 0, 6, 0, 1);  // A1
  AddLine(g, Att(0, 0, 1, 1, 0), 1, 0, 2, 0, 2);  // B2
  AddLine(g, Att(0, 0, 1, 1, 0), 6, 0, 7, 0, 1);  // A2
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  // Polylines follow their numbers, not their first line: number 1 is written first although a
  // line of number 2 opens the document.
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "pl", "5 0 6 0", "6 0 7 0", "#", "pl",
                                "0 0 1 0", "1 0 2 0", "#"}));
}

TEST_F(EntAll, AttributeChangesInsideAPolyline) {
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 1, 0, 1);
  AddLine(g, Att(0, 0, 7, 1, 0, 1), 1, 0, 2, 0, 1);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  // What changes within a polyline is sent between its brackets, with the flag line z1 directly
  // before the line it belongs to.
  EXPECT_EQ(Lines(g),
            (LineList{"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0", "lc7", "z1", "1 0 2 0", "#"}));
}

TEST_F(EntAll, DegenerateLinesKeepThePolylineBrackets) {
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 1, 0, 1);
  AddLine(g, Att(0, 0, 1, 1, 0), 1, 0, 1, 0, 1);
  // The only line of polyline 2 has equal ends and is dropped, which leaves an empty pair of
  // brackets.
  AddLine(g, Att(0, 0, 1, 1, 0), 4, 4, 4, 4, 2);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0", "#", "pl", "#"}));
}

TEST_F(EntAll, SparsePolylineNumbers) {
  AddLine(g, Att(0, 0, 1, 1, 0), 0, 0, 1, 0, 5000);
  AddLine(g, Att(0, 0, 1, 1, 0), 1, 0, 2, 0, 1);
  AddLine(g, Att(0, 0, 1, 1, 0), 2, 0, 3, 0, 5000);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "pl", "1 0 2 0", "#", "pl", "0 0 1 0",
                                "2 0 3 0", "#"}));
  // One test in the first pass and one for each number from 1 to 5000, whether or not it has
  // lines.
  EXPECT_EQ(queuedAtTest.size(), 5001u);
}

// The polyline pass done the slow, obvious way: for every number, a scan
// of the whole order list, and for every line a scan for the next line of
// the same polyline. Lines only, written with public commands.
LineList PolylinePassByScanning(TJGdata& g) {
  TJGdata out;
  // Taken over so that the width lines come out as they would from g.
  out.WidF = g.WidF;
  out.CurWid = g.CurWid;
  out.S_Init();
  // The number of the polyline whose bracket is open, 0 for none.
  int crv = 0;
  // Turns a position in the order list into its line record. It reads EntLine whatever the entry's
  // kind, so the document may hold nothing but lines.
  const auto line = [&](int pos) -> const TJwwEntLine& {
    return g.EntLine[static_cast<std::size_t>(g.EntNo[static_cast<std::size_t>(pos)].no)];
  };
  // Writes the line at pos and closes the bracket unless the line at look + 1 carries the same
  // polyline on. The pl line goes after the attribute lines and before the flag lines.
  const auto emit = [&](int pos, int look) {
    const TJwwEntLine& e = line(pos);
    out.S_LGrp(e.att.LGrp);
    out.S_Lay(e.att.Lay);
    out.S_Col(e.att.Col, 0);
    out.S_Ltp(e.att.Ltp, 0);
    out.S_Wid(e.att.Wid);
    if (e.CrvNo > 0 && e.CrvNo != crv) {
      out.S_PLineStart();
      crv = e.CrvNo;
    }
    const int before = out.t_MemN;
    out.S_Attr(e.att.Attr);
    const int flagged = out.t_MemN;
    out.S_Line(e.x1, e.y1, e.x2, e.y2);
    // S_Line queues nothing for a line of no length, and its flag lines must then go too: with 6
    // lines before S_Attr and 7 after it, the queue is cut back to 6. The text and its count are
    // set back together.
    if (out.t_MemN == flagged) {
      out.t_Mem.Truncate(before);
      out.t_MemN = before;
    }
    const bool open =
        look + 1 <= g.EntN - 1 && crv > 0 && line(look + 1).CrvNo == crv;  // lines only
    if (!open) {
      if (crv > 0) out.S_PLineEnd();
      crv = 0;
    }
  };
  int maxCrv = 0;
  for (int i = 0; i < g.EntN; ++i) {
    if (line(i).CrvNo > 0) {
      maxCrv = std::max(maxCrv, line(i).CrvNo);
    } else {
      // Lines numbered 0 or below belong to no polyline; crv stays 0 here, so no bracket is opened
      // or closed.
      emit(i, i);
    }
  }
  for (int c = 1; c <= maxCrv; ++c) {
    crv = 0;
    for (int i = 0; i < g.EntN; ++i) {
      if (line(i).CrvNo != c) continue;
      int j = i + 1;
      while (j < g.EntN && line(j).CrvNo != c) ++j;
      // look is chosen so that look + 1 is the next line of this polyline, or lies past the list
      // if there is none. With its lines at 0 and 2 of four entries, the first call gets 1 and
      // finds entry 2; the second gets 5, and 6 is out of range, so # follows.
      emit(i, j < g.EntN ? j - 1 : g.EntN + 1);
    }
  }
  out.S_LGrp(g.CurLGrp);
  out.S_Lay(g.CurLay);
  return Lines(out);
}

TEST_F(EntAll, PolylinePassMatchesTheScanningWay) {
  // The fixed seed gives the same 40 documents on every run, so a failing round can be repeated.
  std::mt19937 rng(58);
  for (int round = 0; round < 40; ++round) {
    TJGdata d;
    d.WidF = round % 2 == 0;
    const int n = 1 + static_cast<int>(rng() % 60);
    const int maxCrv = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < n; ++i) {
      // Gives 0 to maxCrv, now and then one less, so that -1 comes up as well and has to count as
      // no polyline.
      const int crv =
          static_cast<int>(rng() % static_cast<unsigned>(maxCrv + 1)) - (rng() % 7 == 0 ? 1 : 0);
      const int col = 1 + static_cast<int>(rng() % 3);
      const int attr = rng() % 5 == 0 ? 1 : 0;
      const double len = rng() % 6 == 0 ? 0.0 : 1.0;  // some degenerate lines
      AddLine(d, Att(static_cast<int>(rng() % 2), 0, col, 1, 10, attr), i, 0, i + len, 0, crv);
    }
    // Worked out in a document of its own, so d is still untouched when the walk under test runs.
    const LineList expected = PolylinePassByScanning(d);
    d.S_Init();
    d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    ASSERT_EQ(Lines(d), expected) << "round " << round;
  }
}

// ---- Flag lines of dropped entities ----

struct DroppedCase {
  const char* name;
  // Attr 3 asks for two flag lines, z1 and z2, which would show if the entity left any behind.
  std::function<void(TJGdata&)> add;  // one degenerate entity with Attr 3
  LineList attributeLines;            // what it still sends before being dropped
};

// What makes them degenerate: equal ends for the line, the dimension and the two-point solid,
// radius 0 for the circle and the ring sector, he 0 for the arc and the sector, a repeated corner
// for the three- and four-point solids, fl 2 for the solid circle and ri 1 for the ring.
const DroppedCase kDroppedCases[] = {
    {"Line", [](TJGdata& g) { AddLine(g, Att(0, 0, 5, 1, 0, 3), 1, 1, 1, 1); }, {"lc5"}},
    {"Circle", [](TJGdata& g) { AddCircle(g, Att(0, 0, 5, 1, 0, 3), 1, 1, 0); }, {"lc5"}},
    {"Arc", [](TJGdata& g) { AddArc(g, Att(0, 0, 5, 1, 0, 3), 1, 1, 2, 0, 90, 0, 0); }, {"lc5"}},
    {"BlankText",
     [](TJGdata& g) {
       // A plain space and an ideographic one: both count as blank.
       AddText(g, Att(0, 0, 1, 1, 0, 3), 0, 3, 3, 3, 0, 0, u"<F>", 0, 0, 1, 0, u" \u3000");
     },
     {"cn3", "cc0", "cn\"$<F>"}},
    {"Dimension",
     [](TJGdata& g) {
       // The line part has no length, so the dimension is dropped whole although its text is not
       // blank; the line's colour and the text's attributes have been sent by then.
       TJwwEntDim& d = AddDim(g, Att(0, 0, 1, 1, 0, 3), Att(0, 0, 5, 1, 0), 0, 0, 0, 0);
       FillText(d.txt, 2, 3, 3, 3, 0, 0, u"<F>", 0, 0, 1, 0, u"x");
     },
     {"lc5", "cn3", "cc0", "cn\"$<F>"}},
    {"Solid2", [](TJGdata& g) { AddSolid2(g, Att(0, 0, 5, 1, 0, 3), 0, 1, 1, 1, 1); }, {"lc5"}},
    {"Solid3",
     [](TJGdata& g) { AddSolid3(g, Att(0, 0, 5, 1, 0, 3), 0, 0, 0, 1, 1, 0, 0); },
     {"lc5"}},
    {"Solid4",
     [](TJGdata& g) { AddSolid4(g, Att(0, 0, 5, 1, 0, 3), 0, 0, 0, 1, 0, 0, 0, 0, 1); },
     {"lc5"}},
    {"SolidCircle",
     [](TJGdata& g) { AddSolidC(g, kEntSldC, Att(0, 0, 5, 1, 0, 3), 0, 0, 0, 5, 1, 0, 0, 360, 2); },
     {"lc5"}},
    {"SolidSector",
     [](TJGdata& g) { AddSolidC(g, kEntSldE, Att(0, 0, 5, 1, 0, 3), 0, 0, 0, 5, 0, 0, 0, 90, 0); },
     {"lc5"}},
    {"SolidRing",
     [](TJGdata& g) { AddSolidD(g, kEntSldO, Att(0, 0, 5, 1, 0, 3), 0, 0, 0, 1, 1, 0, 0, 360, 1); },
     {"lc5"}},
    {"SolidRingSector",
     [](TJGdata& g) {
       AddSolidD(g, kEntSldG, Att(0, 0, 5, 1, 0, 3), 0, 0, 0, 0, 1, 0, 0, 90, 0.5);
     },
     {"lc5"}},
};

class EntAllDropped : public ::testing::TestWithParam<DroppedCase> {};

// The host would attach the flag lines of a dropped entity to the next one.
TEST_P(EntAllDropped, LeavesNoFlagLinesForTheNextEntity) {
  TJGdata g;
  g.S_Init();
  // Puts known attributes in force, so that the walk sends just those in which the dropped entity
  // differs: colour 5 against 1, text kind 3 against 1, code 0 against 1, font F against G.
  g.S_Col(1, 0);
  g.S_Mjs(1, 0, 0, 0, 0, 0);
  g.S_Mbs(1);
  g.S_Font(u"<G>");
  g.S_Ltp(1, 0);
  g.S_LGrp(0);
  g.S_Lay(0);
  // Empties the queue but leaves the attributes in force, so neither they nor group 0 and layer 0
  // turn up in the result.
  g.StopJwwGaibu();
  GetParam().add(g);
  // The next entity: a flag line left behind would stand in front of its pt line.
  AddPoint(g, Att(0, 0, 1, 1, 0), 7, 8);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  LineList expected = GetParam().attributeLines;
  for (const char* s : {"pn1", "pt 7 8"}) expected.push_back(s);
  EXPECT_EQ(Lines(g), expected);
}

INSTANTIATE_TEST_SUITE_P(EntAll, EntAllDropped, ::testing::ValuesIn(kDroppedCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EntAll, FlagLinesStayWithWrittenEntities) {
  // Attr 31 sets five bits, yet the circle writes z1, z2, z3 and z5; z4 comes from bit 8, which
  // the dimension below carries.
  AddCircle(g, Att(0, 0, 1, 1, 0, 31), 0, 0, 1);
  TJwwEntDim& d = AddDim(g, Att(0, 0, 1, 1, 0, 8), Att(0, 0, 1, 1, 0), 0, 0, 1, 0);
  FillText(d.txt, 2, 1, 0, 0, 0, 0, u"<F>", 0, 0, 1, 0, u"x");
  // The dimension's z4 follows the text attributes and stands directly before msg, so no attribute
  // line separates it from what it marks.
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Lines(g),
            (LineList{"lg0", "ly0", "lc1", "lt1", "z1", "z2", "z3", "z5", "ci 0 0 1", "cn1", "cc0",
                      "cn\"$<F>", "z4", "msg", "0 0 1 0", "cs 0 0 1 0 \"x"}));
}

TEST_F(EntAll, DroppedPolylineLineLeavesNoFlagLines) {
  AddLine(g, Att(0, 0, 1, 1, 0, 1), 3, 3, 3, 3, 1);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  // The brackets stay, but the z1 asked for by Attr 1 is gone with its line.
  EXPECT_EQ(Lines(g), (LineList{"lg0", "ly0", "lc1", "lt1", "pl", "#"}));
}

}  // namespace
