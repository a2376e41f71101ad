// tq58-gen: writes a transfer file of a chosen number of entities, as a host
// CAD program writes one, for the benchmark. The same seed gives the same
// bytes on every machine: the random numbers come from our own generator,
// not from a standard distribution whose output differs between libraries.
//
//   tq58-gen --entities N [--seed S] [--utf8] [-o FILE]
//
// N may end in k or m (10k, 1m). Without --utf8 the file is CP932 without a
// byte-order mark; with it, UTF-8 with the mark.
#include <iconv.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// xoshiro256** seeded through splitmix64.
class Rng {
 public:
  // Each state word comes from a different step of the seed through a one-to-one mix, so at most
  // one word is zero. A state of four zeros would yield zeros for ever; even seed 0 avoids it.
  explicit Rng(std::uint64_t seed) {
    for (auto& s : s_) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      s = z ^ (z >> 31);
    }
  }
  std::uint64_t Next() {
    // The result is taken from the state before the step. The order of the updates below matters
    // too, as each uses words already changed by the ones above it.
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }
  // Uniform in [lo, hi]; the tiny modulo bias does not matter here.
  std::int64_t Int(std::int64_t lo, std::int64_t hi) {
    // Needs lo <= hi and a span that fits in 64 bits. Int(-5000, 60000) takes a remainder of 0 to
    // 65000 and shifts it down by 5000.
    return lo + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // Uses up one number whatever p is, so changing a probability leaves the count of draws made
  // here the same.
  bool Chance(double p) { return Unit() < p; }

 private:
  // k must lie between 1 and 63; with 0 the right shift would be by 64, which is undefined.
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t s_[4];
};

// Output in large blocks: formatting, not the write calls, should cost.
class Out {
 public:
  // The size is tested only at the end of a line, so the buffer can pass kBlock by part of a line;
  // the spare 4096 bytes usually spare it a reallocation.
  explicit Out(std::FILE* f) : f_(f) { buf_.reserve(kBlock + 4096); }
  // Covers an early exit from the scope. After main's own Flush the buffer is empty and this
  // writes nothing.
  ~Out() { Flush(); }
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;

  void Raw(std::string_view s) { buf_.append(s); }
  void Char(char c) { buf_.push_back(c); }
  void Int(long long v) {
    char b[24];
    buf_.append(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, v).ptr - b));
  }
  // The shortest text that reads back as v, as a host writes its reals.
  void Num(double v) {
    char b[32];
    // to_chars ignores the locale and takes the shorter of plain and exponent notation, plain on a
    // tie: 60000 stays 60000, but 100000 becomes 1e+05.
    buf_.append(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, v).ptr - b));
  }
  // Puts a space before each value, so it can follow a keyword directly; a line that starts with a
  // number writes that one with Num. A braced list is evaluated left to right, unlike function
  // arguments, so random draws inside it keep a fixed order with every compiler.
  void Nums(std::initializer_list<double> vs) {
    for (double v : vs) {
      Char(' ');
      Num(v);
    }
  }
  void EndLine() {
    // The CR is written by hand; main opens the file in binary mode so that the C library does not
    // translate line ends.
    buf_.append("\r\n");
    if (buf_.size() >= kBlock) Flush();
  }
  void Line(std::string_view s) {
    Raw(s);
    EndLine();
  }
  bool Flush() {
    // A failed write is remembered in ok_ for good, and the block is dropped all the same, so the
    // buffer does not grow while the generator runs on.
    if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size()) ok_ = false;
    buf_.clear();
    return ok_;
  }
  bool Ok() const { return ok_; }

 private:
  static constexpr std::size_t kBlock = 1 << 20;
  std::FILE* f_;
  std::string buf_;
  bool ok_ = true;
};

