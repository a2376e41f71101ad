// The list of standard widths: where Alt+Down or F4 opens it, what a pick
// sets, and the tooltips and status line that say widths in millimetres.
#include "FormFixture.h"
#include "app/logic/WidthChoices.h"

namespace {

using WidthListTest = FormFixture;

constexpr int kPick35 = 5;  // "35　0.35mm" in the list

TEST_F(WidthListTest, APickSetsEveryChosenRowAndOkWritesIt) {
  Write("JWC_TEMP.TXT", kTracedInput);
  TForm1& f = Show();
  view_.Select({2, 1, 2, 3});
  view_.pick = kPick35;
  f.KeyPress(TFormKey::OpenList);
  ASSERT_EQ(view_.lists.size(), 1u);
  EXPECT_EQ(view_.lists[0].at, TListAt::Cell);
  EXPECT_EQ(view_.lists[0].entries[kPick35], u"35　0.35mm");
  EXPECT_EQ(view_.lists[0].current, -1);  // a block has no one width
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(view_.Cell(2, row), u"35") << row;
  EXPECT_EQ(view_.Cell(2, 4), u"-1");
  EXPECT_EQ(view_.labelM.back(), u"OK で 1 要素（1 色）の線幅を変更");
  f.Button1Click();
  EXPECT_EQ(f.JWWwid[1], 35);
  EXPECT_EQ(f.JWWwid[3], 35);
  EXPECT_EQ(f.JWWwid[4], -1);
  EXPECT_NE(Read("JWC_TEMP.TXT").find("lw35"), std::string::npos);
}

TEST_F(WidthListTest, ThePickOfTheBoxSetsOnlyItsText) {
  TForm1& f = Show();
  view_.focus = TFocus::EditBox;
  view_.edit = u" 50";
  view_.pick = 1;
  f.KeyPress(TFormKey::OpenList);
  ASSERT_EQ(view_.lists.size(), 1u);
  EXPECT_EQ(view_.lists[0].at, TListAt::EditBox);
  EXPECT_EQ(view_.lists[0].current, 6);  // "50　0.5mm"
  EXPECT_EQ(view_.edit, u"0");
  EXPECT_EQ(view_.Cell(2, 1), u"-1");
}

TEST_F(WidthListTest, AnOpenEditorEndsAndItsRowIsMarked) {
  TForm1& f = Show();
  view_.Type(1, u"70");
  view_.pick = -1;  // closed without a pick
  f.KeyPress(TFormKey::OpenList);
  EXPECT_FALSE(view_.editorOpen);
  EXPECT_EQ(view_.Cell(2, 1), u"70");
  ASSERT_EQ(view_.lists.size(), 1u);
  EXPECT_EQ(view_.lists[0].current, 7);  // "70　0.7mm"
}

TEST_F(WidthListTest, OnlyTheTableAndTheBoxOpenIt) {
  TForm1& f = Show();
  for (const TFocus focus : {TFocus::Button, TFocus::Other}) {
    view_.focus = focus;
    f.KeyPress(TFormKey::OpenList);
  }
  EXPECT_TRUE(view_.lists.empty());
}

TEST_F(WidthListTest, TipsAndTheCurrentRowSayWidthsInWords) {
  // Row 1 carries 0.1 mm twice and 0.25 mm once; row 5 is not in use.
  Write("JWC_TEMP.TXT",
        "lg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\n1 1 2 2\r\nlw25\r\n0 0 5 5\r\n");
  Write("tq58.dat", DatBytes(50, 50, {{1, 35}, {2, 0}}));
  TForm1& f = Show();
  EXPECT_EQ(view_.Tip(1, 1), u"今の線幅: 0.1mm × 2, 0.25mm × 1");
  EXPECT_EQ(view_.Tip(1, 5), u"");
  EXPECT_EQ(view_.Tip(2, 1), u"線幅 0.35mm");
  EXPECT_EQ(view_.Tip(2, 2), u"標準幅");
  EXPECT_EQ(view_.Tip(2, 3), u"変更しない");
  EXPECT_NE(view_.Tip(2, 0).find(u"-1 は変更しない"), std::u16string::npos);
  view_.Select({2, 2, 2, 2});
  view_.Select({2, 1, 2, 1});
  EXPECT_EQ(view_.labelM.back(), SxfRowName(1) + u" → 0.35mm・今 0.1mm × 2, 0.25mm × 1");
  // An edit's tip follows it; a text OK does not take as shown keeps its note.
  view_.Edit(1, u"50");
  EXPECT_EQ(view_.Tip(2, 1), u"線幅 0.5mm");
  view_.Edit(1, u"99999");
  EXPECT_EQ(view_.Tip(2, 1), view_.notes[1]);
  EXPECT_FALSE(view_.notes[1].empty());
  // A block: what OK will do.
  view_.Select({2, 1, 2, 2});
  EXPECT_EQ(view_.labelM.back().rfind(u"OK で", 0), 0u);
  (void)f;
}

}  // namespace
