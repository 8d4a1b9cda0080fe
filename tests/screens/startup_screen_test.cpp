#include "support/screen_fixture.h"

#include "screens/startup.h"

namespace cat {
namespace {

using testing::ScreenTest;

TEST(StartUp, TitleCaptionsPerKind) {
    const std::tuple<int, int, const char*> cases[] = {
        {0, 5, "Math Section Test  5 : V. 8.0 10/01"},
        {0, 12, "Math Section Test  12 : V. 8.0 10/01"},
        {1, 5, "Verbal Section Test  5 : V. 8.0 10/01"},
        {2, 5, "KOR-Math Section Test 5 : V. 8.0 10/01"},
        {3, 5, "KOR-Verbal Section Test  5: V. 8.0 10/01"},
        {4, 5, "KOR-Analytical Section Test  5: V. 8.0 10/01"},
    };
    for (const auto& [kind, number, caption] : cases) {
        TestState s;
        s.testkind = kind;
        s.testnumber = number;
        EXPECT_EQ(titleCaption(s), caption);
    }
}

TEST_F(ScreenTest, StartUpConfiguresTheRunAndShowsTheSplash) {
    start();
    EXPECT_EQ(state.testkind, 0);
    EXPECT_EQ(state.testnumber, 5);
    EXPECT_EQ(state.freetest, 0);
    EXPECT_EQ(state.showscore, 1);
    EXPECT_EQ(state.newline, "\r\n\r\n");
    EXPECT_EQ(state.qweight[2], 1.8);
    EXPECT_EQ(state.screenwidth, platform.width);
    EXPECT_EQ(state.running, 0);
    FrmSplash* splash = app->splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(app->introductionScreen()->isVisible());
    EXPECT_EQ(splash->height(), 2970 / 15);
    EXPECT_EQ(text(splash, "Label1"), "BAXT CAT (Computer-Adaptive Test)");
    EXPECT_EQ(splash->timer().interval(), 5500);
    EXPECT_FALSE(find(splash, "korbut1")->isVisibleTo(splash));
    EXPECT_EQ(text(app->introductionScreen(), "Label1"), "Math Section Test  5 : V. 8.0 10/01");
    EXPECT_FALSE(find(app->introductionScreen(), "hintsbutt")->isVisibleTo(app->introductionScreen()));
}

TEST_F(ScreenTest, FreeTestSplashIsFullHeightAndOffersHowToBuy) {
    start(0, 1);
    EXPECT_EQ(state.freetest, 1);
    EXPECT_EQ(state.qweight[2], 3.1);
    EXPECT_EQ(app->splash()->height(), 5070 / 15);
    EXPECT_TRUE(find(app->introductionScreen(), "hintsbutt")->isVisibleTo(app->introductionScreen()));
}

// The splash ends three ways; the first wins and no second transition follows.
TEST_F(ScreenTest, SplashEndsByKeyTimerOrLauncherButtonOnce) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        state = TestState{};
        start(way == 2 ? 2 : 0, way == 2 ? 0 : 5);
        QPointer<FrmSplash> splash = app->splash();
        if (way == 0) QTest::keyClick(splash, Qt::Key_A);
        if (way == 1) splash->timerTick();
        if (way == 2) {
            EXPECT_TRUE(find(splash, "korbut9")->isVisibleTo(splash));
            click(splash, "korbut4");
            EXPECT_EQ(platform.lastBoxText(), "Press the green buttons to view each question's explanation");
            EXPECT_TRUE(splash->isVisible());
            click(splash, "korbut1");
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull());
        EXPECT_TRUE(app->introductionScreen()->isVisible());
        EXPECT_TRUE(find<QRadioButton>(app->introductionScreen(), "medium")->isChecked());
        EXPECT_EQ(state.numquestions, way == 2 ? 28 : 37);
        app.reset();
    }
}

TEST_F(ScreenTest, TextButtonsHighlightOnlyThemselves) {
    start(0, 1);
    QTest::keyClick(app->splash(), Qt::Key_Space);
    Form1* f = app->introductionScreen();
    const QColor yellow(0xFF, 0xFF, 0x80);
    EXPECT_EQ(back(f, "helpbutt"), yellow);
    const QString startupText = text(f, "Text2");
    EXPECT_TRUE(startupText.startsWith("BAXT Instructions\n\nHOW TO ANSWER QUESTIONS"));
    click(f, "helpbutt");
    EXPECT_NE(text(f, "Text2"), startupText);  // the second wording
    click(f, "pacerbutt");
    EXPECT_EQ(back(f, "pacerbutt"), yellow);
    EXPECT_NE(back(f, "helpbutt"), yellow);
    EXPECT_TRUE(text(f, "Text2").startsWith("HOW THE BAXT STRIDE COACH WORKS"));
    click(f, "hintsbutt");
    EXPECT_EQ(back(f, "hintsbutt"), yellow);
    EXPECT_NE(back(f, "pacerbutt"), yellow);
    EXPECT_TRUE(text(f, "Text2").startsWith("There are two options:"));
}

TEST_F(ScreenTest, HighThenLowThenMediumLeavesTheMediumValues) {
    start(2, 5);
    QTest::keyClick(app->splash(), Qt::Key_Space);
    Form1* f = app->introductionScreen();
    click(f, "high");
    EXPECT_EQ(state.sectiontitle, "KOR-Quantitative");
    click(f, "low");
    click(f, "medium");
    EXPECT_EQ(state.sectiontitle, "KOR-Math");
    EXPECT_EQ(state.pacetime[1], 110);
}

TEST_F(ScreenTest, PressToStartShowsTheTestScreen) {
    startSection();
    EXPECT_EQ(state.running, 1);
    EXPECT_FALSE(app->introductionScreen()->isVisible());
    ASSERT_NE(app->form2(), nullptr);
    EXPECT_TRUE(app->form2()->isVisible());
    EXPECT_EQ(app->form2()->windowTitle(), "BAXT/KOR TEST");
}

}  // namespace
}  // namespace cat
