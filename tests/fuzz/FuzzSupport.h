// Shared pieces of the fuzz targets: a scratch folder of this process, file
// helpers and a loud failure that libFuzzer records as a crash.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace fuzz {

// Prints why an invariant broke and aborts, so the input is saved.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// One folder per process (libFuzzer's -jobs and -fork run several). It goes
// under $TQ58_FUZZ_SCRATCH when set: run-fuzz.sh points that at a folder of
// its own and removes it at the end, since libFuzzer ends its processes
// without running exit handlers. Otherwise in memory where the system has
// such a folder: every save syncs the disk, which would otherwise take most
// of the time of a run.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::error_code probe;
    const char* given = std::getenv("TQ58_FUZZ_SCRATCH");
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        given != nullptr && *given != '\0'          ? std::filesystem::path(given)
        : std::filesystem::is_directory(shm, probe) ? shm
                                                    : std::filesystem::temp_directory_path();
    std::filesystem::path p = base / ("tq58-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return p;
  }();
  return dir;
}

inline std::u16string ScratchFile(const char* name) {
  return platform::FromFsPath(ScratchDir() / name);
}

inline void WriteBytes(const std::u16string& path, const uint8_t* data, size_t size) {
  std::ofstream out(platform::ToFsPath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Check(out.good(), "could not write the input file");
}

inline std::string ReadBytes(const std::u16string& path) {
  std::ifstream in(platform::ToFsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A small deterministic generator seeded from the input, so that a saved
// crash input replays the same choices.
class InputRng {
 public:
  InputRng(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    state_ = h | 1;
  }
  uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }

 private:
  uint64_t state_;
};

}  // namespace fuzz