// Texts as they stand in source (UTF-8), converted once to the file's encoding.
class Texts {
 public:
  // The whole list is converted here, so writing an entity later costs no more than an append.
  // Without a converter, or with a text CP932 cannot hold, the program ends with code 2.
  Texts(const std::vector<const char*>& utf8, bool toCp932) {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    if (toCp932) {
      cd = iconv_open("CP932", "UTF-8");
      if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "tq58-gen: iconv has no CP932\n");
        std::exit(2);
      }
    }
    for (const char* s : utf8) items_.push_back(toCp932 ? Convert(cd, s) : std::string(s));
    if (toCp932) iconv_close(cd);
  }
  const std::string& operator[](std::size_t i) const { return items_[i]; }
  std::size_t Size() const { return items_.size(); }

 private:
  static std::string Convert(iconv_t cd, const char* s) {
    std::string in(s);
    // Large enough for one call: CP932 needs at most two bytes for a character, and each character
    // has at least one byte in UTF-8.
    std::string out(in.size() * 2 + 8, '\0');
    char* ip = in.data();
    std::size_t il = in.size();
    char* op = out.data();
    std::size_t ol = out.size();
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) {
      std::fprintf(stderr, "tq58-gen: cannot convert \"%s\" to CP932\n", s);
      std::exit(2);
    }
    // ol now holds the unused room; what is left after the cut is the converted text.
    out.resize(out.size() - ol);
    return out;
  }
  std::vector<std::string> items_;
};

// Text picks by the list's size, so entries may be added, but that changes the output of a given
// seed.
const std::vector<const char*> kTextsUtf8 = {
    "平面図",     "立面図　北側",   "断面図 A-A'",      "１階床伏図",
    "縮尺 1:100", "Ａ棟 ３階",      "寸法線",           "GL+1500",
    "FL±0",       "ｶﾅ ﾃｷｽﾄ",        "設備配管 φ100",    "鉄筋コンクリート造",
    "通り芯 X1",  "排水勾配 1/100", "W=1800",           "注記：現場確認",
    "玄関ホール", "便所 (WC)",      "\"引用\"テキスト", "機械室",
};

// Must keep at least sixteen entries: Header and Block index it with 0 to 15.
const std::vector<const char*> kNamesUtf8 = {
    "基本", "通り芯", "躯体",   "壁",   "建具", "家具",   "設備", "電気",
    "寸法", "文字",   "ハッチ", "外構", "仮設", "補助線", "図枠", "その他",
};

const char kHex[] = "0123456789ABCDEF";

struct Options {
  long long entities = 10000;
  std::uint64_t seed = 58;
  bool utf8 = false;
  const char* out = nullptr;
};

// Run writes the header, then groups until count_ reaches the number asked for. The output depends
// on the order of the draws from rng_, so adding, removing or reordering one changes everything
// after it for the same seed. Options and Out are held by reference and must outlive the
// generator.
class Generator {
 public:
  Generator(const Options& opt, Out& out)
      : opt_(opt),
        out_(out),
        rng_(opt.seed),
        texts_(kTextsUtf8, !opt.utf8),
        names_(kNamesUtf8, !opt.utf8),
        font_(std::vector<const char*>{"<ＭＳ ゴシック>", "<ＭＳ 明朝>"}, !opt.utf8) {}

  void Run() {
    if (opt_.utf8) out_.Raw("\xEF\xBB\xBF");
    Header();
    while (count_ < opt_.entities) Group();
  }

 private:
  // ---- numbers ----
  // A drawing coordinate in 1/1000 mm: most on a whole millimetre or a tenth,
  // some to 1/1000 mm.
  std::int64_t MilliCoord() {
    // Kept as whole thousandths so that sums such as x + l stay exact and one division at the end
    // gives a short text. With mm = -5, r = 0.5 and a digit of 3 the result is -5000 + 300 =
    // -4700, written as -4.7.
    const std::int64_t mm = rng_.Int(-5000, 60000);
    const double r = rng_.Unit();
    if (r < 0.4) return mm * 1000;
    if (r < 0.7) return mm * 1000 + rng_.Int(0, 9) * 100;
    return mm * 1000 + rng_.Int(0, 999);
  }
  static double Milli(std::int64_t m) { return static_cast<double>(m) / 1000.0; }
  double Coord() { return Milli(MilliCoord()); }
  // A length to 1/1000 mm.
  double Len(std::int64_t lo, std::int64_t hi) { return Milli(rng_.Int(lo, hi)); }
  double Angle() { return static_cast<double>(rng_.Int(0, 359999)) / 1000.0; }
  // A computed point (rotated, scaled): its shortest form needs 16 or 17
  // digits, which the 15-digit writer must round.
  double Computed(double base) {
    // Moves the base by at most about 411.5 either way (1234.5678 / 3).
    return base + 1234.5678 * std::cos(rng_.Unit() * 6.283185307179586) / 3.0;
  }
  // Serves for both coordinates of a point; about 6 in 100 are computed ones.
  double X() { return rng_.Chance(0.06) ? Computed(Coord()) : Coord(); }

