// What tells the bytes of a file that was read: its size, the time of its
// last change and a hash of the bytes themselves. A run that reads the
// transfer file again to rewrite it checks that it is still the file the
// user saw, so that widths chosen for one drawing never go into another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

struct TFileStamp {
  std::uint64_t size = 0;
  std::int64_t time = 0;  // last change, in the file system's own ticks
  std::uint64_t hash = 0;
  std::uint64_t bytes = 0;  // how many bytes the hash took
  bool taken = false;       // size and time were known before and after the reading
};

// How a file now differs from a stamp: the first difference found, in
// this order.
enum class TStampCheck { Same, Gone, Size, Time, Bytes };

// The size and time of the file at path now; false when they cannot be had.
bool StampOf(std::u16string_view path, std::uint64_t& size, std::int64_t& time);

// now (a second reading) against was (the first).
TStampCheck CompareStamps(const TFileStamp& was, const TFileStamp& now);

// A hash of bytes given in pieces, the same however they are cut.
class TByteHash {
 public:
  void Add(std::string_view bytes);
  std::uint64_t Value() const;
  std::uint64_t Bytes() const { return total_; }

 private:
  void Mix(std::string_view slice);
  static constexpr std::size_t kSlice = std::size_t{1} << 16;
  std::string pending_;
  std::uint64_t state_ = 0;
  std::uint64_t total_ = 0;
};

// A stream buffer that passes another's bytes on, hashing them as they are
// read through it.
class THashingBuf : public std::streambuf {
 public:
  explicit THashingBuf(std::streambuf* from) : from_(from) {}
  const TByteHash& Hash() const { return hash_; }

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* s, std::streamsize n) override;
  pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

 private:
  std::streambuf* from_;
  TByteHash hash_;
  char one_[4096];
};
