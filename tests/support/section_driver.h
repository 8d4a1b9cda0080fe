#pragma once
// Runs a section on the core rules alone: the test screen's tick, option
// clicks and Next Question presses, with the clock set by hand.

#include "engine/answer_entry.h"
#include "engine/item_bank.h"
#include "engine/position_weights.h"
#include "pacing/section_setup.h"
#include "screens/in_test_help.h"
#include "screens/test_screen_layout.h"
#include "support/scripted_platform.h"

namespace cat::testing {

struct SectionDriver {
    TestState s;
    ScriptedPlatform p;
    TestScreenModel model;
    BankFill fill;

    explicit SectionDriver(double startClock = 1000, int testkind = 0, int testnumber = 5)
        : SectionDriver(NotStarted{}, startClock, testkind, testnumber) {
        setUpSection(s, Level::Medium);
        s.running = 1;
        loadTestScreen(s, model);
        tick();
    }
    // Only the configuration: no section set up, no screen loaded.
    struct NotStarted {};
    SectionDriver(NotStarted, double clock, int testkind = 0, int testnumber = 5) {
        s.testkind = testkind;
        s.testnumber = testnumber;
        s.freetest = testkind == 0 && testnumber == 1;
        fillPositionWeights(s);
        s.screenwidth = 19200;
        p.now = clock;
    }

    TickResult tick() { return sectionTick(s, p, model, fill, [] {}); }
    TickResult tickAt(double clock) {
        p.now = clock;
        return tick();
    }
    // Answers the current position with `code`: click, then two presses.
    NextResult answer(int code) {
        tick();
        selectAnswer(s, code);
        pressNextQuestion(s, p);
        return pressNextQuestion(s, p);
    }
    // The right (or a wrong) answer of the item on screen.
    NextResult answerRight(bool right) {
        tick();
        const int key = s.rightans[s.curquest + s.tieroffset];
        return answer(right ? key : key % 5 + 1);
    }
};

}  // namespace cat::testing
