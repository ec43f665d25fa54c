// Cost of one frame update of 900 running tweens (the game's capacity setting): a third
// world moves, a third scales and rotations, a third getter/setter floats, all endless.
#include <benchmark/benchmark.h>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "BenchSupport.h"

using namespace engine;

namespace {

// Mean time of one module update in microseconds, handed from the benchmark to main. The library
// may call the benchmark several times with growing iteration counts, so the last call's value is
// the one printed.
double g_usPerFrame = 0;

// Finds the tween module by name, or boots and adds one. The raw pointer is taken before the move,
// because the engine owns the module afterwards.
EngineModule* TweenModuleIn(Engine& e) {
    for (auto& m : e.modules())
        if (std::string(m->Name()) == "Tweens") return m.get();
    auto module = CreateTweenModule();
    module->Boot(e.config());
    EngineModule* raw = module.get();
    e.AddModule(std::move(module));
    return raw;
}

void BM_Tweens900(benchmark::State& state) {
    test::Harness harness(bench::Options());
    EngineModule* module = TweenModuleIn(harness.engine());
    // Sized once and not resized later: the tweens below hold pointers to its elements.
    std::vector<float> values(300, 0);
    for (int i = 0; i < 300; ++i) {
        Transform* a = CreateObject("Mover")->transform();
        // Durations run from 1.00 s (i = 0) to 3.99 s (i = 299), so the moves do not all loop on
        // the same frame.
        Tweens::Move(a, Vec2{static_cast<float>(i), 5}, 1.0f + i * 0.01f).SetLoops(-1);
        Transform* b = CreateObject("Spinner")->transform();
        if (i % 2) Tweens::ScaleLocal(b, Vec3{2, 2, 1}, 0.7f).SetLoops(-1).SetEase(Ease::InOutSine);
        else Tweens::RotateLocalZ(b, 180, 0.9f).SetLoops(-1).SetEase(Ease::Linear);
        float* v = &values[static_cast<size_t>(i)];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 10, 0.5f).SetLoops(-1);
    }
    harness.RunFrames(1);  // clocks hold a real frame delta from here on
    long frames = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Updates this module alone, so rendering and other per-frame work stay out of the
        // measurement.
        module->Update();
        ++frames;
    }
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(values.data());
    g_usPerFrame = std::chrono::duration<double, std::micro>(t1 - t0).count() / static_cast<double>(frames ? frames : 1);
    state.counters["tweens"] = static_cast<double>(Tweens::Count());
}
BENCHMARK(BM_Tweens900)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::RunBenchmarks(argc, argv);
    std::printf("tweens900 us_per_frame=%s\n", bench::Fixed(g_usPerFrame, 3).c_str());
    return 0;
}
