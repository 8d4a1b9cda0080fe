#pragma once
namespace cat {
template <class OnPaused> void pauseSection(TestState& s, Platform& p, OnPaused paused) {
    s.running = 0;
    paused(true);
    s.pausestart = readSectionClock(s, p);
    p.messageBox("Test is now paused, press OK to continue. (NOTE: this feature is not available "
                 "test day.)",
                 "Pause", Icon::Information, Buttons::Ok);
    s.running = 1;
    paused(false);
    s.clockbase += readSectionClock(s, p) - s.pausestart;
}
}  // namespace cat