  void Line(std::string_view s) { out_.Line(s); }

  // ---- header ----
  void Header() {
    out_.Raw("file=C:\\jww\\");
    out_.Raw(names_[0]);
    out_.Raw("\\sample ");
    out_.Int(opt_.entities);
    out_.Line(".jww");
    out_.Raw("hk");
    out_.Nums({0});
    out_.EndLine();
    out_.Raw("hs");
    // Groups 1, 5, 9 and 13 get 50, the others 100.
    for (int g = 0; g < 16; ++g) out_.Nums({g % 4 == 1 ? 50.0 : 100.0});
    out_.EndLine();
    out_.Raw("hzs");
    out_.Nums({841, 594});
    out_.EndLine();
    const double w[] = {2, 2.5, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const char* word : {"hcw", "hch"}) {
      out_.Raw(word);
      for (double v : w) out_.Nums({v});
      out_.EndLine();
    }
    out_.Raw("hcd");
    for (int k = 0; k < 10; ++k) out_.Nums({k < 5 ? 0.0 : 0.5});
    out_.EndLine();
    out_.Raw("hcc");
    for (int k = 0; k < 10; ++k) out_.Nums({static_cast<double>(k % 9 + 1)});
    out_.EndLine();
    out_.Raw("hn");
    out_.Nums({-20000, -20000, 120000, 120000});
    out_.EndLine();
    out_.Raw("hrgb");
    // Puts 16 * k into each of the three low bytes: k = 1 gives 1052688, which is 0x101010.
    for (int k = 0; k < 16; ++k) out_.Nums({static_cast<double>(k * 1048576 + k * 4112)});
    out_.EndLine();
    Line("hp1 0 0");
    Line("hp2ln 1000 2000");
    Line("hp3ci 5000.5 -250.25");
    // The attributes in force in the host: the first line of each kind.
    lgrp_ = 2;
    lay_ = 5;
    LayerLines();
    Line("lc1");
    Line("lt1");
    Line("lw0");
    Line("cn1");
    out_.Raw("cn\"$");
    out_.Line(font_[0]);
    Line("cc0");
    Line("pn1");
    // Layer group and layer names, as the host lists them.
    for (int g = 0; g < 16; ++g) {
      out_.Raw("lg");
      out_.Char(kHex[g]);
      out_.Raw(" ");
      out_.Int(g < 4 ? 2 : 1);
      out_.EndLine();
      out_.Raw("lgn");
      out_.Raw(names_[static_cast<std::size_t>(g)]);
      out_.EndLine();
      // The first four groups list all sixteen layers, the other twelve two each: 4 * 16 + 12 * 2
      // = 88 layers. Attributes picks from those first four groups, so a layer it chooses has been
      // listed here.
      for (int l = 0; l < (g < 4 ? 16 : 2); ++l) {
        out_.Raw("ly");
        out_.Char(kHex[l]);
        out_.Raw(" ");
        out_.Int(l == 0 ? 2 : 1);
        out_.EndLine();
        out_.Raw("lyn");
        // Shifted by the group, so the same layer has different names in different groups: g = 3,
        // l = 15 takes name 18 % 16 = 2.
        out_.Raw(names_[static_cast<std::size_t>((g + l) % 16)]);
        out_.Raw("-");
        out_.Int(l);
        out_.EndLine();
      }
    }
    // The listing ended on lg and ly lines of its own; repeating group 2 and layer 5 makes the
    // last such lines agree with lgrp_ and lay_ again.
    LayerLines();
  }

  void LayerLines() {
    out_.Raw("lg");
    out_.Char(kHex[lgrp_]);
    out_.EndLine();
    out_.Raw("ly");
    out_.Char(kHex[lay_]);
    out_.EndLine();
  }

