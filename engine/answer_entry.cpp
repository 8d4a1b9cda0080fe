#include "engine/answer_entry.h"

#include "platform/number_text.h"

namespace cat {

void selectAnswer(TestState& s, int code) {
    s.youranswer[s.curquest] = code;
    s.nextpresses = 0;
}

int tierOffsetFor(const TestState& s, double ability) {
    int tier;
    if (s.freetest == 1)
        tier = ability < 24 ? 0 : ability < 31 ? 1 : ability < 40 ? 2 : 3;
    else
        tier = ability < 25 ? 0 : ability < 34.2 ? 1 : 2;
    return tier * s.numquestions;
}

namespace {

void recordTime(TestState& s, int c) {
    s.endtime[c] = static_cast<int>(wholePart(s.elapsed));
    s.qseconds[c] = s.endtime[c] - s.endtime[c - 1];
    s.qminutes[c] = static_cast<int>(wholePart(s.qseconds[c] / 60.0));
    s.qsecs[c] = s.qseconds[c] - 60 * num(s.qminutes[c]);
    const double allowance = s.pacetime[c] - s.pacetime[c - 1];
    double ratio = static_cast<double>(wholePart(10 * s.qseconds[c] / allowance)) * 0.1;
    if (ratio < 0) ratio = 0;
    s.timeratio[c] = ratio;
}

}  // namespace

NextResult pressNextQuestion(TestState& s, Platform& p, const std::function<void()>& unarm) {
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
    s.ability += right ? s.qweight[c + 1] : -s.qweight[c + 1];
    NextResult result = NextResult::Confirmed;
    if (s.curquest > s.numquestions) {
        s.running = 0;
        s.msgresult = p.messageBox("You have finished all questions", "End of Test",
                                   Icon::Information, Buttons::Ok);
        result = NextResult::Finished;
    }
    s.tieroffset = tierOffsetFor(s, s.ability);
    return result;
}

}  // namespace cat
