// What the window's keys do: Return and Alt+Y are OK, Escape and Alt+N are
// Cancel, except that Return and Escape in an open cell editor only end the
// edit (keeping or dropping its text). A face passes these keys when no
// control of its own took them.
//
// Besides: Return in the change-to box applies its value to the selection
// and leaves the window open; bare Y and N on a button press OK and Cancel,
// as in any dialog; Ctrl+Down and Ctrl+Up go to the next and previous colour
// in use. Elsewhere Y and N are typing, which the face keeps. Delete (and
// Backspace) in the table outside an open editor sets the selected rows to
// -1, no change. Alt+Down or F4 in the table or the change-to box opens the
// list of standard widths.
#pragma once

#include "app/logic/FormView.h"

enum class TFormKey { Return, Escape, AltY, AltN, Y, N, CtrlDown, CtrlUp, Delete, OpenList };

enum class TKeyAction {
  EndEdit,
  DropEdit,
  Ok,
  Cancel,
  ChangeTo,
  NextInUse,
  PrevInUse,
  ClearToNoChange,
  WidthList,
  None
};

TKeyAction KeyAction(TFormKey key, bool editorOpen, TFocus focus = TFocus::Grid);
