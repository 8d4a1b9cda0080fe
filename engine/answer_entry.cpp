/*
 * Drives answer entry in an adaptive section. An option click stores a code, and next question
 * must then be pressed twice. The second press times the position and scores it against the served
 * item's right answer. It then moves the ability by a position weight and turns that ability into
 * the tier offset for the next position.
 */
#include "engine/answer_entry.h"

#include "platform/number_text.h"

namespace cat {

void selectAnswer(TestState& s, int code) {
    s.youranswer[s.curquest] = code;
    // Clearing the count means a press that was already armed must be pressed twice again.
    s.nextpresses = 0;
}

double abilityAfter(const TestState& s, double ability, int position, bool right) {
    // With qweight filled for a testkind above 1, confirming position 1 right moves an ability of
    // 0 to 1.8, the value in qweight[2].
    const double weight = s.qweight[position + 1];
    return right ? ability + weight : ability - weight;
}

std::span<const double> tierThresholds(const TestState& s) {
    static constexpr double kFreeTest[] = {24, 31, 40};
    static constexpr double kOthers[] = {25, 34.2};
    if (s.freetest == 1) return kFreeTest;
    return kOthers;
}

int tierFor(const TestState& s, double ability) {
    // The comparisons use the accumulated value unchanged: 24.999999999999996 is tier 0.
    int tier = 0;
    // Counts the thresholds reached, so they must stay ascending. In the free test an ability of
    // 31 reaches 24 and 31 but not 40, giving tier 2.
    for (const double threshold : tierThresholds(s))
        if (ability >= threshold) ++tier;
    return tier;
}

int tierOffsetFor(const TestState& s, double ability) {
    return tierFor(s, ability) * s.numquestions;
}

double timeRatio(int seconds, double allowance) {
    // For example, 95 seconds on a 60-second allowance gives 950 / 60 = 15.83, cut to 15 tenths,
    // which is 1.5.
    const double ratio = static_cast<double>(wholePart(10 * seconds / allowance)) * 0.1;
    return ratio < 0 ? 0 : ratio;
}

namespace {

void recordTime(TestState& s, int c) {
    s.endtime[c] = static_cast<int>(wholePart(s.elapsed));
    // endtime starts zeroed, so position 1 is timed from the section start; c must be at least 1.
    s.qseconds[c] = s.endtime[c] - s.endtime[c - 1];
    s.qminutes[c] = static_cast<int>(wholePart(s.qseconds[c] / 60.0));
    s.qsecs[c] = s.qseconds[c] - 60 * num(s.qminutes[c]);
    s.timeratio[c] = timeRatio(s.qseconds[c], s.pacetime[c] - s.pacetime[c - 1]);
}

}  // namespace

NextResult pressNextQuestion(TestState& s, Platform& p, const std::function<void()>& unarm,
                             const std::function<void()>& ended) {
    if (s.running != 1 || num(s.youranswer[s.curquest]) == 0) {
        p.beep();
        p.messageBox("Please enter a choice before pressing 'next question'", "",
                     Icon::Information, Buttons::Ok);
        return NextResult::Refused;
    }
    if (++s.nextpresses == 1) return NextResult::Armed;

    const int c = s.curquest;
    s.nextpresses = 0;
    recordTime(s, c);
    if (unarm) unarm();
    const bool right = s.rightans[num(s.served[c])] == num(s.youranswer[c]);
    s.curquest = c + 1;
    s.ability = abilityAfter(s, s.ability, c, right);
    s.tieroffset = tierOffsetFor(s, s.ability);
    if (s.curquest <= s.numquestions) return NextResult::Confirmed;
    s.running = 0;
    if (ended) ended();
    s.msgresult = p.messageBox("You have finished all questions", "End of Test",
                               Icon::Information, Buttons::Ok);
    return NextResult::Finished;
}

}  // namespace cat
