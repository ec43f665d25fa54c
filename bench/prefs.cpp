// What preference changes cost the frame loop: the game on its home screen, run at its own 90
// frames a second, blocks of 100 frames that each change a preference (the session counter,
// through the game's store) against blocks of 100 frames that change nothing, alternately.
// Only the frames are timed; the rest of each 1/90 s the loop spins, keeping its processor, so
// the writer thread's work beside it is not hidden in a sleep. The end of a changed frame only
// asks the writer, which writes and syncs beside the loop. For scale, blocks whose frames each wait until the file is on disk, as a write at the
// end of the frame would. Each ratio is the median over the rounds of one block against the
// unchanged block beside it, so a slow patch of the machine does not decide it. Prints, the
// last line being the headline:
//   prefs_frames blocking_ratio=X   frames that wait for the disk, against no change
//   prefs_frames ratio=X            frames with a change, against no change
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>
#include "game/core/prefs/PrefsStore.h"
#include "engine/io/Prefs.h"
#include "support/GameBoot.h"
#include "BenchSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 100;
constexpr auto kFrameTime = std::chrono::nanoseconds(1'000'000'000 / 90);

enum class Frames { Unchanged, Changed, ChangedAndWritten };

double g_ratio = 0, g_blockingRatio = 0;

// Milliseconds spent in the frames of one block.
double RunBlock(engine::test::Harness& h, Frames kind) {
    engine::Prefs::WaitForWriter();  // every block starts with the writer idle
    Clock::duration spent{};
    Clock::time_point next = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        const Clock::time_point start = Clock::now();
        if (kind != Frames::Unchanged) Tumblewick::PrefsStore::Add<int>(Tumblewick::PrefKey::SessionPlay, 1);
        h.RunFrames(1);
        if (kind == Frames::ChangedAndWritten) engine::Prefs::WaitForWriter();
        spent += Clock::now() - start;
        next += kFrameTime;
        while (Clock::now() < next) {
        }
    }
    return std::chrono::duration<double, std::milli>(spent).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_PrefsFrames(benchmark::State& state) {
    engine::test::Harness h(bench::Options());
    if (!h.booted() || !gameboot::BootToHome(h)) {
        state.SkipWithError("the home screen did not come up");
        return;
    }
    h.RunFrames(20);
    std::vector<double> ratios, blockingRatios;
    double unchangedMs = 0, changedMs = 0;
    for (auto _ : state) {
        // Changed and unchanged swap places every round.
        const bool changedFirst = ratios.size() % 2;
        const double a = RunBlock(h, changedFirst ? Frames::Changed : Frames::Unchanged);
        const double b = RunBlock(h, changedFirst ? Frames::Unchanged : Frames::Changed);
        const double changed = changedFirst ? a : b, unchanged = changedFirst ? b : a;
        ratios.push_back(changed / unchanged);
        unchangedMs += unchanged;
        changedMs += changed;
        if (ratios.size() % 4 == 1) blockingRatios.push_back(RunBlock(h, Frames::ChangedAndWritten) / unchanged);
    }
    g_ratio = Median(ratios);
    g_blockingRatio = Median(blockingRatios);
    const double rounds = static_cast<double>(ratios.size());
    state.counters["unchanged_ms_per_100"] = unchangedMs / rounds;
    state.counters["changed_ms_per_100"] = changedMs / rounds;
}
BENCHMARK(BM_PrefsFrames)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    bench::PlainReporter reporter;
    bench::RunBenchmarks(argc, argv, &reporter);
    std::cout << "prefs_frames blocking_ratio=" << bench::Fixed(g_blockingRatio, 3) << std::endl;
    std::cout << "prefs_frames ratio=" << bench::Fixed(g_ratio, 3) << std::endl;
    return 0;
}
