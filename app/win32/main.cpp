// tq58 on Windows: changes the line width of the entities in the SXF line
// colours of the host's transfer file, through one native window.
// clang-format off
#include <windows.h>  // before the other Windows headers
#include <commctrl.h>
// clang-format on

#include <string>

#include "app/win32/Win32Form.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  platform::GuardFileWrites();
  // The standard controls and the tooltip.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&icc);
  TWin32Form form(platform::ExecutablePath());
  // The layout's test mode (tools/check-windows.sh): the report file's name.
  wchar_t report[MAX_PATH];
  const DWORD n = ::GetEnvironmentVariableW(L"TQ58_FIT_REPORT", report, MAX_PATH);
  if (n > 0 && n < MAX_PATH) {
    return form.CheckFit(std::u16string(report, report + n)) == 0 ? 0 : 1;
  }
  form.Run(showCommand);
  return 0;
}
