// The runs of a model-based test: seeded random steps done to the window
// and to a reference model, compared after every step, and what a failure
// prints to replay it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// An environment variable's number; otherwise when it is unset or empty.
inline int EnvInt(const char* name, int otherwise) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != 0 ? std::atoi(v) : otherwise;
}

// Takes `steps` steps drawn by draw(rng), named by describe(step); do_step
// does one to the window and the model and returns what differs (empty:
// nothing). The first difference fails with the seed, how to replay it
// alone, and the steps so far.
template <class Draw, class Describe, class DoStep>
bool SeededSteps(unsigned seed, int steps, const std::string& replay, Draw draw, Describe describe,
                 DoStep do_step) {
  std::mt19937 rng(seed);
  std::vector<std::string> done;
  for (int n = 0; n < steps; ++n) {
    const auto s = draw(rng);
    done.push_back(describe(s));
    const std::string diff = do_step(s);
    if (!diff.empty()) {
      std::ostringstream o;
      for (const std::string& d : done) o << d << ", ";
      ADD_FAILURE() << "seed " << seed << " (" << replay << "), after: " << o.str() << "\n" << diff;
      return false;
    }
  }
  return true;
}
