// Arbitrary bytes as the settings file: reading never fails on an existing
// file, takes each line as TextToInt takes it, and what it read survives a
// write and a second reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/Numbers.h"
#include "platform/TextFile.h"
#include "transfer/DatFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string path = fuzz::ScratchFile("tq58.dat");
  static const std::u16string copy = fuzz::ScratchFile("copy.dat");
  fuzz::WriteBytes(path, data, size);

  TDatSettings s;
  s.left = 7;  // reading starts from the defaults, whatever s held
  fuzz::Check(ReadDatFile(path, s), "an existing settings file was not read");

  // The same lines through the general splitter.
  std::u16string text;
  platform::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size), text);
  const std::vector<std::u16string_view> lines = platform::SplitLines(text);
  const TDatSettings defaults;
  fuzz::Check(s.left == (lines.size() > 0 ? TextToInt(lines[0]) : defaults.left), "left");
  fuzz::Check(s.top == (lines.size() > 1 ? TextToInt(lines[1]) : defaults.top), "top");
  fuzz::Check(s.wid[0] == -1, "index 0 of the widths was written");
  for (std::size_t n = 1; n <= kSxfRows; ++n) {
    const int want = lines.size() > n + 1 ? TextToInt(lines[n + 1]) : -1;
    fuzz::Check(s.wid[n] == want, "width line read wrongly");
  }

  fuzz::Check(WriteDatFile(copy, s).ok, "settings file not written");
  TDatSettings back;
  fuzz::Check(ReadDatFile(copy, back), "written settings file not read");
  fuzz::Check(back.left == s.left && back.top == s.top && back.wid == s.wid,
              "settings changed through a write and a read");
  return 0;
}
