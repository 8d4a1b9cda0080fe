// The cost of keeping the resume file: composing its text, and a whole write
// through the platform (temporary file, flush to the disk, rename), as the
// program does it every few seconds while a section runs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "engine/position_weights.h"
#include "pacing/section_setup.h"
#include "platform/qt_platform.h"
#include "saved/resume_file.h"

namespace cat {
namespace {

// A section at its last question: the largest file there is.
TestState lateSection() {
    TestState s;
    fillPositionWeights(s);
    setUpSection(s, Level::Medium);
    s.running = 1;
    s.curquest = 37;
    s.ability = 34.20000000000001;
    s.tieroffset = 74;
    for (int p = 1; p < 37; ++p) {
        s.served[p] = p + 37;
        s.youranswer[p] = p % 5 + 1;
        s.endtime[p] = 110 * p;
        s.qseconds[p] = 110;
        s.qminutes[p] = 1;
        s.qsecs[p] = 50;
        s.timeratio[p] = 0.7000000000000001;
    }
    s.elapsed = 4000.123;
    return s;
}

void composeResumeFile(benchmark::State& state) {
    const TestState s = lateSection();
    for (auto _ : state)
        benchmark::DoNotOptimize(formatResumeFile(resumeRecordOf(s, thisBuild(s))));
}
BENCHMARK(composeResumeFile);

void writeResumeFile(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    TestState s = lateSection();
    QtPlatform platform;
    ResumeKeeper keeper(s, platform);
    for (auto _ : state) {
        s.elapsed += 0.5; // a new file every time, as while the section runs
        if (!keeper.write())
            state.SkipWithError("the write failed");
    }
}
BENCHMARK(writeResumeFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace cat

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("cat-practice");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
