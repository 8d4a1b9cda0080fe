#include "results/progress_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/answer_page_rules.h"
#include "results/scoring.h"
#include "saved/saved_test.h"
#include "screens/startup.h"
#include "support/section_driver.h"

namespace cat {
namespace {

using testing::ScriptedPlatform;
using testing::SectionDriver;

// Plays a section on the real engine: at each position of `plan` the right (R)
// or a wrong (W) answer, after `seconds` (or `slowSeconds` at `slowAt`). The
// section then ends: finished when the plan covers every position, otherwise by
// End Section with the right (R), a wrong (W) or no (0) option selected.
struct Play {
    std::string plan;
    int seconds = 60;
    int slowAt = 0, slowSeconds = 0;
    char onScreen = 0;
    int onScreenSeconds = 0;  // looked at before the section ends
};

void play(SectionDriver& d, const Play& how) {
    for (std::size_t i = 0; i < how.plan.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        d.tickAt(d.p.now + static_cast<float>(p == how.slowAt ? how.slowSeconds : how.seconds));
        d.answerRight(how.plan[i] == 'R');
    }
    d.tickAt(d.p.now + static_cast<float>(how.onScreenSeconds));
    if (how.onScreen) {
        const int key = d.s.rightans[d.s.curquest + d.s.tieroffset];
        selectAnswer(d.s, how.onScreen == 'R' ? key : key % 5 + 1);
    }
    d.s.running = 0;
}

ProgressChart chartAfter(SectionDriver& d) {
    loadAnswerPage(d.s, d.p);
    return buildProgressChart(d.s);
}

struct PatternCase {
    const char* name;
    Play play;
    std::vector<double> pathStart;  // the first abilities of the path, from position 0
    double finalAbility;
    int right;
    Maybe<int> fellBehindAt;
};

class ChartFromPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ChartFromPattern, ReplaysTheEngine) {
    const PatternCase& c = GetParam();
    SectionDriver d;
    play(d, c.play);
    const ProgressChart chart = chartAfter(d);
    const int confirmed = static_cast<int>(c.play.plan.size());

