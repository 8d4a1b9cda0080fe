#pragma once
#include <string>

#include "engine/test_state.h"
#include "platform/platform.h"

namespace cat {

enum class IntroText { Instructions, StrideCoach, HowToBuy };

// The configuration and values the introduction screen's load step sets, in
// its order: kind and number, free test, print buttons, separator, weights,
// screen width.
void startUp(TestState& s, Platform& p, int testkind, int testnumber);
// Empty when the built-in items belong to this section and test; otherwise what a
// build for it says before it ends ("This build has no questions for BAXT Verbal test 5").
std::string missingQuestionsMessage(int testkind, int testnumber);
// The text the introduction screen shows at start-up, by family.
std::string startupText(const TestState& s);
// The text of one of the three text buttons.
std::string introText(const TestState& s, IntroText which);
// Title of the introduction screen ("Math Section Test  5 : V. 8.0 10/01").
std::string titleCaption(const TestState& s);
// First line of the splash.
std::string splashTitle(const TestState& s);

}  // namespace cat
