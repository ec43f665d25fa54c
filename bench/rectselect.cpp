// The multi-select rectangle's cost: 500 small wooden boxes resting on map 1, and a rectangle
// drawn from a long press and dragged across all of them for 2 simulated seconds (100 frames),
// collecting and highlighting what it touches, against the same 100 frames with no rectangle,
// alternating in the same run (same world, same pile). The rectangle goes through the live
// world's own touch handlers, as the touch loop would drive them. The last line is the time
// ratio (processor time of the thread, quickest pass of each kind) of the frames with the
// rectangle to those without:
//   rectselect500 ratio=X
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/SceneMgr.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ui/controls/RectMultilSelectController.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "BenchSupport.h"
#include "support/GameBoot.h"

using namespace Tumblewick;

namespace {

constexpr int kObjects = 500;
constexpr int kColumns = 25;
constexpr int kFrames = 100;  // 2 s at 0.02 s a frame
constexpr int kIterations = 12;

// The thread's own processor time: the helpers and builds sharing the machine slow the wall
// clock unevenly, but hardly this.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double withRect = 0, without = 0;
// The quickest pass of each kind: the one the machine's other work disturbed least.
double bestWith = 1e9, bestWithout = 1e9;
long long collected = 0;

struct Scene {
    engine::test::Harness h{bench::Options("null")};
    GameplayMgr* world = nullptr;
    engine::Vec2 from{-4.8f, 4}, to{4.8f, -2.5f};

    Scene() {
        if (!gameboot::BootToHome(h)) {
            std::fprintf(stderr, "the game did not boot\n");
            std::exit(1);
        }
        GameMgr::instance->generalVariables->mapSelected = 0;
        GameMgr::instance->sceneMgr->EnterGameplay();
        h.RunFrames(3);
        world = GameMgr::instance->gameplayMgr.Get();
        if (!world || !world->RectController()) {
            std::fprintf(stderr, "no live world or no multi-select rectangle\n");
            std::exit(1);
        }
        // The touch handlers are driven by hand here, not by the fingers.
        world->touchInputStep = [](GameplayMgr&, TouchState&) {};
        engine::GameObject* prefab = GameMgr::instance->prefabMgr->GetPrefab(EnumKey(ObjectId::Wood));
        for (int i = 0; i < kObjects; ++i) {
            const engine::Vec3 at{-4.2f + 0.35f * static_cast<float>(i % kColumns),
                                  -1.0f + 0.35f * static_cast<float>(i / kColumns), 0};
            engine::GameObject* copy = engine::Instantiate(prefab, at, 0);
            if (IObjectItem* item = copy->GetComponent<IObjectItem>()) item->EndDrag();
            if (auto* actions = copy->GetComponent<IObjectActions>()) actions->Resize(0.3f);
            world->AddObjectToList(copy, EnumKey(ObjectId::Wood));
        }
        h.RunFrames(200);  // the pile settles
    }

    engine::Vec2 ScreenOf(engine::Vec2 p) const { return world->mainCam->WorldToScreen(engine::Vec3{p, 0}).xy(); }

    // 100 frames; with the rectangle, a long press at `from` turns into a rectangle that the
    // finger drags to `to` over the frames, and lifts at the end.
    double Frames(bool rect) {
        TouchState s;
        if (rect) {
            world->ClearMultiSelection();
            s.startTouchDown = from;
            s.worldTouchPos = from;
            s.timeTouchDown = static_cast<float>(engine::Time::unscaledTime()) - 1;  // held past the long press
            world->resultPointerDown = PointerDownResult::Move;
        }
        const double t0 = CpuSeconds();
        for (int f = 1; f <= kFrames; ++f) {
            if (rect) {
                const float t = static_cast<float>(f) / kFrames;
                world->OnTouchMoveAt(s, ScreenOf(from + (to - from) * t));
            }
            h.RunFrames(1);
        }
        if (rect) {
            collected += static_cast<long long>(world->multilObjectSelected.size());
            world->OnTouchUpAt(s, ScreenOf(to));
        }
        const double seconds = CpuSeconds() - t0;
        if (rect) {
            world->ClearMultiSelection();
            h.RunFrames(1);
        }
        return seconds;
    }
};

Scene* scene = nullptr;

void BM_RectSelect500(benchmark::State& state) {
    bool rectFirst = true;
    for (auto _ : state) {
        // The two phases take turns at going first, so a drift of the machine's speed falls
        // on both alike.
        double a = 0, b = 0;
        if (rectFirst) {
            a = scene->Frames(true);
            b = scene->Frames(false);
        } else {
            b = scene->Frames(false);
            a = scene->Frames(true);
        }
        rectFirst = !rectFirst;
        withRect += a;
        without += b;
        bestWith = std::min(bestWith, a);
        bestWithout = std::min(bestWithout, b);
        state.SetIterationTime(a);
    }
}

}  // namespace

BENCHMARK(BM_RectSelect500)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Scene s;
    scene = &s;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene = nullptr;
    if (!(without > 0)) return 1;
    std::printf("rectselect500 selected_per_drag=%lld with_ms_per_frame=%s without_ms_per_frame=%s\n",
                collected / kIterations, bench::Fixed(withRect * 1000 / (kIterations * kFrames), 2).c_str(),
                bench::Fixed(without * 1000 / (kIterations * kFrames), 2).c_str());
    std::printf("rectselect500 mean_ratio=%s\n", bench::Fixed(withRect / without, 2).c_str());
    std::printf("rectselect500 ratio=%s\n", bench::Fixed(bestWith / bestWithout, 2).c_str());
    return 0;
}
