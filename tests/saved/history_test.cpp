/*
 * Tests the SQLite history store and the functions around it against a real file in a temporary
 * folder created for each test. The tests cover recording played sittings and saved-test reviews,
 * and reopening them as the same answer page and progress chart. They also cover listing sittings
 * per build, deleting them, migrating the first schema, and refusing or setting aside newer,
 * damaged or unwritable files with the exact message box text. playedSection drives a section
 * through the rules, and FolderPlatform points the scripted platform's data folder, existence
 * checks and renames at the disk. Direct sqlite3 calls inspect the file after the store is closed.
 */
#include "saved/history.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "results/answer_page_rules.h"
#include "results/progress_chart.h"
#include "saved/saved_test.h"
#include "support/unprivileged.h"
#include "support/file_size_limit.h"
#include "support/scripted_platform.h"
#include "support/section_driver.h"

namespace cat {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// The scripted platform over a real data folder: the history is a real file.
class FolderPlatform : public testing::ScriptedPlatform {
  public:
    explicit FolderPlatform(std::string folder) : folder_(std::move(folder)) {}
    std::string dataFolder() override { return folder_; }
    bool fileExists(const std::string& path) override { return fs::exists(path); }
    Outcome renameFile(const std::string& from, const std::string& to) override {
        // The rename is refused when the target exists, unlike fs::rename on POSIX, which replaces
        // it.
        if (fs::exists(to))
            return {"the new name is taken"};
        std::error_code error;
        fs::rename(from, to, error);
        // An empty message means success.
        return {error ? error.message() : ""};
    }

  private:
    std::string folder_;
};

// Reads the whole file as bytes; a missing file gives an empty string.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The names are sorted so a whole folder can be compared with an expected list.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A section played on the rules at a level, with a pattern of right and wrong
// answers, ended by End Section after `answered` confirmations; the answer
// page's load step has run.
TestState playedSection(Level level, const std::string& pattern, float secondsEach = 95) {
    testing::SectionDriver d;
    setUpSection(d.s, level);
    loadTestScreen(d.s, d.model);
    float now = d.p.now;
    for (const char a : pattern) {
        // A right answer takes 20 s longer than a wrong one; with 95 s each, "RW" ticks at now +
        // 115 and then at now + 210.
        d.tickAt(now += secondsEach + static_cast<float>(a == 'R' ? 20 : 0));
        d.answerRight(a == 'R');
    }
    d.tickAt(now + 77); // the question left on screen when the section ends
    // Clearing running ends the section before the answer page's load step runs.
    d.s.running = 0;
    loadAnswerPage(d.s, d.p);
    return d.s;
}

// The introduction screen of this build, as a reopened sitting finds it.
TestState introduction() {
    testing::SectionDriver d(testing::SectionDriver::NotStarted{}, 0);
    setUpSection(d.s, Level::Medium);
    return d.s;
}

class History : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is named from the process id and the test name, so concurrent test processes
        // and tests do not share a folder.
        folder_ = fs::temp_directory_path() /
                  ("history-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = folder_ + "/" + kHistoryFileName;
    }
    void TearDown() override {
        // Permissions are restored first, because tests that make the folder read-only would
        // otherwise stop remove_all from deleting its entries.
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }
    // Opens a store of its own on each call; the defaults select kind 0, test number 5, the build
    // used by most tests.
    std::vector<SittingSummary> listed(int testkind = 0, int testnumber = 5) {
        HistoryStore store(path_);
        EXPECT_TRUE(store.open().ok());
        std::vector<SittingSummary> rows;
        EXPECT_TRUE(store.summaries(testkind, testnumber, rows).ok());
        return rows;
    }

