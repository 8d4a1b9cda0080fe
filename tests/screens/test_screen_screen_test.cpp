/*
 * Tests Form2, the test screen, through its real widgets on the ScreenTest fixture. The fixture's
 * scripted platform records message boxes, beeps and ends of the program, answers boxes from a
 * queue, and has a clock the tests advance before each tick. A section is started, then clicks,
 * keys and timer ticks are sent. The tests check captions, colours and visibility, the boxes
 * opened, and the TestState the screen writes (position, answers, times, running flag). An answer
 * is chosen, Next Question turns to Confirm, and a second press moves on; the last confirmation,
 * End Section, or the clock running out brings up the answer page form3.
 */
#include "support/screen_fixture.h"

#include <QMessageBox>
#include <QTimer>

namespace cat {
namespace {

using testing::ScreenTest;

// Caption backgrounds: grey for an idle button, yellow for an armed Next Question or an open help.
const QColor kGrey(0xC0, 0xC0, 0xC0), kYellow(0xFF, 0xFF, 0x80);

class TestScreenTest : public ScreenTest {
protected:
    Form2* form() { return app->form2(); }
    // Options are radio buttons named "a", "b", "C", "D" and "E", with the case used as it stands.
    void choose(const char* option) { find<QRadioButton>(form(), option)->click(); }
    // Return goes to whichever widget holds the focus in the form, or to the form itself when none
    // does, so the tests exercise the focus-dependent handling of Enter.
    void pressEnter() {
        QApplication::setActiveWindow(form());
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form(), Qt::Key_Return);
    }
};

TEST_F(TestScreenTest, WholeSectionAnsweredWithTheRealButtons) {
    startSection();
    EXPECT_EQ(text(form(), "Questnum"), "Question 1 of  37");
    // Each position gets 30 seconds on the fake clock and a tick before it is answered,
    // alternating b and D.
    for (int p = 1; p <= 37; ++p) {
        platform.now += 30;
        tick();
        choose(p % 2 ? "b" : "D");
        click(form(), "Nextquestion");
        EXPECT_EQ(text(form(), "Nextquestion"), "Confirm");
        EXPECT_EQ(back(form(), "Nextquestion"), kYellow);
        // The second click confirms; on position 37 it opens the finished box and moves to the
        // answer page instead of the next question.
        click(form(), "Nextquestion");
        if (p < 37) {
            tick();
            EXPECT_EQ(text(form(), "Questnum"), QString("Question %1 of  37").arg(p + 1));
            EXPECT_EQ(text(form(), "Nextquestion"), "Next Question");
            EXPECT_FALSE(find<QRadioButton>(form(), "b")->isChecked());
        }
    }
    EXPECT_EQ(platform.lastBoxText(), "You have finished all questions");
    EXPECT_FALSE(form()->isVisible());
    ASSERT_NE(app->form3(), nullptr);
    EXPECT_TRUE(app->form3()->isVisible());
    // Position 1's recorded time, read through num: 0 minutes and the 30 seconds added before it
    // was answered.
    EXPECT_EQ(num(state.qminutes[1]), 0);
    EXPECT_EQ(num(state.qsecs[1]), 30);
}

// A letter or a digit chooses an option as a click on it does, and so does a
// click on an answer's text; the answer is still confirmed twice.
TEST_F(TestScreenTest, AnswersByLetterDigitOrTheirText) {
    startSection();
    QApplication::setActiveWindow(form());
    // Returns the upper-cased name of the checked option, or an empty string when none is checked.
    const auto checked = [this] {
        for (const char* name : {"a", "b", "C", "D", "E"})
            if (find<QRadioButton>(form(), name)->isChecked()) return QString(name).toUpper();
        return QString();
    };
    QTest::keyClick(form(), Qt::Key_C);
    EXPECT_EQ(checked(), "C");
    EXPECT_EQ(num(state.youranswer[1]), 3);
    EXPECT_EQ(text(form(), "Nextquestion"), "Next Question");  // chosen, not confirmed
    // Digits count options from 1, so 5 chooses E, and a keypad 2 below chooses B.
    QTest::keyClick(form(), Qt::Key_5);
    EXPECT_EQ(checked(), "E");
    QTest::keyClick(form(), Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(checked(), "B");
    auto* answerD = find<QPlainTextEdit>(form(), "answerd");
    // A click inside answer d's text area chooses D, as a click on its option would.
    QTest::mouseClick(answerD->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(checked(), "D");
    EXPECT_EQ(num(state.youranswer[1]), 4);
    pressEnter();
    pressEnter();
    EXPECT_EQ(state.curquest, 2);
    EXPECT_EQ(num(state.youranswer[1]), 4);
    EXPECT_EQ(checked(), "");  // the next question starts with none chosen

    // A letter moves the focus to its option as a click does: after Quit was
    // clicked and answered No, Enter twice confirms the answer, not Quit.
    platform.answers = {kNo};
    QTest::mouseClick(find<QAbstractButton>(form(), "quit"), Qt::LeftButton);
    EXPECT_EQ(platform.lastBoxText(), "Are you sure you want to quit?");
    // The box count is taken after Quit, so the Enter presses that follow can be checked to open
    // no further box.
    const std::size_t boxes = platform.boxes.size();
    QTest::keyClick(form(), Qt::Key_B);
    pressEnter();
    pressEnter();
    EXPECT_EQ(platform.boxes.size(), boxes);
    EXPECT_EQ(state.curquest, 3);
    EXPECT_EQ(platform.ended, 0);

    // While the help covers the options, a letter chooses nothing.
    click(form(), "helpbutt");
    QTest::keyClick(form(), Qt::Key_C);
    EXPECT_EQ(checked(), "");
    click(form(), "helpbutt");
    QTest::keyClick(form(), Qt::Key_C);
    EXPECT_EQ(checked(), "C");
}

// The time runs out while a box of the section is open (here Quit?, with the
// real platform's boxes): the box is answered No, the answer page comes up
// usable, and the program goes on.
TEST_F(TestScreenTest, TimeOutBehindAnOpenBoxLeavesNoBoxBehindTheAnswerPage) {
    // A real platform, so the boxes are true modal message boxes; the fixture's app is replaced by
    // one built on it.
    QtPlatform real;
    app = std::make_unique<Application>(state, real, 0, 5);
    app->start();
    // Dismiss the splash with a key, start the section from the introduction screen, and tick
    // twice so the test screen comes up.
    QTest::keyClick(app->splash(), Qt::Key_X);
    click(app->introductionScreen(), "Command4");
    tick();
    tick();
    QStringList titles;
    // The click on Quit at the end blocks inside the Quit box's modal loop, so this timer runs
    // while that box is open. It records the box's title, moves the clock base back so that the
    // next tick finds the time expired, and a nested timer records the End of Test box and presses
    // Return on it.
    QTimer::singleShot(200, [&] {
        titles << QApplication::activeModalWidget()->windowTitle();  // Quit?
        QTimer::singleShot(200, [&] {
            QWidget* expired = QApplication::activeModalWidget();
            titles << expired->windowTitle();
            QTest::keyClick(expired, Qt::Key_Return);
        });
        state.clockbase -= 5000;  // the section's time has run out
        tick();
    });
    bool leftOpen = false;
    QTimer::singleShot(3000, [&] {  // never hang on a box that was not answered
        while (QWidget* box = QApplication::activeModalWidget()) leftOpen = box->close();
    });
    click(form(), "quit");
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(titles, QStringList({"Quit?", "End of Test"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_NE(app->form3(), nullptr);
    EXPECT_TRUE(app->form3()->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(w) && w->isVisible()) << w->windowTitle().toStdString();
    // (none)
    app.reset();  // before the platform it holds
}

// The first Enter with nothing chosen beeps once and shows a box; after a choice, one Enter arms
// the answer and a second moves on.
TEST_F(TestScreenTest, EnterOnAFreshScreenBeepsAndAsks) {
    startSection();
    pressEnter();
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(platform.lastBoxText(), "Please enter a choice before pressing 'next question'");
    choose("a");
    pressEnter();
    EXPECT_EQ(text(form(), "Nextquestion"), "Confirm");
    pressEnter();
    EXPECT_EQ(state.curquest, 2);
}

// Next Question is the default button, but Enter on another focused command
// button presses that button; here with the answer armed, which none of them
// may confirm.
TEST_F(TestScreenTest, EnterPressesTheFocusedCommandButton) {
    startSection();
    choose("b");
    click(form(), "Nextquestion");
    // The answer is armed before the loop, so each Enter must act only on the focused button:
    // curquest stays 1 and Next Question still reads Confirm.
    const struct {
        const char* button;
        const char* box;      // the box it opens, answered No or OK
        const char* caption;  // the button's caption afterwards
    } cases[] = {
        {"quit", "Are you sure you want to quit?", "Quit"},
        {"pause", "Test is now paused, press OK to continue.", "Pause"},
        {"Command1", "Are you sure you want to end the test section?", "End Section"},
        {"Command2", nullptr, "show time"},
        {"helpbutt", nullptr, "Continue?"},
        {"helpbutt", nullptr, "Help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::size_t boxes = platform.boxes.size();
        // Any box this button opens is answered No, or taken as OK for the pause box.
        platform.answers = {kNo};
        find(form(), c.button)->setFocus();
        pressEnter();
        // A button with no box in its case must open no box at all.
        ASSERT_EQ(platform.boxes.size(), boxes + (c.box ? 1 : 0));
        if (c.box) {
            EXPECT_TRUE(QString::fromStdString(platform.lastBoxText()).startsWith(c.box));
        }
        EXPECT_EQ(text(form(), c.button), c.caption);
        EXPECT_EQ(state.curquest, 1);
        EXPECT_EQ(text(form(), "Nextquestion"), "Confirm");
    }
    EXPECT_EQ(platform.ended, 0);
    EXPECT_TRUE(form()->isVisible());
    // From Next Question itself, an option or a text box Enter presses Next Question.
    for (const char* focus : {"Nextquestion", "a", "Questiontext"}) {
        SCOPED_TRACE(focus);
        // From each focus, choosing a and pressing Enter twice moves exactly one position.
        const int at = state.curquest;
        choose("a");
        find(form(), focus)->setFocus();
        pressEnter();
        pressEnter();
        EXPECT_EQ(state.curquest, at + 1);
    }
}

// A label draws its text from the top of its box, as on the screens the program
// was designed on, however tall the box.
TEST_F(TestScreenTest, LabelsDrawTheirTextFromTheTop) {
    startSection();
    for (QWidget* screen : {static_cast<QWidget*>(app->introductionScreen()), static_cast<QWidget*>(form())})
        for (QLabel* label : screen->findChildren<QLabel*>())
            EXPECT_TRUE(label->alignment() & Qt::AlignTop) << label->objectName().toStdString();
    // The red start label, two lines of small type in a box of 33 pixels: its
    // first line starts at the top (centred, it began 6 pixels lower).
    const QImage image = find(form(), "startlabel")->grab().toImage();
    // Rows are scanned from the top for the first pixel with green below 160, taken as the label's
    // red ink. The break leaves only the inner loop; the outer loop stops once firstInk is set.
    int firstInk = -1;
    for (int y = 0; y < image.height() && firstInk < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).green() < 160) {
                firstInk = y;
                break;
            }
    EXPECT_GE(firstInk, 0);
    EXPECT_LE(firstInk, 3);
}

TEST_F(TestScreenTest, HelpOpensAndClosesWithItsCaptionsAndColours) {
    startSection();
    auto* help = find<QPlainTextEdit>(form(), "Text2");
    click(form(), "helpbutt");
    EXPECT_EQ(text(form(), "helpbutt"), "Continue?");
    EXPECT_EQ(back(form(), "helpbutt"), kYellow);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(find(form(), "pauseflash")->isVisible());
    EXPECT_TRUE(help->toPlainText().startsWith("BAXT Instructions\n\nHOW TO ANSWER QUESTIONS\n\n"));
    // Opening the help stops the clock, and the 120 seconds spent in it must not count: elapsed is
    // near 0 after it closes and a tick runs.
    EXPECT_EQ(state.running, 0);
    platform.now += 120;
    tick();
    click(form(), "helpbutt");
    EXPECT_EQ(text(form(), "helpbutt"), "Help");
    EXPECT_EQ(back(form(), "helpbutt"), kGrey);
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(state.running, 1);
    EXPECT_EQ(state.newline, "\r\n");
    tick();
    EXPECT_NEAR(state.elapsed, 0, 0.01);
    tick();
    // After the second tick, qtext[38] begins with one line break and not with two.
    EXPECT_EQ(state.qtext[38].rfind("\r\n", 0), 0u);
    EXPECT_NE(state.qtext[38].rfind("\r\n\r\n", 0), 0u);
}

TEST_F(TestScreenTest, HideTimeThenPause) {
    startSection();
    click(form(), "Command2");
    EXPECT_FALSE(find(form(), "TIMELEFT")->isVisible());
    EXPECT_FALSE(find(form(), "pace")->isVisible());
    EXPECT_EQ(text(form(), "Command2"), "show time");
    // whileBoxOpen runs while the pause box is open, so 60 seconds pass during the pause; elapsed
    // then stays near 0, so the paused time is not counted.
    platform.whileBoxOpen = [this] { platform.now += 60; };
    click(form(), "pause");
    platform.whileBoxOpen = nullptr;
    EXPECT_EQ(platform.boxes.back().title, "Pause");
    EXPECT_EQ(back(form(), "pause"), kGrey);
    tick();
    EXPECT_FALSE(find(form(), "TIMELEFT")->isVisible());
    EXPECT_NEAR(state.elapsed, 0, 0.01);
    click(form(), "Command2");
    EXPECT_TRUE(find(form(), "TIMELEFT")->isVisible());
    EXPECT_EQ(text(form(), "Command2"), "hide time");
    // The time left is shown again, unchanged by the minute spent paused.
    EXPECT_EQ(text(form(), "TIMELEFT"), " 74: 00");
}

TEST_F(TestScreenTest, EndSectionNoKeepsRunningYesShowsTheAnswerPage) {
    startSection();
    choose("C");
    // Answers are used in order: No keeps the section running, and Yes on the second click ends
    // it.
    platform.answers = {kNo, kYes};
    click(form(), "Command1");
    EXPECT_EQ(platform.boxes.back().text, "Are you sure you want to end the test section?");
    EXPECT_EQ(state.running, 1);
    EXPECT_TRUE(form()->isVisible());
    click(form(), "Command1");
    EXPECT_EQ(state.running, 0);
    EXPECT_FALSE(form()->isVisible());
    EXPECT_TRUE(app->form3()->isVisible());
    EXPECT_EQ(num(state.youranswer[1]), 3);  // the unconfirmed option is kept
}

TEST_F(TestScreenTest, QuitAsksThenEnds) {
    startSection();
    platform.answers = {kNo, kYes};
    click(form(), "quit");
    EXPECT_EQ(platform.ended, 0);
    click(form(), "quit");
    EXPECT_EQ(platform.ended, 1);
    EXPECT_EQ(platform.boxes.size(), 2u);  // no farewell box in a paid test
}

TEST_F(TestScreenTest, FreeTestsSayFarewellOnQuit) {
    // Each case gives a kind and the exam name and mail address expected in its farewell. With
    // test number 1, quitting shows a second, farewell box that the test of QuitAsksThenEnds does
    // not get.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "BAXT", "support@example.com"}, {2, "KOR", "kor-support@example.com"}};
    for (const auto& [kind, exam, mail] : cases) {
        // State and boxes are cleared, and the app is reset at the end of the pass, so each case
        // starts a fresh section.
        state = TestState{};
        platform.boxes.clear();
        startSection(kind, 1);
        click(form(), "quit");
        ASSERT_EQ(platform.boxes.size(), 2u);
        EXPECT_EQ(platform.boxes[1].title, "Online Prep Course");
        EXPECT_EQ(platform.boxes[1].text,
                  std::string("We hope you have found our free ") + exam + " MATH section useful. Email " + mail +
                      " with any questions. Example Learning offers 5 complete " + exam +
                      " CAT tests as part of its online prep course. Goto https://www.example.com for more "
                      "information.");
        app.reset();
    }
    EXPECT_EQ(platform.ended, 2);
}

TEST_F(TestScreenTest, WideAndNarrowLayouts) {
    startSection();
    // The layout's twips divided by 15 give the widget geometry, the same boxes the layout test
    // checks in the model.
    EXPECT_EQ(find(form(), "Questiontext")->geometry(), QRect(2280 / 15, 600 / 15, 7100 / 15, 2100 / 15));
    EXPECT_EQ(find(form(), "answerc")->width(), 7500 / 15);
    EXPECT_EQ(find(form(), "answera")->x(), 2840 / 15);
    EXPECT_EQ(find(form(), "Nextquestion")->x(), 2380 / 15);
    app.reset();
    state = TestState{};
    platform.width = 11985;  // 799 pixels
    startSection();
    EXPECT_EQ(find(form(), "Questiontext")->x(), 1100 / 15);
    EXPECT_EQ(find(form(), "Nextquestion")->x(), 1180 / 15);
    EXPECT_EQ(find(form(), "answera")->font().pointSizeF(), 6);
    EXPECT_FALSE(find(form(), "answera")->font().bold());
    EXPECT_FALSE(find(form(), "Questiontext")->font().bold());
}

TEST_F(TestScreenTest, FinishedBoxOpensOverTheUnarmedScreen) {
    startSection();
    // Positions 1 to 36 are confirmed here; the 37th is chosen and armed separately below.
    for (int p = 1; p < 37; ++p) {
        platform.now += 30;
        tick();
        choose("b");
        click(form(), "Nextquestion");
        click(form(), "Nextquestion");
    }
    tick();
    choose("D");
    click(form(), "Nextquestion");
    ASSERT_EQ(text(form(), "Nextquestion"), "Confirm");
    bool seen = false;
    // Runs while boxes are open and checks only the finished box: by then the clock has stopped,
    // Next Question is disarmed and grey, no option is checked, and the screen is still shown.
    platform.whileBoxOpen = [&] {
        if (platform.boxes.back().text != "You have finished all questions") return;
        seen = true;
        EXPECT_EQ(state.running, 0);
        EXPECT_EQ(text(form(), "Nextquestion"), "Next Question");
        EXPECT_EQ(back(form(), "Nextquestion"), kGrey);
        for (const char* option : {"a", "b", "C", "D", "E"})
            EXPECT_FALSE(find<QRadioButton>(form(), option)->isChecked()) << option;
        EXPECT_TRUE(form()->isVisible());
    };
    click(form(), "Nextquestion");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(app->form3()->isVisible());
}

TEST_F(TestScreenTest, ExpiredBoxOpensOverThisTicksTimeLeft) {
    startSection();
    // The clock is put 3.5 and then 1.5 seconds before 1000 + 4499, where the time left reads 0:03
    // and then expires.
    platform.now = 1000 + 4499 - 3.5f;
    tick();
    ASSERT_EQ(text(form(), "TIMELEFT"), " 0: 03");
    QString shown;
    // Captures TIMELEFT while the expired box is open, to show it already carries this tick's
    // value (0:01), not the previous tick's (0:03).
    platform.whileBoxOpen = [&] { shown = text(form(), "TIMELEFT"); };
    platform.now = 1000 + 4499 - 1.5f;
    tick();
    ASSERT_EQ(platform.lastBoxText(), "Time has expired!");
    EXPECT_EQ(shown, " 0: 01");
    EXPECT_TRUE(app->form3()->isVisible());
}

TEST_F(TestScreenTest, FirstStateOfTheScreen) {
    startSection();
    const QColor black(0, 0, 0);
    EXPECT_EQ(textColour(form(), "pace"), black);
    EXPECT_TRUE(find(form(), "startlabel")->isVisible());
    EXPECT_TRUE(find(form(), "sectionname")->isHidden());
    platform.now += 21;
    tick();
    EXPECT_EQ(textColour(form(), "pace"), black);
    EXPECT_FALSE(find(form(), "startlabel")->isVisible());
    EXPECT_TRUE(find(form(), "sectionname")->isVisible());
    EXPECT_EQ(find<QPlainTextEdit>(form(), "questiontext2")->document()->defaultTextOption().alignment(),
              Qt::AlignHCenter);
    // Graphical-style buttons: flat faces of exactly their colour.
    EXPECT_EQ(drawnColour(find(form(), "Nextquestion")), kGrey);
    choose("a");
    click(form(), "Nextquestion");
    EXPECT_EQ(drawnColour(find(form(), "Nextquestion")), kYellow);
}

TEST_F(TestScreenTest, ControlsStackAsDesigned) {
    startSection();
    // Listed from top to bottom; each control must stack above the next one in the list.
    const char* topDown[] = {"test1q9pic", "questiontext2", "Text2",   "Questiontext", "rcbox",
                             "helpbutt",   "Command2",      "Command1", "E",           "D",
                             "C",          "b",             "a",        "pause",       "quit",
                             "Nextquestion", "answere",     "answerd",  "answerc",     "answerb",
                             "answera",    "Shape1",        "Shape2",   "Questnum",    "pauseflash",
                             "startlabel", "Line1",         "TIMELEFT", "pace",        "sectionname"};
    for (std::size_t i = 0; i + 1 < std::size(topDown); ++i)
        EXPECT_GT(stackIndex(find(form(), topDown[i])), stackIndex(find(form(), topDown[i + 1])))
            << topDown[i] << " over " << topDown[i + 1];
    expectLabelsBeneath(form());
}

TEST_F(TestScreenTest, CircleShapeIsAnEllipseInItsBox) {
    startSection();
    QWidget* shape = find(form(), "Shape2");
    shape->show();
    const QImage image = shape->grab().toImage();
    const QColor fill(0x80, 0x80, 0xFF);
    double covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            // Each pixel counts in proportion to how far its green falls toward the fill's green,
            // so anti-aliased edge pixels count in part.
            covered += (255.0 - c.green()) / (255.0 - fill.green());  // partly covered edge pixels count in part
        }
    const double share = covered / (image.width() * image.height());
    EXPECT_NEAR(share, M_PI / 4, 0.01);  // an ellipse fills pi/4 of its box; a stadium of this box 0.81
    // The centre pixel is exactly the fill colour.
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), fill);
}

}  // namespace
}  // namespace cat
