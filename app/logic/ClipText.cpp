#include "app/logic/ClipText.h"

#include <algorithm>

#include "app/logic/CellText.h"
#include "common/Numbers.h"

namespace {

bool EndsField(char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

void AppendField(std::u16string& out, std::u16string_view field) {
  const bool quoted =
      field.find_first_of(u"\t\r\n") != field.npos || (!field.empty() && field[0] == u'"');
  if (!quoted) {
    out += field;
    return;
  }
  out += u'"';
  for (const char16_t c : field) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
}

// Reads the field that starts at `at` into field; returns where it ends (at
// the tab or line end after it, or the text's end). A quote that does not
// close right before a tab or a line end makes no quoted field: a stray
// quote must not swallow the lines after it.
std::size_t ReadField(std::u16string_view text, std::size_t at, std::u16string& field) {
  field.clear();
  if (at < text.size() && text[at] == u'"') {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
      if (text[i] != u'"') {
        field += text[i];
      } else if (i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (i + 1 == text.size() || EndsField(text[i + 1])) {
        return i + 1;
      } else {
        break;
      }
    }
    field.clear();
  }
  std::size_t end = at;
  while (end < text.size() && !EndsField(text[end])) ++end;
  field.assign(text.substr(at, end - at));
  return end;
}

}  // namespace

void AppendClipRow(std::u16string& out, std::u16string_view name, int count,
                   std::u16string_view width) {
  AppendField(out, name);
  out += u'\t';
  AppendIntText(out, count);
  out += u'\t';
  AppendField(out, width);
  out += u"\r\n";
}

std::vector<std::u16string> ClipWidths(std::u16string_view text, std::size_t most) {
  std::vector<std::u16string> widths;
  std::u16string field;
  std::size_t at = 0;
  std::size_t keep = 0;  // the lines up to the last one that is not blank
  bool tabbed = false;   // a line of fields is no blank line, its last one empty or not
  for (;;) {
    at = ReadField(text, at, field);
    if (at < text.size() && text[at] == u'\t') {
      ++at;
      tabbed = true;
      continue;
    }
    std::u16string width = TrimmedEdit(TypedAsAscii(field));
    const bool blank = !tabbed && width.empty();
    tabbed = false;
    if (widths.size() == most) {
      // The lines kept are known once a line past them is not blank.
      if (!blank) {
        keep = most;
        break;
      }
    } else {
      widths.push_back(std::move(width));
      if (!blank) keep = widths.size();
    }
    if (at == text.size()) break;
    // CR LF, or a lone CR or LF as other programs write them.
    if (text[at++] == u'\r' && at < text.size() && text[at] == u'\n') ++at;
    if (at == text.size()) break;
  }
  widths.resize(keep);
  return widths;
}

TPastePlan PlanPaste(const std::vector<std::u16string>& widths, int top, int bottom, int lastRow) {
  TPastePlan plan;
  if (widths.empty() || top < 1 || top > lastRow) return plan;
  const int lines = static_cast<int>(widths.size());
  const int block = std::min(bottom, lastRow) - top + 1;
  int rows = std::min(lines, lastRow - top + 1);
  if (block > 1) rows = lines == 1 ? block : std::min(lines, block);
  bool usable = false;
  plan.First = top;
  for (int i = 0; i < rows; ++i) {
    const std::u16string& text = widths[static_cast<std::size_t>(lines == 1 ? 0 : i)];
    if (ReadWidthCell(text).AsShown) {
      usable = true;
    } else {
      ++plan.NotNumbers;
    }
    plan.Texts.push_back(text);
  }
  if (!usable) return {};
  return plan;
}
