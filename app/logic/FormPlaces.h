// Where each control of the window goes at any size the window is given: the
// table takes the width and height the window grows by; what stands under
// the table (select all, the box, change to, the notes, the status line and
// the buttons) keeps its place relative to the bottom edge; the panels and
// the status line widen. At the designed size every control is where
// FormLayout.h puts it, and the window is never smaller than that.
#pragma once

#include <array>
#include <vector>

#include "app/logic/FormLayout.h"
#include "app/logic/FormView.h"

namespace layout {

enum class TId {
  Panel1,
  Panel2,
  Button1,
  Button2,
  Label1,
  StringGrid1,
  Button5,
  Edit1,
  Button6,
  Label2,
  Label3,
  LabelM
};

inline constexpr std::array<TId, 12> kIds{
    TId::Panel1,  TId::Panel2, TId::Button1, TId::Button2, TId::Label1, TId::StringGrid1,
    TId::Button5, TId::Edit1,  TId::Button6, TId::Label2,  TId::Label3, TId::LabelM};

// A place in the window's client area, in device pixels; right and bottom
// are outside it.
struct TBox {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TBox&, const TBox&) = default;
};

const TControl& Control(TId id);
// The panel a control stands on; a panel stands on the window itself.
TId PanelOf(TId id);
bool IsPanel(TId id);

// px at 96 DPI at the given DPI, rounded to the nearest pixel (as Win32's
// MulDiv does).
int ScaleTo(int px, int dpi);

// The designed client size at dpi.
TWindowSize DesignedClient(int dpi);

// How much a client area of `client` device pixels at dpi is larger than
// the designed one; nothing where it is smaller.
TWindowSize AddedRoom(TWindowSize client, int dpi);

// Where id goes at dpi in a client area `added` pixels larger than
// designed, in window client coordinates: the layout's edges scaled (so that
// neighbours stay flush), then moved or widened by what the control follows.
TBox PlaceOf(TId id, int dpi, TWindowSize added);

// The same relative to the panel it stands on (a face whose controls are
// the panels' children).
TBox PlaceInPanel(TId id, int dpi, TWindowSize added);

// The table's columns before they are fitted to their texts, in device
// pixels at dpi: the widths the logic set (96 DPI), the name column wider by
// what the table has grown beyond its designed width (gridWidth: the
// table's outer width now).
std::vector<int> GridColumns(const std::array<int, kGridCols>& widths, int gridWidth, int dpi);

}  // namespace layout
