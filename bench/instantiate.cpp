// Instantiating and destroying a 30-object template (each object with a component that has
// numbers, a vector, a string and references inside the copy).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iostream>
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "BenchSupport.h"

namespace {

class BenchPart : public engine::Component {
public:
    TW_COMPONENT(BenchPart, mass, offset, label, link, peers)
    float mass = 1;
    engine::Vec2 offset;
    std::string label;
    engine::Ref<engine::GameObject> link;
    std::vector<engine::Ref<engine::GameObject>> peers;
};
TW_REGISTER_COMPONENT(BenchPart)

double g_usPerCopy = 0;

// The harness is declared before master, so it is destroyed after it and the template is released
// while the engine still exists. Loading happens ahead of the loop and is not timed.
void BM_Instantiate30(benchmark::State& state) {
    engine::test::Harness h(bench::Options());
    auto master = engine::Resources::Load<engine::GameObject>("Tests/Bench30");
    if (!master) {
        state.SkipWithError("Tests/Bench30 did not load");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(master.get(), engine::Vec3{1, 2, 0}, 30.0f);
        benchmark::DoNotOptimize(copy);
        engine::Destroy(copy);
        // Emptying the queue inside the loop counts the teardown in each iteration's time and
        // keeps destroyed copies from piling up, as no frame runs here to do it.
        engine::Lifecycle::ProcessDestroyQueue();
    }
}
BENCHMARK(BM_Instantiate30)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then keeps the time per iteration for main's last line. The figure is in
// microseconds only because the benchmark is registered with that unit, so the two must change
// together.
class Reporter : public bench::PlainReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        PlainReporter::ReportRuns(runs);
        for (auto& r : runs)
            if (r.benchmark_name() == "BM_Instantiate30" && r.iterations > 0)
                g_usPerCopy = r.GetAdjustedRealTime();  // already in microseconds
    }
};

}  // namespace

int main(int argc, char** argv) {
    Reporter reporter;
    bench::RunBenchmarks(argc, argv, &reporter);
    char line[64];
    // Prints 0.00 when no run was recorded, for example when a command-line filter leaves the
    // benchmark out.
    std::snprintf(line, sizeof line, "instantiate30 us_per_copy=%.2f", g_usPerCopy);
    std::cout << line << std::endl;
    return 0;
}
