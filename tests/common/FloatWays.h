// The writer's two ways of laying out a real: the everyday one, with its
// shortcuts, and the general one it must always equal.
#pragma once

#include <string>

#include "common/FloatTextGeneral.h"
#include "common/Numbers.h"

namespace floatways {

inline std::string Fast(double x) {
  char buf[kNumTextMax];
  return std::string(buf, FormatFloat(x, buf));
}

inline std::string General(double x) {
  char buf[kNumTextMax];
  return std::string(buf, FormatFloatGeneral(x, buf));
}

}  // namespace floatways
