/*
 * Builds the pacing set-up of a test section from fixed tables. Each of five section kinds has a
 * question count, a time limit and, per level, a cumulative schedule and a title. paceSchedule
 * lays the chosen schedule over the quantitative one in a fixed-size array whose slot 0 is 0.
 * setUpSection copies that array, the kind's limits and title into TestState and resets the
 * engine's start values.
 */
#include "pacing/section_setup.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cat {
namespace {

using Schedule = std::vector<int>;

// Each schedule is ascending and has exactly one entry per question of its kind; entry i of a
// schedule lands in pacetime[i].
const Schedule kQuant = {155,  305,  455,  605,  750,  895,  1040, 1185, 1330, 1475,
                         1615, 1755, 1895, 2035, 2170, 2305, 2440, 2575, 2710, 2845,
                         2975, 3100, 3215, 3325, 3425, 3525, 3620, 3715, 3805, 3890,
                         3975, 4060, 4140, 4220, 4300, 4380, 4500};
const Schedule kVerbalHigh = {135,  270,  400,  530,  660,  785,  910,  1025, 1140, 1255, 1370,
                              1485, 1595, 1705, 1815, 1925, 2035, 2145, 2250, 2355, 2460, 2565,
                              2670, 2775, 2880, 2985, 3090, 3195, 3300, 3405, 3505, 3605, 3705,
                              3805, 3905, 4005, 4100, 4190, 4280, 4370, 4500};
const Schedule kVerbal = {140,  280,  415,  550,  685,  820,  955,  1085, 1215, 1345, 1470,
                          1590, 1710, 1830, 1950, 2065, 2180, 2295, 2410, 2525, 2640, 2750,
                          2855, 2955, 3050, 3145, 3240, 3335, 3430, 3525, 3615, 3705, 3795,
                          3885, 3970, 4055, 4140, 4225, 4310, 4390, 4500};
const Schedule kKorMathHigh = {100,  205,  310,  415,  520,  625,  730,  830,  930,  1030,
                               1130, 1230, 1325, 1420, 1515, 1610, 1705, 1800, 1890, 1980,
                               2070, 2160, 2250, 2340, 2430, 2520, 2610, 2700};
const Schedule kKorMathMedium = {110,  220,  330,  440,  550,  655,  760,  865,  970,  1075,
                                 1180, 1285, 1385, 1485, 1585, 1685, 1785, 1870, 1955, 2040,
                                 2125, 2210, 2295, 2380, 2460, 2540, 2620, 2700};
const Schedule kKorMathLow = {105,  210,  315,  420,  525,  630,  735,  840,  945,  1045,
                              1145, 1245, 1345, 1445, 1540, 1635, 1730, 1825, 1920, 2010,
                              2100, 2190, 2275, 2360, 2445, 2530, 2615, 2700};
const Schedule kKorVerbalHigh = {50,   100,  150,  200,  250,  305,  360,  415,  470,  525,
                                 590,  660,  730,  795,  860,  925,  990,  1055, 1120, 1185,
                                 1250, 1315, 1380, 1440, 1500, 1560, 1620, 1680, 1740, 1800};
const Schedule kKorVerbalMedium = {50,   100,  150,  200,  245,  290,  335,  380,  435,  490,
                                   555,  625,  695,  765,  835,  905,  975,  1045, 1110, 1175,
                                   1240, 1305, 1370, 1435, 1500, 1560, 1620, 1680, 1740, 1800};
const Schedule kKorVerbalLow = {45,   90,   135,  185,  235,  285,  335,  390,  445,  500,
                                560,  625,  695,  765,  835,  905,  975,  1045, 1110, 1175,
                                1240, 1305, 1370, 1435, 1500, 1560, 1620, 1680, 1740, 1800};
const Schedule kKorAnalyticalHigh = {
    100,  200,  305,  410,  520,  630,  740,  850,  955,  1060, 1165, 1270,
    1375, 1480, 1585, 1690, 1795, 1900, 2005, 2110, 2215, 2320, 2425, 2525,
    2625, 2725, 2825, 2925, 3025, 3125, 3220, 3315, 3410, 3505, 3600};
const Schedule kKorAnalyticalMedium = {
    110,  220,  330,  440,  550,  660,  770,  880,  990,  1095, 1200, 1305,
    1410, 1515, 1620, 1725, 1830, 1935, 2040, 2145, 2245, 2345, 2445, 2545,
    2645, 2745, 2840, 2935, 3030, 3125, 3220, 3315, 3410, 3505, 3600};
const Schedule kKorAnalyticalLow = {
    115,  230,  345,  460,  575,  690,  800,  910,  1020, 1130, 1235, 1340,
    1445, 1550, 1655, 1760, 1865, 1965, 2065, 2165, 2265, 2365, 2460, 2555,
    2650, 2745, 2840, 2935, 3030, 3125, 3220, 3315, 3410, 3505, 3600};

// Slot 0 is set to 0 before the first scheduled position. The copy writes only schedule.size()
// slots starting at slot 1, so a schedule must be no longer than kMaxPosition to fit the array.
void loadSchedule(PaceSchedule& pacetime, const Schedule& schedule) {
    pacetime[0] = 0;
    std::copy(schedule.begin(), schedule.end(), pacetime.begin() + 1);
}

// What the section kinds differ in: size, time limit, and per level (High,
// Medium, Low) the schedule and the section title.
struct SectionKind {
    int questions, timelimit;
    // Indexed by the Level value (High 0, Medium 1, Low 2). Entries may point to the same
    // schedule, as the quantitative kind does for all three levels.
    std::array<const Schedule*, 3> schedules;
    std::array<const char*, 3> titles;
};

// Indexed by testkind 0 to 4. In every row the time limit is one below the last entry of each of
// its schedules, and each schedule's length equals the row's question count.
const SectionKind kKinds[] = {
    {37, 4499, {&kQuant, &kQuant, &kQuant}, {"Quantitative", "Quantitative", "Quantitative"}},
    {41, 4499, {&kVerbalHigh, &kVerbal, &kVerbal}, {"Verbal", "Verbal", "Verbal"}},
    {28, 2699, {&kKorMathHigh, &kKorMathMedium, &kKorMathLow},
     {"KOR-Quantitative", "KOR-Math", "KOR-Quantitative"}},
    {30, 1799, {&kKorVerbalHigh, &kKorVerbalMedium, &kKorVerbalLow},
     {"KOR-Verbal", "KOR-Verbal", "KOR-Verbal"}},
    {35, 3599, {&kKorAnalyticalHigh, &kKorAnalyticalMedium, &kKorAnalyticalLow},
     {"KOR-Anlytical", "KOR-Analytical", "KOR-Analytical"}},
};

// Any testkind outside 0..4 falls back to row 0, so testkind 7 or -1 gets the quantitative size,
// limit and schedules.
const SectionKind& sectionKind(int testkind) {
    return kKinds[testkind >= 0 && testkind <= 4 ? testkind : 0];
}

}  // namespace

