/*
 * Checks `setUpSection` for five section kinds (0 to 4) and three levels: question count, time
 * limit, title, the pace schedule in `pacetime`, and the reset of ability and question counters.
 * It also checks that repeated set-ups leave only the last level's values. It checks that
 * `fillPositionWeights` followed by set-up gives the expected weight totals and single entries.
 * Each case starts from a fresh `TestState` with `testkind` set before any call.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/position_weights.h"
#include "pacing/section_setup.h"

namespace cat {
namespace {

struct SetupCase {
    int kind;
    Level level;
    int questions, limit;
    const char* title;
    int first, last;  // allowance of position 1 and last schedule entry
};

// Every schedule starts at 0 and rises strictly. It ends at the time limit plus one, for example
// 4499 + 1 = 4500 at position 37 of kind 0. `tieroffset` always equals the question count.
TEST(SectionSetup, ValuesPerKindAndLevel) {
    const SetupCase cases[] = {
        {0, Level::High, 37, 4499, "Quantitative", 155, 4500},
        {0, Level::Medium, 37, 4499, "Quantitative", 155, 4500},
        {0, Level::Low, 37, 4499, "Quantitative", 155, 4500},
        {1, Level::High, 41, 4499, "Verbal", 135, 4500},
        {1, Level::Medium, 41, 4499, "Verbal", 140, 4500},
        {1, Level::Low, 41, 4499, "Verbal", 140, 4500},
        {2, Level::High, 28, 2699, "KOR-Quantitative", 100, 2700},
        {2, Level::Medium, 28, 2699, "KOR-Math", 110, 2700},
        {2, Level::Low, 28, 2699, "KOR-Quantitative", 105, 2700},
        {3, Level::High, 30, 1799, "KOR-Verbal", 50, 1800},
        {3, Level::Medium, 30, 1799, "KOR-Verbal", 50, 1800},
        {3, Level::Low, 30, 1799, "KOR-Verbal", 45, 1800},
        {4, Level::High, 35, 3599, "KOR-Anlytical", 100, 3600},
        {4, Level::Medium, 35, 3599, "KOR-Analytical", 110, 3600},
        {4, Level::Low, 35, 3599, "KOR-Analytical", 115, 3600},
    };
    for (const auto& c : cases) {
        TestState s;
        s.testkind = c.kind;
        setUpSection(s, c.level);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(s.numquestions, c.questions);
        EXPECT_EQ(s.tieroffset, c.questions);
        EXPECT_EQ(s.timelimit, c.limit);
        EXPECT_EQ(s.sectiontitle, c.title);
        EXPECT_EQ(s.pacetime[0], 0);
        EXPECT_EQ(s.pacetime[1], c.first);
        EXPECT_EQ(s.pacetime[c.questions], c.last);
        EXPECT_EQ(s.pacetime[c.questions], s.timelimit + 1);
        for (int p = 1; p <= c.questions; ++p) EXPECT_GT(s.pacetime[p], s.pacetime[p - 1]) << p;
        EXPECT_EQ(s.ability, 30);
        EXPECT_EQ(s.curquest, 1);
        EXPECT_EQ(s.pacequest, 1);
    }
}

// Verbal Medium and Low share one schedule (position 1 at 140), while High starts at 135.
TEST(SectionSetup, VerbalMediumAndLowShareASchedule) {
    TestState medium, low, high;
    medium.testkind = low.testkind = high.testkind = 1;
    setUpSection(medium, Level::Medium);
    setUpSection(low, Level::Low);
    setUpSection(high, Level::High);
    EXPECT_EQ(medium.pacetime, low.pacetime);
    EXPECT_NE(medium.pacetime, high.pacetime);
}

// The first set-up on `thrice` is High and `ability` is then changed, yet the Low and Medium calls
// that follow must give the same schedule, title and ability 30 as a single Medium set-up.
TEST(SectionSetup, LastChoiceWins) {
    for (int kind = 0; kind <= 4; ++kind) {
        TestState once, thrice;
        once.testkind = thrice.testkind = kind;
        setUpSection(once, Level::Medium);
        setUpSection(thrice, Level::High);
        thrice.ability = 12;  // anything a set-up must put back
        setUpSection(thrice, Level::Low);
        setUpSection(thrice, Level::Medium);
        EXPECT_EQ(thrice.pacetime, once.pacetime) << kind;
        EXPECT_EQ(thrice.sectiontitle, once.sectiontitle);
        EXPECT_EQ(thrice.ability, 30);
    }
}

// `number` only decides `freetest`, which is set just for kind 0 with number 1.
TEST(PositionWeights, TotalsOfTheAppliedEntries) {
    struct Case {
        int kind, number;
        double total;
    };
    const Case cases[] = {{0, 5, 26.9}, {1, 5, 27.7}, {0, 1, 27.9}, {2, 5, 30.5}, {3, 5, 30.7}, {4, 5, 31.2}};
    for (const auto& c : cases) {
        TestState s;
        s.testkind = c.kind;
        s.freetest = c.kind == 0 && c.number == 1;
        fillPositionWeights(s);
        setUpSection(s, Level::Medium);
        // Sums `numquestions` weights starting at index 2. For kind 0 that is indices 2 to 38.
        const double total = std::accumulate(s.qweight.begin() + 2, s.qweight.begin() + s.numquestions + 2, 0.0);
        EXPECT_NEAR(total, c.total, 1e-9) << c.kind << "/" << c.number;
    }
}

// `baxt` keeps its default `testkind`, while `kor` uses kind 2. The expected weights are exact
// values read straight from `qweight` without a set-up.
TEST(PositionWeights, IrregularEntries) {
    TestState baxt, kor;
    kor.testkind = 2;
    fillPositionWeights(baxt);
    fillPositionWeights(kor);
    EXPECT_EQ(baxt.qweight[14], 0.5);
    EXPECT_EQ(baxt.qweight[13], 0.7);
    EXPECT_EQ(baxt.qweight[38], 0.5);
    EXPECT_EQ(baxt.qweight[39], 0.2);
    EXPECT_EQ(kor.qweight[18], 1.1);
    EXPECT_EQ(kor.qweight[25], 0.6);
    EXPECT_EQ(kor.qweight[29], 0.7);
    EXPECT_EQ(kor.qweight[30], 0.1);
    EXPECT_EQ(kor.qweight[37], 0.0);
}

}  // namespace
}  // namespace cat
