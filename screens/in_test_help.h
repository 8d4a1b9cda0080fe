#pragma once
#include <string>

#include "engine/test_state.h"
#include "platform/platform.h"

namespace cat {
// Opening stops the clock and returns the help text of the exam family,
// composed with paragraph breaks of one empty line.
std::string openHelp(TestState& s, Platform& p);
// Closing restarts the clock without counting the time spent in the help.
void closeHelp(TestState& s, Platform& p);
}  // namespace cat
