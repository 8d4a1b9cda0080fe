#pragma once
// The figures of the progress chart: the running ability score replayed from
// the answers, the tier bands behind it, the time spent per question against
// the Stride Coach allowance, and a summary line. Built only from the values
// the answer page shows, so a reviewed saved test gives the same chart as the
// section that was played.

#include <string>
#include <vector>

#include "engine/test_state.h"
#include "pacing/section_setup.h"

namespace cat {

// The ability score after a confirmed position; position 0 is the start value.
struct AbilityPoint {
    int position = 0;
    double ability = 0;
    bool right = false;  // the answer confirmed at the position
    bool operator==(const AbilityPoint&) const = default;
};

// The abilities from which the next question comes from one tier.
struct TierBand {
    int tier = 0;
    double from = 0, to = 0;  // clipped to the chart's ability range
    std::string label;
    bool operator==(const TierBand&) const = default;
};

enum class AnswerResult { Right, Wrong, Unanswered, NotReached };

struct PositionFigures {
    int position = 0;
    int item = 0;
    std::string yourLetter, rightLetter;
    AnswerResult result = AnswerResult::NotReached;
    bool confirmed = false;
    Maybe<double> abilityAfter;  // confirmed positions only
    Maybe<int> nextTier;         // the tier that ability chose for the next question
    Maybe<int> seconds;          // time spent; unset when never confirmed
    int allowance = 0;           // seconds the Stride Coach gives the position
    Maybe<int> ratioTenths;      // time relative to the allowance, as the answer page shows it
    bool overDouble = false;     // time ratio above 2: the answer page's blue
    bool answeredWrong = false;  // an answer given and wrong: the answer page's red
    bool operator==(const PositionFigures&) const = default;
};

struct ProgressChart {
    int questions = 0;
    std::vector<AbilityPoint> path;          // position 0 up to the last confirmed one
    std::vector<PositionFigures> positions;  // positions 1..questions
    std::vector<TierBand> bands;             // lowest tier first
    double abilityLow = 0, abilityHigh = 0;  // range of the ability axis
    int secondsHigh = 0, secondsStep = 0;    // top and tick step of the time axis
    Maybe<int> fellBehindAt;  // first question finished more than two questions behind the pace
    int sectionScore = 0, percentile = 0, right = 0, totalSeconds = 0;
    std::string summary;
    bool operator==(const ProgressChart&) const = default;
};

// Reads the test state as the answer page's load step leaves it (letters,
// counts, score index and percentile table computed).
ProgressChart buildProgressChart(const TestState& s);

// The Stride Coach level the section was played at, as far as the state tells:
// the one whose allowances its time ratios were measured against (a reviewed
// saved test runs under the introduction screen's level, not its own). Where
// levels share their allowances, Medium before High before Low.
Level levelPlayed(const TestState& s);

// The same figures as a table a screen reader can read: the headings, then one
// row of texts per position.
std::vector<std::string> figureHeadings();
std::vector<std::string> figureRow(const PositionFigures& f);

// What each panel shows, in words, for a screen reader.
std::string abilityDescription(const ProgressChart& c);
std::string timeDescription(const ProgressChart& c);

// Seconds spent on the question on screen when the section ended (a time-out or
// End Section), while the section's clock readings are at hand: a played or
// resumed section, a sitting reopened from the history. A saved test does not
// hold them.
Maybe<int> onScreenSeconds(const TestState& s);

// "2:05"; minutes may run past 59.
std::string minutesAndSeconds(int seconds);

}  // namespace cat
