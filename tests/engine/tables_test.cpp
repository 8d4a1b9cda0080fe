/*
 * Checks hand-copied tables against the program: for each testkind and Level, setUpSection must
 * fill pacetime with the cumulative Stride Coach seconds shown here. For each testkind and
 * freetest pair, fillPositionWeights must fill qweight with the weights shown here. tierOffsetFor
 * must turn an ability into a tier times numquestions. Each test builds a fresh TestState, sets
 * only the fields the call reads, and compares every entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/answer_entry.h"
#include "engine/position_weights.h"
#include "pacing/section_setup.h"

namespace cat {
namespace {

// The tables written out once more by hand, entry by entry: a swap of two entries in
// the program's tables shows here.

struct Schedule {
    // Copied into TestState::testkind before setUpSection, which reads it to pick the table.
    int kind;
    // Passed to setUpSection; a kind whose levels share one vector must give the same entries at
    // every level.
    Level level;
    std::vector<int> entries;  // cumulative seconds of positions 1..numquestions
};

// 37 entries, so a section of kind 0 has 37 positions; the last, 4500, is the section total.
const std::vector<int> kQuantitative = {
    155,  305,  455,  605,  750,  895,  1040, 1185, 1330, 1475, 1615, 1755, 1895,
    2035, 2170, 2305, 2440, 2575, 2710, 2845, 2975, 3100, 3215, 3325, 3425, 3525,
    3620, 3715, 3805, 3890, 3975, 4060, 4140, 4220, 4300, 4380, 4500};
// 41 entries; it differs from kVerbalMediumLow entry by entry but ends at the same 4500.
const std::vector<int> kVerbalHigh = {
    135,  270,  400,  530,  660,  785,  910,  1025, 1140, 1255, 1370, 1485, 1595, 1705,
    1815, 1925, 2035, 2145, 2250, 2355, 2460, 2565, 2670, 2775, 2880, 2985, 3090, 3195,
    3300, 3405, 3505, 3605, 3705, 3805, 3905, 4005, 4100, 4190, 4280, 4370, 4500};
const std::vector<int> kVerbalMediumLow = {
    140,  280,  415,  550,  685,  820,  955,  1085, 1215, 1345, 1470, 1590, 1710, 1830,
    1950, 2065, 2180, 2295, 2410, 2525, 2640, 2750, 2855, 2955, 3050, 3145, 3240, 3335,
    3430, 3525, 3615, 3705, 3795, 3885, 3970, 4055, 4140, 4225, 4310, 4390, 4500};

// Every level of a kind ends on the same total: 4500 for kinds 0 and 1, 2700 for kind 2 (28
// entries), 1800 for kind 3 (30 entries) and 3600 for kind 4 (35 entries).
const Schedule kSchedules[] = {
    {0, Level::High, kQuantitative},
    {0, Level::Medium, kQuantitative},
    {0, Level::Low, kQuantitative},
    {1, Level::High, kVerbalHigh},
    {1, Level::Medium, kVerbalMediumLow},
    {1, Level::Low, kVerbalMediumLow},
    {2, Level::High, {100,  205,  310,  415,  520,  625,  730,  830,  930,  1030,
                      1130, 1230, 1325, 1420, 1515, 1610, 1705, 1800, 1890, 1980,
                      2070, 2160, 2250, 2340, 2430, 2520, 2610, 2700}},
    {2, Level::Medium, {110,  220,  330,  440,  550,  655,  760,  865,  970,  1075,
                        1180, 1285, 1385, 1485, 1585, 1685, 1785, 1870, 1955, 2040,
                        2125, 2210, 2295, 2380, 2460, 2540, 2620, 2700}},
    {2, Level::Low, {105,  210,  315,  420,  525,  630,  735,  840,  945,  1045,
                     1145, 1245, 1345, 1445, 1540, 1635, 1730, 1825, 1920, 2010,
                     2100, 2190, 2275, 2360, 2445, 2530, 2615, 2700}},
    {3, Level::High, {50,  100, 150, 200, 250,  305,  360,  415,  470,  525,
                      590, 660, 730, 795, 860,  925,  990,  1055, 1120, 1185,
                      1250, 1315, 1380, 1440, 1500, 1560, 1620, 1680, 1740, 1800}},
    {3, Level::Medium, {50,  100, 150, 200, 245,  290,  335,  380,  435,  490,
                        555, 625, 695, 765, 835,  905,  975,  1045, 1110, 1175,
                        1240, 1305, 1370, 1435, 1500, 1560, 1620, 1680, 1740, 1800}},
    {3, Level::Low, {45,  90,  135, 185, 235,  285,  335,  390,  445,  500,
                     560, 625, 695, 765, 835,  905,  975,  1045, 1110, 1175,
                     1240, 1305, 1370, 1435, 1500, 1560, 1620, 1680, 1740, 1800}},
    {4, Level::High, {100,  200,  305,  410,  520,  630,  740,  850,  955,  1060, 1165, 1270,
                      1375, 1480, 1585, 1690, 1795, 1900, 2005, 2110, 2215, 2320, 2425, 2525,
                      2625, 2725, 2825, 2925, 3025, 3125, 3220, 3315, 3410, 3505, 3600}},
    {4, Level::Medium, {110,  220,  330,  440,  550,  660,  770,  880,  990,  1095, 1200, 1305,
                        1410, 1515, 1620, 1725, 1830, 1935, 2040, 2145, 2245, 2345, 2445, 2545,
                        2645, 2745, 2840, 2935, 3030, 3125, 3220, 3315, 3410, 3505, 3600}},
    {4, Level::Low, {115,  230,  345,  460,  575,  690,  800,  910,  1020, 1130, 1235, 1340,
                     1445, 1550, 1655, 1760, 1865, 1965, 2065, 2165, 2265, 2365, 2460, 2555,
                     2650, 2745, 2840, 2935, 3030, 3125, 3220, 3315, 3410, 3505, 3600}},
};

// Walks all fifteen schedules, three levels for each of kinds 0 to 4.
TEST(Tables, EveryStrideCoachScheduleEntryByEntry) {
    for (const auto& schedule : kSchedules) {
        TestState s;
        s.testkind = schedule.kind;
        setUpSection(s, schedule.level);
        // Labels any failure below with its kind and the level's integer value, since one test
        // covers every schedule.
        SCOPED_TRACE("kind " + std::to_string(schedule.kind) + " level " +
                     std::to_string(static_cast<int>(schedule.level)));
        // ASSERT ends the whole test on a count mismatch, so the loop below never reads pacetime
        // past numquestions.
        ASSERT_EQ(static_cast<std::size_t>(s.numquestions), schedule.entries.size());
        // pacetime[0] must be 0, so position p's own allowance is pacetime[p] - pacetime[p-1]; for
        // kind 3 High, position 6 gets 305 - 250 = 55 seconds.
        EXPECT_EQ(s.pacetime[0], 0);
        for (std::size_t p = 1; p <= schedule.entries.size(); ++p)
            EXPECT_EQ(s.pacetime[p], schedule.entries[p - 1]) << "entry " << p;
    }
}

// Entries 2..42; entry 1 is never applied.
std::vector<double> weights(std::vector<double> first, double rest30to36, double rest37to38,
                            double rest39to42) {
    // 28 given entries plus 7 + 2 + 4 appended make 41, entries 2 through 42.
    for (int e = 30; e <= 36; ++e) first.push_back(rest30to36);
    for (int e = 37; e <= 38; ++e) first.push_back(rest37to38);
    for (int e = 39; e <= 42; ++e) first.push_back(rest39to42);
    return first;
}

TEST(Tables, EveryPositionWeightEntryByEntry) {
    // Entries 2 to 29 of each column, then the runs of 30..36, 37..38 and 39..42.
    const std::vector<double> kor = weights({1.8, 1.5, 1.5, 1.3, 1.3, 1.3, 1.3, 1.3, 1.1, 1.1,
                                             1.1, 1.1, 1.1, 1.1, 1.0, 1.0, 1.1, 1.0, 1.0, 1.0,
                                             1.0, 0.9, 0.9, 0.6, 0.8, 0.8, 0.8, 0.7},
                                            0.1, 0, 0);
    const std::vector<double> baxt = weights({1.8, 1.8, 1.5, 1.3, 1.3, 1.0, 1.0, 1.0, 0.7, 0.7,
                                              0.7, 0.7, 0.5, 0.7, 0.7, 0.7, 0.6, 0.6, 0.6, 0.5,
                                              0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
                                             0.5, 0.5, 0.2);
    const std::vector<double> free = weights({3.1, 3.0, 1.0, 1.0, 1.0, 1.0, 0.8, 0.8, 0.7, 0.7,
                                              0.7, 0.7, 0.5, 0.7, 0.7, 0.7, 0.6, 0.6, 0.6, 0.5,
                                              0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
                                             0.5, 0.5, 0.2);
    struct Column {
        int kind, freetest;
        // Binds to the named vectors above, which outlive the columns array.
        const std::vector<double>& entries;
    };
    // Kinds 2, 3 and 4 share kor, paid kinds 0 and 1 share baxt, and free is checked only with
    // kind 0 and freetest 1.
    const Column columns[] = {{2, 0, kor}, {3, 0, kor}, {4, 0, kor}, {0, 0, baxt}, {1, 0, baxt}, {0, 1, free}};
    for (const auto& c : columns) {
        TestState s;
        s.testkind = c.kind;
        s.freetest = c.freetest;
        fillPositionWeights(s);
        // 41 entries, so c.entries[e - 2] stays within 0..40 for e in 2..42.
        ASSERT_EQ(c.entries.size(), 41u);
        for (int e = 2; e <= 42; ++e)
            EXPECT_EQ(s.qweight[e], c.entries[e - 2]) << "kind " << c.kind << " free " << c.freetest << " entry " << e;
    }
}

// Free test: below 24 is tier 0, 24 to under 31 tier 1, 31 to under 40 tier 2, 40 up tier 3. Paid
// test: below 25 tier 0, 25 to under 34.2 tier 1, 34.2 up tier 2.
TEST(Tables, TierThresholdsOfTheFreeAndThePaidTests) {
    struct Case {
        int freetest;
        double ability;
        int tier;
    };
    const Case cases[] = {
        {1, 23.999, 0}, {1, 24, 1}, {1, 30.999, 1}, {1, 31, 2}, {1, 39.999, 2}, {1, 40, 3}, {1, 57.9, 3},
        {1, -1, 0},     {0, 24.999, 0}, {0, 25, 1}, {0, 34.199, 1}, {0, 34.2, 2}, {0, 56.9, 2},
    };
    for (const auto& c : cases) {
        TestState s;
        s.freetest = c.freetest;
        // With 37 questions a free ability of 31 must give offset 2 * 37 = 74.
        s.numquestions = 37;
        EXPECT_EQ(tierOffsetFor(s, c.ability), c.tier * 37) << "free " << c.freetest << " ability " << c.ability;
    }
}

}  // namespace
}  // namespace cat
