#pragma once
#include <functional>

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
NextResult pressNextQuestion(TestState& s, Platform& p, const std::function<void()>& unarm = {});

// Tier offset for an ability score.
int tierOffsetFor(const TestState& s, double ability);

}  // namespace cat
