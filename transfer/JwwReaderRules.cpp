// The handlers of the reader's rules, one per kind of line. Each runs only
// when its word and token count matched (the table in JwwReader.cpp).
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "common/Numbers.h"
#include "transfer/JwwLineReader.h"
#include "transfer/SxfColour.h"

namespace {

// A layer group or layer number: one hexadecimal digit at index 2.
int HexDigitAt2(std::string_view w) {
  // "lgA" gives 10, while a bare "lg" or a character that is no hexadecimal digit gives 0. The
  // result is therefore 0 to 15, which the callers use as an index.
  if (w.size() < 3) return 0;
  const char c = w[2];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// An attribute line sets the working attribute; the first line of its kind
// also sets the host's, the one in force when the host wrote the file.
void TakeAttribute(bool& first, int& host, int& working, int value) {
  if (first) {
    host = value;
    first = false;
  }
  working = value;
}

// The text command code of a text word, which the table has matched.
int TextWordCode(std::string_view w) {
  // The code is the letter's place in this string: "ch" is 0, "cs" is 2 and "c2" is 9. Text tests
  // for 2, so changing the order changes both the stored codes and the way a dimension is closed.
  static constexpr std::string_view kCodes = "hvsroptkz2";
  return static_cast<int>(kCodes.find(w[1]));
}

struct TSolidPt {
  double x, y;
};

// Solid points are compared as read, with a tolerance of their own.
bool Coincide(const TSolidPt& p, const TSolidPt& q) {
  return std::fabs(p.x - q.x) <= 1e-12 && std::fabs(p.y - q.y) <= 1e-12;
}

// The points a solid line keeps, by index into P1..P4.
struct TSolidPick {
  // Only the first `count` entries of idx mean anything; the rest are filled with 0.
  int count;
  std::array<int, 4> idx;
};

// Three points, of which two that coincide count once.
TSolidPick KeptOfThreePoints(const std::array<TSolidPt, 4>& p) {
  if (Coincide(p[0], p[1])) return {2, {0, 2, 0, 0}};
  if (Coincide(p[1], p[2])) return {2, {0, 1, 0, 0}};
  return {3, {0, 1, 2, 0}};
}

// Four points, of which those that coincide count once, in a fixed order of
// tests.
TSolidPick KeptOfFourPoints(const std::array<TSolidPt, 4>& p) {
  const bool p12 = Coincide(p[0], p[1]);
  const bool p13 = Coincide(p[0], p[2]);
  const bool p14 = Coincide(p[0], p[3]);
  const bool p23 = Coincide(p[1], p[2]);
  const bool p24 = Coincide(p[1], p[3]);
  const bool p34 = Coincide(p[2], p[3]);
  // Cases that leave two points come before those that drop one. With P1 = P2 = (0,0) and P3 = P4
  // = (5,0), this group keeps P1 and P3; were the P3 and P4 test below reached first, it would
  // keep P1, P2 and P3, two of them the same.
  if (p12 && p13) return {2, {0, 3, 0, 0}};
  if (p23 && p24) return {2, {0, 1, 0, 0}};
  if (p12 && p34) return {2, {0, 2, 0, 0}};
  // From here one point is dropped: P4 if it repeats another, else P3, else P2.
  if (p14 || p24 || p34) return {3, {0, 1, 2, 0}};
  if (p13 || p23) return {3, {0, 1, 3, 0}};
  if (p12) return {3, {0, 2, 3, 0}};
  return {4, {0, 1, 2, 3}};
}

}  // namespace

void TJwwLineReader::CloseEntity(bool plainLine) {
  // The attribute bits and the point number belong to one entity, so they are cleared after each.
  // A plain line leaves an open polyline or dimension open, as more of its lines may follow; any
  // other entity ends both.
  jg_.w_Attr = 0;
  jg_.w_IPNo = 0;
  if (!plainLine) {
    jg_.w_CrvFl = false;
    jg_.w_DimFl = false;
  }
}

void TJwwLineReader::FillText(TJwwEntText& x, int code) {
  // When only counting, the entity has been appended by now and its contents are left unread.
  if (countOnly_) return;
  x.no = code;
  jg_.FillTextFromWork(x);
  x.x1 = F(1);
  x.y1 = F(2);
  x.x2 = F(3);
  x.y2 = F(4);
  KeepAsRead(1, {x.x1, x.y1, x.x2, x.y2});
  t_.AssignText(5, 0, x.st);
}

void TJwwLineReader::KeepAsRead(int from, std::initializer_list<double> values) {
  // The written tokens are filed under EntN - 1, the entity appended last, so a handler must
  // append its entity before it calls this.
  if (!jg_.t_AsRead.Enabled()) return;
  jg_.t_AsRead.Keep(jg_.EntN - 1, t_.WrittenRun(from, static_cast<int>(values.size())), values);
}

// ---- header lines ----

void TJwwLineReader::FileName(TJwwLineReader& r) { r.t_.AssignText(0, 5, r.jg_.ZumenFile); }

void TJwwLineReader::Hk(TJwwLineReader& r) { r.jg_.Jikukaku = r.F(1); }

void TJwwLineReader::Hs(TJwwLineReader& r) {
  // Token 0 is the command word, so group g has its scale in token g + 1; the rule asks for 17
  // tokens, which covers group 15.
  for (int g = 0; g < 16; ++g) r.jg_.LGrpScale[static_cast<std::size_t>(g)] = r.F(g + 1);
}

void TJwwLineReader::Hzs(TJwwLineReader& r) {
  r.jg_.ZumenXsize = r.F(1);
  r.jg_.ZumenYsize = r.F(2);
}

void TJwwLineReader::TextKinds(TJwwLineReader& r) {
  // The third letter tells "hcw", "hch", "hcd" and "hcc" apart. Each line fills one field of all
  // ten kinds, and the other three fields keep their values.
  const char which = r.W()[2];
  for (std::size_t k = 1; k <= 10; ++k) {
    TJwwTextKind& m = r.jg_.Mojisyu[k];
    const int at = static_cast<int>(k);
    if (which == 'w') m.mw = r.F(at);
    if (which == 'h') m.mh = r.F(at);
    if (which == 'd') m.md = r.F(at);
    if (which == 'c') m.mc = r.I(at);
  }
}

void TJwwLineReader::Bz(TJwwLineReader& r) { r.jg_.Zusun = true; }

void TJwwLineReader::Hn(TJwwLineReader& r) {
  r.jg_.AreaX1 = r.F(1);
  r.jg_.AreaY1 = r.F(2);
  r.jg_.AreaX2 = r.F(3);
  r.jg_.AreaY2 = r.F(4);
}

void TJwwLineReader::Hrgb(TJwwLineReader& r) {
  // Values past the table's end have nowhere to go.
  const int last = std::min(r.N() - 1, static_cast<int>(r.jg_.RGB.size()));
  // Token k goes to slot k - 1; slots the line has no value for stay as they were.
  for (int k = 1; k <= last; ++k) r.jg_.RGB[static_cast<std::size_t>(k) - 1] = r.I(k);
}

// ---- layer group, layer and attribute lines ----

// Names the group ("lgn"), or the layer of the group ("lyn"), selected last.
void TJwwLineReader::Name(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  const bool group = r.W()[1] == 'g';
  std::vector<std::u16string>& names = group ? jg.LGrpName : jg.LayName;
  // A name for a group or layer outside 0 to 15 is dropped, so it cannot land in another one's
  // slot.
  const bool valid =
      jg.w_LGrp >= 0 && jg.w_LGrp < 16 && (group || (jg.w_Lay >= 0 && jg.w_Lay < 16));
  const int at = valid ? (group ? jg.w_LGrp : jg.w_LGrp * 16 + jg.w_Lay) : 0;
  if (!valid || static_cast<std::size_t>(at) >= names.size()) return;
  std::u16string& name = names[static_cast<std::size_t>(at)];
  r.t_.AssignText(0, 3, name);
  // A name with blanks was split into tokens, so it is put together again with one space between
  // them: "lgnNorth wing" gives "North wing".
  for (int k = 1; k < r.N(); ++k) {
    name.push_back(u' ');
    r.t_.AppendText(k, 0, name);
  }
}

void TJwwLineReader::Group(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  const int g = HexDigitAt2(r.W());
  TakeAttribute(jg.w_FlgLGrp, jg.CurLGrp, jg.w_LGrp, g);
  // A second token is the group's state: "lg3 2" selects group 3 and stores 2 for it. Without one
  // the stored state is kept.
  if (r.N() >= 2 && static_cast<std::size_t>(g) < jg.LGrpStat.size()) {
    jg.LGrpStat[static_cast<std::size_t>(g)] = r.I(1);
  }
  // A change of attribute ends an open polyline, so the lines that follow carry curve number 0.
  // The other attribute handlers do the same.
  jg.w_CrvFl = false;
}

void TJwwLineReader::Layer(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  const int l = HexDigitAt2(r.W());
  TakeAttribute(jg.w_FlgLay, jg.CurLay, jg.w_Lay, l);
  // The state is stored for the layer within the working group, so the "lg" line has to come
  // before its "ly" lines.
  if (r.N() >= 2 && jg.w_LGrp >= 0 && jg.w_LGrp < 16) {
    const auto at = static_cast<std::size_t>(jg.w_LGrp * 16 + l);
    if (at < jg.LayStat.size()) jg.LayStat[at] = r.I(1);
  }
  jg.w_CrvFl = false;
}

void TJwwLineReader::Colour(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  const int c = TextToInt(r.W().substr(2));
  TakeAttribute(jg.w_FlgCol, jg.CurCol, jg.w_Col, c);
  // This one colour number brings the solid's own colour in the next token. It stays in w_SlCol
  // for the solids that follow until another such line replaces it.
  if (c == kSolidOwnColour && r.N() >= 2) jg.w_SlCol = r.I(1);
  jg.w_CrvFl = false;
}

void TJwwLineReader::LineType(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  const int lt = TextToInt(r.W().substr(2));
  TakeAttribute(jg.w_FlgLtp, jg.CurLtp, jg.w_Ltp, lt);
  jg.w_CrvFl = false;
}

void TJwwLineReader::Width(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  const int wid = TextToInt(r.W().substr(2));
  TakeAttribute(jg.w_FlgWid, jg.CurWid, jg.w_Wid, wid);
  jg.WidF = true;
  jg.w_CrvFl = false;
}

void TJwwLineReader::Font(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  r.t_.AssignText(0, 3, jg.w_Font);
  // The host's font is taken while it is still empty, not by a first-line flag, so an empty name
  // leaves it open for the next font line.
  if (jg.CurFont.empty()) jg.CurFont = jg.w_Font;
  jg.w_CrvFl = false;
}

void TJwwLineReader::TextKind(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  const int k = TextToInt(r.W().substr(2));
  // Read before TakeAttribute clears the flag; otherwise the host's free size below would never be
  // set.
  const bool first = jg.w_FlgMjs;
  TakeAttribute(jg.w_FlgMjs, jg.CurMjs, jg.w_Mjs, k);
  // Kind 0 with fewer than five tokens keeps the free size and colour set earlier.
  if (k == 0 && r.N() >= 5) {  // the free size and colour come with it
    jg.w_MjsW = r.F(1);
    jg.w_MjsH = r.F(2);
    jg.w_MjsD = r.F(3);
    jg.w_MjsC = r.I(4);
    if (first) {
      jg.CurMjsW = jg.w_MjsW;
      jg.CurMjsH = jg.w_MjsH;
      jg.CurMjsD = jg.w_MjsD;
      jg.CurMjsC = jg.w_MjsC;
    }
  }
  jg.w_CrvFl = false;
}

void TJwwLineReader::TextCode(TJwwLineReader& r) {
  const std::string_view w = r.W();
  const char d = w.size() > 2 ? w[2] : '\0';
  // Only the digits 0 to 8 count; a bare "cc" or "cc9" gives 0.
  r.jg_.w_Mbs = (d >= '0' && d <= '8') ? d - '0' : 0;
  r.jg_.w_CrvFl = false;
}

// The bits add up until the next entity takes them: "z1" sets 1 and "z3" sets 4, so both together
// give 5.
void TJwwLineReader::Bit(TJwwLineReader& r) { r.jg_.w_Attr |= 1 << (r.W()[1] - '1'); }

void TJwwLineReader::PointColour(TJwwLineReader& r) {
  // Kept apart from the working colour; Point and Mark put it over the colour their entity would
  // otherwise have.
  r.jg_.w_PtCol = TextToInt(r.W().substr(2));
  r.jg_.w_CrvFl = false;
}

// ---- grouping lines and indicated points ----

void TJwwLineReader::Polyline(TJwwLineReader& r) {
  // Each "pl" starts a new number, so two polylines in a row stay apart. Polyline and dimension
  // exclude each other, hence the flag cleared here and in Dimension.
  ++r.jg_.w_CrvNo;
  r.jg_.w_CrvFl = true;
  r.jg_.w_DimFl = false;
}

void TJwwLineReader::Dimension(TJwwLineReader& r) {
  r.jg_.w_DimFl = true;
  r.jg_.w_CrvFl = false;
}

void TJwwLineReader::GroupEnd(TJwwLineReader& r) {
  r.jg_.w_CrvFl = false;
  r.jg_.w_DimFl = false;
}

void TJwwLineReader::IndicatedPoint(TJwwLineReader& r) {
  // The last suffix found, in this order, decides where the number ends.
  static constexpr std::array<std::pair<std::string_view, int>, 4> kSuffixes{
      {{"-", 1}, {"ln", 2}, {"ci", 3}, {"ch", 4}}};
  const std::string_view w = r.W();
  std::string_view num = w.substr(2);
  int sta = 0;
  // For "hp12ln", the suffix "ln" is found at index 4, so the number is the "12" between and the
  // state is 2. With no suffix the number runs to the end of the word and the state is 0.
  for (const auto& [suffix, value] : kSuffixes) {
    const std::size_t at = w.find(suffix);
    if (at == std::string_view::npos) continue;
    num = at >= 2 ? w.substr(2, at - 2) : std::string_view();
    sta = value;
  }
  const int no = TextToInt(num);
  TJGdata& jg = r.jg_;
  // Point numbers are used directly as indexes, from 1 to 99; a line with any other number is
  // ignored.
  if (no >= 1 && no <= 99 && static_cast<std::size_t>(no) < jg.IPoints.size()) {
    jg.IPoints[static_cast<std::size_t>(no)] = TJwwIndPoint{true, r.F(1), r.F(2), sta};
    ++jg.IPointN;
  }
}

void TJwwLineReader::NextPointNo(TJwwLineReader& r) {
  const std::string_view w = r.W();
  std::size_t end = w.size();
  for (const std::string_view suffix : {"ln", "ci", "ch"}) {
    const std::size_t at = w.find(suffix);
    // A suffix counts only after the three letters of "hhp", so "hhp12ln" gives 12. The number
    // goes to the next entity, after which CloseEntity sets it back to 0.
    if (at != std::string_view::npos && at >= 3) end = at;
  }
  r.jg_.w_IPNo = TextToInt(w.substr(3, end - 3));
}

// ---- entity lines ----

void TJwwLineReader::Circle(TJwwLineReader& r) {
  TJwwEntCircle& e = r.jg_.AppendEnt(kEntCirc, r.jg_.EntCirc, r.jg_.EntCircN);
  if (!r.countOnly_) {
    e.cx = r.F(1), e.cy = r.F(2), e.cr = r.F(3);
    r.KeepAsRead(1, {e.cx, e.cy, e.cr});
  }
  r.CloseEntity(false);
}

void TJwwLineReader::Arc(TJwwLineReader& r) {
  TJwwEntArc& e = r.jg_.AppendEnt(kEntArc, r.jg_.EntArc, r.jg_.EntArcN);
  if (!r.countOnly_) {
    e.cx = r.F(1), e.cy = r.F(2), e.cr = r.F(3), e.sa = r.F(4), e.ea = r.F(5), e.he = r.F(6),
    e.ka = r.F(7);
    r.KeepAsRead(1, {e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka});
  }
  r.CloseEntity(false);
}

// A "cs" line while a dimension is open closes it; any other text word, or
// "cs" with no dimension open, makes a text.
void TJwwLineReader::Text(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  const int code = TextWordCode(r.W());
  if (jg.w_DimFl && code == 2) {
    TJwwEntDim& e = jg.AppendEnt(kEntDim, jg.EntDim, jg.EntDimN);
    // The line part keeps the attributes that were in force when Line read it. The text part gets
    // those in force now, so the two may differ.
    e.lin = jg.EntSunLine;
    e.lin.CrvNo = 0;
    jg.SetEntAttr(e.txt.att);
    r.FillText(e.txt, 2);
  } else {
    r.FillText(jg.AppendEnt(kEntText, jg.EntText, jg.EntTextN), code);
  }
  r.CloseEntity(false);
}

void TJwwLineReader::Point(TJwwLineReader& r) {
  TJwwEntPnt& e = r.jg_.AppendEnt(kEntPnt, r.jg_.EntPnt, r.jg_.EntPntN);
  // Has to follow AppendEnt, as it replaces the entity's colour with the point colour.
  e.att.Col = r.jg_.w_PtCol;
  if (!r.countOnly_) {
    e.px = r.F(1), e.py = r.F(2);
    r.KeepAsRead(1, {e.px, e.py});
  }
  r.CloseEntity(false);
}

void TJwwLineReader::Mark(TJwwLineReader& r) {
  TJwwEntMark& e = r.jg_.AppendEnt(kEntMark, r.jg_.EntMark, r.jg_.EntMarkN);
  e.att.Col = r.jg_.w_PtCol;
  if (!r.countOnly_) {
    e.px = r.F(1), e.py = r.F(2);
    e.bai = r.F(3), e.ang = r.F(4), e.cod = r.I(5);
  }
  r.CloseEntity(false);
}

void TJwwLineReader::Block(TJwwLineReader& r) {
  TJwwEntBlk& e = r.jg_.AppendEnt(kEntBlk, r.jg_.EntBlk, r.jg_.EntBlkN);
  if (!r.countOnly_) {
    e.px = r.F(1), e.py = r.F(2);
    r.t_.AssignText(3, 0, e.nam);
  }
  r.CloseEntity(false);
}

// Appends the solid of `count` points taken from P1..P4 by index.
void TJwwLineReader::AddSolid(int count, const std::array<int, 4>& idx) {
  // Point index i has its coordinates in tokens 2i + 1 and 2i + 2, so index 3 (P4) reads tokens 7
  // and 8.
  const auto x = [this, &idx](int k) { return F(2 * idx[static_cast<std::size_t>(k)] + 1); };
  const auto y = [this, &idx](int k) { return F(2 * idx[static_cast<std::size_t>(k)] + 2); };
  TJGdata& jg = jg_;
  // The number of points kept decides the kind of entity, not the length of the line. "sl 0 0 0 0
  // 4 0 4 3" has P1 equal to P2, so it is picked as {0, 2, 3} and stored as a three-point solid
  // (0,0), (4,0), (4,3).
  if (count == 2) {
    TJwwEntSld2& s = jg.AppendEnt(kEntSld2, jg.EntSld2, jg.EntSld2N);
    s.Color = jg.w_SlCol;
    s.x1 = x(0), s.y1 = y(0), s.x2 = x(1), s.y2 = y(1);
  } else if (count == 3) {
    TJwwEntSld3& s = jg.AppendEnt(kEntSld3, jg.EntSld3, jg.EntSld3N);
    s.Color = jg.w_SlCol;
    s.x1 = x(0), s.y1 = y(0), s.x2 = x(1), s.y2 = y(1), s.x3 = x(2), s.y3 = y(2);
  } else {
    TJwwEntSld4& s = jg.AppendEnt(kEntSld4, jg.EntSld4, jg.EntSld4N);
    s.Color = jg.w_SlCol;
    s.x1 = x(0), s.y1 = y(0), s.x2 = x(1), s.y2 = y(1), s.x3 = x(2), s.y3 = y(2);
    s.x4 = x(3), s.y4 = y(3);
  }
  CloseEntity(false);
}

namespace {

template <class Read>
std::array<TSolidPt, 4> SolidPoints(int count, Read F) {
  std::array<TSolidPt, 4> p{};
  // Points past `count` stay at zero; the three-point pick does not look at the fourth.
  for (int k = 0; k < count; ++k) p[static_cast<std::size_t>(k)] = {F(2 * k + 1), F(2 * k + 2)};
  return p;
}

}  // namespace

void TJwwLineReader::Solid2(TJwwLineReader& r) { r.AddSolid(2, {0, 1, 0, 0}); }

void TJwwLineReader::Solid3(TJwwLineReader& r) {
  const TSolidPick pick = KeptOfThreePoints(SolidPoints(3, [&r](int k) { return r.F(k); }));
  r.AddSolid(pick.count, pick.idx);
}

void TJwwLineReader::Solid4(TJwwLineReader& r) {
  // The points are read here only to choose which to keep; AddSolid reads the kept ones again from
  // the tokens by index.
  const TSolidPick pick = KeptOfFourPoints(SolidPoints(4, [&r](int k) { return r.F(k); }));
  r.AddSolid(pick.count, pick.idx);
}

// "sc" and "se" solids end in a flag, "so" and "sg" solids in a radius.
template <class T>
void TJwwLineReader::AddRoundSolid(int kind, TGrowArray<T>& arr, int& count) {
  T& s = jg_.AppendEnt(kind, arr, count);
  s.Color = jg_.w_SlCol;
  s.cx = F(1), s.cy = F(2), s.cr = F(3), s.he = F(4), s.ka = F(5), s.sa = F(6), s.da = F(7);
  // The first seven values have the same order in all four kinds; only the type of the last one
  // differs, so it is chosen when the template is compiled.
  if constexpr (std::is_same_v<T, TJwwEntSldC>) {
    s.fl = I(8);
  } else {
    s.ri = F(8);
  }
  CloseEntity(false);
}

void TJwwLineReader::SolidC(TJwwLineReader& r) {
  r.AddRoundSolid(kEntSldC, r.jg_.EntSldC, r.jg_.EntSldCN);
}

void TJwwLineReader::SolidE(TJwwLineReader& r) {
  r.AddRoundSolid(kEntSldE, r.jg_.EntSldE, r.jg_.EntSldEN);
}

void TJwwLineReader::SolidO(TJwwLineReader& r) {
  r.AddRoundSolid(kEntSldO, r.jg_.EntSldO, r.jg_.EntSldON);
}

void TJwwLineReader::SolidG(TJwwLineReader& r) {
  r.AddRoundSolid(kEntSldG, r.jg_.EntSldG, r.jg_.EntSldGN);
}

// Four tokens that no earlier rule took: a line (token 0 read as a number
// too), or the pending line of an open dimension.
void TJwwLineReader::Line(TJwwLineReader& r) {
  TJGdata& jg = r.jg_;
  TJwwEntLine* l = &jg.EntSunLine;
  // In an open dimension the line is no entity yet: it waits in EntSunLine until the "cs" line
  // copies it, and a second line before that replaces it. Its attributes are taken now, because
  // CloseEntity clears part of them below.
  if (jg.w_DimFl) {
    jg.SetEntAttr(jg.EntSunLine.att);
    jg.EntSunLine.CrvNo = 0;
  } else {
    l = &jg.AppendEnt(kEntLine, jg.EntLine, jg.EntLineN);
    // Lines of one polyline share its number; 0 marks a line that belongs to none.
    l->CrvNo = jg.w_CrvFl ? jg.w_CrvNo : 0;
  }
  if (!r.countOnly_) {
    l->x1 = r.F(0);
    l->y1 = r.F(1);
    l->x2 = r.F(2);
    l->y2 = r.F(3);
    // A pending line was not appended, so EntN - 1 would file its tokens under the entity before
    // it.
    if (!jg.w_DimFl) r.KeepAsRead(0, {l->x1, l->y1, l->x2, l->y2});
  }
  // Passing true keeps the flags, so the next line can join the polyline, or a "cs" line can still
  // find the dimension open.
  r.CloseEntity(true);
}
