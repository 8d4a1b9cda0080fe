/*
 * Tests the progress chart window, FrmProgressChart, opened from the answer page after a section
 * is played through the fixture. play answers each position right or wrong after a set time and
 * ends either with End Section or by running out the clock. The window's charts, summary and table
 * are then compared with the figures from buildProgressChart. Saving and printing go through the
 * scripted platform, which supplies the chosen paths and dialog answers, and the PDFs written are
 * read back with pdftotext.
 */
#include <QAccessible>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QLabel>
#include <QLegendMarker>
#include <QPushButton>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QProcess>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <optional>

#include "results/frm_progress_chart.h"
#include "support/file_size_limit.h"
#include "support/screen_fixture.h"

namespace cat {
namespace {

using testing::ScreenTest;

class ProgressChartTest : public ScreenTest {
protected:
    // Plays the section on the test screen: at each position of `plan` the
    // right (R) or a wrong (W) option after `seconds`, then End Section when
    // the plan is shorter than the section.
    // The question then on screen is looked at for `lastSeconds` before End
    // Section, or, with `timeOut`, until the time runs out.
    void play(const std::string& plan, float seconds, float lastSeconds = 0, bool timeOut = false) {
        startSection();
        Form2* f = app->form2();
        // Index 0 is unused, so a right-answer number from 1 to 5 picks its option by name, with
        // the names as the form spells them.
        static const char* options[] = {"", "a", "b", "C", "D", "E"};
        for (const char how : plan) {
            platform.now += seconds;
            tick();
            // The right answer is looked up for the item at curquest + tieroffset. A wrong pick of
            // key % 5 + 1 is always another option: for example, 3 gives D and 5 gives a.
            const int key = state.rightans[state.curquest + state.tieroffset];
            find<QRadioButton>(f, options[how == 'R' ? key : key % 5 + 1])->click();
            click(f, "Nextquestion");
            click(f, "Nextquestion");
            tick();
        }
        // A time-out moves the clock 5000 s on; otherwise End Section is clicked only if the plan
        // left positions unanswered.
        if (timeOut) {
            platform.now += 5000;
            tick();
        } else if (state.curquest <= state.numquestions) {
            platform.now += lastSeconds;
            tick();
            click(f, "Command1");  // End Section, Yes
        }
        ASSERT_NE(app->form3(), nullptr);
    }

