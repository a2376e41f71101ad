// Where the items of a picture lie: grids of cells doubling in size, each
// item in the finest grid whose cells are as large as it, in the cell of its
// box's centre; each cell knows how far its items reach. A render of part of
// the drawing (zoomed in, or the strip a pan uncovers) looks only at the
// items of the cells that reach into it.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/Picture.h"

class TPicIndex {
 public:
  TPicIndex() = default;
  explicit TPicIndex(const TPicture& pic);

  // The items whose box may meet box, ascending, into out (cleared first).
  // False, out left empty, when they are more than limit: a render over all
  // items is then as quick.
  bool Query(const TPicBox& box, std::size_t limit, std::vector<std::uint32_t>& out) const;
  std::size_t Bytes() const {
    return start_.capacity() * 4 + items_.capacity() * 4 + reach_.capacity() * sizeof(TReach);
  }

 private:
  struct TReach {
    float x1, y1, x2, y2;  // rounded outwards
  };
  struct TGrid {
    int nx = 0, ny = 0;
    double side = 1.0;
    std::size_t firstCell = 0;  // into start_ and reach_
  };
  // Calls f(cell) for every cell of g whose items may reach into box.
  template <class F>
  void Cells(const TGrid& g, const TPicBox& box, F f) const;

  TPicBox box_;
  std::vector<TGrid> grids_;          // finest first
  std::vector<std::uint32_t> start_;  // cell c's items: items_[start_[c] .. start_[c + 1])
  std::vector<std::uint32_t> items_;
  std::vector<TReach> reach_;
};
