#pragma once
// The explanation viewer: what `expq` shows for a position, and what the
// press does to the help, its toggle and the figures.

#include <string>

#include "engine/test_state.h"

namespace cat {

struct ExplanationView {
    std::string text;        // text of expq
    bool resetHelp = true;   // steps 1-5 of the common reset: helpshown 0, toggle grey
                             // "How to use this page", newline CR LF, Text2 hidden
    int expqTop = 240;       // twips
    int expqHeight = 6615;
    bool shape1 = false, shape2 = false;  // visibility after the press
    enum class Picture { Keep, Show, Hide } picture = Picture::Keep;  // test1q9pic
};

// Composes the view for position n (1..41) and applies the state changes
// (helpshown, newline) of the press.
ExplanationView showExplanation(TestState& s, int n);

}  // namespace cat
