/*
 * Turns the test state into what the answer page shows: the row texts and colours for each
 * position, the column-help toggle and the get-more button. loadAnswerPage applies these rules in
 * a fixed order over positions 1..kMaxPosition and returns an AnswerPageLoad for the page to copy.
 * toggleColumnHelp and the explanation viewer both write helpshown and newline, so between presses
 * the state holds whether the help is up.
 */
#include "results/answer_page_rules.h"

#include "platform/number_text.h"
#include "results/scoring.h"
#include "engine/maker.h"
#include "screens/screen_texts.h"

namespace cat {

namespace {

constexpr unsigned kHelpShownColour = 0x0080FFFF;   // light yellow
constexpr unsigned kHelpHiddenColour = 0x000000FF;  // red

// Unset values show as nothing, not as 0.
template <class T> std::string shown(const Maybe<T>& v) {
    return v ? plainText(static_cast<double>(*v)) : std::string();
}

// Guards each index into qminutes, qsecs and timeratio against positions outside 1..kMaxPosition.
bool validPosition(int p) { return p >= 1 && p <= kMaxPosition; }

}  // namespace

int answerPageRows(int testkind) {
    switch (testkind) {
    case 1: return 41;
    case 2: return 28;
    case 3: return 30;
    case 4: return 35;
    default: return 37;
    }
}

bool rowFilled(const TestState& s, int p) {
    // Positions 1..37 are filled for every kind, even where answerPageRows shows fewer rows; only
    // kind 1 adds 38..41.
    return (p >= 1 && p <= 37) || (p >= 38 && p <= 41 && s.testkind == 1);
}

std::string timeBoxText(const TestState& s, int p) {
    if (!validPosition(p)) return {};
    // Seconds below 10 get a leading 0. For example, 2 minutes, 5 seconds and ratio 1.3 give "2:05
    // 1.3".
    return shown(s.qminutes[p]) + ":" + (num(s.qsecs[p]) < 10 ? "0" : "") + shown(s.qsecs[p]) +
           "   " + shown(s.timeratio[p]);
}

bool timeBoxBlue(const TestState& s, int p) {
    return validPosition(p) && num(s.timeratio[p]) > 2;
}

bool answerRed(const TestState& s, int p) {
    return validPosition(p) && positionExamined(s, p) && !positionRight(s, p);
}

HelpToggle toggleColumnHelp(TestState& s, bool fromLoad) {
    // helpshown holds the toggle's state: 1 means the help is up, so this press hides it, and any
    // other value shows it.
    if (s.helpshown == 1) {
        s.helpshown = 0;
        return {false, "How to use this page", kHelpHiddenColour, {}};
    }
    s.helpshown = 1;
    // The help text is expanded with the CR LF newline, so newline has to be set before expand
    // runs.
    s.newline = CRLF;
    const auto& help = screenText(fromLoad ? "pagehelp-load" : "pagehelp-button");
    return {true, "Clear Help", kHelpShownColour, help.expand(s.newline, s.linebreak)};
}

std::string getMoreCaption(const TestState& s) {
    if (s.testnumber != 1) return {};
    if (s.testkind == 2) return "Download more KOR tests and interpret your score";
    if (s.testkind == 0) return "Download more BAXT tests and interpret your score";
    return {};
}

std::string getMoreAddress(const TestState& s) {
    if (s.testnumber != 1) return {};
    if (s.testkind == 0) return std::string(maker::kSite) + "/baxt";
    if (s.testkind == 2) return std::string(maker::kSite) + "/kor";
    return {};
}

AnswerPageLoad loadAnswerPage(TestState& s, Platform& p) {
    AnswerPageLoad page;
    // The newline and linebreak are fixed before the help toggle and the scores compose their
    // texts.
    s.newline = CRLF;
    s.linebreak = CRLF;
    page.getMoreCaption = getMoreCaption(s);
    page.printButtons = s.showscore == 1;
    page.help = toggleColumnHelp(s, true);
    if (s.testnumber == 1)
        s.msgresult = p.messageBox("Press the green buttons to view each question's explanation",
                                   "Explanations", Icon::Information, Buttons::Ok);
    // The letters are derived before the rows copy riletter and yrletter.
    deriveLetters(s);
    page.narrow = s.screenwidth < 11000;

    const int rows = answerPageRows(s.testkind);
    for (int n = 1; n <= kMaxPosition; ++n) {
        AnswerRow& row = page.rows[n];
        row.shown = n <= rows;
        if (!rowFilled(s, n)) continue;
        row.right = s.riletter[n];
        row.answer = s.yrletter[n];
        row.time = timeBoxText(s, n);
        row.timeBlue = timeBoxBlue(s, n);
    }

    // The outcomes are read only after countRightAnswers has run.
    countRightAnswers(s);
    for (int n = 1; n <= kMaxPosition; ++n) page.rows[n].answerRed = answerRed(s, n);

    page.scoretext = verbalBreakdown(s);
    computeScore(s);
    page.results = resultsBoxText(s);
    return page;
}

}  // namespace cat
