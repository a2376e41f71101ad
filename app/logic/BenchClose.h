// For the window's benchmark (bench/window-fill.sh) only: the variable
// TQ58_CLOSE_WHEN_FILLED makes the window end itself once it is shown with
// its table filled: "1" as by Cancel, "ok" as by OK, "preview-ok" as by OK
// after every row was chosen and the preview showed them. The faces call
// this once their event loop runs.
#pragma once

class TForm1;

void CloseWhenFilled(TForm1& form);
