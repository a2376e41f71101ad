#include "picture/PicIndex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kItemsPerCell = 16.0;
constexpr int kMaxSide = 1024;

float Down(double v) { return std::nextafter(static_cast<float>(v), -HUGE_VALF); }
float Up(double v) { return std::nextafter(static_cast<float>(v), HUGE_VALF); }

}  // namespace

TPicIndex::TPicIndex(const TPicture& pic) : box_(pic.box) {
  const std::size_t n = pic.items.size();
  if (n == 0 || box_.Empty()) return;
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
  std::vector<std::uint32_t> cellOf(n);
  start_.assign(cells + 1, 0);
  reach_.assign(cells, TReach{HUGE_VALF, HUGE_VALF, -HUGE_VALF, -HUGE_VALF});
  for (std::size_t i = 0; i < n; ++i) {
    const TPicBox b = ItemBox(pic, pic.items[i]);
    std::size_t c = 0;
    if (!b.Empty() && std::isfinite(b.x1 + b.x2 + b.y1 + b.y2)) {
      const double extent = std::max(b.x2 - b.x1, b.y2 - b.y1);
      std::size_t level = 0;
      while (level + 1 < grids_.size() && grids_[level].side < extent) ++level;
      const TGrid& g = grids_[level];
      const double mx = (b.x1 / 2 + b.x2 / 2 - box_.x1) / g.side;
      const double my = (b.y1 / 2 + b.y2 / 2 - box_.y1) / g.side;
      const auto cx = static_cast<std::size_t>(std::clamp(mx, 0.0, g.nx - 1.0));
      const auto cy = static_cast<std::size_t>(std::clamp(my, 0.0, g.ny - 1.0));
      c = g.firstCell + cy * static_cast<std::size_t>(g.nx) + cx;
      TReach& r = reach_[c];
      r.x1 = std::min(r.x1, Down(b.x1));
      r.y1 = std::min(r.y1, Down(b.y1));
      r.x2 = std::max(r.x2, Up(b.x2));
      r.y2 = std::max(r.y2, Up(b.y2));
    }  // else nothing to draw: the first cell, whose reach it does not widen
    cellOf[i] = static_cast<std::uint32_t>(c);
    ++start_[c + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  items_.resize(n);
  std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
  for (std::size_t i = 0; i < n; ++i) items_[fill[cellOf[i]]++] = static_cast<std::uint32_t>(i);
}

template <class F>
void TPicIndex::Cells(const TGrid& g, const TPicBox& box, F f) const {
  // An item lies within a side of its cell: its extent is at most a side.
  auto range = [&g](double lo, double hi, double origin, int cells, int& a, int& b) {
    a = static_cast<int>(std::clamp(std::floor((lo - origin) / g.side) - 1.0, 0.0, cells - 1.0));
    b = static_cast<int>(std::clamp(std::floor((hi - origin) / g.side) + 1.0, 0.0, cells - 1.0));
  };
  int x1, x2, y1, y2;
  range(box.x1, box.x2, box_.x1, g.nx, x1, x2);
  range(box.y1, box.y2, box_.y1, g.ny, y1, y2);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const std::size_t c = g.firstCell +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(g.nx) +
                            static_cast<std::size_t>(x);
      const TReach& r = reach_[c];
      if (start_[c + 1] == start_[c] || r.x2 < box.x1 || r.x1 > box.x2 || r.y2 < box.y1 ||
          r.y1 > box.y2) {
        continue;
      }
      f(c);
    }
  }
}

bool TPicIndex::Query(const TPicBox& box, std::size_t limit,
                      std::vector<std::uint32_t>& out) const {
  out.clear();
  std::size_t count = 0;
  for (const TGrid& g : grids_)
    Cells(g, box, [&](std::size_t c) { count += start_[c + 1] - start_[c]; });
  if (count > limit) return false;
  out.reserve(count);
  for (const TGrid& g : grids_) {
    Cells(g, box, [&](std::size_t c) {
      out.insert(out.end(), items_.begin() + start_[c], items_.begin() + start_[c + 1]);
    });
  }
  std::sort(out.begin(), out.end());
  return true;
}
