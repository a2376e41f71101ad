// The width table as a spreadsheet: the chosen rows copied as text, the
// clipboard's widths pasted, and every change of the width cells undone and
// redone with the block and current row it found and left; the keys stay
// an open editor's and the change-to box's own.
#include <filesystem>
#include <functional>
#include <string>

#include "FormFixture.h"
#include "app/logic/Preview.h"
#include "platform/FileSystem.h"

namespace {

// Rows 1 and 3 in use (two entities and one), the rest not.
const std::string kSheetInput = "lc101\r\n0 0 1 1\r\n0 0 2 2\r\nlc103\r\n0 0 3 3\r\n";

class SheetEditsTest : public FormFixture {
 protected:
  // Shown on kSheetInput with rows 1..3 at 25, 35 and 50.
  TForm1& ShowSheet() {
    Write("JWC_TEMP.TXT", kSheetInput);
    Write("tq58.dat", DatBytes(50, 50, {{1, 25}, {2, 35}, {3, 50}}));
    return Show();
  }

  // The width cells as the face shows them, runs of one text other than
  // "-1" as "first..last=text": "1=25 2..3=0". A table that differs from
  // its face says so.
  std::string Rows() const {
    std::string out;
    for (int row = 1; row <= 256;) {
      const std::u16string text = view_.Cell(2, row);
      if (form_->Table().Text(row) != text) return "face differs at row " + std::to_string(row);
      int last = row;
      while (last < 256 && view_.Cell(2, last + 1) == text) ++last;
      if (text != u"-1") {
        if (!out.empty()) out += ' ';
        out += std::to_string(row);
        if (last > row) out += ".." + std::to_string(last);
        out += "=" + writertest::Utf8(text);
      }
      row = last + 1;
    }
    return out;
  }

  // The block's anchor and the current row, as "anchor>current"; the face
  // shows the same block.
  std::string Spot() const {
    const TGridState& g = form_->GridNow();
    if (view_.selection != g.Block() || view_.currentRow != g.Current()) return "face differs";
    return std::to_string(g.Anchor()) + ">" + std::to_string(g.Current());
  }

  std::string Status() const { return writertest::Utf8(view_.labelM.back()); }

