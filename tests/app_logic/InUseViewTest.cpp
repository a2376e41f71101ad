// Only the colours in use: the rows with an entity, in colour order, their
// names unchanged; every command acts on the rows shown and on no other
// colour; off again, every row as set. The choice outlives the window in a
// file of its own beside the settings file, whose 258 lines stay.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FormFixture.h"

namespace {

// Colours 2, 5 and 9 in use (one, two and one entities).
const std::string kInUseInput =
    "lc102\r\n0 0 1 1\r\nlc105\r\n0 0 2 2\r\n0 0 3 3\r\nlc109\r\n0 0 4 4\r\n";
// Colours 3 and 7 are not in use, and hold widths of their own.
const std::map<int, int> kInUseWidths{{2, 25}, {3, 20}, {5, 35}, {7, 70}, {9, 50}};

class InUseViewTest : public FormFixture {
 protected:
  TForm1& ShowInUse(const std::string& input = kInUseInput) {
    Write("JWC_TEMP.TXT", input);
    Write("tq58.dat", DatBytes(50, 50, kInUseWidths));
    // What an earlier window kept: all rows at the start.
    std::filesystem::remove(dir_.Path() / "tq58.inuse");
    TForm1& f = Show();
    EXPECT_TRUE(f.Key({TKey::U, kCtrl}));
    EXPECT_TRUE(f.InUseOnly());
    return f;
  }

  // The colours' widths other than -1, as "colour=text ...".
  std::string Widths() const {
    std::string out;
    for (int colour = 1; colour <= 256; ++colour) {
      const std::u16string& text = form_->Table().Text(colour);
      if (text == u"-1") continue;
      if (!out.empty()) out += ' ';
      out += std::to_string(colour) + "=" + writertest::Utf8(text);
    }
    return out;
  }

  // The rows the face shows, as "name=width" by shown row; a face that
  // shows rows past the table's last says so.
  std::string Shown() const {
    std::string out;
    for (int row = 1; row <= form_->Model().Rows(); ++row) {
      if (!out.empty()) out += ' ';
      out += writertest::Utf8(view_.Cell(0, row)) + "=" + writertest::Utf8(view_.Cell(2, row));
    }
    if (form_->Model().Rows() < 256 && !view_.Cell(2, form_->Model().Rows() + 1).empty()) {
      out += " and more";
    }
    return out;
  }

