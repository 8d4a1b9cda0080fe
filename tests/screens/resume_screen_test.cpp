/*
 * Drives the test screen through the fixture's scripted platform to check the resume file: when it
 * is written, what the next start does with it, and what happens when it is declined, damaged or
 * cannot be written. A test builds a section with startSection and answer and then calls restart,
 * which drops the Application and the TestState but keeps the platform, so the files it wrote and
 * its clock carry into the new run. platform.whileBoxOpen runs while a message box is open, so a
 * test can look at the screens and the file at that moment, and platform.answers scripts the
 * reply. fresh removes the file so that each round of a looped test starts alike.
 */
#include <QDir>
#include <QFile>
#include <map>

#include "platform/qt_widgets.h"
#include "saved/saved_test.h"
#include "support/screen_fixture.h"

namespace cat {
namespace {

using testing::ScreenTest;

class ResumeScreenTest : public ScreenTest {
  protected:
    Form2* form() { return app->form2(); }
    // Thirty seconds pass and a tick shows them before the option is chosen, so each answer
    // carries that time; the two presses of Nextquestion move the section on by one question, as
    // curquest going from 6 to 7 after them shows in the first test.
    void answer(const char* option) {
        platform.now += 30;
        tick();
        find<QRadioButton>(form(), option)->click();
        click(form(), "Nextquestion");
        click(form(), "Nextquestion");
    }
    // The file's location is taken from the current state and platform at each call; the tests
    // read an empty result from resumeFile as no file kept.
    std::string path() { return resumeFilePath(state, platform); }
    std::string resumeFile() {
        std::string bytes;
        platform.readFile(path(), bytes, kResumeMaxBytes);
        return bytes;
    }
    // A new run with no section to resume.
    void fresh() {
        app.reset();
        state = TestState{};
        // Without the file the next start asks nothing about resuming.
        platform.removeFile(path());
    }
    // The program started anew: its splash ended by a key, the resume box
    // answered by the script.
    void restart() {
        app.reset();
        state = TestState{};
        // Boxes of the old run are dropped so that the new run's are counted from index 0, as the
        // tests check boxes.size() and boxes[0] after a restart.
        platform.boxes.clear();
        start();
        // A key ends the splash, and only then does the resume question come: the box check below
        // finds no splash, no introduction and no test screen up.
        QTest::keyClick(app->splash(), Qt::Key_X);
    }
    // Five questions answered, option C selected at the sixth, the time
    // display hidden, and Pause pressed (which writes the file).
    void stopAtQuestionSix() {
        startSection();
        for (const char* option : {"b", "D", "a", "E", "b"})
            answer(option);
        // Half a second over twelve, so the sixth question's time is not a whole number of seconds
        // before Pause.
        platform.now += 12.5f;
        tick();
        find<QRadioButton>(form(), "C")->click();
        // Command2 hides the time display; after the resume its caption reads "show time" and
        // TIMELEFT stays hidden.
        click(form(), "Command2");
        click(form(), "pause");
    }
};

TEST_F(ResumeScreenTest, YesShowsTheSixthQuestionAsItWasLeft) {
    stopAtQuestionSix();
    tick(); // what the next tick would show, had the program gone on
    // The state as it stood at Pause, compared with the resumed one below.
    const TestState before = state;
    const QString pace = text(form(), "pace"), timeleft = text(form(), "TIMELEFT");
    // The file names question 6 before the program is started anew.
    ASSERT_NE(resumeFile().find("\ncurquest 6\n"), std::string::npos);

    bool checkedWhileOpen = false, heldWhileOpen = false;
    platform.whileBoxOpen = [&] {
        // The lambda runs for every box, and only the two boxes titled Resume are checked: first
        // the Yes/No question, then the OK box after it is answered Yes.
        if (platform.boxes.back().title != "Resume")
            return;
        if (platform.boxes.back().buttons == Buttons::Ok) {
            // Then the clock stands still, the question shown, until OK.
            heldWhileOpen = platform.boxes.back().ignoresTypeAhead;
            EXPECT_EQ(platform.boxes.back().text,
                      "The section goes on at question 6. The clock stands still until you "
                      "press OK.");
            EXPECT_EQ(state.running, 0);
            // While the OK box is open the pause button keeps its paused colour; once OK is
            // pressed it takes the quit button's colour again.
            EXPECT_EQ(back(form(), "pause"), ui::bgr(0x0080FFFF));
            EXPECT_EQ(text(form(), "Questnum"), "Question 6 of  37");
            EXPECT_FALSE(text(form(), "Questiontext").isEmpty());
            // These sixty seconds must not count: elapsed is checked unchanged below.
            platform.now += 60;  // a minute to settle in
            return;
        }
        checkedWhileOpen = true;
        EXPECT_EQ(platform.boxes.back().text,
                  "A section was interrupted at question 6 with 72 minutes left. Resume it?");
        EXPECT_EQ(platform.boxes.back().buttons, Buttons::YesNo);
        // When the question comes no screen is shown: neither the splash nor the introduction, and
        // the test screen does not yet exist.
        EXPECT_FALSE(app->splash() && app->splash()->isVisible());
        EXPECT_FALSE(app->introductionScreen()->isVisible());
        EXPECT_EQ(form(), nullptr);
    };
    restart();
    ASSERT_TRUE(checkedWhileOpen);
    ASSERT_TRUE(heldWhileOpen);
    EXPECT_EQ(back(form(), "pause"), back(form(), "quit"));
    ASSERT_NE(form(), nullptr);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_FALSE(app->introductionScreen()->isVisible());
    EXPECT_EQ(state.running, 1);
    EXPECT_TRUE(find<QRadioButton>(form(), "C")->isChecked());
    EXPECT_EQ(text(form(), "Command2"), "show time");
    EXPECT_FALSE(find(form(), "TIMELEFT")->isVisibleTo(form()));

    tick();
    tick(); // the first tick shows the texts of an empty bank
    // The sixth position serves the item at 6 plus tieroffset, whose text must fill the question
    // box.
    const int item = 6 + before.tieroffset;
    EXPECT_EQ(state.served[6], item);
    EXPECT_EQ(text(form(), "Questnum"), "Question 6 of  37");
    EXPECT_EQ(text(form(), "Questiontext").toStdString(),
              ui::displayText(state.qtext[item]).toStdString());
    EXPECT_EQ(state.elapsed, before.elapsed);
    EXPECT_EQ(text(form(), "pace"), pace);
    EXPECT_EQ(text(form(), "TIMELEFT"), timeleft);
    // The five earlier answers and their end times come back from the file unchanged.
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(state.youranswer[p], before.youranswer[p]) << p;
        EXPECT_EQ(state.endtime[p], before.endtime[p]) << p;
    }

