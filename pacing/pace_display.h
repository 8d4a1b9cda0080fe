#pragma once
#include <string>

#include "engine/test_state.h"

namespace cat {
// One step of the pace display: tenths of the current allowance, then at most
// one position forward.
void advancePace(TestState& s);
// " 5 . 3" for position 5, tenths 3.
std::string paceCaption(const TestState& s);
}  // namespace cat
