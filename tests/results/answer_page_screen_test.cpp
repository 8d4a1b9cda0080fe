/*
 * Drives the answer page, Form3, through the ScreenTest fixture: a section is played on Form2
 * against the scripted clock and ended. The tests then check the page's row boxes, colours, help
 * button, explanation box, printing to PDF through Form4, keyboard order, quit confirmation and
 * stacking order. Written files are read back with pdftotext or pdftoppm, and those tests are
 * skipped when the tool is missing. FileSizeLimit makes a write fail part way, to check the error
 * that is reported.
 */
#include "support/file_size_limit.h"
#include "support/screen_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace cat {
namespace {

using testing::ScreenTest;

const QColor kRed(0xFF, 0, 0), kBlue(0, 0, 0xFF), kBlack(0, 0, 0);

class AnswerPageTest : public ScreenTest {
protected:
    Form3* page() { return app->form3(); }
    QColor textColour(const char* name) { return find(page(), name)->palette().color(QPalette::Text); }

    // Answers `count` positions (B at odd, D at even positions, 40 s each), then
    // ends the section with End Section while the next position shows option C.
    void playAndEnd(int count) {
        // Each position gets 40 s on the scripted clock before its option is clicked: the radio
        // button named b at odd positions and D at even ones, with the names as the form spells
        // them.
        startSection();
        Form2* f = app->form2();
        for (int p = 1; p <= count; ++p) {
            platform.now += 40;
            tick();
            find<QRadioButton>(f, p % 2 ? "b" : "D")->click();
            click(f, "Nextquestion");
            click(f, "Nextquestion");
            tick();
        }
        // C is selected on the next position but never confirmed, so that row later shows C with
        // no time.
        find<QRadioButton>(f, "C")->click();
        click(f, "Command1");  // End Section, Yes
    }
};

TEST_F(AnswerPageTest, RowsAfterASectionEndedEarly) {
    playAndEnd(3);
    ASSERT_NE(page(), nullptr);
    // Against the 155 s allowance, 40 s is a ratio of 0.258 and is shown as 0.2; 400 s below gives
    // 2.58, shown as 2.5. The page cuts the ratio to one decimal rather than rounding it.
    EXPECT_EQ(text(page(), "sec1"), "0:40   0.2");
    EXPECT_EQ(text(page(), "ans1"), "B");
    // Position 1's right answer is A, so the B given shows red.
    EXPECT_EQ(text(page(), "rans1"), "A");
    EXPECT_EQ(textColour("ans1"), kRed);
    // Position 4 was on screen: its option shows, its time is unset.
    EXPECT_EQ(text(page(), "ans4"), "C");
    EXPECT_EQ(text(page(), "sec4"), ":0   ");
    // An unreached position: empty letters, black.
    EXPECT_EQ(text(page(), "ans5"), "");
    EXPECT_EQ(text(page(), "rans5"), "");
    EXPECT_EQ(text(page(), "sec5"), ":0   ");
    EXPECT_EQ(textColour("ans5"), kBlack);
    // The page shows 37 rows here, so the 38th explanation button and the 41st answer box stay
    // hidden.
    EXPECT_TRUE(find(page(), "exp37")->isVisibleTo(page()));
    EXPECT_FALSE(find(page(), "exp38")->isVisibleTo(page()));
    EXPECT_FALSE(find(page(), "ans41")->isVisibleTo(page()));
    EXPECT_TRUE(text(page(), "Text1").startsWith("SECTION SCORE:  "));
    EXPECT_FALSE(find(page(), "scoretext")->isVisibleTo(page()));
    EXPECT_TRUE(find(page(), "Command4")->isVisibleTo(page()));
    EXPECT_TRUE(find(page(), "Command5")->isVisibleTo(page()));
    EXPECT_FALSE(find(page(), "getmore")->isVisibleTo(page()));
}

TEST_F(AnswerPageTest, SlowAnswersAreBlue) {
    startSection();
    platform.now += 400;  // more than twice the 155 s allowance
    tick();
    find<QRadioButton>(app->form2(), "a")->click();
    click(app->form2(), "Nextquestion");
    click(app->form2(), "Nextquestion");
    click(app->form2(), "Command1");
    EXPECT_EQ(text(page(), "sec1"), "6:40   2.5");
    EXPECT_EQ(find(page(), "sec1")->palette().color(QPalette::Text), kBlue);
}

TEST_F(AnswerPageTest, HelpToggleAndExplanations) {
    playAndEnd(1);
    auto* help = find<QPlainTextEdit>(page(), "Text2");
    const QColor yellow(0xFF, 0xFF, 0x80), red(0xFF, 0, 0), grey(0xC0, 0xC0, 0xC0);
    EXPECT_TRUE(help->isVisibleTo(page()));
    EXPECT_EQ(text(page(), "Command2"), "Clear Help");
    // While the help shows, Command2 reads Clear Help on yellow. Hiding the help turns the button
    // red and leaves a pointer in expq. Showing it again from the button ends the help with the
    // singular wording.
    EXPECT_EQ(back(page(), "Command2"), yellow);
    EXPECT_TRUE(help->toPlainText().endsWith("explanations."));
    click(page(), "Command2");
    EXPECT_FALSE(help->isVisibleTo(page()));
    EXPECT_EQ(text(page(), "Command2"), "How to use this page");
    EXPECT_EQ(back(page(), "Command2"), red);
    EXPECT_EQ(text(page(), "expq"), "Press \"How to use this page\" for column explanations.\n");
    click(page(), "Command2");
    EXPECT_TRUE(help->toPlainText().endsWith("explanation."));

    // Opening an explanation hides the help and greys Command2, and the box starts with the
    // position and its answer letter.
    click(page(), "exp1");
    EXPECT_FALSE(help->isVisibleTo(page()));
    EXPECT_EQ(back(page(), "Command2"), grey);
    const QString shown = text(page(), "expq");
    EXPECT_TRUE(shown.startsWith("Question # 1, your answer = B\n")) << shown.toStdString();
    EXPECT_NE(shown.indexOf("\n\nE)  "), -1);
    click(page(), "Command2");  // help over the explanation, then position 20 leaves it
    // Position 20 keeps the help showing. As it was never reached, its header has no letter and is
    // followed by blank stem lines.
    click(page(), "exp20");
    EXPECT_TRUE(help->isVisibleTo(page()));
    EXPECT_EQ(text(page(), "Command2"), "Clear Help");
    EXPECT_TRUE(text(page(), "expq").startsWith("Question # 20, your answer = \n\n\nA) "));
}

TEST_F(AnswerPageTest, PrintTextAreaSavesTheWholeTextAsPdfWithoutAPrinter) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
    playAndEnd(1);
    QTemporaryDir documents;
    // The PDF is written to the Documents folder, which XDG_DOCUMENTS_DIR points at a temporary
    // directory.
    qputenv("XDG_DOCUMENTS_DIR", documents.path().toUtf8());
    // A long explanation, far more than one page.
    state.explain[38] = "(A) start of the explanation";
    // Item 38 is the one whose explanation exp1 opens, as the printed text checked below shows.
    for (int i = 0; i < 400; ++i) state.explain[38] += "\r\nline " + std::to_string(i) + " of the worked solution";
    state.explain[38] += "\r\nEND OF EXPLANATION";
    click(page(), "Command2");  // hide the help: the explanation box is printed
    click(page(), "exp1");
    click(page(), "Command4");
    Form4* printScreen = app->form4();
    ASSERT_NE(printScreen, nullptr);
    EXPECT_TRUE(printScreen->isVisible());
    platform.answers = {kYes};  // save as PDF instead
    click(printScreen, "Command1");
    // Saving hides Form4 and leaves the answer page showing. The PDF path is read from the last
    // box, after its fixed prefix.
    EXPECT_FALSE(printScreen->isVisible());
    EXPECT_TRUE(page()->isVisible());
    const std::string said = platform.lastBoxText();
    ASSERT_EQ(said.rfind("The print was saved as ", 0), 0u) << said;
    const QString pdf = QString::fromStdString(said.substr(std::string("The print was saved as ").size()));
    QProcess pdftotext;
    pdftotext.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Question # 1, your answer = B"));
    EXPECT_TRUE(printed.contains("line 399 of the worked solution"));
    EXPECT_TRUE(printed.contains("END OF EXPLANATION"));
    // pdftotext ends each page with a form feed, so more than three form feeds means at least four
    // pages, and the explanation's last lines must be among them.
    EXPECT_GT(printed.count(QChar('\f')), 3);  // several pages
}

