#include "picture/PicIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

constexpr double kItemsPerCell = 16.0;
constexpr int kMaxSide = 1024;
// A long line lies in cells of about this fraction of its length: the more
// cells, the fewer lines a small view meets and the more entries it costs.
constexpr double kCellsAlong = 8.0;

float Down(double v) { return std::nextafter(static_cast<float>(v), -HUGE_VALF); }
float Up(double v) { return std::nextafter(static_cast<float>(v), HUGE_VALF); }

bool Finite(const TPicBox& b) { return std::isfinite(b.x1 + b.x2 + b.y1 + b.y2); }

}  // namespace

TPicIndex::TPicIndex(const TPicture& pic) : box_(pic.box) {
  const std::size_t n = pic.ItemCount();
  if (n >= std::size_t{1} << 31) whole_ = true;  // beyond two codes' gaps
  if (n == 0 || box_.Empty() || whole_) return;
  const double w = std::max(box_.x2 - box_.x1, 1e-9), h = std::max(box_.y2 - box_.y1, 1e-9);
  // The finest cells square, about kItemsPerCell items each where they
  // spread evenly; then twice as large, up to one cell for everything.
  double side = std::max(std::sqrt(w * h * kItemsPerCell / static_cast<double>(n)),
                         std::max(w, h) / kMaxSide);
  std::size_t cells = 0;
  for (;;) {
    TGrid g;
    g.side = side;
    g.nx = std::max(1, static_cast<int>(std::ceil(w / side)));
    g.ny = std::max(1, static_cast<int>(std::ceil(h / side)));
    g.firstCell = cells;
    cells += static_cast<std::size_t>(g.nx) * static_cast<std::size_t>(g.ny);
    grids_.push_back(g);
    if (g.nx == 1 && g.ny == 1) break;
    side *= 2.0;
  }
  for (TLists* l : {&centred_, &crossing_})
    l->reach.assign(cells, TReach{HUGE_VALF, HUGE_VALF, -HUGE_VALF, -HUGE_VALF});
  // Twice over the items, first counting each cell's entries, then filling
  // them in: no list of (cell, item) pairs is held beside the lists.
  std::vector<std::uint32_t> centredAt(cells + 1, 0), crossingAt(cells + 1, 0);
  std::vector<std::uint32_t> centred, crossing;
  std::vector<std::uint32_t> crossed;
  for (const bool fill : {false, true}) {
    if (fill) {
      for (auto [at, list] : {std::pair{&centredAt, &centred}, std::pair{&crossingAt, &crossing}}) {
        for (std::size_t c = 0; c < cells; ++c) (*at)[c + 1] += (*at)[c];
        list->resize((*at)[cells]);
      }
    }
    auto add = [&](std::vector<std::uint32_t>& at, std::vector<std::uint32_t>& list, std::size_t c,
                   std::size_t i) {
      if (fill) {
        list[at[c]++] = static_cast<std::uint32_t>(i);
      } else {
        ++at[c + 1];
      }
    };
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      const TPicItem it = pic.Item(pic.GroupOf(i, at), i);
      const TPicBox b = ItemBox(pic, it);
      if (b.Empty() || !Finite(b)) {
        // Nothing to draw: the first cell, whose reach it does not widen.
        add(centredAt, centred, 0, i);
        continue;
      }
      const double extent = std::max(b.x2 - b.x1, b.y2 - b.y1);
      std::size_t level = 0;
      if (it.shape == TPicShape::Run && extent > grids_[0].side && std::isfinite(extent)) {
        while (level + 1 < grids_.size() && grids_[level].side * kCellsAlong < extent) ++level;
        const TGrid& g = grids_[level];
        crossed.clear();
        for (std::uint32_t k = 1; k < it.n; ++k) {
          Crossed(g, pic.pts[it.first + k - 1], pic.pts[it.first + k],
                  [&](std::size_t c, const TPicBox& piece) {
                    if (!fill) Widen(crossing_.reach[c], piece);
                    crossed.push_back(static_cast<std::uint32_t>(c));
                  });
        }
        std::sort(crossed.begin(), crossed.end());
        crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());
        for (const std::uint32_t c : crossed) add(crossingAt, crossing, c, i);
        if (!crossed.empty()) continue;
        level = 0;  // no finite segment: where its box lies, as any other item
      }
      while (level + 1 < grids_.size() && grids_[level].side < extent) ++level;
      const TGrid& g = grids_[level];
      const double mx = (b.x1 / 2 + b.x2 / 2 - box_.x1) / g.side;
      const double my = (b.y1 / 2 + b.y2 / 2 - box_.y1) / g.side;
      const auto cx = static_cast<std::size_t>(std::clamp(mx, 0.0, g.nx - 1.0));
      const auto cy = static_cast<std::size_t>(std::clamp(my, 0.0, g.ny - 1.0));
      const std::size_t c = g.firstCell + cy * static_cast<std::size_t>(g.nx) + cx;
      if (!fill) Widen(centred_.reach[c], b);
      add(centredAt, centred, c, i);
    }
  }
  // Filling moved each cell's start to the next one's.
  for (auto [at, items, l] : {std::tuple{&centredAt, &centred, &centred_},
                              std::tuple{&crossingAt, &crossing, &crossing_}}) {
    std::size_t size = 0;
    for (std::size_t c = 0; c < cells; ++c) {
      std::uint32_t last = 0;
      for (std::uint32_t k = c == 0 ? 0 : (*at)[c - 1]; k < (*at)[c]; ++k) {
        size += (*items)[k] - last < 0x8000u ? 1u : 2u;
        last = (*items)[k];
      }
    }
    l->codes.reserve(size);
    l->start.resize(cells + 1);
    for (std::size_t c = 0; c < cells; ++c) {
      l->start[c] = static_cast<std::uint32_t>(l->codes.size());
      std::uint32_t last = 0;
      for (std::uint32_t k = c == 0 ? 0 : (*at)[c - 1]; k < (*at)[c]; ++k) {
        const std::uint32_t gap = (*items)[k] - last;
        last = (*items)[k];
        if (gap >= 0x8000u) l->codes.push_back(static_cast<std::uint16_t>(0x8000u | gap >> 16));
        l->codes.push_back(static_cast<std::uint16_t>(gap < 0x8000u ? gap : gap & 0xFFFFu));
      }
    }
    l->start[cells] = static_cast<std::uint32_t>(l->codes.size());
    std::vector<std::uint32_t>().swap(*items);
    std::vector<std::uint32_t>().swap(*at);
  }
  seen_.assign((n + 63) / 64, 0);
}