    std::string folder_, path_;
    // A fixed time point, so the recorded UTC text is the same on every run.
    Clock::time_point when_ = Clock::time_point(std::chrono::seconds(1'797'000'000));
};

TEST_F(History, RecordedSittingReopensAsTheSameAnswerPageAndChart) {
    const struct {
        Level level;
        std::string pattern;
        float secondsEach;
    } sittings[] = {
        {Level::Medium, std::string(37, 'R'), 60}, // finished, all right
        {Level::High, "RRWRWWRRRRWRRWRRWRR", 150}, // ended at 20, slow
        {Level::Low, "", 0},                       // ended at once
    };
    // Each case starts from an empty folder, so exactly one sitting is listed.
    for (const auto& played : sittings) {
        SCOPED_TRACE(levelName(played.level) + " " + played.pattern);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        TestState day = playedSection(played.level, played.pattern, played.secondsEach);
        FolderPlatform p(folder_);
        recordSitting(day, p, SittingSource::Played, played.level, when_);
        ASSERT_TRUE(p.boxes.empty()) << p.lastBoxText();

        const std::vector<SittingSummary> rows = listed();
        ASSERT_EQ(rows.size(), 1u);
        const ProgressChart chart = buildProgressChart(day);
        EXPECT_EQ(rows[0].sectionScore, chart.sectionScore);
        EXPECT_EQ(rows[0].percentile, chart.percentile);
        EXPECT_EQ(rows[0].right, chart.right);
        EXPECT_EQ(rows[0].totalSeconds, chart.totalSeconds);
        EXPECT_EQ(rows[0].level, played.level);
        EXPECT_EQ(rows[0].utcTime, "2026-12-11T14:40:00Z");

        HistoryStore store(path_);
        ASSERT_TRUE(store.open().ok());
        Sitting sitting;
        ASSERT_TRUE(store.load(rows[0].id, sitting).ok());
        // The reopened sitting is applied to a fresh introduction state, not to the day's state.
        TestState later = introduction();
        applySitting(later, sitting);
        testing::ScriptedPlatform q;
        TestState original = day;
        original.helpshown = 0;
        // Both loads run on the same scripted platform, so only the states differ.
        const AnswerPageLoad was = loadAnswerPage(original, q), is = loadAnswerPage(later, q);
        EXPECT_EQ(is.results, was.results);
        // Every position is compared, unanswered ones included.
        for (int n = 1; n <= kMaxPosition; ++n) {
            EXPECT_EQ(is.rows[n].answer, was.rows[n].answer) << n;
            EXPECT_EQ(is.rows[n].time, was.rows[n].time) << n;
            EXPECT_EQ(is.rows[n].answerRed, was.rows[n].answerRed) << n;
            EXPECT_EQ(is.rows[n].timeBlue, was.rows[n].timeBlue) << n;
        }
        EXPECT_EQ(buildProgressChart(later), buildProgressChart(original));
        EXPECT_EQ(later.pacetime, day.pacetime);
    }
}

// A saved test does not hold the time on the question left on screen; its
// review takes it from the recorded section, so the chart is the one of the day.
TEST_F(History, ReviewOfASavedTestTakesTheTimeOnScreenFromTheRecordedSection) {
    // Seven answers at 80 s; the question left on screen gets 77 s from playedSection's last tick.
    const TestState day = playedSection(Level::Medium, "RRWRRWW", 80);
    FolderPlatform p(folder_);
    TestState review = introduction();
    // The saved test exists only in the scripted platform's files, not on disk.
    p.files.emplace_back(savedTestPath(review, p), formatSavedTest(day));
    // Yes answers the review's confirmation.
    p.answers = {kYes};
    ASSERT_TRUE(reviewPriorTest(review, p)) << p.lastBoxText();
    loadAnswerPage(review, p);
    timeOnScreenFromHistory(review, p);  // nothing recorded yet: unknown
    EXPECT_EQ(buildProgressChart(review).positions[7].seconds, std::nullopt);

    // Once the day's section is recorded, the same lookup finds its time on screen.
    recordSitting(day, p, SittingSource::Played, Level::Medium, when_);
    timeOnScreenFromHistory(review, p);
    const ProgressChart was = buildProgressChart(day), is = buildProgressChart(review);
    EXPECT_EQ(was.positions[7].seconds, 77);
    EXPECT_EQ(is, was);
}

TEST_F(History, SittingIsRecordedOnceAndItsSavedTestIsNotAddedAgain) {
    const TestState day = playedSection(Level::Medium, "RRWWRRWRRR");
    FolderPlatform p(folder_);
    recordSitting(day, p, SittingSource::Played, Level::Medium, when_);

    HistoryStore store(path_);
    ASSERT_TRUE(store.open().ok());
    // Whether the sitting of `state`, recorded `hours` later, was added.
    const auto added = [&](const TestState& state, SittingSource source, int hours) {
        bool added = false;
        EXPECT_TRUE(
            store
                .record(sittingOf(state, source, Level::Medium, when_ + std::chrono::hours(hours)),
                        added)
                .ok());
        return added;
    };
    // The same sitting again (the same key), and the saved test made from it.
    EXPECT_FALSE(added(day, SittingSource::Played, 0));
    // The saved test of the recorded section, reviewed 30 hours later, matches it even though its
    // source and time differ.
    EXPECT_FALSE(added(day, SittingSource::SavedTest, 30));
    // Another section, saved and reviewed twice: recorded once.
    const TestState other = playedSection(Level::Medium, "RWRWRW");
    EXPECT_TRUE(added(other, SittingSource::SavedTest, 0));
    // A second review of the same saved test an hour later is found and not added.
    EXPECT_FALSE(added(other, SittingSource::SavedTest, 1));
    // A second sitting played just like the first is a sitting of its own.
    EXPECT_TRUE(added(day, SittingSource::Played, 2));

    std::vector<SittingSummary> rows;
    ASSERT_TRUE(store.summaries(0, 5, rows).ok());
    // The three sittings added are the day, the other section's saved test and the day played
    // again.
    ASSERT_EQ(rows.size(), 3u);
    // Newest first.
    EXPECT_EQ(rows[0].source, SittingSource::Played);
    EXPECT_EQ(rows[1].source, SittingSource::SavedTest);
    // Ids grow with each record, so the newer row has the larger id.
    EXPECT_GT(rows[0].id, rows[1].id);
}

TEST_F(History, EachBuildSeesOnlyItsOwnSittingsAndDeleteTakesTheWholeSitting) {
    TestState quant = playedSection(Level::Medium, "RRRR");
    TestState free = quant;
    // Only testnumber differs, which makes it another build's sitting.
    free.testnumber = 1;
    FolderPlatform p(folder_);
    recordSitting(quant, p, SittingSource::Played, Level::Medium, when_);
    recordSitting(free, p, SittingSource::Played, Level::Medium, when_);
    ASSERT_EQ(listed(0, 5).size(), 1u);
    ASSERT_EQ(listed(0, 1).size(), 1u);
    // Kind 1 with number 5 matches neither sitting.
    EXPECT_TRUE(listed(1, 5).empty());

    HistoryStore store(path_);
    ASSERT_TRUE(store.open().ok());
    ASSERT_TRUE(store.remove(listed(0, 5)[0].id).ok());
    EXPECT_TRUE(listed(0, 5).empty());
    EXPECT_EQ(listed(0, 1).size(), 1u);
    store.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Counting owners in the positions table shows the removed sitting left none of its position
    // rows behind.
    sqlite3_prepare_v2(db, "SELECT count(DISTINCT sitting_id) FROM positions", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Runs statements on the file directly, as another program would.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // error stays null on success; it is only streamed when the check fails.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST_F(History, FirstSchemaIsMigratedForwardKeepingItsSittings) {
    // A history as the first schema left it, with one sitting in it.
    const Sitting old =
        sittingOf(playedSection(Level::Low, "RRWRR"), SittingSource::Played, Level::Low, when_);
    // The first migration alone, with user_version 1, builds the file as the first schema made it.
    runSql(path_, std::string(HistoryStore::migrations()[0]) + "PRAGMA user_version = 1;");
    {
        // The first schema's rows are the same as today's: recording works on it.
        HistoryStore store(path_);
        ASSERT_TRUE(store.open().ok()); // migrates
        bool added = false;
        ASSERT_TRUE(store.record(old, added).ok());
    }
    // Drops what later schemas added and sets the version back to 1, so the next open migrates a
    // file that already holds a sitting.
    runSql(
        path_,
        "DROP INDEX sittings_of_build; DROP INDEX sittings_by_content; "
        "ALTER TABLE sittings DROP COLUMN on_screen_seconds; PRAGMA user_version = 1;");

    HistoryStore store(path_);
    ASSERT_TRUE(store.open().ok());
    std::vector<SittingSummary> rows;
    ASSERT_TRUE(store.summaries(0, 5, rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    Sitting back;
    ASSERT_TRUE(store.load(rows[0].id, back).ok());
    // The loaded summary must equal the recorded one apart from the id the store assigned.
    EXPECT_EQ(back.summary, [&] {
        auto m = old.summary;
        m.id = rows[0].id;
        return m;
    }());
    // The values are compared through their saved-test text, which covers every field that format
    // writes.
    EXPECT_EQ(formatSavedTest([&] {
                  TestState s;
                  applySavedTest(s, back.values);
                  return s;
              }()),
              formatSavedTest([&] {
                  TestState s;
                  applySavedTest(s, old.values);
                  return s;
              }()));
    store.close();

    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT (SELECT user_version FROM pragma_user_version), "
        "(SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'sittings_%'), "
        "(SELECT journal_mode FROM pragma_journal_mode)",
        -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // After migration: the current schema version, both sittings_ indexes recreated, and WAL
    // journaling.
    EXPECT_EQ(sqlite3_column_int(st, 0), kHistorySchema);
    EXPECT_EQ(sqlite3_column_int(st, 1), 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(History, NewerHistoryIsRefusedWithABoxAndLeftUnchanged) {
    // With journal mode DELETE the database stands alone in one file, so bytesOf sees all of it;
    // version 7 is above the highest one this build knows.
    runSql(path_, "PRAGMA journal_mode=DELETE; CREATE TABLE future (x); PRAGMA user_version = 7;");
    const std::string before = bytesOf(path_);
    FolderPlatform p(folder_);
    recordSitting(playedSection(Level::Medium, "RR"), p, SittingSource::Played, Level::Medium,
                  when_);

    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text,
              "The history " + path_ +
                  " was written by a newer version of this program (its schema is version 7, "
                  "this program knows versions up to 3). It is left unchanged: no sitting is "
                  "recorded in it or shown from it by this version.");
    // Neither the file nor the folder changes: no journal, copy or new history appears.
    EXPECT_EQ(bytesOf(path_), before);
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{kHistoryFileName});
}

// A history with two sittings in it, closed.
std::string historyWithTwoSittings(const std::string& folder, Clock::time_point when) {
    FolderPlatform p(folder);
    recordSitting(playedSection(Level::Medium, "RRWR"), p, SittingSource::Played, Level::Medium,
                  when);
    // The second sitting is an hour later, so the two are separate sittings.
    recordSitting(playedSection(Level::Medium, "WWRR"), p, SittingSource::Played, Level::Medium,
                  when + std::chrono::hours(1));
    return bytesOf(folder + "/" + kHistoryFileName);
}

TEST_F(History, DamagedHistoryIsKeptAsideWithABoxAndANewOneStarts) {
    const std::string good = historyWithTwoSittings(folder_, when_);
    // Ensures there are bytes past the first 4096 for the scrambled case to overwrite.
    ASSERT_GT(good.size(), 8192u);
    // A fixed seed makes the noise the same on every run.
    std::mt19937 random(7);
    std::string noise(good.size(), '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    std::string scrambledPages = good; // header intact, every page after the first overwritten
    for (std::size_t i = 4096; i < scrambledPages.size(); ++i)
        scrambledPages[i] = static_cast<char>(random());
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } damaged[] = {
        {"truncated", good.substr(0, good.size() / 2), "the file is shorter than its header says"},
        {"random bytes", noise, "file is not a database"},
        {"not a database", "cat-practice resume 1\nprogram 8.0\n", "file is not a database"},
        {"pages overwritten", scrambledPages, "database disk image is malformed"},
    };
    // Each case starts from a folder holding only the damaged file.
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        writeBytes(path_, d.bytes);
        FolderPlatform p(folder_);
        recordSitting(playedSection(Level::Medium, "R"), p, SittingSource::Played, Level::Medium,
                      when_);

        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].text, "The history " + path_ + " is damaged (" + d.problem +
                                       "). It was kept as " + path_ +
                                       ".damaged-1 and a new history was started.");
        // The damaged file is kept byte for byte, and the new history holds only the new sitting.
        EXPECT_EQ(bytesOf(path_ + ".damaged-1"), d.bytes);
        EXPECT_EQ(listed().size(), 1u);
    }
}

TEST_F(History, FirstHistoryOnAFullDiskLeavesNoFile) {
    FolderPlatform p(folder_);
    {
        // A file size limit of 0 for this scope stops every write that would grow a file.
        const testing::FileSizeLimit full(0);
        recordSitting(playedSection(Level::Medium, "R"), p, SittingSource::Played, Level::Medium,
                      when_);
    }
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_NE(p.lastBoxText().find("(File too large)"), std::string::npos) << p.lastBoxText();
    // Not even an empty history file is left behind.
    EXPECT_TRUE(namesIn(folder_).empty());
}

TEST_F(History, FullDiskOrReadOnlyFolderSaysWhyAndKeepsEarlierSittings) {
    const std::string before = historyWithTwoSittings(folder_, when_);
    const TestState day = playedSection(Level::Medium, "RWRWR");
    const std::string tail =
        ".\r\n\r\nThe answer page works as before, and the sittings recorded earlier are "
        "unchanged. The next section will be recorded again.";
    const std::string start = "This section could not be added to the history " + path_ + ": ";

    // Full disk: no file may grow.
    {
        FolderPlatform p(folder_);
        {
            const testing::FileSizeLimit full(0);
            recordSitting(day, p, SittingSource::Played, Level::Medium,
                          when_ + std::chrono::hours(5));
        }
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].text, start + "disk I/O error (File too large)" + tail);
        // Both earlier sittings survive the failed write.
        EXPECT_EQ(listed().size(), 2u);
    }
    // A read-only folder, for a user who may not write there.
    for (const auto& entry : fs::directory_iterator(folder_))
        ::chown(entry.path().c_str(), 65534, 65534);
    ::chown(folder_.c_str(), 65534, 65534);
    // The owner may list and open files in the folder but not create any there.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const auto box = testing::asUnprivileged([&] {
        FolderPlatform p(folder_);
        recordSitting(day, p, SittingSource::Played, Level::Medium, when_ + std::chrono::hours(6));
        return p.lastBoxText();
    });
    // asUnprivileged gives no value when it cannot switch user, and the rest is then skipped.
    if (!box)
        GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_EQ(*box, start + "attempt to write a readonly database (Permission denied)" + tail);
    // Write permission is restored so the store can be checked and the next sitting recorded.
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(listed().size(), 2u);
    // And once the folder may be written again, the next sitting is recorded.
    FolderPlatform p(folder_);
    recordSitting(day, p, SittingSource::Played, Level::Medium, when_ + std::chrono::hours(7));
    EXPECT_TRUE(p.boxes.empty()) << p.lastBoxText();
    EXPECT_EQ(listed().size(), 3u);
}

