#include "platform/CommandLine.h"

namespace platform {

// File names here are bytes, and tq58 reads them as UTF-8 like every path.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace platform