void TPicIndex::Widen(TReach& r, const TPicBox& b) {
  r.x1 = std::min(r.x1, Down(b.x1));
  r.y1 = std::min(r.y1, Down(b.y1));
  r.x2 = std::max(r.x2, Up(b.x2));
  r.y2 = std::max(r.y2, Up(b.y2));
}

template <class F>
void TPicIndex::Crossed(const TGrid& g, const TPicPt& a, const TPicPt& b, F f) const {
  // In cells: row by row, the part of the segment within the row's band,
  // then the cells of the band that part spans. The outer rows and columns
  // reach out to infinity, as a centre outside the grid is clamped into it.
  const double s = g.side;
  const double ax = (a.x - box_.x1) / s, ay = (a.y - box_.y1) / s;
  const double bx = (b.x - box_.x1) / s, by = (b.y - box_.y1) / s;
  if (!std::isfinite(ax + ay + bx + by)) return;  // a point the box left out: nothing drawn
  // Rounding of the division, a little wider than the pieces: a neighbour
  // too many costs a look, one too few would lose a line.
  constexpr double kSlack = 1e-6;
  const double lo = std::min(ay, by), hi = std::max(ay, by);
  const int r1 = static_cast<int>(std::clamp(std::floor(lo - kSlack), 0.0, g.ny - 1.0));
  const int r2 = static_cast<int>(std::clamp(std::floor(hi + kSlack), 0.0, g.ny - 1.0));
  for (int r = r1; r <= r2; ++r) {
    const double y1 = r == 0 ? lo : std::max(lo, r - kSlack);
    const double y2 = r == g.ny - 1 ? hi : std::min(hi, r + 1 + kSlack);
    double x1 = std::min(ax, bx), x2 = std::max(ax, bx);
    if (by != ay) {
      const double xa = ax + (bx - ax) * std::clamp((y1 - ay) / (by - ay), 0.0, 1.0);
      const double xb = ax + (bx - ax) * std::clamp((y2 - ay) / (by - ay), 0.0, 1.0);
      x1 = std::min(xa, xb) - kSlack;
      x2 = std::max(xa, xb) + kSlack;
    }
    const int c1 = static_cast<int>(std::clamp(std::floor(x1), 0.0, g.nx - 1.0));
    const int c2 = static_cast<int>(std::clamp(std::floor(x2), 0.0, g.nx - 1.0));
    for (int c = c1; c <= c2; ++c) {
      const double px1 = c == 0 ? x1 : std::max(x1, c - kSlack);
      const double px2 = c == g.nx - 1 ? x2 : std::min(x2, c + 1 + kSlack);
      const TPicBox piece{box_.x1 + px1 * s, box_.y1 + y1 * s, box_.x1 + px2 * s, box_.y1 + y2 * s};
      f(g.firstCell + static_cast<std::size_t>(r) * static_cast<std::size_t>(g.nx) +
            static_cast<std::size_t>(c),
        piece);
    }
  }
}

