/*
 * Reads a file's size and change time, hashes its bytes while a reader draws them, and names the
 * first difference between two such readings. THashingBuf sits between the reader and the real
 * buffer and hands TByteHash each block as it is fetched. The hash cuts its input into fixed
 * slices of its own, so the sizes of those blocks have no effect on the result.
 */
#include "transfer/FileStamp.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/FileSystem.h"

bool StampOf(std::u16string_view path, std::uint64_t& size, std::int64_t& time) {
  std::error_code ec;
  const std::filesystem::path p = platform::ToFsPath(path);
  const std::uintmax_t s = std::filesystem::file_size(p, ec);
  if (ec) return false;
  const auto t = std::filesystem::last_write_time(p, ec);
  if (ec) return false;
  // Written only after both queries succeed, so a failure leaves the caller's values as they were.
  size = s;
  time = static_cast<std::int64_t>(t.time_since_epoch().count());
  return true;
}

TStampCheck CompareStamps(const TFileStamp& was, const TFileStamp& now) {
  if (!now.taken) return TStampCheck::Gone;
  if (!was.taken || now.size != was.size) return TStampCheck::Size;
  if (now.time != was.time) return TStampCheck::Time;
  if (now.bytes != was.bytes || now.hash != was.hash) return TStampCheck::Bytes;
  return TStampCheck::Same;
}

// std::hash promises equal results only within one run of the program, so these values are for
// comparing, not for storing.
void TByteHash::Mix(std::string_view slice) {
  const std::uint64_t h = std::hash<std::string_view>{}(slice);
  state_ = (state_ ^ h) * 0x9E3779B97F4A7C15ull;
  state_ ^= state_ >> 29;
}

void TByteHash::Add(std::string_view bytes) {
  total_ += bytes.size();
  // Whole slices from the file's start, so that the cuts do not matter.
  if (!pending_.empty()) {
    const std::size_t take = std::min(kSlice - pending_.size(), bytes.size());
    pending_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (pending_.size() < kSlice) return;
    Mix(pending_);
    pending_.clear();
  }
  // With slices of 65536 bytes, 100000 bytes added to an empty hash mix one slice here and leave
  // 34464 pending.
  while (bytes.size() >= kSlice) {
    Mix(bytes.substr(0, kSlice));
    bytes.remove_prefix(kSlice);
  }
  pending_.assign(bytes);
}

std::uint64_t TByteHash::Value() const {
  TByteHash last = *this;
  // The tail is mixed into a copy, so more bytes can still be added afterwards.
  if (!last.pending_.empty()) last.Mix(last.pending_);
  return last.state_ ^ total_;
}

THashingBuf::int_type THashingBuf::underflow() {
  if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const std::streamsize n = from_->sgetn(one_, sizeof one_);
  if (n <= 0) return traits_type::eof();
  hash_.Add(std::string_view(one_, static_cast<std::size_t>(n)));
  setg(one_, one_, one_ + n);
  return traits_type::to_int_type(*gptr());
}

std::streamsize THashingBuf::xsgetn(char* s, std::streamsize n) {
  std::streamsize got = 0;
  // Bytes left over from underflow were hashed when fetched; only those read directly below still
  // need it.
  if (gptr() != nullptr && gptr() < egptr()) {
    got = std::min<std::streamsize>(n, egptr() - gptr());
    std::copy(gptr(), gptr() + got, s);
    gbump(static_cast<int>(got));
  }
  if (got < n) {
    const std::streamsize more = from_->sgetn(s + got, n - got);
    if (more > 0) {
      hash_.Add(std::string_view(s + got, static_cast<std::size_t>(more)));
      got += more;
    }
  }
  return got;
}

THashingBuf::pos_type THashingBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                           std::ios_base::openmode which) {
  // Bytes taken from the other buffer but not yet read are given back.
  if (dir == std::ios_base::cur && gptr() != nullptr) off -= egptr() - gptr();
  // An empty get area makes the next read fetch from the new position.
  setg(nullptr, nullptr, nullptr);
  return from_->pubseekoff(off, dir, which);
}

THashingBuf::pos_type THashingBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
  setg(nullptr, nullptr, nullptr);
  return from_->pubseekpos(pos, which);
}