    // The section goes on from there: the sixth answer counts its time from the fifth.
    platform.now += 40;
    tick();
    click(form(), "Nextquestion");
    click(form(), "Nextquestion");
    EXPECT_EQ(state.curquest, 7);
    EXPECT_EQ(state.youranswer[6], 3);
    // 12.5 s before Pause plus 40 s after the resume gives 52 whole seconds; the 60 s the OK box
    // stood open add nothing.
    EXPECT_EQ(state.qseconds[6], 12 + 40);
}

TEST_F(ResumeScreenTest, NoShowsTheIntroductionAndSetsTheFileAside) {
    stopAtQuestionSix();
    // The file's bytes before the restart, compared with the copy set aside.
    const std::string file = resumeFile();
    platform.answers = {kNo};
    restart();
    EXPECT_EQ(platform.boxes.at(0).title, "Resume");
    EXPECT_TRUE(app->introductionScreen()->isVisible());
    EXPECT_TRUE(find<QRadioButton>(app->introductionScreen(), "medium")->isChecked());
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(state.curquest, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
    std::string aside;
    // Answered No, the file is renamed with a .declined-1 suffix and keeps its bytes.
    ASSERT_TRUE(platform.readFile(path() + ".declined-1", aside, kResumeMaxBytes).ok());
    EXPECT_EQ(aside, file);
    // fresh() removes only the resume file itself, so the copy is removed here.
    QFile::remove(QString::fromStdString(path() + ".declined-1"));
}

TEST_F(ResumeScreenTest, DamagedFileIsExplainedKeptAsideAndTheProgramGoesOn) {
    stopAtQuestionSix();
    // The first 100 bytes of a good file, written atomically in its place, make a file that cannot
    // be read back.
    const std::string damaged = resumeFile().substr(0, 100);
    ASSERT_TRUE(platform.writeFileAtomically(path(), damaged).ok());
    bool introductionHidden = false;
    // Records whether the introduction is hidden while the information box is open; it shows once
    // the box returns.
    platform.whileBoxOpen = [&] { introductionHidden = !app->introductionScreen()->isVisible(); };
    restart();
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].icon, Icon::Information);
    EXPECT_NE(platform.boxes[0].text.find("cannot be resumed"), std::string::npos);
    // The box names the place the damaged file was moved to.
    EXPECT_NE(platform.boxes[0].text.find(path() + ".unusable-1"), std::string::npos);
    EXPECT_TRUE(introductionHidden);
    EXPECT_TRUE(app->introductionScreen()->isVisible());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
    std::string aside;
    ASSERT_TRUE(platform.readFile(path() + ".unusable-1", aside, kResumeMaxBytes).ok());
    EXPECT_EQ(aside, damaged);
    QFile::remove(QString::fromStdString(path() + ".unusable-1"));
}

