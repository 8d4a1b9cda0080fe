#pragma once
#include "engine/test_state.h"

namespace cat {

enum class Level { High, Medium, Low };

// Sets size, time limit, title, the engine's start values and the pace
// schedule of the chosen level for the configured section kind.
void setUpSection(TestState& s, Level level);

}  // namespace cat
