#include "saved/history.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/item_bank.h"
#include "platform/number_text.h"
#include "results/progress_chart.h"
#include "saved/resume_file.h"

namespace cat {

namespace {

// ---- Values as the database keeps them ----------------------------------------

const char* levelCode(Level level) {
    // Medium breaks out of the switch to the shared return below, so Medium, and any value the
    // switch does not list, is stored as "medium".
    switch (level) {
    case Level::High:
        return "high";
    case Level::Low:
        return "low";
    case Level::Medium:
        break;
    }
    return "medium";
}

// The inverse of levelCode: any text other than "high" or "low", an empty column included, reads
// back as Medium.
Level levelFromCode(const std::string& code) {
    if (code == "high")
        return Level::High;
    if (code == "low")
        return Level::Low;
    return Level::Medium;
}

// Only SavedTest is written as "saved test" and every other source as "played"; summaryAt reads
// them back the same way.
const char* sourceCode(SittingSource source) {
    return source == SittingSource::SavedTest ? "saved test" : "played";
}

// Formats one moment either as UTC with a trailing Z or as local time with its numeric offset. The
// reentrant gmtime_r and localtime_r fill a zeroed tm, and the result takes exactly the n
// characters strftime wrote, which would be none if the 64-byte buffer were too small.
std::string timeText(std::chrono::system_clock::time_point when, bool utc) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    if (utc)
        gmtime_r(&t, &parts);
    else
        localtime_r(&t, &parts);
    char text[64];
    const std::size_t n = std::strftime(
        text, sizeof text, utc ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%d %H:%M:%S %z", &parts);
    return std::string(text, n);
}

// ---- Statements ---------------------------------------------------------------

// A prepared statement. Values only ever reach SQL as bound parameters.
class Statement {
  public:
    // A failed prepare is kept in rc_ as the first error, and step then returns it instead of
    // stepping.
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    // sqlite3_finalize accepts a null statement, so a statement whose prepare failed is still
    // released without a check.
    ~Statement() { sqlite3_finalize(stmt_); }
    // Not copyable: two copies would finalize the same statement.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Each bind returns *this so that calls chain. check keeps the first failing code for step to
    // report.
    Statement& bind(int i, std::int64_t v) { return check(sqlite3_bind_int64(stmt_, i, v)); }
    Statement& bind(int i, int v) { return check(sqlite3_bind_int(stmt_, i, v)); }
    Statement& bind(int i, double v) { return check(sqlite3_bind_double(stmt_, i, v)); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string, such as the
    // std::string(sourceCode(...)) built at a call site, may be gone before step runs.
    Statement& bind(int i, const std::string& v) {
        return check(
            sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    // An empty Maybe is bound as NULL; otherwise its value goes through the matching overload.
    // This is how absent position fields become NULL columns.
    template <class T> Statement& bind(int i, const Maybe<T>& v) {
        return v ? bind(i, *v) : check(sqlite3_bind_null(stmt_, i));
    }
    // SQLITE_ROW, SQLITE_DONE or the first error met since preparing.
    int step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
    // Readies the statement for the next row of a loop. Clearing the bindings makes any parameter
    // that is not bound again NULL, rather than the previous row's value.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    // Column indexes count from 0, while bind's parameter indexes count from 1.
    int integer(int col) const { return sqlite3_column_int(stmt_, col); }
    std::int64_t integer64(int col) const { return sqlite3_column_int64(stmt_, col); }
    double real(int col) const { return sqlite3_column_double(stmt_, col); }
    // sqlite3_column_text gives null for a NULL column, and that is read as an empty string. The
    // length comes from sqlite3_column_bytes, called after the text, so the whole value is kept
    // even if it holds a zero byte.
    std::string text(int col) const {
        const auto* bytes = sqlite3_column_text(stmt_, col);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                   static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
                     : std::string();
    }
    // maybeInteger and maybeReal go by the column's storage type, so a NULL stays apart from a
    // stored 0.
    bool null(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    Maybe<int> maybeInteger(int col) const { return null(col) ? Maybe<int>() : integer(col); }
    Maybe<double> maybeReal(int col) const { return null(col) ? Maybe<double>() : real(col); }

  private:
    // Only the first error is kept: a later success cannot clear it, and a later error does not
    // replace it.
    Statement& check(int rc) {
        if (rc_ == SQLITE_OK)
            rc_ = rc;
        return *this;
    }
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// summaryAt reads these by index 0 to 13, and load appends four more columns read at 14 to 17.
// Reordering this list changes both.
constexpr const char* kSummaryColumns =
    "id, taken_local, taken_utc, testkind, testnumber, program_version, level, source, "
    "section_score, percentile, right_answers, questions, total_seconds, ability";

// Reads one row laid out as kSummaryColumns. A source text other than "saved test" becomes Played.
SittingSummary summaryAt(const Statement& st) {
    SittingSummary m;
    m.id = st.integer64(0);
    m.localTime = st.text(1);
    m.utcTime = st.text(2);
    m.testkind = st.integer(3);
    m.testnumber = st.integer(4);
    m.version = st.text(5);
    m.level = levelFromCode(st.text(6));
    m.source = st.text(7) == sourceCode(SittingSource::SavedTest) ? SittingSource::SavedTest
                                                                  : SittingSource::Played;
    m.sectionScore = st.integer(8);
    m.percentile = st.integer(9);
    m.right = st.integer(10);
    m.questions = st.integer(11);
    m.totalSeconds = st.integer(12);
    m.ability = st.real(13);
    return m;
}

// A position gets a row in positions when any of its saved values, its right answer or its tier
// tests true.
bool positionHolds(const Sitting& s, int p) {
    const SavedTest& v = s.values;
    return v.served[p] || v.youranswer[p] || v.qminutes[p] || v.qsecs[p] || v.timeratio[p] ||
           s.rightAnswer[p] || s.tier[p];
}

// The size the file's own header gives, in bytes, when the header vouches for
// it; 0 when it does not say.
std::uint64_t headerSize(const std::string& path) {
    // SQLite's file header is 100 bytes. A shorter file, or one that does not begin with the
    // 16-byte magic string including its terminating zero, gives 0.
    unsigned char h[100];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h))
        return 0;
    if (std::memcmp(h, "SQLite format 3", 16) != 0)
        return 0;
    // Header fields are big-endian.
    const auto be32 = [&](int at) {
        return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 |
               std::uint32_t(h[at + 2]) << 8 | std::uint32_t(h[at + 3]);
    };
    // The page size is the two bytes at offset 16, where the value 1 stands for 65536, a number
    // those two bytes cannot hold.
    const std::uint32_t pageSize =
        (std::uint32_t(h[16]) << 8 | h[17]) == 1 ? 65536 : (h[16] << 8 | h[17]);
    // The page count at offset 28 is trusted only when it is nonzero and the change counter at 24
    // equals the version-valid-for number at 92. For example, 10 pages of 4096 bytes give 40960,
    // so a file of 32768 bytes is taken by open as cut short.
    const bool valid = be32(24) == be32(92) && be32(28) != 0;
    return valid ? std::uint64_t(be32(28)) * pageSize : 0;
}

// Returns false when stat fails, for instance for a file that does not exist; open uses this as
// its test of whether the file existed.
bool fileSize(const std::string& path, std::uint64_t& size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

} // namespace

// ---- The sitting the answer page shows ----------------------------------------

// A section and the saved test written from it hold the same values.
std::string contentHashOf(const TestState& s) {
    // The build's kind and number prefix the saved-test text, so the same answers under another
    // build hash differently. record pairs this hash with testkind and testnumber to skip a saved
    // test that is already recorded.
    return fingerprint(std::to_string(s.testkind) + " " + std::to_string(s.testnumber) + "\n" +
                       formatSavedTest(s));
}

// The score fields come from buildProgressChart, so the history shows the same numbers as the
// answer page's chart; the question count and ability come from the state itself.
Sitting sittingOf(const TestState& s, SittingSource source, Level level,
                  std::chrono::system_clock::time_point when) {
    Sitting out;
    SittingSummary& m = out.summary;
    // Both times are taken from the single moment when, so the local and UTC texts name the same
    // instant.
    m.localTime = timeText(when, false);
    m.utcTime = timeText(when, true);
    m.testkind = s.testkind;
    m.testnumber = s.testnumber;
    m.version = thisBuild(s).version;
    m.level = level;
    m.source = source;
    const ProgressChart chart = buildProgressChart(s);
    m.sectionScore = chart.sectionScore;
    m.percentile = chart.percentile;
    m.right = chart.right;
    m.totalSeconds = chart.totalSeconds;
    m.questions = s.numquestions;
    m.ability = s.ability;

    out.values = savedTestOf(s);
    out.onScreenSeconds = onScreenSeconds(s);
    // A position whose served item lies outside 1 to kMaxItem gets neither a right answer nor a
    // tier, and a right answer of 0 is left absent.
    for (int p = 1; p <= kMaxPosition; ++p) {
        const int item = num(s.served[p]);
        if (item < 1 || item > kMaxItem)
            continue;
        if (s.rightans[item] != 0)
            out.rightAnswer[p] = s.rightans[item];
        // The tier is item minus position, divided in integers by the question count: item 45 at
        // position 5 with 20 questions gives tier 2. A count of 0 leaves the tier absent rather
        // than dividing by zero.
        if (s.numquestions > 0)
            out.tier[p] = (item - p) / s.numquestions;
    }

    out.contentHash = contentHashOf(s);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    // A played sitting's key includes the time in milliseconds, so two plays of the same content
    // are both kept. A saved test's key is its content alone, so recording it again meets the
    // sitting_key conflict and adds nothing.
    out.key = source == SittingSource::Played
                  ? "played " + std::to_string(ms) + " " + out.contentHash
                  : "saved test " + out.contentHash;
    return out;
}

namespace {
// The end times of the confirmed questions and the section time at the end, as
// far as the chart reads them: the question left on screen gets its seconds back.
void restoreClockReadings(TestState& s, Maybe<int> onScreen) {
    // The clamp keeps curquest values of 0, or beyond kMaxPosition, inside endtime. Each end time
    // adds its question's minutes and seconds to the one before, starting from endtime[0]: with
    // endtime[0] at 0 and a first question of 1 minute 30 seconds, endtime[1] is 90.
    const int last = std::clamp(s.curquest - 1, 0, kMaxPosition);
    for (int p = 1; p <= last; ++p)
        s.endtime[p] = s.endtime[p - 1] + 60 * num(s.qminutes[p]) + num(s.qsecs[p]);
    // Within the whole second in which the section ended.
    if (onScreen) s.elapsed = s.endtime[last] + *onScreen + 0.5;
}
} // namespace

// The section is set up at the recorded level first, because applySavedTest and the item bank's
// fill write into it. The clock readings are rebuilt from the restored minutes and seconds before
// the bank fills in the rest.
void applySitting(TestState& s, const Sitting& sitting) {
    setUpSection(s, sitting.summary.level);
    s.newline = CRLF;
    s.linebreak = CRLF;
    applySavedTest(s, sitting.values);
    restoreClockReadings(s, sitting.onScreenSeconds);
    // The bank's fill supplies the items and their current answer key; the loop below then puts
    // back the recorded answers.
    ItemBank::builtIn(s.testkind, s.testnumber).fill(s);
    // Scored with the answer key of the day.
    for (int p = 1; p <= kMaxPosition; ++p) {
        // Only a position with a served item in range and a recorded right answer replaces the
        // bank's answer; every other item keeps what fill gave it.
        const int item = num(sitting.values.served[p]);
        if (item >= 1 && item <= kMaxItem && sitting.rightAnswer[p])
            s.rightans[item] = *sitting.rightAnswer[p];
    }
}

// Kinds 0 to 4 have names, and any other kind is shown by its number: kind 7, test 2 gives "kind 7
// test 2".
std::string buildName(int testkind, int testnumber) {
    static const char* const kinds[] = {"BAXT Quantitative", "BAXT Verbal", "KOR Math",
                                        "KOR Verbal", "KOR Analytical"};
    const std::string kind =
        testkind >= 0 && testkind <= 4 ? kinds[testkind] : "kind " + std::to_string(testkind);
    return kind + " test " + std::to_string(testnumber);
}

// Capitalises the stored code, giving "High", "Medium" or "Low". levelCode never returns an empty
// string, so name[0] exists.
std::string levelName(Level level) {
    std::string name = levelCode(level);
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// ---- The store ------------------------------------------------------------------

const std::vector<const char*>& HistoryStore::migrations() {
    // Entry i takes the schema from version i to i+1, and migrate indexes it by the version it
    // finds. The list must therefore hold an entry for each version below kHistorySchema, with
    // each new step appended at the end.
    static const std::vector<const char*> steps = {
        // 0 to 1: the sittings and their positions.
        R"(CREATE TABLE sittings (
             id INTEGER PRIMARY KEY,
             sitting_key TEXT NOT NULL UNIQUE,
             content_hash TEXT NOT NULL,
             source TEXT NOT NULL,
             taken_local TEXT NOT NULL,
             taken_utc TEXT NOT NULL,
             testkind INTEGER NOT NULL,
             testnumber INTEGER NOT NULL,
             program_version TEXT NOT NULL,
             level TEXT NOT NULL,
             section_score INTEGER NOT NULL,
             percentile INTEGER NOT NULL,
             right_answers INTEGER NOT NULL,
             questions INTEGER NOT NULL,
             curquest INTEGER NOT NULL,
             total_seconds INTEGER NOT NULL,
             ability REAL NOT NULL);
           CREATE TABLE positions (
             sitting_id INTEGER NOT NULL REFERENCES sittings(id) ON DELETE CASCADE,
             position INTEGER NOT NULL,
             item INTEGER, answer INTEGER, right_answer INTEGER,
             minutes INTEGER, seconds INTEGER, ratio REAL, tier INTEGER,
             PRIMARY KEY (sitting_id, position)) WITHOUT ROWID;)",
        // 1 to 2: one build's sittings, and a saved test's content, found without a scan.
        R"(CREATE INDEX sittings_of_build ON sittings(testkind, testnumber);
           CREATE INDEX sittings_by_content ON sittings(content_hash);)",
        // 2 to 3: the time on the question left on screen when the section ended.
        "ALTER TABLE sittings ADD COLUMN on_screen_seconds INTEGER;",
    };
    return steps;
}

// A store dropped while open releases its connection here.
HistoryStore::~HistoryStore() {
    close();
}

// sqlite3_close_v2 puts off the close while any statements are still unfinalized. readOnly_ is
// cleared so that a later open starts writable.
void HistoryStore::close() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

// Extended result codes keep the primary code in their low byte. Only corrupt and not-a-database
// count as Damaged, which callers answer by setting the file aside; everything else is Failed.
StoreError HistoryStore::failure(int rc) const {
    StoreError e;
    const int primary = rc & 0xff;
    e.kind = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? StoreError::Kind::Damaged
                                                                   : StoreError::Kind::Failed;
    // Without a connection, the message comes from the code alone.
    e.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // A folder or a file that may not be written (a read-only disk, a closed
    // folder) is the reason, whatever system call SQLite tried last.
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_IOERR) {
        const std::string folder = std::filesystem::path(path_).parent_path().string();
        // The folder is checked before the file. The first of them that exists but cannot be
        // written gives the reason, with errno as left by that failed access call.
        for (const std::string& place : {folder, path_})
            if (::access(place.c_str(), F_OK) == 0 && ::access(place.c_str(), W_OK) != 0)
                return {e.kind, e.message + " (" + std::strerror(errno) + ")"};
    }
    // The system's reason, where SQLite keeps it: for the failures of a system call.
    if (db_ && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) &&
        sqlite3_system_errno(db_) != 0)
        e.message += std::string(" (") + std::strerror(sqlite3_system_errno(db_)) + ")";
    return e;
}

// Runs SQL that returns no rows. It can be several statements at once, as in the migration steps.
StoreError HistoryStore::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? StoreError{} : failure(rc);
}