TEST_F(ResumeScreenTest, WrittenAtEachMomentAndRemovedWhenTheSectionEnds) {
    startSection();
    EXPECT_NE(resumeFile().find("\ncurquest 1\n"), std::string::npos) << "written at the start";
    answer("a");
    EXPECT_NE(resumeFile().find("\ncurquest 2\n"), std::string::npos)
        << "written at a confirmation";

    platform.now += 7;
    tick();
    std::string duringPause;
    platform.whileBoxOpen = [&] { duringPause = resumeFile(); };
    click(form(), "pause");
    // 30 s for the first answer and 7 s more give elapsed 37, already in the file while the Pause
    // box is open.
    EXPECT_NE(duringPause.find("\nelapsed 37\n"), std::string::npos) << duringPause;
    platform.whileBoxOpen = nullptr;

    // Until the help is first closed the separator is the doubled one; a
    // section killed with the help open goes on as if it had been closed.
    EXPECT_NE(resumeFile().find("\nnewline crlf-crlf\n"), std::string::npos);
    // The first press of Help already writes the single separator, and a second press leaves it.
    click(form(), "helpbutt");
    EXPECT_NE(resumeFile().find("\nnewline crlf\n"), std::string::npos) << "written at Help";
    click(form(), "helpbutt");
    EXPECT_NE(resumeFile().find("\nnewline crlf\n"), std::string::npos);

    // End Section answered No keeps the section and the file; the second press, with no scripted
    // answer left, ends the section and removes the file.
    platform.answers = {kNo};
    click(form(), "Command1");
    EXPECT_FALSE(resumeFile().empty()) << "End Section answered No keeps the file";
    click(form(), "Command1");
    EXPECT_TRUE(app->form3()->isVisible());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
}

TEST_F(ResumeScreenTest, QuitRemovesTheFileClosingTheWindowKeepsIt) {
    startSection();
    answer("a");
    // Closing the window does not end the section, so the quit button can still be pressed on it.
    form()->close();
    EXPECT_FALSE(resumeFile().empty()) << "closing the window keeps the section for resuming";
    click(form(), "quit");
    EXPECT_EQ(platform.ended, 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
}

// The program's own box about a failed write costs no section time, whether
// it opens at a confirmation or at Pause.
TEST_F(ResumeScreenTest, FailedWritesAreReportedOnceCostNoTimeAndTheSectionGoesOn) {
    for (const bool atPause : {false, true}) {
        SCOPED_TRACE(atPause ? "at Pause" : "at a confirmation");
        fresh();
        startSection();
        answer("a");
        // A folder in the file's place: every write fails.
        const QString file = QString::fromStdString(path());
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkpath(file));
        platform.boxes.clear();
        platform.now += 30;
        tick();
        const double before = state.elapsed;
        // Every box opened until the next tick costs ten seconds of clock, which elapsed must not
        // show.
        platform.whileBoxOpen = [&] { platform.now += 10; };  // each box is left open 10 s
        if (atPause) {
            click(form(), "pause");
        } else {
            find<QRadioButton>(form(), "b")->click();
            click(form(), "Nextquestion");
            click(form(), "Nextquestion");
        }
        platform.whileBoxOpen = nullptr;
        tick();
        EXPECT_EQ(state.elapsed, before);
        for (const char* option : {"b", "C", "D"})
            answer(option);
        EXPECT_EQ(state.running, 1);
        // At Pause the Pause box itself is also counted; the failure is reported in one box only,
        // boxes[0], however many writes fail afterwards.
        ASSERT_EQ(platform.boxes.size(), atPause ? 2u : 1u);
        EXPECT_NE(platform.boxes[0].text.find("could not be kept for resuming"),
                  std::string::npos);
        // The folder must go so that the next round can write the file again.
        QDir(file).removeRecursively();
    }
}

