/*
 * Picks between the two settings files: reading lets the user's copy override the file beside the
 * executable, while saving tries the file beside first and falls back to the copy.
 */
#include "transfer/DatPlaces.h"

#include <filesystem>
#include <system_error>

#include "platform/UserFolder.h"

TDatPlaces DatPlacesFor(const std::u16string& exePath) {
  TDatPlaces places;
  places.Beside = DatFileFor(exePath);
  const std::u16string folder = platform::UserSettingsFolder(u"tq58");
  if (!folder.empty()) {
    places.User = platform::FromFsPath(platform::ToFsPath(folder) /
                                       platform::ToFsPath(places.Beside).filename());
  }
  return places;
}

void ReadSettings(const TDatPlaces& places, TDatSettings& s) {
  ReadDatFile(places.Beside, s);
  if (places.User.empty() || !platform::IsFile(places.User)) return;
  // Read apart from s: a failing ReadDatFile resets its target to the defaults, which would wipe
  // the values from the file beside.
  TDatSettings copy;
  if (ReadDatFile(places.User, copy)) s = copy;
}

TDatSaveResult SaveSettings(const TDatPlaces& places, const TDatSettings& s) {
  TDatSaveResult r;
  r.Beside = WriteDatFile(places.Beside, s);
  if (r.Beside.ok) {
    // A copy left from a time the file beside was read-only would hide
    // these settings at the next start.
    if (!places.User.empty() && platform::IsFile(places.User)) platform::RemoveFile(places.User);
    r.Where = TDatSaved::Beside;
    return r;
  }
  if (places.User.empty()) return r;
  // Asked before the write, which creates the file and would make UserFirst look like User.
  const bool there = platform::IsFile(places.User);
  std::error_code ec;
  std::filesystem::create_directories(platform::ToFsPath(places.User).parent_path(), ec);
  r.User = WriteDatFile(places.User, s);
  if (r.User.ok) r.Where = there ? TDatSaved::User : TDatSaved::UserFirst;
  return r;
}
