// tq58 on Windows: changes the line width of the entities in the SXF line
// colours of the host's transfer file, through one native window.
// clang-format off
#include <windows.h>  // before the other Windows headers
#include <commctrl.h>
// clang-format on

#include "app/win32/Win32Form.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  platform::GuardFileWrites();
  // The standard controls and the tooltip.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&icc);
  TWin32Form form(platform::ExecutablePath());
  form.Run(showCommand);
  return 0;
}
