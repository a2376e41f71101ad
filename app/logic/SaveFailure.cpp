#include "app/logic/SaveFailure.h"

namespace {

std::u16string_view OurReason(platform::WriteStep step) {
  switch (step) {
    case platform::WriteStep::NoName:
      return u"ファイル名がありません";
    case platform::WriteStep::Folder:
      return u"同じ名前のフォルダーがあります";
    case platform::WriteStep::CreateBeside:
      return u"同じフォルダーに新しいファイルを作れません";
    case platform::WriteStep::Write:
      return u"ファイルに書き込めません";
    case platform::WriteStep::None:
      break;
  }
  return u"原因は分かりません";
}

}  // namespace

std::u16string SaveFailureText(std::u16string_view file, platform::WriteStep step,
                               std::u16string_view systemReason) {
  std::u16string text = u"変更を JWC_TEMP.TXT に書き込めませんでした。\n";
  text += file;
  text += u"\n";
  text += OurReason(step);
  if (!systemReason.empty()) {
    text += u"：";
    text += systemReason;
  }
  return text;
}
