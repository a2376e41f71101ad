// tq58-batch's one line on stderr about a rewrite: what it changed (or
// would change), in the words of a script's log.
#pragma once

#include <string>
#include <string_view>

#include "transfer/RewritePreview.h"

// After a rewrite written to `written`; a dry run when it is empty.
std::string BatchSummaryLine(const TRewriteSummary& s, std::string_view written);
