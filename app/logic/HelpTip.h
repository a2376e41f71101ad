// When a window's help tooltip may show: once the pointer rests on the
// window, never during a drag or a zoom. A button pressed (a drag may
// follow) or a turn of the wheel hides it and holds it back until the
// pointer moves again with no button down; only then can it rest.
#pragma once

class THelpTip {
 public:
  void Pressed() { held_ = true; }
  void Wheeled() { held_ = true; }
  void Moved(bool buttonDown) {
    if (!buttonDown) held_ = false;
  }
  bool MayShow() const { return !held_; }

 private:
  bool held_ = false;
};
