// What the preview learns from the table: the widths by the OK rule and the
// rows of the selection, and a word from the logic whenever select all or
// change to may have changed them.
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "app/logic/Preview.h"

namespace {

class PreviewChoiceTest : public FormFixture {};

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

TEST_F(PreviewChoiceTest, SelectAllAndChangeToTellTheWatcher) {
  TForm1& f = Show();
  int told = 0;
  f.OnTableChanged = [&told] { ++told; };
  f.Button5Click();
  EXPECT_EQ(told, 1);
  view_.edit = u"50";
  f.Button6Click();
  EXPECT_EQ(told, 2);
  const TPreviewChoice c = ReadPreviewChoice(f.Table());
  EXPECT_EQ(c.rows.count(), 256u);
  EXPECT_EQ(c.widths[200], 50);
  f.TableChanged();
  EXPECT_EQ(told, 3);
  f.OnTableChanged = nullptr;
  f.TableChanged();  // nobody watching: nothing happens
  EXPECT_EQ(told, 3);
}

}  // namespace
