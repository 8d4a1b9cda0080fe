/*
 * Tracks which pacing position the elapsed time has reached and the tenths of its allowance used,
 * for the pace caption.
 */
#include "pacing/pace_display.h"

#include "platform/number_text.h"

namespace cat {

void advancePace(TestState& s) {
    const int q = s.pacequest;
    const double start = s.pacetime[q - 1];
    const double allowance = s.pacetime[q] - start;
    s.pacetenths = static_cast<int>(wholePart(((s.elapsed - start) / allowance) * 10));
    // A reading of exactly ten tenths is shown as 9.
    if (s.pacetenths == 10) s.pacetenths = 9;
    if (s.elapsed > s.pacetime[q]) s.pacequest = q + 1;
}

std::string paceCaption(const TestState& s) {
    return numText(s.pacequest) + " ." + numText(s.pacetenths);
}

}  // namespace cat