namespace {
// PRAGMA user_version, or a SQLite error code below 0.
int userVersion(sqlite3* db) {
    // Returning the error code negated keeps errors apart from versions, which are 0 or more: a
    // busy database gives -SQLITE_BUSY.
    Statement st(db, "PRAGMA user_version");
    const int rc = st.step();
    return rc == SQLITE_ROW ? st.integer(0) : -rc;
}

StoreError newerSchema(int version) {
    return {StoreError::Kind::Newer, "its schema is version " + std::to_string(version) +
                                         ", this program knows versions up to " +
                                         std::to_string(kHistorySchema)};
}
} // namespace

// Any earlier connection is closed first, so open can also reopen; replaceDamagedHistory uses this
// after moving the file aside.
StoreError HistoryStore::open() {
    close();
    // The data folder is made on first use; where it cannot be, SQLite names the failure.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    std::uint64_t size = 0;
    // Whether the file existed decides both the checks below and the cleanup after a failed
    // connect.
    const bool existed = fileSize(path_, size);
    if (existed) {
        // A file cut short: its header counts pages that are no longer there.
        if (size < headerSize(path_))
            return {StoreError::Kind::Damaged, "the file is shorter than its header says"};
        // A newer schema is looked at without writing anything, not even the journal mode.
        sqlite3* probe = nullptr;
        const int rc = sqlite3_open_v2(path_.c_str(), &probe, SQLITE_OPEN_READONLY, nullptr);
        // A failure to open the probe is folded into the same negative code as a failed version
        // read.
        const int version = rc == SQLITE_OK ? userVersion(probe) : -rc;
        if (version < 0) {
            // The probe is handed to db_ only so that failure can read its error message; close
            // then releases it.
            db_ = probe;
            const StoreError e = failure(-version);
            close();
            return e;
        }
        sqlite3_close_v2(probe);
        if (version > kHistorySchema)
            return newerSchema(version);
    }
    // When the file is missing, connect creates it.
    const StoreError e = connect();
    // A history that could not be started leaves no empty file behind.
    if (!e.ok() && !existed)
        for (const char* end : {"", "-wal", "-shm"})
            if (fileSize(path_ + end, size) && size == 0)
                std::filesystem::remove(path_ + end, ignored);
    // On failure the store is closed, since connect closes on every error path.
    return e;
}

