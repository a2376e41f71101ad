// The Escape key's state at the moment of the call, without processing any
// window message.
#pragma once

namespace platform {

// Windows: GetAsyncKeyState. X11: the server's keymap when a display can be
// opened. Otherwise false.
bool EscapeKeyDown();

// Replaces the real keyboard for tests of the key; nullptr restores it.
using EscapeProbe = bool (*)();
void SetEscapeProbe(EscapeProbe probe);

}  // namespace platform
