// What the window's keys do: Return and Alt+Y are OK, Escape and Alt+N are
// Cancel, except that Return and Escape in an open cell editor only end the
// edit (keeping or dropping its text). A face passes these keys when no
// control of its own took them.
#pragma once

enum class TFormKey { Return, Escape, AltY, AltN };

enum class TKeyAction { EndEdit, DropEdit, Ok, Cancel };

TKeyAction KeyAction(TFormKey key, bool editorOpen);
