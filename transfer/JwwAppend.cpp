// The entity append interface: setters for the working attributes, adders
// that build entities in memory as the reader does, and the display colours.
#include <array>
#include <type_traits>

#include "common/Colour.h"
#include "common/Text.h"
#include "transfer/AttrRules.h"
#include "transfer/DimText.h"
#include "transfer/EntKinds.h"
#include "transfer/EntRules.h"
#include "transfer/JwwGaibu.h"

namespace {

// One row of the display table, matched by col. The search goes through the rows one by one, so
// their order does not matter.
struct TDispRGB {
  int col, r, g, b;
};

// Only the standard colours and the first sixteen SXF line colours have a
// display value; every other number draws black.
constexpr std::array<TDispRGB, 25> kDispColors{{
    {1, 0, 192, 192},     {2, 0, 0, 0},       {3, 0, 192, 0},      {4, 192, 192, 0},
    {5, 192, 0, 192},     {6, 0, 0, 255},     {7, 0, 128, 128},    {8, 255, 0, 128},
    {9, 255, 128, 255},   {101, 0, 0, 0},     {102, 255, 0, 0},    {103, 0, 255, 0},
    {104, 0, 0, 255},     {105, 255, 255, 0}, {106, 255, 0, 255},  {107, 0, 255, 255},
    {108, 0, 0, 0},       {109, 192, 0, 128}, {110, 192, 128, 64}, {111, 255, 128, 0},
    {112, 128, 192, 128}, {113, 0, 128, 255}, {114, 128, 64, 255}, {115, 192, 192, 192},
    {116, 128, 128, 128},
}};

// Attribute bits 1, 2, 4 and 16 pass; 8 passes only without 16, because a
// file cannot carry "z4" beside "z5".
int NormaliseAttrBits(int att) {
  // For example 31 becomes 23, because 8 gives way to 16, while 15 stays 15. Bits above 16 are
  // dropped.
  int r = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) r |= 8;
  return r;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Gives the entity that the call just appended (if any) the caller's
// attributes. The order list's last entry names it, so one place serves every
// adder, including a four-point solid that was stored as a three-point one.
void StampAddedAtt(TJGdata& jg, int entNBefore, const TJwwEntAttr& at) {
  // An adder that refuses its geometry leaves EntN as it was. Without this test the entity added
  // before it would be overwritten with the caller's attributes.
  if (jg.EntN == entNBefore) return;
  const TJwwEntNo& e = jg.EntNo[static_cast<std::size_t>(jg.EntN) - 1];
  VisitKind(e.yn, [&](auto kind) {
    // e.no is the index within the array of the entity's own kind, not a position in the order
    // list, so the kind has to be resolved first.
    auto& rec = kind.Array(jg)[static_cast<std::size_t>(e.no)];
    rec.att = at;
    // A dimension holds three attribute records, its own and those of its line and its text, and
    // all three must be set. The text's colour is then replaced from Mojisyu when its kind is 1 to
    // 10; with kind 0 the caller's colour stays.
    if constexpr (std::is_same_v<typename decltype(kind)::Record, TJwwEntDim>) {
      rec.lin.att = rec.txt.att = at;
      // Unlike a plain text, a dimension text of a preset kind keeps the
      // colour of that kind.
      if (InRange(rec.txt.cn, 1, 10))
        rec.txt.att.Col = jg.Mojisyu[static_cast<std::size_t>(rec.txt.cn)].mc;
    }
  });
}

// Runs one adder of the working-attribute kind, then hands its entity `at`.
template <class Add>
void AddWithAttr(TJGdata& jg, const TJwwEntAttr& at, Add&& add) {
  // The count has to be taken before the adder runs, since a change in it is the only sign that an
  // entity was stored. The working attributes are not touched, so later calls without a record
  // still use them.
  const int before = jg.EntN;
  add();
  StampAddedAtt(jg, before, at);
}

// The "sc" and "se" solids share a record; only their kind and codes differ.
void FillCircleSolid(TJwwEntSldC& e, int slCol, double ax, double ay, double ar, double ah,
                     double aka, double asa, double ada, int acod) {
  // The fill colour is a field apart from the attribute record. It therefore still comes from the
  // working solid colour when the caller passes attributes of its own.
  e.Color = slCol;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
  e.fl = acod;
}

// The "so" and "sg" solids share a record as well.
void FillRingSolid(TJwwEntSldD& e, int slCol, double ax, double ay, double ar, double ah,
                   double aka, double asa, double ada, double ari) {
  e.Color = slCol;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
  e.ri = ari;
}

}  // namespace

