/*
 * Queues the attribute lines of the output and remembers what was last written, so that a repeated
 * value costs no line. Each setter first brings its arguments to their final form, then compares
 * them with the working value, and writes only on a change or when the matching w_Flg flag is set.
 * S_Init sets these flags, so the first call of each kind writes whatever its value. The A_
 * setters change the same working values without writing a line. The z flags are the exception:
 * they are queued on every call.
 */
#include <charconv>
#include <cstdint>
#include <string>

#include "common/Colour.h"
#include "transfer/AttrRules.h"
#include "transfer/JwwGaibu.h"
#include "transfer/JwwLineOut.h"
#include "transfer/SxfColour.h"

namespace {

constexpr std::u16string_view kStartFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// Upper-case hexadecimal; a negative value shows its 32-bit two's complement.
void QueueHex(TJGdata& jg, std::string_view word, int v) {
  jwwout::TLine line(jg);
  std::string& s = line.Ascii(word).Bytes();
  // Eight digits hold any 32-bit value, so the conversion cannot run out of room. There are no
  // leading zeros: 10 gives A, and -1 gives FFFFFFFF.
  char buf[8];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(v), 16);
  for (const char* p = buf; p != r.ptr; ++p) {
    const char c = *p;
    s.push_back(c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c);
  }
}

void QueueInt(TJGdata& jg, std::string_view word, int v) { jwwout::TLine(jg).Ascii(word).Int(v); }

// The mappings have no upper bound; near the top of the range they wrap as
// 32-bit arithmetic does instead of overflowing.
int WrapAdd(int v, int d) {
  // For example 2147483647 plus 91 gives -2147483558.
  return static_cast<int>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(d));
}

}  // namespace

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = kStartFont;
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::S_Area() { jwwout::QueueNums(*this, "hn ", {AreaX1, AreaY1, AreaX2, AreaY2}); }

void TJGdata::S_LGrp(int lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  QueueHex(*this, "lg", lgrp);
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // The host reads a layer relative to its group, so a new group line
  // must be followed by a layer line.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  QueueHex(*this, "ly", lay);
  w_Lay = lay;
  w_FlgLay = false;
}

// Both the test and the stored value use the converted number, so mode 1 with 11 and mode 0 with
// 102 count as the same colour.
void TJGdata::S_Col(int col, int mode) {
  if (mode == 1) col = ConvColNo(col);
  if (!w_FlgCol && col == w_Col) return;
  QueueInt(*this, "lc", col);
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int ltp, int mode) {
  if (mode == 1) ltp = ConvLtpNo(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  QueueInt(*this, "lt", ltp);
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int wid) {
  // A host file without width lines gets none back.
  if (!WidF) return;
  wid = NormWidth(wid, CurWid);
  if (!w_FlgWid && wid == w_Wid) return;
  QueueInt(*this, "lw", wid);
  w_Wid = wid;
  w_FlgWid = false;
}

void TJGdata::S_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
  if (mode == 1) col = ConvColNo(col);
  TTextKindArgs k{mjs, mw, mh, md, col};
  NormTextKind(k, CurMjs, CurMjsW, CurMjsH, CurMjsD, CurMjsC);
  mjs = k.mjs;
  mw = k.mw;
  mh = k.mh;
  md = k.md;
  col = k.col;
  // A preset kind is compared by number alone, so other sizes given with kind 3 cause no new line.
  // Kind 0 carries its sizes and colour in the line, so a change in any of them makes it due.
  const bool due = w_FlgMjs || mjs != w_Mjs ||
                   (mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC));
  if (!due) return;
  if (mjs != 0) {
    QueueInt(*this, "cn", mjs);
  } else {
    jwwout::QueueNums(*this, "cn0 ", {mw, mh, md, static_cast<double>(col)});
    // The sizes are kept only for kind 0, so they still match the last cn0 line after preset kinds
    // have been written in between.
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int mbs) {
  mbs = NormTextCode(mbs);
  if (!w_FlgMbs && mbs == w_Mbs) return;
  QueueInt(*this, "cc", mbs);
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(std::u16string_view fnt) {
  fnt = NormFont(fnt, CurFont);
  if (!w_FlgFont && fnt == w_Font) return;
  // The quote keeps blanks inside the name when the host reads it back.
  jwwout::TLine(*this).Ascii("cn\"$").Text(fnt);
  w_Font.assign(fnt);
  w_FlgFont = false;
}

void TJGdata::S_PCol(int col, int mode) {
  if (mode == 1) col = ConvColNo(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  QueueInt(*this, "pn", col);
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(int col) {
  col = NormSolidColour(col);
  // The line also makes colour 10 the colour in force.
  if (!w_FlgCol && w_Col == kSolidOwnColour && !w_FlgSCol && col == w_SlCol) return;
  // After S_Col(3) the same solid colour is written again, because colour 10 is no longer in
  // force.
  QueueInt(*this, "lc10 ", col);
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = kSolidOwnColour;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int r, int g, int b) {
  S_SCol(RGBValue(NormRGBPart(r), NormRGBPart(g), NormRGBPart(b)));
}

void TJGdata::S_Attr(int att) {
  // Bits 1, 2, 4, 8 and 16 stand for z1 to z5. A value of 24 writes only z5.
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) jwwout::QueueWord(*this, "z1");
  if (at2) jwwout::QueueWord(*this, "z2");
  if (at3) jwwout::QueueWord(*this, "z3");
  if (at4 && !at5) jwwout::QueueWord(*this, "z4");
  if (at5) jwwout::QueueWord(*this, "z5");
}

void TJGdata::S_Attr(int at1, int at2, int at3, int at4, int at5) {
  // The explicit tests against 0 select the bool overload; plain int arguments would call this one
  // again.
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

// Zero or less means the current colour, 1 to 9 stay, and higher numbers move up by 91, so 10
// becomes 101.
int TJGdata::ConvColNo(int col) const {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return WrapAdd(col, 91);
}

int TJGdata::ConvLtpNo(int ltp) const {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  // The steps differ by range: 10 becomes 11, 18 becomes 19, and 19 jumps to 31.
  if (ltp <= 18) return ltp + 1;
  return WrapAdd(ltp, 12);
}
