// The attribute setters of the append interface and the display colours.
#include <gtest/gtest.h>

#include <string>

#include "support/Inspector.h"
#include "transfer/JwwGaibu.h"

namespace {

// The host's width replaces -1 first and the range check 0 to 30000 comes after it, so a host
// width of 40000 also ends as 0. Other negative values are not replaced: -2 gives 0 directly.
TEST(AppendSetter, WidthTakesHostWidthForMinusOneAndZeroOutOfRange) {
  struct Case {
    int curWid, wid, expect;
  };
  const Case cases[] = {
      {50, -1, 50}, {40000, -1, 0}, {-5, -1, 0}, {0, 30000, 30000},  {0, 30001, 0},
      {0, -2, 0},   {7, 0, 0},      {7, 25, 25}, {30000, -1, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "CurWid " << c.curWid << " wid " << c.wid);
    TJGdata jg;
    TJGdataInspector in(jg);
    // The odd start value shows that a result of 0 was really stored and is not just what the
    // object began with.
    in.Wid() = 99;
    jg.CurWid = c.curWid;
    jg.A_Wid(c.wid);
    EXPECT_EQ(in.Wid(), c.expect);
  }
}

TEST(AppendSetter, TextCodeOutsideZeroToEightBecomesZero) {
  const int cases[][2] = {{-1, 0}, {0, 0}, {3, 3}, {8, 8}, {9, 0}, {1000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    TJGdata jg;
    TJGdataInspector in(jg);
    in.Mbs() = 5;
    jg.A_Mbs(c[0]);
    EXPECT_EQ(in.Mbs(), c[1]);
  }
}

// Kinds 0 to 10 are taken as given, others are replaced by the host's kind. Only if that
// replacement is 0 do size and colour come from the host as well; a host preset such as 4 keeps
// the size passed in. The host colour is then used unconverted: colour 12 in mode 1 would become
// 103, but the host's 7 is stored.
TEST(AppendSetter, TextKindFallsBackToHostKindAndItsFreeSize) {
  struct Case {
    const char* what;
    int curMjs, mjs;
    int col, mode;
    int expMjs;
    double expW, expH, expD;
    int expC, expACol;
  };
  // The host's free size is 4.5 x 5.5 x 0.25 in colour 7 in every case.
  const Case cases[] = {
      {"out of range, host kind 0: host free size", 0, 11, 3, 0, 0, 4.5, 5.5, 0.25, 7, 8421376},
      {"below range, host kind 0", 0, -1, 3, 0, 0, 4.5, 5.5, 0.25, 7, 8421376},
      {"out of range, host kind 4: given size", 4, 11, 3, 0, 4, 1.5, 2.5, 0.5, 3, 49152},
      {"kind 0 given: given size", 9, 0, 3, 0, 0, 1.5, 2.5, 0.5, 3, 49152},
      {"kind 10 kept, size stored", 9, 10, 3, 0, 10, 1.5, 2.5, 0.5, 3, 49152},
      {"mode 1 converts the colour", 9, 3, 12, 1, 3, 1.5, 2.5, 0.5, 103, 65280},
      {"host free colour wins over conversion", 0, 11, 12, 1, 0, 4.5, 5.5, 0.25, 7, 8421376},
      {"mode 2 does not convert", 9, 3, 12, 2, 3, 1.5, 2.5, 0.5, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    TJGdataInspector in(jg);
    jg.CurMjs = c.curMjs;
    jg.CurMjsW = 4.5;
    jg.CurMjsH = 5.5;
    jg.CurMjsD = 0.25;
    jg.CurMjsC = 7;
    jg.A_Mjs(c.mjs, 1.5, 2.5, 0.5, c.col, c.mode);
    EXPECT_EQ(in.Mjs(), c.expMjs);
    EXPECT_EQ(in.MjsW(), c.expW);
    EXPECT_EQ(in.MjsH(), c.expH);
    EXPECT_EQ(in.MjsD(), c.expD);
    EXPECT_EQ(in.MjsC(), c.expC);
    // The display colour follows the colour finally stored, not the argument: 12 converted to 103
    // shows as 65280, while 12 left unconverted is not in the display list and gives 0.
    EXPECT_EQ(jg.aCol, c.expACol);
  }
}

// A_Col and A_PCol share the conversion and the display colour; each must
// change only its own working attribute.
TEST(AppendSetter, ColourAndPointColourConvertAndRecordDisplayColour) {
  struct Case {
    int col, mode, expect, expACol;
  };
  const Case cases[] = {
      {12, 1, 103, 65280}, {5, 0, 5, 12583104}, {200, 0, 200, 0}, {0, 1, 4, 49344},
      {-3, 1, 4, 49344},   {9, 1, 9, 16744703}, {10, 1, 101, 0},  {265, 1, 356, 0},
      {12, 2, 12, 0},      {12, -1, 12, 0},     {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "col " << c.col << " mode " << c.mode);
    {
      TJGdata jg;
      TJGdataInspector in(jg);
      jg.CurCol = 4;
      // The value 77 occurs in no case, so a setter that wrote into the other colour as well would
      // be caught.
      in.PtCol() = 77;
      jg.A_Col(c.col, c.mode);
      EXPECT_EQ(in.Col(), c.expect);
      EXPECT_EQ(jg.aCol, c.expACol);
      EXPECT_EQ(in.PtCol(), 77);
    }
    {
      TJGdata jg;
      TJGdataInspector in(jg);
      jg.CurCol = 4;
      in.Col() = 77;
      jg.A_PCol(c.col, c.mode);
      EXPECT_EQ(in.PtCol(), c.expect);
      EXPECT_EQ(jg.aCol, c.expACol);
      EXPECT_EQ(in.Col(), 77);
    }
  }
}

// In mode 1, zero and below give the host's type 5, 1 to 9 stay, 10 to 18 go up by 1 and 19 goes
// up by 12 to 31. The same 19 in mode 0 or 2 is stored unchanged.
TEST(AppendSetter, LineTypeConvertsOnlyInModeOne) {
  const int cases[][3] = {
      {0, 1, 5},   {-1, 1, 5},  {1, 1, 1},   {9, 1, 9},   {10, 1, 11},
      {18, 1, 19}, {19, 1, 31}, {19, 0, 19}, {19, 2, 19}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ltp " << c[0] << " mode " << c[1]);
    TJGdata jg;
    TJGdataInspector in(jg);
    jg.CurLtp = 5;
    jg.A_Ltp(c[0], c[1]);
    EXPECT_EQ(in.Ltp(), c[2]);
  }
}

// The valid range is 0 to 16777215, and values outside it become 0 instead of being clamped to the
// nearest end. The result goes to the working colour and to aSCol, while the line display colour
// aCol must stay.
TEST(AppendSetter, SolidColourOutOfRangeBecomesZero) {
  const int cases[][2] = {
      {-1, 0}, {16777216, 0}, {16777215, 16777215}, {0, 0}, {255, 255}, {-16777215, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    TJGdata jg;
    TJGdataInspector in(jg);
    in.SlCol() = 9;
    jg.aCol = 33;
    jg.A_SCol(c[0]);
    EXPECT_EQ(in.SlCol(), c[1]);
    EXPECT_EQ(jg.aSCol, c[1]);
    EXPECT_EQ(jg.aCol, 33);
  }
}

// A component outside 0 to 255 counts as 0 without spoiling the others: 255, 300, 1 gives 255 + 0
// + 65536 = 65791.
TEST(AppendSetter, SolidColourFromComponentsZeroesEachBadComponent) {
  struct Case {
    int r, g, b, expect;
  };
  const Case cases[] = {
      {255, 300, 1, 65791},     {1, 2, 3, 197121},         {256, 0, 0, 0},
      {-1, 255, 255, 16776960}, {255, 255, 255, 16777215}, {0, 0, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
    TJGdata jg;
    TJGdataInspector in(jg);
    jg.A_SColRGB(c.r, c.g, c.b);
    EXPECT_EQ(in.SlCol(), c.expect);
    EXPECT_EQ(jg.aSCol, c.expect);
  }
}

// Only the low five bits are kept, and bit 8 is then removed if bit 16 is set. So 31 becomes 23
// and 24 becomes 16, while 40 loses its 32 and keeps 8.
TEST(AppendSetter, AttributeKeepsKnownBitsAndDropsEightBesideSixteen) {
  const int cases[][2] = {
      {24, 16}, {9, 9}, {32, 0}, {8, 8}, {31, 23}, {15, 15}, {63, 23}, {-1, 23}, {0, 0}, {40, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    TJGdata jg;
    TJGdataInspector in(jg);
    in.Attr() = 4;
    jg.A_Attr(c[0]);
    EXPECT_EQ(in.Attr(), c[1]);
  }
}

// Only these two exact spellings fall back to the host. A trailing space after the brackets is
// already enough for the text to be stored as given.
TEST(AppendSetter, FontEmptyOrBareBracketsTakesHostFont) {
  struct Case {
    std::u16string fnt, expect;
  };
  const Case cases[] = {
      {u"", u"<host>"}, {u"<>", u"<host>"}, {u"<Arial>", u"<Arial>"},
      {u"<> ", u"<> "}, {u"<", u"<"},       {u"plain", u"plain"},
  };
  for (const Case& c : cases) {
    TJGdata jg;
    TJGdataInspector in(jg);
    jg.CurFont = u"<host>";
    jg.A_Font(c.fnt);
    EXPECT_TRUE(in.Font() == c.expect);
  }
}

// Both setters store what they get, so keeping group and layer in range is up to the caller.
TEST(AppendSetter, LayerGroupAndLayerAreNotChecked) {
  TJGdata jg;
  TJGdataInspector in(jg);
  jg.A_LGrp(20);
  jg.A_Lay(-3);
  EXPECT_EQ(in.LGrp(), 20);
  EXPECT_EQ(in.Lay(), -3);
}

// The setters share their fields with the writer: a force flag or the
// indicated point changed here would alter what the next command writes.
TEST(AppendSetter, SettersLeaveForceFlagsIndicatedPointAndHostAttributes) {
  // Each flag is tried with both values, since a setter that stored a constant into it would go
  // unnoticed with one of them.
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    TJGdata jg;
    TJGdataInspector in(jg);
    bool* flags[] = {&in.FlgLGrp(), &in.FlgLay(), &in.FlgCol(),  &in.FlgLtp(),  &in.FlgWid(),
                     &in.FlgMjs(),  &in.FlgMbs(), &in.FlgFont(), &in.FlgPCol(), &in.FlgSCol()};
    for (bool* f : flags) *f = flag;
    in.IPNo() = 7;
    jg.CurCol = 3;
    jg.CurMjs = 0;
    jg.CurFont = u"<host>";

    // Several arguments are chosen to take the path that reads the host attributes: colour 0 in
    // mode 1, width -1, text kind 11 and the empty font. Those paths may read the Cur fields but
    // must not write them back.
    jg.A_LGrp(1);
    jg.A_Lay(2);
    jg.A_Col(0, 1);
    jg.A_Ltp(0, 1);
    jg.A_Wid(-1);
    jg.A_Mjs(11, 1, 1, 0, 0, 1);
    jg.A_Mbs(3);
    jg.A_Font(u"");
    jg.A_PCol(0, 1);
    jg.A_SCol(5);
    jg.A_SColRGB(1, 2, 3);
    jg.A_Attr(31);

    for (bool* f : flags) EXPECT_EQ(*f, flag);
    EXPECT_EQ(in.IPNo(), 7);
    // Values not set above are the ones a new object starts with.
    EXPECT_EQ(jg.CurLGrp, 0);
    EXPECT_EQ(jg.CurLay, 0);
    EXPECT_EQ(jg.CurCol, 3);
    EXPECT_EQ(jg.CurLtp, 1);
    EXPECT_EQ(jg.CurWid, 0);
    EXPECT_EQ(jg.CurMjs, 0);
    EXPECT_EQ(jg.CurMjsC, 1);
    EXPECT_TRUE(jg.CurFont == u"<host>");
  }
}

// What a setter stores is what the writer takes as already written.
TEST(AppendSetter, ColourSetHereIsNotWrittenAgainWithoutForceFlag) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(1, 0);  // clears the colour's force flag
  const int queued = jg.t_MemN;
  // A_Col queues nothing but stores 5 in the field that S_Col compares with. The next S_Col(5, 0)
  // therefore finds no change and stays silent, and only colour 6 adds a line.
  jg.A_Col(5, 0);
  jg.S_Col(5, 0);
  EXPECT_EQ(jg.t_MemN, queued);
  jg.S_Col(6, 0);
  EXPECT_EQ(jg.t_MemN, queued + 1);
}

// S_Init resets the writer's attributes but not these bits, so a value set through A_Attr is still
// there for adders called afterwards.
TEST(AppendSetter, AttributeBitsSurviveWriterStart) {
  TJGdata jg;
  TJGdataInspector in(jg);
  jg.A_Attr(3);
  jg.S_Init();
  EXPECT_EQ(in.Attr(), 3);
}

// A result of 0 does not tell whether a colour is listed: 2, 101 and 108 are and give 0 too.
// Converted colours such as 356 get no display value of their own.
TEST(AppendColorDisp, ListedColoursAndZeroElsewhere) {
  const int cases[][2] = {
      {1, 12632064},
      {2, 0},
      {3, 49152},
      {4, 49344},
      {5, 12583104},
      {6, 16711680},
      {7, 8421376},
      {8, 8388863},
      {9, 16744703},
      {101, 0},
      {102, 255},
      {103, 65280},
      {104, 16711680},
      {105, 65535},
      {106, 16711935},
      {107, 16776960},
      {108, 0},
      {109, 8388800},
      {110, 4227264},
      {111, 33023},
      {112, 8437888},
      {113, 16744448},
      {114, 16728192},
      {115, 12632256},
      {116, 8421504},
      // not listed
      {0, 0},
      {-1, 0},
      {10, 0},
      {100, 0},
      {117, 0},
      {356, 0},
      {1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(TJGdata::GetColorDisp(c[0]), c[1]);
  }
}

}  // namespace
