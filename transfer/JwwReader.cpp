// Reading a transfer file: the file with its encoding, the splitting of each
// line into tokens, and the rules that turn lines into settings, attributes
// and entities. Rules are tried in one fixed order; a command word whose
// token count does not fit its rule falls through to the later rules, and
// in the end to the four-token line rule.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <new>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/MyFunc.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "transfer/JwwGaibu.h"

namespace {

constexpr int kMaxTokens = 400;

// One line split into tokens. The views point into the line itself, except a
// token that a double quote cut in two: that one is joined in `joined`.
struct TLineTokens {
  std::array<std::u16string_view, kMaxTokens> tok;
  int n = 0;
  std::u16string joined;
};

// Blank, tab, double quote and equals sign: the only units the splitting
// treats specially.
constexpr std::uint64_t kSpecialUnits = (std::uint64_t{1} << u'\t') | (std::uint64_t{1} << u' ') |
                                        (std::uint64_t{1} << u'"') | (std::uint64_t{1} << u'=');

inline bool IsSpecialUnit(char16_t c) { return c < 64 && ((kSpecialUnits >> c) & 1U) != 0; }

// The quoted part, once switched on, runs to the end of the line, so at most
// the last token can be non-contiguous. A blank after the last token opens
// one more, empty token, which counts.
void Tokenize(std::u16string_view line, TLineTokens& t) {
  t.n = 0;
  const std::size_t len = line.size();
  std::size_t start = 0;
  bool open = false;  // the current token holds at least one unit
  std::size_t i = 0;
  while (i < len) {
    const char16_t c = line[i];
    if (!IsSpecialUnit(c)) {
      if (!open) {
        start = i;
        open = true;
      }
      ++i;
      while (i < len && !IsSpecialUnit(line[i])) ++i;
      continue;
    }
    if (c == u' ' || c == u'\t') {
      if (open) {
        t.tok[static_cast<std::size_t>(t.n++)] = line.substr(start, i - start);
        open = false;
        // An overlong line keeps its first tokens; the rest is dropped.
        if (t.n == kMaxTokens) return;
      }
      ++i;
    } else if (c == u'"') {
      // Dropped; the rest of the line joins the current token.
      if (!open) {
        t.tok[static_cast<std::size_t>(t.n++)] = line.substr(i + 1);
      } else {
        t.joined.assign(line.substr(start, i - start));
        t.joined.append(line.substr(i + 1));
        t.tok[static_cast<std::size_t>(t.n++)] = t.joined;
      }
      return;
    } else {  // '=' stays in the token and opens the quoted part
      if (!open) start = i;
      t.tok[static_cast<std::size_t>(t.n++)] = line.substr(start);
      return;
    }
  }
  t.tok[static_cast<std::size_t>(t.n++)] = open ? line.substr(start) : std::u16string_view();
}

// A layer group or layer number: one hexadecimal digit at index 2.
int HexDigitAt2(std::u16string_view w) {
  if (w.size() < 3) return 0;
  const char16_t c = w[2];
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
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
  int count;
  std::array<int, 4> idx;
};

TSolidPick PickSolid3(const std::array<TSolidPt, 4>& p) {
  if (Coincide(p[0], p[1])) return {2, {0, 2, 0, 0}};
  if (Coincide(p[1], p[2])) return {2, {0, 1, 0, 0}};
  return {3, {0, 1, 2, 0}};
}

TSolidPick PickSolid4(const std::array<TSolidPt, 4>& p) {
  const bool p12 = Coincide(p[0], p[1]);
  const bool p13 = Coincide(p[0], p[2]);
  const bool p14 = Coincide(p[0], p[3]);
  const bool p23 = Coincide(p[1], p[2]);
  const bool p24 = Coincide(p[1], p[3]);
  const bool p34 = Coincide(p[2], p[3]);
  if (p12 && p13) return {2, {0, 3, 0, 0}};
  if (p23 && p24) return {2, {0, 1, 0, 0}};
  if (p12 && p34) return {2, {0, 2, 0, 0}};
  if (p14 || p24 || p34) return {3, {0, 1, 2, 0}};
  if (p13 || p23) return {3, {0, 1, 3, 0}};
  if (p12) return {3, {0, 2, 3, 0}};
  return {4, {0, 1, 2, 3}};
}

// The text command code of a text word, -1 for any other word.
int TextWordCode(std::u16string_view w) {
  if (w.size() != 2 || w[0] != u'c') return -1;
  switch (w[1]) {
    case u'h':
      return 0;
    case u'v':
      return 1;
    case u's':
      return 2;
    case u'r':
      return 3;
    case u'o':
      return 4;
    case u'p':
      return 5;
    case u't':
      return 6;
    case u'k':
      return 7;
    case u'z':
      return 8;
    case u'2':
      return 9;
    default:
      return -1;
  }
}

// Lines make up most of a drawing, and a line of a transfer file takes 10
// bytes or more. Room reserved from the file's size spares the order list and
// the lines the copies of a growing array; the part of it that stays unused
// is never touched, so it costs address space, not memory. Only a hint:
// where the system refuses the room, the arrays grow as they would anyway.
void ReserveFor(TJGdata& jg, std::size_t bytes) {
  const std::size_t n = bytes / 16;
  try {
    jg.EntNo.Reserve(static_cast<std::size_t>(jg.EntN) + n);
    jg.EntLine.Reserve(static_cast<std::size_t>(jg.EntLineN) + n);
  } catch (const std::bad_alloc&) {
  }
}

std::string NotReadableReason(const std::u16string& fn) {
  const std::filesystem::path p = platform::ToFsPath(fn);
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) {
    return "cannot read '" + p.string() + "': it is a folder";
  }
  if (std::filesystem::exists(p, ec)) {
    return "cannot read '" + p.string() + "': not a regular file";
  }
  return "cannot open '" + p.string() + "': " + std::generic_category().message(ENOENT);
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  IoError.clear();
  if (fn.empty()) {
    IoError = "no file name given";
    return false;
  }
  if (!FileExistsZ(fn)) {
    IoError = NotReadableReason(fn);
    return false;
  }
  // The bytes stay whole, so that a file that cannot be read leaves the
  // document untouched; the text is decoded and parsed a block at a time.
  std::string bytes;
  const platform::TextLoadResult loaded = platform::LoadFileBytes(fn, bytes);
  if (!loaded.ok) {
    IoError = loaded.error;
    return false;
  }
  MojiCode = loaded.encoding == platform::TextEncoding::Utf8;
  ReserveFor(*this, bytes.size());
  platform::ForEachTextBlock(bytes, [this](std::u16string_view block) {
    platform::ForEachLine(block, [this](std::u16string_view line) { ParseLine(line); });
  });
  return true;
}

