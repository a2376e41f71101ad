// Text read as bytes: the transfer-file reader splits and parses the bytes
// of a file and decodes only the parts that are text. In every form below the
// ASCII characters are their own bytes and no other character has a byte
// below 0x80, so blanks, quotes, digits and line breaks are found, and parts
// cut at them, without decoding.
#pragma once

#include <string>
#include <string_view>

#include "platform/TextFile.h"

namespace platform {

// The bytes to parse for a file of the given encoding: the byte-order mark
// dropped; text without a mark and UTF-8 text as they are; UTF-16 text
// re-coded as by EncodeUnits. `bytes` may be replaced; the result views it.
std::string_view ReadableBytes(std::string& bytes, TextEncoding enc);

// Appends the text of a part of ReadableBytes' result that starts and ends
// on a character boundary, exactly as decoding the whole file would give it.
void DecodeReadable(std::string_view part, TextEncoding enc, std::u16string& out);

// Each UTF-16 code unit as one to three bytes in the pattern of UTF-8, lone
// surrogates included, so that any UTF-16 text comes back unchanged.
void EncodeUnits(std::u16string_view text, std::string& out);

}  // namespace platform
