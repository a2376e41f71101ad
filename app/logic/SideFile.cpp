/*
 * Derives side file paths from the two places of the settings file by swapping the extension, and
 * removes the copy that would hide a newly saved one.
 */
#include "app/logic/SideFile.h"

#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/Utf8.h"

std::u16string SideFileFor(const std::u16string& datPath, std::u16string_view ext) {
  if (datPath.empty()) return {};
  std::filesystem::path p = platform::ToFsPath(datPath);
  p.replace_extension(platform::ToFsPath(std::u16string(ext)));
  return platform::FromFsPath(p);
}

TSideFiles SideFilesToRead(const TDatPlaces& places, std::u16string_view ext) {
  return {SideFileFor(places.Beside, ext), SideFileFor(places.User, ext)};
}

std::u16string SideFileToSave(const TDatPlaces& places, TDatSaved where, std::u16string_view ext) {
  if (where == TDatSaved::Lost) return {};
  const bool beside = where == TDatSaved::Beside;
  // The user's copy counts as newer when both are read, so one left here would win over the file
  // saved beside.
  if (beside) RemoveSideFile(SideFileFor(places.User, ext));
  return SideFileFor(beside ? places.Beside : places.User, ext);
}

void RemoveSideFile(const std::u16string& path) {
  if (!path.empty() && platform::IsFile(path)) platform::RemoveFile(path);
}
