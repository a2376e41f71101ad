// Reading a transfer file from an open stream: what OpenTempFile does once
// the file is open, apart so that a stream failing midway can be given.
#pragma once

#include <iosfwd>
#include <string>

#include "transfer/JwwGaibu.h"

// Adds the stream's lines to the document, as OpenTempFile does; `fn` names
// the file in messages and gives its size. A read error midway returns false
// with IoError set and leaves the document as new, as if no file was read.
bool ReadTransfer(TJGdata& jg, std::istream& in, const std::u16string& fn);
