// The Escape key as the window's long work asks it.
#pragma once

// True while the Escape key is held down (see platform/Keyboard.h).
bool EscapePressed();
