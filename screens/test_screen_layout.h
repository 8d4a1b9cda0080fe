#pragma once
// What the test screen shows, as plain values in twips: the tick updates this
// model, and the screen copies whatever differs onto its widgets.

#include <array>
#include <cstdint>
#include <string>

#include "engine/item_bank.h"
#include "engine/section_clock.h"
#include "engine/test_state.h"
#include "pacing/pace_display.h"

namespace cat {

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool operator==(const Box&) const = default;
};

struct TestScreenModel {
    // Text boxes, options, figures, buttons that move.
    Box questiontext{1800, 1560, 8205, 975};
    Box questiontext2{1920, 600, 7695, 1815, false};
    Box rcbox{60, 600, 4335, 5325, false};
    std::array<Box, 5> answer{{{1560, 2880, 8775, 600},
                               {1560, 3480, 8775, 600},
                               {1560, 4080, 8775, 600},
                               {1560, 4680, 8775, 600},
                               {1320, 5280, 9015, 840}}};
    std::array<Box, 5> option{{{1200, 2900, 255, 255},
                               {1200, 3500, 255, 255},
                               {1200, 4100, 255, 255},
                               {1200, 4700, 255, 255},
                               {1200, 5300, 255, 255}}};
    Box test1q9pic{3960, 360, 2295, 1215, false};
    Box shape1{4140, 840, 855, 495, false};
    Box shape2{4140, 360, 855, 975, false};
    Box nextquestion{2040, 6120, 1215, 315};
    Box pause{3480, 6120, 1215, 315};
    Box quit{4920, 6120, 1215, 315};
    Box command1{6360, 6120, 1215, 315};
    Box helpbutt{7800, 6120, 1215, 315};
    std::uint32_t shape1Fill = 0x00FF8080;  // BGR
    std::uint32_t shape2Fill = 0x00FF8080;

    // Labels and texts.
    bool startlabelVisible = true;
    bool sectionnameVisible = false;
    bool paceBlack = true;  // black from the start; the 20-second step sets it again
    std::string timeleft = "time";
    std::string pace = "pace";
    std::string pauseflash = "test is paused";
    std::string sectionname = "Section name";
    std::string questnum = "Question#";
    std::string question, question2, passage;
    std::array<std::string, 5> answers;
};

// The load step's part of the layout: separators and fonts by kind and width.
struct TestScreenFonts {
    double answerPoints = 8.25;
    bool answersBold = true;
    bool questionBold = true;
};
TestScreenFonts loadTestScreen(TestState& s, TestScreenModel& m);

// Step 9 of the tick: start label and section name.
void showStartLabel(const TestState& s, TestScreenModel& m);
// Step 11 of the tick: second stem box, layout and texts of the current item.
void layoutTestScreen(const TestState& s, TestScreenModel& m);

bool narrowTestScreen(const TestState& s);

// The layout of every position before the current one, in order, as a
// section reached without a break has laid them out.
void layoutPositionsBefore(const TestState& s, TestScreenModel& m);

enum class TickResult { Stopped, Running, Expired };
// One tick of the test screen's timer, every step but the drawing: while the
// clock is stopped only the pause label; otherwise serve, clock, time left,
// expiry (with its message box, once the time left is drawn through `render`
// and `ended` has run with the clock stopped), pace, start label, separators,
// layout, and the bank fill after the screen has been updated through `render`.
template <class Render, class Ended = void (*)()>
TickResult sectionTick(TestState& s, Platform& p, TestScreenModel& m, BankFill& fill, Render render,
                       Ended ended = [] {});

template <class Render, class Ended>
TickResult sectionTick(TestState& s, Platform& p, TestScreenModel& m, BankFill& fill, Render render,
                       Ended ended) {
    if (s.running != 1) {
        m.pauseflash = pauseFlashCaption(p);
        return TickResult::Stopped;
    }
    s.served[s.curquest] = s.curquest + s.tieroffset;
    advanceClock(s, p);
    m.timeleft = timeLeftCaption(s);
    if (timeExpired(s)) {
        render();  // the box opens over this tick's time left
        s.running = 0;
        ended();
        s.msgresult = p.messageBox("Time has expired!", "End of Test", Icon::Information, Buttons::Ok);
        return TickResult::Expired;
    }
    advancePace(s);
    m.pace = paceCaption(s);
    showStartLabel(s, m);
    s.linebreak = CRLF;
    layoutTestScreen(s, m);
    render();
    fill(s);
    return TickResult::Running;
}

}  // namespace cat
