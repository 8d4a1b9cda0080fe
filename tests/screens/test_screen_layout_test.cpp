/*
 * Tests the layout routine of the test screen at a wide and a narrow screen width. A Layout helper
 * fills a TestState with a kind, a width in twips and a test number, sets up a Medium section and
 * loads the screen's fonts into a TestScreenModel. Its at() then sets the current position and
 * lays the screen out. Each test checks the boxes, visibility, fills, captions and fonts that the
 * layout writes into the model. Because at() changes only curquest, repeated calls on one Layout
 * show how a position's layout builds on the one before it.
 */
#include <gtest/gtest.h>

#include "pacing/section_setup.h"
#include "screens/test_screen_layout.h"

namespace cat {
namespace {

struct Layout {
    TestState s;
    TestScreenModel m;
    TestScreenFonts fonts;
    // Order matters here: setUpSection runs only after kind, number and width are set, and
    // loadTestScreen runs after it, so the fonts it returns follow the width (answerPoints 8.25
    // wide, 6 narrow).
    Layout(int kind, int widthTwips, int testnumber = 5) {
        s.testkind = kind;
        s.testnumber = testnumber;
        s.screenwidth = widthTwips;
        setUpSection(s, Level::Medium);
        fonts = loadTestScreen(s, m);
    }
    // Only the position changes, so anything the previous layout put in the model stays unless
    // this position's layout rewrites it; the test of positions two and nine relies on this.
    void at(int position) {
        s.curquest = position;
        layoutTestScreen(s, m);
    }
};

// Widths in twips; at the 15 twips per pixel the screen tests divide by, these are 1280 and 799
// pixels.
constexpr int kWide = 19200, kNarrow = 11985;

TEST(TestScreenLayout, MathWideAndNarrow) {
    Layout wide(0, kWide);
    wide.at(1);
    EXPECT_EQ(wide.m.questiontext, (Box{2280, 600, 7100, 2100}));
    EXPECT_EQ(wide.m.answer[2].width, 7500);
    EXPECT_EQ(wide.m.answer[0], (Box{2840, 2780, 7000, 600}));
    EXPECT_EQ(wide.m.option[4].left, 2500);
    EXPECT_EQ(wide.m.nextquestion.left, 2380);
    EXPECT_EQ(wide.m.helpbutt.left, 8140);
    EXPECT_EQ(wide.m.shape1.left, 5140);
    EXPECT_EQ(wide.m.questnum, "Question 1 of  37");
    EXPECT_EQ(wide.s.linebreak, CR);
    EXPECT_EQ(wide.fonts.answerPoints, 8.25);
    EXPECT_TRUE(wide.fonts.questionBold);

    Layout narrow(0, kNarrow);
    narrow.at(5);
    EXPECT_EQ(narrow.m.questiontext, (Box{1100, 600, 7100, 2100}));
    EXPECT_EQ(narrow.m.answer[2].width, 7000);
    EXPECT_EQ(narrow.m.nextquestion.left, 1180);
    EXPECT_EQ(narrow.m.command1.left, 5500);
    EXPECT_EQ(narrow.fonts.answerPoints, 6);
    EXPECT_FALSE(narrow.fonts.answersBold);
    EXPECT_FALSE(narrow.fonts.questionBold);
    EXPECT_EQ(narrow.m.questnum, "Question 5 of  37");
}

TEST(TestScreenLayout, PositionsTwoAndNineKeepThePlacementBefore) {
    Layout l(0, kWide);
    // Position 2 does not place answer[0], so a value planted here must survive the call to at(2).
    l.m.answer[0].left = 1234;  // whatever position 1 left there
    l.at(2);
    EXPECT_EQ(l.m.answer[0].left, 1234);
    EXPECT_EQ(l.m.questiontext.top, 600);
    EXPECT_EQ(l.m.questiontext.height, 2100);
    EXPECT_FALSE(l.m.shape2.visible);
    EXPECT_FALSE(l.m.test1q9pic.visible);
}

TEST(TestScreenLayout, FiguresOfTestsOneAndTwo) {
    // Position 9 shows the picture of test 1 and pushes the stem down to 1400, while test 2 shows
    // shape1 instead and keeps the stem at 600.
    Layout one(0, kWide, 1);
    one.at(9);
    EXPECT_TRUE(one.m.test1q9pic.visible);
    EXPECT_EQ(one.m.questiontext.top, 1400);
    EXPECT_FALSE(one.m.shape1.visible);
    Layout two(0, kWide, 2);
    two.at(9);
    EXPECT_TRUE(two.m.shape1.visible);
    EXPECT_EQ(two.m.questiontext.top, 600);
}

TEST(TestScreenLayout, LightGreenFillAtPositionTwoOfTestOne) {
    constexpr std::uint32_t green = 0x00C0FFC0, blue = 0x00FF8080;
    struct Case {
        int kind, width, tier;
        std::uint32_t shape1, shape2;
    };
    // Each case gives a kind, a width and a tier, with the fills expected for both shapes at
    // position 2 of test 1; the fills depend on all three together.
    const Case cases[] = {
        {0, kNarrow, 0, green, blue}, {0, kNarrow, 1, blue, blue}, {0, kWide, 1, green, green},
        {0, kWide, 0, blue, blue},    {2, kNarrow, 1, green, green}, {2, kWide, 1, blue, blue},
    };
    for (const auto& c : cases) {
        Layout l(c.kind, c.width, 1);
        // The tier is turned into an offset of whole sections, for example tier 1 gives tieroffset
        // equal to numquestions.
        l.s.tieroffset = c.tier * l.s.numquestions;
        l.at(2);
        EXPECT_TRUE(l.m.shape1.visible && l.m.shape2.visible);
        EXPECT_EQ(l.m.shape1Fill, c.shape1) << c.kind << " " << c.width << " " << c.tier;
        EXPECT_EQ(l.m.shape2Fill, c.shape2) << c.kind << " " << c.width << " " << c.tier;
    }
}

TEST(TestScreenLayout, KorMathSecondStemBox) {
    Layout l(2, kWide);
    // For this kind, the second stem of position 8 is read from qtext 28 past the position, so it
    // is planted at index 36.
    l.s.qtext[8 + 28] = "stem of position 8";
    l.at(8);
    EXPECT_TRUE(l.m.questiontext2.visible);
    EXPECT_EQ(l.m.question2, "stem of position 8");
    EXPECT_FALSE(l.m.option[4].visible);
    EXPECT_TRUE(l.m.answer[4].visible);
    l.at(9);
    EXPECT_FALSE(l.m.questiontext2.visible);
    EXPECT_TRUE(l.m.option[4].visible);
}

TEST(TestScreenLayout, VerbalPassageGroups) {
    Layout analytical(4, kNarrow);
    analytical.s.passage[12] = "PASSAGE";
    analytical.at(13);
    EXPECT_TRUE(analytical.m.rcbox.visible);
    // Narrow analytical passages get a heading naming the group, followed by a blank line; the
    // narrow verbal passage below uses a single CRLF, and the wide verbal one shows the passage
    // alone.
    EXPECT_EQ(analytical.m.passage, "Questions 12 - 15\r\n\r\nPASSAGE");
    EXPECT_EQ(analytical.m.questiontext, (Box{4450, 450, 4900, 2300}));
    EXPECT_EQ(analytical.m.answer[0].left, 4810);
    EXPECT_EQ(analytical.fonts.answerPoints, 6);
    analytical.at(16);
    EXPECT_FALSE(analytical.m.rcbox.visible);
    EXPECT_EQ(analytical.m.questiontext, (Box{980, 450, 7485, 2235}));

    Layout verbalNarrow(1, kNarrow);
    verbalNarrow.s.passage[2] = "P2";
    verbalNarrow.at(3);
    EXPECT_EQ(verbalNarrow.m.passage, "Questions 2 - 4\r\nP2");
    EXPECT_EQ(verbalNarrow.s.newline, CRLF);
    Layout verbalWide(1, kWide);
    verbalWide.s.passage[2] = "P2";
    verbalWide.at(3);
    EXPECT_EQ(verbalWide.m.passage, "P2");
    EXPECT_EQ(verbalWide.m.questiontext.width, 5000);
    EXPECT_EQ(verbalWide.fonts.answerPoints, 8);
    verbalWide.at(5);
    EXPECT_EQ(verbalWide.m.questiontext, (Box{1080, 480, 7485, 2230}));
    EXPECT_EQ(verbalWide.m.nextquestion.left, 1180);  // the narrow row follows the wide one

    Layout korVerbal(3, kWide);
    korVerbal.at(9);
    EXPECT_TRUE(korVerbal.m.rcbox.visible);
    korVerbal.at(2);
    EXPECT_FALSE(korVerbal.m.rcbox.visible);
}

}  // namespace
}  // namespace cat
