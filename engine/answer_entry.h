#pragma once
#include <functional>
#include <span>

#include "engine/test_state.h"
#include "platform/platform.h"

namespace cat {

// Option click: records answer code 1..5 and cancels a pending confirmation.
void selectAnswer(TestState& s, int code);

enum class NextResult {
    Refused,    // no answer or clock stopped: beep and message, nothing changed
    Armed,      // first press: the button asks to confirm
    Confirmed,  // the answer is recorded and the next position begins
    Finished,   // the last position was confirmed; the section is over
};
// `unarm` runs at the moment a confirmation clears the screen's entry (options
// unselected, the button back to "Next Question"): before the end-of-section box.
// `ended` runs when the last confirmation has been recorded, the clock
// stopped, and the end-of-section box is about to open.
NextResult pressNextQuestion(TestState& s, Platform& p, const std::function<void()>& unarm = {},
                             const std::function<void()>& ended = {});

// The ability after confirming `position`: moved by the weight of the position
// entered next, up for a right answer and down for a wrong one.
double abilityAfter(const TestState& s, double ability, int position, bool right);
// Abilities from which the next tier starts, lowest first: three tiers, four in
// the free test.
std::span<const double> tierThresholds(const TestState& s);
// Tier (0, 1, 2, or 3 in the free test) and tier offset for an ability score.
int tierFor(const TestState& s, double ability);
int tierOffsetFor(const TestState& s, double ability);
// Time spent relative to the allowance, cut down to whole tenths, never below 0.
double timeRatio(int seconds, double allowance);

}  // namespace cat
