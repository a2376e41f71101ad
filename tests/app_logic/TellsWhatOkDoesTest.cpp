// What the window says and does beyond the bare dialog: the status line,
// the marks of cells OK will not take as shown, the text rules of typing,
// Return in the change-to box, Y and N on a button, moving through the
// colours in use, a failed save, and a window position off every screen.
#include <chrono>
#include <filesystem>

#include "FormFixture.h"
#include "app/logic/CellText.h"
#include "app/logic/SaveFailure.h"
#include "app/logic/ScreenFit.h"
#include "app/logic/StatusText.h"

namespace {

// Row 1: two lines of width 10; row 2: one circle of width 25; a block
// insertion.
const std::string kInput =
    "lg0\r\nly1\r\nlw10\r\nlc101\r\n0 0 1 0\r\n0 0 2 0\r\nlw25\r\nlc102\r\nci 0 0 5\r\n"
    "BL 1 1 door\r\n";

const std::u16string kText = u"数値ではありません。OK で 0（標準幅）になります";
const std::u16string kOutOfRange = u"-1～30000 の範囲外です。OK で -1（変更無）になります";

TEST(CellText, TypedAsAscii) {
  const struct {
    std::u16string typed, ascii;
  } cases[] = {
      {u"２５", u"25"},   {u"－５", u"-5"},
      {u"−１", u"-1"},    {u"ー１", u"-1"},
      {u"‐３０", u"-30"}, {u"０１２３４５６７８９", u"0123456789"},
      {u"2５0", u"250"},  {u"ａｂｃ", u"ａｂｃ"},  // letters stay: OK says what it makes of them
      {u"1.5", u"1.5"},   {u"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TypedAsAscii(c.typed), c.ascii) << writertest::Utf8(c.typed);
}

TEST(CellText, TrimmedAtTheEndOfAnEdit) {
  const struct {
    std::u16string text, trimmed;
  } cases[] = {
      {u" 12 ", u"12"}, {u"\u300012\u3000", u"12"},
      {u"\t-1", u"-1"}, {u"1 2", u"1 2"},
      {u"   ", u""},    {u"25", u"25"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimmedEdit(c.text), c.trimmed) << writertest::Utf8(c.text);
}

TEST(CellText, WhatOkMakesOfACell) {
  const struct {
    std::u16string text;
    bool asShown;
    int width;
    std::u16string note;
  } cases[] = {
      {u"25", true, 25, u""},
      {u"0", true, 0, u""},
      {u"-1", true, -1, u""},
      {u"30000", true, 30000, u""},
      // An emptied cell is the standard width.
      {u"", false, 0, u"空欄です。OK で 0（標準幅）になります"},
      {u"abc", false, 0, kText},
      {u"２５", false, 0, kText},
      {u"25 ", false, 0, kText},
      {u"-", false, 0, kText},
      {u"1.2.3", false, 0, kText},
      {u"2.5", false, 0, u"小数は使えません（整数で指定）。OK で 0（標準幅）になります"},
      {u"-0.5", false, 0, u"小数は使えません（整数で指定）。OK で 0（標準幅）になります"},
      {u"25.", false, 0, u"小数は使えません（整数で指定）。OK で 0（標準幅）になります"},
      // Past what an Integer holds the number reads as 0, while 99999 is no change.
      {u"123456789012345678901234567890", false, 0,
       u"桁が多すぎて数値として読めません。OK で 0（標準幅）になります"},
      {u"-99999999999", false, 0, u"桁が多すぎて数値として読めません。OK で 0（標準幅）になります"},
      {u"30001", false, -1, kOutOfRange},
      {u"99999", false, -1, kOutOfRange},
      {u"2147483647", false, -1, kOutOfRange},
      {u"-5", false, -1, kOutOfRange},
      {u"$10", false, 16, u"表示どおりの数値ではありません。OK で 16 になります"},
      {u"025", false, 25, u"表示どおりの数値ではありません。OK で 25 になります"},
      {u"+0", false, 0, u"表示どおりの数値ではありません。OK で 0（標準幅）になります"},
      {u"00000000000000", false, 0, u"表示どおりの数値ではありません。OK で 0（標準幅）になります"},
  };
  for (const auto& c : cases) {
    const TCellReading r = ReadWidthCell(c.text);
    EXPECT_EQ(r.AsShown, c.asShown) << writertest::Utf8(c.text);
    EXPECT_EQ(r.Width, c.width) << writertest::Utf8(c.text);
    EXPECT_EQ(r.Note, c.note) << writertest::Utf8(c.text);
  }
}

TEST(ScreenFit, KeepsADraggableWindowAndBringsBackOneOffScreen) {
  const std::vector<TScreenRect> one{{0, 0, 1024, 740}};
  // A second screen left of the first, taller and set lower.
  const std::vector<TScreenRect> two{{0, 0, 1024, 740}, {-1280, 100, 1280, 1000}};
  const struct {
    TWindowPos pos;
    std::vector<TScreenRect> areas;
    TWindowPos fit;
  } cases[] = {
      {{50, 50}, one, {50, 50}},        // whole on the screen: stays
      {{712, 360}, one, {712, 360}},    // touching the bottom right corner
      {{5000, 5000}, one, {712, 360}},  // a screen that is gone
      {{-40, 60}, one, {-40, 60}},      // partly off, as the user put it: stays
      {{-300, 50}, one, {0, 50}},       // only 12 pixels of the title bar shown
      {{976, 50}, one, {976, 50}},      // 48 pixels shown: enough to drag it
      {{977, 50}, one, {712, 50}},
      {{50, 728}, one, {50, 728}},  // half the title bar's height shown
      {{50, 729}, one, {50, 360}},
      {{900, -40}, one, {712, 0}},        // off the top right
      {{-300, 50}, two, {-312, 100}},     // nearer on the left screen
      {{-1000, 500}, two, {-1000, 500}},  // whole on the left screen
      {{-2000, 2000}, two, {-1280, 720}},
      {{500, 500}, {{0, 0, 200, 100}}, {0, 0}},  // larger than the screen: its top left
      {{5000, 5000}, {}, {5000, 5000}},          // nothing known: stays
  };
  for (const auto& c : cases) {
    const TWindowPos got = FitOnScreen(c.pos, 312, 380, c.areas);
    EXPECT_EQ(got, c.fit) << c.pos.Left << ", " << c.pos.Top;
  }
}

TEST(StatusText, OneLineForEveryCase) {
  const auto summary = [](bool file, bool widths, int entities, int colours, int blocks) {
    TRewriteSummary s;
    s.transferFile = file;
    s.widthLines = widths;
    s.entities = entities;
    s.colours = colours;
    s.blockInsertions = blocks;
    return s;
  };
  const struct {
    TRewriteSummary s;
    std::u16string text;
  } cases[] = {
      {summary(false, false, 0, 0, 0), u"JWC_TEMP.TXT がありません"},
      {summary(true, false, 0, 0, 0), u"線幅の行がないファイル：線幅は書かれません"},
      {summary(true, false, 0, 0, 2), u"線幅は書かれません・ブロック 2 個は戻りません"},
      {summary(true, true, 0, 0, 0), u"OK で変わる線幅はありません"},
      {summary(true, true, 0, 0, 1), u"線幅変更なし・ブロック 1 個は戻りません"},
      {summary(true, true, 1234567, 256, 0), u"OK で 1234567 要素（256 色）の線幅を変更"},
      {summary(true, true, 12, 3, 4), u"線幅変更 12 要素・ブロック 4 個は戻りません"},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusText(c.s), c.text) << writertest::Utf8(c.text);
}

using TellsWhatOkDoes = FormFixture;

TEST_F(TellsWhatOkDoes, StatusLineFollowsTheWidths) {
  Write("JWC_TEMP.TXT", kInput);
  TForm1& f = Show();
  EXPECT_EQ(view_.labelM.back(), u"線幅変更なし・ブロック 1 個は戻りません");
  const struct {
    int row;
    std::u16string text, status;
  } edits[] = {
      {1, u"25", u"線幅変更 2 要素・ブロック 1 個は戻りません"},
      {2, u"25", u"線幅変更 2 要素・ブロック 1 個は戻りません"},
      {2, u"0", u"線幅変更 3 要素・ブロック 1 個は戻りません"},
      {1, u"10", u"線幅変更 1 要素・ブロック 1 個は戻りません"},
      {2, u"abc", u"線幅変更 1 要素・ブロック 1 個は戻りません"},
      {2, u"99999", u"線幅変更なし・ブロック 1 個は戻りません"},
  };
  for (const auto& e : edits) {
    view_.Edit(e.row, e.text);
    EXPECT_EQ(view_.labelM.back(), e.status) << e.row << " " << writertest::Utf8(e.text);
  }
  // Change-to renews it too.
  view_.edit = u"7";
  view_.Select({2, 1, 2, 2});
  f.Button6Click();
  EXPECT_EQ(view_.labelM.back(), u"線幅変更 3 要素・ブロック 1 個は戻りません");
  EXPECT_EQ(view_.Cell(2, 0), u"線幅");
  f.Button1Click();
  EXPECT_EQ(view_.labelM.back(), u"SXF線色の線幅変更を行います");
}

TEST_F(TellsWhatOkDoes, FileWithoutWidthLinesAndNoFile) {
  Write("JWC_TEMP.TXT", "lg0\r\nly1\r\nlc101\r\n0 0 1 0\r\n");
  Write("tq58.dat", DatBytes(50, 50, {{1, 25}}));
  Show();
  EXPECT_EQ(view_.labelM.back(), u"線幅の行がないファイル：線幅は書かれません");
  EXPECT_EQ(view_.Cell(2, 0), u"線幅なし");  // the width column says so too

  TFakeView other;
  writertest::ScratchDir empty;
  TForm1 g(other, empty.File("tq58"));
  other.form = &g;
  g.FormShow();
  EXPECT_EQ(other.labelM.back(), u"JWC_TEMP.TXT がありません");
  EXPECT_EQ(other.Cell(2, 0), u"線幅");
}

TEST_F(TellsWhatOkDoes, DeleteSetsTheSelectedRowsToNoChange) {
  Write("JWC_TEMP.TXT", kInput);
  Write("tq58.dat", DatBytes(50, 50, {{1, 25}, {2, 35}, {3, 45000}, {4, 12}, {5, 7}}));
  TForm1& f = Show();
  f.ShowPreview();
  ASSERT_NE(f.Preview(), nullptr);
  EXPECT_EQ(f.Preview()->Style().widths[2], 35);
  view_.Select({2, 2, 2, 4});
  f.KeyPress(TFormKey::Delete);
  // The preview follows.
  for (std::size_t row = 2; row <= 4; ++row) EXPECT_EQ(f.Preview()->Style().widths[row], -1) << row;
  EXPECT_TRUE(f.Preview()->Style().selected[3]);
  EXPECT_EQ(view_.Cell(2, 1), u"25");
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(view_.Cell(2, row), u"-1") << row;
  EXPECT_EQ(view_.Cell(2, 5), u"7");
  EXPECT_EQ(view_.notes[3], u"");  // the mark of 45000 goes with it
  // Row 2's circle no longer changes: only row 1's two lines do.
  EXPECT_EQ(view_.labelM.back(), u"線幅変更 2 要素・ブロック 1 個は戻りません");
}

TEST_F(TellsWhatOkDoes, MarksCellsOkWillNotTakeAsShown) {
  Write("tq58.dat", DatBytes(50, 50, {{3, 45000}, {4, 12}}));
  TForm1& f = Show();
  EXPECT_EQ(view_.notes[3], kOutOfRange);  // from the settings file
  EXPECT_EQ(view_.notes[4], u"");
  const struct {
    std::u16string text, shown, note;
  } edits[] = {
      {u" 25\u3000", u"25", u""},  // blanks go when the edit ends
      {u"", u"", u"空欄です。OK で 0（標準幅）になります"},
      {u"２５", u"２５", kText},  // a face converts as typed; pasted text stays
      {u"abc", u"abc", kText},
      {u"30001", u"30001", kOutOfRange},
      {u"-1", u"-1", u""},
  };
  for (const auto& e : edits) {
    view_.Edit(4, e.text);
    EXPECT_EQ(view_.Cell(2, 4), e.shown) << writertest::Utf8(e.text);
    EXPECT_EQ(view_.notes[4], e.note) << writertest::Utf8(e.text);
  }
  // Change-to clears the marks of the rows it sets.
  view_.edit = u" 40 ";
  f.EditBoxEdited();
  EXPECT_EQ(view_.edit, u"40");
  view_.Select({2, 3, 2, 3});
  f.Button6Click();
  EXPECT_EQ(view_.notes[3], u"");
}

TEST_F(TellsWhatOkDoes, ReturnInTheChangeToBoxAppliesItAndKeepsTheWindowOpen) {
  Write("JWC_TEMP.TXT", kInput);
  TForm1& f = Show();
  view_.Select({2, 1, 2, 3});
  view_.edit = u"35 ";
  view_.focus = TFocus::EditBox;
  f.KeyPress(TFormKey::Return);
  EXPECT_EQ(view_.closeCalls, 0);
  EXPECT_FALSE(f.OKflag);
  EXPECT_EQ(view_.edit, u"35");
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(view_.Cell(2, row), u"35") << row;
  EXPECT_EQ(view_.Cell(2, 4), u"-1");
  // Return elsewhere is still OK, with the value applied.
  view_.focus = TFocus::Grid;
  f.KeyPress(TFormKey::Return);
  EXPECT_EQ(view_.closeCalls, 1);
  EXPECT_EQ(f.JWWwid[1], 35);
}

TEST_F(TellsWhatOkDoes, YAndNPressOkAndCancelOnlyOnAButton) {
  const struct {
    TFocus focus;
    TFormKey key;
    int closes;
    bool ok;
  } cases[] = {
      {TFocus::Button, TFormKey::Y, 1, true}, {TFocus::Button, TFormKey::N, 1, false},
      {TFocus::Grid, TFormKey::Y, 0, false},  {TFocus::EditBox, TFormKey::N, 0, false},
      {TFocus::Other, TFormKey::Y, 0, false},
  };
  for (const auto& c : cases) {
    TFakeView view;
    writertest::ScratchDir dir;
    std::ofstream(dir.Path() / "JWC_TEMP.TXT", std::ios::binary) << kInput;
    TForm1 f(view, dir.File("tq58"));
    view.form = &f;
    f.FormShow();
    view.focus = c.focus;
    f.KeyPress(c.key);
    EXPECT_EQ(view.closeCalls, c.closes);
    EXPECT_EQ(f.OKflag, c.ok);
    f.FormClose();
  }
}

TEST_F(TellsWhatOkDoes, SelectAllKeepsTheTopInViewAndCtrlArrowsFindColoursInUse) {
  Write("JWC_TEMP.TXT", kInput + "lc120\r\n0 0 9 9\r\nlc356\r\n0 0 8 8\r\n");
  TForm1& f = Show();
  f.Button5Click();
  EXPECT_EQ(view_.selection, (TGridRect{2, 1, 2, 256}));
  EXPECT_EQ(view_.scrolledTo.back(), 1);

  view_.Select({2, 1, 2, 1});
  const struct {
    TFormKey key;
    int row;
  } steps[] = {{TFormKey::CtrlDown, 2},   {TFormKey::CtrlDown, 20},
               {TFormKey::CtrlDown, 256}, {TFormKey::CtrlDown, 256},  // the last in use: stays
               {TFormKey::CtrlUp, 20},    {TFormKey::CtrlUp, 2},
               {TFormKey::CtrlUp, 1},     {TFormKey::CtrlUp, 1}};
  for (const auto& s : steps) {
    f.KeyPress(s.key);
    EXPECT_EQ(view_.selection, (TGridRect{2, s.row, 2, s.row}));
  }
  EXPECT_EQ(view_.scrolledTo.back(), 1);
  // An open edit is kept on the way.
  view_.Type(2, u"44");
  f.KeyPress(TFormKey::CtrlDown);
  EXPECT_FALSE(view_.editorOpen);
  EXPECT_EQ(view_.Cell(2, 2), u"44");
  EXPECT_EQ(view_.selection, (TGridRect{2, 20, 2, 20}));
}

TEST_F(TellsWhatOkDoes, NameTipsGiveTheColourNumberAndDisplayColour) {
  Show();
  EXPECT_EQ(view_.marks[1].Tip, u"色番号 101・表示色 RGB(0, 0, 0)");
  EXPECT_EQ(view_.marks[2].Tip, u"色番号 102・表示色 RGB(255, 0, 0)");
  EXPECT_EQ(view_.marks[17].Tip, u"色番号 117・表示色 図面で定義");
  EXPECT_EQ(view_.marks[256].Tip, u"色番号 356・表示色 図面で定義");
}

TEST_F(TellsWhatOkDoes, FailedSaveSaysWhichFileAndWhyBeforeTheWindowCloses) {
#ifdef _WIN32
  GTEST_SKIP() << "an open file keeps its folder on Windows: the save cannot be made to fail so";
#endif
  Write("JWC_TEMP.TXT", kInput);
  form_ = std::make_unique<TForm1>(view_, dir_.File("tq58"));
  view_.form = form_.get();
  // While the rewrite runs, the folder goes away with the new file made in
  // it, and comes back with the file as it was read.
  const std::filesystem::path file = dir_.Path() / "JWC_TEMP.TXT";
  bool gone = false;
  form_->StopTest = [&] {
    if (gone) return false;
    gone = true;
    const auto time = std::filesystem::last_write_time(file);
    std::filesystem::remove_all(dir_.Path());
    std::filesystem::create_directory(dir_.Path());
    Write("JWC_TEMP.TXT", kInput);
    std::filesystem::last_write_time(file, time);
    return false;
  };
  form_->FormShow();
  TForm1& f = *form_;
  f.Button1Click();
  EXPECT_TRUE(gone);
  ASSERT_EQ(view_.errors.size(), 1u);
  const std::string text = writertest::Utf8(view_.errors[0]);
  EXPECT_NE(text.find("JWC_TEMP.TXT に書き込めませんでした"), std::string::npos) << text;
  EXPECT_NE(text.find((dir_.Path() / "JWC_TEMP.TXT").string()), std::string::npos) << text;
  // The system's own reason follows the path on a line of its own; its words
  // differ between systems.
  const std::string path = (dir_.Path() / "JWC_TEMP.TXT").string();
  const std::size_t reason = text.find(path + "\n");
  ASSERT_NE(reason, std::string::npos) << text;
  EXPECT_GT(text.size(), reason + path.size() + 1) << "no reason after the path: " << text;
#ifndef _WIN32
  EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
#endif
  // Our own part of the reason is Japanese, as in the rest of the window.
  EXPECT_NE(text.find(path + "\nファイルに書き込めません："), std::string::npos) << text;
  EXPECT_EQ(text.find("cannot"), std::string::npos) << text;
  EXPECT_EQ(view_.closeCalls, 1);
  EXPECT_FALSE(f.JG);
}

// The folder gone while the window is open: the file read is gone with it,
// so nothing is written; the settings, which cannot go beside the program
// either, are kept in the user's folder, and a second box says so.
TEST_F(TellsWhatOkDoes, FolderGoneSaysSoBeforeTheWindowCloses) {
  Write("JWC_TEMP.TXT", kInput);
  TForm1& f = Show();
  std::filesystem::remove_all(dir_.Path());
  f.Button1Click();
  ASSERT_EQ(view_.errors.size(), 2u);
  EXPECT_NE(view_.errors[1].find(u"次の場所に保存しました"), std::u16string::npos);
  const std::string text = writertest::Utf8(view_.errors[0]);
  EXPECT_NE(text.find("JWC_TEMP.TXT が読んだ後でなくなったため、何も書き込んでいません"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find((dir_.Path() / "JWC_TEMP.TXT").string()), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(dir_.Path()));
  EXPECT_EQ(view_.closeCalls, 1);
  EXPECT_FALSE(f.JG);
}

TEST(SaveFailure, OurReasonsInJapaneseTheSystemsInItsOwnWords) {
  using platform::WriteStep;
  const std::u16string head =
      u"変更を JWC_TEMP.TXT に書き込めませんでした。\nC:\\図面\\JWC_TEMP.TXT\n";
  const struct {
    WriteStep step;
    std::u16string system, reason;
  } cases[] = {
      {WriteStep::Folder, u"", u"同じ名前のフォルダーがあります"},
      {WriteStep::NoName, u"", u"ファイル名がありません"},
      {WriteStep::CreateBeside, u"アクセスが拒否されました",
       u"同じフォルダーに新しいファイルを作れません：アクセスが拒否されました"},
      {WriteStep::Write, u"ディスクに十分な空き領域がありません",
       u"ファイルに書き込めません：ディスクに十分な空き領域がありません"},
      {WriteStep::None, u"", u"原因は分かりません"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveFailureText(u"C:\\図面\\JWC_TEMP.TXT", c.step, c.system), head + c.reason)
        << static_cast<int>(c.step);
  }
}

TEST_F(TellsWhatOkDoes, SuccessfulSaveShowsNoMessage) {
  Write("JWC_TEMP.TXT", kInput);
  TForm1& f = Show();
  f.Button1Click();
  EXPECT_TRUE(view_.errors.empty());
}

TEST_F(TellsWhatOkDoes, SavedPositionOffEveryScreenIsBroughtBack) {
  Write("tq58.dat", DatBytes(3000, -900));
  view_.workAreas = {{0, 0, 1024, 740}};
  view_.frame = {312, 380};
  Show();
  EXPECT_EQ(view_.pos, (TWindowPos{712, 0}));
}

TEST_F(TellsWhatOkDoes, ShowRemovesOldLeftoversOfAKilledSave) {
  const auto made = [&](const std::string& name, std::chrono::minutes age) {
    Write(name, "half");
    std::filesystem::last_write_time(dir_.Path() / name,
                                     std::filesystem::file_time_type::clock::now() - age);
  };
  made(".tq58tmp-4242-0", std::chrono::minutes(60));
  made(".tq58tmp-4242-1", std::chrono::minutes(0));
  Write("JWC_TEMP.TXT", kInput);
  Show();
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / ".tq58tmp-4242-0"));
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / ".tq58tmp-4242-1"));
}

}  // namespace
