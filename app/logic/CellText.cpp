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

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// What a text that OK does not take as shown looks like to the user.
enum class TLooks { Empty, Decimal, TooLong, OutOfRange, Text, OtherNumber };

TLooks HowItLooks(std::u16string_view text, int read, int width) {
  if (text.empty()) return TLooks::Empty;
  std::size_t i = text[0] == u'-' || text[0] == u'+' ? 1 : 0;
  std::size_t digits = 0, points = 0;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      ++digits;
    } else if (text[i] == u'.') {
      ++points;
    } else {
      break;
    }
  }
  const bool plain = i == text.size() && digits > 0;
  if (plain && points == 1) return TLooks::Decimal;
  if (plain && points == 0 && read == 0 && text.find_first_not_of(u"+-0") != text.npos) {
    return TLooks::TooLong;  // more digits than an Integer holds
  }
  if (width != read) return TLooks::OutOfRange;
  if (plain && points == 0) return TLooks::OtherNumber;  // "025", "+5"
  return read == 0 ? TLooks::Text : TLooks::OtherNumber;
}

// What OK writes for the width, in the words of the notes beside the table,
// spaced as it is followed.
std::u16string WidthWord(int width) {
  if (width == kWidthMin) return IntToText(kWidthMin) + u"（変更無）";
  if (width == 0) return u"0（標準幅）";
  return IntToText(width) + u" ";
}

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
  switch (HowItLooks(text, v, r.Width)) {
    case TLooks::Empty:
      r.Note = u"空欄です。";
      break;
    case TLooks::Decimal:
      r.Note = u"小数は使えません（整数で指定）。";
      break;
    case TLooks::TooLong:
      r.Note = u"桁が多すぎて数値として読めません。";
      break;
    case TLooks::OutOfRange:
      r.Note = WidthRangeText(u"～") + u" の範囲外です。";
      break;
    case TLooks::Text:
      r.Note = u"数値ではありません。";
      break;
    case TLooks::OtherNumber:
      r.Note = u"表示どおりの数値ではありません。";
      break;
  }
  r.Note += u"OK で " + WidthWord(r.Width) + u"になります";
  return r;
}
