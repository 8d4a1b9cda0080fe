// The tick of the test screen, per call: the core steps alone, and the whole
// tick with its widgets on the offscreen platform. Three states: idle (nothing
// changed since the last tick), a second boundary (captions change), and a
// position change (a new item is shown).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <atomic>
#include <memory>

#include "app/application.h"
#include "engine/position_weights.h"
#include "pacing/section_setup.h"
#include "screens/form2.h"
#include "screens/test_screen_layout.h"

extern std::atomic<long> gAllocations;

namespace cat {
namespace {

class BenchPlatform : public QtPlatform {
public:
    float now = 1000;
    float clock() override { return now; }
    int messageBox(std::string_view, std::string_view, Icon, Buttons) override { return kOk; }
    int screenWidth() override { return 19200; }
};

enum class State { Idle, SecondBoundary, PositionChange };

// Moves the state between ticks so that each tick meets the wanted change.
void step(TestState& s, BenchPlatform& p, State state, long i) {
    switch (state) {
    case State::Idle: break;
    case State::SecondBoundary: p.now = 1000 + 4250 + static_cast<float>(i % 200); break;  // last minutes
    case State::PositionChange: s.curquest = 5 + static_cast<int>(i % 2); break;
    }
}

void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(gAllocations - before), benchmark::Counter::kAvgIterations);
}

void coreTick(benchmark::State& state) {
    const auto kind = static_cast<State>(state.range(0));
    TestState s;
    BenchPlatform p;
    fillPositionWeights(s);
    setUpSection(s, Level::Medium);
    s.screenwidth = 19200;
    s.running = 1;
    TestScreenModel m;
    BankFill fill;
    loadTestScreen(s, m);
    for (int i = 0; i < 3; ++i) sectionTick(s, p, m, fill, [] {});
    long i = 0;
    const long before = gAllocations;
    for (auto _ : state) {
        step(s, p, kind, ++i);
        benchmark::DoNotOptimize(sectionTick(s, p, m, fill, [] {}));
    }
    reportAllocations(state, before);
}

void screenTick(benchmark::State& state) {
    const auto kind = static_cast<State>(state.range(0));
    TestState s;
    BenchPlatform p;
    Application app(s, p, 0, 5);
    app.start();
    app.endSplash();
    app.startSection();
    Form2* form = app.form2();
    form->timer().stop();
    for (int i = 0; i < 3; ++i) form->tick();
    long i = 0;
    const long before = gAllocations;
    for (auto _ : state) {
        step(s, p, kind, ++i);
        form->tick();
    }
    reportAllocations(state, before);
}

BENCHMARK(coreTick)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"idle/second/position"});
BENCHMARK(screenTick)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"idle/second/position"});

}  // namespace
}  // namespace cat

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
