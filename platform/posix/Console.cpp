/*
 * Passes UTF-8 to a stream unconverted and reports success only once the flush succeeds too.
 */
#include "platform/Console.h"

namespace platform {

TextSink SinkOf(std::FILE*) { return TextSink::Bytes; }

bool WriteText(std::FILE* stream, std::string_view utf8) {
  return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size() &&
         std::fflush(stream) == 0;
}

}  // namespace platform
