/*
 * Checks the history window by driving the real screens. Each run rebuilds the app and its
 * TestState but keeps the fixture's platform, so the history file, the saved test, the clock and
 * the list of shown message boxes carry over from one run to the next within a test. playRun plays
 * a section to its answer page, and the tests then open the history from the introduction screen
 * to read its table, buttons, texts and zoomed sizes. SetUp deletes the history and saved test
 * first, so each test starts with nothing recorded. recorded() counts sittings by opening the
 * store directly, apart from the window.
 */
#include "support/screen_fixture.h"

#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTableView>
#include <QTemporaryDir>

#include "saved/frm_history.h"
#include "saved/history.h"
#include "saved/saved_test.h"

namespace cat {
namespace {

using testing::ScreenTest;

class HistoryScreenTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The history may have -wal and -shm files beside it; all three are removed so nothing
        // from an earlier test can reappear.
        for (const char* end : {"", "-wal", "-shm"})
            platform.removeFile(historyPath(platform) + end);
        platform.removeFile(savedTestPath(state, platform));
    }

    // One run of the program up to the introduction screen.
    void startRun() {
        // Only app and state are replaced; platform is kept, so files written by earlier runs are
        // seen by this one.
        app.reset();
        state = TestState{};
        start();
        // A key on the splash moves on to the introduction screen, which the helpers click on
        // next.
        QTest::keyClick(app->splash(), Qt::Key_X);
    }
    // A run that answers `count` questions, 40 s each, and ends the section.
    QString playRun(int count) {
        startRun();
        click(app->introductionScreen(), "Command4");
        tick();
        tick();
        for (int p = 1; p <= count; ++p) {
            // Each question gets 40 s on the platform clock before its tick, so six answers make
            // 240 s, shown in the table as 4:00.
            platform.now += 40;
            tick();
            // p % 3 is zero for p = 3 and 6, so those positions pick the button named D and the
            // rest pick b, mixing the answers.
            find<QRadioButton>(app->form2(), p % 3 ? "b" : "D")->click();
            click(app->form2(), "Nextquestion");
            click(app->form2(), "Nextquestion");
            tick();
        }
        click(app->form2(), "Command1"); // End Section, Yes
        // The result text is returned so a test can compare it with the same sitting reopened from
        // the history.
        return text(app->form3(), "Text1");
    }
    FrmHistory* openHistory() {
        click(app->introductionScreen(), "History");
        return app->history();
    }
    static QTableView* table(FrmHistory* h) { return find<QTableView>(h, "sittings"); }
    // Reads the model's display data as text, so numbers and times compare as strings such as
    // "4:00".
    static QString cell(FrmHistory* h, int row, int column) {
        return table(h)->model()->index(row, column).data().toString();
    }
    // Uses EXPECT rather than ASSERT so that a failure still returns the row count to the caller.
    int recorded() {
        HistoryStore store(historyPath(platform));
        std::vector<SittingSummary> rows;
        EXPECT_TRUE(store.open().ok());
        EXPECT_TRUE(store.summaries(0, 5, rows).ok());
        return static_cast<int>(rows.size());
    }
};

TEST_F(HistoryScreenTest, SittingsAreListedNewestFirstAndOpenAsTheirAnswerPage) {
    // The first run ends at once with nothing answered, and the second ends after six answers, so
    // the second one is the newest row.
    const QString first = playRun(0), second = playRun(6);
    // "SECTION SCORE:  n", "Percentile:  n%", "Out of  37,  n correct"
    const QStringList lines = second.split('\n');
    ASSERT_EQ(lines.size(), 3);
    // Splitting with SkipEmptyParts drops the double spaces; "Out of  37,  n correct" becomes Out,
    // of, 37,, n, correct, so index 3 is n.
    const QString score = lines[0].split(' ', Qt::SkipEmptyParts).last();
    const QString percentile = lines[1].split(' ', Qt::SkipEmptyParts).last();
    const QString right = lines[2].split(' ', Qt::SkipEmptyParts)[3];
    EXPECT_EQ(platform.boxes.size(), 2u) << platform.lastBoxText(); // the two End Section questions

    startRun();
    FrmHistory* h = openHistory();
    ASSERT_EQ(h->rows().size(), 2u);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(cell(h, 0, 1), "BAXT Quantitative test 5");
    EXPECT_EQ(cell(h, 0, 2), "Medium");
    EXPECT_EQ(cell(h, 0, 3), score);
    EXPECT_EQ(cell(h, 0, 4), percentile);
    EXPECT_EQ(cell(h, 0, 5), right + " of 37");
    EXPECT_EQ(cell(h, 0, 6), "4:00");
    // The older sitting answered nothing, so it shows 0 of its 37 questions.
    EXPECT_EQ(cell(h, 1, 5), "0 of 37");
    EXPECT_TRUE(find(h, "empty")->isHidden());

    // Enter on the older sitting opens its answer page, as on the day; it is not recorded again.
    table(h)->setFocus();
    // Row 1 is the older, empty sitting; its page must equal the first run's result text.
    table(h)->setCurrentIndex(table(h)->model()->index(1, 0));
    QTest::keyClick(table(h), Qt::Key_Return);
    ASSERT_NE(app->form3(), nullptr);
    EXPECT_FALSE(h->isVisible());
    EXPECT_EQ(text(app->form3(), "Text1"), first);
    // Reopening a sitting does not record it a second time.
    EXPECT_EQ(recorded(), 2);
}

