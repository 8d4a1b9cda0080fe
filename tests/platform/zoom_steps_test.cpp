/*
 * Checks the zoom-step rules. fitStep picks the largest step at which a design fits an area,
 * zoomIn and zoomOut move one step between 50 and the fit, shownPercent caps a fixed choice at the
 * fit, and a choice survives a trip through its settings text.
 */
#include <gtest/gtest.h>

#include "platform/zoom_steps.h"

namespace cat::zoom {
namespace {

// Design sizes at 100 %: the test screen and the answer page.
constexpr int kTestW = 632, kTestH = 451, kPageW = 722, kPageH = 500;

TEST(ZoomSteps, FitIsTheLargestStepAtWhichTheDesignFits) {
    struct Case {
        int designW, designH, availableW, availableH, fit;
    };
    // Fitting is inclusive on both sides: 632x451 at 200 % is exactly 1264x902, so that area gives
    // 200, and one pixel less in either direction drops it to 175. Results stay between 100 and
    // 400, even when 100 % already overflows, as 640x400 shows.
    const Case cases[] = {
        {kTestW, kTestH, 1920, 1080, 200}, {kTestW, kTestH, 3840, 2160, 400},
        {kTestW, kTestH, 1280, 800, 175},  {kPageW, kPageH, 1280, 1024, 175},
        {kPageW, kPageH, 1920, 1050, 200}, {kTestW, kTestH, 800, 600, 125},
        {kTestW, kTestH, 1264, 902, 200},  {kTestW, kTestH, 1263, 902, 175},
        {kTestW, kTestH, 1264, 901, 175},  {kTestW, kTestH, 640, 400, 100},
        {kTestW, kTestH, 960, 540, 100},   {kTestW, kTestH, 7680, 4320, 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitStep(c.designW, c.designH, c.availableW, c.availableH), c.fit)
            << c.designW << "x" << c.designH << " in " << c.availableW << "x" << c.availableH;
}

TEST(ZoomSteps, KeysStepBetweenFiftyAndWhatFits) {
    struct Case {
        int shown, fit;
        Choice in, out;
    };
    // A zoomIn that would reach the fit returns the empty Choice, which means fit. zoomOut stops
    // at 50, and from 250 the steps are 300 and 200.
    const Case cases[] = {
        {100, 200, Choice{125}, Choice{75}}, {175, 200, Choice{}, Choice{150}},
        {200, 200, Choice{}, Choice{175}},   {50, 200, Choice{75}, Choice{50}},
        {75, 100, Choice{}, Choice{50}},     {400, 400, Choice{}, Choice{300}},
        {100, 100, Choice{}, Choice{75}},    {250, 400, Choice{300}, Choice{200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoomIn(c.shown, c.fit), c.in) << c.shown << " fit " << c.fit;
        EXPECT_EQ(zoomOut(c.shown), c.out) << c.shown;
    }
}

TEST(ZoomSteps, AFixedChoiceNeverExceedsWhatFits) {
    EXPECT_EQ(shownPercent(Choice{}, 175), 175);
    EXPECT_EQ(shownPercent(Choice{150}, 200), 150);
    EXPECT_EQ(shownPercent(Choice{300}, 200), 200);
    EXPECT_EQ(shownPercent(Choice{50}, 100), 50);
}

TEST(ZoomSteps, SettingsTextReadsBackAndAnythingElseIsFit) {
    for (Choice c : {Choice{}, Choice{50}, Choice{100}, Choice{400}})
        EXPECT_EQ(parseChoice(toText(c)), c);
    EXPECT_EQ(toText(Choice{}), "fit");
    EXPECT_EQ(toText(Choice{150}), "150");
    // Text that is not exactly a step, such as one with a percent sign, a space, a sign, or too
    // many digits, reads back as fit.
    for (const char* text : {"", "fit", "110", "150%", " 150", "-100", "99999999999", "abc"})
        EXPECT_EQ(parseChoice(text), Choice{}) << text;
}

} // namespace
} // namespace cat::zoom
