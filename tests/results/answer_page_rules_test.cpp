/*
 * Tests the answer-page rules that need no window: rows per test kind, the text and blue flag of a
 * row's time box, when an answer shows red, the column-help toggle, and the offer of more tests.
 * It also tests loadAnswerPage, which gathers all of these with the score into an AnswerPageLoad
 * and shows its message box through the platform. The states come from section, which serves and
 * answers positions in order.
 */
#include <gtest/gtest.h>

#include "results/answer_page_rules.h"
#include "engine/maker.h"
#include "support/scripted_platform.h"

namespace cat {
namespace {

// Packed colour values that toggleColumnHelp returns for the button while the help shows and while
// it is hidden.
constexpr unsigned kLightYellow = 0x0080FFFF;
constexpr unsigned kRed = 0x000000FF;

// A section of the kind in which positions 1..reached were served, every item
// with right answer C, every answer right unless changed.
TestState section(int testkind, int numquestions, int reached) {
    // Position p serves item p + numquestions, answered in 1:05 at ratio 0.9, which is the row
    // text later tests expect. curquest points one past the last position reached, and a
    // screenwidth of 19200 gives the wide layout.
    TestState s;
    s.testkind = testkind;
    s.numquestions = numquestions;
    s.screenwidth = 19200;
    for (int p = 1; p <= reached; ++p) {
        s.served[p] = p + numquestions;
        s.rightans[p + numquestions] = 3;
        s.youranswer[p] = 3;
        s.qminutes[p] = 1;
        s.qsecs[p] = 5;
        s.timeratio[p] = 9 * 0.1;
    }
    s.curquest = reached + 1;
    s.ability = 30;
    return s;
}

TEST(AnswerPage, RowsPerKind) {
    const int rows[] = {37, 41, 28, 30, 35};
    // A default TestState behaves as kind 0: rowFilled accepts 37 and refuses 38, and kind 1
    // accepts 41.
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(answerPageRows(kind), rows[kind]) << kind;
    TestState s;
    EXPECT_TRUE(rowFilled(s, 37));
    EXPECT_FALSE(rowFilled(s, 38));
    s.testkind = 1;
    EXPECT_TRUE(rowFilled(s, 41));
}

TEST(AnswerPage, TimeBoxText) {
    struct Case {
        Maybe<int> minutes, seconds;
        Maybe<double> ratio;
        const char* text;
    };
    // Seconds are padded to two digits, the ratio is shown with one decimal and a zero ratio as a
    // bare 0. With nothing recorded, the box still reads a colon, a zero and three spaces.
    const Case cases[] = {
        {2, 5, 13 * 0.1, "2:05   1.3"},
        {0, 45, 6 * 0.1, "0:45   0.6"},
        {0, 9, 2 * 0.1, "0:09   0.2"},
        {0, 10, 1 * 0.1, "0:10   0.1"},
        {1, 0, 0.0, "1:00   0"},
        {std::nullopt, std::nullopt, std::nullopt, ":0   "},  // never reached
    };
    for (const auto& c : cases) {
        TestState s;
        s.qminutes[4] = c.minutes;
        s.qsecs[4] = c.seconds;
        s.timeratio[4] = c.ratio;
        EXPECT_EQ(timeBoxText(s, 4), c.text);
    }
}

TEST(AnswerPage, TimeBoxBlueOnlyAboveTwice) {
    // The limit is strict: exactly 2.0 stays plain, 2.1 turns blue, and an unset ratio is never
    // blue.
    const std::pair<Maybe<double>, bool> cases[] = {
        {20 * 0.1, false}, {21 * 0.1, true}, {35 * 0.1, true}, {std::nullopt, false}};
    for (const auto& [ratio, blue] : cases) {
        TestState s;
        s.timeratio[6] = ratio;
        EXPECT_EQ(timeBoxBlue(s, 6), blue) << ratio.value_or(-1);
    }
}

TEST(AnswerPage, RedOnlyForWrongExaminedPositions) {
    // Red needs a wrong answer at a reached position within the kind's row count. Kind 2 has 28
    // rows, so position 30 stays plain, while position 40 is red for kind 1's 41 rows but not for
    // kind 0's 37.
    TestState s = section(0, 37, 20);
    s.youranswer[3] = 4;
    s.youranswer[20] = 1;  // selected but not confirmed when time ran out
    EXPECT_TRUE(answerRed(s, 3));
    EXPECT_TRUE(answerRed(s, 20));
    EXPECT_FALSE(answerRed(s, 4));
    EXPECT_FALSE(answerRed(s, 25));  // never reached

    TestState math = section(2, 28, 37);
    math.youranswer[30] = 1;  // beyond what kind 2 examines
    EXPECT_FALSE(answerRed(math, 30));

    TestState verbal = section(1, 41, 41);
    verbal.youranswer[40] = 1;
    EXPECT_TRUE(answerRed(verbal, 40));
    TestState quant = section(0, 37, 41);
    quant.youranswer[40] = 1;
    EXPECT_FALSE(answerRed(quant, 40));
}

TEST(AnswerPage, HelpToggleAlternatesAndWordsTheLastLineBySource) {
    TestState s;
    s.newline = CRLF2;
    s.linebreak = CRLF;

    // The first call, made at load, shows the help, sets newline from CRLF2 to CRLF and ends with
    // the plural wording. The third call shows it again from the button and ends with the singular
    // wording, so the two texts differ.
    const HelpToggle atLoad = toggleColumnHelp(s, true);
    EXPECT_TRUE(atLoad.shown);
    EXPECT_EQ(s.helpshown, 1);
    EXPECT_EQ(atLoad.caption, "Clear Help");
    EXPECT_EQ(atLoad.colour, kLightYellow);
    EXPECT_EQ(s.newline, CRLF);
    EXPECT_TRUE(atLoad.text.starts_with("PRESS 'CLEAR HELP' to close this display\r\n"));
    EXPECT_TRUE(atLoad.text.ends_with("\r\n\r\nCOLUMN Ex\r\n"
                                      "Press the gray button to see the question explanations."));
    EXPECT_NE(atLoad.text.find("\r\n\r\nCOLUMN Yr: your answer\r\n"), std::string::npos);
    EXPECT_NE(atLoad.text.find(std::string(maker::kSite) + "/baxt"), std::string::npos);
    // No brace character may remain anywhere in the help text.
    EXPECT_EQ(atLoad.text.find('{'), std::string::npos);

    const HelpToggle hidden = toggleColumnHelp(s, false);
    EXPECT_FALSE(hidden.shown);
    EXPECT_EQ(s.helpshown, 0);
    EXPECT_EQ(hidden.caption, "How to use this page");
    EXPECT_EQ(hidden.colour, kRed);
    EXPECT_EQ(hidden.text, "");

    const HelpToggle again = toggleColumnHelp(s, false);
    EXPECT_TRUE(again.shown);
    EXPECT_EQ(again.caption, "Clear Help");
    EXPECT_TRUE(again.text.ends_with("see the question explanation."));
    EXPECT_NE(again.text, atLoad.text);
}

TEST(AnswerPage, GetMoreOnlyForTheFreeTestsOfBothFamilies) {
    struct Case {
        int testkind, testnumber;
        const char* caption;
        const char* path;  // nullptr: no address
    };
    // Only test number 1 of kinds 0 and 2 offers more tests, each with its own address under
    // maker::kSite. Any other pair gets an empty caption and an empty address.
    const Case cases[] = {
        {0, 1, "Download more BAXT tests and interpret your score", "/baxt"},
        {2, 1, "Download more KOR tests and interpret your score", "/kor"},
        {0, 5, "", nullptr},
        {2, 2, "", nullptr},
        {1, 1, "", nullptr},
        {3, 1, "", nullptr},
    };
    for (const auto& c : cases) {
        TestState s;
        s.testkind = c.testkind;
        s.testnumber = c.testnumber;
        EXPECT_EQ(getMoreCaption(s), c.caption) << c.testkind << "/" << c.testnumber;
        EXPECT_EQ(getMoreAddress(s), c.path ? std::string(maker::kSite) + c.path : "");
    }
}

TEST(AnswerPage, LoadStepOfAFreeQuantitativeTestEndedByTime) {
    testing::ScriptedPlatform p;
    // Twenty positions are reached. Position 20 is answered A but has no time, as when time runs
    // out while it is on screen; position 3 is wrong and position 5 took over twice its time. A
    // screenwidth of 9600 makes the page narrow.
    TestState s = section(0, 37, 20);
    s.testnumber = 1;
    s.screenwidth = 9600;
    s.newline = CRLF2;
    s.youranswer[3] = 4;
    s.youranswer[20] = 1;
    s.qminutes[20].reset();  // on screen when time ran out: no time recorded
    s.qsecs[20].reset();
    s.timeratio[20].reset();
    s.timeratio[5] = 21 * 0.1;
    s.curquest = 20;

    const AnswerPageLoad page = loadAnswerPage(s, p);

    // Exactly one information box is shown, and msgresult ends as kOk.
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "Press the green buttons to view each question's explanation");
    EXPECT_EQ(p.boxes[0].title, "Explanations");
    EXPECT_EQ(p.boxes[0].icon, Icon::Information);
    EXPECT_EQ(s.msgresult, kOk);
    EXPECT_EQ(s.newline, CRLF);
    EXPECT_EQ(s.linebreak, CRLF);
    EXPECT_EQ(page.getMoreCaption, "Download more BAXT tests and interpret your score");
    EXPECT_TRUE(page.printButtons);
    EXPECT_TRUE(page.help.shown);
    EXPECT_TRUE(page.help.text.ends_with("explanations."));
    EXPECT_EQ(s.helpshown, 1);
    EXPECT_TRUE(page.narrow);