// ---- Display colours ----

int TJGdata::GetColorDisp(int col) {
  // Colour 105 finds 255, 255, 0, whereas 117 has no row and falls through to 0.
  for (const TDispRGB& c : kDispColors) {
    if (c.col == col) return RGBValue(c.r, c.g, c.b);
  }
  return 0;
}

// ---- Attribute setters ----

void TJGdata::A_LGrp(int lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int lay) { w_Lay = lay; }

// With mode 1 the number goes through ConvColNo first: 11 becomes 102, which the display table
// shows as 255, 0, 0. With any other mode it is stored unchanged. The display colour is looked up
// after the conversion, so it matches the stored number.
void TJGdata::A_Col(int col, int mode) {
  if (mode == 1) col = ConvColNo(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

// With mode 1, ConvLtpNo maps the number first, for example 10 to 11 and 19 to 31.
void TJGdata::A_Ltp(int ltp, int mode) {
  if (mode == 1) ltp = ConvLtpNo(ltp);
  w_Ltp = ltp;
}

// Unlike S_Wid this does not look at WidF, so the working width is set even when no width lines
// would be written.
void TJGdata::A_Wid(int wid) { w_Wid = NormWidth(wid, CurWid); }

// NormTextKind works on k in place, so every value is read back from k and not from the
// parameters. The sizes and the colour are stored for every kind, whereas S_Mjs stores them only
// for kind 0.
void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
  if (mode == 1) col = ConvColNo(col);
  TTextKindArgs k{mjs, mw, mh, md, col};
  NormTextKind(k, CurMjs, CurMjsW, CurMjsH, CurMjsD, CurMjsC);
  w_MjsW = k.mw;
  w_MjsH = k.mh;
  w_MjsD = k.md;
  w_MjsC = k.col;
  w_Mjs = k.mjs;
  aCol = GetColorDisp(k.col);
}

void TJGdata::A_Mbs(int mbs) { w_Mbs = NormTextCode(mbs); }

void TJGdata::A_Font(std::u16string_view fnt) { w_Font = NormFont(fnt, CurFont); }

// Points have a working colour of their own, but aCol is shared with A_Col and A_Mjs, so it shows
// whichever of the three was set last.
void TJGdata::A_PCol(int col, int mode) {
  if (mode == 1) col = ConvColNo(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

// A solid's colour does not go through the display table; aSCol takes the same value that is
// stored in the entity.
void TJGdata::A_SCol(int col) {
  w_SlCol = NormSolidColour(col);
  aSCol = w_SlCol;
}

// Each part is normalised before packing, and the packed value serves both as the stored and as
// the display colour.
void TJGdata::A_SColRGB(int r, int g, int b) {
  const int v = RGBValue(NormRGBPart(r), NormRGBPart(g), NormRGBPart(b));
  w_SlCol = v;
  aSCol = v;
}

void TJGdata::A_Attr(int att) { w_Attr = NormaliseAttrBits(att); }

// ---- Entity adders with the working attributes ----

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  // The geometry is tested before AppendEnt, so a refused line leaves the arrays and EntN
  // unchanged. The attribute overloads rely on this, and the other adders that test their geometry
  // keep the same order.
  if (!SegmentOk(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& e = AppendEnt(kEntLine, EntLine, EntLineN);
  e.CrvNo = 0;  // an appended line belongs to no polyline
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = AppendEnt(kEntPnt, EntPnt, EntPntN);
  // Set after AppendEnt, so that the point colour is the one that stays in the record. Marks do
  // the same.
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int acod) {
  TJwwEntMark& e = AppendEnt(kEntMark, EntMark, EntMarkN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  // Scale and code go through the shared rules instead of being refused, so a mark is appended by
  // every call.
  e.bai = MarkScale(abai);
  e.ang = aang;
  e.cod = MarkCode(acod);
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (!RadiusOk(ar)) return;
  TJwwEntCircle& e = AppendEnt(kEntCirc, EntCirc, EntCircN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  // Only the radius can refuse an arc. The angles are stored as given, and the flatness is
  // adjusted by AddedArcFlatness below.
  if (!RadiusOk(ar)) return;
  TJwwEntArc& e = AppendEnt(kEntArc, EntArc, EntArcN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = AddedArcFlatness(ah);
  e.ka = aka;
}

void TJGdata::A_Text(int ano, double ax1, double ay1, double ax2, double ay2,
                     std::u16string_view am) {
  // Only the second point and the text are tested; the first point is stored as given.
  if (!TextOk(ax2, ay2, am)) return;
  TJwwEntText& e = AppendEnt(kEntText, EntText, EntTextN);
  // A number outside 0 to 9 falls back to 0, so 12 is stored as 0.
  e.no = InRange(ano, 0, 9) ? ano : 0;
  FillTextFromWork(e);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.st = am;
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, std::u16string_view m) {
  // The line's ends and the text's second point decide whether the dimension is stored. The text's
  // first point plays no part in the test.
  if (!DimOk(lx1, ly1, lx2, ly2, tx2, ty2)) return;
  TJwwEntDim& e = AppendEnt(kEntDim, EntDim, EntDimN);
  // The line and the text inside a dimension carry attribute records of their own, so each is
  // filled here.
  SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  SetEntAttr(e.txt.att);
  e.txt.no = 2;  // the dimension text is always a "cs" text
  FillTextFromWork(e.txt);
  e.txt.x1 = tx1;
  e.txt.y1 = ty1;
  e.txt.x2 = tx2;
  e.txt.y2 = ty2;
  // A blank text is replaced by one made from the two ends of the dimension line, so the stored
  // dimension shows its measured length.
  if (IsBlankText(m)) {
    e.txt.st = DimLengthText(lx1, ly1, lx2, ly2);
  } else {
    e.txt.st = m;
  }
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (!SegmentOk(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2& e = AppendEnt(kEntSld2, EntSld2, EntSld2N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (!TriangleOk(ax1, ay1, ax2, ay2, ax3, ay3)) return;
  TJwwEntSld3& e = AppendEnt(kEntSld3, EntSld3, EntSld3N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  const double x[4] = {ax1, ax2, ax3, ax4};
  const double y[4] = {ay1, ay2, ay3, ay4};
  // The corners are judged together: a count of 0 refuses the solid, 3 makes it a triangle, and
  // otherwise all four corners are stored in the caller's order.
  const TSolid4Pick pick = KeptSolid4Corners(x, y);
  if (pick.count == 0) return;
  if (pick.count == 3) {
    // idx names the kept corners counted from 0, so 0, 2, 3 passes on the first, third and fourth
    // points. A_Solid3 then applies its own test and may still refuse them.
    const int* i = pick.idx;
    return A_Solid3(x[i[0]], y[i[0]], x[i[1]], y[i[1]], x[i[2]], y[i[2]]);
  }
  TJwwEntSld4& e = AppendEnt(kEntSld4, EntSld4, EntSld4N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
  // Both tests come before AppendEnt is evaluated as an argument; once it has run, the entity
  // exists. A_SolidD differs only in its code test and its target array.
  if (!CircleSolidOk(ar, ah) || !ScCodeOk(acod)) return;
  FillCircleSolid(AppendEnt(kEntSldC, EntSldC, EntSldCN), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
                  acod);
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
  if (!CircleSolidOk(ar, ah) || !SeCodeOk(acod)) return;
  FillCircleSolid(AppendEnt(kEntSldE, EntSldE, EntSldEN), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
                  acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  // The ring solids also test ari against the radius and flatness, and have no code to check.
  // A_SolidG uses the same test and record but its own array.
  if (!RingSolidOk(ar, ah, ari)) return;
  FillRingSolid(AppendEnt(kEntSldO, EntSldO, EntSldON), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
                ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!RingSolidOk(ar, ah, ari)) return;
  FillRingSolid(AppendEnt(kEntSldG, EntSldG, EntSldGN), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
                ari);
}

// ---- Entity adders with an explicit attribute record ----

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  // The call inside the lambda has no attribute record, so it picks the working-attribute overload
  // and does not call itself. The overloads below follow the same pattern.
  AddWithAttr(*this, at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay) {
  AddWithAttr(*this, at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int acod) {
  AddWithAttr(*this, at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar) {
  AddWithAttr(*this, at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  AddWithAttr(*this, at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

// Text kind, sizes and font still come from the working values; the record replaces only the
// attributes.
void TJGdata::A_Text(TJwwEntAttr at, int ano, double ax1, double ay1, double ax2, double ay2,
                     std::u16string_view am) {
  AddWithAttr(*this, at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, std::u16string_view m) {
  AddWithAttr(*this, at, [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  AddWithAttr(*this, at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) {
  AddWithAttr(*this, at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) {
  AddWithAttr(*this, at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int acod) {
  AddWithAttr(*this, at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int acod) {
  AddWithAttr(*this, at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  AddWithAttr(*this, at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  AddWithAttr(*this, at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
