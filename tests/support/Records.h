// The document's records in tests: printed whole in failure messages, and
// compared whole, leaving out only the attributes that a written file does
// not carry.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "platform/Utf8.h"
#include "transfer/JwwTypes.h"

inline void PrintTo(const TJwwEntAttr& a, std::ostream* os) {
  *os << "{IPNo " << a.IPNo << " LGrp " << a.LGrp << " Lay " << a.Lay << " Col " << a.Col << " Ltp "
      << a.Ltp << " Wid " << a.Wid << " Attr " << a.Attr << "}";
}

namespace testsupport {

inline std::string Utf8Of(std::u16string_view s) {
  std::string out;
  platform::Utf8Encode(s, out);
  return out;
}

// Prints "name value" pairs after the attributes.
template <class Rec, class... V>
void PrintRecord(std::ostream* os, const Rec& r, const V&... fields) {
  PrintTo(r.att, os);
  ((*os << ' ' << fields), ...);
}

}  // namespace testsupport

inline void PrintTo(const TJwwEntLine& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, "CrvNo", r.CrvNo, r.x1, r.y1, r.x2, r.y2);
}
inline void PrintTo(const TJwwEntCircle& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, r.cx, r.cy, r.cr);
}
inline void PrintTo(const TJwwEntArc& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka);
}
inline void PrintTo(const TJwwEntText& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, "no", r.no, "cc", r.cc, "cn", r.cn, r.mw, r.mh, r.md, r.x1, r.y1,
                           r.x2, r.y2, testsupport::Utf8Of(r.fo), testsupport::Utf8Of(r.st));
}
inline void PrintTo(const TJwwEntPnt& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, r.px, r.py);
}
inline void PrintTo(const TJwwEntMark& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, r.px, r.py, r.bai, r.ang, "cod", r.cod);
}
inline void PrintTo(const TJwwEntDim& r, std::ostream* os) {
  PrintTo(r.att, os);
  *os << " line ";
  PrintTo(r.lin, os);
  *os << " text ";
  PrintTo(r.txt, os);
}
inline void PrintTo(const TJwwEntBlk& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, r.px, r.py, testsupport::Utf8Of(r.nam));
}
inline void PrintTo(const TJwwEntSld2& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, "Color", r.Color, r.x1, r.y1, r.x2, r.y2);
}
inline void PrintTo(const TJwwEntSld3& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, "Color", r.Color, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3);
}
inline void PrintTo(const TJwwEntSld4& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, "Color", r.Color, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
}
inline void PrintTo(const TJwwEntSldC& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, "Color", r.Color, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, "fl",
                           r.fl);
}
inline void PrintTo(const TJwwEntSldD& r, std::ostream* os) {
  testsupport::PrintRecord(os, r, "Color", r.Color, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri);
}

namespace testsupport {

// The attributes a written file carries for an entity. Never IPNo: there is
// no indicated-point line, so every entity reads back with 0. The others as
// the entity's emitter writes them; the rest read back whatever line
// happened to be in force.
struct TCarried {
  bool col = true, ltp = true, wid = true, attr = true;
};

inline TJwwEntAttr CarriedPart(TJwwEntAttr a, TCarried c) {
  a.IPNo = 0;
  if (!c.col) a.Col = 0;
  if (!c.ltp) a.Ltp = 0;
  if (!c.wid) a.Wid = 0;
  if (!c.attr) a.Attr = 0;
  return a;
}

// The one attribute comparison: every field, or every carried field.
inline void ExpectSameAtt(const TJwwEntAttr& got, const TJwwEntAttr& want, TCarried c) {
  EXPECT_EQ(CarriedPart(got, c), CarriedPart(want, c));
}

// A record read back from a written file against the one written: every
// field but the attributes, which the caller compares by what is carried,
// and a solid's RGB value, which is written only with colour 10.
template <class Rec>
void ExpectSameRecord(const Rec& got, const Rec& want) {
  Rec w = want;
  w.att = got.att;
  if constexpr (requires { w.Color; }) {
    if (want.att.Col != 10) w.Color = got.Color;
  }
  EXPECT_EQ(got, w);
}

}  // namespace testsupport
