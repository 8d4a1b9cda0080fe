#pragma once
namespace cat {
// Stops the clock with the reading taken first, so that nothing done while it
// stands (writing the resume file, a box about that) counts; shows `text`;
// on OK the clock goes on with the stopped time not counted. A box that
// `ignoresTypeAhead` takes no key pressed before it could be seen.
template <class OnPaused>
void stopClockFor(TestState& s, Platform& p, std::string_view text, std::string_view title,
                  OnPaused paused, bool ignoresTypeAhead = false) {
    s.running = 0;
    s.pausestart = readSectionClock(s, p);
    paused(true);
    if (ignoresTypeAhead)
        p.messageBoxIgnoringTypeAhead(text, title, Icon::Information, Buttons::Ok);
    else
        p.messageBox(text, title, Icon::Information, Buttons::Ok);
    s.running = 1;
    paused(false);
    s.clockbase += readSectionClock(s, p) - s.pausestart;
}

template <class OnPaused> void pauseSection(TestState& s, Platform& p, OnPaused paused) {
    stopClockFor(s, p,
                 "Test is now paused, press OK to continue. (NOTE: this feature is not available "
                 "test day.)",
                 "Pause", paused);
}
}  // namespace cat
