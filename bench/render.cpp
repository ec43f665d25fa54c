// Frames per second of the software renderer on a busy scene: 2,000 vector-prop sprites
// (rotated, mirrored, sorted over several layers) and 50 particle systems, full frames at
// 1080 x 589 including simulation, sorting and rasterising.
#include <benchmark/benchmark.h>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Render.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "BenchSupport.h"

using namespace engine;

namespace {

// Fills a world with sprites and particle systems, runs whole frames through the software renderer
// and turns the elapsed wall time into a frame rate. The benchmark library may call the benchmark
// function several times while it settles on an iteration count; each call builds its own harness
// and scene and overwrites the global rate, so main prints the result of the last call.
double g_fps = 0;

void BuildScene() {
    GameObject* camObj = CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition(Vec3{0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(2.5f);
    const char* props[] = {"Sprites/Props/WoodBox", "Sprites/Props/MetalBarrel", "Sprites/Props/BrickWall",
                           "Sprites/Scenery/GrassTuft"};
    const char* layers[] = {"Default", "Objects", "Characters", "Weapons"};
    for (int i = 0; i < 2000; ++i) {
        GameObject* g = CreateObject("Prop");
        g->transform()->SetPosition(Vec2{Random::Range(-4.5f, 4.5f), Random::Range(-2.4f, 2.4f)});
        g->transform()->SetRotation(Random::Range(0.0f, 360.0f));
        float s = Random::Range(0.4f, 1.0f);
        // A negative x scale mirrors the prop: indices 0, 3, 6 and so on, 667 of the 2,000.
        g->transform()->SetLocalScale(Vec2{i % 3 == 0 ? -s : s, s});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->SetSprite(LoadSprite(props[i % 4]));
        // Sprite and layer share the index i % 4, so each sprite stays on one layer: prop 5 is a
        // MetalBarrel on Objects.
        sr->SetSortingLayerName(layers[i % 4]);
        sr->SetSortingOrder(Random::Range(-5, 5));
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* g = CreateObject("Effect");
        g->transform()->SetPosition(Vec2{Random::Range(-4.0f, 4.0f), Random::Range(-2.0f, 2.0f)});
        g->transform()->SetRotation(Random::Range(0.0f, 360.0f));
        auto* ps = g->AddComponent<ParticleSystem>();
        // At 40 a second and 1.5 s of life, a full system holds about 60 particles, so the 50
        // together hold about 3,000.
        ps->rateOverTime = 40;
        ps->startLifetime = 1.5f;
        ps->startSpeed = {0.5f, 1.5f};
        ps->startSize = {0.05f, 0.15f};
        ps->SetSortingLayerName("Effects");
        if (i % 2) ps->blendMode = BlendMode::Additive;
    }
}

void BM_SoftwareFrame(benchmark::State& state) {
    test::Harness harness(bench::Options("software"));
    BuildScene();
    // Runs before the clock starts, so the sparse early frames stay out of the rate.
    harness.RunFrames(90);  // particle systems fill up
    long frames = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        harness.RunFrames(1);
        ++frames;
    }
    auto t1 = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    g_fps = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
    int particles = 0;
    // A snapshot after the last timed frame, not an average; the cast skips the sprite renderers.
    for (Renderer* r : Renderer::All())
        if (auto* ps = dynamic_cast<ParticleSystem*>(r)) particles += ps->particleCount();
    state.counters["sprites"] = 2000;
    state.counters["particles"] = particles;
    state.counters["fps"] = g_fps;
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::RunBenchmarks(argc, argv);
    std::printf("render_software fps=%s\n", bench::Fixed(g_fps, 1).c_str());
    return 0;
}
