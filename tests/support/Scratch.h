// A fresh folder under the temporary directory for one test, removed with
// everything in it when the object goes, even where a test took away the
// write bits of a file or folder inside it.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FileSystem.h"

namespace testsupport {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag = "test") {
    namespace fs = std::filesystem;
    std::random_device rd;
    for (;;) {
      const fs::path p = fs::temp_directory_path() / ("tq58-" + tag + "-" + std::to_string(rd()));
      if (fs::create_directory(p)) {
        path_ = p;
        break;
      }
    }
  }
  ~ScratchDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
      ec.clear();
    }
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // A name inside the folder, as the UTF-16 paths of the code take it.
  std::u16string File(const std::string& name) const { return platform::FromFsPath(path_ / name); }
  // The names in the folder, in no particular order.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