TEST_F(HistoryScreenTest, ReviewedSavedTestIsAddedOnceAndAPlayedOneNotAgain) {
    playRun(4);
    click(app->form3(), "Command3"); // Save Test
    // Reviewing the saved test of a recorded section adds nothing.
    startRun();
    click(app->introductionScreen(), "Command1");
    // The saved test matches the played sitting already recorded, so the count stays at 1.
    EXPECT_EQ(recorded(), 1);

    // A saved test that was never recorded is added at its first review only.
    TestState other;
    // A section never played in this test: two answered positions serving items 38 and 39, 50 s
    // each, with curquest 3 as the next position.
    setUpSection(other, Level::Medium);
    other.ability = 33.6;
    other.curquest = 3;
    for (int p = 1; p <= 2; ++p)
        other.served[p] = p + 37, other.youranswer[p] = 2, other.qsecs[p] = 50;
    // This overwrites the saved test left by the played run, so the review finds a sitting that is
    // not in the history.
    ASSERT_TRUE(platform.writeFileAtomically(savedTestPath(state, platform), formatSavedTest(other)).ok());
    // The second review must find the first review's record and add nothing.
    for (int review = 0; review < 2; ++review) {
        startRun();
        click(app->introductionScreen(), "Command1");
        ASSERT_NE(app->form3(), nullptr);
    }
    // One played sitting plus one reviewed saved test.
    EXPECT_EQ(recorded(), 2);
    startRun();
    // The reviewed saved test is the newest row, and its name carries a suffix.
    EXPECT_EQ(cell(openHistory(), 0, 1), "BAXT Quantitative test 5 (saved test)");
}

TEST_F(HistoryScreenTest, DeleteAsksFirstAndExportWritesEverySitting) {
    playRun(2);
    playRun(3);
    startRun();
    FrmHistory* h = openHistory();
    const std::vector<SittingSummary> before = h->rows();
    // Answering No to the confirmation leaves both rows in place.
    platform.answers = {kNo};
    QTest::keyClick(table(h), Qt::Key_Delete);
    EXPECT_EQ(h->rows().size(), 2u);
    EXPECT_EQ(platform.boxes.back().title, "Delete sitting");
    EXPECT_TRUE(platform.lastBoxText().starts_with("Delete the sitting of "))
        << platform.lastBoxText();
    platform.answers = {kYes};
    QTest::keyClick(table(h), Qt::Key_Delete);
    ASSERT_EQ(h->rows().size(), 1u);
    EXPECT_EQ(h->rows()[0], before[1]); // the newest, selected at first, went

    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/history.csv";
    platform.savePaths = {path};
    click(h, "Export");
    std::string csv;
    ASSERT_TRUE(platform.readFile(path, csv, 1 << 20).ok());
    // One header line plus one row for the sitting left after the delete gives two newlines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2);
    EXPECT_TRUE(csv.starts_with("Date (local),Date (UTC),Test,")) << csv;
    EXPECT_EQ(text(h, "status").toStdString(), "Exported 1 sitting to " + path + ".");

    // Delete the last one: the window says the history is empty.
    platform.answers = {kYes};
    // The Delete button deletes, as the Delete key does, once the box is answered Yes.
    click(h, "Delete");
    EXPECT_TRUE(h->rows().empty());
    EXPECT_FALSE(find(h, "empty")->isHidden());
    EXPECT_TRUE(find(h, "sittings")->isHidden());
    // With no rows left, all three actions are disabled.
    for (const char* button : {"Open", "Delete", "Export"})
        EXPECT_FALSE(find(h, button)->isEnabled()) << button;
}

TEST_F(HistoryScreenTest, WindowAndButtonFollowTheZoom) {
    playRun(1);
    startRun();
    FrmHistory* h = openHistory();
    // Zoom 2 must reach the chart's transform and the fonts of the table and buttons.
    ui::applyZoom(h, 2);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(find<QChartView>(h, "trend")->transform().m11(), 2);
    // 9 points at 96 dpi is 12 px, doubled by the zoom to 24.
    EXPECT_EQ(QFontInfo(find(h, "sittings")->font()).pixelSize(), 24); // 9 points
    EXPECT_EQ(QFontInfo(find(h, "Open")->font()).pixelSize(), 24);
    // At 15 twips to a pixel, 240 and 1875 twips become 16 and 125 px, doubled to 32 and 250;
    // likewise 1815 x 345 become 242 x 46.
    ui::applyZoom(app->introductionScreen(), 2);
    // 240, 1875; 1815 x 345 twips
    EXPECT_EQ(find(app->introductionScreen(), "History")->geometry(), QRect(32, 250, 242, 46));
}

TEST_F(HistoryScreenTest, EmptyHistorySaysSoAndEscapeCloses) {
    startRun();
    FrmHistory* h = openHistory();
    EXPECT_EQ(text(h, "empty"),
              "No sittings yet. Every section you finish is recorded here, with its answer "
              "page and progress chart.");
    EXPECT_TRUE(find(h, "sittings")->isHidden());
    // An empty history opens without any message box.
    EXPECT_TRUE(platform.boxes.empty()) << platform.lastBoxText();
    // Escape closes the window and returns to the introduction screen.
    QTest::keyClick(h, Qt::Key_Escape);
    EXPECT_FALSE(h->isVisible());
    EXPECT_TRUE(app->introductionScreen()->isVisible());
}

} // namespace
} // namespace cat
