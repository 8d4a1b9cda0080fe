#include "engine/section_clock.h"

#include <cmath>

#include "platform/number_text.h"

namespace cat {

double readSectionClock(TestState& s, Platform& p) {
    constexpr double kDay = 86400;
    double reading = static_cast<double>(p.clock()) + s.dayshift;
    if (reading < s.lastclock - kDay / 2) {
        s.dayshift += static_cast<int>(kDay);
        reading += kDay;
    }
    s.lastclock = reading;
    return reading;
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
