// What tells the bytes of a file read: the hash does not depend on how the
// bytes were cut, and a reading's stamp changes with any byte, the size or
// the time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "WriterTestSupport.h"
#include "transfer/FileStamp.h"
#include "transfer/ReadTransfer.h"

namespace {

std::uint64_t HashInPieces(const std::string& bytes, std::size_t piece) {
  TByteHash h;
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    h.Add(std::string_view(bytes).substr(at, piece));
  return h.Value();
}

TEST(FileStampTest, TheHashDoesNotDependOnTheCuts) {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>('a' + i * 7 % 26);
  const std::uint64_t whole = HashInPieces(bytes, bytes.size());
  for (const std::size_t piece : {1u, 7u, 4096u, 65535u, 65536u, 65537u, 150000u}) {
    EXPECT_EQ(HashInPieces(bytes, piece), whole) << piece;
  }
  // One byte anywhere, or one more, is another hash.
  for (const std::size_t at : {0u, 65535u, 65536u, 199999u}) {
    std::string other = bytes;
    other[at] = '#';
    EXPECT_NE(HashInPieces(other, 4096), whole) << at;
  }
  EXPECT_NE(HashInPieces(bytes + '\0', 4096), whole);
}

TEST(FileStampTest, AReadingStampsTheFileItRead) {
  writertest::ScratchDir dir;
  const std::filesystem::path file = dir.Path() / "JWC_TEMP.TXT";
  std::string bytes = "lc101\r\nlw10\r\n";
  for (int i = 0; i < 30000; ++i) bytes += std::to_string(i) + " 0 1 1\r\n";
  std::ofstream(file, std::ios::binary) << bytes;
  const auto stampOf = [&file] {
    TJGdata jg;
    TFileStamp s;
    EXPECT_TRUE(ReadTransferFile(jg, file.u16string(), {}, &s));
    return s;
  };
  const TFileStamp first = stampOf();
  EXPECT_TRUE(first.taken);
  EXPECT_EQ(first.size, bytes.size());
  EXPECT_EQ(first.bytes, bytes.size());
  EXPECT_EQ(CompareStamps(first, stampOf()), TStampCheck::Same);

  // Other bytes of the same size, the time put back: only the hash tells.
  const auto time = std::filesystem::last_write_time(file);
  std::string other = bytes;
  other[bytes.size() - 5] = '7';
  std::ofstream(file, std::ios::binary) << other;
  std::filesystem::last_write_time(file, time);
  EXPECT_EQ(CompareStamps(first, stampOf()), TStampCheck::Bytes);

  std::ofstream(file, std::ios::binary) << bytes;
  std::filesystem::last_write_time(file, time + std::chrono::seconds(1));
  EXPECT_EQ(CompareStamps(first, stampOf()), TStampCheck::Time);

  std::ofstream(file, std::ios::binary) << bytes << "0 0 1 1\r\n";
  std::filesystem::last_write_time(file, time);
  EXPECT_EQ(CompareStamps(first, stampOf()), TStampCheck::Size);

  std::filesystem::remove(file);
  TFileStamp none;
  EXPECT_EQ(CompareStamps(first, none), TStampCheck::Gone);
}

}  // namespace