// A history that may not be written is read as it is on the disk, and nothing
// is written to it, not even a journal.
TEST_F(History, UnwritableHistoryIsReadAsItIs) {
    historyWithTwoSittings(folder_, when_);
    const std::string before = bytesOf(path_);
    for (const auto& entry : fs::directory_iterator(folder_))
        ::chown(entry.path().c_str(), 65534, 65534);
    ::chown(folder_.c_str(), 65534, 65534);
    // The file itself is also made read-only for its owner.
    fs::permissions(path_, fs::perms::owner_read);
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const auto listedThere = testing::asUnprivileged([&] {
        HistoryStore store(path_);
        // open() is expected to fail here; openToRead then succeeds in read-only mode and lists
        // the sittings.
        const bool writable = store.open().ok();
        std::vector<SittingSummary> rows;
        const bool read = store.openToRead().ok() && store.readOnly() &&
                          store.summaries(0, 5, rows).ok();
        bool added = true;
        // added starts true, so a refusal must set it false as well as return an error.
        const bool refused = !store.record(Sitting{}, added).ok() && !added;
        return std::string(writable ? "writable " : "") + (read ? "read " : "") +
               std::to_string(rows.size()) + (refused ? " refused" : "");
    });
    fs::permissions(folder_, fs::perms::owner_all);
    if (!listedThere)
        GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_EQ(*listedThere, "read 2 refused");
    EXPECT_EQ(bytesOf(path_), before);
    // Exactly one entry: no -wal, -shm or journal file was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST(HistoryCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    // A field is quoted only when it holds a comma, a quote, a CR or an LF, with inner quotes
    // doubled; non-ASCII text passes unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\n", "\"line\n\""},
        {"Zürich 07:24", "Zürich 07:24"},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(csvField(text), field) << text;
}

