#include "tools/BatchArgs.h"

#include <array>
#include <utility>

namespace {

std::string SetHelp(TBatchArgs& a, std::string_view) {
  a.help = true;
  return {};
}

std::string SetCount(TBatchArgs& a, std::string_view) {
  a.count = true;
  return {};
}

constexpr std::array kOptions{
    TBatchOption{"--count", "",
                 "print the entities per SXF line colour (lines, circles, arcs, points, marks, "
                 "dimensions)",
                 SetCount},
    TBatchOption{"--help", "", "show this help and exit", SetHelp},
};

const TBatchOption* FindOption(std::string_view name) {
  for (const TBatchOption& o : kOptions) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

TBatchParse Fail(std::string error) { return TBatchParse{false, std::move(error)}; }

// What the parsed options ask for must make one job.
TBatchParse Check(const TBatchArgs& a, int files) {
  if (a.help) return TBatchParse{true, {}};
  if (!a.count) return Fail("nothing to do: give --count");
  if (files == 0) return Fail("missing FILE");
  if (files > 1) return Fail("only one FILE may be given");
  return TBatchParse{true, {}};
}

}  // namespace

std::span<const TBatchOption> BatchOptions() { return kOptions; }

TBatchParse ParseBatchArgs(int argc, const char* const* argv, TBatchArgs& args) {
  int files = 0;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool looksLikeOption = arg.size() > 1 && arg[0] == '-';
    if (optionsEnded || !looksLikeOption) {
      if (files++ == 0) args.file = std::string(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const TBatchOption* opt = FindOption(name);
    if (opt == nullptr) return Fail("unknown option '" + std::string(name) + "'");
    std::string_view value;
    if (opt->valueName.empty()) {
      if (eq != std::string_view::npos) {
        return Fail("option '" + std::string(name) + "' takes no value");
      }
    } else if (eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      return Fail("option '" + std::string(name) + "' needs a value (" +
                  std::string(opt->valueName) + ")");
    }
    const std::string refused = opt->apply(args, value);
    if (!refused.empty()) return Fail(refused);
  }
  return Check(args, files);
}

std::string BatchUsage() {
  std::string u =
      "Usage: tq58-batch --count FILE\n"
      "Reads the transfer file FILE as the window does and reports on it.\n"
      "\n"
      "Options:\n";
  for (const TBatchOption& o : kOptions) {
    std::string left = "  " + std::string(o.name);
    if (!o.valueName.empty()) left += " " + std::string(o.valueName);
    if (left.size() < 16) left.resize(16, ' ');
    u += left + "  " + std::string(o.help) + "\n";
  }
  u += "\n"
       "--count prints a header line, then one line per SXF line colour with at\n"
       "least one entity: row (1-256), name, count and width (-1: no change),\n"
       "separated by tabs, in UTF-8.\n"
       "\n"
       "Exit status: 0 on success, 1 when FILE cannot be read, 2 for a usage error.\n";
  return u;
}
