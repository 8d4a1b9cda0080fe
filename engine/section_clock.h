#pragma once
#include <string>

#include "engine/test_state.h"
#include "platform/platform.h"

namespace cat {

// Reads the platform clock as a section-time reading: seconds since midnight
// plus `dayshift`, a whole day for every midnight since the program started,
// counted by the platform's monotonic clock. Any gap between two readings,
// and pauses and help visits that straddle midnight, stay exact.
double readSectionClock(TestState& s, Platform& p);

// Steps 2 to 5 of a running tick: start the clock and measure elapsed time.
void advanceClock(TestState& s, Platform& p);
// Caption of TIMELEFT for the current `minsleft` and `secspart`.
std::string timeLeftCaption(const TestState& s);
// True when the time is used up (`secsleft` below 2).
bool timeExpired(const TestState& s);
// Caption of the pause label while the clock is stopped.
std::string pauseFlashCaption(Platform& p);

// Pause: stops the clock, shows the pause box, and on OK resumes it so that
// the stopped time does not count. `paused` reports the button's state.
template <class OnPaused> void pauseSection(TestState& s, Platform& p, OnPaused paused);

// A box of the program's own, outside the section's rules (a file that could
// not be written): while it is open the section clock stands still.
int boxOutsideSectionTime(TestState& s, Platform& p, std::string_view text,
                          std::string_view title);

}  // namespace cat

#include "engine/section_clock_pause.h"
