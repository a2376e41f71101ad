// How OK reads the width column and how change-to fills it.
#include "FormFixture.h"

namespace {

// A text put into row 7 of the width column, and the width OK must leave in JWWwid[7] for it.
struct OkCase {
  std::u16string text;
  int width;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OkCase. The text goes through Utf8 because a char stream cannot print a u16string.
void PrintTo(const OkCase& c, std::ostream* os) {
  *os << "[" << writertest::Utf8(c.text) << "] gives " << c.width;
}

class OkRule : public FormFixture, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkRule, StoresTheCellByTheRule) {
  TForm1& f = Show();
  view_.Edit(7, GetParam().text);
  f.Button1Click();
  EXPECT_TRUE(f.OKflag);
  EXPECT_EQ(view_.closeCalls, 1);
  EXPECT_EQ(f.JWWwid[7], GetParam().width);
  const std::vector<std::string> dat = DatLines();
  ASSERT_EQ(dat.size(), 258u);
  // Two lines come before the rows in the settings file, so row 7 is at index 8 and 256 rows make
  // 258 lines.
  EXPECT_EQ(dat[8], std::to_string(GetParam().width));
  // The row next to the edited one keeps -1, so a write that is off by one row shows up here.
  EXPECT_EQ(f.JWWwid[6], -1);
}

// Text that is no whole number gives 0, and $ starts a hexadecimal number, so $10 is 16. A number
// outside -1 to 30000 becomes -1, not the nearest limit: 30000 stays, 30001 gives -1.
INSTANTIATE_TEST_SUITE_P(Cells, OkRule,
                         ::testing::Values(OkCase{u"", 0},  // empty is the standard width
                                           OkCase{u"25", 25}, OkCase{u" 25", 25},
                                           OkCase{u"25 ", 25},  // blanks go when the edit ends
                                           OkCase{u"1.5", 0}, OkCase{u"abc", 0}, OkCase{u"$10", 16},
                                           OkCase{u"-1", -1}, OkCase{u"-5", -1},
                                           OkCase{u"30000", 30000}, OkCase{u"30001", -1},
                                           OkCase{u"２５", 0}));  // full-width digits

using WidthRulesTest = FormFixture;

TEST_F(WidthRulesTest, OkTurnsAnOutOfRangeLoadedWidthIntoNoChange) {
  Write("tq58.dat", DatBytes(50, 50, {{3, 45000}, {4, -7}, {5, 12}}));
  TForm1& f = Show();
  // Loading does not correct the width. The cell shows 45000 as read, and only OK turns it into
  // -1.
  EXPECT_EQ(view_.Cell(2, 3), u"45000");
  f.Button1Click();
  EXPECT_EQ(f.JWWwid[3], -1);
  EXPECT_EQ(f.JWWwid[4], -1);
  EXPECT_EQ(f.JWWwid[5], 12);
  EXPECT_EQ(DatLines().at(4), "-1");
}

TEST_F(WidthRulesTest, OkTakesTheTextOfAnOpenEditor) {
  TForm1& f = Show();
  // Type leaves the cell editor open, unlike Edit, so OK itself has to end the edit before it
  // reads the column.
  view_.Type(3, u"123");
  f.Button1Click();
  EXPECT_EQ(f.JWWwid[3], 123);
}

TEST_F(WidthRulesTest, OkTakesTheTableAsTheLogicKeepsIt) {
  TForm1& f = Show();
  view_.Edit(1, u"25");
  view_.Select({2, 2, 2, 2});
  // What a face shows is never read back: a cell changed without a report
  // of it counts for nothing.
  view_.cells[2][1] = u"77";
  view_.selection = {2, 5, 2, 5};
  EXPECT_EQ(f.Table().Text(1), u"25");
  EXPECT_EQ(f.Table().Selection(), (TGridRect{2, 2, 2, 2}));
  f.Button1Click();
  EXPECT_EQ(f.JWWwid[1], 25);
}

struct ChangeCase {
  std::u16string input;
  std::u16string used;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << "[" << writertest::Utf8(c.input) << "] gives " << writertest::Utf8(c.used);
}

class ChangeTo : public FormFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeTo, ClampsAndFillsTheSelectedRows) {
  TForm1& f = Show();
  // The rectangle is left, top, right, bottom, so this selects rows 3 to 5 of columns 0 and 1. The
  // fill must still go to column 2.
  view_.Select({0, 3, 1, 5});  // the selection's columns are not looked at
  view_.edit = GetParam().input;
  f.Button6Click();
  EXPECT_EQ(view_.edit, GetParam().used);
  for (int row = 1; row <= 256; ++row) {
    const bool inside = row >= 3 && row <= 5;
    EXPECT_EQ(view_.Cell(2, row), inside ? GetParam().used : u"-1") << row;
  }
  // The name and count columns were the ones selected, and they must keep their text.
  EXPECT_EQ(view_.Cell(0, 3), u"SXF 3:green");
  EXPECT_EQ(view_.Cell(1, 3), u"0");
}

// Here a number out of range moves to the nearest limit, so 99999 becomes 30000 and -9 becomes -1,
// whereas OK turns a cell that is too large into -1. The corrected text also replaces what was in
// the box.
INSTANTIATE_TEST_SUITE_P(Inputs, ChangeTo,
                         ::testing::Values(ChangeCase{u"", u"0"}, ChangeCase{u"120", u"120"},
                                           ChangeCase{u"-9", u"-1"}, ChangeCase{u"99999", u"30000"},
                                           ChangeCase{u"abc", u"0"}, ChangeCase{u"$FF", u"255"}));

TEST_F(WidthRulesTest, SelectAllThenChangeToSetsEveryRow) {
  TForm1& f = Show();
  f.Button5Click();
  // Row 0 holds the headings, so selecting all starts at row 1 and covers the width column only.
  EXPECT_EQ(view_.selection, (TGridRect{2, 1, 2, 256}));
  view_.edit = u"35";
  f.Button6Click();
  for (int row = 1; row <= 256; ++row) EXPECT_EQ(view_.Cell(2, row), u"35") << row;
  f.Button1Click();
  for (int row = 1; row <= 256; ++row) EXPECT_EQ(f.JWWwid[static_cast<std::size_t>(row)], 35);
}

}  // namespace