  // ---- attribute lines ----
  int Colour() {
    // Mostly SXF line colours: the first sixteen most, then the user ones.
    const double r = rng_.Unit();
    // 35 in 100 are 1 to 9, 45 are 101 to 116 and 20 are 117 to 356.
    if (r < 0.35) return static_cast<int>(rng_.Int(1, 9));
    if (r < 0.80) return static_cast<int>(100 + rng_.Int(1, 16));
    return static_cast<int>(100 + rng_.Int(17, 256));
  }

  // Each kind of line is drawn separately, so a group may get several or none. lgrp_ and lay_
  // carry over from group to group, because a layer can change without its group.
  void Attributes() {
    if (rng_.Chance(0.03)) {
      lgrp_ = static_cast<int>(rng_.Int(0, 3));
      lay_ = static_cast<int>(rng_.Int(0, 15));
      LayerLines();
    } else if (rng_.Chance(0.06)) {
      lay_ = static_cast<int>(rng_.Int(0, 15));
      out_.Raw("ly");
      out_.Char(kHex[lay_]);
      out_.EndLine();
    }
    if (rng_.Chance(0.55)) {
      out_.Raw("lc");
      out_.Int(Colour());
      out_.EndLine();
    }
    if (rng_.Chance(0.15)) {
      // Repeated entries are weights: 1 comes up three times in ten. kWid below works the same way
      // with 0.
      static constexpr int kLtp[] = {1, 1, 1, 2, 3, 4, 5, 9, 11, 31};
      out_.Raw("lt");
      out_.Int(kLtp[rng_.Int(0, 9)]);
      out_.EndLine();
    }
    if (rng_.Chance(0.25)) {
      static constexpr int kWid[] = {0, 0, 13, 18, 25, 35, 50, 70, 100, 140};
      out_.Raw("lw");
      out_.Int(kWid[rng_.Int(0, 9)]);
      out_.EndLine();
    }
    if (rng_.Chance(0.01)) Line(rng_.Chance(0.5) ? "z1" : "z3");
    if (rng_.Chance(0.005)) {
      out_.Raw("hhp");
      out_.Int(rng_.Int(1, 3));
      out_.EndLine();
    }
  }

  // ---- entities ----
  void Count(long long n = 1) { count_ += n; }
  bool Room(long long n) const { return count_ + n <= opt_.entities; }

  void PlainLine() {
    if (rng_.Chance(0.06)) {
      out_.Num(Computed(Coord()));
      out_.Nums({Computed(Coord()), Computed(Coord()), Computed(Coord())});
    } else {
      // Mostly horizontal and vertical, as in building drawings.
      const std::int64_t x = MilliCoord(), y = MilliCoord();
      // In thousandths: 100 to 8000 mm in whole millimetres, or 10 to 800 mm in tenths.
      const std::int64_t l = rng_.Int(100, 8000) * (rng_.Chance(0.5) ? 1000 : 100);
      const double r = rng_.Unit();
      // One draw decides both ends, so they agree: below 0.4 only x moves (horizontal), below 0.8
      // only y (vertical), otherwise the end is a new random point.
      const std::int64_t x2 = r < 0.4 ? x + l : r < 0.8 ? x : MilliCoord();
      const std::int64_t y2 = r < 0.4 ? y : r < 0.8 ? y + l : MilliCoord();
      out_.Num(Milli(x));
      out_.Nums({Milli(y), Milli(x2), Milli(y2)});
    }
    out_.EndLine();
    Count();
  }

  void Polyline() {
    // Capped at what is still to be written, so the total comes out exact. Group calls this only
    // with room for three, hence n is at least 3.
    const long long n = std::min<long long>(rng_.Int(3, 12), opt_.entities - count_);
    Line("pl");
    std::int64_t x = MilliCoord(), y = MilliCoord();
    for (long long k = 0; k < n; ++k) {
      // A step of up to 500 mm each way in tenths. The new point then becomes the next segment's
      // start, so the segments join exactly.
      const std::int64_t nx = x + rng_.Int(-5000, 5000) * 100;
      const std::int64_t ny = y + rng_.Int(-5000, 5000) * 100;
      out_.Num(Milli(x));
      out_.Nums({Milli(y), Milli(nx), Milli(ny)});
      out_.EndLine();
      x = nx;
      y = ny;
    }
    Line("#");
    // Each segment counts as an entity; the lines that open and close the run do not.
    Count(n);
  }

