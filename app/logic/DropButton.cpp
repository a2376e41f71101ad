/*
 * Works out where the drop button of a width cell goes: one scaled width, cut to the cell, splits
 * the cell into the button's box and the rest.
 */
#include "app/logic/DropButton.h"

#include <algorithm>

#include "app/logic/FormLayout.h"

namespace {

// Rounded as the faces scale the rest of the grid.
int Scaled(int dpi) {
  // Adding half the divisor rounds to nearest: at 144 DPI, (2160 + 48) / 96 gives 23.
  return (kDropButtonWidth * dpi + layout::kLayoutDpi / 2) / layout::kLayoutDpi;
}

}  // namespace

bool ShowsDropButton(int col, int row, int currentRow) {
  return col == layout::kWidthCol && row >= 1 && row == currentRow;
}

TCellBox DropButtonBox(const TCellBox& cell, int dpi) {
  // The inner max keeps the upper bound at 0 or more, as clamp requires, even for an inverted
  // cell.
  const int width = std::clamp(Scaled(dpi), 0, std::max(0, cell.Right - cell.Left));
  return {cell.Right - width, cell.Top, cell.Right, cell.Bottom};
}

TCellBox BesideDropButton(const TCellBox& cell, int dpi) {
  TCellBox rest = cell;
  rest.Right = DropButtonBox(cell, dpi).Left;
  return rest;
}

int DropButtonRoom(int col, bool heading, int dpi) {
  return col == layout::kWidthCol && !heading ? Scaled(dpi) : 0;
}
