// The preview's life in the logic: what it learns from the table (the widths
// by the OK rule, the rows of the selection, digits as they are typed), when
// it opens, follows and closes, and Escape closing it before the dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FormFixture.h"
#include "app/logic/Preview.h"
#include "platform/FileSystem.h"

namespace {

// Lines of rows 1 and 2.
const std::string kTwoRows = "lw10\r\nlc101\r\n0 0 100 0\r\nlc102\r\n0 50 100 50\r\n";

class PreviewChoiceTest : public FormFixture {
 protected:
  // Shown on kTwoRows with the preview open and its first picture made.
  TPreview& Opened() {
    Write("JWC_TEMP.TXT", kTwoRows);
    TForm1& f = Show();
    f.ShowPreview();
    TPreview* p = f.Preview();
    EXPECT_NE(p, nullptr);
    EXPECT_TRUE(p->Wait());
    return *p;
  }
};

TEST_F(PreviewChoiceTest, WidthsByTheOkRuleRowsOfTheSelection) {
  TForm1& f = Show();
  view_.Edit(1, u"35");
  view_.Edit(2, u"99999");  // out of range: no change
  view_.Edit(3, u"0");
  view_.Select({2, 3, 2, 5});
  const TPreviewChoice c = ReadPreviewChoice(f.Table());
  EXPECT_EQ(c.widths[1], 35);
  EXPECT_EQ(c.widths[2], -1);
  EXPECT_EQ(c.widths[3], 0);
  EXPECT_EQ(c.rows.count(), 3u);
  EXPECT_TRUE(c.rows[3] && c.rows[5]);
  view_.Select({2, 256, 2, 256});
  EXPECT_TRUE(ReadPreviewChoice(f.Table()).rows[256]);
  EXPECT_EQ(ReadPreviewChoice(f.Table()).rows.count(), 1u);
}

TEST_F(PreviewChoiceTest, OpensFittedFollowsTheTableAndSkipsWhatDidNotChange) {
  TPreview& p = Opened();
  EXPECT_TRUE(view_.preview.open);
  EXPECT_TRUE(p.Fitted());
  EXPECT_TRUE(p.Style().selected[1] && !p.Style().selected[2]);
  // The drawing, 100 by 50, fills the window inside the margin.
  EXPECT_GT(p.View().ScreenX(100) - p.View().ScreenX(0), 300);

  form_->Button5Click();  // select all
  EXPECT_EQ(p.Style().selected.count(), 257u - 1u);
  view_.edit = u"50";
  form_->Button6Click();
  EXPECT_EQ(p.Style().widths[200], 50);
  ASSERT_TRUE(p.Wait());

  // Moving within the block or scrolling: the same choice, no new picture.
  const auto frames = p.Frames();
  form_->TableChanged();
  form_->TableChanged();
  ASSERT_TRUE(p.Wait());
  EXPECT_EQ(p.Frames(), frames);
}

TEST_F(PreviewChoiceTest, FollowsTheDigitsAsTheyAreTyped) {
  TPreview& p = Opened();
  view_.Type(1, u"4");
  form_->TableChanged();
  EXPECT_EQ(p.Style().widths[1], 4);
  view_.Type(1, u"45");
  form_->TableChanged();
  EXPECT_EQ(p.Style().widths[1], 45);
  view_.Type(1, u"99999");  // OK would take it as no change
  form_->TableChanged();
  EXPECT_EQ(p.Style().widths[1], -1);
}

TEST_F(PreviewChoiceTest, EscapeClosesThePreviewFirstThenCancels) {
  Opened();
  form_->KeyPress(TFormKey::Escape);
  EXPECT_FALSE(view_.preview.open);
  EXPECT_EQ(view_.closeCalls, 0);
  EXPECT_NE(form_->Preview(), nullptr);  // kept, with its view, for the next F2

  // In an open cell editor Escape drops the edit, whatever is open.
  form_->ShowPreview();
  EXPECT_TRUE(view_.preview.open);
  EXPECT_EQ(view_.preview.placed.size(), 1u);  // placed once, on the first show
  view_.Type(3, u"12");
  form_->KeyPress(TFormKey::Escape);
  EXPECT_FALSE(view_.editorOpen);
  EXPECT_TRUE(view_.preview.open);
  EXPECT_EQ(view_.closeCalls, 0);

  form_->KeyPress(TFormKey::Escape);
  EXPECT_FALSE(view_.preview.open);
  form_->KeyPress(TFormKey::Escape);
  EXPECT_EQ(view_.closeCalls, 1);
  EXPECT_FALSE(form_->OKflag);
  EXPECT_EQ(Read("JWC_TEMP.TXT"), kTwoRows);
}

TEST_F(PreviewChoiceTest, CloseTakesThePreviewAwayBeforeTheDocument) {
  Opened();
  form_->Button2Click();
  EXPECT_TRUE(view_.preview.destroyed);
  EXPECT_FALSE(view_.preview.open);
  EXPECT_EQ(form_->Preview(), nullptr);
  form_->ShowPreview();  // after the close: nothing to show
  EXPECT_EQ(form_->Preview(), nullptr);
}

TEST_F(PreviewChoiceTest, NoTransferFileNoPreview) {
  TForm1& f = Show();
  f.ShowPreview();
  EXPECT_EQ(f.Preview(), nullptr);
  EXPECT_FALSE(view_.preview.open);
  f.KeyPress(TFormKey::Escape);
  EXPECT_EQ(view_.closeCalls, 1);
}

}  // namespace

TEST_F(PreviewChoiceTest, FollowsAnOpenedTable) {
  TPreview& p = Opened();
  const std::filesystem::path table = dir_.Path() / "thin.tbl";
  std::ofstream(table, std::ios::binary) << DatBytes(0, 0, {{1, 35}});
  form_->OpenTable(platform::FromFsPath(table));
  EXPECT_EQ(p.Style().widths[1], 35);
}
