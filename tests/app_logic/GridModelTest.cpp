// The grid against a reference model: random sequences of the table's keys,
// clicks, scrolling, edits and commands, the logic and the model compared
// after every step (current row, block, top row, every width text, the
// editor). A failure prints the seed and the steps to replay it.
//
// TQ58_GRID_SEED=n replays the one sequence of seed n; TQ58_GRID_RUNS=n
// tries n sequences instead of the usual number.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "SeededSteps.h"

namespace {

constexpr int kRows = 256;

// The grid as a user sees it: a current row, the row the block started
// from, the first row in view and how many rows the view holds (all rows
// shown), the width texts by colour and the cell editor.
struct TModel {
  int current = 1, anchor = 1, top = 1, page = 1;
  std::array<std::u16string, kRows + 1> text;
  bool editing = false;
  std::u16string editText;
  std::set<int> inUse;
  // The rows shown and the colour of each (only those in use, or all).
  int rows = kRows;
  std::vector<int> colours;

  void ShowInUseOnly() {
    colours.assign(inUse.begin(), inUse.end());
    rows = static_cast<int>(colours.size());
  }
  std::size_t ColourOf(int row) const {
    return static_cast<std::size_t>(colours.empty() ? row
                                                    : colours[static_cast<std::size_t>(row - 1)]);
  }

