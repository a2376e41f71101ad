/*
 * Turns single entities into command lines of the transfer file, appended to the document's line
 * queue. Most commands first put their geometry to a rule from EntRules.h and return without
 * writing or reporting anything when it is refused. The rest build the line through TLine, whose
 * destructor closes it and updates t_MemN, so one builder must end before the next begins. No
 * attributes are written here: colour, layer and the like must be queued beforehand. Polyline
 * segments are collected in t_PLine first and written together by S_PLine.
 */
#include <string>

#include "common/Text.h"
#include "transfer/DimText.h"
#include "transfer/EntRules.h"
#include "transfer/JwwGaibu.h"
#include "transfer/JwwLineOut.h"

using jwwout::QueueNums;
using jwwout::QueueWord;
using jwwout::TLine;

namespace {

// Each prefix ends in a blank because Nums writes none before its first value.
constexpr std::string_view kTextPrefix[] = {"ch ", "cv ", "cs ", "cr ", "co ",
                                            "cp ", "ct ", "ck ", "cz ", "c2 "};

// Numbers 1 to 9 pick their own entry, so 1 gives "cv " and 9 gives "c2 "; 0, 10, negative and
// larger numbers all fall back to "ch ".
std::string_view TextPrefix(int no) {
  return no >= 1 && no <= 9 ? kTextPrefix[no] : kTextPrefix[0];
}

// Prefix, numbers, then the quoted text: the quote makes the host take the
// rest of the line, blanks included, as the text.
TLine& TextTail(TLine& line, std::string_view prefix, double x1, double y1, double x2, double y2) {
  return line.Ascii(prefix).Nums({x1, y1, x2, y2}).Ascii(" \"");
}

// Queues a line of a prefix, numbers and one integer at the end.
void QueueNumsInt(TJGdata& jg, std::string_view prefix, std::initializer_list<double> values,
                  int last) {
  TLine(jg).Ascii(prefix).Nums(values).Ascii(" ").Int(last);
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (!SegmentOk(x1, y1, x2, y2)) return;
  QueueNums(*this, "", {x1, y1, x2, y2});
}

void TJGdata::S_PLineStart() { QueueWord(*this, "pl"); }

void TJGdata::S_PLineEnd() { QueueWord(*this, "#"); }

// Leaves the buffer filled, so a second call writes the same segments again until S_PLineReset. A
// single segment goes out as a plain line without "pl" and "#"; three accepted segments give five
// lines. A segment S_Line refuses is left out while the group stays open.
void TJGdata::S_PLine() {
  const int n = t_PLineN;
  if (n <= 0) return;
  if (n == 1) {
    const TJwwPLine& p = t_PLine[0];
    S_Line(p.x1, p.y1, p.x2, p.y2);
    return;
  }
  S_PLineStart();
  for (int i = 0; i < n; ++i) {
    const TJwwPLine& p = t_PLine[static_cast<std::size_t>(i)];
    S_Line(p.x1, p.y1, p.x2, p.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLine.push_back(TJwwPLine{px1, py1, px2, py2});
  t_PLineN = static_cast<int>(t_PLine.size());
}

void TJGdata::S_Ten(double x, double y) { QueueNums(*this, "pt ", {x, y}); }

// Code and scale are adjusted rather than refused, so a mark is always written. It shares "pt "
// with S_Ten and differs by its five values against two.
void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
  cod = MarkCode(cod);
  bai = MarkScale(bai);
  QueueNumsInt(*this, "pt ", {x, y, bai, ang}, cod);
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!RadiusOk(r)) return;
  QueueNums(*this, "ci ", {x, y, r});
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!ArcOk(r, h)) return;
  QueueNums(*this, "ci ", {x, y, r, sa, ea, h, ka});
}

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2, std::u16string_view m) {
  if (!TextOk(x2, y2, m)) return;
  // Built only after the check: once a builder exists, its destructor queues a line even on an
  // early return.
  TLine line(*this);
  TextTail(line, TextPrefix(no), x1, y1, x2, y2).Text(m);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, std::u16string_view m) {
  // Tested before "msg" is queued, so a refused dimension leaves no part of its three lines
  // behind.
  if (!DimOk(lx1, ly1, lx2, ly2, tx2, ty2)) return;
  QueueWord(*this, "msg");
  QueueNums(*this, "", {lx1, ly1, lx2, ly2});
  TLine line(*this);
  TextTail(line, "cs ", tx1, ty1, tx2, ty2);
  if (!IsBlankText(m)) {
    line.Text(m);
  } else {
    // A blank text is replaced by the figure computed from the dimension line's two ends.
    line.Num(DimLength(lx1, ly1, lx2, ly2));
  }
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (!SegmentOk(x1, y1, x2, y2)) return;
  QueueNums(*this, "sl ", {x1, y1, x2, y2});
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!TriangleOk(x1, y1, x2, y2, x3, y3)) return;
  QueueNums(*this, "sl ", {x1, y1, x2, y2, x3, y3});
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  const double x[4] = {x1, x2, x3, x4};
  const double y[4] = {y1, y2, y3, y4};
  const TSolid4Pick pick = KeptSolid4Corners(x, y);
  if (pick.count == 3) {
    // The indices count from 0: {0, 1, 3} sends corners 1, 2 and 4, which S_Solid3 then tests
    // again as a triangle. Any count other than 3 or 4 writes nothing.
    const int* i = pick.idx;
    S_Solid3(x[i[0]], y[i[0]], x[i[1]], y[i[1]], x[i[2]], y[i[2]]);
  } else if (pick.count == 4) {
    QueueNums(*this, "sl ", {x1, y1, x2, y2, x3, y3, x4, y4});
  }
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
  if (!CircleSolidOk(r, h) || !ScCodeOk(cod)) return;
  QueueNumsInt(*this, "sc ", {x, y, r, h, ka, sa, da}, cod);
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
  if (!CircleSolidOk(r, h) || !SeCodeOk(cod)) return;
  QueueNumsInt(*this, "se ", {x, y, r, h, ka, sa, da}, cod);
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!RingSolidOk(r, h, ri)) return;
  QueueNums(*this, "so ", {x, y, r, h, ka, sa, da, ri});
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!RingSolidOk(r, h, ri)) return;
  QueueNums(*this, "sg ", {x, y, r, h, ka, sa, da, ri});
}