  std::string Spot() const {
    const TGridState& g = form_->GridNow();
    if (view_.selection != g.Block() || view_.currentRow != g.Current()) return "face differs";
    return std::to_string(g.Anchor()) + ">" + std::to_string(g.Current());
  }
};

TEST_F(InUseViewTest, ShowsTheRowsInUseInColourOrderWithTheirNames) {
  TForm1& f = ShowInUse();
  EXPECT_TRUE(f.InUseOnly());
  EXPECT_EQ(f.Model().Rows(), 3);
  EXPECT_EQ(Shown(), "SXF 2:red=25 SXF 5:yellow=35 SXF 9:deeppink=50");
  EXPECT_EQ(f.GridNow().Rows(), 3);
  // Off again: every row, with every width as set.
  f.ToggleInUseOnly();
  EXPECT_FALSE(f.InUseOnly());
  EXPECT_EQ(f.Model().Rows(), 256);
  EXPECT_EQ(view_.Cell(2, 3), u"20");
  EXPECT_EQ(view_.Cell(2, 256), u"-1");
  EXPECT_EQ(Widths(), "2=25 3=20 5=35 7=70 9=50");
}

TEST_F(InUseViewTest, EveryCommandActsOnTheRowsShown) {
  struct Case {
    const char* name;
    std::function<void(TForm1&, TFakeView&)> act;
    std::string widths;
    std::string spot;  // anchor>current, in shown rows
  };
  const std::vector<Case> cases = {
      {"change-to over a block",
       [](TForm1& f, TFakeView& v) {
         v.Select({2, 1, 2, 2});
         v.edit = u"60";
         f.Button6Click();
       },
       "2=60 3=20 5=60 7=70 9=50", "1>2"},
      {"select all, then change-to",
       [](TForm1& f, TFakeView& v) {
         f.Button5Click();
         v.edit = u"15";
         f.Button6Click();
       },
       "2=15 3=20 5=15 7=70 9=15", "1>3"},
      {"Delete over the rows shown",
       [](TForm1& f, TFakeView&) {
         f.Button5Click();
         f.KeyPress(TFormKey::Delete);
       },
       "3=20 7=70", "1>3"},
      {"a list pick",
       [](TForm1& f, TFakeView& v) {
         v.Select({2, 2, 2, 3});
         f.PickWidth(TListAt::Cell, 18);
       },
       "2=25 3=20 5=18 7=70 9=18", "2>3"},
      {"a typed cell", [](TForm1&, TFakeView& v) { v.Edit(3, u"45"); }, "2=25 3=20 5=35 7=70 9=45",
       "1>1"},
      {"paste from the current row down",
       [](TForm1& f, TFakeView& v) {
         v.Select({2, 2, 2, 2});
         v.clipboard = u"11\r\n12\r\n13\r\n";
         f.Key({TKey::V, kCtrl});
       },
       "2=25 3=20 5=11 7=70 9=12", "2>3"},
      {"one value pasted over a block",
       [](TForm1& f, TFakeView& v) {
         f.Button5Click();
         v.clipboard = u"40";
         f.PasteRows();
       },
       "2=40 3=20 5=40 7=70 9=40", "1>3"},
      {"Ctrl+Down, then change-to",
       [](TForm1& f, TFakeView& v) {
         f.KeyPress(TFormKey::CtrlDown);
         f.KeyPress(TFormKey::CtrlDown);
         v.edit = u"5";
         f.Button6Click();
       },
       "2=25 3=20 5=35 7=70 9=5", "3>3"},
      {"undo and redo of a change over a block",
       [](TForm1& f, TFakeView& v) {
         v.Select({2, 1, 2, 3});
         v.edit = u"30";
         f.Button6Click();
         v.Select({2, 2, 2, 2});
         f.Key({TKey::Z, kCtrl});
         f.Key({TKey::Z, kCtrl | kShift});
         f.Undo();
       },
       "2=25 3=20 5=35 7=70 9=50", "1>3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm1& f = ShowInUse();
    c.act(f, view_);
    EXPECT_EQ(Widths(), c.widths);
    EXPECT_EQ(Spot(), c.spot);
    // The face shows the table's rows, and no row past them.
    EXPECT_EQ(Shown().find("and more"), std::string::npos);
    for (int row = 1; row <= f.Model().Rows(); ++row) {
      EXPECT_EQ(view_.Cell(2, row), f.Table().Text(f.Model().ColourOf(row))) << row;
    }
    f.Button2Click();
  }
}

TEST_F(InUseViewTest, CopyTakesTheRowsShown) {
  TForm1& f = ShowInUse();
  f.Button5Click();
  EXPECT_TRUE(f.Key({TKey::C, kCtrl}));
  EXPECT_EQ(view_.clipboard,
            u"SXF 2:red\t1\t25\r\nSXF 5:yellow\t2\t35\r\nSXF 9:deeppink\t1\t50\r\n");
}

TEST_F(InUseViewTest, TheBlockKeepsItsColoursBothWays) {
  TForm1& g = ShowInUse();
  g.ToggleInUseOnly();
  // Colours 5..9 chosen in all rows; in the rows in use, rows 2..3.
  view_.Select({2, 5, 2, 9});
  g.ToggleInUseOnly();
  EXPECT_EQ(Spot(), "2>3");
  g.ToggleInUseOnly();
  EXPECT_EQ(Spot(), "5>9");
  // A colour not shown: the next row shown.
  view_.Select({2, 3, 2, 3});
  g.ToggleInUseOnly();
  EXPECT_EQ(Spot(), "2>2");
  // An undone step brings its block back in the rows shown now.
  view_.edit = u"33";
  g.Button6Click();
  g.ToggleInUseOnly();
  g.Undo();
  EXPECT_EQ(Spot(), "5>5");
  EXPECT_EQ(Widths(), "2=25 3=20 5=35 7=70 9=50");
}

TEST_F(InUseViewTest, NoColourInUseShowsEveryRow) {
  TForm1& f = ShowInUse("");
  EXPECT_TRUE(f.InUseOnly());
  EXPECT_EQ(f.Model().Rows(), 256);
  EXPECT_EQ(view_.Cell(2, 7), u"70");
  f.Button5Click();
  EXPECT_EQ(Spot(), "1>256");
}

TEST_F(InUseViewTest, TheChoiceIsKeptBesideTheSettingsWhoseLinesStay) {
  TForm1& f = ShowInUse();
  f.Button2Click();
  EXPECT_EQ(Read("tq58.inuse"),
            "\xEF\xBB\xBF"
            "1\r\n");
  EXPECT_EQ(DatLines().size(), 258U);
  TForm1& g = Show();
  EXPECT_TRUE(g.InUseOnly());
  EXPECT_EQ(g.Model().Rows(), 3);
  EXPECT_EQ(Shown(), "SXF 2:red=25 SXF 5:yellow=35 SXF 9:deeppink=50");
  g.ToggleInUseOnly();
  g.Button2Click();
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "tq58.inuse"));
  EXPECT_EQ(DatLines().size(), 258U);
  EXPECT_FALSE(Show().InUseOnly());
}

}  // namespace
