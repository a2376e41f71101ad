// Building documents for the writer's tests record by record, with exactly
// the attributes a test needs, through the same append steps the reader uses.
#pragma once

#include <string>

#include "transfer/JwwGaibu.h"

namespace writertest {

// The first five values go in the order layer group, layer, colour, line type, width. attr holds
// the flag bits and is 0, no flag, unless a test asks for some.
inline TJwwEntAttr Att(int lgrp, int lay, int col, int ltp, int wid, int attr = 0) {
  TJwwEntAttr a;
  a.LGrp = lgrp;
  a.Lay = lay;
  a.Col = col;
  a.Ltp = ltp;
  a.Wid = wid;
  a.Attr = attr;
  return a;
}

// Appends one record in two places that have to agree: an entry in the document's order list and a
// slot in the array of its kind. The walks follow the order list, so entities are met in the order
// of these calls. The kind, array and counter passed in must belong together; nothing here checks
// it.
template <class T>
T& AddRecord(TJGdata& g, int kind, TGrowArray<T>& arr, int& count, const TJwwEntAttr& att) {
  // The entry takes the count before it goes up, which is the record's index from zero: with two
  // records there, the third is entered as 2 and filled at 3 - 1 = 2 below.
  g.SetEntNo(kind, count);
  ++count;
  arr.GrowFor(count);
  T& rec = arr[static_cast<std::size_t>(count) - 1];
  rec.att = att;
  return rec;
}

// crv 0 leaves the line outside polylines; lines that share a positive number form one polyline,
// wherever they stand in the order list.
inline TJwwEntLine& AddLine(TJGdata& g, const TJwwEntAttr& att, double x1, double y1, double x2,
                            double y2, int crv = 0) {
  TJwwEntLine& r = AddRecord(g, kEntLine, g.EntLine, g.EntLineN, att);
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.CrvNo = crv;
  return r;
}

inline TJwwEntCircle& AddCircle(TJGdata& g, const TJwwEntAttr& att, double cx, double cy,
                                double cr) {
  TJwwEntCircle& r = AddRecord(g, kEntCirc, g.EntCirc, g.EntCircN, att);
  r.cx = cx;
  r.cy = cy;
  r.cr = cr;
  return r;
}

// The angles come before he and ka here, while AddSolidC and AddSolidD take he and ka first. As
// these are all doubles, a call copied from one to the other compiles with the values swapped.
inline TJwwEntArc& AddArc(TJGdata& g, const TJwwEntAttr& att, double cx, double cy, double cr,
                          double sa, double ea, double he, double ka) {
  TJwwEntArc& r = AddRecord(g, kEntArc, g.EntArc, g.EntArcN, att);
  r.cx = cx;
  r.cy = cy;
  r.cr = cr;
  r.sa = sa;
  r.ea = ea;
  r.he = he;
  r.ka = ka;
  return r;
}

// Leaves t.att alone, so a caller who fills a dimension's text has to set its colour apart,
// through txt.att.Col.
inline void FillText(TJwwEntText& t, int no, int cn, double mw, double mh, double md, int cc,
                     const std::u16string& fo, double x1, double y1, double x2, double y2,
                     const std::u16string& st) {
  t.no = no;
  t.cn = cn;
  t.mw = mw;
  t.mh = mh;
  t.md = md;
  t.cc = cc;
  t.fo = fo;
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  t.st = st;
}

// The text's colour is att.Col, as the reader stores it.
inline TJwwEntText& AddText(TJGdata& g, const TJwwEntAttr& att, int no, int cn, double mw,
                            double mh, double md, int cc, const std::u16string& fo, double x1,
                            double y1, double x2, double y2, const std::u16string& st) {
  TJwwEntText& r = AddRecord(g, kEntText, g.EntText, g.EntTextN, att);
  FillText(r, no, cn, mw, mh, md, cc, fo, x1, y1, x2, y2, st);
  return r;
}

inline TJwwEntPnt& AddPoint(TJGdata& g, const TJwwEntAttr& att, double px, double py) {
  TJwwEntPnt& r = AddRecord(g, kEntPnt, g.EntPnt, g.EntPntN, att);
  r.px = px;
  r.py = py;
  return r;
}

inline TJwwEntMark& AddMark(TJGdata& g, const TJwwEntAttr& att, double px, double py, double bai,
                            double ang, int cod) {
  TJwwEntMark& r = AddRecord(g, kEntMark, g.EntMark, g.EntMarkN, att);
  r.px = px;
  r.py = py;
  r.bai = bai;
  r.ang = ang;
  r.cod = cod;
  return r;
}

// A dimension: its own attributes, its line part and its text part.
inline TJwwEntDim& AddDim(TJGdata& g, const TJwwEntAttr& att, const TJwwEntAttr& linAtt, double lx1,
                          double ly1, double lx2, double ly2) {
  TJwwEntDim& r = AddRecord(g, kEntDim, g.EntDim, g.EntDimN, att);
  r.lin.att = linAtt;
  r.lin.x1 = lx1;
  r.lin.y1 = ly1;
  r.lin.x2 = lx2;
  r.lin.y2 = ly2;
  r.txt.no = 2;
  return r;
}

// Takes a place in the order list like the other entities, so EntN counts it, though the writing
// walks pass over it.
inline TJwwEntBlk& AddBlock(TJGdata& g, const TJwwEntAttr& att, double px, double py,
                            const std::u16string& nam) {
  TJwwEntBlk& r = AddRecord(g, kEntBlk, g.EntBlk, g.EntBlkN, att);
  r.px = px;
  r.py = py;
  r.nam = nam;
  return r;
}

inline TJwwEntSld2& AddSolid2(TJGdata& g, const TJwwEntAttr& att, int color, double x1, double y1,
                              double x2, double y2) {
  TJwwEntSld2& r = AddRecord(g, kEntSld2, g.EntSld2, g.EntSld2N, att);
  r.Color = color;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

inline TJwwEntSld3& AddSolid3(TJGdata& g, const TJwwEntAttr& att, int color, double x1, double y1,
                              double x2, double y2, double x3, double y3) {
  TJwwEntSld3& r = AddRecord(g, kEntSld3, g.EntSld3, g.EntSld3N, att);
  r.Color = color;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.x3 = x3;
  r.y3 = y3;
  return r;
}

inline TJwwEntSld4& AddSolid4(TJGdata& g, const TJwwEntAttr& att, int color, double x1, double y1,
                              double x2, double y2, double x3, double y3, double x4, double y4) {
  TJwwEntSld4& r = AddRecord(g, kEntSld4, g.EntSld4, g.EntSld4N, att);
  r.Color = color;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.x3 = x3;
  r.y3 = y3;
  r.x4 = x4;
  r.y4 = y4;
  return r;
}

// Kinds 12 ("sc") and 13 ("se").
inline TJwwEntSldC& AddSolidC(TJGdata& g, int kind, const TJwwEntAttr& att, int color, double cx,
                              double cy, double cr, double he, double ka, double sa, double da,
                              int fl) {
  // Whatever is not kEntSldC lands in the EntSldE array but is listed under the kind passed in, so
  // no third kind may be given.
  TJwwEntSldC& r = kind == kEntSldC ? AddRecord(g, kind, g.EntSldC, g.EntSldCN, att)
                                    : AddRecord(g, kind, g.EntSldE, g.EntSldEN, att);
  r.Color = color;
  r.cx = cx;
  r.cy = cy;
  r.cr = cr;
  r.he = he;
  r.ka = ka;
  r.sa = sa;
  r.da = da;
  r.fl = fl;
  return r;
}

// Kinds 14 ("so") and 15 ("sg").
inline TJwwEntSldD& AddSolidD(TJGdata& g, int kind, const TJwwEntAttr& att, int color, double cx,
                              double cy, double cr, double he, double ka, double sa, double da,
                              double ri) {
  // The same choice between two arrays: kEntSldO picks EntSldO, and the other side is for kEntSldG
  // alone.
  TJwwEntSldD& r = kind == kEntSldO ? AddRecord(g, kind, g.EntSldO, g.EntSldON, att)
                                    : AddRecord(g, kind, g.EntSldG, g.EntSldGN, att);
  r.Color = color;
  r.cx = cx;
  r.cy = cy;
  r.cr = cr;
  r.he = he;
  r.ka = ka;
  r.sa = sa;
  r.da = da;
  r.ri = ri;
  return r;
}

}  // namespace writertest
