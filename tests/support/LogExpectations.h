#pragma once
// Every test fails on a warning or error log line it did not declare: a data or programmer error
// that a passing test walks past is a fault nobody sees. A listener installed for the whole test
// binary collects the lines each test writes; at the test's end any warning or error line that no
// declaration covers fails the test, and so does a declared line that never came.
//
// A test that installs its own LogCapture reads the lines it captures itself (captures nest, and
// the innermost one sees the lines), so those lines are its own business.

#include <string_view>

#include "platform/core/Log.h"

namespace hf::test {

/// The running test expects at least one line of this level containing `needle`; such lines do
/// not fail it, and the test fails if none came by its end.
void ExpectLogLine(LogLevel level, std::string_view needle);
/// As ExpectLogLine, for a line that may or may not come (a fixture shared by many tests).
void AllowLogLine(LogLevel level, std::string_view needle);

}  // namespace hf::test
