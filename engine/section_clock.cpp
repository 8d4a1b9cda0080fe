#include "engine/section_clock.h"

#include <cmath>

#include "platform/number_text.h"

namespace cat {

double readSectionClock(TestState& s, Platform& p) {
    constexpr double kDay = 86400;
    const double time = p.dayTime();
    const double days = std::floor(time / kDay);
    s.dayshift = static_cast<int>(days * kDay);
    // The reading itself in single precision, as the clock gives it.
    return static_cast<double>(static_cast<float>(time - days * kDay)) + s.dayshift;
}

void advanceClock(TestState& s, Platform& p) {
    const double reading = readSectionClock(s, p);
    // A fresh section starts from 0; a resumed one goes on from its recorded time.
    if (s.clockbase == 0) s.clockbase = reading - s.elapsed;
    s.elapsed = reading - s.clockbase;
    s.secsleft = static_cast<int>(wholePart(s.timelimit - s.elapsed));
    s.minsleft = static_cast<int>(wholePart(s.secsleft / 60.0));
    s.secspart = s.secsleft - 60 * s.minsleft;
}

int boxOutsideSectionTime(TestState& s, Platform& p, std::string_view text,
                          std::string_view title) {
    // Before the first running tick the clock has not started: nothing to stop.
    if (s.running != 1 || s.clockbase == 0)
        return p.messageBox(text, title, Icon::Information, Buttons::Ok);
    s.running = 0;
    const double stopped = readSectionClock(s, p);
    const int answer = p.messageBox(text, title, Icon::Information, Buttons::Ok);
    s.clockbase += readSectionClock(s, p) - stopped;
    s.running = 1;
    return answer;
}

std::string timeLeftCaption(const TestState& s) {
    if (s.minsleft >= 5) return numText(s.minsleft) + ": 00";
    if (s.secspart % 2 == 0) return " ";
    const char tens = static_cast<char>('0' + s.secspart / 10);
    const char ones = static_cast<char>('0' + s.secspart % 10);
    return numText(s.minsleft) + ": " + tens + ones;
}

bool timeExpired(const TestState& s) { return s.secsleft < 2; }

std::string pauseFlashCaption(Platform& p) {
    return std::fmod(static_cast<double>(p.clock()) / 2, 1.0) == 0 ? " " : "test is paused";
}

}  // namespace cat
