// The table model the faces paint from, and the rows the logic says have
// changed. The fake face copies only the rows it is told of, as a face
// repaints only them: a change the logic leaves unannounced shows here as a
// cell that differs from what the model says.
#include <functional>
#include <string>

#include "FormFixture.h"
#include "app/logic/TableModel.h"

namespace {

// Every cell the fake face shows against what the model says now.
::testing::AssertionResult ShownAsModel(const TFakeView& view, const TTableModel& m) {
  // Row 0 is the heading row and Rows() is the last row's number, not a count with the heading, so
  // the loop includes both ends.
  for (int row = 0; row <= m.Rows(); ++row) {
    for (int col = 0; col < m.Cols(); ++col) {
      const TCell cell = m.Cell(col, row);
      const auto r = static_cast<std::size_t>(row);
      // Text and tip are compared in every cell, the heading row included. The face keeps bold and
      // notes by row, so bold counts only in column 0 and the note only in column 2, both from row
      // 1 down. The model says only whether a cell is marked, so a note is tested for being there
      // and its wording is not compared.
      const bool same = view.Cell(col, row) == cell.Text && view.Tip(col, row) == cell.Tip &&
                        (row == 0 || col != 0 || view.marks[r].Bold == cell.Bold) &&
                        (row == 0 || col != 2 || !view.notes[r].empty() == cell.Marked);
      // The first difference ends the check. The message prints texts only, so two equal texts in
      // it mean that the tip, the bold or the mark differs.
      if (!same) {
        return ::testing::AssertionFailure()
               << "cell (" << col << ", " << row << ") shows \""
               << writertest::Utf8(view.Cell(col, row)) << "\", the model has \""
               << writertest::Utf8(cell.Text) << "\"";
      }
    }
  }
  // Rows past the table's last show nothing.
  for (int row = m.Rows() + 1; row <= 256; ++row) {
    // A list that gets shorter must also clear the rows it leaves behind. Column 2 stands for the
    // whole row here.
    if (!view.Cell(2, row).empty()) {
      return ::testing::AssertionFailure() << "row " << row << " is shown past the last";
    }
  }
  return ::testing::AssertionSuccess();
}

// One way to change the table, done through the form or the fake face; `table` is the full path of
// a width table ready to open.
struct TableChange {
  const char* name;
  std::function<void(TForm1&, TFakeView&, const std::u16string& table)> change;
};

// googletest finds this by the argument's type, so it has to stay in the namespace of TableChange;
// without it a failing case would be printed as raw bytes.
void PrintTo(const TableChange& c, std::ostream* os) { *os << c.name; }

class TableRowsShown : public FormFixture, public ::testing::WithParamInterface<TableChange> {};

TEST_P(TableRowsShown, EveryChangeReachesTheRowsShown) {
  Write("JWC_TEMP.TXT", kTracedInput);
  // Row 1 holds a width OK will not take as shown: marked, with its note.
  Write("tq58.dat", DatBytes(50, 50, {{1, 99999}, {200, 7}}));
  // Opening this one changes both ends of the table: row 1 goes from 99999 to 25 and row 256 gets
  // 0.
  Write("t.tbl", DatBytes(0, 0, {{1, 25}, {3, 45000}, {256, 0}}));
  TForm1& f = Show();
  // The face has to agree before the change, or a difference found afterwards could not be blamed
  // on it.
  ASSERT_TRUE(ShownAsModel(view_, f.Model())) << "at show";
  GetParam().change(f, view_, dir_.File("t.tbl"));
  EXPECT_TRUE(ShownAsModel(view_, f.Model())) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TableRowsShown,
    ::testing::Values(TableChange{"an edit", [](TForm1&, TFakeView& v,
                                                const std::u16string&) { v.Edit(1, u"abc"); }},
                      TableChange{
                          "an edit trimmed",
                          [](TForm1&, TFakeView& v, const std::u16string&) { v.Edit(4, u" 25 "); }},
                      TableChange{"an editor closed by Return",
                                  [](TForm1& f, TFakeView& v, const std::u16string&) {
                                    // Type leaves the editor open, so the text reaches the table
                                    // only through the Return key.
                                    v.Type(1, u"7");
                                    f.Key({TKey::Return});
                                  }},
                      TableChange{"Delete on a block",
                                  [](TForm1& f, TFakeView& v, const std::u16string&) {
                                    // The block takes in both rows given a width at the start, 1
                                    // and 200.
                                    v.Select({2, 1, 2, 200});
                                    f.KeyPress(TFormKey::Delete);
                                  }},
                      TableChange{"Delete after select all",
                                  [](TForm1& f, TFakeView&, const std::u16string&) {
                                    f.Button5Click();
                                    f.KeyPress(TFormKey::Delete);
                                  }},
                      TableChange{"change to",
                                  [](TForm1& f, TFakeView& v, const std::u16string&) {
                                    v.Select({2, 198, 2, 256});
                                    v.edit = u"30000";
                                    f.Button6Click();
                                  }},
                      TableChange{"a list pick",
                                  [](TForm1& f, TFakeView& v, const std::u16string&) {
                                    v.Select({2, 1, 2, 2});
                                    f.PickWidth(TListAt::Cell, 35);
                                  }},
                      TableChange{"an opened table",
                                  [](TForm1& f, TFakeView&, const std::u16string& table) {
                                    f.OpenTable(table);
                                  }},
                      TableChange{"a paste with a word",
                                  [](TForm1& f, TFakeView& v, const std::u16string&) {
                                    v.clipboard = u"25\r\nabc\r\n";
                                    // The paste runs down from here: row 199 gets 25 and row 200
                                    // gets abc in place of 7, so a note has to appear as well.
                                    v.Select({2, 199, 2, 199});
                                    f.PasteRows();
                                  }},
                      TableChange{"an undone change",
                                  [](TForm1& f, TFakeView& v, const std::u16string&) {
                                    v.Select({2, 1, 2, 3});
                                    v.edit = u"35";
                                    f.Button6Click();
                                    // Undo has to announce rows 1 to 3 again, with row 1 back at
                                    // 99999 and its note.
                                    f.Undo();
                                  }},
                      TableChange{"only the colours in use",
                                  [](TForm1& f, TFakeView&, const std::u16string&) {
                                    f.ToggleInUseOnly();
                                  }},
                      TableChange{"an edit in use only then all rows and an undo",
                                  [](TForm1& f, TFakeView& v, const std::u16string&) {
                                    // The edit is made in one list of rows and undone in the
                                    // other, so an undo that announced a row by its place in the
                                    // shorter list could leave the full one stale.
                                    f.ToggleInUseOnly();
                                    v.Edit(1, u"5");
                                    f.ToggleInUseOnly();
                                    f.Undo();
                                  }}),
    [](const auto& p) {
      // googletest takes only letters, digits and underscores in these names and needs each to be
      // unique, so a case's name may hold no punctuation but spaces: "change to" becomes
      // change_to.
      std::string name;
      for (const char* c = p.param.name; *c != 0; ++c) name += *c == ' ' ? '_' : *c;
      return name;
    });

}  // namespace
