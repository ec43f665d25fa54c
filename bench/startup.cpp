// From a booted engine to the home screen, without the start-up's deliberate waits (the loading
// scene's fake loading time and the app-open wait): opening the loading scene and running its
// first frame, opening the main scene (the root builds its managers and starts up), then, in
// place of the wait, the start-up's completion (entering the home screen, which builds it) and
// the first frame that lays out and draws it. Each iteration runs on a fresh engine with an
// empty preference store.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <iostream>
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/LoadingMgr.h"
#include "engine/io/Prefs.h"
#include "engine/resources/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "BenchSupport.h"

namespace {

double g_msToHome = 0;

bool HomeIsUp() { return Tumblewick::GameMgr::instance && Tumblewick::GameMgr::instance->isStartupComplete(); }

void BM_StartupToHome(benchmark::State& state) {
    engine::test::HarnessOptions options;
    options.renderer = "software";
    engine::test::Harness h(options);
    double totalMs = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.Restart();
        engine::Prefs::DeleteAll();
        Tumblewick::LoadingMgr::targetSceneName.clear();
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        bool ok = engine::SceneLoader::LoadSceneNow(Tumblewick::LoadingMgr::kLoadingSceneName);
        h.RunFrames(1);  // the loading scene's first frame
        ok = ok && engine::SceneLoader::LoadSceneNow(Tumblewick::LoadingMgr::kMainSceneName);
        Tumblewick::GameMgr* game = Tumblewick::GameMgr::instance;
        ok = ok && game && !HomeIsUp();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        // The wait is left out: its routine stops, and its last steps run here.
        state.PauseTiming();
        if (ok) game->GameStopAllCoroutine();
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        if (ok) {
            game->SetReportLoadAsyncDone(0);
            if (game->popupMgr->ObjectLoading) game->popupMgr->ObjectLoading->SetActive(false);
            h.RunFrames(1);  // lays out and draws the home screen
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!ok || !HomeIsUp()) {
            state.SkipWithError("the home screen did not come up");
            return;
        }
        totalMs += ms;
        ++runs;
    }
    if (runs > 0) g_msToHome = totalMs / static_cast<double>(runs);
}
BENCHMARK(BM_StartupToHome)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    bench::PlainReporter reporter;
    bench::RunBenchmarks(argc, argv, &reporter);
    char line[64];
    std::snprintf(line, sizeof line, "startup_to_home ms=%.1f", g_msToHome);
    std::cout << line << std::endl;
    return 0;
}
