// Helpers for the writer's tests: the queued lines as UTF-8 texts (readable
// in failure messages), and a scratch folder removed after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "transfer/JwwGaibu.h"

namespace writertest {

inline std::string Utf8(std::u16string_view s) {
  std::string out;
  platform::Utf8Encode(s, out);
  return out;
}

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

class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("tq58-writer-") + info->test_suite_name() + "-" + info->name() +
                       "-" + std::to_string(std::random_device{}());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  std::u16string File(const std::string& name) const { return platform::FromFsPath(dir_ / name); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path dir_;
};

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary);
  f << bytes;
}

}  // namespace writertest
