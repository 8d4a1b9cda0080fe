/*
 * Runs sections through SectionDriver to check answer entry. It covers how right and wrong answers
 * move the ability and pick the next tier's item, and that thresholds compare the accumulated
 * unrounded double. It also checks per-question times, the two-press confirmation and its
 * refusals, and the end of the section after position 37.
 */
#include <gtest/gtest.h>

#include "platform/number_text.h"
#include "support/section_driver.h"

namespace cat {
namespace {

using testing::SectionDriver;

// One answer string, the ability after each answer, and the item served at each position, one more
// item than there are answers.
struct AbilityCase {
    const char* answers;  // R right, W wrong
    std::vector<double> abilities;
    std::vector<int> items;  // item ids shown at positions 1..n+1
};

TEST(AnswerEntry, AbilityMovesAndPicksTheTier) {
    // Every case starts on items 38, 39 and 40. The first two answers move the ability by 1.8 and
    // the third by 1.5. The fourth item shows the tier: 78 after three rights, 4 after three
    // wrongs, 41 after two rights and a wrong.
    const AbilityCase cases[] = {
        {"RRR", {31.8, 33.6, 35.1}, {38, 39, 40, 78}},
        {"WWW", {28.2, 26.4, 24.9}, {38, 39, 40, 4}},
        {"RRW", {31.8, 33.6, 32.1}, {38, 39, 40, 41}},
    };
    for (const auto& c : cases) {
        SectionDriver d;
        for (std::size_t i = 0; c.answers[i]; ++i) {
            d.tick();
            EXPECT_EQ(num(d.s.served[i + 1]), c.items[i]) << c.answers << " " << i;
            d.answerRight(c.answers[i] == 'R');
            // fifteenDigits rounds the double so decimal expectations such as 33.6 compare
            // exactly.
            EXPECT_EQ(fifteenDigits(d.s.ability), c.abilities[i]) << c.answers << " " << i;
        }
        d.tick();
        EXPECT_EQ(num(d.s.served[4]), c.items[3]) << c.answers;
    }
}

TEST(AnswerEntry, ThresholdsUseTheAccumulatedDouble) {
    // Both strings end just beside a threshold, so items 10 and 84 only follow when the unrounded
    // values checked below are used.
    const std::pair<const char*, int> cases[] = {{"WWRWWRWWR", 10}, {"RRRWWRRWR", 84}};
    for (const auto& [answers, item] : cases) {
        SectionDriver d;
        for (const char* a = answers; *a; ++a) d.answerRight(*a == 'R');
        d.tick();
        EXPECT_EQ(num(d.s.served[10]), item) << answers << " ability " << d.s.ability;
    }
    SectionDriver low;
    for (const char* a = "WWRWWRWWR"; *a; ++a) low.answerRight(*a == 'R');
    // Just under 25 as an exact double, which a rounded comparison would put on the threshold.
    EXPECT_EQ(low.s.ability, 24.999999999999996);
    SectionDriver high;
    for (const char* a = "RRRWWRRWR"; *a; ++a) high.answerRight(*a == 'R');
    EXPECT_EQ(high.s.ability, 34.20000000000001);
}

TEST(AnswerEntry, TimesAndRatioOfAConfirmation) {
    SectionDriver d(1000);
    d.tickAt(1200.5);  // 200 s on position 1, allowance 155
    d.answer(2);
    EXPECT_EQ(d.s.endtime[1], 200);
    EXPECT_EQ(d.s.qseconds[1], 200);
    // 200 seconds split into 3 minutes and 20 seconds.
    EXPECT_EQ(num(d.s.qminutes[1]), 3);
    EXPECT_EQ(num(d.s.qsecs[1]), 20);
    EXPECT_DOUBLE_EQ(num(d.s.timeratio[1]), 1.2);
    // A confirmation within the same whole second records 0 seconds and a ratio of 0.
    d.answer(3);  // the same whole second
    EXPECT_EQ(d.s.qseconds[2], 0);
    EXPECT_EQ(num(d.s.timeratio[2]), 0);
}

TEST(AnswerEntry, TwoPressesAndAChangeOfMind) {
    SectionDriver d;
    selectAnswer(d.s, 2);
    EXPECT_EQ(pressNextQuestion(d.s, d.p), NextResult::Armed);
    // A new selection resets nextpresses, so two more presses are needed.
    selectAnswer(d.s, 4);  // a click cancels the confirmation
    EXPECT_EQ(d.s.nextpresses, 0);
    EXPECT_EQ(pressNextQuestion(d.s, d.p), NextResult::Armed);
    EXPECT_EQ(pressNextQuestion(d.s, d.p), NextResult::Confirmed);
    EXPECT_EQ(num(d.s.youranswer[1]), 4);
    EXPECT_EQ(d.s.curquest, 2);
}

TEST(AnswerEntry, PressWithoutAnswerOrWithTheClockStoppedIsRefused) {
    SectionDriver d;
    EXPECT_EQ(pressNextQuestion(d.s, d.p), NextResult::Refused);
    EXPECT_EQ(d.p.beeps, 1);
    ASSERT_EQ(d.p.boxes.size(), 1u);
    EXPECT_EQ(d.p.boxes[0].text, "Please enter a choice before pressing 'next question'");
    EXPECT_EQ(d.p.boxes[0].title, "");
    selectAnswer(d.s, 1);
    EXPECT_EQ(pressNextQuestion(d.s, d.p), NextResult::Armed);
    // Help stops the clock. A press is then refused but stays armed, so the first press after
    // closing help confirms.
    openHelp(d.s, d.p);
    EXPECT_EQ(pressNextQuestion(d.s, d.p), NextResult::Refused);
    EXPECT_EQ(d.s.nextpresses, 1);  // the confirm state stays
    closeHelp(d.s, d.p);
    EXPECT_EQ(pressNextQuestion(d.s, d.p), NextResult::Confirmed);
}

TEST(AnswerEntry, TheLastConfirmationEndsTheSection) {
    SectionDriver d;
    NextResult last = NextResult::Confirmed;
    // Every third answer is wrong, and there are 37 confirmations in all.
    for (int p = 1; p <= 37; ++p) last = d.answerRight(p % 3 != 0);
    EXPECT_EQ(last, NextResult::Finished);
    EXPECT_EQ(d.s.running, 0);
    // curquest moves past the last position to 38, which is never served.
    EXPECT_EQ(d.s.curquest, 38);
    EXPECT_EQ(d.p.lastBoxText(), "You have finished all questions");
    EXPECT_EQ(d.p.boxes.back().title, "End of Test");
    for (int p = 1; p <= 37; ++p) EXPECT_TRUE(d.s.served[p].has_value()) << p;
    EXPECT_FALSE(d.s.served[38].has_value());
}

}  // namespace
}  // namespace cat
