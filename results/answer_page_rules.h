#pragma once
// The answer page's rules that are not drawing: rows, row texts, colours and
// the column help.

#include <array>
#include <string>

#include "engine/test_state.h"
#include "platform/platform.h"

namespace cat {

// Number of rows shown: the section length of the kind (37, 41, 28, 30, 35).
int answerPageRows(int testkind);
// Whether the row texts of position p are filled (1..37, and 38..41 for kind 1).
bool rowFilled(const TestState& s, int p);
// "2:05   1.3"; an unreached position gives ":0   ".
std::string timeBoxText(const TestState& s, int p);
// The time box turns blue above twice the allowance.
bool timeBoxBlue(const TestState& s, int p);
// The answer box turns red for a wrong examined position.
bool answerRed(const TestState& s, int p);

// Column help: the toggle. Returns the text to show when it shows the help
// (empty when it hides it). `fromLoad` picks the load step's wording.
struct HelpToggle {
    bool shown;            // help visible after the toggle
    std::string caption;   // "Clear Help" or "How to use this page"
    unsigned colour;       // BGR back colour of the button
    std::string text;      // the help text when shown
};
HelpToggle toggleColumnHelp(TestState& s, bool fromLoad);

// Caption of `getmore` for the configuration, or empty when it stays hidden.
std::string getMoreCaption(const TestState& s);
// Address the web-page button opens, or empty when it does nothing.
std::string getMoreAddress(const TestState& s);

// One row of the table as the load step leaves it.
struct AnswerRow {
    bool shown = false;  // positions 1..answerPageRows(testkind)
    std::string answer, right, time;  // ans, rans, sec (empty when not filled)
    bool answerRed = false;
    bool timeBlue = false;
};

// Everything the load step decides, for the page to copy onto its controls.
struct AnswerPageLoad {
    std::string getMoreCaption;  // empty: getmore stays hidden
    bool printButtons = false;   // Command4 and Command5 shown
    HelpToggle help;             // the toggle as run once by the load step
    bool narrow = false;         // expq and Text2 5000 wide with 10-point text
    std::array<AnswerRow, kMaxPosition + 1> rows;  // index = position
    std::string scoretext;       // empty: the verbal breakdown stays hidden
    std::string results;         // Text1
};

// The answer page's load step, in its order: separators, getmore, print
// buttons, column help, the explanations message of test 1 (before the page
// shows), letters, rows, outcomes, then the scores and the result texts.
AnswerPageLoad loadAnswerPage(TestState& s, Platform& p);

}  // namespace cat
