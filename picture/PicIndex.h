// Where the items of a picture lie: grids of cells doubling in size. Most
// items sit in the finest grid whose cells are as large as they are, in the
// cell of their box's centre. A line or polyline longer than a finest cell
// is instead listed in every cell it crosses of the grid whose cells are an
// eighth of its length, so that a zoomed-in view meets only the long lines
// that cross it. Each cell knows how far its items (or their pieces in it)
// reach. A render of part of the drawing (zoomed in, or the strip a pan
// uncovers) looks only at the items of the cells that reach into it.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/Picture.h"

class TPicIndex {
 public:
  TPicIndex() = default;
  explicit TPicIndex(const TPicture& pic);

  // The items whose box may meet box, ascending and each once, into out
  // (cleared first). False, out left empty, when they are more than limit: a
  // render over all items is then as quick. One thread at a time.
  bool Query(const TPicBox& box, std::size_t limit, std::vector<std::uint32_t>& out) const;
  // As Query, for the items that may meet any of boxes: each cell looked
  // at once however many boxes reach into it.
  bool Query(const std::vector<TPicBox>& boxes, std::size_t limit,
             std::vector<std::uint32_t>& out) const;
  std::size_t Bytes() const {
    return centred_.Bytes() + crossing_.Bytes() + seen_.capacity() * 8 + marked_.capacity() +
           picked_.capacity() * sizeof(std::size_t);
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
  // A cell's list of items: those centred in it (which may reach a side
  // beyond it), or the long lines crossing it (whose pieces stay within it).
  // Ascending, each as its gap from the one before (the first from 0): a
  // gap under 2^15 in one 16-bit code, a larger one in two, the first with
  // its top bit set. Most gaps are short: the long lines' entries are most
  // of the index.
  struct TLists {
    std::vector<std::uint32_t> start;  // cell c's codes: codes[start[c] .. start[c + 1])
    std::vector<std::uint16_t> codes;
    std::vector<TReach> reach;
    std::size_t Bytes() const {
      return start.capacity() * 4 + codes.capacity() * 2 + reach.capacity() * sizeof(TReach);
    }
    // At least the number of items in cell c.
    std::uint32_t Codes(std::size_t c) const { return start[c + 1] - start[c]; }
    template <class F>
    void Each(std::size_t c, F f) const {
      std::uint32_t item = 0;
      for (std::uint32_t k = start[c]; k < start[c + 1]; ++k) {
        std::uint32_t gap = codes[k];
        if ((gap & 0x8000u) != 0) gap = (gap & 0x7FFFu) << 16 | codes[++k];
        item += gap;
        f(item);
      }
    }
  };
  // Calls f(cell) for every cell of g whose items in lists may reach into
  // box; around tells that they may lie a side beyond their cell.
  template <class F>
  void Cells(const TGrid& g, const TLists& lists, bool around, const TPicBox& box, F f) const;
  // Calls f(cell, piece) for the cells of g that the segment a-b crosses,
  // piece the box of its part in that cell.
  template <class F>
  void Crossed(const TGrid& g, const TPicPt& a, const TPicPt& b, F f) const;
  static void Widen(TReach& r, const TPicBox& b);
  template <class F>
  void Lists(const TPicBox& box, F f) const;  // f(lists, cell) for every cell in reach

  TPicBox box_;
  bool whole_ = false;        // too many items for the codes: every query fails
  std::vector<TGrid> grids_;  // finest first
  TLists centred_, crossing_;
  // A bit per item: a long line met in several cells is handed out once.
  mutable std::vector<std::uint64_t> seen_;
  // Handed out: each item's bit set in seen_, which is cleared again.
  void Collect(std::size_t count, std::vector<std::uint32_t>& out) const;
  // The cells that boxes reach, by list: a byte each (2 c, and 2 c + 1 for
  // the crossing lines), and the cells picked.
  mutable std::vector<std::uint8_t> marked_;
  mutable std::vector<std::size_t> picked_;
};
