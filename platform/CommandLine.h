// The program's arguments as UTF-8, whatever the system hands over: on
// Windows argv is in the ANSI code page and loses names outside it, so the
// wide command line is read instead.
#pragma once

#include <string>
#include <vector>

namespace platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace platform
