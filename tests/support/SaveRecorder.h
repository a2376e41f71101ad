// Saves run on a folder in memory instead of the disk, their disk steps
// logged for CrashStates.h. While a SaveRecording lives, every save of the
// process goes there, in the order of the system it was given.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SaveOps.h"
#include "platform/TempName.h"
#include "platform/Utf8.h"
#include "support/CrashStates.h"

namespace crash {

struct Recording {
  Folder disk;  // as the save leaves it, before any cut
  std::vector<Step> log;
  // The first step of this kind fails, and changes nothing.
  std::optional<Step::Kind> failAt;
};

inline constexpr platform::SysError kFailure = 5;

class SaveRecorder final : public platform::SaveOps {
 public:
  explicit SaveRecorder(Recording& r) : r_(r) {}

  // The folder is left out: every save goes into the one folder.
  bool Prepare(std::u16string_view path, platform::WriteResult&) override {
    const auto cut = path.find_last_of(u"/\\");
    platform::Utf8Encode(cut == std::u16string_view::npos ? path : path.substr(cut + 1), target_);
    return true;
  }
  platform::SysError Create() override {
    if (Fails(Step::Create)) return kFailure;
    temp_ = std::string(platform::kTempPrefix) + "1-" + std::to_string(r_.disk.files.size());
    r_.disk.Put(temp_, {});
    file_ = r_.disk.names[temp_];
    Step s = Step::OnName(Step::Create, temp_);
    s.file = file_;
    r_.log.push_back(std::move(s));
    return 0;
  }
  platform::SysError Write(std::string_view bytes) override {
    if (Fails(Step::Write)) return kFailure;
    std::string& f = Bytes();
    if (f.size() < pos_ + bytes.size()) f.resize(pos_ + bytes.size());
    f.replace(pos_, bytes.size(), bytes);
    r_.log.push_back(Step::OnFile(Step::Write, file_, pos_, std::string(bytes)));
    pos_ += bytes.size();
    return 0;
  }
  platform::SysError Truncate(std::uint64_t size) override {
    if (Fails(Step::Truncate)) return kFailure;
    Bytes().resize(size);
    pos_ = size;
    r_.log.push_back(Step::OnFile(Step::Truncate, file_, size));
    return 0;
  }
  bool ReadAt(std::uint64_t offset, std::size_t n, char* out) const override {
    const std::string& f = r_.disk.files[static_cast<std::size_t>(file_)];
    if (offset + n > f.size()) return false;
    std::copy_n(f.data() + offset, n, out);
    return true;
  }
  platform::SysError KeepAttributes() override { return 0; }
  platform::SysError SyncFile() override {
    if (Fails(Step::SyncFile)) return kFailure;
    r_.log.push_back(Step::OnFile(Step::SyncFile, file_));
    return 0;
  }
  platform::SysError Close() override { return 0; }
  platform::SysError Rename(platform::RenameSync sync) override {
    if (Fails(Step::Rename)) return kFailure;
    ApplyAndLog(
        Step::OnName(Step::Rename, temp_, target_, sync == platform::RenameSync::WriteThrough));
    return 0;
  }
  platform::SysError SyncFolder() override {
    if (Fails(Step::SyncFolder)) return kFailure;
    r_.log.push_back(Step{Step::SyncFolder});
    return 0;
  }
  void RemoveNew() override {
    if (r_.disk.Find(temp_) != nullptr) ApplyAndLog(Step::OnName(Step::Remove, temp_));
  }
  void RemoveTarget() override {
    if (r_.disk.Find(target_) != nullptr) ApplyAndLog(Step::OnName(Step::Remove, target_));
  }
  std::string Why(platform::SysError) const override { return "a failure put in by the test"; }

 private:
  bool Fails(Step::Kind kind) {
    if (r_.failAt != kind) return false;
    r_.failAt.reset();
    return true;
  }
  std::string& Bytes() { return r_.disk.files[static_cast<std::size_t>(file_)]; }
  void ApplyAndLog(Step s) {
    detail::ApplyName(r_.disk.names, s);
    r_.log.push_back(std::move(s));
  }

  Recording& r_;
  std::string target_;
  std::string temp_;
  int file_ = -1;
  std::uint64_t pos_ = 0;
};

// Every save while this lives runs on r, in the order of system.
class SaveRecording {
 public:
  SaveRecording(Recording& r, platform::SaveSystem system)
      : override_([&r] { return std::make_unique<SaveRecorder>(r); }, system) {}

 private:
  platform::SaveOpsOverride override_;
};

}  // namespace crash
