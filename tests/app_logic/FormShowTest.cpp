// What show puts into the table and the window.
#include "FormFixture.h"

namespace {

// Two lines in SXF line colour 1, one in 256, and one each in the colour
// numbers just outside the range.
const std::string kMixedInput =
    "lg0\r\nly0\r\nlt1\r\nlw10\r\n"
    "lc101\r\n0 0 1 0\r\n0 0 2 0\r\n"
    "lc356\r\n0 0 3 0\r\n"
    "lc100\r\n0 0 4 0\r\n"
    "lc357\r\n0 0 5 0\r\n";

constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

using FormShowTest = FormFixture;

TEST_F(FormShowTest, FillsHeadingsNamesCountsAndWidthsFromBothFiles) {
  Write("JWC_TEMP.TXT", kMixedInput);
  Write("tq58.dat", DatBytes(-30, 40, {{1, 45000}, {2, 0}, {256, 30000}}));
  const TForm1& f = Show();
  EXPECT_EQ(view_.pos, (TWindowPos{-30, 40}));
  // Wider counts than the bare dialog's 160, 60, 50, so that a bold
  // seven-digit count is not cut.
  EXPECT_EQ(view_.colWidths, (std::array<int, 3>{156, 64, 50}));
  EXPECT_EQ(view_.Cell(0, 0), u"SXF線色");
  EXPECT_EQ(view_.Cell(1, 0), u"要素数");
  EXPECT_EQ(view_.Cell(2, 0), u"線幅");
  const struct {
    int row;
    std::u16string name, count, width;
  } rows[] = {
      {1, u"SXF 1:black", u"2", u"45000"},  // shown as read
      {2, u"SXF 2:red", u"0", u"0"},
      {8, u"SXF 8:white", u"0", u"-1"},
      {10, u"SXF10:brown", u"0", u"-1"},
      {16, u"SXF16:darkgray", u"0", u"-1"},
      {17, u"SXF USER定義線色 17", u"0", u"-1"},
      {256, u"SXF USER定義線色 256", u"1", u"30000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(view_.Cell(0, r.row), r.name);
    EXPECT_EQ(view_.Cell(1, r.row), r.count);
    EXPECT_EQ(view_.Cell(2, r.row), r.width);
  }
  int total = 0;
  for (int row = 1; row <= 256; ++row) total += f.JWWnum[static_cast<std::size_t>(row)];
  EXPECT_EQ(total, 3);                                  // colour numbers 100 and 357 count nowhere
  EXPECT_EQ(view_.selection, (TGridRect{2, 1, 2, 1}));  // untouched: the current cell
  // Cleared, then what OK will do: row 256 (30000) changes its one line,
  // row 1's 45000 is no change.
  EXPECT_EQ(view_.labelM, (std::vector<std::u16string>{u"", u"OK で 1 要素（1 色）の線幅を変更"}));
  EXPECT_FALSE(f.OKflag);
  EXPECT_EQ(view_.closeCalls, 0);
}

TEST_F(FormShowTest, RowsInUseAreBoldAndTheFirstSixteenCarryTheirColour) {
  Write("JWC_TEMP.TXT", kMixedInput);
  Show();
  for (int row = 1; row <= 256; ++row) {
    EXPECT_EQ(view_.marks[static_cast<std::size_t>(row)].Bold, row == 1 || row == 256) << row;
  }
  const struct {
    int row;
    int swatch;
  } swatches[] = {
      {1, Rgb(0, 0, 0)},          {2, Rgb(255, 0, 0)},       {7, Rgb(0, 255, 255)},
      {9, Rgb(192, 0, 128)},      {12, Rgb(128, 192, 128)},  {14, Rgb(128, 64, 255)},
      {16, Rgb(128, 128, 128)},   {17, TRowMark::kNoSwatch}, {100, TRowMark::kNoSwatch},
      {256, TRowMark::kNoSwatch},
  };
  for (const auto& s : swatches) {
    EXPECT_EQ(view_.marks[static_cast<std::size_t>(s.row)].Swatch, s.swatch) << s.row;
  }
}

TEST_F(FormShowTest, FirstRunStartsFromTheDefaultsWithAnEmptyDocument) {
  const TForm1& f = Show();
  EXPECT_EQ(view_.pos, (TWindowPos{50, 50}));
  ASSERT_TRUE(f.JG);
  for (int row = 1; row <= 256; ++row) {
    EXPECT_EQ(view_.Cell(1, row), u"0");
    EXPECT_EQ(view_.Cell(2, row), u"-1");
  }
}

TEST_F(FormShowTest, RunsOnceAndACloseBeforeItWritesNothing) {
  TForm1 f(view_, dir_.File("tq58"));
  view_.form = &f;
  f.FormClose();  // a close event before the show event
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{});
  Write("JWC_TEMP.TXT", kTracedInput);
  f.FormShow();
  view_.Edit(1, u"25");
  f.FormShow();  // a second show event, e.g. on restore, keeps the edit
  EXPECT_EQ(view_.Cell(2, 1), u"25");
}

}  // namespace
