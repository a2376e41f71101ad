/*
 * Writes stored entities back out as commands, one by one or all in order, with optional overrides
 * for their attributes. Each entity method queues its attribute lines first, through setters that
 * skip unchanged values, and then its flags and geometry through FlagsThen. S_EntAll keeps the
 * order of the entity list. S_EntAllp holds back the lines that belong to polylines and writes
 * them after everything else, grouped by polyline number. Both end by returning to the current
 * layer group and layer, even after a stop.
 */
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "transfer/EntKinds.h"
#include "transfer/JwwGaibu.h"
#include "transfer/SxfColour.h"

namespace {

// Layer groups and layers: an override outside 0..15 keeps the entity's own.
int PickLayer(int over, int own) { return over >= 0 && over <= 15 ? over : own; }

// Other overrides: exactly -1 keeps the entity's own.
int Pick(int over, int own) { return over == -1 ? own : over; }

// The entity's "z" lines, then its entity command. The host attaches "z"
// lines to the next entity it reads, so when the command drops the entity as
// degenerate its flag lines are taken back too.
template <class Cmd>
void FlagsThen(TJGdata& jg, int attr, Cmd&& cmd) {
  const int before = jg.t_Mem.Count();
  jg.S_Attr(attr);
  const int flagged = jg.t_Mem.Count();
  cmd();
  // With 5 lines queued and two flags added, the count is 7. If it is still 7 after the command,
  // the queue goes back to 5; if it has grown, the flags stay. An entity without flags has nothing
  // to take back.
  if (flagged != before && jg.t_Mem.Count() == flagged) {
    jg.t_Mem.Truncate(before);
    // t_MemN has to follow the shortened queue.
    jg.t_MemN = before;
  }
}

// Without an override the entity keeps its own colour, and its solid value is used only if that
// colour is kSolidOwnColour. An override of kSolidOwnColour takes scol, and any other override is
// written as a plain colour.
void SolidColour(TJGdata& jg, int col, int scol, const TJwwEntAttr& att, int color) {
  if (col == -1) {
    if (att.Col == kSolidOwnColour) {
      jg.S_SCol(color);
    } else {
      jg.S_Col(att.Col, 0);
    }
  } else if (col == kSolidOwnColour) {
    jg.S_SCol(scol);
  } else {
    jg.S_Col(col, 0);
  }
}

void TextAttrs(TJGdata& jg, const TJwwEntText& t, int tcol, int cc) {
  if (tcol == -1) {
    jg.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    // An overriding colour turns the text into kind 0 with its own sizes, because the line for a
    // preset kind carries no colour.
    jg.S_Mjs(0, t.mw, t.mh, t.md, tcol, 0);
  }
  jg.S_Mbs(Pick(cc, t.cc));
  jg.S_Font(t.fo);
}

// An unset StopTest means that no stop is ever asked.
bool StopAsked(const TJGdata& jg) { return jg.StopTest && jg.StopTest(); }

template <class A>
const auto& At(const A& arr, int no) {
  return arr[static_cast<std::size_t>(no)];
}

}  // namespace

void TJGdata::S_EntLine(int no, int lgrp, int lay, int col, int ltp, int wid) {
  const TJwwEntLine& e = At(EntLine, no);
  // The group must come before the layer, since a new group line makes the layer line due again.
  // The attribute lines stay queued even when the line itself is dropped, because the working
  // values already record them.
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  S_Col(Pick(col, e.att.Col), 0);
  S_Ltp(Pick(ltp, e.att.Ltp), 0);
  S_Wid(Pick(wid, e.att.Wid));
  FlagsThen(*this, e.att.Attr, [&] { S_Line(e.x1, e.y1, e.x2, e.y2); });
}

