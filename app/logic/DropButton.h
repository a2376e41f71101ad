// The drop button of the current width cell: a click on it opens the list
// of standard widths, as Alt+Down does. Where it sits, for the faces that
// draw it and take its clicks.
#pragma once

// A cell's inside, its grid lines left out, in device pixels; right and
// bottom are past its last pixel.
struct TCellBox {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TCellBox&, const TCellBox&) = default;
};

// At 96 DPI: about a scroll bar arrow's width, narrow beside five digits.
inline constexpr int kDropButtonWidth = 15;

// Grid cell (col, row) shows the button: the width column's current cell
// (row 0 is the heading).
bool ShowsDropButton(int col, int row, int currentRow);

// The button in the cell at dpi: at its right edge, its full height, never
// wider than the cell.
TCellBox DropButtonBox(const TCellBox& cell, int dpi);

// The cell beside the button, where its editor goes.
TCellBox BesideDropButton(const TCellBox& cell, int dpi);

// What a text in column col needs beside it for the button at dpi: a width
// cell's text shares its cell with it, so that the button never hides a
// digit; a heading has none.
int DropButtonRoom(int col, bool heading, int dpi);