namespace {
// A file name as a URI path: the characters a URI gives a meaning are escaped.
std::string uriPath(const std::string& path) {
    // Spaces, control and non-ASCII bytes, and '%', '?' and '#' become %XX in uppercase hex: a
    // space becomes %20. '/' is kept, so the path stays a path.
    std::string out;
    for (const unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            static const char* const hex = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
} // namespace

// Used when the file may not be written. It reads the file as it stands, and accepts it only at
// exactly kHistorySchema, since no migration can run without writing.
StoreError HistoryStore::openToRead() {
    close();
    // Immutable: no journal, no lock file is made or looked for; nothing is written.
    const std::string uri = "file:" + uriPath(path_) + "?immutable=1";
    const int rc =
        sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    StoreError e = rc == SQLITE_OK ? StoreError{} : failure(rc);
    if (e.ok()) {
        // Extended codes let failure find the primary code in the low byte and still tell the
        // finer cases apart.
        sqlite3_extended_result_codes(db_, 1);
        const int version = userVersion(db_);
        if (version < 0)
            e = failure(-version);
        else if (version != kHistorySchema)
            e = {StoreError::Kind::Failed, "it is of an older version and cannot be brought up "
                                           "to date while it may not be written"};
    }
    if (!e.ok())
        close();
    // readOnly_ is set only on success; on failure, close has already cleared it.
    readOnly_ = e.ok();
    return e;
}

StoreError HistoryStore::connect() {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const StoreError e = failure(rc);
        close();
        return e;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the program may be writing: wait for it a while.
    sqlite3_busy_timeout(db_, 5000);
    // WAL journaling lets readers work while one copy writes, and FULL syncing makes each commit
    // durable. foreign_keys must be turned on in every connection for a sitting's positions to be
    // deleted with it.
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        if (StoreError e = exec(pragma); !e.ok()) {
            close();
            return e;
        }
    }
    // A version equal to kHistorySchema leaves e empty: there is nothing to do.
    const int version = userVersion(db_);
    StoreError e;
    if (version < 0)
        e = failure(-version);
    else if (version > kHistorySchema)
        e = newerSchema(version);
    else if (version < kHistorySchema)
        e = migrate(version);
    if (!e.ok())
        close();
    return e;
}

// BEGIN IMMEDIATE takes the write lock before the version is read again, so two copies cannot both
// run the same step. The busy timeout set in connect covers the wait for that lock.
StoreError HistoryStore::migrate(int from) {
    if (StoreError e = exec("BEGIN IMMEDIATE"); !e.ok())
        return e;
    // Another copy may have moved the schema on while this one waited.
    int version = userVersion(db_);
    StoreError e;
    if (version < 0)
        e = failure(-version);
    if (version > kHistorySchema)
        e = newerSchema(version);
    // The steps run from the version actually found. If kHistorySchema is 3, a file at version 1
    // runs entries 1 and 2 and ends at version 3.
    for (; e.ok() && version < kHistorySchema; ++version)
        e = exec(migrations()[version]);
    // The version is written only when a step ran. It commits together with the steps, and any
    // failure rolls all of them back.
    if (e.ok() && version != from) {
        // A pragma takes no parameters; the number is this program's own.
        const std::string set = "PRAGMA user_version = " + std::to_string(version);
        e = exec(set.c_str());
    }
    if (e.ok())
        e = exec("COMMIT");
    if (!e.ok())
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return e;
}

// Adds a sitting with all its positions in one write transaction. added tells whether anything was
// written, and a skipped duplicate is not an error.
StoreError HistoryStore::record(const Sitting& sitting, bool& added) {
    added = false;
    if (!db_)
        return {StoreError::Kind::Failed, "the history is not open"};
    if (StoreError e = exec("BEGIN IMMEDIATE"); !e.ok())
        return e;
    const SittingSummary& m = sitting.summary;
    const auto attempt = [&]() -> int {
        // A saved test is skipped when any sitting of the same build already has its content hash,
        // whatever that sitting's source. A found row is reported as done while added stays false.
        if (m.source == SittingSource::SavedTest) {
            Statement seen(db_, "SELECT 1 FROM sittings WHERE content_hash = ? AND testkind = ? "
                                "AND testnumber = ?");
            seen.bind(1, sitting.contentHash).bind(2, m.testkind).bind(3, m.testnumber);
            if (const int rc = seen.step(); rc != SQLITE_DONE)
                return rc == SQLITE_ROW ? SQLITE_DONE : rc;
        }
        // A repeated sitting_key inserts nothing instead of failing; sqlite3_changes below tells
        // the two cases apart.
        Statement insert(
            db_, "INSERT INTO sittings (sitting_key, content_hash, source, taken_local, taken_utc, "
                 "testkind, testnumber, program_version, level, section_score, percentile, "
                 "right_answers, questions, curquest, total_seconds, ability, on_screen_seconds) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                 "ON CONFLICT (sitting_key) DO NOTHING");
        insert.bind(1, sitting.key)
            .bind(2, sitting.contentHash)
            .bind(3, std::string(sourceCode(m.source)));
        insert.bind(4, m.localTime).bind(5, m.utcTime).bind(6, m.testkind).bind(7, m.testnumber);
        insert.bind(8, m.version).bind(9, std::string(levelCode(m.level))).bind(10, m.sectionScore);
        insert.bind(11, m.percentile).bind(12, m.right).bind(13, sitting.values.numquestions);
        insert.bind(14, sitting.values.curquest)
            .bind(15, m.totalSeconds)
            .bind(16, sitting.values.ability)
            .bind(17, sitting.onScreenSeconds);
        if (const int rc = insert.step(); rc != SQLITE_DONE)
            return rc;
        if (sqlite3_changes(db_) == 0)
            return SQLITE_DONE; // recorded before
        // The rowid of the insert just made is the sitting's id, which every positions row refers
        // to.
        const std::int64_t id = sqlite3_last_insert_rowid(db_);

        // Prepared once and reused for every position of this sitting.
        Statement position(
            db_, "INSERT INTO positions (sitting_id, position, item, answer, right_answer, "
                 "minutes, seconds, ratio, tier) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const SavedTest& v = sitting.values;
        for (int p = 1; p <= kMaxPosition; ++p) {
            if (!positionHolds(sitting, p))
                continue;
            // Reset before binding, so that a field that is absent in this position becomes NULL
            // rather than the previous position's value.
            position.reset();
            position.bind(1, id).bind(2, p).bind(3, v.served[p]).bind(4, v.youranswer[p]);
            position.bind(5, sitting.rightAnswer[p]).bind(6, v.qminutes[p]).bind(7, v.qsecs[p]);
            position.bind(8, v.timeratio[p]).bind(9, sitting.tier[p]);
            if (const int rc = position.step(); rc != SQLITE_DONE)
                return rc;
        }
        added = true;
        return SQLITE_DONE;
    };
    // attempt returns SQLITE_DONE both when the sitting was written and when it was skipped; added
    // separates the two cases.
    const int rc = attempt();
    StoreError e = rc == SQLITE_DONE ? StoreError{} : failure(rc);
    if (e.ok() && added)
        e = exec("COMMIT");
    // A skipped duplicate also rolls back, which ends the transaction opened above without
    // writing. After any failure, including a failed COMMIT, added is forced to false.
    if (!e.ok() || !added) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        added = false;
    }
    return e;
}

// Rows come in descending id, which the History list shows as newest first. out is cleared first,
// so after a failure it holds the rows read before the error.
StoreError HistoryStore::summaries(int testkind, int testnumber, std::vector<SittingSummary>& out) {
    out.clear();
    if (!db_)
        return {StoreError::Kind::Failed, "the history is not open"};
    const std::string sql = std::string("SELECT ") + kSummaryColumns +
                            " FROM sittings WHERE testkind = ? AND testnumber = ? ORDER BY id DESC";
    Statement st(db_, sql.c_str());
    st.bind(1, testkind).bind(2, testnumber);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW)
        out.push_back(summaryAt(st));
    return rc == SQLITE_DONE ? StoreError{} : failure(rc);
}

// Fills a whole Sitting: the summary columns, then the key, hash, curquest and on-screen seconds
// at indexes 14 to 17, then one positions row per stored position. Positions with no stored row
// stay empty.
StoreError HistoryStore::load(std::int64_t id, Sitting& out) {
    out = Sitting{};
    if (!db_)
        return {StoreError::Kind::Failed, "the history is not open"};
    const std::string sql = std::string("SELECT ") + kSummaryColumns +
                            ", sitting_key, content_hash, curquest, on_screen_seconds FROM sittings WHERE id = ?";
    Statement st(db_, sql.c_str());
    st.bind(1, id);
    int rc = st.step();
    if (rc == SQLITE_DONE)
        return {StoreError::Kind::Failed, "the sitting is no longer in the history"};
    if (rc != SQLITE_ROW)
        return failure(rc);
    out.summary = summaryAt(st);
    out.key = st.text(14);
    out.contentHash = st.text(15);
    // Ability and question count are stored only in the summary columns, so the saved values take
    // them from there.
    out.values.ability = out.summary.ability;
    out.values.numquestions = out.summary.questions;
    out.values.curquest = st.integer(16);
    out.onScreenSeconds = st.maybeInteger(17);

    Statement positions(
        db_, "SELECT position, item, answer, right_answer, minutes, seconds, ratio, tier "
             "FROM positions WHERE sitting_id = ? ORDER BY position");
    positions.bind(1, id);
    while ((rc = positions.step()) == SQLITE_ROW) {
        const int p = positions.integer(0);
        // A stored position outside 1 to kMaxPosition is skipped rather than written past the
        // arrays.
        if (p < 1 || p > kMaxPosition)
            continue;
        SavedTest& v = out.values;
        v.served[p] = positions.maybeInteger(1);
        v.youranswer[p] = positions.maybeInteger(2);
        out.rightAnswer[p] = positions.maybeInteger(3);
        v.qminutes[p] = positions.maybeInteger(4);
        v.qsecs[p] = positions.maybeInteger(5);
        v.timeratio[p] = positions.maybeReal(6);
        out.tier[p] = positions.maybeInteger(7);
    }
    return rc == SQLITE_DONE ? StoreError{} : failure(rc);
}

// Returns the sittings oldest first by walking the newest-first summaries backwards. The first
// failing load stops the loop and is returned, with out holding the sittings loaded until then.
StoreError HistoryStore::loadAll(int testkind, int testnumber, std::vector<Sitting>& out) {
    out.clear();
    std::vector<SittingSummary> rows;
    if (StoreError e = summaries(testkind, testnumber, rows); !e.ok())
        return e;
    // One read transaction: the list and the sittings agree.
    if (StoreError e = exec("BEGIN"); !e.ok())
        return e;
    StoreError e;
    for (auto row = rows.rbegin(); e.ok() && row != rows.rend(); ++row) {
        Sitting sitting;
        e = load(row->id, sitting);
        if (e.ok())
            out.push_back(std::move(sitting));
    }
    // The read transaction is ended whether or not a load failed.
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return e;
}

// Takes the on-screen seconds from the earliest sitting of the same content and build that has
// them recorded. When there is no such sitting, out stays empty and that is no error.
StoreError HistoryStore::onScreenSecondsOf(const std::string& contentHash, int testkind,
                                           int testnumber, Maybe<int>& out) {
    out.reset();
    if (!db_)
        return {StoreError::Kind::Failed, "the history is not open"};
    Statement st(db_, "SELECT on_screen_seconds FROM sittings WHERE content_hash = ? AND "
                      "testkind = ? AND testnumber = ? AND on_screen_seconds IS NOT NULL "
                      "ORDER BY id LIMIT 1");
    st.bind(1, contentHash).bind(2, testkind).bind(3, testnumber);
    const int rc = st.step();
    if (rc == SQLITE_ROW)
        out = st.maybeInteger(0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? StoreError{} : failure(rc);
}

// Deleting a sitting deletes its positions through ON DELETE CASCADE, which needs the foreign_keys
// setting made in connect. An id that is not present deletes nothing and still succeeds.
StoreError HistoryStore::remove(std::int64_t id) {
    if (!db_)
        return {StoreError::Kind::Failed, "the history is not open"};
    Statement st(db_, "DELETE FROM sittings WHERE id = ?");
    st.bind(1, id);
    const int rc = st.step();
    return rc == SQLITE_DONE ? StoreError{} : failure(rc);
}

// ---- The program's use of it ------------------------------------------------------

std::string historyPath(Platform& p) {
    return p.dataFolder() + "/" + kHistoryFileName;
}

namespace {
void boxHistory(Platform& p, const std::string& text) {
    p.messageBox(text, "History", Icon::Information, Buttons::Ok);
}
} // namespace

// The connection is closed before the file is renamed. On success the same store object, reopened
// on a fresh file at the same path, is returned; on any failure the result is nullptr, after a
// message box.
std::unique_ptr<HistoryStore> replaceDamagedHistory(Platform& p,
                                                    std::unique_ptr<HistoryStore> store,
                                                    const std::string& problem) {
    store->close();
    const std::string path = store->path();
    // An empty result means the rename failed, and the damaged file then stays where it is.
    const std::string aside = setAside(p, path, "damaged");
    if (aside.empty()) {
        boxHistory(p, "The history " + path + " is damaged (" + problem +
                          ") and could not be renamed, so it is left as it is. No sitting is "
                          "recorded or shown until it is moved away.");
        return nullptr;
    }
    // Its journal belongs to it, and must not be read into the new file.
    for (const char* companion : {"-wal", "-shm"})
        if (p.fileExists(path + companion))
            p.renameFile(path + companion, aside + companion);
    // The path is now free, so open starts a new, empty history there.
    const StoreError reopened = store->open();
    boxHistory(p, "The history " + path + " is damaged (" + problem + "). It was kept as " + aside +
                      (reopened.ok()
                           ? " and a new history was started."
                           : "; a new history could not be started: " + reopened.message + "."));
    return reopened.ok() ? std::move(store) : nullptr;
}

// Damaged and Newer are dealt with here, by replacing the file or showing a message box. Only an
// ordinary failure is left in failed for the caller to word, and nullptr is returned in every case
// except success and a successful replacement.
std::unique_ptr<HistoryStore> openHistory(Platform& p, std::string& failed) {
    auto store = std::make_unique<HistoryStore>(historyPath(p));
    const StoreError opened = store->open();
    switch (opened.kind) {
    case StoreError::Kind::None:
        return store;
    case StoreError::Kind::Damaged:
        return replaceDamagedHistory(p, std::move(store), opened.message);
    case StoreError::Kind::Newer:
        boxHistory(p,
                   "The history " + store->path() +
                       " was written by a newer version of this program (" + opened.message +
                       "). It is left unchanged: no sitting is recorded in it or shown from it by "
                       "this version.");
        return nullptr;
    case StoreError::Kind::Failed:
        break;
    }
    failed = opened.message;
    return nullptr;
}

// Gives a state without on-screen seconds the seconds of an earlier sitting with the same content,
// such as a saved test opened again. It returns early when the history file does not exist, so it
// never creates one, and a state that already has the seconds is left as it is.
void timeOnScreenFromHistory(TestState& s, Platform& p) {
    if (onScreenSeconds(s) || !p.fileExists(historyPath(p)))
        return;
    HistoryStore store(historyPath(p));
    Maybe<int> seconds;
    // Quietly: the recording that follows names any fault of the history.
    if (store.open().ok() &&
        store.onScreenSecondsOf(contentHashOf(s), s.testkind, s.testnumber, seconds).ok() && seconds)
        restoreClockReadings(s, seconds);
}

// The sitting is built before the history is opened, so its times and key are those of when. A
// damaged file met while recording is replaced once, and the sitting is then recorded into the new
// file.
void recordSitting(const TestState& s, Platform& p, SittingSource source, Level level,
                   std::chrono::system_clock::time_point when) {
    const Sitting sitting = sittingOf(s, source, level, when);
    std::string failed;
    std::unique_ptr<HistoryStore> store = openHistory(p, failed);
    if (store) {
        bool added = false;
        StoreError e = store->record(sitting, added);
        if (e.kind == StoreError::Kind::Damaged) {
            store = replaceDamagedHistory(p, std::move(store), e.message);
            e = store ? store->record(sitting, added) : StoreError{};
        }
        // A successful record leaves the message empty, so no box is shown. A replacement that
        // failed has already shown its own box and leaves e empty.
        failed = e.message;
    }
    if (!failed.empty())
        boxHistory(
            p, "This section could not be added to the history " + historyPath(p) + ": " + failed +
                   ".\r\n\r\nThe answer page works as before, and the sittings recorded earlier "
                   "are unchanged. The next section will be recorded again.");
}

// ---- The History window's texts ----------------------------------------------

std::vector<std::string> historyHeadings() {
    // These headings follow the order of the fields in historyRow.
    return {"Date", "Test", "Level", "Score", "Percentile", "Right answers", "Total time"};
}

namespace {
// "2026-12-13 07:24" of "2026-12-13 07:24:41 +0100".
std::string shortTime(const std::string& local) {
    // Takes the first 16 characters, which in timeText's local format are the date, hour and
    // minute; a shorter string is returned whole.
    return local.substr(0, 16);
}
} // namespace

// The fields follow the order of historyHeadings, and a saved test is marked in the Test column.
std::vector<std::string> historyRow(const SittingSummary& m) {
    return {shortTime(m.localTime),
            buildName(m.testkind, m.testnumber) +
                (m.source == SittingSource::SavedTest ? " (saved test)" : ""),
            levelName(m.level),
            std::to_string(m.sectionScore),
            std::to_string(m.percentile) + "%",
            std::to_string(m.right) + " of " + std::to_string(m.questions),
            minutesAndSeconds(m.totalSeconds)};
}

std::string deleteQuestion(const SittingSummary& m) {
    return "Delete the sitting of " + shortTime(m.localTime) + " (score " +
           std::to_string(m.sectionScore) + ", percentile " + std::to_string(m.percentile) +
           "%) from the history? It cannot be brought back.";
}

// Groups the sittings, taken oldest first, into buckets of per so that at most most points are
// drawn; per is n divided by most, rounded up, and at least 1. With 25 sittings and most 10, per
// is 3, which gives nine points, the last holding only sitting 25.
Trend trendOf(const std::vector<SittingSummary>& rows, int most) {
    Trend trend;
    const int n = static_cast<int>(rows.size());
    trend.per = std::max(1, (n + most - 1) / std::max(most, 1));
    for (int from = 0; from < n; from += trend.per) {
        const int to = std::min(n, from + trend.per);
        TrendPoint point;
        for (int i = from; i < to; ++i) { // rows are newest first
            const SittingSummary& m = rows[static_cast<std::size_t>(n - 1 - i)];
            point.score += m.sectionScore;
            point.percentile += m.percentile;
        }
        // The x position is the middle of the bucket's sitting numbers counted from 1: sittings 4
        // to 6 give 5.0.
        point.sitting = (from + 1 + to) / 2.0;
        // Dividing the sums by the bucket size gives the mean score and percentile.
        point.score /= to - from;
        point.percentile /= to - from;
        trend.points.push_back(point);
    }
    return trend;
}

std::string trendDescription(const std::vector<SittingSummary>& rows) {
    if (rows.empty())
        return "No sittings yet.";
    // rows are newest first, so the back is the first sitting and the front the latest; with one
    // sitting, both are the same row.
    const SittingSummary &first = rows.back(), &last = rows.front();
    int best = 0;
    for (const SittingSummary& m : rows)
        best = std::max(best, m.sectionScore);
    std::string text = std::to_string(rows.size()) + (rows.size() == 1 ? " sitting" : " sittings") +
                       ". First score " + std::to_string(first.sectionScore) + " (percentile " +
                       std::to_string(first.percentile) + "%), latest " +
                       std::to_string(last.sectionScore) + " (percentile " +
                       std::to_string(last.percentile) + "%), best " + std::to_string(best) + ".";
    return text;
}

// ---- Export -----------------------------------------------------------------------

std::string csvField(const std::string& text) {
    // A field holding a comma, a quote, CR or LF is quoted, with each inner quote doubled: say
    // "hi" becomes "say ""hi""". Any other field passes unchanged.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

namespace {
// Fields are joined by commas, and each row ends with CRLF.
std::string csvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i)
        row += (i ? "," : "") + csvField(fields[i]);
    return row + "\r\n";
}

// An absent value becomes an empty field.
template <class T> std::string csvNumber(const Maybe<T>& v) {
    return v ? plainText(*v) : std::string();
}

// Answer codes 1 to 5 become the letters A to E; 0, an absent code or an out-of-range code gives
// an empty field.
std::string letter(const Maybe<int>& code) {
    const int c = num(code);
    return c >= 1 && c <= 5 ? std::string(1, static_cast<char>('A' + c - 1)) : std::string();
}
} // namespace

// Writes one row per sitting, in the given order, with a block of six columns per question. The
// number of blocks is the largest question count among the sittings, clamped to kMaxPosition and
// at least 1, so every row has the same number of columns.
std::string historyCsv(const std::vector<Sitting>& sittings) {
    int questions = 1;
    for (const Sitting& s : sittings)
        questions = std::max(questions, std::clamp(s.values.numquestions, 0, kMaxPosition));
    std::vector<std::string> header = {"Date (local)",    "Date (UTC)",     "Test",
                                       "Program version", "Skill level",    "Source",
                                       "Score",           "Percentile",     "Right answers",
                                       "Questions",       "Total time (s)", "Final ability"};
    for (int p = 1; p <= questions; ++p)
        for (const char* field :
             {"item", "answer", "right answer", "time (s)", "pace ratio", "tier"})
            header.push_back("Q" + std::to_string(p) + " " + field);
    std::string csv = csvRow(header);
    for (const Sitting& s : sittings) {
        const SittingSummary& m = s.summary;
        std::vector<std::string> row = {m.localTime,
                                        m.utcTime,
                                        buildName(m.testkind, m.testnumber),
                                        m.version,
                                        levelName(m.level),
                                        sourceCode(m.source),
                                        plainText(m.sectionScore),
                                        plainText(m.percentile),
                                        plainText(m.right),
                                        plainText(m.questions),
                                        plainText(m.totalSeconds),
                                        plainText(m.ability)};
        const SavedTest& v = s.values;
        for (int p = 1; p <= questions; ++p) {
            // A time is written only when minutes or seconds are present, as total seconds: 2
            // minutes 5 seconds gives 125.
            const bool timed = v.qminutes[p] || v.qsecs[p];
            row.insert(row.end(),
                       {csvNumber(v.served[p]), letter(v.youranswer[p]), letter(s.rightAnswer[p]),
                        timed ? plainText(60 * num(v.qminutes[p]) + num(v.qsecs[p])) : "",
                        csvNumber(v.timeratio[p]), csvNumber(s.tier[p])});
        }
        csv += csvRow(row);
    }
    return csv;
}

} // namespace cat
