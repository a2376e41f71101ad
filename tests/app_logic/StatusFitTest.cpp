// The status line whole in its room: the full wording, a shorter one, a
// part shortened, a smaller font, in that order; never a figure of its words.
#include <gtest/gtest.h>

#include <string>

#include "app/logic/StatusFit.h"
#include "app/logic/StatusText.h"
#include "app/logic/TextFit.h"
#include "transfer/WriterTestSupport.h"

namespace {

// Every code unit as wide as the font is high, ASCII half of it.
int Width(std::u16string_view text, int px) {
  int w = 0;
  for (char16_t c : text) w += c < 0x80 ? px / 2 : px;
  return w;
}

TStatusFit Fit(const TStatusLine& line, int room, int px = 10) {
  return FitStatus(line, room, px, Width);
}

TEST(StatusFit, WholeWhenItFitsElseTheShorterWording) {
  TStatusLine line(u"ああああ");
  line.Forms.push_back({u"ああ"});
  EXPECT_EQ(Fit(line, 40).Text, u"ああああ");
  const TStatusFit shorter = Fit(line, 39);
  EXPECT_EQ(shorter.Text, u"ああ");
  EXPECT_EQ(shorter.FontPixels, 10);
  EXPECT_EQ(line.Full(), u"ああああ");
}

TEST(StatusFit, APartGivesAsLittleAsNeeded) {
  const struct {
    TStatusForm::TCut cut;
    int room;
    std::u16string shown;
  } cases[] = {
      // "表 " + name + " 開（12）": the name loses its middle, the figures stay.
      {TStatusForm::TCut::Middle, 110, u"表 一二…八九 開（12）"},
      {TStatusForm::TCut::Middle, 130, u"表 一二三…七八九 開（12）"},
      {TStatusForm::TCut::End, 110, u"表 一二三四… 開（12）"},
  };
  for (const auto& c : cases) {
    TStatusForm form{u"表 一二三四五六七八九 開（12）", c.cut, 2, 11};
    TStatusLine line;
    line.Forms.push_back(form);
    const TStatusFit fit = Fit(line, c.room);
    EXPECT_EQ(fit.Text, c.shown) << writertest::Utf8(fit.Text);
    EXPECT_TRUE(fit.Fits);
    EXPECT_LE(Width(fit.Text, 10), c.room);
  }
}

TEST(StatusFit, AListKeepsWholeItems) {
  const TStatusLine line = RowStatus(2, 35, u"0.5mm × 66, 0.25mm × 12, 標準幅 × 3");
  EXPECT_EQ(line.Full(), u"SXF 2:red → 0.35mm・今 0.5mm × 66, 0.25mm × 12, 標準幅 × 3");
  const int full = Width(line.Full(), 10);
  EXPECT_EQ(Fit(line, full).Text, line.Full());
  EXPECT_EQ(Fit(line, full - 1).Text, u"SXF 2:red → 0.35mm・今 0.5mm × 66, 0.25mm × 12, …");
  EXPECT_EQ(Fit(line, Width(u"SXF 2:red → 0.35mm・今 0.5mm × 66, …", 10)).Text,
            u"SXF 2:red → 0.35mm・今 0.5mm × 66, …");
  EXPECT_EQ(Fit(line, Width(u"SXF 2:red → 0.35mm・今 0.5mm × 66, …", 10) - 1).Text,
            u"SXF 2:red → 0.35mm・今 …");
}

TEST(StatusFit, ATableNameIsShortenedInItsMiddleAndNeverSplitsACharacter) {
  // U+20BB7 as a surrogate pair on both sides of every cut.
  const std::u16string name = u"\U00020BB7\U00020BB7\U00020BB7\U00020BB7\U00020BB7";
  const TStatusLine line = TableOpenedText(u"C:\\表\\" + name + u".tbl", 7);
  for (int room = 300; room > 150; --room) {
    const TStatusFit fit = Fit(line, room);
    ASSERT_TRUE(fit.Fits) << room;
    ASSERT_LE(Width(fit.Text, fit.FontPixels), room);
    EXPECT_NE(fit.Text.find(u" を開きました（7 行変更）"), std::u16string::npos)
        << writertest::Utf8(fit.Text);
    for (std::size_t i = 0; i < fit.Text.size(); ++i) {
      const char16_t c = fit.Text[i];
      if (c >= 0xD800 && c <= 0xDBFF) {
        ASSERT_LT(i + 1, fit.Text.size());
        EXPECT_TRUE(fit.Text[i + 1] >= 0xDC00 && fit.Text[i + 1] <= 0xDFFF) << room;
      } else {
        EXPECT_FALSE(c >= 0xDC00 && c <= 0xDFFF &&
                     (i == 0 || fit.Text[i - 1] < 0xD800 || fit.Text[i - 1] > 0xDBFF))
            << room;
      }
    }
  }
}

TEST(StatusFit, TheFontShrinksOnlyWhenNothingElseGives) {
  const TStatusLine line(u"ブロック 1234567 個");
  const TStatusFit fit = Fit(line, 100, 13);
  EXPECT_TRUE(fit.Fits);
  EXPECT_LT(fit.FontPixels, 13);
  EXPECT_EQ(fit.Text, line.Full());
  EXPECT_LE(Width(fit.Text, fit.FontPixels), 100);
  // Not even the smallest font: the text stays whole, said so.
  const TStatusFit none = Fit(line, 10, 13);
  EXPECT_FALSE(none.Fits);
  EXPECT_EQ(none.FontPixels, textfit::kMinFontPixels);
  EXPECT_EQ(none.Text, line.Full());
}

TEST(StatusText, TheShorterWordingsKeepEveryFigure) {
  for (const TStatusLine& line : LongestStatusLines()) {
    for (const TStatusForm& form : line.Forms) {
      if (form.Cut != TStatusForm::TCut::None || &form == &line.Forms.front()) continue;
      // The digits of the full wording, in order, are the digits of this one.
      std::u16string a, b;
      for (char16_t c : line.Full()) a += (c >= u'0' && c <= u'9') ? c : u' ';
      for (char16_t c : form.Text) b += (c >= u'0' && c <= u'9') ? c : u' ';
      const auto squeeze = [](std::u16string s) {
        std::u16string out;
        for (char16_t c : s) {
          if (c != u' ' || (!out.empty() && out.back() != u' ')) out += c;
        }
        while (!out.empty() && out.back() == u' ') out.pop_back();
        return out;
      };
      EXPECT_EQ(squeeze(a), squeeze(b)) << writertest::Utf8(form.Text);
      EXPECT_LT(form.Text.size(), line.Full().size());
    }
  }
}

}  // namespace
