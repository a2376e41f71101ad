// The message of an OK that found the transfer file changed since it was
// read: nothing was written, and the widths chosen are kept for the next run.
#pragma once

#include <string>
#include <string_view>

#include "transfer/FileStamp.h"

std::u16string FileChangedText(std::u16string_view path, TStampCheck change);