template <class F>
void TPicIndex::Cells(const TGrid& g, const TLists& lists, bool around, const TPicBox& box,
                      F f) const {
  const double more = around ? 1.0 : 0.0;
  auto range = [&](double lo, double hi, double origin, int cells, int& a, int& b) {
    a = static_cast<int>(std::clamp(std::floor((lo - origin) / g.side) - more, 0.0, cells - 1.0));
    b = static_cast<int>(std::clamp(std::floor((hi - origin) / g.side) + more, 0.0, cells - 1.0));
  };
  int x1, x2, y1, y2;
  range(box.x1, box.x2, box_.x1, g.nx, x1, x2);
  range(box.y1, box.y2, box_.y1, g.ny, y1, y2);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const std::size_t c = g.firstCell +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(g.nx) +
                            static_cast<std::size_t>(x);
      const TReach& r = lists.reach[c];
      if (lists.Codes(c) == 0 || r.x2 < box.x1 || r.x1 > box.x2 || r.y2 < box.y1 || r.y1 > box.y2) {
        continue;
      }
      f(c);
    }
  }
}

template <class F>
void TPicIndex::Lists(const TPicBox& box, F f) const {
  for (const TGrid& g : grids_) {
    // A centred item lies within a side of its cell, its extent being at
    // most a side; a crossing line's piece lies within the cell.
    Cells(g, centred_, true, box, [&](std::size_t c) { f(centred_, c); });
    Cells(g, crossing_, false, box, [&](std::size_t c) { f(crossing_, c); });
  }
}

bool TPicIndex::Query(const TPicBox& box, std::size_t limit,
                      std::vector<std::uint32_t>& out) const {
  out.clear();
  if (whole_) return false;
  std::size_t count = 0;
  Lists(box, [&](const TLists& l, std::size_t c) { count += l.Codes(c); });
  if (count > limit) return false;
  out.reserve(count);
  if (count * 16 < seen_.size()) {
    // Few: sorting them is quicker than a sweep over every item's bit.
    Lists(box, [&](const TLists& l, std::size_t c) {
      l.Each(c, [&](std::uint32_t i) { out.push_back(i); });
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
  }
  Lists(box, [&](const TLists& l, std::size_t c) {
    l.Each(c, [&](std::uint32_t i) { seen_[i >> 6] |= std::uint64_t{1} << (i & 63); });
  });
  Collect(count, out);
  return true;
}

bool TPicIndex::Query(const std::vector<TPicBox>& boxes, std::size_t limit,
                      std::vector<std::uint32_t>& out) const {
  out.clear();
  if (whole_) return false;
  marked_.resize(centred_.reach.size() * 2);
  picked_.clear();
  std::size_t count = 0;
  for (const TPicBox& box : boxes) {
    Lists(box, [&](const TLists& l, std::size_t c) {
      const std::size_t key = 2 * c + (&l == &crossing_ ? 1 : 0);
      if (marked_[key] != 0) return;
      marked_[key] = 1;
      picked_.push_back(key);
      count += l.Codes(c);
    });
  }
  for (const std::size_t key : picked_) marked_[key] = 0;
  if (count > limit) return false;
  out.reserve(count);
  for (const std::size_t key : picked_) {
    const TLists& l = (key & 1) != 0 ? crossing_ : centred_;
    l.Each(key >> 1, [&](std::uint32_t i) { seen_[i >> 6] |= std::uint64_t{1} << (i & 63); });
  }
  Collect(count, out);
  return true;
}

void TPicIndex::Collect(std::size_t count, std::vector<std::uint32_t>& out) const {
  if (count == 0) return;
  for (std::size_t w = 0; w < seen_.size(); ++w) {
    std::uint64_t bits = seen_[w];
    if (bits == 0) continue;
    seen_[w] = 0;
    do {
      out.push_back(
          static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
      bits &= bits - 1;
    } while (bits != 0);
  }
}
