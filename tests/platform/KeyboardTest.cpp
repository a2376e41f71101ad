// The Escape test as the long writing loops use it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Keyboard.h"

namespace platform {
namespace {

int gCalls = 0;
bool gDown = false;
bool Probe() {
  ++gCalls;
  return gDown;
}

TEST(EscapeKeyDown, AsksTheProbeOnEveryCall) {
  SetEscapeProbe(&Probe);
  gCalls = 0;
  gDown = false;
  EXPECT_FALSE(EscapeKeyDown());
  gDown = true;
  EXPECT_TRUE(EscapeKeyDown());
  EXPECT_TRUE(EscapeKeyDown());
  gDown = false;
  EXPECT_FALSE(EscapeKeyDown());
  EXPECT_EQ(gCalls, 4);
  SetEscapeProbe(nullptr);
}

#ifndef _WIN32  // the X11 keymap
TEST(EscapeKeyDown, WithoutDisplayTheKeyIsUp) {
  SetEscapeProbe(nullptr);
  ::unsetenv("DISPLAY");
  gCalls = 0;
  EXPECT_FALSE(EscapeKeyDown());
  EXPECT_FALSE(EscapeKeyDown());
  EXPECT_EQ(gCalls, 0);  // the probe was removed
}
#endif

}  // namespace
}  // namespace platform
