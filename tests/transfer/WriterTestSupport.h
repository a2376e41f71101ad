// Helpers for the writer's tests: the queued lines as UTF-8 texts (readable
// in failure messages), and the scratch folder and file helpers by the names
// these tests use.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Utf8.h"
#include "support/Files.h"
#include "support/Scratch.h"
#include "support/Utf8Text.h"
#include "transfer/JwwGaibu.h"

namespace writertest {

using testsupport::Utf8;

inline std::u16string Utf16(std::string_view s) {
  std::u16string out;
  platform::Utf8Decode(s, out);
  return out;
}

// The queued lines, checked against the count field on the way.
inline std::vector<std::string> Lines(const TJGdata& jg) {
  EXPECT_EQ(jg.t_MemN, jg.t_Mem.Count());
  std::vector<std::string> out;
  for (int i = 0; i < jg.t_Mem.Count(); ++i) out.push_back(Utf8(jg.t_Mem[i]));
  return out;
}

using LineList = std::vector<std::string>;

using testsupport::ScratchDir;
inline std::string ReadBytes(const std::filesystem::path& p) { return testsupport::ReadAll(p); }
inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  testsupport::WriteAll(p, bytes);
}

}  // namespace writertest
