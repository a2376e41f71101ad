// What the fault tests share beyond running tq58-batch: folder listings and
// large transfer files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Batch.h"
#include "support/Files.h"
#include "support/Scratch.h"

namespace fault {

namespace fs = std::filesystem;
using testsupport::ChildOptions;
using testsupport::ReadAll;
using testsupport::RunBatch;
using testsupport::RunResult;
using testsupport::StartBatch;
using testsupport::Wait;
using testsupport::WriteAll;

// Names in a folder, sorted.
inline std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A transfer file of `entities` lines spread over the SXF line colours,
// with a width line so that widths are written back.
inline std::string TransferText(int entities) {
  std::string text = "hk0\r\nlg0\r\nly1\r\nlt1\r\nlw10\r\n";
  for (int i = 0; i < entities; ++i) {
    if (i % 7 == 0) text += "lc" + std::to_string(101 + (i / 7) % 256) + "\r\n";
    text += std::to_string(i) + " " + std::to_string(i % 500) + ".25 " + std::to_string(i + 3) +
            " -" + std::to_string(i % 333) + ".5\r\n";
  }
  return text;
}

}  // namespace fault
