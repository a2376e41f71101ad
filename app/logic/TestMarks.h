// States an end-to-end test waits for instead of waiting for a time. Only
// under the test switch TQ58_TEST_MARKS=FILE: each mark is appended to FILE
// as one UTF-8 line, "what" or "what text"; without it a mark does nothing.
#pragma once

#include <string_view>

// The faces mark "ready" once the shown window takes keys; the logic marks
// "status" with each new text of the status line.
void TestMark(std::string_view what, std::u16string_view text = {});
