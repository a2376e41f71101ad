// Text for a console: a file or a pipe gets the UTF-8 bytes as they are,
// whatever the system; only a real console is written to as text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Console.h"

namespace platform {
namespace {

std::string ReadBack(std::FILE* f) {
  std::rewind(f);
  std::string bytes;
  char buffer[256];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  return bytes;
}

TEST(Console, AFileGetsTheUtf8BytesAsTheyAre) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(SinkOf(f), TextSink::Bytes);
  const std::string text = "  17  SXF USER定義線色 17  0  -1\n";
  EXPECT_TRUE(WriteText(f, "tq58-batch: "));
  EXPECT_TRUE(WriteText(f, text));
  EXPECT_EQ(ReadBack(f), "tq58-batch: " + text);
  std::fclose(f);
}

TEST(Console, AFailedWriteIsReported) {
  // A stream opened for reading only takes no bytes.
  std::FILE* reading = std::fopen(
#ifdef _WIN32
      "NUL",
#else
      "/dev/null",
#endif
      "r");
  ASSERT_NE(reading, nullptr);
  EXPECT_FALSE(WriteText(reading, "x"));
  std::fclose(reading);
}

}  // namespace
}  // namespace platform
