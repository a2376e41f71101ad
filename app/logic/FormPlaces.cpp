/*
 * Computes the place of each control from its designed box and a rule for how it follows the
 * window's growth. Callers get the growth from AddedRoom and pass it to PlaceOf, which scales the
 * designed edges and then applies the rule; PlaceInPanel only shifts that result to the panel's
 * origin. The growth is in device pixels already and is never scaled again.
 */
#include "app/logic/FormPlaces.h"

#include <algorithm>

namespace layout {
namespace {

// What a control does as the window grows.
struct TFollow {
  bool down = false;   // moves with the bottom edge
  bool wider = false;  // takes the added width
  bool taller = false;
};

struct TEntry {
  const TControl* control;
  TId panel;
  TFollow follow;
};

constexpr TFollow kStays{};
constexpr TFollow kDown{true, false, false};
constexpr TFollow kDownWider{true, true, false};
constexpr TFollow kGrows{false, true, true};

// The id is the index into the table, so its rows must stay in the order of TId; a new control
// needs its row at the same position.
const TEntry& Entry(TId id) {
  static const TEntry entries[] = {
      {&kPanel1, TId::Panel1, kGrows}, {&kPanel2, TId::Panel2, kDownWider},
      {&kButton1, TId::Panel2, kDown}, {&kButton2, TId::Panel2, kDown},
      {&kLabel1, TId::Panel1, kStays}, {&kStringGrid1, TId::Panel1, kGrows},
      {&kButton5, TId::Panel1, kDown}, {&kEdit1, TId::Panel1, kDown},
      {&kButton6, TId::Panel1, kDown}, {&kLabel2, TId::Panel1, kDown},
      {&kLabel3, TId::Panel1, kDown},  {&kLabelM, TId::Panel1, kDownWider},
  };
  return entries[static_cast<int>(id)];
}

}  // namespace

const TControl& Control(TId id) { return *Entry(id).control; }

TId PanelOf(TId id) { return Entry(id).panel; }

bool IsPanel(TId id) { return id == TId::Panel1 || id == TId::Panel2; }

int ScaleTo(int px, int dpi) {
  // Widened before multiplying so that a large px times dpi cannot overflow an int. Halves round
  // away from zero on both sides: at 144 DPI, 3 gives 5 and -3 gives -5.
  const long long n = static_cast<long long>(px) * dpi;
  return static_cast<int>(n >= 0 ? (n + kLayoutDpi / 2) / kLayoutDpi
                                 : -((-n + kLayoutDpi / 2) / kLayoutDpi));
}

TWindowSize DesignedClient(int dpi) {
  return {ScaleTo(kClientWidth, dpi), ScaleTo(kClientHeight, dpi)};
}

TWindowSize AddedRoom(TWindowSize client, int dpi) {
  const TWindowSize designed = DesignedClient(dpi);
  return {std::max(0, client.Width - designed.Width), std::max(0, client.Height - designed.Height)};
}

TBox PlaceOf(TId id, int dpi, TWindowSize added) {
  const TEntry& e = Entry(id);
  const TControl& c = *e.control;
  // A panel's own place is in the window already.
  const TControl& panel = IsPanel(id) ? TControl{} : Control(e.panel);
  const int left = panel.Left + c.Left;
  const int top = panel.Top + c.Top;
  // The far edges are scaled as sums, not as a scaled size added to a scaled start. Panel1's
  // bottom and Panel2's top are both 308, so they round alike at any DPI and leave no gap.
  TBox box{ScaleTo(left, dpi), ScaleTo(top, dpi), ScaleTo(left + c.Width, dpi),
           ScaleTo(top + c.Height, dpi)};
  const int w = std::max(0, added.Width);
  const int h = std::max(0, added.Height);
  if (e.follow.down) {
    box.Top += h;
    box.Bottom += h;
  }
  if (e.follow.wider) box.Right += w;
  if (e.follow.taller) box.Bottom += h;
  return box;
}

TBox PlaceInPanel(TId id, int dpi, TWindowSize added) {
  TBox box = PlaceOf(id, dpi, added);
  if (IsPanel(id)) return box;
  const TBox panel = PlaceOf(PanelOf(id), dpi, added);
  box.Left -= panel.Left;
  box.Right -= panel.Left;
  box.Top -= panel.Top;
  box.Bottom -= panel.Top;
  return box;
}

std::vector<int> GridColumns(const std::array<int, kGridCols>& widths, int gridWidth, int dpi) {
  std::vector<int> cols;
  for (int w : widths) cols.push_back(ScaleTo(w, dpi));
  // The growth is measured against the scaled designed width: at 144 DPI that is 431, so a table
  // 500 wide adds 69 to the name column. A narrower table takes nothing away.
  cols[0] += std::max(0, gridWidth - ScaleTo(kStringGrid1.Width, dpi));
  return cols;
}

}  // namespace layout
