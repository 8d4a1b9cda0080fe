/*
 * Builds the progress chart's figures from a test state, and the screen-reader texts and table
 * rows drawn from a built chart. buildProgressChart first fixes the confirmed count and the pace
 * schedule actually used. It then fills one row per position, writes each replayed ability back
 * onto its row, and sizes both axes from the gathered values. The schedule is inferred by checking
 * the saved time ratios against each level's allowances, because a saved test does not hold its
 * own. Answers and times are read only through the scoring helpers and the state's arrays.
 */
#include "results/progress_chart.h"

#include <algorithm>
#include <cmath>

#include "engine/answer_entry.h"
#include "pacing/section_setup.h"
#include "platform/number_text.h"
#include "results/answer_page_rules.h"
#include "results/scoring.h"

namespace cat {

namespace {

constexpr double kAbilityMargin = 3;  // room above and below the path and the bands
constexpr double kAbilityStep = 5;    // the ability axis runs between multiples of this
// A saved file may hold any whole number of minutes; capped, times and their
// sum stay in range.
constexpr long long kMaxSeconds = 10'000'000;

// Unset only when both parts are unset. The total is computed in long long and clamped to
// 0..kMaxSeconds before narrowing to int.
Maybe<int> secondsAt(const TestState& s, int p) {
    if (!s.qminutes[p] && !s.qsecs[p]) return {};
    const long long seconds = 60LL * num(s.qminutes[p]) + num(s.qsecs[p]);
    return static_cast<int>(std::clamp(seconds, 0LL, kMaxSeconds));
}

// True when every confirmed position that has a saved ratio, a time and a positive allowance gives
// the same ratio, to one decimal, when recomputed against this schedule. Positions lacking any of
// these are skipped, so a state with none agrees with every schedule.
bool agreesWithRatios(const TestState& s, const PaceSchedule& schedule, int confirmed) {
    for (int p = 1; p <= confirmed; ++p) {
        const Maybe<int> seconds = secondsAt(s, p);
        const int allowance = schedule[p] - schedule[p - 1];
        // A saved file may claim more questions than the schedule has.
        if (!s.timeratio[p] || !seconds || allowance <= 0) continue;
        const double recomputed = timeRatio(*seconds, allowance);
        // Compared in rounded tenths, the precision the answer page shows: 1.24 and 1.16 both give
        // 12 and agree.
        if (std::llround(recomputed * 10) != std::llround(*s.timeratio[p] * 10)) return false;
    }
    return true;
}

// The schedule the section was played with. A saved test does not hold it, and
// a review runs under the introduction screen's default level; the saved
// ratios tell which level's allowances they were measured against.
PaceSchedule scheduleUsed(const TestState& s, int confirmed) {
    // The schedule stored in the state wins when it agrees. Otherwise each level in kLevels is
    // tried in order, and the stored one is kept if none agrees.
    if (agreesWithRatios(s, s.pacetime, confirmed)) return s.pacetime;
    for (const Level level : kLevels) {
        const PaceSchedule schedule = paceSchedule(s.testkind, level);
        if (agreesWithRatios(s, schedule, confirmed)) return schedule;
    }
    return s.pacetime;
}

AnswerResult resultAt(const TestState& s, int p) {
    // Positions past the current question were never shown. The current one is unanswered only
    // when its answer lies outside 1..5; every earlier position, and an answered current one, is
    // right or wrong by answerRed.
    if (p > s.curquest) return AnswerResult::NotReached;
    const int answer = num(s.youranswer[p]);
    if (p == s.curquest && (answer < 1 || answer > 5)) return AnswerResult::Unanswered;
    return answerRed(s, p) ? AnswerResult::Wrong : AnswerResult::Right;
}

PositionFigures figuresAt(const TestState& s, const PaceSchedule& schedule, int p, int confirmed) {
    PositionFigures f;
    f.position = p;
    f.item = servedItem(s, p);
    f.yourLetter = s.yrletter[p];
    f.rightLetter = s.riletter[p];
    f.result = resultAt(s, p);
    f.confirmed = p <= confirmed;
    // A confirmed position takes its recorded time, the question on screen at the end takes the
    // live reading from onScreenSeconds, and later positions get no time.
    f.seconds = f.confirmed ? secondsAt(s, p) : p == s.curquest ? onScreenSeconds(s) : Maybe<int>();
    f.allowance = schedule[p] - schedule[p - 1];
    // In tenths: a ratio read back from a saved file is the text the answer page showed.
    if (s.timeratio[p]) f.ratioTenths = static_cast<int>(std::llround(*s.timeratio[p] * 10));
    f.overDouble = timeBoxBlue(s, p);
    f.answeredWrong = f.result == AnswerResult::Wrong;
    return f;
}

std::vector<AbilityPoint> replayAbility(const TestState& s, int confirmed) {
    // The path starts with position 0 at kStartAbility, so it is never empty; front(), back() and
    // minmax_element on it rely on that.
    std::vector<AbilityPoint> path{{0, kStartAbility, false}};
    double ability = kStartAbility;
    for (int p = 1; p <= confirmed; ++p) {
        const bool right = positionRight(s, p);
        // Each step feeds the previous ability into abilityAfter, so the replay must run in
        // position order.
        ability = abilityAfter(s, ability, p, right);
        path.push_back({p, ability, right});
    }
    return path;
}

// One band per tier from 0 to thresholds.size(). Tier t spans thresholds[t - 1] to thresholds[t],
// the lowest band starts at low and the highest ends at high. With thresholds {10, 20} there are
// three bands: low to 10, 10 to 20, and 20 to high.
std::vector<TierBand> tierBands(const TestState& s, double low, double high) {
    const auto thresholds = tierThresholds(s);
    const int top = static_cast<int>(thresholds.size());
    std::vector<TierBand> bands;
    for (int tier = 0; tier <= top; ++tier) {
        std::string label = "Tier " + std::to_string(tier);
        if (tier == 0) label += " (easiest)";
        if (tier == top) label += " (hardest)";
        bands.push_back({tier, tier == 0 ? low : thresholds[tier - 1],
                         tier == top ? high : thresholds[tier], label});
    }
    return bands;
}

// The first question finished (or left on screen at the end) after the Stride
// Coach schedule had passed the question two further on: the candidate was then
// more than two questions behind the pace.
Maybe<int> fellBehind(const std::vector<PositionFigures>& positions, const PaceSchedule& schedule,
                      int timed) {
    int elapsed = 0;
    // Stops two short of the last position so that p + 2 never passes it; positions[p - 1] holds
    // position p.
    const int last = std::min(timed, static_cast<int>(positions.size()) - 2);
    for (int p = 1; p <= last; ++p) {
        elapsed += num(positions[p - 1].seconds);
        // elapsed is the running total through question p. Passing the schedule's cumulative
        // allowance at p + 2 means being more than two questions behind.
        if (elapsed > schedule[p + 2]) return p;
    }
    return {};
}

// Whole minutes or hours between the ticks of the time axis, at most eight ticks.
int secondsStep(int longest) {
    // Takes the smallest step that fits fewer than eight whole times into longest: 1000 gives 300,
    // since 1000 / 120 is 8 but 1000 / 300 is 3. Past the list come whole hours: 100000 gives
    // (100000 / 8 / 3600 + 1) * 3600 = 4 * 3600 = 14400.
    for (const int step : {60, 120, 300, 600, 1200, 1800, 3600})
        if (longest / step < 8) return step;
    return (longest / 8 / 3600 + 1) * 3600;
}

std::string summaryLine(const ProgressChart& c) {
    std::string line = "Section score " + plainText(c.sectionScore) + " · Percentile " +
                       plainText(c.percentile) + "% · " + plainText(c.right) + " of " +
                       plainText(c.questions) + " right · Total time " +
                       minutesAndSeconds(c.totalSeconds) + " · ";
    if (c.fellBehindAt)
        return line + "Fell more than two questions behind the Stride Coach at question " +
               plainText(*c.fellBehindAt);
    return line + "Never more than two questions behind the Stride Coach";
}

const char* resultText(AnswerResult r) {
    switch (r) {
    case AnswerResult::Right: return "Right";
    case AnswerResult::Wrong: return "Wrong";
    case AnswerResult::Unanswered: return "No answer";
    case AnswerResult::NotReached: break;
    }
    return "Not reached";
}

}  // namespace

std::string minutesAndSeconds(int seconds) {
    // Integer division and remainder: 3725 gives 62 and 5, shown as 62:05.
    const int minutes = seconds / 60, rest = seconds % 60;
    return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

Maybe<int> onScreenSeconds(const TestState& s) {
    const int c = s.curquest;
    // A clock base or a positive elapsed time shows the clock ran; without either there are no
    // readings to subtract.
    const bool clockRan = s.clockbase != 0 || s.elapsed > 0;
    if (c < 1 || c > std::clamp(s.numquestions, 0, kMaxPosition) || !clockRan) return {};
    // A late last tick (a sleeping computer) does not make the section longer than its limit.
    const double end = std::min(s.elapsed, static_cast<double>(s.timelimit));
    // The time since endtime[c - 1], the reading stored for the position before the current one.
    // It is clamped so that an earlier reading gives 0.
    const long long seconds = static_cast<long long>(wholePart(end)) - s.endtime[c - 1];
    return static_cast<int>(std::clamp(seconds, 0LL, kMaxSeconds));
}

namespace {
int confirmedPositions(const TestState& s) {
    // Positions before the current one count as confirmed, capped at the section length: curquest
    // 5 gives 4, and curquest 0 gives 0.
    return std::clamp(s.curquest - 1, 0, std::clamp(s.numquestions, 0, kMaxPosition));
}
}  // namespace

Level levelPlayed(const TestState& s) {
    const int confirmed = confirmedPositions(s);
    // Where levels share a schedule, the default level comes first.
    constexpr Level order[] = {Level::Medium, Level::High, Level::Low};
    Maybe<Level> configured;
    for (const Level level : order)
        if (!configured && paceSchedule(s.testkind, level) == s.pacetime) configured = level;
    // That level is trusted only if the saved ratios agree with it. Otherwise the first level the
    // ratios agree with is taken, and failing that the configured level, or Medium.
    if (configured && agreesWithRatios(s, s.pacetime, confirmed)) return *configured;
    for (const Level level : order)
        if (agreesWithRatios(s, paceSchedule(s.testkind, level), confirmed)) return level;
    return configured.value_or(Level::Medium);
}

ProgressChart buildProgressChart(const TestState& s) {
    ProgressChart c;
    c.questions = std::clamp(s.numquestions, 0, kMaxPosition);
    const int confirmed = confirmedPositions(s);
    // Allowances and the behind-pace check use this inferred schedule, which need not be
    // s.pacetime.
    const PaceSchedule schedule = scheduleUsed(s, confirmed);

    c.path = replayAbility(s, confirmed);
    for (int p = 1; p <= c.questions; ++p)
        c.positions.push_back(figuresAt(s, schedule, p, confirmed));
    // Position 0 has no row. Point p fills row p - 1, which exists because confirmed never exceeds
    // questions.
    for (const AbilityPoint& point : c.path) {
        if (point.position == 0) continue;
        c.positions[point.position - 1].abilityAfter = point.ability;
        c.positions[point.position - 1].nextTier = tierFor(s, point.ability);
    }

    const auto [lowest, highest] = std::minmax_element(
        c.path.begin(), c.path.end(),
        [](const AbilityPoint& a, const AbilityPoint& b) { return a.ability < b.ability; });
    const auto thresholds = tierThresholds(s);
    // The axis covers the path and every threshold with a margin, then widens outward to multiples
    // of kAbilityStep. A path spanning 12..41 with all thresholds inside it gives 9..44, widened
    // to 5..45.
    const double low = std::min(lowest->ability, thresholds.front()) - kAbilityMargin;
    const double high = std::max(highest->ability, thresholds.back()) + kAbilityMargin;
    c.abilityLow = std::floor(low / kAbilityStep) * kAbilityStep;
    c.abilityHigh = std::ceil(high / kAbilityStep) * kAbilityStep;
    c.bands = tierBands(s, c.abilityLow, c.abilityHigh);

    int longest = 0;
    for (const PositionFigures& f : c.positions) {
        longest = std::max({longest, num(f.seconds), f.allowance});
        c.totalSeconds += num(f.seconds);
    }
    // Up to the first labelled tick above the longest bar or step, leaving room
    // for the marks above the bars.
    c.secondsStep = secondsStep(longest);
    // The top lies one whole step above longest, even when longest is a multiple: 600 with step
    // 120 gives 720.
    c.secondsHigh = (longest / c.secondsStep + 1) * c.secondsStep;

    // The on-screen question counts as timed only when it has a time; only then does fellBehind
    // look one position past the confirmed ones.
    const bool onScreenTimed = confirmed < c.questions && c.positions[confirmed].seconds;
    c.fellBehindAt = fellBehind(c.positions, schedule, confirmed + (onScreenTimed ? 1 : 0));
    c.sectionScore = sectionScore(s);
    // scorelevel is clamped into 0..100 before it indexes the percentile table.
    c.percentile = s.percentile[std::clamp(s.scorelevel, 0, 100)];
    c.right = totalRight(s);
    c.summary = summaryLine(c);
    return c;
}

std::string abilityDescription(const ProgressChart& c) {
    // The path holds at least the start point, so front and back exist; a last position of 0 means
    // nothing was confirmed.
    const AbilityPoint& last = c.path.back();
    std::string text = "Starts at " + plainText(c.path.front().ability);
    if (last.position > 0)
        text += " and ends at " + plainText(last.ability) + " after question " +
                plainText(last.position);
    text += ". Tiers:";
    for (const TierBand& band : c.bands) {
        text += " " + band.label;
        if (band.tier == 0)
            text += " below " + plainText(band.to);
        else
            text += " from " + plainText(band.from);
        // A comma between bands and a period after the last one; this relies on bands being
        // indexed by tier from 0.
        text += band.tier + 1 < static_cast<int>(c.bands.size()) ? "," : ".";
    }
    return text;
}

std::string timeDescription(const ProgressChart& c) {
    std::string slow;
    for (const PositionFigures& f : c.positions)
        if (f.overDouble) slow += (slow.empty() ? "" : ", ") + plainText(f.position);
    std::string text = "Total time " + minutesAndSeconds(c.totalSeconds) + ". ";
    text += slow.empty() ? "No time ratio above 2."
                         : "Time ratio above 2 (blue on the answer page): questions " + slow + ".";
    return text;
}

std::vector<std::string> figureHeadings() {
    return {"Question",
            "Item",
            "Your answer",
            "Right answer",
            "Result",
            "Ability after",
            "Next tier",
            "Time",
            "Stride Coach allowance",
            "Ratio",
            "Ratio above 2"};
}

std::vector<std::string> figureRow(const PositionFigures& f) {
    // An unset value becomes an empty cell, and a set one becomes its text.
    const auto maybe = [](const auto& v, auto text) { return v ? text(*v) : std::string(); };
    return {plainText(f.position),
            f.item > 0 ? plainText(f.item) : std::string(),
            f.yourLetter,
            f.rightLetter,
            resultText(f.result),
            maybe(f.abilityAfter, [](double a) { return plainText(a); }),
            maybe(f.nextTier, [](int t) { return plainText(t); }),
            maybe(f.seconds, minutesAndSeconds),
            minutesAndSeconds(f.allowance),
            maybe(f.ratioTenths, [](int tenths) { return plainText(tenths / 10.0); }),
            f.overDouble ? "Yes" : "No"};
}

}  // namespace cat
