/*
 * Picks what the status line shows by trying candidates against the measured width until one fits.
 * At each font size the whole wordings go first, in order, then the shortenings of each wording,
 * longest first. Only when all of them are too wide is the font size changed and the search begun
 * again.
 */
#include "app/logic/StatusFit.h"

#include <algorithm>

#include "app/logic/TextFit.h"

namespace {

constexpr std::u16string_view kEllipsis = u"…";
constexpr std::u16string_view kItemGap = u", ";

bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// n code units from the start of s, not splitting a surrogate pair.
std::u16string_view Head(std::u16string_view s, std::size_t n) {
  // A low surrogate at the cut means its first half is the last unit kept, so that goes too. Tail
  // steps forward for the same reason.
  if (n > 0 && n < s.size() && LowSurrogate(s[n])) --n;
  return s.substr(0, n);
}

std::u16string_view Tail(std::u16string_view s, std::size_t n) {
  std::size_t from = s.size() - std::min(n, s.size());
  if (from < s.size() && LowSurrogate(s[from])) ++from;
  return s.substr(from);
}

// The shortenings of form's part, from the longest down.
std::vector<std::u16string> Shortenings(const TStatusForm& form) {
  std::vector<std::u16string> out;
  const std::u16string_view text = form.Text;
  const std::size_t from = std::min(form.CutFrom, text.size());
  const std::size_t to = std::clamp(form.CutTo, from, text.size());
  const std::u16string_view before = text.substr(0, from);
  const std::u16string_view part = text.substr(from, to - from);
  const std::u16string_view after = text.substr(to);
  const auto add = [&](std::u16string_view a, std::u16string_view b, std::u16string_view c) {
    std::u16string s(before);
    s += a;
    s += b;
    s += c;
    s += after;
    // Stepping off a surrogate pair can make two neighbouring lengths give the same string; it is
    // measured once.
    if (out.empty() || out.back() != s) out.push_back(std::move(s));
  };
  switch (form.Cut) {
    case TStatusForm::TCut::None:
      break;
    case TStatusForm::TCut::Middle:
      for (std::size_t keep = part.size(); keep-- > 2;) {
        // The odd unit goes to the start: keep 5 leaves 3 before the ellipsis and 2 after. The
        // loop stops at 2, one on each side.
        add(Head(part, (keep + 1) / 2), kEllipsis, Tail(part, keep / 2));
      }
      break;
    case TStatusForm::TCut::End:
      for (std::size_t keep = part.size(); keep-- > 0;) add(Head(part, keep), kEllipsis, u"");
      break;
    case TStatusForm::TCut::Items: {
      // The ends of the whole items, each before a gap.
      for (std::size_t gap = part.rfind(kItemGap); gap != std::u16string_view::npos;
           gap = gap == 0 ? std::u16string_view::npos : part.rfind(kItemGap, gap - 1)) {
        // "a, b, c" gives "a, b, …", then "a, …"; the bare "…" follows below.
        add(part.substr(0, gap), kItemGap, kEllipsis);
      }
      add(u"", u"", kEllipsis);
      break;
    }
  }
  return out;
}

}  // namespace

const std::u16string& TStatusLine::Full() const {
  static const std::u16string none;
  return Forms.empty() ? none : Forms.front().Text;
}

TStatusFit FitStatus(const TStatusLine& line, int room, int fontPixels,
                     const TMeasureText& measure) {
  if (line.Forms.empty()) return {u"", fontPixels, true};
  for (;;) {
    for (const TStatusForm& f : line.Forms) {
      if (measure(f.Text, fontPixels) <= room) return {f.Text, fontPixels, true};
    }
    std::u16string shortest = line.Forms.back().Text;
    for (const TStatusForm& f : line.Forms) {
      for (std::u16string& s : Shortenings(f)) {
        if (measure(s, fontPixels) <= room) return {std::move(s), fontPixels, true};
        // Replaced at each miss, so the last candidate tried sets the next font size.
        shortest = std::move(s);
      }
    }
    const int next = textfit::ShrunkFont(fontPixels, measure(shortest, fontPixels), room);
    // An unchanged size means the font can shrink no further; without this exit the loop would not
    // end.
    if (next == fontPixels) return {shortest, fontPixels, false};
    fontPixels = next;
  }
}