  void Circle() {
    out_.Raw("ci");
    out_.Nums({X(), X(), Len(500, 3000000)});
    out_.EndLine();
    Count();
  }

  void Arc() {
    out_.Raw("ci");
    // One arc in five gets the ratio 0.5 and a random last angle; the others get 1 and 0 and draw
    // no third angle.
    const bool ellipse = rng_.Chance(0.2);
    out_.Nums({X(), X(), Len(500, 3000000), Angle(), Angle(), ellipse ? 0.5 : 1.0,
               ellipse ? Angle() : 0.0});
    out_.EndLine();
    Count();
  }

  void Point() {
    if (rng_.Chance(0.3)) {
      out_.Raw("pn");
      out_.Int(Colour());
      out_.EndLine();
    }
    out_.Raw("pt");
    if (rng_.Chance(0.8)) {
      out_.Nums({X(), X()});
    } else {
      out_.Nums({X(), X(), 1, Angle()});
      out_.Char(' ');
      out_.Int(rng_.Int(1, 9));
    }
    out_.EndLine();
    Count();
  }

  void TextAttrs() {
    if (rng_.Chance(0.3)) {
      const int k = static_cast<int>(rng_.Int(0, 10));
      out_.Raw("cn");
      out_.Int(k);
      // Only kind 0 carries its own sizes, 1 to 10, and a further number; 1 to 10 stand alone.
      if (k == 0) {
        out_.Nums({Len(1000, 10000), Len(1000, 10000), 0});
        out_.Char(' ');
        out_.Int(rng_.Int(1, 9));
      }
      out_.EndLine();
    }
    if (rng_.Chance(0.05)) {
      out_.Raw("cc");
      out_.Int(rng_.Int(0, 3));
      out_.EndLine();
    }
    if (rng_.Chance(0.05)) {
      out_.Raw("cn\"$");
      out_.Line(font_[rng_.Chance(0.5) ? 1 : 0]);
    }
  }

  void Text() {
    TextAttrs();
    static constexpr const char* kWords[] = {"ch", "ch", "ch", "ch", "cv", "cr",
                                             "co", "cp", "ct", "ck", "cz", "c2"};
    out_.Raw(kWords[rng_.Int(0, 11)]);
    const double a = Angle() * 0.017453292519943295;
    const double w = Len(2000, 60000);
    // The two components are chosen by separate draws: about half the texts (0.7 * 0.7) get w and
    // 0, and 9 in 100 get both the cosine and the sine.
    out_.Nums(
        {X(), X(), rng_.Chance(0.7) ? w : w * std::cos(a), rng_.Chance(0.7) ? 0 : w * std::sin(a)});
    // The quote opens the text and the line's end closes it, so texts that contain quotes need no
    // escaping.
    out_.Raw(" \"");
    out_.Raw(texts_[static_cast<std::size_t>(
        rng_.Int(0, static_cast<std::int64_t>(texts_.Size()) - 1))]);
    out_.EndLine();
    Count();
  }

  // The measured line and its text are written together but count as one entity.
  void Dimension() {
    TextAttrs();
    Line("msg");
    const std::int64_t x = MilliCoord(), y = MilliCoord(), l = rng_.Int(100, 9000) * 1000;
    out_.Num(Milli(x));
    out_.Nums({Milli(y), Milli(x + l), Milli(y)});
    out_.EndLine();
    out_.Raw("cs");
    // The text stands over the middle, 300 mm up, and shows the length in millimetres: l = 2500000
    // puts 2500 at x + 1250. l is a multiple of 1000, so neither division loses anything.
    out_.Nums({Milli(x + l / 2), Milli(y + 300000), 4.5, 0});
    out_.Raw(" \"");
    out_.Int(l / 1000);
    out_.EndLine();
    Count();
  }

