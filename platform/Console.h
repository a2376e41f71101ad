// Text for the person at a console. Windows shows a console's text in the
// console's code page, so UTF-8 bytes written there turn into other
// characters: a console gets the text through the wide console API instead.
// A pipe or a file gets the UTF-8 bytes as they are, which is what scripts
// read; POSIX terminals take UTF-8 as it is.
#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

enum class TextSink { Bytes, Console };

// How text written to stream reaches the user.
TextSink SinkOf(std::FILE* stream);

// Writes UTF-8 text to stream and flushes it; false when that failed.
bool WriteText(std::FILE* stream, std::string_view utf8);

}  // namespace platform
