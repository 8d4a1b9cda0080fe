#pragma once
// Results of a section: answer letters, right answers per position class,
// score index, section score, percentile and the result texts.

#include <string>

#include "engine/test_state.h"

namespace cat {

// Letters of the user's answers and of the right answers, positions 1..numquestions.
void deriveLetters(TestState& s);

// Item id served at position p; 0 for a position never reached or a value
// outside the bank (a saved file is taken as it is).
int servedItem(const TestState& s, int p);

// Whether position p counts as right (unset values take part as 0).
bool positionRight(const TestState& s, int p);
// Whether the answer page examines position p for the section kind.
bool positionExamined(const TestState& s, int p);

// The class of a position decides which counter a right answer moves. The
// same table for every kind; the breakdown's denominators are its sizes.
enum class PositionClass { Reasoning, Reading, Grammar };
PositionClass positionClass(int p);  // p 1..41
int positionClassSize(PositionClass c);

// Counts right answers per position class over the examined positions.
void countRightAnswers(TestState& s);
int totalRight(const TestState& s);

// Caption of the verbal breakdown label; empty (label stays hidden) unless the
// section is BAXT Verbal.
std::string verbalBreakdown(const TestState& s);

// Score index from ability, confirmed positions and right answers; fills the
// percentile table of the family.
void computeScore(TestState& s);
int sectionScore(const TestState& s);
// Text of the results box.
std::string resultsBoxText(const TestState& s);

}  // namespace cat
