// The X server's keymap is asked directly, so the key is seen while no event
// loop runs. libX11 is loaded at run time: tools and tests run without it.
#include "platform/Keyboard.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

#include "platform/KeyPoll.h"

namespace platform {
namespace {

struct XDisplay;  // opaque
using XOpenDisplayFn = XDisplay* (*)(const char*);
using XKeysymToKeycodeFn = unsigned char (*)(XDisplay*, unsigned long);
using XQueryKeymapFn = int (*)(XDisplay*, char[32]);

constexpr unsigned long kEscapeKeysym = 0xff1b;

std::atomic<EscapeProbe> gProbe{nullptr};

struct X11Keymap {
  XDisplay* display = nullptr;
  XQueryKeymapFn queryKeymap = nullptr;
  unsigned keycode = 0;

  X11Keymap() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return;
    // Kept open for the life of the process, as is the display connection.
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (lib == nullptr) return;
    auto open = reinterpret_cast<XOpenDisplayFn>(dlsym(lib, "XOpenDisplay"));
    auto toKeycode = reinterpret_cast<XKeysymToKeycodeFn>(dlsym(lib, "XKeysymToKeycode"));
    auto query = reinterpret_cast<XQueryKeymapFn>(dlsym(lib, "XQueryKeymap"));
    if (open == nullptr || toKeycode == nullptr || query == nullptr) return;
    XDisplay* d = open(nullptr);
    if (d == nullptr) return;
    const unsigned code = toKeycode(d, kEscapeKeysym);
    if (code == 0) return;
    display = d;
    queryKeymap = query;
    keycode = code;
  }

  bool EscapeDown() const {
    if (display == nullptr) return false;
    char keys[32] = {};
    queryKeymap(display, keys);
    return ((static_cast<unsigned char>(keys[keycode / 8]) >> (keycode % 8)) & 1) != 0;
  }
};

}  // namespace

bool EscapeKeyDown() {
  if (const EscapeProbe probe = gProbe.load()) return probe();
  static const X11Keymap keymap;
  static KeyPoll poll;
  return poll.Down([] { return keymap.EscapeDown(); });
}

void SetEscapeProbe(EscapeProbe probe) { gProbe.store(probe); }

}  // namespace platform