  void Solid() {
    out_.Raw("lc10 ");
    out_.Int(rng_.Int(0, 16777215));
    out_.EndLine();
    const std::int64_t mx = MilliCoord(), my = MilliCoord(), md = rng_.Int(1, 500) * 1000;
    const double x = Milli(mx), y = Milli(my), d = Milli(md);
    // The far corners are added in thousandths before the conversion, so they carry no rounding
    // error from adding reals.
    const double x2 = Milli(mx + md), y2 = Milli(my + md);
    switch (rng_.Int(0, 5)) {
      case 0:
        out_.Raw("sl");
        out_.Nums({x, y, x2, y, x2, y2, x, y2});
        break;
      case 1:
        out_.Raw("sl");
        out_.Nums({x, y, x2, y, x, y2});
        break;
      case 2:
        out_.Raw("sc");
        out_.Nums({x, y, d, 1, 0, Angle(), 90, 0});
        break;
      case 3:
        out_.Raw("se");
        out_.Nums({x, y, d, 1, 0, 0, 360, 100});
        break;
      case 4:
        out_.Raw("so");
        // md is a multiple of 1000, so its half here and its quarter below are exact: 3 mm gives
        // 1.5 and 0.75.
        out_.Nums({x, y, d, 1, 0, 0, 360, Milli(md / 2)});
        break;
      default:
        out_.Raw("sg");
        out_.Nums({x, y, d, 0.5, 30, 0, 180, Milli(md / 4)});
        break;
    }
    out_.EndLine();
    Count();
  }

  void Block() {
    out_.Raw("BL");
    out_.Nums({Coord(), Coord()});
    out_.Raw(" ");
    out_.Raw(names_[static_cast<std::size_t>(rng_.Int(0, 15))]);
    out_.EndLine();
    Count();
  }

  // A run of entities under one set of attribute lines.
  void Group() {
    Attributes();
    const long long run = rng_.Int(1, 6);
    // Each pass adds at least one entity, and the second test ends a run early once the total is
    // reached.
    for (long long k = 0; k < run && count_ < opt_.entities; ++k) {
      const double r = rng_.Unit();
      // The limits are cumulative: 0.66 to 0.70 means 4 in 100. When fewer than three entities
      // remain, a draw in that range fails the polyline's test and falls to the circle.
      if (r < 0.66) {
        PlainLine();
      } else if (r < 0.70 && Room(3)) {
        Polyline();
      } else if (r < 0.75) {
        Circle();
      } else if (r < 0.80) {
        Arc();
      } else if (r < 0.83) {
        Point();
      } else if (r < 0.91) {
        Text();
      } else if (r < 0.95) {
        Dimension();
      } else if (r < 0.985) {
        Solid();
      } else if (r < 0.988) {
        Block();
      } else {
        PlainLine();
      }
    }
  }

  const Options& opt_;
  Out& out_;
  Rng rng_;
  Texts texts_;
  Texts names_;
  Texts font_;
  long long count_ = 0;
  int lgrp_ = 0;
  int lay_ = 0;
};

// Read as a real before scaling, so 1.5k gives 1500. n is written only on success; on failure the
// caller's value stays.
bool ParseCount(const char* s, long long& n) {
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  double mul = 1;
  if (*end == 'k' || *end == 'K') mul = 1e3, ++end;
  if (*end == 'm' || *end == 'M') mul = 1e6, ++end;
  if (end == s || *end != '\0' || v < 0) return false;
  n = std::llround(v * mul);
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tq58-gen --entities N[k|m] [--seed S] [--utf8] [-o FILE]\n"
               "Writes a transfer file of N entities (CP932, or UTF-8 with its mark).\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // An option whose value is missing matches no branch below and ends in the usage text.
    const bool hasValue = i + 1 < argc;
    if (a == "--entities" && hasValue) {
      if (!ParseCount(argv[++i], opt.entities)) return Usage();
    } else if (a == "--seed" && hasValue) {
      opt.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--utf8") {
      opt.utf8 = true;
    } else if (a == "-o" && hasValue) {
      opt.out = argv[++i];
    } else {
      return Usage();
    }
  }
  // Without -o the bytes go to standard output, which is not closed here.
  std::FILE* f = opt.out ? std::fopen(opt.out, "wb") : stdout;
  if (f == nullptr) {
    std::perror(opt.out);
    return 1;
  }
  bool ok;
  {
    // The inner scope ends Out before the file is closed, since its destructor may still write to
    // f.
    Out out(f);
    Generator(opt, out).Run();
    ok = out.Flush();
  }
  // The C library may hold the last bytes until the close, so a full disk can show up only here.
  if (opt.out && std::fclose(f) != 0) ok = false;
  if (!ok) {
    std::fprintf(stderr, "tq58-gen: write failed\n");
    return 1;
  }
  return 0;
}