  int Low() const { return std::min(current, anchor); }
  int High() const { return std::max(current, anchor); }
  int LastTop() const { return std::max(1, rows - page + 1); }
  void Scroll(int t) { top = std::clamp(t, 1, LastTop()); }
  void Reveal() {
    if (current < top) Scroll(current);
    if (current > top + page - 1) Scroll(current - page + 1);
  }
  // An open edit ends keeping its text before anything moves.
  void EndEdit() {
    if (editing) text[ColourOf(current)] = editText;
    editing = false;
  }
  void Go(int row, bool grow) {
    EndEdit();
    current = std::clamp(row, 1, rows);
    if (!grow) anchor = current;
    Reveal();
  }
  void Fill(const std::u16string& t) {
    for (int row = Low(); row <= High(); ++row) text[ColourOf(row)] = t;
  }
};

struct TStep {
  enum Kind {
    Input,     // a TGridInput
    CtrlDown,  // Ctrl+Down / Ctrl+Up
    CtrlUp,
    Delete,
    ChangeTo,  // the box's value applied, focus leaving the table first
    Type,      // digits typed into the current cell's editor
    Return,    // with the editor open
    Escape,
  } kind = Input;
  TGridInput in{};
  std::u16string text;
};

std::string Describe(const TStep& s) {
  static const char* const ops[] = {"Up",       "Down",  "PageUp",     "PageDown", "Home",
                                    "End",      "Click", "RightClick", "Drag",     "ScrollTo",
                                    "ScrollBy", "Page",  "SelectAll",  "JumpTo"};
  std::ostringstream o;
  switch (s.kind) {
    case TStep::Input:
      o << (s.in.Extend ? "Shift+" : "") << ops[static_cast<int>(s.in.Op)];
      if (s.in.Row != 0) o << ' ' << s.in.Row;
      break;
    case TStep::CtrlDown:
      o << "Ctrl+Down";
      break;
    case TStep::CtrlUp:
      o << "Ctrl+Up";
      break;
    case TStep::Delete:
      o << "Delete";
      break;
    case TStep::ChangeTo:
      o << "ChangeTo " << writertest::Utf8(s.text);
      break;
    case TStep::Type:
      o << "Type " << writertest::Utf8(s.text);
      break;
    case TStep::Return:
      o << "Return";
      break;
    case TStep::Escape:
      o << "Escape";
      break;
  }
  return o.str();
}

TStep RandomStep(std::mt19937& rng, bool editing) {
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
  const std::u16string widths[] = {u"0", u"7", u"35", u"120", u"-1"};
  const auto width = [&] { return widths[static_cast<std::size_t>(pick(0, 4))]; };
  TStep s;
  switch (pick(0, 17)) {
    case 0:
    case 1:
    case 2:
      s.in = {pick(0, 1) ? TGridOp::Down : TGridOp::Up, 0, pick(0, 2) == 0};
      break;
    case 3:
      s.in = {pick(0, 1) ? TGridOp::PageDown : TGridOp::PageUp, 0, pick(0, 2) == 0};
      break;
    case 4:
      s.in = {pick(0, 1) ? TGridOp::Last : TGridOp::First, 0, pick(0, 2) == 0};
      break;
    case 5:
    case 6:
      s.in = {TGridOp::Click, pick(-2, kRows + 2), pick(0, 1) == 0};
      break;
    case 7:
      s.in = {TGridOp::Drag, pick(-10, kRows + 10)};
      break;
    case 8:
      s.in = {TGridOp::ContextClick, pick(1, kRows)};
      break;
    case 9:
      s.in = pick(0, 1) ? TGridInput{TGridOp::ScrollBy, pick(-20, 20)}
                        : TGridInput{TGridOp::ScrollTo, pick(-5, kRows + 5)};
      break;
    case 10:
      s.in = {TGridOp::Page, pick(0, 30)};
      break;
    case 11:
      s.in = {TGridOp::SelectAll};
      break;
    case 12:
      s.kind = pick(0, 1) ? TStep::CtrlDown : TStep::CtrlUp;
      break;
    case 13:
      s.kind = TStep::Delete;
      break;
    case 14:
      s.kind = TStep::ChangeTo;
      s.text = width();
      break;
    case 15:
    case 16:
      s.kind = TStep::Type;
      s.text = width();
      break;
    default:
      s.kind = editing && pick(0, 1) ? TStep::Escape : TStep::Return;
      break;
  }
  return s;
}

// The model's answer to one step.
void Expect(TModel& m, const TStep& s) {
  switch (s.kind) {
    case TStep::Input:
      switch (s.in.Op) {
        case TGridOp::Up:
        case TGridOp::Down:
          m.Go(m.current + (s.in.Op == TGridOp::Down ? 1 : -1), s.in.Extend);
          break;
        case TGridOp::PageUp:
        case TGridOp::PageDown: {
          const int by = s.in.Op == TGridOp::PageDown ? m.page : -m.page;
          m.Scroll(m.top + by);
          m.Go(m.current + by, s.in.Extend);
          break;
        }
        case TGridOp::First:
          m.Go(1, s.in.Extend);
          break;
        case TGridOp::Last:
          m.Go(m.rows, s.in.Extend);
          break;
        case TGridOp::Click:
          m.EndEdit();
          if (s.in.Row >= 1 && s.in.Row <= m.rows) m.Go(s.in.Row, s.in.Extend);
          break;
        case TGridOp::ContextClick:
          m.EndEdit();
          // Past the last row shown there is no row to press.
          if (s.in.Row <= m.rows && (s.in.Row < m.Low() || s.in.Row > m.High())) {
            m.Go(s.in.Row, false);
          }
          break;
        case TGridOp::Drag:
          m.Go(s.in.Row, true);
          break;
        case TGridOp::ScrollTo:
          m.Scroll(s.in.Row);
          break;
        case TGridOp::ScrollBy:
          m.Scroll(m.top + s.in.Row);
          break;
        case TGridOp::Page:
          m.page = std::max(1, s.in.Row);
          m.Scroll(m.top);
          m.Reveal();
          break;
        case TGridOp::SelectAll:
          m.Go(m.rows, false);
          m.anchor = 1;
          m.Scroll(1);
          break;
        case TGridOp::JumpTo:
          m.Go(s.in.Row, false);
          break;
      }
      break;
    case TStep::CtrlDown:
    case TStep::CtrlUp: {
      m.EndEdit();
      const int step = s.kind == TStep::CtrlDown ? 1 : -1;
      for (int row = m.current + step; row >= 1 && row <= m.rows; row += step) {
        if (m.inUse.count(static_cast<int>(m.ColourOf(row)))) {
          m.Go(row, false);
          break;
        }
      }
      break;
    }
    case TStep::Delete:
      if (!m.editing) m.Fill(u"-1");
      break;
    case TStep::ChangeTo:
      m.EndEdit();
      m.Fill(s.text);
      break;
    case TStep::Type:
      m.editing = true;
      m.editText = s.text;
      break;
    case TStep::Return:
      m.EndEdit();
      break;
    case TStep::Escape:
      m.editing = false;
      break;
  }
}

class GridModel : public FormFixture {
 protected:
  // The step as the face passes it on.
  void Do(TForm1& f, const TStep& s) {
    switch (s.kind) {
      case TStep::Input:
        f.Grid(s.in);
        break;
      case TStep::CtrlDown:
        f.KeyPress(TFormKey::CtrlDown);
        break;
      case TStep::CtrlUp:
        f.KeyPress(TFormKey::CtrlUp);
        break;
      case TStep::Delete:
        f.KeyPress(TFormKey::Delete);
        break;
      case TStep::ChangeTo:
        // The button takes the focus, which ends an open edit.
        if (view_.editorOpen) f.EndEdit(true);
        view_.edit = s.text;
        f.Button6Click();
        break;
      case TStep::Type:
        view_.TypeHere(s.text);
        break;
      case TStep::Return:
      case TStep::Escape:
        if (view_.editorOpen) {
          f.KeyPress(s.kind == TStep::Return ? TFormKey::Return : TFormKey::Escape);
        }
        break;
    }
  }

