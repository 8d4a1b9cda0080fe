#pragma once
#include "engine/test_state.h"

namespace cat {
// Fills qweight for the section kind: KOR, BAXT or the free BAXT test.
void fillPositionWeights(TestState& s);
}