    EXPECT_TRUE(page.rows[37].shown);
    EXPECT_FALSE(page.rows[38].shown);
    const AnswerRow& wrong = page.rows[3];
    EXPECT_EQ(wrong.answer, "D");
    EXPECT_EQ(wrong.right, "C");
    EXPECT_TRUE(wrong.answerRed);
    EXPECT_EQ(page.rows[4].time, "1:05   0.9");
    EXPECT_FALSE(page.rows[4].answerRed);
    EXPECT_TRUE(page.rows[5].timeBlue);
    EXPECT_EQ(page.rows[20].answer, "A");
    EXPECT_TRUE(page.rows[20].answerRed);
    EXPECT_EQ(page.rows[20].time, ":0   ");
    // A position never reached has empty letters and the bare time text, and is never red.
    const AnswerRow& unreached = page.rows[25];
    EXPECT_EQ(unreached.answer + unreached.right, "");
    EXPECT_EQ(unreached.time, ":0   ");
    EXPECT_FALSE(unreached.answerRed);

    // 18 right, 19 confirmed positions at ability 30: 15 - 5 = 10.
    EXPECT_EQ(s.scorelevel, 10);
    EXPECT_EQ(page.results, "SECTION SCORE:  10\r\nPercentile:  3%\r\nOut of  37,  18 correct");
    EXPECT_EQ(page.scoretext, "");
}

TEST(AnswerPage, LoadStepRowsAndBreakdownByKind) {
    testing::ScriptedPlatform p;
    TestState math = section(2, 28, 28);
    // With showscore at 0 no message box appears, and this math page has no print buttons, no
    // narrow layout and no offer of more tests.
    math.showscore = 0;
    const AnswerPageLoad mathPage = loadAnswerPage(math, p);
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_FALSE(mathPage.printButtons);
    EXPECT_FALSE(mathPage.narrow);
    EXPECT_EQ(mathPage.getMoreCaption, "");
    EXPECT_TRUE(mathPage.rows[28].shown);
    EXPECT_FALSE(mathPage.rows[29].shown);
    EXPECT_EQ(mathPage.scoretext, "");

    TestState verbal = section(1, 41, 41);
    const AnswerPageLoad verbalPage = loadAnswerPage(verbal, p);
    EXPECT_TRUE(verbalPage.rows[41].shown);
    EXPECT_EQ(verbalPage.rows[41].answer, "C");
    EXPECT_EQ(verbalPage.rows[41].time, "1:05   0.9");
    // The verbal breakdown splits the 41 right answers into 13, 12 and 16, with the pairs joined
    // by a line feed followed by a carriage return.
    EXPECT_EQ(verbalPage.scoretext,
              "Reading Comp:  13 of 13\n\rGrammar:  12 of 12\n\rReasoning: 16 of 16");
}

}  // namespace
}  // namespace cat
