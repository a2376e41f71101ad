// Undo and redo against a reference model, a stack of tables: random
// sequences of clicks, typed cells, change-to, Delete, list picks, pastes,
// select all, undo and redo, the logic and the model compared after every
// step (every width text, the block and current row, what can be undone
// and redone). A failure prints the seed and the steps to replay it.
//
// TQ58_HISTORY_SEED=n replays the one sequence of seed n;
// TQ58_HISTORY_RUNS=n tries n sequences instead of the usual number.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "SeededSteps.h"
#include "common/Numbers.h"

namespace {

constexpr int kHistRows = 256;

using THistTable = std::array<std::u16string, kHistRows + 1>;

struct THistSpot {
  int anchor = 1, current = 1;
};

// The table a user sees, and its history as a stack of whole tables: each
// change that alters a cell pushes the table it leaves, with the block and
// current row it found and left; undo and redo walk the stack.
struct THistModel {
  std::vector<THistTable> tables;
  std::vector<std::pair<THistSpot, THistSpot>> spots;  // of the change from tables[i]
  std::size_t at = 0;
  THistSpot spot;

  const THistTable& Now() const { return tables[at]; }
  int Low() const { return std::min(spot.anchor, spot.current); }
  int High() const { return std::max(spot.anchor, spot.current); }

  void Change(const THistTable& next, const THistSpot& before) {
    if (next == Now()) return;
    tables.resize(at + 1);
    spots.resize(at);
    tables.push_back(next);
    spots.emplace_back(before, spot);
    ++at;
  }
  void Fill(const std::u16string& text) {
    THistTable next = Now();
    for (int row = Low(); row <= High(); ++row) next[static_cast<std::size_t>(row)] = text;
    Change(next, spot);
  }
};

struct THistStep {
  enum Kind { Click, ShiftClick, SelectAll, Type, ChangeTo, Delete, Pick, Paste, Undo, Redo };
  Kind kind = Click;
  int row = 0;
  std::u16string text;                // typed, or in the change-to box
  std::vector<std::u16string> lines;  // pasted
};

std::string HistDescribe(const THistStep& s) {
  std::ostringstream o;
  switch (s.kind) {
    case THistStep::Click:
      o << "Click " << s.row;
      break;
    case THistStep::ShiftClick:
      o << "Shift+Click " << s.row;
      break;
    case THistStep::SelectAll:
      o << "SelectAll";
      break;
    case THistStep::Type:
      o << "Type '" << writertest::Utf8(s.text) << "' Return";
      break;
    case THistStep::ChangeTo:
      o << "ChangeTo '" << writertest::Utf8(s.text) << "'";
      break;
    case THistStep::Delete:
      o << "Delete";
      break;
    case THistStep::Pick:
      o << "Pick " << s.row;
      break;
    case THistStep::Paste:
      o << "Paste";
      for (const std::u16string& l : s.lines) o << " [" << writertest::Utf8(l) << "]";
      break;
    case THistStep::Undo:
      o << "Undo";
      break;
    case THistStep::Redo:
      o << "Redo";
      break;
  }
  return o.str();
}

THistStep HistRandomStep(std::mt19937& rng) {
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
  // Rows near the ends too, where a paste stops at row 256.
  const auto row = [&] { return pick(0, 3) == 0 ? pick(250, kHistRows) : pick(1, 12); };
  static const std::u16string typed[] = {u"12", u" 15 ", u"abc", u"", u"-1"};
  static const std::u16string boxed[] = {u"35", u"0", u"99999", u"-7", u""};
  static const std::u16string pasted[] = {u"7", u"８", u"abc", u"40", u""};
  THistStep s;
  switch (pick(0, 13)) {
    case 0:
    case 1:
      s.kind = THistStep::Click;
      s.row = row();
      break;
    case 2:
      s.kind = THistStep::ShiftClick;
      s.row = row();
      break;
    case 3:
      s.kind = THistStep::SelectAll;
      break;
    case 4:
      s.kind = THistStep::Type;
      s.text = typed[pick(0, 4)];
      break;
    case 5:
      s.kind = THistStep::ChangeTo;
      s.text = boxed[pick(0, 4)];
      break;
    case 6:
      s.kind = THistStep::Delete;
      break;
    case 7:
      s.kind = THistStep::Pick;
      s.row = std::array{18, 35, 50}[static_cast<std::size_t>(pick(0, 2))];
      break;
    case 8:
    case 9:
      s.kind = THistStep::Paste;
      for (int n = pick(0, 4); n > 0; --n) s.lines.push_back(pasted[pick(0, 4)]);
      break;
    case 10:
    case 11:
      s.kind = THistStep::Undo;
      break;
    default:
      s.kind = THistStep::Redo;
      break;
  }
  return s;
}

bool HistIsWidth(const std::u16string& t) { return t == u"7" || t == u"8" || t == u"40"; }

// The model's answer to one step, from what each action does to the table.
void HistExpect(THistModel& m, const THistStep& s) {
  switch (s.kind) {
    case THistStep::Click:
      m.spot = {s.row, s.row};
      break;
    case THistStep::ShiftClick:
      m.spot.current = s.row;
      break;
    case THistStep::SelectAll:
      m.spot = {1, kHistRows};
      break;
    case THistStep::Type: {
      THistTable next = m.Now();
      next[static_cast<std::size_t>(m.spot.current)] = s.text == u" 15 " ? u"15" : s.text;
      m.Change(next, m.spot);
      break;
    }
    case THistStep::ChangeTo: {
      // The box's value clamped to -1..30000; empty is 0.
      const std::u16string v = s.text == u"99999" ? u"30000"
                               : s.text == u"-7"  ? u"-1"
                               : s.text.empty()   ? u"0"
                                                  : s.text;
      m.Fill(v);
      break;
    }
    case THistStep::Delete:
      m.Fill(u"-1");
      break;
    case THistStep::Pick:
      m.Fill(IntToText(s.row));
      break;
    case THistStep::Paste: {
      std::vector<std::u16string> lines;
      for (const std::u16string& l : s.lines) lines.push_back(l == u"８" ? u"8" : l);
      while (!lines.empty() && lines.back().empty()) lines.pop_back();
      const int top = m.Low();
      const int n = static_cast<int>(lines.size());
      int last = 0;
      if (m.High() > top) {
        last = n == 1 ? m.High() : std::min(top + n - 1, m.High());
      } else {
        last = std::min(top + n - 1, kHistRows);
      }
      bool usable = false;
      THistTable next = m.Now();
      for (int row = top; row <= last && n > 0; ++row) {
        const std::u16string& t = lines[static_cast<std::size_t>(n == 1 ? 0 : row - top)];
        usable = usable || HistIsWidth(t);
        next[static_cast<std::size_t>(row)] = t;
      }
      if (!usable) break;
      const THistSpot before = m.spot;
      if (top != m.Low() || last != m.High()) m.spot = {top, last};
      m.Change(next, before);
      break;
    }
    case THistStep::Undo:
      if (m.at > 0) {
        --m.at;
        m.spot = m.spots[m.at].first;
      }
      break;
    case THistStep::Redo:
      if (m.at + 1 < m.tables.size()) {
        m.spot = m.spots[m.at].second;
        ++m.at;
      }
      break;
  }
}

class HistoryModel : public FormFixture {
 protected:
  // The step as a user does it in the face.
  void Do(TForm1& f, const THistStep& s) {
    switch (s.kind) {
      case THistStep::Click:
      case THistStep::ShiftClick:
        f.Grid({TGridOp::Click, s.row, s.kind == THistStep::ShiftClick});
        break;
      case THistStep::SelectAll:
        f.Button5Click();
        break;
      case THistStep::Type:
        // An empty text: F2, and the cell's text deleted.
        if (s.text.empty()) f.StartEdit(TEditStart::Key);
        view_.TypeHere(s.text);
        f.KeyPress(TFormKey::Return);
        break;
      case THistStep::ChangeTo:
        view_.edit = s.text;
        f.Button6Click();
        break;
      case THistStep::Delete:
        f.KeyPress(TFormKey::Delete);
        break;
      case THistStep::Pick:
        f.PickWidth(TListAt::Cell, s.row);
        break;
      case THistStep::Paste: {
        std::u16string clip;
        for (const std::u16string& l : s.lines) clip += l + u"\r\n";
        view_.clipboard = clip;
        f.Key({TKey::V, kCtrl});
        break;
      }
      case THistStep::Undo:
        f.Key({TKey::Z, kCtrl});
        break;
      case THistStep::Redo:
        f.Key({TKey::Y, kCtrl});
        break;
    }
  }

