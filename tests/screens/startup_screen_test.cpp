/*
 * Checks the program's start: the caption and the no-questions message for each test kind and
 * number, what start() puts in the state and on screen, the ways the splash ends, and the
 * introduction screen's buttons, colours, focus and titles. Most tests use ScreenTest's
 * start(kind, number), whose defaults give kind 0 and number 5, and then a key on the splash to
 * reach the introduction screen. The splash's end is seen through a QPointer that turns null once
 * deferred deletes have been sent. One test uses the real Qt platform so that the launcher's box
 * is a true modal box.
 */
#include "support/screen_fixture.h"

#include <QTimer>

#include "screens/startup.h"

namespace cat {
namespace {

using testing::ScreenTest;

TEST(StartUp, TitleCaptionsPerKind) {
    // Kind, number and the expected caption; the blanks differ from kind to kind and are compared
    // character for character.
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
    // The doubled separator is used until the help is first closed, as the resume tests show in
    // the file.
    EXPECT_EQ(state.newline, "\r\n\r\n");
    EXPECT_EQ(state.qweight[2], 1.8);
    EXPECT_EQ(state.screenwidth, platform.width);
    EXPECT_EQ(state.running, 0);
    FrmSplash* splash = app->splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(app->introductionScreen()->isVisible());
    // The splash height is given in twips and divided by 15 twips per pixel.
    EXPECT_EQ(splash->height(), 2970 / 15);
    EXPECT_EQ(text(splash, "Label1"), "BAXT CAT (Computer-Adaptive Test)");
    // 5500 ms is the splash's 5.5 s; a precise timer keeps it from being coarsened.
    EXPECT_EQ(splash->timer().interval(), 5500);
    EXPECT_EQ(splash->timer().timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(find(splash, "korbut1")->isVisibleTo(splash));
    EXPECT_EQ(text(app->introductionScreen(), "Label1"), "Math Section Test  5 : V. 8.0 10/01");
    EXPECT_FALSE(find(app->introductionScreen(), "hintsbutt")->isVisibleTo(app->introductionScreen()));
}

TEST_F(ScreenTest, FreeTestSplashIsFullHeightAndOffersHowToBuy) {
    // Test number 1 is the free test: a taller splash and the hints button shown.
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
        // Rounds 0 and 1 use kind 0 and test 5; round 2 uses the launcher kind 2 with test 0,
        // whose splash has the korbut buttons.
        start(way == 2 ? 2 : 0, way == 2 ? 0 : 5);
        QPointer<FrmSplash> splash = app->splash();
        if (way == 0) QTest::keyClick(splash, Qt::Key_A);
        if (way == 1) splash->timerTick();
        if (way == 2) {
            EXPECT_TRUE(find(splash, "korbut9")->isVisibleTo(splash));
            // korbut4 only shows a box and leaves the splash up; korbut1 ends it.
            click(splash, "korbut4");
            EXPECT_EQ(platform.lastBoxText(), "Press the green buttons to view each question's explanation");
            EXPECT_TRUE(splash->isVisible());
            click(splash, "korbut1");
        }
        QApplication::processEvents();
        // The splash is deleted later, so deferred deletes are sent before the pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull());
        EXPECT_TRUE(app->introductionScreen()->isVisible());
        EXPECT_TRUE(find<QRadioButton>(app->introductionScreen(), "medium")->isChecked());
        // The launcher kind sets up 28 questions, the others 37.
        EXPECT_EQ(state.numquestions, way == 2 ? 28 : 37);
        // app and state are both reset at each round so the next start begins anew.
        app.reset();
    }
}

TEST_F(ScreenTest, TextButtonsHighlightOnlyThemselves) {
    start(0, 1);
    QTest::keyClick(app->splash(), Qt::Key_Space);
    Form1* f = app->introductionScreen();
    const QColor yellow(0xFF, 0xFF, 0x80);
    // The others in the system's button face, not the form's grey they stand on.
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    // Guards the check: were the system's button face the form's grey, a button drawn on the form
    // would pass by chance.
    ASSERT_NE(face, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(back(f, "helpbutt"), yellow);
    EXPECT_EQ(drawnColour(find(f, "pacerbutt")), face);
    EXPECT_EQ(drawnColour(find(f, "hintsbutt")), face);
    const QString startupText = text(f, "Text2");
    EXPECT_TRUE(startupText.startsWith("BAXT Instructions\n\nHOW TO ANSWER QUESTIONS"));
    click(f, "helpbutt");
    // Pressing Help again while highlighted changes Text2 to a second wording.
    EXPECT_NE(text(f, "Text2"), startupText);  // the second wording
    click(f, "pacerbutt");
    EXPECT_EQ(back(f, "pacerbutt"), yellow);
    EXPECT_EQ(drawnColour(find(f, "helpbutt")), face);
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
    // Each level button sets the section title; the last one pressed wins, and medium brings back
    // its title and a pace time of 110 for the first question.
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

namespace cat {
namespace {

using testing::ScreenTest;

TEST(StartUp, OnlyTheBuiltInTestsHaveQuestions) {
    const std::tuple<int, int, const char*> cases[] = {
        {0, 5, ""},
        {0, 1, ""},
        {0, 2, "This build has no questions for BAXT Quantitative test 2"},
        {1, 5, "This build has no questions for BAXT Verbal test 5"},
        {2, 0, "This build has no questions for KOR Math test 0"},
        {3, 5, "This build has no questions for KOR Verbal test 5"},
        {4, 2, "This build has no questions for KOR Analytical test 2"},
    };
    for (const auto& [kind, number, message] : cases)
        EXPECT_EQ(missingQuestionsMessage(kind, number), message) << kind << "/" << number;
}

// The launcher edition's box stays open while the splash timer ends the splash,
// with the real platform's box: the introduction screen comes up under the box,
// and the splash is unloaded once the box has returned.
TEST_F(ScreenTest, LauncherBoxOutlivesTheSplashTimer) {
    // The real platform shows a real modal box, which the fixture's scripted boxes do not.
    QtPlatform real;
    app = std::make_unique<Application>(state, real, 2, 0);
    app->start();
    QPointer<FrmSplash> splash = app->splash();
    // 50 ms instead of 5.5 s, so the timer fires while the box below is open.
    splash->timer().start(50);  // the 5.5 s timer, shortened
    bool seen = false;
    // Runs inside the modal loop of korbut4's box: the splash is hidden but not yet deleted, the
    // introduction is up under the box, and Return closes it.
    QTimer::singleShot(400, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Explanations");
        EXPECT_FALSE(splash.isNull());
        EXPECT_FALSE(splash->isVisible());
        EXPECT_TRUE(app->introductionScreen()->isVisible());
        seen = true;
        QTest::keyClick(box, Qt::Key_Return);
    });
    // If the box was never answered, closing it after 5 s lets click return.
    QTimer::singleShot(5000, [] {  // never hang on a box that was not answered
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    // click returns only after the box has, so seen and msgresult can be checked next.
    click(splash, "korbut4");
    EXPECT_TRUE(seen);
    EXPECT_EQ(state.msgresult, kOk);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleted once the box has returned and deferred deletes are sent.
    EXPECT_TRUE(splash.isNull());
    EXPECT_TRUE(app->introductionScreen()->isVisible());
    EXPECT_EQ(state.numquestions, 28);
    app.reset();  // before the platform it holds
}

TEST_F(ScreenTest, SplashClosedFromTheFrameEndsTheProgram) {
    start();
    // Closed from the frame, not ended by key or timer, the splash ends the program and the
    // introduction never shows.
    app->splash()->close();
    EXPECT_EQ(platform.ended, 1);
    EXPECT_FALSE(app->introductionScreen()->isVisible());
}

TEST_F(ScreenTest, SplashTitleAndBannerStandAtTheTop) {
    start(2, 0);
    FrmSplash* splash = app->splash();
    EXPECT_EQ(find<QLabel>(splash, "Label1")->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_EQ(find<QLabel>(splash, "Picture2")->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // The launcher buttons are not touched by the title's text.
    auto* title = find<QLabel>(splash, "Label1");
    // The title's text ends one font height below the label's top, since the label is aligned to
    // the top.
    const int textBottom = title->y() + title->fontMetrics().height();
    EXPECT_LT(textBottom, find(splash, "korbut1")->y());
    expectLabelsBeneath(splash);
    // The border is drawn: its lower right corner is the edge's shadow, not the splash's white.
    const QImage image = splash->grab().toImage();
    // The lower right corner pixel belongs to the drawn border, while a pixel in the middle near
    // the bottom is the splash's own white.
    EXPECT_NE(QColor(image.pixel(image.width() - 1, image.height() - 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() - 10)), QColor(Qt::white));
}

TEST_F(ScreenTest, IntroductionTextAreaIsWhiteAndTabMovesOn) {
    start();
    QTest::keyClick(app->splash(), Qt::Key_X);
    Form1* f = app->introductionScreen();
    auto* text2 = find<QPlainTextEdit>(f, "Text2");
    EXPECT_EQ(text2->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(drawnColour(text2->viewport()), QColor(Qt::white));
    // The window must be active for setFocus and the key to reach the text box.
    QApplication::setActiveWindow(f);
    text2->setFocus();
    const QString before = text2->toPlainText();
    // Tab moves focus to the next control instead of being typed into the text.
    QTest::keyClick(text2, Qt::Key_Tab);
    EXPECT_EQ(text2->toPlainText(), before);
    EXPECT_EQ(QApplication::focusWidget(), find(f, "Command1"));  // "Review Prior Test"
    expectLabelsBeneath(f);
    // Graphical-style buttons: a flat face of exactly their colour.
    EXPECT_EQ(drawnColour(find(f, "Command1")), QColor(255, 128, 128));
    EXPECT_EQ(drawnColour(find(f, "Command4")), QColor(128, 255, 128));
    EXPECT_EQ(drawnColour(find(f, "helpbutt")), QColor(255, 255, 128));
}

TEST_F(ScreenTest, EveryIntroductionTitleShowsWhole) {
    for (int kind = 0; kind <= 4; ++kind) {
        state = TestState{};
        start(kind, 5);
        auto* title = find<QLabel>(app->introductionScreen(), "Label1");
        // Each kind's title label is at least as wide as its text needs, so no caption is cut.
        EXPECT_GE(title->width(), title->sizeHint().width()) << kind;
        EXPECT_TRUE(title->text().endsWith("10/01")) << kind;
        // The Application is dropped before the next kind starts with a fresh state.
        app.reset();
    }
}

}  // namespace
}  // namespace cat