    ASSERT_EQ(chart.path.size(), static_cast<std::size_t>(confirmed) + 1);
    EXPECT_EQ(chart.path.front().ability, 30);
    for (std::size_t i = 0; i < c.pathStart.size(); ++i)
        EXPECT_NEAR(chart.path[i].ability, c.pathStart[i], 1e-9) << "position " << i;
    // Replayed, not approximated: the very value the engine reached.
    EXPECT_EQ(chart.path.back().ability, d.s.ability);
    EXPECT_NEAR(chart.path.back().ability, c.finalAbility, 1e-9);
    for (int p = 1; p <= confirmed; ++p) {
        EXPECT_EQ(chart.path[p].right, c.play.plan[p - 1] == 'R') << p;
        EXPECT_EQ(chart.positions[p - 1].answeredWrong, c.play.plan[p - 1] == 'W') << p;
        EXPECT_TRUE(chart.positions[p - 1].seconds) << p;
    }
    ASSERT_EQ(chart.positions.size(), 37u);
    const char onScreen = c.play.onScreen;
    for (int p = confirmed + 1; p <= 37; ++p) {
        const PositionFigures& f = chart.positions[p - 1];
        EXPECT_FALSE(f.confirmed || f.abilityAfter || f.overDouble) << p;
        // The question on screen at the end has the time it was looked at.
        EXPECT_EQ(f.seconds, p == confirmed + 1 ? Maybe<int>(c.play.onScreenSeconds) : std::nullopt)
            << p;
        const AnswerResult expected = p > confirmed + 1 ? AnswerResult::NotReached
                                      : onScreen == 'R' ? AnswerResult::Right
                                      : onScreen == 'W' ? AnswerResult::Wrong
                                                        : AnswerResult::Unanswered;
        EXPECT_EQ(f.result, expected) << p;
        EXPECT_EQ(f.answeredWrong, expected == AnswerResult::Wrong) << p;
    }
    EXPECT_EQ(chart.right, c.right);
    EXPECT_EQ(chart.right, totalRight(d.s));
    EXPECT_EQ(chart.fellBehindAt, c.fellBehindAt);
    EXPECT_LE(chart.abilityLow, 25 - 3);
    EXPECT_GE(chart.abilityHigh, 34.2 + 3);
    EXPECT_LE(chart.abilityLow, d.s.ability);
    EXPECT_GE(chart.abilityHigh, d.s.ability);
}

const std::string kAllRight(37, 'R'), kAllWrong(37, 'W');

INSTANTIATE_TEST_SUITE_P(
    Patterns, ChartFromPattern,
    ::testing::Values(
        PatternCase{"ThreeRightThenEnded", {"RRR"}, {30, 31.8, 33.6, 35.1}, 35.1, 3, {}},
        PatternCase{"ThreeWrongThenEnded", {"WWW"}, {30, 28.2, 26.4, 24.9}, 24.9, 0, {}},
        PatternCase{"EndedAtTheFirstQuestion", {""}, {30}, 30, 0, {}},
        PatternCase{"EndedWithARightSelectionOnScreen",
                    {"RRW", 60, 0, 0, 'R'},
                    {30, 31.8, 33.6, 32.1},
                    32.1,
                    3,
                    {}},
        // Just below the tier boundary: the sum in double precision stays under 25.
        PatternCase{"SumJustBelowTheBoundary", {"WWRWWRWWR"}, {}, 24.999999999999996, 3, {}},
        PatternCase{"AllRight", {kAllRight, 100}, {30, 31.8, 33.6}, 56.9, 37, {}},
        PatternCase{"AllWrong", {kAllWrong, 100}, {30, 28.2, 26.4}, 3.1, 0, {}},
        // 200 s a question: question 6 ends at 1200 s, past the 1185 s by
        // which question 8 should be done.
        PatternCase{"SteadilySlow", {"RWRWRWRWRW", 200}, {}, 30.5, 5, 6},
        // One long question puts the candidate behind at once.
        PatternCase{"OneLongQuestion", {"RRRRR", 30, 4, 900}, {}, 37.7, 5, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressChart, TimesAllowancesAndTheAnswerPageColours) {
    // Position 1: 400 s of 155 (2.5, blue); position 2: 300 s of 150 (exactly
    // 2.0, not blue); position 3: 20 s, wrong.
    SectionDriver d;
    d.tickAt(d.p.now + 400);
    d.answerRight(true);
    d.tickAt(d.p.now + 300);
    d.answerRight(true);
    d.tickAt(d.p.now + 20);
    d.answerRight(false);
    d.s.running = 0;
    const ProgressChart chart = chartAfter(d);
    const auto& f = chart.positions;
    EXPECT_EQ(f[0].seconds, 400);
    EXPECT_EQ(f[0].allowance, 155);
    EXPECT_TRUE(f[0].overDouble);
    EXPECT_EQ(f[0].ratioTenths, 25);
    EXPECT_EQ(f[1].ratioTenths, 20);
    EXPECT_FALSE(f[1].overDouble);
    EXPECT_TRUE(f[2].answeredWrong);
    EXPECT_EQ(f[36].allowance, 120);  // the last question gets a longer allowance again
    for (int p = 1; p <= 37; ++p) {
        EXPECT_EQ(f[p - 1].overDouble, timeBoxBlue(d.s, p)) << p;
        EXPECT_EQ(f[p - 1].yourLetter, d.s.yrletter[p]) << p;
    }
    EXPECT_EQ(chart.totalSeconds, 720);
    EXPECT_EQ(chart.secondsHigh, 420);  // the first tick of 60 above the longest bar
    // Question 1 ended at 400 s, before the 455 s by which question 3 should be
    // done; question 2 ended at 700 s, past the 605 s of question 4.
    EXPECT_EQ(chart.fellBehindAt, 2);
    EXPECT_EQ(chart.summary, "Section score 1 · Percentile 1% · 2 of 37 right · Total time 12:00 · "
                             "Fell more than two questions behind the Stride Coach at question 2");
}

TEST(ProgressChart, SummaryOfAWholeSection) {
    SectionDriver d;
    play(d, {std::string(25, 'R') + std::string(12, 'W'), 100});
    const ProgressChart chart = chartAfter(d);
    EXPECT_EQ(chart.sectionScore, d.s.scorelevel);
    EXPECT_EQ(chart.percentile, d.s.percentile[d.s.scorelevel]);
    EXPECT_EQ(chart.summary, "Section score " + std::to_string(d.s.scorelevel) + " · Percentile " +
                                 std::to_string(chart.percentile) +
                                 "% · 25 of 37 right · Total time 61:40 · Never more than two "
                                 "questions behind the Stride Coach");
}

TEST(ProgressChart, TierBandsFollowTheAdaptiveRuleOfTheTest) {
    SectionDriver regular;
    const ProgressChart three = chartAfter(regular);
    ASSERT_EQ(three.bands.size(), 3u);
    EXPECT_EQ(three.bands[0].from, three.abilityLow);
    EXPECT_EQ(three.bands[0].to, 25);
    EXPECT_EQ(three.bands[1].to, 34.2);
    EXPECT_EQ(three.bands[2].to, three.abilityHigh);
    EXPECT_EQ(three.bands[0].label, "Tier 0 (easiest)");
    EXPECT_EQ(three.bands[1].label, "Tier 1");
    EXPECT_EQ(three.bands[2].label, "Tier 2 (hardest)");

    SectionDriver free(1000, 0, 1);
    const ProgressChart four = chartAfter(free);
    ASSERT_EQ(four.bands.size(), 4u);
    EXPECT_EQ(four.bands[1].from, 24);
    EXPECT_EQ(four.bands[2].from, 31);
    EXPECT_EQ(four.bands[3].from, 40);
    EXPECT_EQ(four.bands[3].label, "Tier 3 (hardest)");
}

TEST(ProgressChart, TableRowsHoldTheFigures) {
    SectionDriver d;
    play(d, {"WWRWWRWWR", 75, 0, 0, 'W'});
    const ProgressChart chart = chartAfter(d);
    ASSERT_EQ(figureHeadings().size(), figureRow(chart.positions[0]).size());
    // The ability shows as 25 but chose tier 0: the table says so.
    const auto ninth = figureRow(chart.positions[8]);
    EXPECT_EQ(ninth[0], "9");
    EXPECT_EQ(ninth[5], "25");
    EXPECT_EQ(ninth[6], "0");
    EXPECT_EQ(ninth[7], "1:15");
    const auto tenth = figureRow(chart.positions[9]);
    EXPECT_EQ(tenth[2], d.s.yrletter[10]);
    EXPECT_EQ(tenth[4], "Wrong");
    EXPECT_EQ(tenth[7], "0:00");  // on screen when the section ended
    EXPECT_EQ(figureRow(chart.positions[10])[4], "Not reached");
}

// A review runs under the introduction screen: start-up and the Medium set-up,
// then the saved file read back, then the answer page.
ProgressChart reviewed(const std::string& file, int testkind) {
    TestState s;
    ScriptedPlatform p;
    startUp(s, p, testkind, 5);
    setUpSection(s, Level::Medium);
    p.files.emplace_back(savedTestPath(s, p), file);
    EXPECT_TRUE(reviewPriorTest(s, p)) << p.lastBoxText();
    loadAnswerPage(s, p);
    return buildProgressChart(s);
}

// A saved test does not hold the time on the question left on screen: its
// review draws everything else the same and leaves that bar out.
void expectSameButTheTimeOnScreen(const ProgressChart& review, ProgressChart live, int onScreen,
                                  int onScreenSeconds) {
    if (onScreen < live.questions) {
        EXPECT_EQ(live.positions[onScreen].seconds, onScreenSeconds);
        EXPECT_EQ(review.positions[onScreen].seconds, std::nullopt);
        live.positions[onScreen].seconds.reset();
        live.totalSeconds -= onScreenSeconds;
        live.summary = review.summary;
    }
    EXPECT_EQ(review, live);
}

TEST(ProgressChart, ReviewedSavedTestGivesTheSameChart) {
    const std::vector<Play> plays = {{kAllRight, 100},
                                     {"RRWWRWRRRRWRWWRRRRW", 170, 5, 700, 'R', 40},
                                     {""},
                                     {"W", 12, 0, 0, 'W', 30}};
    for (const Play& how : plays) {
        SCOPED_TRACE(how.plan);
        SectionDriver d;
        play(d, how);
        const ProgressChart live = chartAfter(d);
        expectSameButTheTimeOnScreen(reviewed(formatSavedTest(d.s), 0), live,
                                     static_cast<int>(how.plan.size()), how.onScreenSeconds);
    }
}

TEST(ProgressChart, TheQuestionOnScreenAtTheEndHasItsTime) {
    // Twelve quick answers, then question 13 on screen until the time runs out,
    // or End Section after a long look at it.
    struct Case {
        const char* name;
        bool timeOut;
        int onScreenSeconds;
        const char* summaryEnd;
    };
    // The time limit is 4499 s: a tick at 4500 s ends the section at its limit.
    for (const Case& c : {Case{"time-out", true, 4499 - 12 * 60,
                               "Total time 74:59 · Fell more than two questions behind the Stride "
                               "Coach at question 13"},
                          Case{"End Section", false, 1500,
                               "Total time 37:00 · Fell more than two questions behind the Stride "
                               "Coach at question 13"},
                          Case{"End Section at once", false, 5,
                               "Total time 12:05 · Never more than two questions behind the Stride "
                               "Coach"}}) {
        SCOPED_TRACE(c.name);
        SectionDriver d;
        play(d, {"RRRRRRRRRRRR", 60});
        d.s.running = 1;
        const TickResult end =
            d.tickAt(d.p.now + static_cast<float>(c.onScreenSeconds + (c.timeOut ? 1 : 0)));
        EXPECT_EQ(end == TickResult::Expired, c.timeOut);
        d.s.running = 0;
        const ProgressChart chart = chartAfter(d);
        const PositionFigures& thirteenth = chart.positions[12];
        EXPECT_EQ(thirteenth.seconds, c.onScreenSeconds);
        EXPECT_EQ(thirteenth.result, AnswerResult::Unanswered);
        EXPECT_FALSE(thirteenth.confirmed);
        EXPECT_EQ(chart.positions[13].seconds, std::nullopt);
        EXPECT_EQ(chart.totalSeconds, 12 * 60 + c.onScreenSeconds);
        EXPECT_TRUE(chart.summary.ends_with(c.summaryEnd)) << chart.summary;
    }
}

TEST(ProgressChart, ReviewFindsTheLevelTheSectionWasPlayedAt) {
    // BAXT Verbal at High has allowances of its own; the review runs under
    // Medium and still draws High's allowances and the same fall-behind point.
    // 135 s is a ratio of 1.0 at High and 0.9 at Medium. This kind's bank is
    // empty, so every answer is wrong.
    SectionDriver d(1000, 1, 5);
    d.s.pacetime = paceSchedule(1, Level::High);
    play(d, {"WWWWWWWWWWWW", 135, 3, 500});
    const ProgressChart live = chartAfter(d);
    EXPECT_EQ(live.positions[0].allowance, 135);
    EXPECT_EQ(live.fellBehindAt, 3);
    expectSameButTheTimeOnScreen(reviewed(formatSavedTest(d.s), 1), live, 12, 0);
}

}  // namespace
}  // namespace cat
