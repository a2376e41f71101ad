// A stream that serves its bytes and then fails as a disk would, for the
// rule on read errors midway through a file.
#pragma once

#include <istream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace testsupport {

class FailingStream : public std::istream {
 public:
  explicit FailingStream(std::string bytes) : std::istream(nullptr), buf_(std::move(bytes)) {
    rdbuf(&buf_);
  }

 private:
  class Buf : public std::streambuf {
   public:
    explicit Buf(std::string bytes) : bytes_(std::move(bytes)) {
      setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

   protected:
    int_type underflow() override { throw std::runtime_error("device gone"); }

   private:
    std::string bytes_;
  };
  Buf buf_;
};

}  // namespace testsupport
