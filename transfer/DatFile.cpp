#include "transfer/DatFile.h"

#include <vector>

#include "common/Numbers.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace {

constexpr int kDatLines = 2 + kSxfRows;

}  // namespace

std::u16string DatFileFor(const std::u16string& exePath) {
  std::filesystem::path p = platform::ToFsPath(exePath);
  p.replace_extension(".dat");
  return platform::FromFsPath(p);
}

bool ReadDatFile(const std::u16string& path, TDatSettings& s) {
  s = TDatSettings{};
  if (!platform::IsFile(path)) return false;
  std::u16string text;
  if (!platform::LoadTextFile(path, text).ok) return false;
  int n = 0;
  platform::ForEachLine(text, [&](std::u16string_view line) {
    ++n;
    if (n == 1) {
      s.left = TextToInt(line);
    } else if (n == 2) {
      s.top = TextToInt(line);
    } else if (n <= kDatLines) {
      s.wid[static_cast<std::size_t>(n - 2)] = TextToInt(line);
    }
  });
  return true;
}

bool WriteDatFile(const std::u16string& path, const TDatSettings& s) {
  std::vector<std::u16string> lines;
  lines.reserve(kDatLines);
  lines.push_back(IntToText(s.left));
  lines.push_back(IntToText(s.top));
  for (int n = 1; n <= kSxfRows; ++n)
    lines.push_back(IntToText(s.wid[static_cast<std::size_t>(n)]));
  const std::string bytes = platform::EncodeLines(lines, platform::SaveEncoding::Utf8Bom);
  // A failed replace deletes the old file as well: a stale or half-written
  // settings file must not be read by the next run.
  return platform::ReplaceFile(path, bytes, platform::OnWriteFailure::DeleteTarget).ok;
}