// crv is the number of the polyline now open, or 0, and is carried from call to call by the
// caller. look is the position after which the next entry is examined, to decide whether the
// polyline goes on.
void TJGdata::S_EntLinep(int no, int look, int& crv, int lgrp, int lay, int col, int ltp, int wid) {
  const TJwwEntLine& e = At(EntLine, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  S_Col(Pick(col, e.att.Col), 0);
  S_Ltp(Pick(ltp, e.att.Ltp), 0);
  S_Wid(Pick(wid, e.att.Wid));
  // Opened after the attribute lines and before the flags, and only when the line belongs to a
  // polyline that is not open yet.
  if (e.CrvNo > 0 && e.CrvNo != crv) {
    S_PLineStart();
    crv = e.CrvNo;
  }
  FlagsThen(*this, e.att.Attr, [&] { S_Line(e.x1, e.y1, e.x2, e.y2); });
  // Widened to 64 bits so that adding 1 cannot overflow.
  const std::int64_t next = static_cast<std::int64_t>(look) + 1;
  if (next <= EntN - 1 && crv > 0) {
    const TJwwEntNo& n = At(EntNo, static_cast<int>(next));
    // The next entry continues the same polyline, so it is left open and crv keeps its number.
    if (n.yn == kEntLine && At(EntLine, n.no).CrvNo == crv) return;
  }
  if (crv > 0) S_PLineEnd();
  crv = 0;
}

void TJGdata::S_EntCirc(int no, int lgrp, int lay, int col, int ltp, int wid) {
  const TJwwEntCircle& e = At(EntCirc, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  S_Col(Pick(col, e.att.Col), 0);
  S_Ltp(Pick(ltp, e.att.Ltp), 0);
  S_Wid(Pick(wid, e.att.Wid));
  FlagsThen(*this, e.att.Attr, [&] { S_Circle(e.cx, e.cy, e.cr); });
}

void TJGdata::S_EntArc(int no, int lgrp, int lay, int col, int ltp, int wid) {
  const TJwwEntArc& e = At(EntArc, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  S_Col(Pick(col, e.att.Col), 0);
  S_Ltp(Pick(ltp, e.att.Ltp), 0);
  S_Wid(Pick(wid, e.att.Wid));
  FlagsThen(*this, e.att.Attr, [&] { S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka); });
}

void TJGdata::S_EntPnt(int no, int lgrp, int lay, int col, int wid) {
  const TJwwEntPnt& e = At(EntPnt, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  // Points and marks use the point colour, which is tracked apart from the line colour, and have
  // no line type.
  S_PCol(Pick(col, e.att.Col), 0);
  S_Wid(Pick(wid, e.att.Wid));
  FlagsThen(*this, e.att.Attr, [&] { S_Ten(e.px, e.py); });
}

void TJGdata::S_EntMark(int no, int lgrp, int lay, int col, int wid) {
  const TJwwEntMark& e = At(EntMark, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  S_PCol(Pick(col, e.att.Col), 0);
  S_Wid(Pick(wid, e.att.Wid));
  FlagsThen(*this, e.att.Attr, [&] { S_Mark(e.px, e.py, e.bai, e.ang, e.cod); });
}

void TJGdata::S_EntText(int no, int lgrp, int lay, int tcol, int cc) {
  const TJwwEntText& e = At(EntText, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  TextAttrs(*this, e, tcol, cc);
  FlagsThen(*this, e.att.Attr, [&] { S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st); });
}

void TJGdata::S_EntDim(int no, int lgrp, int lay, int col, int ltp, int wid, int tcol, int cc) {
  const TJwwEntDim& e = At(EntDim, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  // Group and layer come from the dimension's own record, but colour, type and width come from its
  // line part. The text part supplies the text attributes.
  S_Col(Pick(col, e.lin.att.Col), 0);
  S_Ltp(Pick(ltp, e.lin.att.Ltp), 0);
  S_Wid(Pick(wid, e.lin.att.Wid));
  TextAttrs(*this, e.txt, tcol, cc);
  FlagsThen(*this, e.att.Attr, [&] {
    S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
  });
}

void TJGdata::S_EntSld2(int no, int lgrp, int lay, int col, int scol, int wid) {
  const TJwwEntSld2& e = At(EntSld2, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  // Without a width line this would match the other solids; only this kind and the one in
  // S_EntSldE write a width.
  SolidColour(*this, col, scol, e.att, e.Color);
  S_Wid(Pick(wid, e.att.Wid));
  FlagsThen(*this, e.att.Attr, [&] { S_Solid2(e.x1, e.y1, e.x2, e.y2); });
}

void TJGdata::S_EntSld3(int no, int lgrp, int lay, int col, int scol) {
  const TJwwEntSld3& e = At(EntSld3, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  SolidColour(*this, col, scol, e.att, e.Color);
  FlagsThen(*this, e.att.Attr, [&] { S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3); });
}

void TJGdata::S_EntSld4(int no, int lgrp, int lay, int col, int scol) {
  const TJwwEntSld4& e = At(EntSld4, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  SolidColour(*this, col, scol, e.att, e.Color);
  FlagsThen(*this, e.att.Attr, [&] { S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4); });
}

void TJGdata::S_EntSldC(int no, int lgrp, int lay, int col, int scol) {
  const TJwwEntSldC& e = At(EntSldC, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  SolidColour(*this, col, scol, e.att, e.Color);
  FlagsThen(*this, e.att.Attr, [&] { S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl); });
}

void TJGdata::S_EntSldE(int no, int lgrp, int lay, int col, int scol, int wid) {
  const TJwwEntSldC& e = At(EntSldE, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  SolidColour(*this, col, scol, e.att, e.Color);
  S_Wid(Pick(wid, e.att.Wid));
  FlagsThen(*this, e.att.Attr, [&] { S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl); });
}

void TJGdata::S_EntSldO(int no, int lgrp, int lay, int col, int scol) {
  const TJwwEntSldD& e = At(EntSldO, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  SolidColour(*this, col, scol, e.att, e.Color);
  FlagsThen(*this, e.att.Attr, [&] { S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri); });
}

void TJGdata::S_EntSldG(int no, int lgrp, int lay, int col, int scol) {
  const TJwwEntSldD& e = At(EntSldG, no);
  S_LGrp(PickLayer(lgrp, e.att.LGrp));
  S_Lay(PickLayer(lay, e.att.Lay));
  SolidColour(*this, col, scol, e.att, e.Color);
  FlagsThen(*this, e.att.Attr, [&] { S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri); });
}

void TJGdata::S_EntOne(const TJwwEntNo& e, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                       int a8) {
  // The eight values are passed on in order as one record.
  EmitEntry(*this, e, TEntOverrides{a1, a2, a3, a4, a5, a6, a7, a8});
}

void TJGdata::S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
  if (Zusun) SendMem(u"bz");
  for (int i = 0; i < EntN; ++i) {
    // The test runs before the first entry and then at every hundredth, so up to 100 entries may
    // be written after a stop is asked.
    if (i % 100 == 0 && StopAsked(*this)) {
      StopJwwGaibu();
      break;
    }
    S_EntOne(At(EntNo, i), a1, a2, a3, a4, a5, a6, a7, a8);
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

namespace {

// Positions of the polyline lines, grouped by rising polyline number and in
// order of position within each group. `lines` comes in position order.
std::vector<int> GroupByCurve(const std::vector<std::pair<int, int>>& lines, int maxCrv) {
  std::vector<int> order(lines.size());
  const auto n = static_cast<std::int64_t>(lines.size());
  // For 10 lines the limit is 1064. Above it the table of starts would be large compared with the
  // few lines to sort.
  if (maxCrv <= 4 * n + 1024) {
    // Counting sort: stable, linear in lines and numbers.
    std::vector<int> start(static_cast<std::size_t>(maxCrv) + 2, 0);
    // Counts are stored one place up, so that after the sums start[c] is the first slot of number
    // c. The pairs (2,0), (1,3), (2,5) give starts 0, 0, 1, 3 and the order 3, 0, 5.
    for (const auto& [crv, pos] : lines) ++start[static_cast<std::size_t>(crv) + 1];
    for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    for (const auto& [crv, pos] : lines)
      order[static_cast<std::size_t>(start[static_cast<std::size_t>(crv)]++)] = pos;
  } else {
    // Few lines under large numbers: sort the lines instead of the numbers.
    std::vector<std::pair<int, int>> sorted(lines);
    // Pairs compare by number and then by position, which gives the same order as the counting
    // sort.
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t k = 0; k < sorted.size(); ++k) order[k] = sorted[k].second;
  }
  return order;
}

}  // namespace

void TJGdata::S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
  if (Zusun) SendMem(u"bz");
  int crv = 0;
  int maxCrv = 0;
  bool stopped = false;
  std::vector<std::pair<int, int>> curveLines;  // (polyline number, position)

  for (int i = 0; i < EntN; ++i) {
    if (i % 100 == 0 && StopAsked(*this)) {
      stopped = true;
      break;
    }
    const TJwwEntNo& e = At(EntNo, i);
    if (e.yn == kEntLine) {
      const int c = At(EntLine, e.no).CrvNo;
      if (c > 0) {
        maxCrv = std::max(maxCrv, c);
        // Kept for the second pass, with its position in the order list and not its index among
        // the lines.
        curveLines.emplace_back(c, i);
      } else {
        // crv is still 0 throughout this pass, so a loose line neither opens nor closes a
        // polyline.
        S_EntLinep(e.no, i, crv, a1, a2, a3, a4, a5);
      }
    } else {
      S_EntOne(e, a1, a2, a3, a4, a5, a6, a7, a8);
    }
  }

  // A stop in the first pass leaves out all the polylines gathered so far.
  if (!stopped && maxCrv > 0) {
    const std::vector<int> order = GroupByCurve(curveLines, maxCrv);
    const auto curveOf = [&](int pos) { return At(EntLine, At(EntNo, pos).no).CrvNo; };
    std::size_t k = 0;
    // Every number up to the largest costs an Escape test, lines or not.
    for (std::int64_t c = 1; c <= maxCrv; ++c) {
      if (StopAsked(*this)) {
        stopped = true;
        break;
      }
      // Each number starts with no polyline open, so its first line opens one.
      crv = 0;
      while (k < order.size() && curveOf(order[k]) == c) {
        const int pos = order[k];
        ++k;
        const bool more = k < order.size() && curveOf(order[k]) == c;
        // S_EntLinep examines look + 1. With 10 entries and lines of one polyline at 3 and 7, the
        // first gets 6, finds entry 7 and leaves the polyline open. The last gets 11, which is
        // past the end, and closes it.
        const int look = more ? order[k] - 1 : EntN + 1;
        S_EntLinep(At(EntNo, pos).no, look, crv, a1, a2, a3, a4, a5);
      }
    }
  }

  // Called once for a stop in either pass, before the group and layer are set back.
  if (stopped) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}