TEST(HistoryCsv, HeaderThenOneRowPerSittingWithItsQuestions) {
    TestState day = playedSection(Level::High, "RW");
    Sitting s = sittingOf(day, SittingSource::Played, Level::High,
                          Clock::time_point(std::chrono::seconds(1'797'000'000)));
    s.summary.localTime = "2026-12-11 15:40:00 +0100";
    // Two copies of one sitting give a header and two rows.
    const std::string csv = historyCsv({s, s});

    std::vector<std::string> lines;
    // Lines are split on CR LF; any text after the last CR LF would be left out of lines.
    for (std::size_t from = 0, end; (end = csv.find("\r\n", from)) != std::string::npos;
         from = end + 2)
        lines.push_back(csv.substr(from, end - from));
    ASSERT_EQ(lines.size(), 3u);
    // Three lines of two-byte endings add 6, so equal sizes prove nothing follows the last line.
    EXPECT_EQ(csv.size(), lines[0].size() + lines[1].size() + lines[2].size() +
                              6); // nothing after the last CR LF
    const std::string header =
        "Date (local),Date (UTC),Test,Program version,Skill level,Source,Score,"
        "Percentile,Right answers,Questions,Total time (s),Final ability,Q1 item,"
        "Q1 answer,Q1 right answer,Q1 time (s),Q1 pace ratio,Q1 tier,Q2 item,";
    EXPECT_EQ(lines[0].rfind(header, 0), 0u) << lines[0];
    // The first answer was right, so the given answer and the right answer are both the letter at
    // q1Right, 1 to 5 mapping to A to E.
    const int q1Right = day.rightans[*day.served[1]];
    const std::string q1 = std::to_string(*day.served[1]) + "," +
                           std::string(1, char('A' + q1Right - 1)) + "," +
                           std::string(1, char('A' + q1Right - 1));
    EXPECT_EQ(
        lines[1].rfind(
            "2026-12-11 15:40:00 +0100,2026-12-11T14:40:00Z,BAXT Quantitative test 5,8.0,High,"
            "played,",
            0),
        0u)
        << lines[1];
    EXPECT_NE(lines[1].find("," + q1 + ","), std::string::npos) << lines[1];
    // 12 summary columns plus 6 per question for 37 questions make 234 fields, hence 233 commas.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 12 + 37 * 6 - 1);
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 12 + 37 * 6 - 1);
}

} // namespace
} // namespace cat
