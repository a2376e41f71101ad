/*
 * Turns a picture into SVG text by handing the renderer a canvas that appends markup to one
 * string. PictureSvg sizes the page, fits the view, writes the header and background, runs the
 * render, then closes what is still open. The canvas nests a group per pen inside a group per row
 * and colour, and each drawing call adds one element. Since everything goes straight to the
 * string, the order of calls is the nesting of the tags and also the painting order.
 */
#include "picture/PicSvg.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <system_error>

#include "picture/PicRender.h"
#include "platform/Utf8.h"

namespace {

constexpr double kMargin = 20.0;

// FromFront keeps its default, false: in SVG a later element covers an earlier one, so groups must
// come back first.
class TSvgCanvas : public TPicCanvas {
 public:
  explicit TSvgCanvas(std::string& out) : out_(out) {}

  void BeginGroup(const TPicGroup& g, const TPicPen& pen) override {
    // The outer group stays open across pens while row and colour repeat. EndGroup closes only the
    // pen's group; the outer one ends here at the next change, or in Finish.
    if (!open_ || g.row != row_ || g.rgb != rgb_) {
      CloseOuter();
      open_ = true;
      row_ = g.row;
      rgb_ = g.rgb;
      out_ += "<g id=\"";
      if (g.row > 0) {
        out_ += "row-";
        Int(g.row);
      } else {
        out_ += "other-";
        out_ += Hex(g.rgb).substr(1);
      }
      out_ += "\" data-row=\"";
      Int(g.row);
      out_ += "\">\n";
    }
    // The pen's colour is what gets painted, while the id above is built from the group's own.
    colour_ = Hex(pen.rgb);
    out_ += "<g data-entities=\"";
    Int(static_cast<int>(g.entities));
    if (g.tier == TPicTier::Fill) {
      out_ += "\" fill=\"" + colour_ + "\" stroke=\"none\" fill-rule=\"evenodd\">\n";
    } else {
      out_ += "\" fill=\"none\" stroke=\"" + colour_ + "\" stroke-width=\"";
      Num(pen.widthPx);
      out_ += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    }
  }

  void EndGroup() override { out_ += "</g>\n"; }

  void Lines(const TPicPt* p, std::size_t n, std::uint32_t entities) override {
    out_ += "<path d=\"";
    // A last point without a partner is skipped. Four points give two strokes, M L M L, in a
    // single path.
    for (std::size_t k = 0; k + 1 < n; k += 2) {
      out_ += 'M';
      Pt(p[k]);
      out_ += 'L';
      Pt(p[k + 1]);
    }
    End(entities);
  }

  void Polyline(const TPicPt* p, std::size_t n, bool closed, std::uint32_t entities) override {
    out_ += closed ? "<polygon points=\"" : "<polyline points=\"";
    Points(p, n);
    End(entities);
  }

  void Polygon(const TPicPt* p, std::size_t n, std::uint32_t entities) override {
    out_ += "<polygon points=\"";
    Points(p, n);
    End(entities);
  }

  void Dots(const TPicPt* p, std::size_t n, double size, std::uint32_t entities) override {
    // The fill is set on the path itself because a line pen's group has fill "none".
    out_ += "<path fill=\"" + colour_ + "\" stroke=\"none\" d=\"";
    for (std::size_t k = 0; k < n; ++k) {
      out_ += 'M';
      // Starts at the top left corner: size 4 about (10, 10) gives M8.00,8.00 h4.00 v4.00 h-4.00
      // z.
      Pt({p[k].x - size / 2, p[k].y - size / 2});
      out_ += 'h';
      Num(size);
      out_ += 'v';
      Num(size);
      out_ += 'h';
      Num(-size);
      out_ += 'z';
    }
    End(entities);
  }

  // The text fitted to its box: font size the box's height, stretched along
  // the baseline to its length.
  void Text(const TPicPt* box, std::u16string_view text) override {
    const double h = std::hypot(box[3].x - box[0].x, box[3].y - box[0].y);
    const double len = std::hypot(box[1].x - box[0].x, box[1].y - box[0].y);
    std::string utf8;
    platform::Utf8Encode(text, utf8);
    // Nothing to write, so the base class draws the outline of the box instead.
    if (utf8.empty()) {
      TPicCanvas::Text(box, text);
      return;
    }
    // Pixel y grows downwards, as in SVG, so the angle needs no change of sign: a baseline running
    // straight up gives -90.
    const double deg =
        std::atan2(box[1].y - box[0].y, box[1].x - box[0].x) * 180.0 / std::numbers::pi;
    out_ += "<text fill=\"" + colour_ + "\" stroke=\"none\" font-size=\"";
    Num(h);
    out_ += "\" textLength=\"";
    Num(len);
    out_ += "\" lengthAdjust=\"spacingAndGlyphs\" transform=\"translate(";
    Num(box[0].x);
    out_ += ' ';
    Num(box[0].y);
    out_ += ") rotate(";
    Num(deg);
    out_ += ")\" data-n=\"0\">";
    Escape(utf8);
    out_ += "</text>\n";
  }