// From the keyboard the page's buttons come first, every explanation button
// follows, the row boxes are not visited; Ctrl+S saves the test.
TEST_F(AnswerPageTest, KeyboardReachesTheButtonsAtOnceAndCtrlSSaves) {
    playAndEnd(5);
    QApplication::setActiveWindow(page());
    page()->activateWindow();
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    QStringList visited{first->objectName()};
    QWidget* at = first;
    // Walks the focus chain as Tab would, skipping widgets without tab focus and hidden or
    // disabled ones, for at most 80 steps or until it comes back to the first widget.
    for (int i = 0; i < 80; ++i) {
        at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible() || !at->isEnabled())
            at = at->nextInFocusChain();
        if (at == first) break;
        visited << at->objectName();
    }
    const qsizetype save = visited.indexOf("Command3");
    ASSERT_GE(save, 0) << visited.join(" ").toStdString();
    // Save Test must come within the first sixteen stops, every explanation button must be
    // reached, and no answer, right-answer or time box may be a stop.
    EXPECT_LE(save, 15);
    for (int n = 1; n <= 37; ++n) EXPECT_TRUE(visited.contains(QString("exp%1").arg(n))) << n;
    for (const QString& name : visited)
        EXPECT_FALSE(name.startsWith("ans") || name.startsWith("rans") || name.startsWith("sec"))
            << name.toStdString();
    EXPECT_TRUE(find(page(), "Command3")->toolTip().contains("Ctrl+S"));

    // The saved file is removed first, so that Ctrl+S is shown to create it and to set testsaved.
    platform.removeFile(savedTestPath(state, platform));
    QTest::keyClick(page(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(platform.fileExists(savedTestPath(state, platform)));
    EXPECT_EQ(state.testsaved, 1);
}

TEST_F(AnswerPageTest, QuitNoKeepsThePage) {
    playAndEnd(1);
    // The first Quit is answered No and must keep the page; the second is answered Yes and ends
    // the application once.
    platform.answers = {kNo, kYes};
    click(page(), "Command1");
    EXPECT_EQ(platform.ended, 0);
    EXPECT_TRUE(page()->isVisible());
    click(page(), "Command1");
    EXPECT_EQ(platform.ended, 1);
}

TEST(PrintScreen, NaturalSizeUnlessTooLarge) {
    const QSize page(9000, 12000);  // device pixels at 1200 dots per inch: 7.5 x 10 inches
    // printedSize turns screen pixels at 96 per inch into printer dots at 1200 per inch, 12.5 dots
    // per pixel, and shrinks to fit the page. 480x240 becomes 6000x3000. 722x500 would be
    // 9025x6250, so it is scaled to 9000 wide and 6232 high. 1440x480 and 480x1920 are both
    // halved.
    EXPECT_EQ(printedSize({480, 240}, 96, page, 1200), QSize(6000, 3000));
    EXPECT_EQ(printedSize({722, 500}, 96, page, 1200), QSize(9000, 6232));  // a little too wide
    EXPECT_EQ(printedSize({1440, 480}, 96, page, 1200), QSize(9000, 3000));
    EXPECT_EQ(printedSize({480, 1920}, 96, page, 1200), QSize(3000, 12000));
}

TEST_F(AnswerPageTest, LabelsLieBeneathTheButtons) {
    playAndEnd(1);
    // Label33 must stack below getmore, and the explanation and help buttons must draw their own
    // back colours; Form4's labels are checked the same way.
    EXPECT_LT(stackIndex(find(page(), "Label33")), stackIndex(find(page(), "getmore")));
    expectLabelsBeneath(page());
    EXPECT_EQ(drawnColour(find(page(), "exp1")), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(drawnColour(find(page(), "Command2")), QColor(0xFF, 0xFF, 0x80));  // "Clear Help"
    click(page(), "Command4");
    EXPECT_EQ(find(app->form4(), "Text1")->font(), ui::sansFont(8.25));
    expectLabelsBeneath(app->form4());
}

TEST_F(AnswerPageTest, VerbalBreakdownHasOneLineBreakPerPair) {
    startSection(1, 5);
    click(app->form2(), "Command1");  // End Section, Yes
    auto* breakdown = find<QLabel>(page(), "scoretext");
    ASSERT_TRUE(breakdown->isVisible());
    // Split on line feeds, the breakdown must give three lines, each starting with its name, so no
    // carriage return is left at the start of a line. The size-hint check makes sure all three
    // lines fit inside the label.
    const QStringList lines = breakdown->text().split('\n');
    ASSERT_EQ(lines.size(), 3) << breakdown->text().toStdString();
    EXPECT_TRUE(lines[0].startsWith("Reading Comp: "));
    EXPECT_TRUE(lines[1].startsWith("Grammar: "));
    EXPECT_TRUE(lines[2].startsWith("Reasoning: "));
    EXPECT_LE(breakdown->sizeHint().height(), breakdown->height());
}

// Without a printer the page goes to a PDF, which is said to be saved only
// when it is there complete.
TEST_F(AnswerPageTest, APdfThatCannotBeWrittenWholeIsReportedAndLeavesNoFile) {
    playAndEnd(1);
    QTemporaryDir documents;
    platform.documents = documents.path().toStdString();
    platform.answers = {kYes};  // save as PDF
    {
        // The size limit holds only inside this block, so the checks below run without it.
        const testing::FileSizeLimit nearlyFull(4000);
        click(page(), "Command5");
    }
    EXPECT_EQ(platform.lastBoxText(), "The print could not be saved as " +
                                          documents.filePath("answer-page.pdf").toStdString() +
                                          ": File too large.");
    // Hidden files are listed too, so no temporary file may be left behind.
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The page's controls print at their design size: 96 of them to the inch,
// whatever the zoom on screen.
TEST_F(AnswerPageTest, PrintScreenPrintsTheDesignAreaAtItsNaturalSize) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm missing";
    playAndEnd(1);
    QTemporaryDir documents;
    qputenv("XDG_DOCUMENTS_DIR", documents.path().toUtf8());
    page()->resize(2400, 1600); // a wide window: only its design area is printed
    // The rendered width must be the same at both zooms. At 96 dots per inch 15 twips make one
    // pixel, so the expected width is (9855 - 120) / 15 = 649 pixels, give or take 12.
    for (double zoom : {1.0, 2.0}) {
        ui::applyZoom(page(), zoom);
        platform.answers = {kYes}; // save as PDF
        click(page(), "Command5");
        const std::string said = platform.lastBoxText();
        ASSERT_EQ(said.rfind("The print was saved as ", 0), 0u) << said;
        const QString pdf =
            QString::fromStdString(said.substr(std::string("The print was saved as ").size()));
        QProcess render;
        render.start("pdftoppm",
                     {"-r", "96", "-png", "-singlefile", pdf, documents.filePath("page")});
        ASSERT_TRUE(render.waitForFinished(20000));
        const QImage image(documents.filePath("page.png"));
        ASSERT_FALSE(image.isNull());
        // Finds the leftmost and rightmost pixels darker than lightness 200, which bound the
        // printed controls.
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)).lightness() < 200)
                    left = std::min(left, x), right = std::max(right, x);
        // From the table's header at 120 twips to the explanation box's right edge at 9855.
        EXPECT_NEAR(right - left, (9855 - 120) / 15, 12) << "at " << zoom;
    }
}

}  // namespace
}  // namespace cat
