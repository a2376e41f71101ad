/*
 * Turns the command line into TBatchArgs, driven by the table kOptions. ParseBatchArgs walks the
 * arguments once, looks each option up in the table and hands its value to the entry's apply
 * function, which stores it or returns the reason to refuse it. The first refusal ends the parse,
 * and args may by then be partly filled. Check judges the combination only after the whole line
 * has been read. BatchUsage lists the options from the same table.
 */
#include "tools/BatchArgs.h"

#include <array>
#include <charconv>
#include <system_error>
#include <utility>

#include "transfer/SxfColour.h"

namespace {

std::string SetHelp(TBatchArgs& a, std::string_view) {
  a.help = true;
  return {};
}

std::string SetCount(TBatchArgs& a, std::string_view) {
  a.count = true;
  return {};
}

std::string SetVersion(TBatchArgs& a, std::string_view) {
  a.version = true;
  return {};
}

std::string SetJson(TBatchArgs& a, std::string_view) {
  a.json = true;
  return {};
}

std::string SetDryRun(TBatchArgs& a, std::string_view) {
  a.dryRun = true;
  return {};
}

// A whole decimal number, nothing before or after it.
bool WholeNumber(std::string_view text, int& value) {
  // from_chars needs no terminating zero, so it can read a slice of the argument. It accepts a
  // minus sign but no plus sign or leading space, and reports overflow through ec. Comparing ptr
  // with end refuses trailing text: "12x" stops after 12.
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

// Splits at the first "=": "3=25" becomes row 3, width 25, while "3=2=5" leaves "2=5" as the width
// and is refused. Accepted pairs are appended in order, so when a row is given twice LoadWidths
// applies the later width last.
std::string SetRowWidth(TBatchArgs& a, std::string_view value) {
  const std::string bad = "invalid --set '" + std::string(value) + "': ";
  const std::size_t eq = value.find('=');
  if (eq == std::string_view::npos) return bad + "expected N=W";
  int row = 0;
  int width = 0;
  if (!WholeNumber(value.substr(0, eq), row) || row < 1 || row > kSxfRows) {
    return bad + "the row N must be a whole number from " + RowRangeText(" to ");
  }
  if (!WholeNumber(value.substr(eq + 1), width) || width < kWidthMin || width > kWidthMax) {
    return bad + "the width W must be a whole number from " + WidthRangeText(" to ");
  }
  a.sets.emplace_back(row, width);
  return {};
}

// A file option: given once, with a name.
std::string SetPath(std::string& field, std::string_view name, std::string_view value) {
  if (value.empty()) return "option '" + std::string(name) + "' needs a value";
  // An empty field stands for "not given", which is why an empty value is refused first: once
  // stored, it would hide that the option had been used.
  if (!field.empty()) return "option '" + std::string(name) + "' given twice";
  field = std::string(value);
  return {};
}

std::string SetWidths(TBatchArgs& a, std::string_view value) {
  return SetPath(a.widths, "--widths", value);
}

std::string SetOut(TBatchArgs& a, std::string_view value) { return SetPath(a.out, "--out", value); }

std::string SetSvg(TBatchArgs& a, std::string_view value) { return SetPath(a.svg, "--svg", value); }

std::string SetSaveWidths(TBatchArgs& a, std::string_view value) {
  return SetPath(a.saveWidths, "--save-widths", value);
}

// TBatchOption keeps only a string_view of its help, so this built text needs an object that lives
// as long as the table. It must also stay above kOptions: globals here are initialized in order,
// and the view would otherwise be taken from a string not yet constructed.
const std::string kSetHelp = "set the width of row N (" + RowRangeText("-") + ") to W (" +
                             WidthRangeText("-") + "); repeatable";

// The order here is the order in the help text. An empty valueName makes the parser refuse
// "=value" and leave the next argument alone.
const std::array kOptions{
    TBatchOption{"--count", "",
                 "print the entities per SXF line colour (lines, circles, arcs, points, marks, "
                 "dimensions) and write nothing",
                 SetCount},
    TBatchOption{"--widths", "DAT",
                 "take the widths from a settings file of the window (lines 3 to 258)", SetWidths},
    TBatchOption{"--set", "N=W", kSetHelp, SetRowWidth},
    TBatchOption{"--save-widths", "DAT",
                 "write the widths this run uses (after --widths and --set) to DAT, a "
                 "settings file the window and --widths read as a width table",
                 SetSaveWidths},
    TBatchOption{"--out", "OUT", "write the result to OUT instead of over FILE", SetOut},
    TBatchOption{"--svg", "SVG",
                 "write the picture of FILE after the widths to SVG, one group per row and "
                 "colour, and leave FILE as it is",
                 SetSvg},
    TBatchOption{"--dry-run", "",
                 "print per row how many entities the rewrite would change, and write nothing",
                 SetDryRun},
    TBatchOption{"--json", "", "print the tally as JSON (UTF-8) instead of tab-separated text",
                 SetJson},
    TBatchOption{"--help", "", "show this help and exit (also -h)", SetHelp},
    TBatchOption{"--version", "", "show the version and exit", SetVersion},
};

// Short forms, each standing for one long option.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kShortForms{
    {{"-h", "--help"}}};

// A name without a short form comes back unchanged. Errors use the result, so "-h=1" is reported
// as '--help' taking no value.
std::string_view LongForm(std::string_view name) {
  for (const auto& [shortName, longName] : kShortForms) {
    if (shortName == name) return longName;
  }
  return name;
}

const TBatchOption* FindOption(std::string_view name) {
  for (const TBatchOption& o : kOptions) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

TBatchParse Fail(std::string error) { return TBatchParse{false, std::move(error)}; }

// What the parsed options ask for must make one job.
TBatchParse Check(const TBatchArgs& a, int files) {
  // Help and version need no FILE, so they pass before the files are counted. Errors found while
  // parsing still win: an unknown option beside --help is refused.
  if (a.help || a.version) return TBatchParse{true, {}};
  if (files == 0) return Fail("missing FILE");
  if (files > 1) return Fail("only one FILE may be given");
  if (a.count && !a.out.empty()) return Fail("--out cannot be used with --count");
  if (!a.svg.empty() && (a.count || !a.out.empty())) {
    return Fail("--svg cannot be used with --count or --out");
  }
  return TBatchParse{true, {}};
}

}  // namespace

std::span<const TBatchOption> BatchOptions() { return kOptions; }

TBatchParse ParseBatchArgs(int argc, const char* const* argv, TBatchArgs& args) {
  int files = 0;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" is too short to be an option and counts as a FILE. "--" does look like one and is
    // caught below; after it, even "-x" is a FILE.
    const bool looksLikeOption = arg.size() > 1 && arg[0] == '-';
    if (optionsEnded || !looksLikeOption) {
      // Only the first name is stored, but all are counted, so that Check can refuse a second one.
      if (files++ == 0) args.file = std::string(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Without "=" eq is npos and substr takes the whole argument. With "--set=3=25" the first "="
    // splits off the name, and the value keeps its own: "3=25".
    const std::size_t eq = arg.find('=');
    const std::string_view name = LongForm(arg.substr(0, eq));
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
      // Consumes the next argument whatever it looks like, so a value may begin with "-".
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
      "Usage: tq58-batch [--widths DAT] [--set N=W]... [--save-widths DAT] [--out OUT] [--json] "
      "FILE\n"
      "       tq58-batch --count [--widths DAT] [--set N=W]... [--json] FILE\n"
      "       tq58-batch --dry-run [--widths DAT] [--set N=W]... [--json] FILE\n"
      "       tq58-batch --svg SVG [--widths DAT] [--set N=W]... FILE\n"
      "Reads the transfer file FILE as the window does, prints its tally and\n"
      "writes it back as the window does after OK, with the widths given here\n"
      "in place of the table's.\n"
      "\n"
      "Options:\n";
  for (const TBatchOption& o : kOptions) {
    std::string left = "  " + std::string(o.name);
    if (!o.valueName.empty()) left += " " + std::string(o.valueName);
    // Pads short entries to a common column. Longer ones are not cut: "  --save-widths DAT" has 19
    // characters and just pushes its help to the right.
    if (left.size() < 16) left.resize(16, ' ');
    u += left + "  " + std::string(o.help) + "\n";
  }
  u += "\n"
       "The widths start at -1 (no change) for every row; --widths takes them\n"
       "from DAT (a value outside " +
       WidthRangeText("..") +
       " means no change), then each --set\n"
       "sets one row. 0 is the standard width, others are in 1/100 mm.\n"
       "--save-widths writes them, once the run has done its job, in the same\n"
       "format (the window position of --widths DAT kept, else 50, 50).\n"
       "\n"
       "The tally is a header line, then one line per SXF line colour with at\n"
       "least one entity: row (" +
       RowRangeText("-") +
       "), name, count and the width to apply,\n"
       "separated by tabs, in UTF-8; --dry-run adds a column with the entities\n"
       "whose width the rewrite would change and one with the widths they carry\n"
       "now. --json prints the same as one JSON object: \"rows\" (row, name,\n"
       "count, width, changes, widthsNow: width -> entities), \"widthLines\" and\n"
       "\"blockInsertions\".\n"
       "\n"
       "After a rewrite one line on stderr says how many entities in how many\n"
       "colours got a new width, and what the rewrite does not keep.\n"
       "\n"
       "The file is replaced whole or not at all: when it cannot be written, it\n"
       "stays as it was.\n"
       "\n"
       "A FILE from which nothing can be read as a transfer-file line (no\n"
       "header, attribute or entity line with its command word) is refused and\n"
       "left as it was.\n"
       "\n"
       "Exit status: 0 on success, 1 when FILE or DAT cannot be read, FILE is no\n"
       "transfer file or the result cannot be written, 2 for a usage error.\n";
  return u;
}

// TQ58_VERSION must expand to a string literal, since it is joined to its neighbours by literal
// concatenation.
std::string BatchVersion() { return "tq58-batch " TQ58_VERSION "\n"; }