    // Returns the points of the XY series with that name, or records a failure and returns none if
    // no such series exists.
    static QList<QPointF> points(QChart* chart, const QString& name) {
        for (QAbstractSeries* series : chart->series())
            if (series->name() == name)
                if (auto* xy = qobject_cast<QXYSeries*>(series)) return xy->points();
        ADD_FAILURE() << "no series " << name.toStdString();
        return {};
    }
    static QString pdfText(const QString& path) {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {path, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(20000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
};

TEST_F(ProgressChartTest, OpensFromTheAnswerPageAndHoldsTheSeriesOfTheSection) {
    play("RRRWWR", 100);
    Form3* page = app->form3();
    QWidget* button = find(page, "ProgressChart");
    QWidget* saveTest = find(page, "Command3");
    EXPECT_EQ(text(page, "ProgressChart"), "Progress Chart");
    // Below Quit as Quit is below Save Test, as high, and across the left half
    // from the left edge of "How to use this page" to the right edge of Save Test.
    const QRect save = saveTest->geometry(), quit = find(page, "Command1")->geometry();
    const QRect help = find(page, "Command2")->geometry();
    // With d the step from Save Test down to Quit, the button starts 2d below Save Test and spans
    // from the help button's left edge to Save Test's right edge.
    EXPECT_EQ(button->geometry(), QRect(QPoint(help.left(), save.top() + 2 * (quit.y() - save.y())),
                                        QPoint(save.right(), save.bottom() + 2 * (quit.y() - save.y()))));
    EXPECT_GT(button->y(), help.bottom());
    EXPECT_EQ(back(page, "ProgressChart"), back(page, "Command3"));
    // No chart window exists until the button is clicked.
    EXPECT_EQ(app->progressChart(), nullptr);
    click(page, "ProgressChart");
    FrmProgressChart* opened = app->progressChart();
    ASSERT_NE(opened, nullptr);
    FrmProgressChart& window = *opened;
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(window.windowTitle(), "PROGRESS CHART");
    const ProgressChart& figures = window.figures();
    EXPECT_EQ(figures, buildProgressChart(state));

    QChart* ability = find<QChartView>(&window, "abilityChart")->chart();
    const auto path = points(ability, "Ability score");
    // Seven points: the start at ability 30 and one per answered position. The right and wrong
    // marks split the six answers 4 to 2, with the first wrong one at position 4.
    ASSERT_EQ(path.size(), 7);
    EXPECT_EQ(path[0], QPointF(0, 30));
    EXPECT_DOUBLE_EQ(path[3].y(), 35.1);
    EXPECT_DOUBLE_EQ(path[6].y(), state.ability);
    EXPECT_EQ(points(ability, "Right answer").size(), 4);
    const auto wrong = points(ability, "Wrong answer");
    ASSERT_EQ(wrong.size(), 2);
    EXPECT_EQ(wrong[0].x(), 4);
    int bands = 0;
    for (QAbstractSeries* series : ability->series())
        bands += qobject_cast<QAreaSeries*>(series) != nullptr;
    EXPECT_EQ(bands, 3);

    QChart* time = find<QChartView>(&window, "timeChart")->chart();
    QStackedBarSeries* bars = nullptr;
    for (QAbstractSeries* series : time->series())
        if (auto* b = qobject_cast<QStackedBarSeries*>(series)) bars = b;
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 2);
    QBarSet* spent = bars->barSets()[0];
    // Bar set 0 holds normal times and set 1 slow ones. Position 7, on screen when End Section
    // came at once, has 0 s.
    ASSERT_EQ(spent->count(), 38);  // question 0 and the 37 questions
    EXPECT_EQ(spent->at(1), 100);
    EXPECT_EQ(spent->at(7), 0);
    const auto allowance = points(time, "Stride Coach allowance");
    // The allowance is drawn as steps, two points per question, so 74 points for 37 questions,
    // starting at x 0.5 with 155 s.
    ASSERT_EQ(allowance.size(), 74);
    EXPECT_EQ(allowance[0], QPointF(0.5, 155));
    EXPECT_EQ(points(time, "Answered wrong").size(), 2);
    EXPECT_FALSE(figures.fellBehindAt);
    for (QAbstractSeries* series : time->series())
        EXPECT_NE(series->name(), "More than two questions behind");

    EXPECT_EQ(find<QLabel>(&window, "summary")->text().toStdString(), figures.summary);
    auto* table = find<QTableWidget>(&window, "figures");
    // Table row i is position i + 1: row 3 is the wrong fourth answer and row 6 the unanswered
    // seventh.
    EXPECT_EQ(table->rowCount(), 37);
    EXPECT_EQ(table->item(3, 4)->text(), "Wrong");
    EXPECT_EQ(table->item(6, 4)->text(), "No answer");
    EXPECT_FALSE(find(&window, "abilityChart")->accessibleName().isEmpty());
    EXPECT_FALSE(find(&window, "timeChart")->accessibleDescription().isEmpty());

    // Closed and asked for again: the same window comes back.
    click(&window, "Close");
    EXPECT_FALSE(window.isVisible());
    click(page, "ProgressChart");
    EXPECT_EQ(app->progressChart(), &window);
    EXPECT_TRUE(window.isVisible());
    // Closing the chart does not end the application.
    EXPECT_EQ(platform.ended, 0);
}

TEST_F(ProgressChartTest, MarksWhereTheCandidateFellBehind) {
    // 400 s a question: question 2 ends at 800 s, past the 605 s of question 4.
    play("RRRR", 400);
    click(app->form3(), "ProgressChart");
    QChart* time = find<QChartView>(app->progressChart(), "timeChart")->chart();
    const auto behind = points(time, "More than two questions behind");
    // The mark is a vertical pair of points at x 2, the first at 0.
    ASSERT_EQ(behind.size(), 2);
    EXPECT_EQ(behind[0], QPointF(2, 0));
    EXPECT_EQ(behind[1].x(), 2);
    QStackedBarSeries* bars = nullptr;
    for (QAbstractSeries* series : time->series())
        if (auto* b = qobject_cast<QStackedBarSeries*>(series)) bars = b;
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->barSets()[1]->at(1), 400);  // over double the allowance: the slow set
    EXPECT_EQ(bars->barSets()[0]->at(1), 0);
}

TEST_F(ProgressChartTest, SavesAsPngAndPdf) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
    play("RWRRWRRRWW", 130);
    FrmProgressChart window(state, platform);
    window.show();
    QTemporaryDir folder;
    const QString png = folder.filePath("chart.png"), pdf = folder.filePath("chart.PDF");
    // savePaths is used in order, one path per click: the first save writes the PNG, and the
    // second writes the PDF even though its ending is in upper case.
    platform.savePaths = {png.toStdString(), pdf.toStdString()};
    const std::size_t boxes = platform.boxes.size();
    click(&window, "SaveAs");
    click(&window, "SaveAs");
    // The first dialog opens in the documents folder, and no message box appears when both saves
    // succeed.
    EXPECT_EQ(platform.saveFolders.front(), QtPlatform().documentsFolder());
    EXPECT_EQ(platform.boxes.size(), boxes) << platform.lastBoxText();

    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The PNG is twice the page size in each direction.
    EXPECT_EQ(image.size(), FrmProgressChart::pageSize() * 2);
    const QString text = pdfText(pdf).simplified();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_TRUE(text.contains("BAXT Quantitative test 5 · Skill level Medium · " + today))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(window.figures().summary)))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Ability score after each question")) << text.toStdString();
}

