// Value rules shared by the writer's attribute commands and the append
// interface's setters, so that a value written and a value set in memory are
// always normalised the same way.
#pragma once

#include <string_view>

#include "transfer/SxfColour.h"

inline constexpr int kJwwMaxSolidColour = 0xFFFFFF;

// -1 stands for the host's current width; anything outside 0..kWidthMax is 0.
inline int NormWidth(int wid, int curWid) {
  if (wid == -1) wid = curWid;
  return wid < 0 || wid > kWidthMax ? 0 : wid;
}

inline int NormTextCode(int mbs) { return mbs < 0 || mbs > 8 ? 0 : mbs; }

inline int NormSolidColour(int col) { return col < 0 || col > kJwwMaxSolidColour ? 0 : col; }

inline int NormRGBPart(int v) { return v < 0 || v > 255 ? 0 : v; }

// An empty name or "<>" stands for the host's current font.
inline std::u16string_view NormFont(std::u16string_view fnt, std::u16string_view curFont) {
  return fnt.empty() || fnt == u"<>" ? curFont : fnt;
}

// A text kind outside 0..10 stands for the host's current one, with the
// host's free size and colour when that is kind 0.
struct TTextKindArgs {
  int mjs;
  double mw, mh, md;
  int col;
};
inline void NormTextKind(TTextKindArgs& a, int curMjs, double curW, double curH, double curD,
                         int curC) {
  if (a.mjs >= 0 && a.mjs <= 10) return;
  a.mjs = curMjs;
  if (curMjs == 0) a = TTextKindArgs{0, curW, curH, curD, curC};
}
