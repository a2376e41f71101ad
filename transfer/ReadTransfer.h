// Reading a transfer file from an open stream: what OpenTempFile does once
// the file is open, apart so that a stream failing midway can be given.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "transfer/FileStamp.h"
#include "transfer/JwwGaibu.h"

// How much of each entity a reading keeps: all of it, or only what a count
// reads (kind, attributes, polyline), for a run that drops the records once
// counted and never writes them; most entities' numbers and texts are then
// not read at all.
enum class TEntityDetail { Full, Count };

// Adds the stream's lines to the document, as OpenTempFile does; `fn` names
// the file in messages and gives its size. A read error midway returns false
// with IoError set and leaves the document as new, as if no file was read.
// blockRead, when given, runs after each block of lines with false, when
// every record taken so far is complete, and once more with true after the
// last when the whole file was read: a run that counts or rewrites takes the
// records there and drops them, so that a large drawing is never held whole.
// While it runs the writer's working attributes are in force, the reader's
// kept apart (see TJwwLineReader::SetAside), and MojiCode is known.
bool ReadTransfer(TJGdata& jg, std::istream& in, const std::u16string& fn,
                  const std::function<void(bool)>& blockRead = {},
                  TEntityDetail detail = TEntityDetail::Full);

// OpenTempFile with blockRead as ReadTransfer takes it. stamp, when given,
// receives the file's size and time from before and after the reading
// (taken is false when they differ) and the hash of the bytes read.
bool ReadTransferFile(TJGdata& jg, const std::u16string& fn,
                      const std::function<void(bool)>& blockRead, TFileStamp* stamp = nullptr,
                      TEntityDetail detail = TEntityDetail::Full);
