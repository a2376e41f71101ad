/*
 * Keeps a yes/no choice as the presence and first line of a side file, which may lie in either of
 * two places. Reading tries both, and saving writes or removes the file in the place where the
 * settings were saved.
 */
#include "app/logic/InUseChoice.h"

#include <string>
#include <string_view>

#include "app/logic/SideFile.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"

namespace {

constexpr std::u16string_view kInUseExt = u".inuse";

// The file's choice; false when it says nothing readable.
bool Read(const std::u16string& path, bool& on) {
  std::u16string text;
  // On failure the caller's value stays as it was, which lets two reads be chained.
  if (path.empty() || !platform::IsFile(path) || !platform::LoadTextFile(path, text).ok) {
    return false;
  }
  bool first = true;
  platform::ForEachLine(std::u16string_view(text), [&](std::u16string_view line) {
    if (first) on = line == u"1";
    first = false;
  });
  return true;
}

}  // namespace

bool ReadInUseOnly(const TDatPlaces& places) {
  const TSideFiles files = SideFilesToRead(places, kInUseExt);
  bool on = false;
  Read(files.Beside, on);
  // Read second, so a readable file here overrides the one beside the program.
  Read(files.User, on);
  return on;
}

void SaveInUseOnly(const TDatPlaces& places, TDatSaved where, bool on) {
  // With the settings saved nowhere, there is no place to save the choice either.
  if (where == TDatSaved::Lost) return;
  const std::u16string here = SideFileToSave(places, where, kInUseExt);
  if (!on) {
    RemoveSideFile(here);
  } else if (!here.empty()) {
    std::string bytes = "\xEF\xBB\xBF";
    platform::Utf8Encode(u"1\r\n", bytes);
    platform::ReplaceFile(here, bytes, platform::OnWriteFailure::DeleteTarget);
  }
}
