// The cell editor as the logic holds it: what opens it with what text and
// selection, and what its end keeps. The face's editor only types.
#include <gtest/gtest.h>

#include <string>

#include "FormFixture.h"
#include "app/logic/CellEditor.h"

namespace {

TEST(CellEditor, OpensAsWhatOpensItSays) {
  const struct {
    TEditStart how;
    std::u16string typed;
    TCellEditor opened;
  } cases[] = {
      // F2: the text selected, so that digits typed replace it.
      {TEditStart::Key, u"", {5, u"35", 0, 2}},
      {TEditStart::DoubleClick, u"", {5, u"35", 2, 2}},
      {TEditStart::Typed, u"7", {5, u"7", 1, 1}},
      {TEditStart::Typed, u" ", {5, u" ", 1, 1}},
      // Full-width from the first character on, as the editor converts the rest.
      {TEditStart::Typed, u"７", {5, u"7", 1, 1}},
      {TEditStart::Typed, u"－", {5, u"-", 1, 1}},
      // Keys that type no character start no edit.
      {TEditStart::Typed, u"", {}},
      {TEditStart::Typed, u"\t", {}},
      {TEditStart::Typed, u"\x1B", {}},
      {TEditStart::Typed, u"\x7F", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpenEditor(c.how, 5, u"35", c.typed), c.opened)
        << static_cast<int>(c.how) << " " << writertest::Utf8(c.typed);
  }
}

using CellEditorForm = FormFixture;

TEST_F(CellEditorForm, F2EditsTheCurrentCellAndEscapeDropsTheEdit) {
  Write("tq58.dat", DatBytes(50, 50, {{3, 35}}));
  TForm1& f = Show();
  f.Grid({TGridOp::JumpTo, 3});
  ASSERT_TRUE(f.Key({TKey::F2}));
  EXPECT_TRUE(view_.editorOpen);
  EXPECT_EQ(view_.editorOpened, (TCellEditor{3, u"35", 0, 2}));
  // F2 again is no command in the editor: its own key.
  EXPECT_FALSE(f.Key({TKey::F2}));
  f.EditorTyped(u"12");
  ASSERT_TRUE(f.Key({TKey::Escape}));
  EXPECT_FALSE(view_.editorOpen);
  EXPECT_EQ(f.Table().Text(3), u"35");
  EXPECT_EQ(view_.closeCalls, 0);  // Escape ended the edit, not the window
  f.Key({TKey::F2});
  f.EditorTyped(u"12");
  ASSERT_TRUE(f.Key({TKey::Return}));
  EXPECT_FALSE(view_.editorOpen);
  EXPECT_EQ(f.Table().Text(3), u"12");
  EXPECT_EQ(view_.Cell(2, 3), u"12");
  EXPECT_EQ(view_.closeCalls, 0);
}

TEST_F(CellEditorForm, NothingOpensOverAnOpenEditAndItsTextIsTheLogics) {
  TForm1& f = Show();
  view_.Type(2, u"4");
  f.StartEdit(TEditStart::DoubleClick);
  f.StartEdit(TEditStart::Typed, u"9");
  EXPECT_EQ(f.Editor(), (TCellEditor{2, u"4", 1, 1}));
  f.EditorTyped(u"45");
  // OK takes what is typed so far, from the logic's own editor.
  f.Button1Click();
  EXPECT_EQ(f.JWWwid[2], 45);
}

TEST_F(CellEditorForm, TheFaceClosingItsEditorKeepsTheTextTyped) {
  TForm1& f = Show();
  view_.Type(6, u" 7 ");
  // The focus left the editor for another control.
  f.EndEdit(true);
  EXPECT_FALSE(f.Editor().Open());
  EXPECT_FALSE(view_.editorOpen);
  EXPECT_EQ(f.Table().Text(6), u"7");
  EXPECT_EQ(view_.Cell(2, 6), u"7");
}

}  // namespace
