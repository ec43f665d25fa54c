// The gameplay screen's cost in play: a map with 100 placed objects, drawn by the software
// renderer, for frames with the gameplay screen shown and the mouse pointer moving to and fro
// over the item list, against the same frames with the screen hidden, alternating in the
// same run (same world, same settling pile). The objects are wooden boxes and the other
// shipped materials in turn (humans join once their templates ship). The last line is the
// time ratio of the shown frames to the hidden ones:
//   gameplay_ui100 ratio=X
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/SceneMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "BenchSupport.h"
#include "support/GameBoot.h"

using namespace Tumblewick;

namespace {

constexpr int kObjects = 100;
const char* kRenderer = "null";
constexpr int kFrames = 40;  // per phase and iteration

const ObjectId kKinds[] = {ObjectId::Wood, ObjectId::BrickCube, ObjectId::Steel, ObjectId::IronBlock, ObjectId::Glass};

using Clock = std::chrono::steady_clock;

double shown = 0, hidden = 0;

struct Scene {
    engine::test::Harness h{bench::Options(kRenderer)};
    UIGameplay* screen = nullptr;
    engine::Vec2 listLow, listHigh;

    Scene() {
        if (!gameboot::BootToHome(h)) {
            std::fprintf(stderr, "the game did not boot\n");
            std::exit(1);
        }
        GameMgr::instance->generalVariables->mapSelected = 0;
        GameMgr::instance->sceneMgr->EnterGameplay();
        h.RunFrames(3);
        screen = GameMgr::instance->uiMgr->uiGameplay.Get();
        if (!screen) {
            std::fprintf(stderr, "no gameplay screen\n");
            std::exit(1);
        }
        GameplayMgr& world = *GameMgr::instance->gameplayMgr;
        for (int i = 0; i < kObjects; ++i) {
            const ObjectId id = kKinds[i % 5];
            engine::GameObject* prefab = GameMgr::instance->prefabMgr->GetPrefab(EnumKey(id));
            const engine::Vec3 at{-4.0f + 0.8f * static_cast<float>(i % 11), -1.0f + 0.7f * static_cast<float>(i / 11), 0};
            engine::GameObject* copy = engine::Instantiate(prefab, at, 0);
            if (IObjectItem* item = copy->GetComponent<IObjectItem>()) item->EndDrag();
            world.AddObjectToList(copy, EnumKey(id));
        }
        ShowMaterials();
        h.RunFrames(100);  // the pile settles
    }

    void ShowMaterials() {
        screen->SelectCategoryTab(CategoryId::Material, true);
        h.RunFrames(2);
        const engine::Rect r = engine::RectOf(screen->dictMenuGroupItems[CategoryId::Material].group.Get())->WorldRect();
        listLow = {r.x + r.width * 0.3f, r.y + r.height * 0.2f};
        listHigh = {r.x + r.width * 0.7f, r.y + r.height * 0.8f};
    }

    double Frames(bool pointer) {
        const auto t0 = Clock::now();
        for (int f = 0; f < kFrames; ++f) {
            if (pointer) {
                const float t = static_cast<float>(f % 20) / 19.0f;
                engine::Input::InjectMouseMove(engine::Vec2::LerpUnclamped(listLow, listHigh, f % 40 < 20 ? t : 1 - t));
            }
            h.RunFrames(1);
        }
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

Scene* scene = nullptr;

void BM_GameplayUi100(benchmark::State& state) {
    for (auto _ : state) {
        scene->screen->gameObject()->SetActive(true);
        scene->ShowMaterials();
        const double a = scene->Frames(true);
        scene->screen->gameObject()->SetActive(false);
        const double b = scene->Frames(true);
        shown += a;
        hidden += b;
        state.SetIterationTime(a);
    }
}

}  // namespace

BENCHMARK(BM_GameplayUi100)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Scene s;
    scene = &s;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene = nullptr;
    if (!(hidden > 0)) return 1;
    std::printf("gameplay_ui100 shown_ms_per_frame=%s hidden_ms_per_frame=%s\n",
                bench::Fixed(shown * 1000 / (6 * kFrames), 2).c_str(), bench::Fixed(hidden * 1000 / (6 * kFrames), 2).c_str());
    std::printf("gameplay_ui100 ratio=%s\n", bench::Fixed(shown / hidden, 2).c_str());
    return 0;
}
