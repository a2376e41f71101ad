#include "app/logic/DropButton.h"

#include <algorithm>

#include "app/logic/FormLayout.h"

bool ShowsDropButton(int col, int row, int currentRow) {
  return col == layout::kWidthCol && row >= 1 && row == currentRow;
}

TCellBox DropButtonBox(const TCellBox& cell, int dpi) {
  // Rounded as the faces scale the rest of the grid.
  const int scaled = (kDropButtonWidth * dpi + 48) / 96;
  const int width = std::clamp(scaled, 0, std::max(0, cell.Right - cell.Left));
  return {cell.Right - width, cell.Top, cell.Right, cell.Bottom};
}

TCellBox BesideDropButton(const TCellBox& cell, int dpi) {
  TCellBox rest = cell;
  rest.Right = DropButtonBox(cell, dpi).Left;
  return rest;
}
