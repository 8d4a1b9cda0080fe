#pragma once
// The history: every finished sitting, kept in one SQLite database beside the
// saved test, with enough of it to show its answer page and progress chart
// again. Rows carry the build (section kind and test number) that played them,
// so programs for different tests can share one data folder.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/test_state.h"
#include "pacing/section_setup.h"
#include "platform/platform.h"
#include "saved/saved_test.h"

struct sqlite3;

namespace cat {

inline constexpr const char* kHistoryFileName = "history.sqlite3";
// The schema this program writes, kept in PRAGMA user_version.
inline constexpr int kHistorySchema = 3;

// How a sitting came into the history.
enum class SittingSource { Played, SavedTest };

// One row of the History table.
struct SittingSummary {
    std::int64_t id = 0;
    std::string localTime; // "2026-12-13 07:24:41 +0100"
    std::string utcTime;   // "2026-12-13T06:24:41Z"
    int testkind = 0, testnumber = 0;
    std::string version;
    Level level = Level::Medium;
    SittingSource source = SittingSource::Played;
    int sectionScore = 0, percentile = 0, right = 0, questions = 0, totalSeconds = 0;
    double ability = 0;
    bool operator==(const SittingSummary&) const = default;
};

// A whole sitting: its row and its positions.
struct Sitting {
    SittingSummary summary;
    std::string key;         // unique per sitting: the same sitting is never recorded twice
    std::string contentHash; // the same for a section and the saved test made from it
    SavedTest values;        // what the answer page is built from
    PositionArray<Maybe<int>> rightAnswer, tier;
    // Seconds on the question left on screen when the section ended, where known.
    Maybe<int> onScreenSeconds;
};

// The sitting the answer page shows, as the load step leaves the state,
// played at `level`.
Sitting sittingOf(const TestState& s, SittingSource source, Level level,
                  std::chrono::system_clock::time_point when);
// Puts a recorded sitting back into a configured state, as a review does: the
// section set-up of its level, its values, the item bank with its right answers.
void applySitting(TestState& s, const Sitting& sitting);

// "BAXT Quantitative test 5".
std::string buildName(int testkind, int testnumber);
std::string levelName(Level level);

// A failed operation on the store, with SQLite's words and the system's reason.
struct StoreError {
    enum class Kind { None, Damaged, Newer, Failed };
    Kind kind = Kind::None;
    std::string message;
    bool ok() const { return kind == Kind::None; }
};

// The database. Every statement is prepared with bound parameters; a sitting
// is written in one transaction.
class HistoryStore {
  public:
    explicit HistoryStore(std::string path) : path_(std::move(path)) {}
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    const std::string& path() const { return path_; }
    // Opens the file, creating it when missing, and brings its schema up to
    // this program's. A newer schema is refused without a change to the file.
    StoreError open();
    // Opens a history of this program's schema that may not be written (a
    // read-only disk or folder) for reading only, as it is on the disk.
    StoreError openToRead();
    bool readOnly() const { return readOnly_; }
    // Closes the connection (also done by the destructor).
    void close();

    // Adds the sitting in one transaction. `added` is false when a sitting
    // with its key, or a saved test with its content, is there already.
    StoreError record(const Sitting& sitting, bool& added);
    // The sittings of one build, newest first.
    StoreError summaries(int testkind, int testnumber, std::vector<SittingSummary>& out);
    StoreError load(std::int64_t id, Sitting& out);
    // The whole sittings of one build, oldest first.
    StoreError loadAll(int testkind, int testnumber, std::vector<Sitting>& out);
    StoreError remove(std::int64_t id);
    // The time on the question left on screen of a played sitting with these
    // values; unset when none is recorded.
    StoreError onScreenSecondsOf(const std::string& contentHash, int testkind, int testnumber,
                                 Maybe<int>& out);

    // The forward steps from each schema to the next; step i leads to schema i + 1.
    static const std::vector<const char*>& migrations();

  private:
    // Opens the file for writing and brings its schema up to date.
    StoreError connect();
    StoreError failure(int rc) const;
    StoreError exec(const char* sql);
    StoreError migrate(int from);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
};

// The history file in the data folder.
std::string historyPath(Platform& p);

// Opens the history for the program. A damaged file is renamed aside (never
// removed), a box says so and a new history starts in its place; a file from a
// newer program is refused with a box and left as it is. Any other failure is
// left to the caller to report, in `failed`. Null when there is no history to use.
std::unique_ptr<HistoryStore> openHistory(Platform& p, std::string& failed);
// The same for a store already open whose file turned out to be damaged.
std::unique_ptr<HistoryStore>
replaceDamagedHistory(Platform& p, std::unique_ptr<HistoryStore> store, const std::string& problem);

// The same values as a sitting, whatever its source: a section and the saved
// test written from it share it.
std::string contentHashOf(const TestState& s);

// A reviewed saved test does not hold the time on the question left on screen
// when its section ended; where the history recorded that section, the time
// is taken from there, so that its progress chart is the one of the day.
void timeOnScreenFromHistory(TestState& s, Platform& p);

// Records the sitting of the answer page now shown, once. A failure is named
// in a box; the answer page goes on working and the next sitting tries again.
void recordSitting(const TestState& s, Platform& p, SittingSource source, Level level,
                   std::chrono::system_clock::time_point when);

// The History table: its headings, and a row's texts in the same order.
std::vector<std::string> historyHeadings();
std::vector<std::string> historyRow(const SittingSummary& m);
// The question asked before a sitting is deleted.
std::string deleteQuestion(const SittingSummary& m);
// The trend chart's points, oldest sitting first, numbered from 1. A long
// history is drawn as averages of `per` consecutive sittings each, so that the
// chart holds at most `most` points.
struct TrendPoint {
    double sitting = 0; // the middle of the sittings averaged
    double score = 0, percentile = 0;
    bool operator==(const TrendPoint&) const = default;
};
struct Trend {
    std::vector<TrendPoint> points;
    int per = 1;
};
Trend trendOf(const std::vector<SittingSummary>& rows, int most);

// The trend in words, for a screen reader: rows newest first, as listed.
std::string trendDescription(const std::vector<SittingSummary>& rows);

// The sittings as CSV (RFC 4180): a header row, then one row per sitting with
// its per-question values; CR LF line ends, UTF-8.
std::string historyCsv(const std::vector<Sitting>& sittings);
// One CSV field, quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& text);

} // namespace cat