PaceSchedule paceSchedule(int testkind, Level level) {
    // The quantitative schedule goes in first: entries above a shorter
    // section's length keep its values.
    PaceSchedule pacetime{};
    loadSchedule(pacetime, kQuant);
    // Example for KOR-Verbal at High: slots 1 to 30 come from kKorVerbalHigh, and slots 31 to 37
    // keep kQuant's values. Any slot past 37 stays 0 from the value-initialisation above.
    loadSchedule(pacetime, *sectionKind(testkind).schedules[static_cast<std::size_t>(level)]);
    return pacetime;
}

void setUpSection(TestState& s, Level level) {
    // The same fallback applies here, so an unknown testkind gets quantitative size and limits
    // while s.testkind itself is left unchanged.
    const SectionKind& kind = sectionKind(s.testkind);
    const auto l = static_cast<std::size_t>(level);
    s.pacetime = paceSchedule(s.testkind, level);
    s.timelimit = kind.timelimit;
    s.numquestions = kind.questions;
    // tieroffset starts out equal to the kind's question count.
    s.tieroffset = kind.questions;
    // The title can differ by level: the KOR math kind uses one title for Medium and another for
    // High and Low.
    s.sectiontitle = kind.titles[l];
    s.pacequest = 1;
    // Every call restarts the running ability from kStartAbility and both question counters from
    // 1, so calling it again starts the section over.
    s.ability = kStartAbility;
    s.curquest = 1;
}

}  // namespace cat