  // Empty when the logic and the face show what the model holds.
  std::string Differs(const TForm1& f, const THistModel& m) const {
    std::ostringstream o;
    const TGridState& g = f.GridNow();
    if (g.Anchor() != m.spot.anchor || g.Current() != m.spot.current ||
        view_.currentRow != m.spot.current ||
        view_.selection != TGridRect{2, m.Low(), 2, m.High()}) {
      o << "block " << g.Anchor() << ">" << g.Current() << ", expected " << m.spot.anchor << ">"
        << m.spot.current << "; ";
    }
    if (f.CanUndo() != (m.at > 0) || f.CanRedo() != (m.at + 1 < m.tables.size())) {
      o << "undo " << f.CanUndo() << " redo " << f.CanRedo() << ", expected " << (m.at > 0) << " "
        << (m.at + 1 < m.tables.size()) << "; ";
    }
    for (int row = 1; row <= kHistRows; ++row) {
      const std::u16string& want = m.Now()[static_cast<std::size_t>(row)];
      if (f.Table().Text(row) != want || view_.Cell(2, row) != want) {
        o << "row " << row << " '" << writertest::Utf8(f.Table().Text(row)) << "', expected '"
          << writertest::Utf8(want) << "'; ";
        break;
      }
    }
    return o.str();
  }

  bool Run(unsigned seed, int steps) {
    view_ = TFakeView();
    TForm1 f(view_, dir_.File("tq58"));
    view_.form = &f;
    f.FormShow();
    THistModel m;
    THistTable first;
    for (int row = 1; row <= kHistRows; ++row) first[static_cast<std::size_t>(row)] = u"-1";
    first[1] = u"25";
    first[2] = u"35";
    m.tables.push_back(first);
    const bool same = SeededSteps(seed, steps, "TQ58_HISTORY_SEED=" + std::to_string(seed),
                                  HistRandomStep, HistDescribe, [&](const THistStep& s) {
                                    Do(f, s);
                                    HistExpect(m, s);
                                    return Differs(f, m);
                                  });
    view_.form = nullptr;
    return same;
  }
};

TEST_F(HistoryModel, RandomEditsUndoAndRedoAgreeWithAStackOfTables) {
  Write("tq58.dat", DatBytes(50, 50, {{1, 25}, {2, 35}}));
  const int one = EnvInt("TQ58_HISTORY_SEED", -1);
  if (one >= 0) {
    Run(static_cast<unsigned>(one), 50);
    return;
  }
  const int runs = EnvInt("TQ58_HISTORY_RUNS", 1000);
  for (int seed = 1; seed <= runs; ++seed) {
    if (!Run(static_cast<unsigned>(seed), 50)) return;
  }
}

}  // namespace