TEST_F(ProgressChartTest, PrintsThroughThePrintPathOfTheAnswerPage) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
    play("RRW", 50);
    QTemporaryDir documents;
    platform.documents = documents.path().toStdString();
    FrmProgressChart window(state, platform);
    window.show();
    platform.answers = {kYes};  // no printer: save as PDF instead
    click(&window, "Print");
    const std::string said = platform.lastBoxText();
    // With no printer and the answer Yes, the chart goes to progress-chart.pdf in the documents
    // folder, the same route the answer page's print takes.
    const std::string pdf = documents.filePath("progress-chart.pdf").toStdString();
    EXPECT_EQ(said, "The print was saved as " + pdf);
    const QString text = pdfText(QString::fromStdString(pdf)).simplified();
    EXPECT_TRUE(text.contains(QString::fromStdString(window.figures().summary)))
        << text.toStdString();
}

TEST_F(ProgressChartTest, TheQuestionOnScreenAtTheEndHasItsBarMarkedNotAnswered) {
    for (const bool timeOut : {false, true}) {
        SCOPED_TRACE(timeOut ? "time-out" : "End Section after 15 minutes");
        // Each run starts afresh: the app and state are reset and the resume file is removed, so
        // the second run does not pick up the first.
        app.reset();
        state = TestState{};
        platform.removeFile(resumeFilePath(state, platform));
        play("RRR", 60, 900, timeOut);
        click(app->form3(), "ProgressChart");
        FrmProgressChart* window = app->progressChart();
        const PositionFigures& fourth = window->figures().positions[3];
        // The fourth position, on screen for 900 s or until time ran out, counts as unanswered
        // with at least 900 s and gets one mark at x 4.
        EXPECT_GE(num(fourth.seconds), 900);
        EXPECT_EQ(fourth.result, AnswerResult::Unanswered);
        QChart* time = find<QChartView>(window, "timeChart")->chart();
        const auto marks = points(time, "Not answered (on screen at the end)");
        ASSERT_EQ(marks.size(), 1);
        EXPECT_EQ(marks[0].x(), 4);
        const QString summary = find<QLabel>(window, "summary")->text();
        EXPECT_TRUE(summary.endsWith("Fell more than two questions behind the Stride Coach at "
                                     "question 4"))
            << summary.toStdString();
        if (timeOut) {
            // Never longer than the section's time limit, however late the last tick.
            EXPECT_TRUE(summary.contains("Total time 74:59")) << summary.toStdString();
        }
    }
}

