/*
 * Builds the message texts for failed or redirected saves. The three public functions each put an
 * opening sentence before one or more blocks of file name and reason, which FileAndReason lays
 * out; WhyNotWritten feeds it from a write result.
 */
#include "app/logic/SaveFailure.h"

#include "platform/Utf8.h"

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
  // Reached for None, and for a value outside the enumeration.
  return u"原因は分かりません";
}

// "path\nour reason：the system's words" for one failed write.
std::u16string FileAndReason(std::u16string_view file, platform::WriteStep step,
                             std::u16string_view systemReason) {
  std::u16string text(file);
  text += u"\n";
  text += OurReason(step);
  // Without words from the system the colon is left out too, so the line ends after our own
  // reason.
  if (!systemReason.empty()) {
    text += u"：";
    text += systemReason;
  }
  return text;
}

std::u16string WhyNotWritten(std::u16string_view file, const platform::WriteResult& r) {
  std::u16string reason;
  // The system's words come as UTF-8 bytes, while the messages are UTF-16.
  platform::Utf8Decode(r.systemReason, reason);
  return FileAndReason(file, r.step, reason);
}

}  // namespace

std::u16string SettingsMovedText(const TDatPlaces& places, const TDatSaveResult& saved) {
  std::u16string text =
      u"設定（線幅と位置）をプログラムのフォルダーに保存できないため、次の場所に保存しました。次回"
      u"からはこちらを使います。\n";
  text += places.User;
  text += u"\n\n保存できなかったファイル：\n";
  // The text names the new place first and then the file that failed, with its own result.
  text += WhyNotWritten(places.Beside, saved.Beside);
  return text;
}

std::u16string SettingsLostText(const TDatPlaces& places, const TDatSaveResult& saved) {
  std::u16string text =
      u"設定（線幅と位置）を保存できませんでした。次回は今回の設定なしで始まります。\n";
  text += WhyNotWritten(places.Beside, saved.Beside);
  // An empty path means there was no second place to try, so only the first failure is told.
  if (!places.User.empty()) {
    text += u"\n";
    text += WhyNotWritten(places.User, saved.User);
  }
  return text;
}

std::u16string SaveFailureText(std::u16string_view file, platform::WriteStep step,
                               std::u16string_view systemReason) {
  return u"変更を JWC_TEMP.TXT に書き込めませんでした。\n" +
         FileAndReason(file, step, systemReason);
}
