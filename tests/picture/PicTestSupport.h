// Small documents from transfer-file lines, and a canvas that records what
// the renderer hands it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "picture/PicRender.h"
#include "support/Inspector.h"
#include "transfer/JwwGaibu.h"

namespace pictest {

// The transfer-file line of a line entity from (x1, y1) to (x2, y2).
inline std::u16string LineText(double x1, double y1, double x2, double y2) {
  // std::to_string writes six decimals, so 0.5 becomes "0.500000" and anything finer than a
  // millionth of a unit is lost.
  const std::string s = std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
                        " " + std::to_string(y2);
  return {s.begin(), s.end()};
}

// The lines are read in order and add to what jg already holds, so a test may go on with further
// lines afterwards.
inline void Parse(TJGdata& jg, std::initializer_list<std::u16string_view> lines) {
  TJGdataInspector in(jg);
  for (const std::u16string_view line : lines) in.ParseLine(line);
}

// One canvas call together with the pen in force when it came. closed means something only for
// Polyline, dotSize only for Dots and text only for Text; the others leave the defaults.
struct TCall {
  enum Kind { Lines, Polyline, Polygon, Dots, Text } kind;
  int row;
  TPicRgb rgb;
  double widthPx;
  bool faint;
  std::vector<TPicPt> pts;
  std::uint32_t entities;
  bool closed = false;
  double dotSize = 0.0;
  std::u16string text;
};

// BeginGroup sets the pen that is stamped on each call after it, up to the next group. Calls pile
// up: a canvas used for a second render still holds those of the first.
class TRecordingCanvas : public TPicCanvas {
 public:
  std::vector<TCall> calls;

  void BeginGroup(const TPicGroup&, const TPicPen& pen) override { pen_ = pen; }
  void Lines(const TPicPt* p, std::size_t n, std::uint32_t e) override {
    Add(TCall::Lines, p, n, e);
  }
  void Polyline(const TPicPt* p, std::size_t n, bool closed, std::uint32_t e) override {
    // The reference points into calls, so it must be used before the next Add, whose push_back may
    // move the elements.
    Add(TCall::Polyline, p, n, e).closed = closed;
  }
  void Polygon(const TPicPt* p, std::size_t n, std::uint32_t e) override {
    Add(TCall::Polygon, p, n, e);
  }
  void Dots(const TPicPt* p, std::size_t n, double size, std::uint32_t e) override {
    Add(TCall::Dots, p, n, e).dotSize = size;
  }
  void Text(const TPicPt* box, std::u16string_view text) override {
    // A text is recorded by the four corners of its box and with 0 entities, so sums over entities
    // leave texts out.
    Add(TCall::Text, box, 4, 0).text = std::u16string(text);
  }

  std::size_t Count(TCall::Kind k) const {
    std::size_t n = 0;
    for (const TCall& c : calls) n += c.kind == k;
    return n;
  }

 private:
  TCall& Add(TCall::Kind k, const TPicPt* p, std::size_t n, std::uint32_t e) {
    // The points are copied, so a record doesn't depend on the renderer's buffer after the call
    // returns.
    calls.push_back(TCall{k,
                          pen_.row,
                          pen_.rgb,
                          pen_.widthPx,
                          pen_.faint,
                          std::vector<TPicPt>(p, p + n),
                          e,
                          false,
                          0.0,
                          {}});
    return calls.back();
  }
  TPicPen pen_;
};

}  // namespace pictest