TEST_F(ProgressChartTest, TimeAxisInMinutesAndSecondsAndASummaryAScreenReaderReads) {
    play("RRW", 200);
    click(app->form3(), "ProgressChart");
    FrmProgressChart* window = app->progressChart();
    auto* summary = find<QLabel>(window, "summary");
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(summary);
    ASSERT_NE(a11y, nullptr);
    EXPECT_EQ(a11y->text(QAccessible::Name), summary->text());
    QChart* time = find<QChartView>(window, "timeChart")->chart();
    auto* axis = qobject_cast<QCategoryAxis*>(time->axes(Qt::Vertical).front());
    ASSERT_NE(axis, nullptr);
    // The vertical time axis labels whole minutes as m:ss.
    EXPECT_EQ(axis->categoriesLabels().mid(0, 3), QStringList({"0:00", "1:00", "2:00"}));
    // The legend names the answer page's rule for blue.
    QStringList legend;
    for (QLegendMarker* marker : time->legend()->markers())
        if (marker->isVisible()) legend << marker->label();
    EXPECT_TRUE(legend.contains("Ratio above 2 (blue on the answer page)")) << legend.join("|").toStdString();
    // The caption of the answer page's button fits it.
    auto* button = find<QPushButton>(app->form3(), "ProgressChart");
    // The caption's text must fit inside the button with 8 pixels to spare.
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width());
}

TEST_F(ProgressChartTest, SavedPageIsTheSameFromASmallOrALargeWindowAndOtherEndingsAreRefused) {
    play("RWRRWRRRWWRRRRRRRRRRRW", 100);
    FrmProgressChart window(state, platform);
    window.show();
    QTemporaryDir folder;
    QByteArray saved[2];
    int n = 0;
    // The same chart saved from a small window and from a large one must give byte-identical PNG
    // files, so the saved page does not depend on the window's size.
    for (const QSize size : {QSize(420, 300), QSize(1600, 1000)}) {
        window.resize(size);
        QApplication::processEvents();
        const QString png = folder.filePath(QString("chart%1.png").arg(n));
        platform.savePaths = {png.toStdString()};
        click(&window, "SaveAs");
        QFile file(png);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        saved[n++] = file.readAll();
    }
    EXPECT_FALSE(saved[0].isEmpty());
    EXPECT_TRUE(saved[0] == saved[1]);

    const std::string jpg = folder.filePath("chart.jpg").toStdString();
    platform.savePaths = {jpg};
    click(&window, "SaveAs");
    // Any ending other than .pdf or .png is refused with this message, and nothing is written.
    EXPECT_EQ(platform.lastBoxText(),
              "The chart could not be saved as " + jpg +
                  ": a chart is saved as a PDF document (ending .pdf) or a PNG image (ending "
                  ".png); please choose a name with one of these endings.");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(jpg)));
}

// A chart that cannot be written whole is reported with the system's reason,
// and a file of the same name that was there before stays as it was.
TEST_F(ProgressChartTest, AFailedSaveIsReportedAndACancelledOneDoesNothing) {
    play("RW", 50);
    FrmProgressChart window(state, platform);
    window.show();
    // No save path is scripted yet, so the next click is the cancelled one and must show no box.
    const std::size_t boxes = platform.boxes.size();
    click(&window, "SaveAs");  // cancelled
    EXPECT_EQ(platform.boxes.size(), boxes);
    QTemporaryDir folder;
    for (const char* name : {"chart.png", "chart.pdf"}) {
        const std::string path = folder.filePath(name).toStdString();
        // Each ending is tried against a read-only file and against a disk filled by a 2000-byte
        // size limit. The older content must survive and the folder must hold just that one file,
        // so no partial or temporary file is left.
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(name) + (readOnly ? ", read-only" : ", disk full"));
            const std::string old = "an older chart";
            ASSERT_TRUE(platform.writeFileAtomically(path, old).ok());
            if (readOnly) QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner);
            platform.savePaths = {path};
            {
                std::optional<testing::FileSizeLimit> full;
                // The limit is made only for the disk-full case and is lifted when the block ends,
                // before the checks run.
                if (!readOnly) full.emplace(2000);
                click(&window, "SaveAs");
            }
            EXPECT_EQ(platform.lastBoxText(),
                      "The chart could not be saved as " + path + ": " +
                          (readOnly ? path + " is marked read-only; it was left as it is"
                                    : std::string("File too large")) + ".");
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll().toStdString(), old);
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
            // The file is removed so the next case writes its old content afresh.
            QFile::remove(QString::fromStdString(path));
        }
    }
}

}  // namespace
}  // namespace cat