void TJGdata::ParseLine(std::u16string_view line) {
  // Reused from line to line, so that splitting allocates nothing.
  static thread_local TLineTokens t;
  Tokenize(line, t);
  const int n = t.n;
  const auto& tok = t.tok;
  const std::u16string_view w = tok[0];
  if (n == 1 && w.empty()) return;

  const auto F = [&tok](int k) { return TextToFloat(tok[static_cast<std::size_t>(k)]); };
  const auto I = [&tok](int k) { return TextToInt(tok[static_cast<std::size_t>(k)]); };

  // Bits and the indicated-point number belong to one entity; any entity but
  // a plain line also ends an open polyline and an open dimension.
  const auto closeEntity = [this](bool plainLine) {
    w_Attr = 0;
    w_IPNo = 0;
    if (!plainLine) {
      w_CrvFl = false;
      w_DimFl = false;
    }
  };
  const auto fillText = [&](TJwwEntText& x, int code) {
    x.no = code;
    FillTextFromWork(x);
    x.x1 = F(1);
    x.y1 = F(2);
    x.x2 = F(3);
    x.y2 = F(4);
    x.st.assign(tok[5]);
  };
  const auto addSolid = [&](const TSolidPick& pick, const std::array<TSolidPt, 4>& p) {
    const TSolidPt& a = p[static_cast<std::size_t>(pick.idx[0])];
    const TSolidPt& b = p[static_cast<std::size_t>(pick.idx[1])];
    const TSolidPt& c = p[static_cast<std::size_t>(pick.idx[2])];
    const TSolidPt& d = p[static_cast<std::size_t>(pick.idx[3])];
    if (pick.count == 2) {
      TJwwEntSld2& s = AppendEnt(kEntSld2, EntSld2, EntSld2N);
      s.Color = w_SlCol;
      s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
    } else if (pick.count == 3) {
      TJwwEntSld3& s = AppendEnt(kEntSld3, EntSld3, EntSld3N);
      s.Color = w_SlCol;
      s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y;
    } else {
      TJwwEntSld4& s = AppendEnt(kEntSld4, EntSld4, EntSld4N);
      s.Color = w_SlCol;
      s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y;
      s.x4 = d.x, s.y4 = d.y;
    }
    closeEntity(false);
  };
  const auto solidPoints = [&](int count) {
    std::array<TSolidPt, 4> p{};
    for (int k = 0; k < count; ++k) p[static_cast<std::size_t>(k)] = {F(2 * k + 1), F(2 * k + 2)};
    return p;
  };
  // "sc" and "se" solids end in a flag, "so" and "sg" solids in a radius.
  const auto addRoundSolid = [&](int kind, auto& arr, int& count) {
    auto& s = AppendEnt(kind, arr, count);
    s.Color = w_SlCol;
    s.cx = F(1), s.cy = F(2), s.cr = F(3), s.he = F(4), s.ka = F(5), s.sa = F(6), s.da = F(7);
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(s)>, TJwwEntSldC>) {
      s.fl = I(8);
    } else {
      s.ri = F(8);
    }
    closeEntity(false);
  };

  // The file name line looks inside the word, so it comes before the dispatch on its
  // first unit. Every later word has a fixed first unit, and the words that
  // share one keep their order of recognition within its case.
  if (w.find(u"file=") != std::u16string_view::npos) {
    ZumenFile.assign(w.substr(5));
    return;
  }

  switch (w.empty() ? u'\0' : w[0]) {
    case u'h':
      if (w == u"hk" && n >= 2) {
        Jikukaku = F(1);
        return;
      }
      if (w == u"hs" && n >= 17) {
        for (int g = 0; g < 16; ++g) LGrpScale[static_cast<std::size_t>(g)] = F(g + 1);
        return;
      }
      if (w == u"hzs" && n >= 3) {
        ZumenXsize = F(1);
        ZumenYsize = F(2);
        return;
      }
      if (n >= 11 && w.size() == 3 && w[1] == u'c') {
        const char16_t which = w[2];
        if (which == u'w' || which == u'h' || which == u'd' || which == u'c') {
          for (std::size_t k = 1; k <= 10; ++k) {
            TJwwTextKind& m = Mojisyu[k];
            const int at = static_cast<int>(k);
            if (which == u'w') m.mw = F(at);
            if (which == u'h') m.mh = F(at);
            if (which == u'd') m.md = F(at);
            if (which == u'c') m.mc = I(at);
          }
          return;
        }
      }
      if (w == u"hn" && n >= 5) {
        AreaX1 = F(1);
        AreaY1 = F(2);
        AreaX2 = F(3);
        AreaY2 = F(4);
        return;
      }
      if (w == u"hrgb" && n >= 9) {
        // Values past the table's end have nowhere to go.
        const int last = std::min(n - 1, static_cast<int>(RGB.size()));
        for (int k = 1; k <= last; ++k) RGB[static_cast<std::size_t>(k) - 1] = I(k);
        return;
      }
      if (w.starts_with(u"hp") && n >= 3) {
        // The last suffix found, in this order, decides where the number ends.
        static constexpr std::array<std::pair<std::u16string_view, int>, 4> kSuffixes{
            {{u"-", 1}, {u"ln", 2}, {u"ci", 3}, {u"ch", 4}}};
        std::u16string_view num = w.substr(2);
        int sta = 0;
        for (const auto& [suffix, value] : kSuffixes) {
          const std::size_t at = w.find(suffix);
          if (at == std::u16string_view::npos) continue;
          num = at >= 2 ? w.substr(2, at - 2) : std::u16string_view();
          sta = value;
        }
        const int no = TextToInt(num);
        if (no >= 1 && no <= 99 && static_cast<std::size_t>(no) < IPoints.size()) {
          IPoints[static_cast<std::size_t>(no)] = TJwwIndPoint{true, F(1), F(2), sta};
          ++IPointN;
        }
        return;
      }
      if (w.starts_with(u"hhp")) {
        std::size_t end = w.size();
        for (const std::u16string_view suffix : {u"ln", u"ci", u"ch"}) {
          const std::size_t at = w.find(suffix);
          if (at != std::u16string_view::npos && at >= 3) end = at;
        }
        w_IPNo = TextToInt(w.substr(3, end - 3));
        return;
      }
      break;

    case u'b':
      if (w == u"bz") {
        Zusun = true;
        return;
      }
      break;

    case u'l':
      if (w.starts_with(u"lgn") || w.starts_with(u"lyn")) {
        // Names the group, or the layer of the group, selected last.
        const bool group = w[1] == u'g';
        std::vector<std::u16string>& names = group ? LGrpName : LayName;
        const bool valid = w_LGrp >= 0 && w_LGrp < 16 && (group || (w_Lay >= 0 && w_Lay < 16));
        const int at = valid ? (group ? w_LGrp : w_LGrp * 16 + w_Lay) : 0;
        if (valid && static_cast<std::size_t>(at) < names.size()) {
          std::u16string& name = names[static_cast<std::size_t>(at)];
          name.assign(w.substr(3));
          for (int k = 1; k < n; ++k) {
            name.push_back(u' ');
            name.append(tok[static_cast<std::size_t>(k)]);
          }
        }
        return;
      }
      if (w.starts_with(u"lg")) {
        const int g = HexDigitAt2(w);
        if (w_FlgLGrp) {
          CurLGrp = g;
          w_FlgLGrp = false;
        }
        w_LGrp = g;
        if (n >= 2 && static_cast<std::size_t>(g) < LGrpStat.size()) {
          LGrpStat[static_cast<std::size_t>(g)] = I(1);
        }
        w_CrvFl = false;
        return;
      }
      if (w.starts_with(u"ly")) {
        const int l = HexDigitAt2(w);
        if (w_FlgLay) {
          CurLay = l;
          w_FlgLay = false;
        }
        w_Lay = l;
        if (n >= 2 && w_LGrp >= 0 && w_LGrp < 16) {
          const auto at = static_cast<std::size_t>(w_LGrp * 16 + l);
          if (at < LayStat.size()) LayStat[at] = I(1);
        }
        w_CrvFl = false;
        return;
      }
      if (w.starts_with(u"lc")) {
        const int c = TextToInt(w.substr(2));
        if (w_FlgCol) {
          CurCol = c;
          w_FlgCol = false;
        }
        w_Col = c;
        if (c == 10 && n >= 2) w_SlCol = I(1);
        w_CrvFl = false;
        return;
      }
      if (w.starts_with(u"lt")) {
        const int lt = TextToInt(w.substr(2));
        if (w_FlgLtp) {
          CurLtp = lt;
          w_FlgLtp = false;
        }
        w_Ltp = lt;
        w_CrvFl = false;
        return;
      }
      if (w.starts_with(u"lw")) {
        const int wid = TextToInt(w.substr(2));
        if (w_FlgWid) {
          CurWid = wid;
          w_FlgWid = false;
        }
        w_Wid = wid;
        WidF = true;
        w_CrvFl = false;
        return;
      }
      break;

    case u'c': {
      if (w.starts_with(u"cn$")) {
        const std::u16string_view font = w.substr(3);
        if (CurFont.empty()) CurFont.assign(font);
        w_Font.assign(font);
        w_CrvFl = false;
        return;
      }
      if (w.starts_with(u"cn")) {
        const int k = TextToInt(w.substr(2));
        const bool freeSize = k == 0 && n >= 5;
        if (w_FlgMjs) {
          CurMjs = k;
          if (freeSize) {
            CurMjsW = F(1);
            CurMjsH = F(2);
            CurMjsD = F(3);
            CurMjsC = I(4);
          }
          w_FlgMjs = false;
        }
        w_Mjs = k;
        if (freeSize) {
          w_MjsW = F(1);
          w_MjsH = F(2);
          w_MjsD = F(3);
          w_MjsC = I(4);
        }
        w_CrvFl = false;
        return;
      }
      if (w.starts_with(u"cc")) {
        const char16_t d = w.size() > 2 ? w[2] : u'\0';
        w_Mbs = (d >= u'0' && d <= u'8') ? d - u'0' : 0;
        w_CrvFl = false;
        return;
      }
      if (w == u"ci") {
        if (n == 4) {
          TJwwEntCircle& e = AppendEnt(kEntCirc, EntCirc, EntCircN);
          e.cx = F(1), e.cy = F(2), e.cr = F(3);
          closeEntity(false);
          return;
        }
        if (n >= 8) {
          TJwwEntArc& e = AppendEnt(kEntArc, EntArc, EntArcN);
          e.cx = F(1), e.cy = F(2), e.cr = F(3), e.sa = F(4), e.ea = F(5), e.he = F(6), e.ka = F(7);
          closeEntity(false);
          return;
        }
        break;
      }
      const int code = TextWordCode(w);
      if (code >= 0 && n >= 6) {
        if (w_DimFl && code == 2) {
          TJwwEntDim& e = AppendEnt(kEntDim, EntDim, EntDimN);
          e.lin = EntSunLine;
          e.lin.CrvNo = 0;
          SetEntAttr(e.txt.att);
          fillText(e.txt, 2);
        } else {
          fillText(AppendEnt(kEntText, EntText, EntTextN), code);
        }
        closeEntity(false);
        return;
      }
      break;
    }

    case u'z':
      if (w.size() == 2 && w[1] >= u'1' && w[1] <= u'5') {
        w_Attr |= 1 << (w[1] - u'1');
        return;
      }
      break;

    case u'p':
      if (w.starts_with(u"pn")) {
        w_PtCol = TextToInt(w.substr(2));
        w_CrvFl = false;
        return;
      }
      if (w == u"pl") {
        ++w_CrvNo;
        w_CrvFl = true;
        w_DimFl = false;
        return;
      }
      if (w == u"pt") {
        if (n == 3) {
          TJwwEntPnt& e = AppendEnt(kEntPnt, EntPnt, EntPntN);
          e.px = F(1), e.py = F(2);
          e.att.Col = w_PtCol;
          closeEntity(false);
          return;
        }
        if (n >= 6) {
          TJwwEntMark& e = AppendEnt(kEntMark, EntMark, EntMarkN);
          e.px = F(1), e.py = F(2);
          e.att.Col = w_PtCol;
          e.bai = F(3), e.ang = F(4), e.cod = I(5);
          closeEntity(false);
          return;
        }
      }
      break;

    case u'm':
      if (w == u"msg") {
        w_DimFl = true;
        w_CrvFl = false;
        return;
      }
      break;

    case u'#':
      if (w.size() == 1) {
        w_CrvFl = false;
        w_DimFl = false;
        return;
      }
      break;

    case u'B':
      if (w == u"BL" && n >= 4) {
        TJwwEntBlk& e = AppendEnt(kEntBlk, EntBlk, EntBlkN);
        e.px = F(1), e.py = F(2);
        e.nam.assign(tok[3]);
        closeEntity(false);
        return;
      }
      break;

    case u's':
      if (w.size() != 2) break;
      switch (w[1]) {
        case u'l':
          if (n == 5) {
            addSolid({2, {0, 1, 0, 0}}, solidPoints(2));
            return;
          }
          if (n == 7) {
            const std::array<TSolidPt, 4> p = solidPoints(3);
            addSolid(PickSolid3(p), p);
            return;
          }
          if (n >= 9) {
            const std::array<TSolidPt, 4> p = solidPoints(4);
            addSolid(PickSolid4(p), p);
            return;
          }
          break;
        case u'c':
          if (n >= 9) {
            addRoundSolid(kEntSldC, EntSldC, EntSldCN);
            return;
          }
          break;
        case u'e':
          if (n >= 9) {
            addRoundSolid(kEntSldE, EntSldE, EntSldEN);
            return;
          }
          break;
        case u'o':
          if (n >= 9) {
            addRoundSolid(kEntSldO, EntSldO, EntSldON);
            return;
          }
          break;
        case u'g':
          if (n >= 9) {
            addRoundSolid(kEntSldG, EntSldG, EntSldGN);
            return;
          }
          break;
        default:
          break;
      }
      break;

    default:
      break;
  }

  // Any four tokens left over make a line, or the pending line of an open
  // dimension.
  if (n == 4) {
    TJwwEntLine* l = &EntSunLine;
    if (w_DimFl) {
      SetEntAttr(EntSunLine.att);
      EntSunLine.CrvNo = 0;
    } else {
      l = &AppendEnt(kEntLine, EntLine, EntLineN);
      l->CrvNo = w_CrvFl ? w_CrvNo : 0;
    }
    l->x1 = F(0);
    l->y1 = F(1);
    l->x2 = F(2);
    l->y2 = F(3);
    closeEntity(true);
  }
}