  std::filesystem::path TableFile() const { return dir_.Path() / "thin.tbl"; }
};

TEST_F(SheetEditsTest, CopyPutsTheChosenRowsOnTheClipboardAsSheetText) {
  TForm1& f = ShowSheet();
  view_.Select({2, 1, 2, 3});
  EXPECT_TRUE(f.Key({TKey::C, kCtrl}));
  EXPECT_EQ(view_.clipboard, u"SXF 1:black\t2\t25\r\nSXF 2:red\t0\t35\r\nSXF 3:green\t1\t50\r\n");
  EXPECT_EQ(Status(), "3 行をコピーしました");
  // Copied rows of user-defined colours carry their names whole.
  view_.Select({2, 17, 2, 17});
  f.CopyRows();
  EXPECT_EQ(view_.clipboard, u"SXF USER定義線色 17\t0\t-1\r\n");
}

TEST_F(SheetEditsTest, CopyTakesTheOpenEditorsTextAndSaysWhenTheClipboardFails) {
  TForm1& f = ShowSheet();
  view_.Type(2, u"70");
  f.CopyRows();  // from the menu
  EXPECT_FALSE(view_.editorOpen);
  EXPECT_EQ(view_.clipboard, u"SXF 2:red\t0\t70\r\n");
  view_.clipboardWorks = false;
  view_.Select({2, 1, 2, 1});
  f.CopyRows();
  EXPECT_EQ(Status(), "クリップボードに書き込めませんでした");
  EXPECT_EQ(view_.clipboard, u"SXF 2:red\t0\t70\r\n");
}

TEST_F(SheetEditsTest, PasteSetsRowsMarksTextsAndSaysHowMany) {
  const struct {
    const char* name;
    std::u16string clip;
    TGridRect block;
    std::string rows;    // after the paste (rows at -1 left out)
    std::string spot;    // the block after it
    std::string status;  // the status line
    std::string marked;  // rows with a note
  } cases[] = {
      {"a column from the current row down",
       u"7\r\n8\r\n9\r\n",
       {2, 5, 2, 5},
       "1=25 2=35 3=50 5=7 6=8 7=9",
       "5>7",
       "3 行に貼り付けました",
       ""},
      {"one value fills the block",
       u"18\r\n",
       {2, 2, 2, 4},
       "1=25 2..4=18",
       "2>4",
       "3 行に貼り付けました",
       ""},
      {"rows copied from the table itself",
       u"SXF 1:black\t2\t13\r\nSXF 2:red\t0\t0\r\n",
       {2, 9, 2, 9},
       "1=25 2=35 3=50 9=13 10=0",
       "9>10",
       "2 行に貼り付けました",
       ""},
      {"full-width digits and a word",
       u"２５\r\n線幅\r\n 40 \r\n",
       {2, 10, 2, 10},
       "1=25 2=35 3=50 10=25 11=線幅 12=40",
       "10>12",
       "3 行に貼り付けました（数値でない行 1）",
       "11"},
      {"no further than row 256",
       u"1\r\n2\r\n3\r\n",
       {2, 255, 2, 255},
       "1=25 2=35 3=50 255=1 256=2",
       "255>256",
       "2 行に貼り付けました",
       ""},
      {"nothing on the clipboard",
       u"",
       {2, 2, 2, 2},
       "1=25 2=35 3=50",
       "2>2",
       "貼り付ける文字がありません",
       ""},
      {"no width in it",
       u"abc\r\nxyz\r\n",
       {2, 2, 2, 3},
       "1=25 2=35 3=50",
       "2>3",
       "貼り付けられる線幅がありません",
       ""},
  };
  for (const auto& c : cases) {
    view_ = TFakeView();
    TForm1& f = ShowSheet();
    view_.Select(c.block);
    view_.clipboard = c.clip;
    EXPECT_TRUE(f.Key({TKey::V, kCtrl})) << c.name;
    EXPECT_EQ(Rows(), c.rows) << c.name;
    EXPECT_EQ(Spot(), c.spot) << c.name;
    EXPECT_EQ(Status(), c.status) << c.name;
    std::string marked;
    for (int row = 1; row <= 256; ++row) {
      if (!view_.notes[static_cast<std::size_t>(row)].empty()) marked += std::to_string(row);
    }
    EXPECT_EQ(marked, c.marked) << c.name;
    // Nothing changed: nothing to undo.
    EXPECT_EQ(f.CanUndo(), c.status.find("ありません") == std::string::npos) << c.name;
    f.Button2Click();
  }
}

TEST_F(SheetEditsTest, EachKindOfChangeIsOneStepUndoneAndRedoneWithItsBlock) {
  std::ofstream(TableFile(), std::ios::binary) << DatBytes(0, 0, {{2, 13}, {5, 70}});
  const struct {
    const char* name;
    TGridRect block;  // chosen first
    std::function<void(TForm1&, TFakeView&)> change;
    std::string rows;    // after the change
    std::string before;  // the block and current row the change found
    std::string after;   // and left
    std::string what;    // as the status line names it
  } cases[] = {
      {"a typed cell",
       {2, 2, 2, 2},
       [](TForm1&, TFakeView& v) { v.Edit(2, u" 70 "); },
       "1=25 2=70 3=50",
       "2>2",
       "2>2",
       "1 行を 70 に変更"},
      {"a typed cell ended by a move",
       {2, 2, 2, 2},
       [](TForm1& f, TFakeView& v) {
         v.Type(2, u"abc");
         f.Grid({TGridOp::Down});
       },
       "1=25 2=abc 3=50",
       "2>2",
       "2>2",
       "1 行を abc に変更"},
      {"change-to over a block",
       {2, 1, 2, 3},
       [](TForm1& f, TFakeView& v) {
         v.edit = u"35";
         f.Button6Click();
       },
       "1..3=35",
       "1>3",
       "1>3",
       "3 行を 35 に変更"},
      {"a pick from the list",
       {2, 4, 2, 2},
       [](TForm1& f, TFakeView&) { f.PickWidth(TListAt::Cell, 18); },
       "1=25 2..4=18",
       "4>2",
       "4>2",
       "3 行を 18 に変更"},
      {"Delete",
       {2, 1, 2, 2},
       [](TForm1& f, TFakeView&) { f.KeyPress(TFormKey::Delete); },
       "3=50",
       "1>2",
       "1>2",
       "2 行を -1 に変更"},
      {"a paste",
       {2, 3, 2, 3},
       [](TForm1& f, TFakeView& v) {
         v.clipboard = u"7\r\n8\r\n";
         f.PasteRows();
       },
       "1=25 2=35 3=7 4=8",
       "3>3",
       "3>4",
       "2 行に貼り付け"},
      {"an opened table",
       {2, 4, 2, 6},
       [this](TForm1& f, TFakeView&) { f.OpenTable(platform::FromFsPath(TableFile())); },
       "2=13 5=70",
       "4>6",
       "4>6",
       "線幅表 thin.tbl を開く"},
      {"select all, then change-to",
       {2, 5, 2, 5},
       [](TForm1& f, TFakeView& v) {
         f.Button5Click();
         v.edit = u"0";
         f.Button6Click();
       },
       "1..256=0",
       "1>256",
       "1>256",
       "256 行を 0 に変更"},
  };
  for (const auto& c : cases) {
    view_ = TFakeView();
    TForm1& f = ShowSheet();
    view_.Select(c.block);
    const std::string rows = Rows();
    c.change(f, view_);
    EXPECT_EQ(Rows(), c.rows) << c.name;
    EXPECT_TRUE(f.CanUndo()) << c.name;
    // Elsewhere, then undone: rows, block and current row as they were.
    f.Grid({TGridOp::JumpTo, 200});
    EXPECT_TRUE(f.Key({TKey::Z, kCtrl})) << c.name;
    EXPECT_EQ(Rows(), rows) << c.name;
    EXPECT_EQ(Spot(), c.before) << c.name;
    EXPECT_EQ(Status(), "元に戻しました: " + c.what) << c.name;
    EXPECT_FALSE(f.CanUndo()) << c.name;
    // Redone by either key, from elsewhere again.
    for (const TChord redo : {TChord{TKey::Y, kCtrl}, TChord{TKey::Z, kCtrl | kShift}}) {
      f.Grid({TGridOp::JumpTo, 100});
      EXPECT_TRUE(f.Key(redo)) << c.name;
      EXPECT_EQ(Rows(), c.rows) << c.name;
      EXPECT_EQ(Spot(), c.after) << c.name;
      EXPECT_EQ(Status(), "やり直しました: " + c.what) << c.name;
      EXPECT_FALSE(f.CanRedo()) << c.name;
      // Nothing more to redo: the key is the table's, and changes nothing.
      EXPECT_FALSE(f.Key(redo)) << c.name;
      f.Undo();
    }
    // What OK writes is what the table shows after the undo.
    f.Button1Click();
    EXPECT_EQ(f.JWWwid[1], 25) << c.name;
    EXPECT_EQ(f.JWWwid[2], 35) << c.name;
    EXPECT_EQ(f.JWWwid[4], -1) << c.name;
  }
}

TEST_F(SheetEditsTest, StepsGoBackInTurnAndANewChangeDropsWhatWasUndone) {
  TForm1& f = ShowSheet();
  view_.Edit(1, u"10");
  view_.Select({2, 2, 2, 3});
  view_.edit = u"20";
  f.Button6Click();
  view_.Edit(5, u"30");
  f.Undo();
  f.Undo();
  EXPECT_EQ(Rows(), "1=10 2=35 3=50");
  f.Redo();
  EXPECT_EQ(Rows(), "1=10 2..3=20");
  EXPECT_TRUE(f.CanRedo());
  // A new change: row 5's step can no longer come back.
  view_.Edit(7, u"40");
  EXPECT_FALSE(f.CanRedo());
  EXPECT_FALSE(f.Key({TKey::Y, kCtrl}));
  EXPECT_EQ(Rows(), "1=10 2..3=20 7=40");
  f.Undo();
  f.Undo();
  f.Undo();
  EXPECT_EQ(Rows(), "1=25 2=35 3=50");
  EXPECT_FALSE(f.CanUndo());
}

TEST_F(SheetEditsTest, WhatChangesNoCellIsNoStep) {
  TForm1& f = ShowSheet();
  view_.Select({2, 2, 2, 2});
  view_.edit = u"35";
  f.Button6Click();  // row 2 holds 35 already
  view_.Edit(3, u"50");
  view_.clipboard = u"25\r\n";
  view_.Select({2, 1, 2, 1});
  f.PasteRows();
  view_.Type(1, u"25");
  view_.CloseEditor(true);
  EXPECT_FALSE(f.CanUndo());
  EXPECT_FALSE(f.Key({TKey::Z, kCtrl}));
  // A step whose rows end as they were is none either: a typed text that
  // trims to what the cell held.
  view_.Edit(2, u"35 ");
  EXPECT_FALSE(f.CanUndo());
}

TEST_F(SheetEditsTest, InAnEditorOrTheChangeToBoxTheKeysAreItsOwn) {
  TForm1& f = ShowSheet();
  view_.Edit(4, u"12");
  view_.clipboard = u"99\r\n";
  for (const TChord key : {TChord{TKey::C, kCtrl}, TChord{TKey::V, kCtrl}, TChord{TKey::Z, kCtrl},
                           TChord{TKey::Y, kCtrl}}) {
    view_.Type(3, u"7");
    EXPECT_FALSE(f.Key(key)) << writertest::Utf8(ChordText(key));
    EXPECT_TRUE(view_.editorOpen);
    EXPECT_EQ(view_.editorText, u"7");
    view_.CloseEditor(false);
    view_.focus = TFocus::EditBox;
    EXPECT_FALSE(f.Key(key)) << writertest::Utf8(ChordText(key));
    view_.focus = TFocus::Grid;
  }
  EXPECT_EQ(Rows(), "1=25 2=35 3=50 4=12");
  EXPECT_EQ(view_.clipboard, u"99\r\n");
  // With a button focused they are the table's.
  view_.focus = TFocus::Button;
  EXPECT_TRUE(f.Key({TKey::Z, kCtrl}));
  EXPECT_EQ(Rows(), "1=25 2=35 3=50");
}

TEST_F(SheetEditsTest, ThePreviewFollowsAPasteAndItsUndo) {
  TForm1& f = ShowSheet();
  f.ShowPreview();
  TPreview* p = f.Preview();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->Wait());
  view_.Select({2, 4, 2, 4});
  view_.clipboard = u"120\r\n140\r\n";
  f.PasteRows();
  EXPECT_EQ(p->Style().widths[5], 140);
  EXPECT_TRUE(p->Style().selected[4] && p->Style().selected[5]);
  f.Undo();
  EXPECT_EQ(p->Style().widths[5], -1);
  EXPECT_TRUE(p->Style().selected[4] && !p->Style().selected[5]);
  ASSERT_TRUE(p->Wait());
}

}  // namespace