// Positions 2 and 9 keep the placement of the position before: resumed there,
// the screen is the one an uninterrupted section shows, wide and narrow.
TEST_F(ResumeScreenTest, ResumedAtTwoOrNineTheScreenLooksAsWithoutABreak) {
    const char* names[] = {"Questiontext", "answera", "answerb", "answerc", "answerd", "answere",
                           "a",            "b",       "C",       "D",       "E",
                           "Nextquestion", "pause",   "quit",    "Command1", "helpbutt",
                           "Shape1",       "Shape2",  "questiontext2"};
    // For each named control, its geometry and whether it is shown on the test screen.
    const auto placement = [&] {
        std::map<std::string, std::pair<QRect, bool>> out;
        for (const char* name : names) {
            QWidget* w = find(form(), name);
            out[name] = {w->geometry(), w->isVisibleTo(form())};
        }
        return out;
    };
    // Widths in twips; below 12000 counts as narrow in the trace label.
    for (const int width : {19200, 9600}) {
        for (const int position : {2, 9}) {
            SCOPED_TRACE(std::to_string(position) + (width < 12000 ? " narrow" : " wide"));
            fresh();
            platform.width = width;
            startSection();
            // Answers position minus one questions so that the section stands at the position
            // itself.
            for (int p = 1; p < position; ++p)
                answer(p % 2 ? "b" : "D");
            // Two ticks, as after a resume, before the uninterrupted screen is recorded.
            tick();
            tick();
            const auto uninterrupted = placement();
            ASSERT_EQ(state.curquest, position);
            restart();
            ASSERT_NE(form(), nullptr);
            EXPECT_EQ(placement(), uninterrupted);
        }
    }
    platform.width = 19200;
}

// Killed behind the box that ends the section: the next start names the
// ended section and shows its answer page with every answer.
TEST_F(ResumeScreenTest, AKillBehindTheBoxThatEndsTheSectionLosesNoAnswer) {
    for (const bool byTime : {false, true}) {
        SCOPED_TRACE(byTime ? "time up" : "last answer");
        fresh();
        startSection();
        std::string atKill;
        // The file as it stands while the End of Test box is open is what a kill at that moment
        // leaves.
        platform.whileBoxOpen = [&] {
            if (platform.boxes.back().title == "End of Test") atKill = resumeFile();
        };
        if (byTime) {
            for (int p = 1; p <= 3; ++p) answer("C");
            find<QRadioButton>(form(), "E")->click();
            // After three answers of 30 s each, 4499 s more bring the End of Test box by time,
            // with the fourth question shown.
            platform.now += 4499;
            tick();
        } else {
            for (int p = 1; p <= 37; ++p) answer(p % 3 ? "a" : "C");
        }
        platform.whileBoxOpen = nullptr;
        ASSERT_TRUE(app->form3() && app->form3()->isVisible());
        const std::string page = formatSavedTest(state);
        // Ended by time the file names question 4; ended by the 37th answer it names 38.
        ASSERT_NE(atKill.find(byTime ? "\ncurquest 4\n" : "\ncurquest 38\n"),
                  std::string::npos)
            << atKill;

        ASSERT_TRUE(platform.writeFileAtomically(path(), atKill).ok());  // as the kill left it
        restart();
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].title, "End of Test");
        ASSERT_NE(app->form3(), nullptr);
        EXPECT_TRUE(app->form3()->isVisible());
        EXPECT_EQ(form(), nullptr);
        // The answer page after the restart is the same as the one the section showed before the
        // kill.
        EXPECT_EQ(formatSavedTest(state), page);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
    }
}

} // namespace
} // namespace cat
