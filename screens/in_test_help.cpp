/*
 * Pauses the section clock for the help screen and resumes it afterwards. openHelp stores the
 * clock reading in pausestart and sets the two-line separator. closeHelp adds the paused span to
 * clockbase, so each open needs one matching close.
 */
#include "screens/in_test_help.h"

#include "engine/section_clock.h"
#include "screens/screen_texts.h"

namespace cat {

std::string openHelp(TestState& s, Platform& p) {
    s.pausestart = readSectionClock(s, p);
    s.running = 0;
    s.newline = CRLF2;
    return screenText(s.baxtFamily() ? "help-baxt" : "help-kor").expand(s.newline, s.linebreak);
}

void closeHelp(TestState& s, Platform& p) {
    s.running = 1;
    // The time spent in help is added to the clock base, so the section clock reads as if help
    // never ran.
    s.clockbase += readSectionClock(s, p) - s.pausestart;
    s.newline = CRLF;
}

}  // namespace cat
