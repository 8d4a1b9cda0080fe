#pragma once
#include <array>

#include "engine/test_state.h"

namespace cat {

enum class Level { High, Medium, Low };
inline constexpr Level kLevels[] = {Level::High, Level::Medium, Level::Low};

// The running ability score every section starts from.
inline constexpr double kStartAbility = 30;

using PaceSchedule = std::array<int, kMaxPosition + 1>;
// The Stride Coach schedule of a level, as the set-up loads it into `pacetime`.
PaceSchedule paceSchedule(int testkind, Level level);

// Sets size, time limit, title, the engine's start values and the pace
// schedule of the chosen level for the configured section kind.
void setUpSection(TestState& s, Level level);

}  // namespace cat
