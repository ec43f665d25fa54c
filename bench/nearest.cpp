// Target searches of the live world: 100 searchers per frame (turrets, guns on auto aim,
// creatures) each asking GameplayMgr::FindNearestLiveObject for the nearest living thing of
// another side among 200, against a flat array of raw pointers walked by the same rules, in
// the same run. Heap allocations made during the searches are counted with a replaced global
// operator new. The last line is the registry/flat time ratio:
//   nearest200 ratio=X
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>
#include "game/core/data/TeamType.h"
#include "game/ragdolls/ILiveObject.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "BenchSupport.h"
#include "support/GameBoot.h"

// ------------------------------------------------------------------ allocation counting

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// GCC sees malloc and free through the replaced operators and takes them for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace Tumblewick;

namespace {

constexpr int kLiving = 200;
constexpr int kSearchers = 100;
constexpr float kRange = 8;

// A living thing with a side and a death flag.
class BenchCreature : public engine::Component, public ILiveObject {
public:
    TeamType team = TeamType::None;
    bool dead = false;
    bool IsDied() override { return dead; }
    TeamType GetTeamType() override { return team; }
    void EndDrag() override {}
    void SetInitLayer(int) override {}
    engine::Vec3 GetRandomPosBody() override { return transform()->position(); }
    void LostControll(float) override {}
    void Dead() override { dead = true; }
};

// The same living things as plain pointers, walked by the same rules: within range (the range
// shrinking to each accepted distance, so the later of two equal ones wins), not the excluded
// one, not dead, not of the side avoided.
struct FlatEntry {
    engine::GameObject* object;
    engine::Transform* transform;
    ILiveObject* live;
};

engine::Transform* FlatNearest(const std::vector<FlatEntry>& flat, engine::Transform* from, float range,
                               engine::GameObject* exclude, TeamType avoid, bool skipDead) {
    const engine::Vec2 origin = from->position().xy();
    float best = range;
    engine::Transform* result = nullptr;
    for (const FlatEntry& e : flat) {
        if (e.object == exclude) continue;
        const float d = engine::Vec2::Distance(origin, e.transform->position().xy());
        if (d > best) continue;
        if (skipDead && e.live->IsDied()) continue;
        if (avoid != TeamType::None && e.live->GetTeamType() == avoid) continue;
        result = e.transform;
        best = d;
    }
    return result;
}

struct Scene {
    GameplayMgr* world = nullptr;
    std::vector<FlatEntry> flat;
    std::vector<engine::Transform*> searchers;
    std::vector<TeamType> sides;
};

Scene* g_scene = nullptr;
double g_registryNs = 0, g_flatNs = 0;
long g_queries = 0, g_allocationsSeen = 0, g_mismatches = 0;

void Build(Scene& scene) {
    scene.world = Tumblewick::GameMgr::instance->gameplayMgr.Get();
    auto& random = engine::Random::Engine();
    std::uniform_real_distribution<float> coord(-20, 20);
    for (int i = 0; i < kLiving; ++i) {
        engine::GameObject* g = engine::CreateObject("Living" + std::to_string(i));
        g->transform()->SetPosition(engine::Vec3{coord(random), coord(random), 0});
        auto* c = g->AddComponent<BenchCreature>();
        c->team = static_cast<TeamType>(i % 4);
        c->dead = i % 7 == 0;
        scene.world->livingObjects.push_back(g);
        scene.flat.push_back({g, g->transform(), c});
    }
    for (int i = 0; i < kSearchers; ++i) {
        engine::GameObject* g = engine::CreateObject("Searcher" + std::to_string(i));
        g->transform()->SetPosition(engine::Vec3{coord(random), coord(random), 0});
        scene.searchers.push_back(g->transform());
        scene.sides.push_back(static_cast<TeamType>(i % 4));
    }
}

// One frame: every searcher asks once.
template <typename Query>
double Frame(const Scene& scene, Query query) {
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < scene.searchers.size(); ++i) benchmark::DoNotOptimize(query(i));
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

void BM_Nearest200(benchmark::State& state) {
    const Scene& s = *g_scene;
    auto registry = [&](size_t i) {
        return s.world->FindNearestLiveObject(s.searchers[i], kRange, nullptr, s.sides[i], true);
    };
    auto flat = [&](size_t i) { return FlatNearest(s.flat, s.searchers[i], kRange, nullptr, s.sides[i], true); };
    // Both answer alike.
    for (size_t i = 0; i < s.searchers.size(); ++i) g_mismatches += registry(i) != flat(i);
    double registryNs = 0, flatNs = 0;
    long frames = 0;
    for (auto _ : state) {
        // Alternating frames, so both see the same machine state.
        g_counting = true;
        registryNs += Frame(s, registry);
        g_counting = false;
        flatNs += Frame(s, flat);
        ++frames;
    }
    g_allocationsSeen = g_allocations.load();
    g_queries += frames * static_cast<long>(s.searchers.size());
    g_registryNs = registryNs / static_cast<double>(frames ? frames : 1);
    g_flatNs = flatNs / static_cast<double>(frames ? frames : 1);
    state.counters["registry_us_per_frame"] = g_registryNs / 1000;
    state.counters["flat_us_per_frame"] = g_flatNs / 1000;
}
BENCHMARK(BM_Nearest200)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    {
        engine::test::Harness harness(bench::Options());
        if (!gameboot::BootToHome(harness)) {
            std::fprintf(stderr, "nearest: the game did not reach the home screen\n");
            return 1;
        }
        Scene scene;
        Build(scene);
        g_scene = &scene;
        bench::PlainReporter reporter;
        bench::RunBenchmarks(argc, argv, &reporter);
        g_scene = nullptr;
        if (g_mismatches) {
            std::fprintf(stderr, "nearest: %ld searches answered differently from the flat walk\n", g_mismatches);
            code = 1;
        }
        if (g_allocationsSeen) {
            std::fprintf(stderr, "nearest: %ld heap allocations during %ld searches\n", g_allocationsSeen, g_queries);
            code = 1;
        }
        std::printf("nearest200 registry us_per_frame=%s flat us_per_frame=%s allocations=%ld\n",
                    bench::Fixed(g_registryNs / 1000, 3).c_str(), bench::Fixed(g_flatNs / 1000, 3).c_str(),
                    g_allocationsSeen);
    }
    std::printf("nearest200 ratio=%s\n", bench::Fixed(g_flatNs > 0 ? g_registryNs / g_flatNs : 0, 2).c_str());
    return code;
}
