#include "app/logic/CellText.h"

#include "common/Numbers.h"
#include "transfer/SxfColour.h"
#include "transfer/SxfWidth.h"

namespace {

bool IsMinusSign(char16_t c) {
  switch (c) {
    case u'\uFF0D':  // full-width hyphen-minus
    case u'\u2212':  // minus sign
    case u'\u2010':  // hyphen
    case u'\u2011':  // non-breaking hyphen
    case u'\u2012':  // figure dash
    case u'\u2013':  // en dash
    case u'\uFE63':  // small hyphen-minus
    case u'\u30FC':  // the long vowel mark a Japanese input method gives for "-"
      return true;
    default:
      return false;
  }
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

}  // namespace

std::u16string TypedAsAscii(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'\uFF10' && c <= u'\uFF19') {
      c = static_cast<char16_t>(u'0' + (c - u'\uFF10'));
    } else if (IsMinusSign(c)) {
      c = u'-';
    }
  }
  return out;
}

std::u16string TrimmedEdit(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::u16string(text.substr(begin, end - begin));
}

TCellReading ReadWidthCell(std::u16string_view text) {
  TCellReading r;
  const int v = TextToInt(text);
  r.Width = WidthOrNoChange(v);
  r.AsShown = r.Width == v && IntToText(v) == text;
  if (r.AsShown) return r;
  if (r.Width != v) {
    r.Note = WidthRangeText(u"～") + u" の範囲外です。OK で " + IntToText(kWidthMin) +
             u"（変更無）になります";
  } else if (r.Width == 0) {
    r.Note = u"数値として読めません。OK で 0（標準幅）になります";
  } else {
    r.Note = u"OK で " + IntToText(r.Width) + u" になります";
  }
  return r;
}
