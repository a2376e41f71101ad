// The command line of tq58-batch. Options are kept in one table, so that a
// new option is one more entry and one more field.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;   // FILE (or another named file) failed
inline constexpr int kExitUsage = 2;  // the command line is wrong

struct TBatchArgs {
  bool help = false;
  bool count = false;
  std::string file;                       // FILE as given on the command line
  std::string widths;                     // --widths DAT; empty when not given
  std::string out;                        // --out OUT; empty: FILE itself is rewritten
  std::string svg;                        // --svg OUT.svg; empty: no picture
  std::string saveWidths;                 // --save-widths DAT; empty: not saved
  std::vector<std::pair<int, int>> sets;  // --set N=W as (row, width), in order
  bool version = false;
  bool json = false;    // the tally as JSON
  bool dryRun = false;  // the tally with what a rewrite would change; nothing written
};

struct TBatchOption {
  std::string_view name;       // "--count"
  std::string_view valueName;  // "DAT"; empty when the option takes no value
  std::string_view help;       // one line for --help
  // Stores the option in args; returns why the value is refused, empty when
  // it is accepted.
  std::string (*apply)(TBatchArgs& args, std::string_view value);
};

std::span<const TBatchOption> BatchOptions();

struct TBatchParse {
  bool ok = false;
  std::string error;  // one line, without the program name
};

// Reads argv[1..argc-1] into args. Options may come before or after FILE,
// with their value as the next argument or after "="; "--" ends the options.
TBatchParse ParseBatchArgs(int argc, const char* const* argv, TBatchArgs& args);

// The --help text.
std::string BatchUsage();

// The --version line.
std::string BatchVersion();
