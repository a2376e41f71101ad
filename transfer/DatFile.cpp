/*
 * Turns the settings into text, one integer per line, and back. Both writers send the same bytes
 * from DatBytes and differ only in what a failed replace leaves behind. ReadDatFile accepts
 * whatever lines it finds, while ReadTableFile checks the lines first and then hands the parsing
 * to ReadDatFile.
 */
#include "transfer/DatFile.h"

#include <vector>

#include "common/Numbers.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace {

constexpr int kDatLines = 2 + kSxfRows;

std::string DatBytes(const TDatSettings& s) {
  std::vector<std::u16string> lines;
  lines.reserve(kDatLines);
  lines.push_back(IntToText(s.left));
  lines.push_back(IntToText(s.top));
  // Widths are numbered from 1; wid[0] is not written.
  for (int n = 1; n <= kSxfRows; ++n)
    lines.push_back(IntToText(s.wid[static_cast<std::size_t>(n)]));
  return platform::EncodeLines(lines, platform::SaveEncoding::Utf8Bom);
}

}  // namespace

std::u16string DatFileFor(const std::u16string& exePath) {
  std::filesystem::path p = platform::ToFsPath(exePath);
  p.replace_extension(".dat");
  return platform::FromFsPath(p);
}

bool ReadDatFile(const std::u16string& path, TDatSettings& s, std::string* why) {
  // Must come before the checks: both failing returns rely on it to leave the defaults in s.
  s = TDatSettings{};
  if (!platform::IsFile(path)) {
    if (why) *why = platform::WhyUnreadable(path);
    return false;
  }
  std::u16string text;
  const platform::TextLoadResult read = platform::LoadTextFile(path, text);
  if (!read.ok) {
    if (why) *why = read.reason;
    return false;
  }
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

platform::WriteResult WriteDatFile(const std::u16string& path, const TDatSettings& s) {
  // A failed replace deletes the old file as well: a stale or half-written
  // settings file must not be read by the next run.
  return platform::ReplaceFile(path, DatBytes(s), platform::OnWriteFailure::DeleteTarget);
}

bool WriteTableFile(const std::u16string& path, const TDatSettings& s) {
  return platform::ReplaceFile(path, DatBytes(s), platform::OnWriteFailure::KeepTarget).ok;
}

TTableRead ReadTableFile(const std::u16string& path, TDatSettings& s) {
  std::u16string text;
  if (!platform::IsFile(path) || !platform::LoadTextFile(path, text).ok) {
    return TTableRead::Unreadable;
  }
  int n = 0;
  bool numbers = true;
  platform::ForEachLine(text, [&](std::u16string_view line) {
    ++n;
    if (n > kDatLines) return;
    std::u16string_view v = line;
    while (!v.empty() && (v.front() == u' ' || v.front() == u'\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == u' ' || v.back() == u'\t')) v.remove_suffix(1);
    std::size_t digits = !v.empty() && v.front() == u'-' ? 1 : 0;
    if (digits == v.size()) numbers = false;
    for (; digits < v.size(); ++digits) {
      if (v[digits] < u'0' || v[digits] > u'9') numbers = false;
    }
  });
  if (!numbers || n < 3) return TTableRead::NotATable;
  // Called only now because it resets s, which must stay untouched for the other results.
  ReadDatFile(path, s);
  return TTableRead::Table;
}
