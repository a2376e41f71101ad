// Records of the transfer-file document, compared field by field. Every field
// starts zero or empty: array entries past a count are cleared, and a field
// that an adder leaves alone (an appended line's CrvNo) reads as zero.
#pragma once

#include <string>

// Plain value records, with one attribute block embedded by value in the shape, text and block
// records. TJwwEntNo pairs a kind with a number, so one type can refer to entities of different
// structs. Each struct compares through a defaulted operator==, which goes member by member and
// into nested records, so a field added later joins the comparison without further code. No
// tolerance applies: doubles that differ in the last bit make two records unequal.
struct TJwwEntAttr {
  int IPNo = 0;
  int LGrp = 0;
  int Lay = 0;
  int Col = 0;
  int Ltp = 0;
  int Wid = 0;
  int Attr = 0;
  bool operator==(const TJwwEntAttr&) const = default;
};

// Entity kinds as kept in TJwwEntNo::yn.
enum TJwwKind : int {
  // Kinds begin at 1, so the 0 of a cleared TJwwEntNo matches none of them. The enum is unscoped
  // and converts to int without a cast.
  kEntLine = 1,
  kEntCirc = 2,
  kEntArc = 3,
  kEntText = 4,
  kEntPnt = 5,
  kEntMark = 6,
  kEntDim = 7,
  kEntBlk = 8,
  kEntSld2 = 9,
  kEntSld3 = 10,
  kEntSld4 = 11,
  kEntSldC = 12,
  kEntSldE = 13,
  kEntSldO = 14,
  kEntSldG = 15,
};

struct TJwwEntNo {
  int yn = 0;
  int no = 0;
  bool operator==(const TJwwEntNo&) const = default;
};

struct TJwwIndPoint {
  bool flg = false;
  double x = 0.0;
  double y = 0.0;
  int sta = 0;
  bool operator==(const TJwwIndPoint&) const = default;
};

struct TJwwTextKind {
  double mw = 0.0;
  double mh = 0.0;
  double md = 0.0;
  int mc = 0;
  bool operator==(const TJwwTextKind&) const = default;
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int CrvNo = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool operator==(const TJwwEntLine&) const = default;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
  bool operator==(const TJwwEntCircle&) const = default;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
  bool operator==(const TJwwEntArc&) const = default;
};

struct TJwwEntText {
  TJwwEntAttr att;
  int no = 0;
  int cc = 0;
  int cn = 0;
  double mw = 0.0, mh = 0.0, md = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  // Both strings own their characters and compare by UTF-16 code unit, so texts that look alike
  // but are composed differently are unequal.
  std::u16string fo;
  std::u16string st;
  bool operator==(const TJwwEntText&) const = default;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  bool operator==(const TJwwEntPnt&) const = default;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int cod = 0;
  bool operator==(const TJwwEntMark&) const = default;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  // The line and the text carry attributes of their own beside att; all three blocks take part in
  // the comparison, and setting one leaves the others as they were.
  TJwwEntLine lin;
  TJwwEntText txt;
  bool operator==(const TJwwEntDim&) const = default;
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  std::u16string nam;
  bool operator==(const TJwwEntBlk&) const = default;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool operator==(const TJwwEntSld2&) const = default;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
  bool operator==(const TJwwEntSld3&) const = default;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
  bool operator==(const TJwwEntSld4&) const = default;
};

// "sc" and "se" solids.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int fl = 0;
  bool operator==(const TJwwEntSldC&) const = default;
};

// "so" and "sg" solids.
struct TJwwEntSldD {
  TJwwEntAttr att;
  int Color = 0;
  // ri exists here and not in TJwwEntSldC, which has fl instead, so neither record can stand in
  // for the other without losing a field.
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0, ri = 0.0;
  bool operator==(const TJwwEntSldD&) const = default;
};

struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool operator==(const TJwwPLine&) const = default;
};
