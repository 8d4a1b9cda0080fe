#include <QDir>
#include <QFile>

#include "platform/qt_widgets.h"
#include "support/screen_fixture.h"

namespace cat {
namespace {

using testing::ScreenTest;

class ResumeScreenTest : public ScreenTest {
  protected:
    Form2* form() { return app->form2(); }
    void answer(const char* option) {
        platform.now += 30;
        tick();
        find<QRadioButton>(form(), option)->click();
        click(form(), "Nextquestion");
        click(form(), "Nextquestion");
    }
    std::string path() { return resumeFilePath(platform); }
    std::string resumeFile() {
        std::string bytes;
        platform.readFile(path(), bytes, kResumeMaxBytes);
        return bytes;
    }
    // The program started anew: its splash ended by a key, the resume box
    // answered by the script.
    void restart() {
        app.reset();
        state = TestState{};
        platform.boxes.clear();
        start();
        QTest::keyClick(app->splash(), Qt::Key_X);
    }
    // Five questions answered, option C selected at the sixth, the time
    // display hidden, and Pause pressed (which writes the file).
    void stopAtQuestionSix() {
        startSection();
        for (const char* option : {"b", "D", "a", "E", "b"})
            answer(option);
        platform.now += 12.5f;
        tick();
        find<QRadioButton>(form(), "C")->click();
        click(form(), "Command2");
        click(form(), "pause");
    }
};

TEST_F(ResumeScreenTest, YesShowsTheSixthQuestionAsItWasLeft) {
    stopAtQuestionSix();
    tick(); // what the next tick would show, had the program gone on
    const TestState before = state;
    const QString pace = text(form(), "pace"), timeleft = text(form(), "TIMELEFT");
    ASSERT_NE(resumeFile().find("\ncurquest 6\n"), std::string::npos);

    bool checkedWhileOpen = false;
    platform.whileBoxOpen = [&] {
        if (platform.boxes.back().title != "Resume")
            return;
        checkedWhileOpen = true;
        EXPECT_EQ(platform.boxes.back().text,
                  "A section was interrupted at question 6 with 72 minutes left. Resume it?");
        EXPECT_EQ(platform.boxes.back().buttons, Buttons::YesNo);
        EXPECT_FALSE(app->splash() && app->splash()->isVisible());
        EXPECT_FALSE(app->introductionScreen()->isVisible());
        EXPECT_EQ(form(), nullptr);
    };
    restart();
    ASSERT_TRUE(checkedWhileOpen);
    ASSERT_NE(form(), nullptr);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_FALSE(app->introductionScreen()->isVisible());
    EXPECT_EQ(state.running, 1);
    EXPECT_TRUE(find<QRadioButton>(form(), "C")->isChecked());
    EXPECT_EQ(text(form(), "Command2"), "show time");
    EXPECT_FALSE(find(form(), "TIMELEFT")->isVisibleTo(form()));

    tick();
    tick(); // the first tick shows the texts of an empty bank
    const int item = 6 + before.tieroffset;
    EXPECT_EQ(state.served[6], item);
    EXPECT_EQ(text(form(), "Questnum"), "Question 6 of  37");
    EXPECT_EQ(text(form(), "Questiontext").toStdString(),
              ui::displayText(state.qtext[item]).toStdString());
    EXPECT_EQ(state.elapsed, before.elapsed);
    EXPECT_EQ(text(form(), "pace"), pace);
    EXPECT_EQ(text(form(), "TIMELEFT"), timeleft);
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
    EXPECT_EQ(state.qseconds[6], 12 + 40);
}

TEST_F(ResumeScreenTest, NoShowsTheIntroductionAndRemovesTheFile) {
    stopAtQuestionSix();
    platform.answers = {kNo};
    restart();
    EXPECT_EQ(platform.boxes.at(0).title, "Resume");
    EXPECT_TRUE(app->introductionScreen()->isVisible());
    EXPECT_TRUE(find<QRadioButton>(app->introductionScreen(), "medium")->isChecked());
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(state.curquest, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
}

TEST_F(ResumeScreenTest, DamagedFileIsExplainedKeptAsideAndTheProgramGoesOn) {
    stopAtQuestionSix();
    const std::string damaged = resumeFile().substr(0, 100);
    ASSERT_TRUE(platform.writeFileAtomically(path(), damaged).ok());
    bool introductionHidden = false;
    platform.whileBoxOpen = [&] { introductionHidden = !app->introductionScreen()->isVisible(); };
    restart();
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].icon, Icon::Information);
    EXPECT_NE(platform.boxes[0].text.find("cannot be resumed"), std::string::npos);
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
    EXPECT_NE(duringPause.find("\nelapsed 37\n"), std::string::npos) << duringPause;
    platform.whileBoxOpen = nullptr;

    click(form(), "helpbutt");
    EXPECT_NE(resumeFile().find("\nnewline crlf-crlf\n"), std::string::npos) << "written at Help";
    click(form(), "helpbutt");
    EXPECT_NE(resumeFile().find("\nnewline crlf\n"), std::string::npos);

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
    form()->close();
    EXPECT_FALSE(resumeFile().empty()) << "closing the window keeps the section for resuming";
    click(form(), "quit");
    EXPECT_EQ(platform.ended, 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
}

TEST_F(ResumeScreenTest, FailedWritesAreReportedOnceAndTheSectionGoesOn) {
    startSection();
    answer("a");
    const std::string good = resumeFile();
    // A folder in the file's place: every write fails.
    const QString file = QString::fromStdString(path());
    ASSERT_TRUE(QFile::rename(file, file + ".good"));
    ASSERT_TRUE(QDir().mkpath(file));
    platform.boxes.clear();
    for (const char* option : {"b", "C", "D"})
        answer(option);
    EXPECT_EQ(state.curquest, 5);
    EXPECT_EQ(state.running, 1);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_NE(platform.boxes[0].text.find("could not be kept for resuming"), std::string::npos);
    QDir(file).removeRecursively();
    QFile::remove(file + ".good");
}

} // namespace
} // namespace cat
