// The keyboard state is read at the moment of the call, so the key is seen
// while no message loop runs.
#include "platform/Keyboard.h"

#include <windows.h>

#include <atomic>

#include "platform/KeyPoll.h"

#ifdef _MSC_VER
#pragma comment(lib, "user32")
#endif

namespace platform {
namespace {

std::atomic<EscapeProbe> gProbe{nullptr};

}  // namespace

bool EscapeKeyDown() {
  if (const EscapeProbe probe = gProbe.load()) return probe();
  // The high bit is "down now"; the low bit only says "pressed since the
  // last call" and would report a key already let go.
  static KeyPoll poll;
  return poll.Down(
      [] { return (static_cast<unsigned short>(::GetAsyncKeyState(VK_ESCAPE)) & 0x8000u) != 0; });
}

void SetEscapeProbe(EscapeProbe probe) { gProbe.store(probe); }

}  // namespace platform
