// A key's state asked of the system at most once every few milliseconds and
// the last answer given in between. A key held down is held far longer, and
// each question may be a round trip to the display server (X11, or Wine's
// server), which a rewrite asking before every hundredth entity would pay
// thousands of times.
#pragma once

#include <chrono>
#include <mutex>

namespace platform {

class KeyPoll {
 public:
  template <class Ask>
  bool Down(Ask&& ask) {
    const std::lock_guard lock(mu_);
    const auto now = std::chrono::steady_clock::now();
    if (!asked_ || now - at_ >= kEvery) {
      down_ = ask();
      at_ = now;
      asked_ = true;
    }
    return down_;
  }

 private:
  static constexpr std::chrono::milliseconds kEvery{5};
  std::mutex mu_;
  std::chrono::steady_clock::time_point at_{};
  bool asked_ = false;
  bool down_ = false;
};

}  // namespace platform
