/*
 * Passes the question of the Escape key straight to the platform layer, keeping no state.
 */
#include "common/Keyboard.h"

#include "platform/Keyboard.h"

bool EscapePressed() { return platform::EscapeKeyDown(); }