  // Empty when the logic and the face show what the model holds.
  std::string Differs(const TForm1& f, const TModel& m) const {
    std::ostringstream o;
    const TGridState& g = f.GridNow();
    if (view_.currentRow != m.current || g.Current() != m.current) {
      o << "current row " << view_.currentRow << ", expected " << m.current << "; ";
    }
    const TGridRect chosen{2, static_cast<int>(m.ColourOf(m.Low())), 2,
                           static_cast<int>(m.ColourOf(m.High()))};
    if (view_.selection != TGridRect{2, m.Low(), 2, m.High()} || f.Table().Selection() != chosen) {
      o << "block " << view_.selection.Top << ".." << view_.selection.Bottom << ", expected "
        << m.Low() << ".." << m.High() << "; ";
    }
    if (g.Top() != m.top || view_.scrolledTo.back() != m.top) {
      o << "top row " << g.Top() << ", expected " << m.top << "; ";
    }
    if (view_.editorOpen != m.editing || (m.editing && view_.editorText != m.editText)) {
      o << "editor " << (view_.editorOpen ? "open" : "closed") << ", expected "
        << (m.editing ? "open" : "closed") << "; ";
    }
    for (int colour = 1; colour <= kRows; ++colour) {
      const auto c = static_cast<std::size_t>(colour);
      if (f.Table().Text(colour) != m.text[c]) {
        o << "colour " << colour << " '" << writertest::Utf8(f.Table().Text(colour))
          << "', expected '" << writertest::Utf8(m.text[c]) << "'; ";
        break;
      }
    }
    for (int row = 1; row <= m.rows; ++row) {
      if (view_.Cell(2, row) != m.text[m.ColourOf(row)]) {
        o << "row " << row << " shows '" << writertest::Utf8(view_.Cell(2, row)) << "'; ";
        break;
      }
    }
    return o.str();
  }

  // One sequence; false (with the seed and the steps printed) on the first
  // difference.
  // inUseOnly: in the view of only the colours in use.
  bool Run(unsigned seed, int steps, bool inUseOnly) {
    view_ = TFakeView();
    TForm1 f(view_, dir_.File("tq58"));
    view_.form = &f;
    f.FormShow();
    TModel m;
    for (int row = 1; row <= kRows; ++row) m.text[static_cast<std::size_t>(row)] = u"-1";
    m.inUse = {3, 17, 40, 200, 256};
    if (inUseOnly) {
      f.ToggleInUseOnly();
      m.ShowInUseOnly();
    }
    const std::string replay =
        "TQ58_GRID_SEED=" + std::to_string(seed) + (inUseOnly ? " TQ58_GRID_IN_USE=1" : "");
    const bool same = SeededSteps(
        seed, steps, replay, [&](std::mt19937& rng) { return RandomStep(rng, m.editing); },
        Describe,
        [&](const TStep& s) {
          Do(f, s);
          Expect(m, s);
          return Differs(f, m);
        });
    view_.form = nullptr;
    return same;
  }
};

TEST_F(GridModel, RandomSequencesAgreeWithTheModelAfterEveryStep) {
  Write("JWC_TEMP.TXT",
        "lc103\r\n0 0 1 1\r\nlc117\r\n0 0 1 2\r\nlc140\r\n0 0 2 2\r\nlc300\r\n0 0 3 3\r\n"
        "lc356\r\n0 0 4 4\r\n");
  const int one = EnvInt("TQ58_GRID_SEED", -1);
  if (one >= 0) {
    Run(static_cast<unsigned>(one), 60, EnvInt("TQ58_GRID_IN_USE", 0) != 0);
    return;
  }
  // The rows shown: all of them, and only the five colours in use.
  const int runs = EnvInt("TQ58_GRID_RUNS", 2000);
  for (int seed = 1; seed <= runs; ++seed) {
    if (!Run(static_cast<unsigned>(seed), 60, false)) return;
  }
  for (int seed = 1; seed <= runs / 4; ++seed) {
    if (!Run(static_cast<unsigned>(seed), 60, true)) return;
  }
}

}  // namespace
