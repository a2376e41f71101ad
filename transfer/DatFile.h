// The settings file beside the executable: window position and the 256
// widths, one decimal integer per line, UTF-8 with its byte-order mark.
#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "transfer/SxfWidth.h"

struct TDatSettings {
  int left = 50;
  int top = 50;
  TSxfTable wid;  // 1..256, -1 = no change
  TDatSettings() { wid.fill(-1); }
};

// The executable's path with its extension replaced by ".dat".
std::u16string DatFileFor(const std::u16string& exePath);

// Reads the file into s, starting from the defaults. Lines that are missing
// keep their defaults; a line that is not a number gives 0. False (with the
// defaults in s) when there is no file or it cannot be read; then why, when
// given, says why in the system's words.
bool ReadDatFile(const std::u16string& path, TDatSettings& s, std::string* why = nullptr);

// Writes all 258 lines through an atomic replace. When that fails the file
// at path is deleted, so the next run starts from the defaults.
platform::WriteResult WriteDatFile(const std::u16string& path, const TDatSettings& s);

// The same 258 lines as a named width table: a failed write keeps the file
// that was there.
bool WriteTableFile(const std::u16string& path, const TDatSettings& s);

// A settings file opened as a named width table (the window's
// 「線幅表を開く」): read like the settings file, but only when
// every line holds a whole number (blanks around it allowed) and there is at
// least one width line, so that a wrong file picked by mistake changes
// nothing. s is untouched unless the result is Table.
enum class TTableRead { Table, Unreadable, NotATable };
TTableRead ReadTableFile(const std::u16string& path, TDatSettings& s);
