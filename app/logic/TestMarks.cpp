/*
 * Opens and closes the file within each call, so a waiting test can read a mark once the call
 * returns.
 */
#include "app/logic/TestMarks.h"

#include <fstream>
#include <string>

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

void TestMark(std::string_view what, std::u16string_view text) {
  // Read once, at the first mark.
  static const std::u16string file = platform::EnvironmentText("TQ58_TEST_MARKS");
  if (file.empty()) return;
  std::string line(what);
  if (!text.empty()) {
    line += ' ';
    platform::Utf8Encode(text, line);
  }
  line += '\n';
  std::ofstream(platform::ToFsPath(file), std::ios::binary | std::ios::app) << line;
}
