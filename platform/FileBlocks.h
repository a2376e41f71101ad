// Reading a file a block of whole lines at a time, so that a large file is
// never held whole in memory: the transfer-file reader parses each block as
// it comes.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/TextFile.h"

namespace platform {

// Opens a file for reading as bytes; on failure returns not ok with why (a
// folder, a missing file, no permission).
TextLoadResult OpenForReading(const std::u16string& path, std::ifstream& in);

// Receives the encoding (known from the first block on) and a block.
using FileBlockFn = std::function<void(TextEncoding, std::string_view)>;

// fn receives pieces whose concatenation is ReadableBytes' result for the
// whole file, each but the last ending just after a line break and never
// between the CR and LF of one; a line longer than a block makes a longer
// block. UTF-16 files, rare, come as one piece. When reading fails midway
// the result is not ok and fn has seen the pieces before the failure.
TextLoadResult ForEachFileBlock(const std::u16string& path, const FileBlockFn& fn);

// The same for an open stream; `path` names it in messages.
TextLoadResult ForEachStreamBlock(std::istream& in, const std::u16string& path,
                                  const FileBlockFn& fn);

}  // namespace platform
