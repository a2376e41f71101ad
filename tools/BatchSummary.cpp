/*
 * Builds the one-line report of a rewrite or dry run; an empty written name selects the dry-run
 * wording throughout.
 */
#include "tools/BatchSummary.h"

namespace {

// Only exactly 1 takes the singular: "1 entity", but "0 entities".
std::string Counted(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

std::string BatchSummaryLine(const TRewriteSummary& s, std::string_view written) {
  const bool dry = written.empty();
  std::string line = dry ? "dry run, nothing written: " : "wrote '" + std::string(written) + "': ";
  if (s.widthLines) {
    line += Counted(s.entities, "entity", "entities") + " in " +
            Counted(s.colours, "colour", "colours") + (dry ? " would get" : " got") +
            " a new width";
  } else {
    line += dry ? "the file has no width lines, so no width would be written"
                : "the file has no width lines, so no width was written";
  }
  // Added even when the file has no width lines, since block insertions are counted apart from
  // widths.
  if (s.blockInsertions > 0) {
    line += "; " + Counted(s.blockInsertions, "block insertion", "block insertions") +
            (dry ? " would not be written back" : " not written back");
  }
  return line;
}
