// The logic over a fake face in a scratch folder that plays the program's
// directory: the executable path tq58 inside it locates JWC_TEMP.TXT and
// tq58.dat.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeView.h"
#include "support/Env.h"
#include "transfer/WriterTestSupport.h"

// The traced run: one line of SXF line colour 1 with width 10.
inline const std::string kTracedInput = "lg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\n";
// What OK writes for it after row 1 was set to 25.
inline const std::string kTracedOutput =
    "hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw25\r\n0 0 100 0\r\n";

// A settings file with the given position and widths (rows not in `rows`
// get -1).
inline std::string DatBytes(int left, int top, const std::map<int, int>& rows = {}) {
  std::string out = "\xEF\xBB\xBF" + std::to_string(left) + "\r\n" + std::to_string(top) + "\r\n";
  for (int n = 1; n <= 256; ++n) {
    const auto it = rows.find(n);
    out += std::to_string(it == rows.end() ? -1 : it->second) + "\r\n";
  }
  return out;
}

class FormFixture : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_.Path() / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    return writertest::ReadBytes(dir_.Path() / name);
  }

  // The settings file as its lines; empty unless it starts with the UTF-8
  // mark and every line ends with CR LF.
  std::vector<std::string> DatLines() const {
    const std::string bytes = Read("tq58.dat");
    if (bytes.rfind("\xEF\xBB\xBF", 0) != 0) return {};
    std::vector<std::string> lines;
    std::size_t at = 3;
    while (at < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos) return {};
      lines.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  // Shows the window as a face does.
  TForm1& Show() {
    form_ = std::make_unique<TForm1>(view_, dir_.File("tq58"));
    view_.form = form_.get();
    form_->FormShow();
    // The preview reads the file on a thread of its own. A case that changes
    // the file after show does so once that read is over, as Windows keeps a
    // file that is open, and its folder, from going.
    if (TPreview* p = form_->Preview()) p->WaitBuilt();
    return *form_;
  }

  writertest::ScratchDir dir_;
  // The user's own settings folder, kept apart from the program's and from
  // the real one.
  writertest::ScratchDir home_;
  testsupport::ScopedUserSettings userSettings_{home_.Path().string()};
  TFakeView view_;
  std::unique_ptr<TForm1> form_;
};
