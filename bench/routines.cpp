// Cost of the routine pass with 10,000 suspended routines: every one resumed each frame
// (a NextFrame loop), and, for comparison, all of them waiting on a long timed wait.
#include <benchmark/benchmark.h>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "BenchSupport.h"

using namespace engine;

namespace {

// Times one pass of the routine scheduler over 10,000 suspended routines, once with all of them
// resuming and once with all of them waiting. Both benchmarks go through Run, which steps the
// clock and the scheduler directly instead of running whole frames, and leaves the mean
// microseconds per pass in a global for main to print.
double g_resumedUs = 0, g_waitingUs = 0;

struct Ticker : Component {
    long ticks = 0;
    Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Sleeps() {
        // At 1/90 s a pass this wait would take about 90 billion passes to end.
        for (;;) co_await Seconds(1e9f);
    }
};

void Run(benchmark::State& state, bool resumeEveryFrame, double& out) {
    test::Harness harness(bench::Options());
    long total = 0;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 100; ++i) {
        auto* t = CreateObject("Ticker")->AddComponent<Ticker>();
        tickers.push_back(t);
        // 100 tickers with 100 routines each make the 10,000; in the resumed case a ticker's count
        // grows by 100 a pass.
        for (int k = 0; k < 100; ++k) t->StartCoroutine(resumeEveryFrame ? t->EveryFrame() : t->Sleeps());
    }
    long frames = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Time::AdvanceFrame(1.0f / 90.0f);
        Routines::ResumeFrame();
        ++frames;
    }
    auto t1 = std::chrono::steady_clock::now();
    for (auto* t : tickers) total += t->ticks;
    // Keeps the summed ticks observable, so the compiler cannot discard the sum as unused.
    benchmark::DoNotOptimize(total);
    out = std::chrono::duration<double, std::micro>(t1 - t0).count() / static_cast<double>(frames ? frames : 1);
    state.counters["routines"] = static_cast<double>(Routines::Count());
}

void BM_Routines10000Resumed(benchmark::State& state) { Run(state, true, g_resumedUs); }
void BM_Routines10000Waiting(benchmark::State& state) { Run(state, false, g_waitingUs); }
BENCHMARK(BM_Routines10000Waiting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Routines10000Resumed)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::RunBenchmarks(argc, argv);
    std::printf("routines10000 waiting us_per_frame=%s\n", bench::Fixed(g_waitingUs, 3).c_str());
    std::printf("routines10000 us_per_frame=%s\n", bench::Fixed(g_resumedUs, 3).c_str());
    return 0;
}