  void Finish() { CloseOuter(); }

 private:
  void CloseOuter() {
    // Does nothing when no group is open, so the first BeginGroup and a Finish after an empty
    // render add no stray end tag.
    if (open_) out_ += "</g>\n";
    open_ = false;
  }

  void End(std::uint32_t entities) {
    // Begins with the quote that ends the caller's last attribute, so callers must leave that
    // value open.
    out_ += "\" data-n=\"";
    Int(static_cast<int>(entities));
    out_ += "\"/>\n";
  }

  void Points(const TPicPt* p, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
      if (k > 0) out_ += ' ';
      Pt(p[k]);
    }
  }

  void Pt(const TPicPt& p) {
    Num(p.x);
    out_ += ',';
    Num(p.y);
  }

  // Room for the largest Double in full: a point far off the view has no
  // shorter form, and a short buffer leaves to_chars' output unwritten.
  void Num(double v) {
    // The longest value takes a sign, 309 digits, the point and 2 decimals: 313 characters, within
    // the 316 here.
    constexpr int kRoom = std::numeric_limits<double>::max_exponent10 + 8;
    char buf[kRoom];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    out_.append(buf, r.ec == std::errc() ? r.ptr : buf);
  }

  void Int(int v) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
  }

  static std::string Hex(TPicRgb c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s = "#";
    for (int v : {RgbR(c), RgbG(c), RgbB(c)}) {
      s += kDigits[v >> 4];
      s += kDigits[v & 15];
    }
    return s;
  }

  // XML text: the markup characters escaped, the control characters that
  // XML 1.0 does not allow dropped.
  void Escape(const std::string& s) {
    for (char c : s) {
      // Unsigned, so that the bytes of multibyte UTF-8 characters, 0x80 and up, pass the test
      // against 0x20.
      const auto u = static_cast<unsigned char>(c);
      if (c == '&') {
        out_ += "&amp;";
      } else if (c == '<') {
        out_ += "&lt;";
      } else if (c == '>') {
        out_ += "&gt;";
      } else if (u >= 0x20 || c == '\t') {
        out_ += c;
      }
    }
  }

  std::string& out_;
  bool open_ = false;
  int row_ = 0;
  TPicRgb rgb_ = 0;
  std::string colour_;
};

}  // namespace

std::string PictureSvg(const TPicture& pic, const TSxfTable& widths, int longSide) {
  const TPicBox& b = pic.box;
  const double bw = b.Empty() ? 1.0 : b.x2 - b.x1, bh = b.Empty() ? 1.0 : b.y2 - b.y1;
  const double inner = longSide - 2 * kMargin;
  int w = longSide, h = longSide;
  // The ratio of the sides first: a side times a span near the largest
  // Double overflows, and lround of that differs between systems. Two
  // infinite spans or a single point give a square.
  const double ratio = bw >= bh ? bh / bw : bw / bh;
  // With longSide 1600 and a drawing of 200 by 100: 1560 * 0.5 + 40 = 820 pixels. Taking the
  // margins off before scaling makes Fit find the same scale, 7.8, on both axes.
  const int shortSide =
      std::isfinite(ratio) ? static_cast<int>(std::lround(inner * ratio + 2 * kMargin)) : longSide;
  (bw >= bh ? h : w) = shortSide;
  TPicView view;
  view.Fit(b, w, h, kMargin);
  // The default selection has every row set, so none is drawn faint.
  TPicStyle style;
  style.widths = widths;
  style.lod = false;
  style.tolerance = 0.1;
  style.textPx = 1.0;  // every text a reader of the file could zoom in on

  std::string out;
  out.reserve(pic.ItemCount() * 40 + 1024);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" ";
  out += "width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " +
         std::to_string(w) + " " + std::to_string(h) + "\">\n";
  // Must come before the render's output, or it would cover the picture.
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  TSvgCanvas canvas(out);
  TPicRenderer().Render(pic, view, style, canvas);
  // Closes the last outer group, which has to end before the svg element does.
  canvas.Finish();
  out += "</svg>\n";
  return out;
}
