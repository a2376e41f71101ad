/*
 * Builds the message in order: a first line that tells a vanished file from a changed one, the
 * path, the kind of change if there is one to name, and the closing note on the widths.
 */
#include "app/logic/FileChanged.h"

std::u16string FileChangedText(std::u16string_view path, TStampCheck change) {
  std::u16string text = change == TStampCheck::Gone
                            ? u"JWC_TEMP.TXT が読んだ後でなくなったため、何も書き込んでいません。\n"
                            : u"JWC_TEMP.TXT が読んだ後で変わったため、何も書き込んでいません。\n";
  text += path;
  text += u"\n";
  switch (change) {
    case TStampCheck::Size:
      text += u"ファイルの大きさが変わっています。";
      break;
    case TStampCheck::Time:
      text += u"ファイルの更新日時が変わっています。";
      break;
    case TStampCheck::Bytes:
      text += u"ファイルの中身が変わっています。";
      break;
    case TStampCheck::Gone:
    case TStampCheck::Same:
      break;
  }
  // Gone and Same add no reason line above, so a line break here would leave an empty line.
  if (change != TStampCheck::Same && change != TStampCheck::Gone) text += u"\n";
  text += u"選んだ線幅は次回のために保存します。";
  return text;
}
