// Records sittings in the history as fast as it can, and removes the oldest
// once there are many. history_kill_test.sh kills it at random moments.
//   history_stress record <file>   records until killed
//   history_stress check <file>    exit status 0 when the file passes SQLite's
//                                  integrity check and every sitting in it is whole

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "saved/history.h"

namespace {

using cat::Sitting;

// Sitting n: its answered positions, times and scores all follow from n, so a
// check can tell a whole sitting from a torn one.
Sitting sittingNumber(long long n) {
    Sitting s;
    s.key = "stress " + std::to_string(n);
    s.contentHash = std::to_string(n);
    s.summary.localTime = "local " + std::to_string(n);
    s.summary.utcTime = "utc " + std::to_string(n);
    s.summary.version = "8.0";
    s.summary.testnumber = 5;
    // The moduli keep each field in its range: score 1 to 60, percentile 1 to 99, right 0 to 36,
    // under 4500 seconds, ability 30.0 to 56.9.
    s.summary.sectionScore = static_cast<int>(n % 60) + 1;
    s.summary.percentile = static_cast<int>(n % 99) + 1;
    s.summary.right = static_cast<int>(n % 37);
    s.summary.questions = 37;
    s.summary.totalSeconds = static_cast<int>(n % 4500);
    s.summary.ability = 30 + static_cast<double>(n % 270) / 10;
    s.values.ability = s.summary.ability;
    s.values.numquestions = 37;
    // answered runs from 1 to 37; for n = 36 all 37 positions are filled and curquest is 38.
    // Positions past answered keep their defaults.
    const int answered = 1 + static_cast<int>(n % 37);
    s.values.curquest = answered + 1;
    for (int p = 1; p <= answered; ++p) {
        // The served value is p plus 0, 37 or 74, chosen per position from n + p.
        s.values.served[p] = p + 37 * static_cast<int>((n + p) % 3);
        s.values.youranswer[p] = static_cast<int>((n + p) % 5) + 1;
        s.values.qminutes[p] = static_cast<int>((n * p) % 4);
        s.values.qsecs[p] = static_cast<int>((n + 7 * p) % 60);
        s.values.timeratio[p] = static_cast<double>((n + p) % 23) * 0.1;
        s.rightAnswer[p] = static_cast<int>((n * 3 + p) % 5) + 1;
        s.tier[p] = static_cast<int>((n + p) % 3);
    }
    return s;
}

// Sittings are compared with their ids cleared, since the store assigns them. Every position from
// 0 to kMaxPosition is checked, so stray data in an unanswered position also fails the check.
bool same(const Sitting& a, const Sitting& b) {
    cat::SittingSummary sa = a.summary, sb = b.summary;
    sa.id = sb.id = 0;
    if (!(sa == sb) || a.key != b.key || a.contentHash != b.contentHash)
        return false;
    const auto& va = a.values;
    const auto& vb = b.values;
    if (va.ability != vb.ability || va.numquestions != vb.numquestions ||
        va.curquest != vb.curquest)
        return false;
    for (int p = 0; p <= cat::kMaxPosition; ++p)
        if (va.served[p] != vb.served[p] || va.youranswer[p] != vb.youranswer[p] ||
            va.qminutes[p] != vb.qminutes[p] || va.qsecs[p] != vb.qsecs[p] ||
            va.timeratio[p] != vb.timeratio[p] || a.rightAnswer[p] != b.rightAnswer[p] ||
            a.tier[p] != b.tier[p])
            return false;
    return true;
}

int record(const std::string& path) {
    cat::HistoryStore store(path);
    if (const cat::StoreError e = store.open(); !e.ok()) {
        std::fprintf(stderr, "open: %s\n", e.message.c_str());
        return 1;
    }
    std::vector<cat::SittingSummary> rows;
    if (!store.summaries(0, 5, rows).ok())
        return 1;
    long long next = 0;
    for (const auto& row : rows)
        next = std::max(next, std::stoll(row.localTime.substr(6)) + 1);
    // Printed and flushed before the first record, so a reader of the pipe sees it at once.
    std::puts("ready");
    std::fflush(stdout);
    for (;; ++next) {
        bool added = false;
        // A store error and a sitting that was not added both end the run with status 1.
        if (const cat::StoreError e = store.record(sittingNumber(next), added); !e.ok() || !added) {
            std::fprintf(stderr, "record %lld: %s\n", next, e.message.c_str());
            return 1;
        }
        // Keep the file small: the oldest sitting goes once there are 100.
        if (next >= 100 &&
            !store.remove(store.summaries(0, 5, rows).ok() ? rows.back().id : 0).ok())
            return 1;
    }
}

int check(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    const bool intact =
        sqlite3_step(st) == SQLITE_ROW &&
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!intact) {
        std::fprintf(stderr, "integrity check failed\n");
        return 1;
    }
    cat::HistoryStore store(path);
    std::vector<cat::SittingSummary> rows;
    if (!store.open().ok() || !store.summaries(0, 5, rows).ok())
        return 1;
    // Each listed sitting is rebuilt from the number in its local time and compared field by field
    // with what the store loads.
    for (const auto& row : rows) {
        Sitting s;
        const long long n = std::stoll(row.localTime.substr(6));
        if (!store.load(row.id, s).ok() || !same(s, sittingNumber(n))) {
            std::fprintf(stderr, "sitting %lld is not whole\n", n);
            return 1;
        }
    }
    // Prints the number of sittings found whole.
    std::printf("%zu\n", rows.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Wrong usage and an unknown mode exit with 2, apart from the 1 returned for a bad file.
    if (argc != 3) {
        std::fprintf(stderr, "usage: history_stress record|check <file>\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "record")
        return record(argv[2]);
    if (mode == "check")
        return check(argv[2]);
    return 2;
}
