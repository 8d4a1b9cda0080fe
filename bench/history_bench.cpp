// Loading a large history: 10,000 sittings read from the database, and the
// History window built with them (table, trend chart) and shown, as the
// introduction screen's "History" button does it. The database is on the
// disk, read through the page cache as a second opening of the window reads it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/qt_platform.h"
#include "saved/frm_history.h"
#include "saved/history.h"

namespace cat {
namespace {

constexpr int kSittings = 10'000;

// A finished section; sitting n differs in its answers and its score.
Sitting sittingNumber(int n) {
    Sitting s;
    s.key = "bench " + std::to_string(n);
    s.contentHash = std::to_string(n);
    SittingSummary& m = s.summary;
    m.localTime = "2026-01-01 10:00:00 +0100";
    m.utcTime = "2026-01-01T09:00:00Z";
    m.testnumber = 5;
    m.version = "8.0";
    m.sectionScore = 1 + n % 60;
    m.percentile = 1 + n % 99;
    m.right = n % 38;
    m.questions = 37;
    m.totalSeconds = 4000 + n % 400;
    m.ability = 30 + n % 20;
    s.values.numquestions = 37;
    s.values.curquest = 38;
    s.values.ability = m.ability;
    for (int p = 1; p <= 37; ++p) {
        s.values.served[p] = p + 37 * (1 + (n + p) % 2);
        s.values.youranswer[p] = 1 + (n + p) % 5;
        s.values.qminutes[p] = 1;
        s.values.qsecs[p] = (n + p) % 60;
        s.values.timeratio[p] = 0.1 * ((n + p) % 25);
        s.rightAnswer[p] = 1 + p % 5;
        s.tier[p] = 1 + (n + p) % 2;
    }
    return s;
}

// The history with 10,000 sittings in the data folder under `home`. Written on
// a memory file system first, where the flush of every sitting costs nothing.
bool fillHistory(const QString& home) {
    QTemporaryDir scratch(QDir("/dev/shm").exists() ? QString("/dev/shm/history-bench-XXXXXX")
                                                    : QDir::tempPath() + "/history-bench-XXXXXX");
    const std::string built = scratch.path().toStdString() + "/" + kHistoryFileName;
    {
        HistoryStore store(built);
        if (!store.open().ok())
            return false;
        for (int n = 0; n < kSittings; ++n) {
            bool added = false;
            if (!store.record(sittingNumber(n), added).ok())
                return false;
        }
    }
    QDir().mkpath(home + "/cat-practice");
    return QFile::copy(QString::fromStdString(built), home + "/cat-practice/" + kHistoryFileName);
}

class HistoryBench : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State& state) override {
        if (!home_) {
            home_ = std::make_unique<QTemporaryDir>();
            qputenv("XDG_DATA_HOME", home_->path().toLocal8Bit());
            if (!fillHistory(home_->path()))
                state.SkipWithError("the history could not be filled");
        }
    }
    static std::unique_ptr<QTemporaryDir> home_;
};
std::unique_ptr<QTemporaryDir> HistoryBench::home_;

BENCHMARK_DEFINE_F(HistoryBench, readSittings)(benchmark::State& state) {
    QtPlatform platform;
    for (auto _ : state) {
        HistoryStore store(historyPath(platform));
        std::vector<SittingSummary> rows;
        if (!store.open().ok() || !store.summaries(0, 5, rows).ok() || rows.size() != kSittings)
            state.SkipWithError("the sittings could not be read");
    }
}
BENCHMARK_REGISTER_F(HistoryBench, readSittings)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(HistoryBench, showHistoryWindow)(benchmark::State& state) {
    QtPlatform platform;
    TestState s;
    for (auto _ : state) {
        FrmHistory window(s, platform);
        window.show();
        QApplication::processEvents(); // laid out and painted
        if (window.rows().size() != kSittings)
            state.SkipWithError("the window lists too few sittings");
    }
}
BENCHMARK_REGISTER_F(HistoryBench, showHistoryWindow)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cat

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("cat-practice");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    cat::HistoryBench::home_.reset();
    return 0;
}
