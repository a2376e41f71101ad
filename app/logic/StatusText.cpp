/*
 * Builds the window's Japanese messages from the rewrite summary, the read result, file paths and
 * row numbers. Texts for message boxes and tooltips are plain strings, while status messages are
 * TStatusLine values whose forms tell FitStatus which part may be cut. Shortened makes such a
 * form, keeping counts and fixed words outside the cut range. The names of edits are single forms,
 * which UndoneText later turns into lines by putting its own words in front. LongestStatusLines
 * calls the same builders with extreme values, so a new status message has to be added there as
 * well to be measured.
 */
#include "app/logic/StatusText.h"

#include "app/logic/FormLayout.h"
#include "common/Numbers.h"
#include "transfer/JwwGaibu.h"
#include "transfer/SxfColour.h"
#include "transfer/WidthWords.h"

namespace {

// Red is in the lowest byte, then green, then blue: 0x0000FF reads "RGB(255, 0, 0)".
std::u16string Rgb(int value) {
  std::u16string s = u"RGB(";
  AppendIntText(s, value & 0xFF);
  s += u", ";
  AppendIntText(s, (value >> 8) & 0xFF);
  s += u", ";
  AppendIntText(s, (value >> 16) & 0xFF);
  s += u")";
  return s;
}

// The file's name without its folder, as the status line has room for.
std::u16string_view FileName(std::u16string_view path) {
  // Both separators count. Without one the whole path is the name.
  const std::size_t cut = path.find_last_of(u"/\\");
  return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

// The first form is StatusText's full sentence, the second the same facts in fewer words. With 12
// entities and 3 block insertions the second is "変更 12 要素・戻らないブロック 3". Without blocks it names the
// colours instead, as in "変更 12 要素（4 色）".
TStatusLine StatusLine(const TRewriteSummary& s) {
  TStatusLine line(StatusText(s));
  // The facts in fewer words, the figures all there.
  std::u16string shorter;
  if (s.transferFile && s.blockInsertions > 0) {
    if (!s.widthLines) {
      shorter = u"線幅なし";
    } else if (s.entities == 0) {
      shorter = u"変更なし";
    } else {
      shorter = u"変更 ";
      AppendIntText(shorter, s.entities);
      shorter += u" 要素";
    }
    shorter += u"・戻らないブロック ";
    AppendIntText(shorter, s.blockInsertions);
  } else if (s.transferFile && s.widthLines && s.entities > 0) {
    shorter = u"変更 ";
    AppendIntText(shorter, s.entities);
    shorter += u" 要素（";
    AppendIntText(shorter, s.colours);
    shorter += u" 色）";
  }
  // Stays empty where the full text is already a short fixed sentence. A form given only its text
  // has the cut None, so its figures can't be shortened.
  if (!shorter.empty()) line.Forms.push_back({shorter});
  return line;
}

std::u16string StatusText(const TRewriteSummary& s) {
  // LabelM is one line of 302 pixels: with block insertions to mention as
  // well, the shorter form of each fact.
  const bool blocks = s.blockInsertions > 0;
  std::u16string text;
  // The order of the tests matters: the entity count is looked at only once the file is known to
  // be there and to have width lines.
  if (!s.transferFile) {
    text = u"JWC_TEMP.TXT がありません";
  } else if (!s.widthLines) {
    text = blocks ? u"線幅は書かれません" : u"線幅の行がないファイル：線幅は書かれません";
  } else if (s.entities == 0) {
    text = blocks ? u"線幅変更なし" : u"OK で変わる線幅はありません";
  } else if (blocks) {
    text = u"線幅変更 ";
    AppendIntText(text, s.entities);
    text += u" 要素";
  } else {
    text = u"OK で ";
    AppendIntText(text, s.entities);
    text += u" 要素（";
    AppendIntText(text, s.colours);
    text += u" 色）の線幅を変更";
  }
  // Follows whichever fact was chosen above: 12 entities and 3 blocks read "線幅変更 12 要素・ブロック 3
  // 個は戻りません". The colour count is left out in that case to save room.
  if (blocks) {
    text += u"・ブロック ";
    AppendIntText(text, s.blockInsertions);
    text += u" 個は戻りません";
  }
  return text;
}

namespace {

constexpr std::u16string_view kNoTransferLines = u"転送データなし";

// before, part and after as one wording whose part may be shortened.
TStatusLine Shortened(std::u16string before, std::u16string_view part, std::u16string_view after,
                      TStatusForm::TCut cut) {
  TStatusForm form;
  form.Cut = cut;
  // The offsets are taken while before still holds its text, as it is moved into form.Text below.
  // They count UTF-16 units: "線幅表 " and "a.tbl" give the range [4, 9).
  form.CutFrom = before.size();
  form.CutTo = before.size() + part.size();
  form.Text = std::move(before);
  form.Text += part;
  form.Text += after;
  TStatusLine line;
  line.Forms.push_back(std::move(form));
  return line;
}

// A file that was read but has no transfer lines gets the window's own words, whatever reason was
// passed.
std::u16string_view Why(TTransferRead read, std::u16string_view reason) {
  return read == TTransferRead::NoTransferLines ? kNoTransferLines : reason;
}

}  // namespace

TStatusLine UnreadStatus(TTransferRead read, std::u16string_view reason) {
  if (read == TTransferRead::Missing) return u"JWC_TEMP.TXT がありません";
  std::u16string text = u"JWC_TEMP.TXT を読めません: ";
  return Shortened(text, Why(read, reason), u"", TStatusForm::TCut::End);
}

std::u16string NothingChangedText(TTransferRead read, std::u16string_view path,
                                  std::u16string_view reason) {
  // A message box has room, so the path is given in full on a line of its own, with nothing marked
  // for cutting.
  std::u16string text;
  if (read == TTransferRead::Missing) {
    text = u"JWC_TEMP.TXT がないため、何も書き込んでいません。\n";
    text += path;
    return text;
  }
  text = u"JWC_TEMP.TXT を読めなかったため、何も変更していません。\n";
  text += path;
  text += u"\n";
  text += Why(read, reason);
  return text;
}

std::u16string WidthHeading(const TRewriteSummary& s) {
  // A missing file keeps the usual heading; only a file that is there without width lines changes
  // it.
  return std::u16string(s.transferFile && !s.widthLines ? layout::kNoWidthHeading
                                                        : layout::kWidthHeading);
}

std::u16string RowTip(int row) {
  std::u16string tip = u"色番号 ";
  AppendIntText(tip, SxfColourNumber(row));
  tip += u"・表示色 ";
  // The display colour is looked up for standard rows only; for the others the drawing defines it.
  tip += IsStandardRow(row) ? Rgb(TJGdata::GetColorDisp(SxfColourNumber(row))) : u"図面で定義";
  return tip;
}

TStatusLine RowStatus(int row, int width, std::u16string_view now) {
  std::u16string text = SxfRowName(row);
  text += u" → ";
  text += WidthWord(width);
  if (now.empty()) return text;
  text += u"・今 ";
  // Only the list of present widths gives way; the row's name and the width to be set stay whole.
  // Its items must be separated by ", ", which is where the Items cut looks for their ends.
  return Shortened(std::move(text), now, u"", TStatusForm::TCut::Items);
}

std::u16string WidthTip(int width) {
  return width > 0 ? u"線幅 " + WidthWord(width) : WidthWord(width);
}

std::u16string CountTip(std::u16string_view now) {
  return now.empty() ? std::u16string() : u"今の線幅: " + std::u16string(now);
}

std::u16string WidthHeadingTip() {
  return u"1/100 mm 単位の線幅。-1 は変更しない（今の線幅のまま）、0 は標準幅。"
         u"Alt+↓ または F4 で標準の線幅の一覧";
}

TStatusLine TableOpenedText(std::u16string_view path, int changedRows) {
  std::u16string after = u" を開きました（";
  AppendIntText(after, changedRows);
  after += u" 行変更）";
  return Shortened(u"線幅表 ", FileName(path), after, TStatusForm::TCut::Middle);
}

TStatusLine TableSavedText(std::u16string_view path) {
  return Shortened(u"線幅表 ", FileName(path), u" を保存しました", TStatusForm::TCut::Middle);
}

std::vector<TStatusLine> LongestStatusLines() {
  constexpr int kMostDigits = 9999999;
  std::vector<TStatusLine> lines;
  TRewriteSummary none;
  none.transferFile = false;  // so nothing else
  lines.push_back(StatusLine(none));
  for (bool widthLines : {false, true}) {
    for (int entities : {0, kMostDigits}) {
      for (int blocks : {0, kMostDigits}) {
        TRewriteSummary s;
        s.widthLines = widthLines;
        // Without width lines there are no entities to change, and without entities no colours, so
        // the samples stay consistent.
        s.entities = widthLines ? entities : 0;
        s.colours = s.entities > 0 ? kSxfRows : 0;
        s.blockInsertions = blocks;
        lines.push_back(StatusLine(s));
      }
    }
  }
  lines.push_back(UnreadStatus(TTransferRead::NoTransferLines, u""));
  lines.push_back(
      UnreadStatus(TTransferRead::Unreadable,
                   u"プロセスはファイルにアクセスできません。別のプロセスが使用中です。"));
  // A table name of 60 characters, of the widest glyphs.
  std::u16string name;
  while (name.size() < 60) name += u"第三工区設備図面線幅設定最終版";
  name.resize(60);
  const std::u16string path = u"C:\\図面\\" + name + u".tbl";
  lines.push_back(TableOpenedText(path, kSxfRows));
  lines.push_back(TableSavedText(path));
  // A row whose entities carry many widths, each many times.
  std::u16string now;
  for (int width : {2000, 1400, 1000, 700, 500, 350, 250, 180}) {
    if (!now.empty()) now += u", ";
    // Joined with the same ", " that the Items cut searches for, so this sample is shortened like
    // a real one.
    now += WidthWord(width);
    now += u" × ";
    AppendIntText(now, kMostDigits);
  }
  for (int row : {16, kSxfRows}) lines.push_back(RowStatus(row, kWidthMin, now));
  lines.push_back(kClosingStatus);
  // Undo and redo of the longest edits, a long text typed included; copy
  // and paste of every row.
  for (bool redone : {false, true}) {
    lines.push_back(UndoneText(ChangedRowsWhat(kSxfRows, IntToText(kWidthMax)), redone));
    lines.push_back(UndoneText(ChangedRowsWhat(1, name), redone));
    lines.push_back(UndoneText(OpenedTableWhat(path), redone));
    lines.push_back(UndoneText(PastedWhat(kSxfRows), redone));
  }
  lines.push_back(CopiedText(kSxfRows, true));
  lines.push_back(CopiedText(kSxfRows, false));
  lines.push_back(PastedText(kSxfRows, kSxfRows));
  lines.push_back(NothingToPasteText(true));
  lines.push_back(NothingToPasteText(false));
  return lines;
}

std::u16string TableUnreadText(bool readable, std::u16string_view path) {
  std::u16string text =
      readable ? u"線幅表ではないため、開きませんでした。\n" : u"線幅表を読めません。\n";
  text += path;
  return text;
}

std::u16string TableUnsavedText(std::u16string_view path) {
  std::u16string text = u"線幅表を保存できませんでした。\n";
  text += path;
  return text;
}

// Gives a form and not a line, so that UndoneText can put its words in front. For 6 rows set to
// "35" the cut range is [5, 7), just the typed text; an empty text is named "空欄".
TStatusForm ChangedRowsWhat(int rows, std::u16string_view text) {
  std::u16string before;
  AppendIntText(before, rows);
  before += u" 行を ";
  // A typed text may be long: it gives way before the figures do.
  return Shortened(std::move(before), text.empty() ? u"空欄" : text, u" に変更",
                   TStatusForm::TCut::End)
      .Forms.front();
}

// Nothing here is of open length, so the form keeps the cut None.
TStatusForm PastedWhat(int rows) {
  TStatusForm what;
  AppendIntText(what.Text, rows);
  what.Text += u" 行に貼り付け";
  return what;
}

TStatusForm OpenedTableWhat(std::u16string_view path) {
  return Shortened(u"線幅表 ", FileName(path), u" を開く", TStatusForm::TCut::Middle).Forms.front();
}

TStatusLine UndoneText(const TStatusForm& what, bool redone) {
  const std::u16string_view done = redone ? u"やり直しました: " : u"元に戻しました: ";
  TStatusForm form = what;
  // Text put in front moves the part that may be cut, so both ends move by the same length:
  // "元に戻しました: " has 9 units, and [5, 7) becomes [14, 16). Without this the cut would fall on the
  // wrong words. The form is a copy, so the caller's edit name stays as it was.
  form.Text.insert(0, done);
  form.CutFrom += done.size();
  form.CutTo += done.size();
  TStatusLine line;
  line.Forms.push_back(std::move(form));
  return line;
}

TStatusLine CopiedText(int rows, bool copied) {
  // The row count is not used when the clipboard could not be written.
  if (!copied) return u"クリップボードに書き込めませんでした";
  std::u16string text;
  AppendIntText(text, rows);
  text += u" 行をコピーしました";
  return text;
}

TStatusLine PastedText(int rows, int notNumbers) {
  std::u16string text;
  AppendIntText(text, rows);
  text += u" 行に貼り付けました";
  // The remark appears only when some pasted text is not a number; otherwise the row count stands
  // alone.
  if (notNumbers > 0) {
    text += u"（数値でない行 ";
    AppendIntText(text, notNumbers);
    text += u"）";
  }
  return text;
}

TStatusLine NothingToPasteText(bool noText) {
  return noText ? u"貼り付ける文字がありません" : u"貼り付けられる線幅がありません";
}
