/*
 * Computes the test screen's layout as plain twip values on TestScreenModel. loadTestScreen sets
 * fonts and separators once. Each tick then calls showStartLabel and layoutTestScreen, which
 * choose math or verbal placement by section kind and screen width and copy the current item's
 * texts. Math kinds 0 and 2 use fixed option rows plus figure layouts at positions 2 and 9. Verbal
 * kinds place a passage box beside the stem inside passage groups. layoutPositionsBefore replays
 * earlier positions so the model matches a section laid out straight through.
 */
#include "screens/test_screen_layout.h"

#include "platform/number_text.h"

namespace cat {

// A screen width below 12000 selects the narrow layout everywhere in this file.
bool narrowTestScreen(const TestState& s) { return s.screenwidth < 12000; }

namespace {

// Kind 1 and every kind above 2 count as verbal; kinds 0 and 2 are math.
bool verbalKind(int kind) { return kind == 1 || kind > 2; }

void place(Box& b, int left, int top, int width, int height) {
    b.left = left;
    b.top = top;
    b.width = width;
    b.height = height;
}

void buttonRow(TestScreenModel& m, int first) {
    Box* row[] = {&m.nextquestion, &m.pause, &m.quit, &m.command1, &m.helpbutt};
    // The buttons sit 1440 twips apart: a first left of 1180 puts helpbutt at 1180 + 4*1440 =
    // 6940.
    for (int i = 0; i < 5; ++i) row[i]->left = first + 1440 * i;
}

void standardMathPlacement(TestScreenModel& m, bool narrow) {
    // Hides any figures a figure position showed earlier, because the model keeps its values from
    // tick to tick.
    m.test1q9pic.visible = m.shape1.visible = m.shape2.visible = false;
    const int stemLeft = narrow ? 1100 : 2280;
    const int optionLeft = narrow ? 1300 : 2500;
    const int answerLeft = narrow ? 1640 : 2840;
    if (narrow) m.rcbox.visible = false;
    place(m.questiontext, stemLeft, 600, 7100, 2100);
    constexpr int tops[] = {2780, 3400, 4000, 4600, 5200};
    for (int i = 0; i < 5; ++i) {
        m.option[i].left = optionLeft;
        m.option[i].top = tops[i];
        m.answer[i].left = answerLeft;
        m.answer[i].top = tops[i];
        // Only the third answer on a wide screen is 7500 wide; every other answer is 7000.
        m.answer[i].width = (!narrow && i == 2) ? 7500 : 7000;
    }
    if (narrow) {
        place(m.questiontext2, 1100, 600, 7100, 2100);
        buttonRow(m, 1180);
    }
}

void lightGreenFill(const TestState& s, TestScreenModel& m, bool narrow) {
    constexpr std::uint32_t kLightGreen = 0x00C0FFC0;
    if (s.testkind == 0 && narrow) {
        // The fill is only ever set to light green here and never reset to the default.
        if (s.tieroffset == 0) m.shape1Fill = kLightGreen;
    } else if ((s.testkind == 2 && narrow) || (s.testkind == 0 && !narrow)) {
        if (s.tieroffset == s.numquestions) m.shape1Fill = m.shape2Fill = kLightGreen;
    }
}

void figurePosition(const TestState& s, TestScreenModel& m, bool narrow) {
    m.rcbox.visible = false;
    const bool second = s.curquest == 2;
    // Test numbers other than 1, 2 and 5 only have the passage box hidden.
    switch (s.testnumber) {
    case 1:
        m.questiontext.top = 1400;
        m.questiontext.height = 1300;
        if (second) {
            m.shape1.visible = m.shape2.visible = true;
            lightGreenFill(s, m, narrow);
        } else {
            m.test1q9pic.visible = true;
            if (narrow) m.shape1.visible = m.shape2.visible = true;
        }
        break;
    case 2:
        m.questiontext.top = second ? 1400 : 600;
        m.questiontext.height = second ? 1300 : 2100;
        m.shape1.visible = true;
        break;
    case 5:
        m.questiontext.top = 600;
        m.questiontext.height = 2100;
        m.shape2.visible = false;
        break;
    default: break;
    }
}

struct PassageGroup {
    int first, last, passage;
};

// Returns the group holding this position, or null. Kind 3 uses its own table and every other kind
// the shared one; kind 1 position 13 falls in {12, 15, 12} and shows passage 12.
const PassageGroup* passageGroup(int kind, int position) {
    static constexpr PassageGroup kinds14[] = {{2, 4, 2}, {12, 15, 12}, {22, 25, 22}, {32, 34, 32}};
    static constexpr PassageGroup kind3[] = {{8, 10, 8}, {12, 15, 12}, {22, 25, 22}};
    if (kind == 3) {
        for (const auto& g : kind3)
            if (position >= g.first && position <= g.last) return &g;
        return nullptr;
    }
    for (const auto& g : kinds14)
        if (position >= g.first && position <= g.last) return &g;
    return nullptr;
}

std::string passageText(const TestState& s, const PassageGroup& g, bool narrow) {
    const std::string& text = s.passage[g.passage];
    if (s.testkind == 4) {
        return "Questions " + std::to_string(g.first) + " - " + std::to_string(g.last) + s.newline +
               s.newline + text;
    }
    // On a narrow kind-1 screen only the first group gets a heading.
    if (s.testkind == 1 && narrow && g.passage == 2) return "Questions 2 - 4" + s.newline + text;
    return text;
}

void verbalPlacement(const TestState& s, TestScreenModel& m, bool narrow) {
    const PassageGroup* group = passageGroup(s.testkind, s.curquest);
    int optionLeft, answerLeft, answerWidth;
    if (group) {
        m.rcbox.visible = true;
        // The passage box takes the left side, so the stem moves right. Wide kind-1 screens get a
        // 5000-twip stem, all others 4900.
        place(m.questiontext, 4450, 450, (!narrow && s.testkind == 1) ? 5000 : 4900, 2300);
        optionLeft = 4450;
        answerLeft = 4810;
        answerWidth = 4500;
        m.passage = passageText(s, *group, narrow);
    } else {
        m.rcbox.visible = false;
        if (narrow || s.testkind == 4) {
            place(m.questiontext, 980, 450, 7485, 2235);
            optionLeft = 980;
            answerLeft = 1300;
        } else {
            place(m.questiontext, 1080, 480, 7485, 2230);
            optionLeft = 1080;
            answerLeft = 1400;
        }
        answerWidth = 8000;
    }
    for (int i = 0; i < 5; ++i) {
        m.option[i].left = optionLeft;
        m.answer[i].left = answerLeft;
        m.answer[i].width = answerWidth;
    }
    // Verbal layouts always start the buttons at 1180, overriding the 2380 row that
    // layoutTestScreen sets for wide screens.
    buttonRow(m, 1180);
}

}  // namespace

TestScreenFonts loadTestScreen(TestState& s, TestScreenModel& m) {
    TestScreenFonts fonts;
    s.linebreak = CR;
    // Verbal kinds switch to the single-line separator at 8 points. A narrow screen then overrides
    // the size to unbolded 6 points for every kind.
    if (verbalKind(s.testkind)) {
        s.newline = CRLF;
        fonts.answerPoints = 8;
    }
    if (narrowTestScreen(s)) {
        fonts.answersBold = fonts.questionBold = false;
        fonts.answerPoints = 6;
    } else {
        // The figures move right only on wide screens.
        m.shape1.left = m.shape2.left = 5140;
    }
    return fonts;
}

void showStartLabel(const TestState& s, TestScreenModel& m) {
    // Up to 20 of elapsed the start label stays and the section name is hidden; after that the two
    // swap.
    if (s.elapsed <= 20) {
        m.sectionnameVisible = false;
    } else {
        m.startlabelVisible = false;
        m.paceBlack = true;
        m.sectionnameVisible = true;
    }
}

void layoutPositionsBefore(const TestState& s, TestScreenModel& m) {
    // Position 1 has nothing before it to replay.
    if (s.curquest <= 1) return;
    // Replays on a copy, so only the model changes.
    TestState before = s;
    for (int p = 1; p < s.curquest && p <= kMaxPosition; ++p) {
        before.curquest = p;
        // Recovers the tier offset from the served id: item 78 served at position 4 gives an
        // offset of 74.
        before.tieroffset = num(s.served[p]) - p;
        layoutTestScreen(before, m);
    }
}

void layoutTestScreen(const TestState& s, TestScreenModel& m) {
    const bool narrow = narrowTestScreen(s);
    // The item id is the position plus the tier offset, for example 4 + 74 = 78.
    const int id = s.curquest + s.tieroffset;
    if (s.testkind == 2) {
        // In kind 2 every eighth position (8, 16, 24, ...) shows a second stem box in place of the
        // fifth option.
        const bool second = s.curquest % 8 == 0;
        m.questiontext2.visible = second;
        m.option[4].visible = !second;
        if (second) m.question2 = s.qtext[id];
    }
    // The row is placed before the placement step, so verbal placement can move it back to 1180.
    if (!narrow) buttonRow(m, 2380);
    if (s.testkind == 0 || s.testkind == 2) {
        if (s.curquest == 2 || s.curquest == 9)
            figurePosition(s, m, narrow);
        else
            standardMathPlacement(m, narrow);
    } else {
        verbalPlacement(s, m, narrow);
    }
    // Assigned in place: an unchanged text reuses its storage, so an idle tick
    // allocates nothing.
    m.sectionname = s.sectiontitle;
    m.questnum.assign("Question").append(numText(s.curquest)).append(" of ").append(numText(s.numquestions));
    m.question = s.qtext[id];
    m.answers[0] = s.choicea[id];
    m.answers[1] = s.choiceb[id];
    m.answers[2] = s.choicec[id];
    m.answers[3] = s.choiced[id];
    m.answers[4] = s.choicee[id];
}

}  // namespace cat
