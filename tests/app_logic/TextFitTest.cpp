// Texts that do not fit: the control or the font gives, never the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "FakeView.h"
#include "app/logic/FormLayout.h"
#include "app/logic/StatusText.h"
#include "app/logic/TextFit.h"
#include "app/logic/WidthTable.h"

namespace {

using textfit::FitColumns;
using textfit::FitControl;
using textfit::kMinFontPixels;
using textfit::SpreadColumns;

// A text `em` font sizes wide plus fixed margins, rounded up as a
// rasteriser does: not proportional to the font size.
int Affine(double em, int margins, int px) { return static_cast<int>(em * px + 0.999) + margins; }

TEST(TextFit, SpreadColumns) {
  struct {
    const char* what;
    std::vector<int> widths, needs;
    int available;
    std::vector<int> expect;
  } cases[] = {
      {"all fit as laid out", {156, 64, 50}, {140, 40, 30}, 270, {156, 64, 50}},
      {"room left over stays", {156, 64, 50}, {140, 40, 30}, 300, {156, 64, 50}},
      {"a wide heading takes from the widest spare",
       {156, 64, 50},
       {150, 60, 59},
       270,
       {150, 61, 59}},
      {"a layout wider than the grid gives back", {156, 64, 50}, {100, 40, 30}, 266, {152, 64, 50}},
      {"exactly the needs", {156, 64, 50}, {160, 60, 50}, 270, {160, 60, 50}},
  };
  for (const auto& c : cases) {
    const textfit::TColumnsFit fit = SpreadColumns(c.widths, c.needs, c.available, 13);
    EXPECT_TRUE(fit.Fits) << c.what;
    EXPECT_EQ(fit.Widths, c.expect) << c.what;
    EXPECT_EQ(fit.FontPixels, 13) << c.what;
  }
}

TEST(TextFit, ColumnsWiderThanTheGridShrinkTheFont) {
  const textfit::TColumnsFit fit = SpreadColumns({156, 64, 50}, {170, 64, 60}, 266, 13);
  EXPECT_FALSE(fit.Fits);
  EXPECT_EQ(fit.FontPixels, 11);  // 13 * 266 / 294
  // No slack anywhere: nothing cut to squeeze the others.
  EXPECT_EQ(fit.Widths, (std::vector<int>{170, 64, 60}));
}

TEST(TextFit, FitColumnsEndsAtTheLargestFontThatFits) {
  // Name, count and width columns whose texts scale with the font.
  const std::vector<double> ems{12.1, 4.4, 4.2};
  const auto measure = [&ems](int px) {
    std::vector<int> needs;
    for (double em : ems) needs.push_back(Affine(em, 4, px));
    return needs;
  };
  const auto total = [&](int px) {
    const std::vector<int> n = measure(px);
    return std::accumulate(n.begin(), n.end(), 0);
  };
  for (int dpiPercent : {100, 150, 200}) {
    const int available = 266 * dpiPercent / 100;
    const int px = 13 * dpiPercent / 100;
    const textfit::TColumnsFit fit = FitColumns({156, 64, 50}, available, px, measure);
    ASSERT_TRUE(fit.Fits) << dpiPercent;
    EXPECT_LE(fit.FontPixels, px);
    EXPECT_LE(total(fit.FontPixels), available) << dpiPercent;
    if (fit.FontPixels < px) {
      EXPECT_GT(total(fit.FontPixels + 1), available) << dpiPercent;
    }
    const std::vector<int> needs = measure(fit.FontPixels);
    for (std::size_t c = 0; c < needs.size(); ++c) EXPECT_GE(fit.Widths[c], needs[c]);
    EXPECT_LE(std::accumulate(fit.Widths.begin(), fit.Widths.end(), 0), available);
  }
}

TEST(TextFit, FitColumnsThatCannotFitStopAtTheSmallestFont) {
  const auto measure = [](int px) { return std::vector<int>{Affine(40, 0, px), 10}; };
  const textfit::TColumnsFit fit = FitColumns({100, 50}, 150, 13, measure);
  EXPECT_FALSE(fit.Fits);
  EXPECT_EQ(fit.FontPixels, kMinFontPixels);
}

TEST(TextFit, FitControl) {
  struct {
    const char* what;
    int width, room, px;
    double em;
    int margins;
    textfit::TControlFit expect;
  } cases[] = {
      {"fits as laid out", 213, 287, 13, 15.0, 0, {213, 13, true}},
      {"grows into the room", 213, 287, 13, 17.0, 2, {223, 13, true}},
      {"the room is its width: the font shrinks", 79, 79, 13, 6.5, 0, {79, 12, true}},
      {"margins do not shrink with the font", 85, 85, 13, 6.0, 8, {85, 12, true}},
      {"not even the smallest font", 50, 60, 13, 20.0, 0, {60, kMinFontPixels, false}},
      {"a room narrower than the control counts as the control",
       80,
       70,
       13,
       6.0,
       0,
       {80, 13, true}},
  };
  for (const auto& c : cases) {
    const textfit::TControlFit fit =
        FitControl(c.width, c.room, c.px, [&c](int px) { return Affine(c.em, c.margins, px); });
    EXPECT_EQ(fit.Width, c.expect.Width) << c.what;
    EXPECT_EQ(fit.FontPixels, c.expect.FontPixels) << c.what;
    EXPECT_EQ(fit.Fits, c.expect.Fits) << c.what;
  }
}

TEST(TextFit, ShrunkFontNeverGrowsAndStopsAtTheSmallest) {
  EXPECT_EQ(textfit::ShrunkFont(13, 100, 100), 13);
  EXPECT_EQ(textfit::ShrunkFont(13, 101, 100), 12);  // at least a pixel
  EXPECT_EQ(textfit::ShrunkFont(13, 1000, 10), kMinFontPixels);
  EXPECT_EQ(textfit::ShrunkFont(kMinFontPixels, 1000, 10), kMinFontPixels);
  EXPECT_EQ(textfit::ShrunkFont(26, 300, 200), 17);
}

// The faces size the columns by these samples once; a text the table shows
// that is not among them could be cut.
TEST(TextFit, SamplesCoverEveryTextTheTableShows) {
  TFakeView view;
  TSxfTable counts{};
  for (int row = 1; row <= kSxfRows; ++row) counts[static_cast<std::size_t>(row)] = 9999999;
  TWidthTable table;
  TSxfTable widths{};
  widths.fill(30000);
  table.SetWidths(widths);
  const TRewritePreview now;
  view.RowsChanged(TTableModel(counts, table, now), 0, kSxfRows);
  const std::vector<TCellSample> samples = WidestCellTexts();
  // A number is covered by a sample with as many digits at least.
  const auto number = [](const std::u16string& t) {
    return !t.empty() && t.find_first_not_of(u"-0123456789") == std::u16string::npos;
  };
  const auto sampled = [&](int col, const std::u16string& text, bool bold, bool swatch,
                           bool heading = false) {
    return std::any_of(samples.begin(), samples.end(), [&](const TCellSample& s) {
      return s.Col == col && s.Bold == bold && s.Swatch == swatch && s.Heading == heading &&
             (s.Text == text || (number(text) && number(s.Text) && s.Text.size() >= text.size()));
    });
  };
  for (int col = 0; col < TFakeView::kCols; ++col) {
    EXPECT_TRUE(sampled(col, view.cells[static_cast<std::size_t>(col)][0], false, false, true))
        << col;
    for (int row = 1; row <= kSxfRows; ++row) {
      const TRowMark& mark = view.marks[static_cast<std::size_t>(row)];
      EXPECT_TRUE(sampled(col,
                          view.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)],
                          mark.Bold, col == 0 && mark.Swatch != TRowMark::kNoSwatch))
          << col << ", " << row;
    }
  }
  // Both headings of the width column.
  for (bool widthLines : {false, true}) {
    TRewriteSummary s;
    s.transferFile = true;
    s.widthLines = widthLines;
    EXPECT_TRUE(sampled(layout::kWidthCol, WidthHeading(s), false, false, true)) << widthLines;
  }
}

}  // namespace
